# The image correction module: fold buttons, the drift entry, refreshes on
# connection changes, the guidance warning, both languages and its wiring.
calidra_gui_tests(calidra_imagecorrect_tests ${CMAKE_CURRENT_LIST_DIR}/ImageCorrectModuleTest.cpp)
calidra_screenshot_tests(calidra_imagecorrect_screenshot_tests calidra_imagecorrect_screenshots
                         ${CMAKE_CURRENT_LIST_DIR}/ImageCorrectScreenshotTest.cpp)
