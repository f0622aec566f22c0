# The data collection page: the sample columns, paging of the camera's store,
# start, stop and clear, the export fetch chain and the .xlsx it writes (read
# back with python3's zipfile and opened in LibreOffice), through a real
# device-command worker over the simulated camera.
calidra_gui_tests(calidra_datacollect_tests ${CMAKE_CURRENT_LIST_DIR}/DataCollectPageTest.cpp)
target_include_directories(calidra_datacollect_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests/platform/xlsx
                           ${PROJECT_SOURCE_DIR}/tests/calibration)
target_compile_definitions(calidra_datacollect_tests PRIVATE
                           XLSX_DUMP_SCRIPT="${PROJECT_SOURCE_DIR}/tests/platform/xlsx/xlsx_dump.py")
calidra_screenshot_tests(calidra_datacollect_screenshot_tests calidra_datacollect_screenshots
                         ${CMAKE_CURRENT_LIST_DIR}/DataCollectScreenshotTest.cpp)
target_include_directories(calidra_datacollect_screenshot_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests/calibration)
# The file faults of the matrix. The spreadsheet library writes through a C
# library of its own, which IoFaults does not reach: only the rename onto the
# name is ours; the process file size limit reaches both.
target_link_libraries(calidra_datacollect_tests PRIVATE calidra_iofaults calidra_xlsx)
