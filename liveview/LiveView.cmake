# The live page (its own target, above the video parts, the settings and the
# calibration panels it hosts).
target_sources(calidra_liveview PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/QVideoPreviewModuleWidget.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QVideoPreviewModuleWidgetCapture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QVideoPreviewModuleWidgetConnection.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QVideoPreviewModuleWidgetImage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QVideoPreviewModuleWidgetRules.cpp)
# Frames between threads: the worker's mailbox the page and the advanced
# pages read.
target_sources(calidra_video PRIVATE ${CMAKE_CURRENT_LIST_DIR}/FrameMailbox.cpp)
