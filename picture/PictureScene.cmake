# What the picture's rule layer shares with the live video's rule overlay of
# scene, view (drawn once into a layer laid over the picture) and item list.
target_sources(calidra_rulekit PRIVATE ${PROJECT_SOURCE_DIR}/picture/OverlaySceneView.cpp
                                       ${PROJECT_SOURCE_DIR}/picture/RuleSceneCommon.cpp)
# Picture analysis: the rule layer over the shown picture.
target_sources(calidra_picture PRIVATE ${PROJECT_SOURCE_DIR}/picture/QSceneViewCtrl.cpp)
