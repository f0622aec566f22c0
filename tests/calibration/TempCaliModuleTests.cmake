# The temperature calibration module: fold buttons, refreshes, the gain
# answers, both languages and its wiring.
calidra_gui_tests(calidra_tempcali_tests ${CMAKE_CURRENT_LIST_DIR}/TempCaliModuleTest.cpp)
calidra_screenshot_tests(calidra_tempcali_screenshot_tests calidra_tempcali_screenshots
                         ${CMAKE_CURRENT_LIST_DIR}/TempCaliScreenshotTest.cpp)
