# The data export of a full store beside a bare libxlsxwriter loop.
add_executable(xlsx_export_bench ${CMAKE_CURRENT_LIST_DIR}/XlsxExportBench.cpp)
target_link_libraries(xlsx_export_bench PRIVATE calidra_advanced calidra_xlsx bench_support calidra_warnings)
