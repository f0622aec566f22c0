# The client and device temperature comparison over the simulated camera,
# and its screenshots in both languages.
calidra_gui_tests(calidra_tempercompare_tests ${CMAKE_CURRENT_LIST_DIR}/TemperCompareTest.cpp)
include(${PROJECT_SOURCE_DIR}/tests/core/support/ScreenshotTests.cmake)
calidra_screenshot_tests(calidra_tempercompare_screenshot_tests calidra_tempercompare_screenshots
                         ${CMAKE_CURRENT_LIST_DIR}/TemperCompareScreenshotTest.cpp)
