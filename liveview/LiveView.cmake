# The live page (its own target, above the video parts, the settings and the
# calibration panels it hosts).
target_sources(calidra_liveview PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/QVideoPreviewModuleWidget.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QVideoPreviewModuleWidgetCapture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QVideoPreviewModuleWidgetConnection.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QVideoPreviewModuleWidgetImage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QVideoPreviewModuleWidgetRules.cpp)
