# Picture analysis: the report export dialog, its worker on the dialog's
# thread, the HTML pieces and the check of a written PDF; the PDF is printed
# through Qt Print Support.
find_package(Qt5 COMPONENTS PrintSupport REQUIRED)
target_sources(calidra_picture PRIVATE
  ${PROJECT_SOURCE_DIR}/picture/QHtmlWord.cpp
  ${PROJECT_SOURCE_DIR}/picture/PdfFileCheck.cpp
  ${PROJECT_SOURCE_DIR}/picture/QReportExport.cpp
  ${PROJECT_SOURCE_DIR}/picture/QReportExportDlg.cpp)
target_link_libraries(calidra_picture PUBLIC Qt5::PrintSupport)
