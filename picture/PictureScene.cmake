# Picture analysis: the rule layer over the shown picture.
target_sources(calidra_picture PRIVATE ${PROJECT_SOURCE_DIR}/picture/QSceneViewCtrl.cpp)
