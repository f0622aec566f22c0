# The advanced tools' data collection page: the sample columns shared with
# the export, what its typed fields accept, the page, and the export thread
# over the spreadsheet writer.
target_sources(calidra_advanced PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/DataCollectColumns.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DataCollectInput.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QDataCollectWidget.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ExcelExportTask.cpp)
target_link_libraries(calidra_advanced PRIVATE calidra_xlsx)
