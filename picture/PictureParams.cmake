# Picture analysis: the radiometric parameter panel.
target_sources(calidra_picture PRIVATE
  ${PROJECT_SOURCE_DIR}/picture/QHotImageParamSet.cpp
  ${PROJECT_SOURCE_DIR}/picture/QHotImageParamSet.h)
