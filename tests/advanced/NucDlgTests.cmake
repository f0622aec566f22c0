# The blackbody correction dialog over the simulated camera with a worker
# wired as the advanced page wires it, and its screenshots over live video
# in both languages.
calidra_gui_tests(calidra_nucdlg_tests ${CMAKE_CURRENT_LIST_DIR}/NucDlgTest.cpp)
target_include_directories(calidra_nucdlg_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests/settings)
calidra_screenshot_tests(calidra_nucdlg_screenshot_tests calidra_nucdlg_screenshots
                         ${CMAKE_CURRENT_LIST_DIR}/NucDlgScreenshotTest.cpp)
