# The bad-pixel editor against a real device-command worker and its own
# preview worker over the simulated camera's manual clock.
calidra_gui_tests(calidra_badpixelchoose_tests ${CMAKE_CURRENT_LIST_DIR}/BadPixelChooseTest.cpp)
target_include_directories(calidra_badpixelchoose_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests/settings
                           ${PROJECT_SOURCE_DIR}/tests/video)
# The editor over live video with its markers and menu, in both languages.
include(${PROJECT_SOURCE_DIR}/tests/core/support/ScreenshotTests.cmake)
calidra_screenshot_tests(calidra_badpixelchoose_screenshot_tests calidra_badpixelchoose_screenshots
                         ${CMAKE_CURRENT_LIST_DIR}/BadPixelChooseScreenshotTest.cpp)
