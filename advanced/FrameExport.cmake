# The frame export section of the factory settings page.
target_sources(calidra_advanced PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/QFrameExportWidget.cpp)
