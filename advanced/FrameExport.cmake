# The frame export section of the factory settings page.
target_sources(calidra_ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/QFrameExportWidget.cpp)
