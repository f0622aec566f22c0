# GUI tests
calidra_gui_tests(calidra_dialogs_tests ${CMAKE_CURRENT_LIST_DIR}/DialogsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CameraRefusalTest.cpp)

# Qt's file dialogs under the program's style sheet, on a real X server
# under Xvfb when it is there (build/screenshots/filedialog_*.png).
include(${PROJECT_SOURCE_DIR}/tests/core/support/ScreenshotTests.cmake)
calidra_screenshot_tests(calidra_filedialog_screenshot_tests calidra_filedialog_screenshots
  ${CMAKE_CURRENT_LIST_DIR}/FileDialogScreenshotTest.cpp)
