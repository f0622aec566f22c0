# Picture analysis: the module page and the analysis window (its form,
# picture, rules, palette and export parts), which holds the scene view, the
# result views, the parameter panel and the range slider; and the state a save
# would write, by which the window knows whether dropping its picture loses
# work.
target_sources(calidra_picture PRIVATE
  ${PROJECT_SOURCE_DIR}/picture/QHotImageCtrl.cpp
  ${PROJECT_SOURCE_DIR}/picture/QHotImageCtrlExport.cpp
  ${PROJECT_SOURCE_DIR}/picture/QHotImageCtrlPalette.cpp
  ${PROJECT_SOURCE_DIR}/picture/QHotImageCtrlPicture.cpp
  ${PROJECT_SOURCE_DIR}/picture/QHotImageCtrlRules.cpp
  ${PROJECT_SOURCE_DIR}/picture/PictureEditState.cpp
  ${PROJECT_SOURCE_DIR}/picture/PicturePixelMap.cpp
  ${PROJECT_SOURCE_DIR}/picture/QHotImageModule.cpp)
