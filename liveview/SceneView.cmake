# The rule overlay of the live video and its hot and cold spot marker.
target_sources(calidra_video PRIVATE ${PROJECT_SOURCE_DIR}/liveview/QVideoSceneViewCtrl.cpp
                                  ${PROJECT_SOURCE_DIR}/liveview/VideoPointExItem.cpp)
