# The full calibration page and its "Temp Params" dialog: the page's checks
# and answers, whole runs through the device-command worker over the
# simulated camera's manual clock, the configuration file round trip, and
# the dialog's tables and failed reads.
calidra_gui_tests(calidra_fullcalpage_tests ${CMAKE_CURRENT_LIST_DIR}/FullCalibrationPageTest.cpp)
# The file faults of the configuration export, which the camera layer writes.
target_link_libraries(calidra_fullcalpage_tests PRIVATE calidra_iofaults)
calidra_gui_tests(calidra_fullcaldialog_tests ${CMAKE_CURRENT_LIST_DIR}/FullCalibrationCollectDlgTest.cpp)
calidra_screenshot_tests(calidra_fullcal_screenshot_tests calidra_fullcal_screenshots
                         ${CMAKE_CURRENT_LIST_DIR}/FullCalibrationScreenshotTest.cpp)
