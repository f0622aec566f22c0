# The advanced tools' data collection page: the sample columns shared with
# the export, the page, and the export thread over the spreadsheet writer.
target_sources(calidra_ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/DataCollectColumns.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QDataCollectWidget.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ExcelExportTask.cpp)
target_link_libraries(calidra_ui PRIVATE calidra_xlsx)
