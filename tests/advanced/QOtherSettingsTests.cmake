# The factory settings page wired to a device-command worker on its thread
# over the simulated camera, and its screenshots in both languages.
calidra_gui_tests(calidra_othersettings_tests ${CMAKE_CURRENT_LIST_DIR}/QOtherSettingsTest.cpp)
# The file faults of the NUC backup, which the camera layer writes.
target_link_libraries(calidra_othersettings_tests PRIVATE calidra_iofaults)
include(${PROJECT_SOURCE_DIR}/tests/core/support/ScreenshotTests.cmake)
calidra_screenshot_tests(calidra_othersettings_screenshot_tests calidra_othersettings_screenshots
                         ${CMAKE_CURRENT_LIST_DIR}/QOtherSettingsScreenshotTest.cpp)
