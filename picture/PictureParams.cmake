# The base of the radiometric parameter panels, shared with the live view's
# rule parameter page.
target_sources(calidra_rulekit PRIVATE
  ${PROJECT_SOURCE_DIR}/picture/RuleParamPanel.cpp
  ${PROJECT_SOURCE_DIR}/picture/RuleParamPanel.h)
# Picture analysis: the radiometric parameter panel.
target_sources(calidra_picture PRIVATE
  ${PROJECT_SOURCE_DIR}/picture/QHotImageParamSet.cpp
  ${PROJECT_SOURCE_DIR}/picture/QHotImageParamSet.h)
