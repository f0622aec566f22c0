# The advanced page with its own worker over the simulated camera: page
# switching, the refresh of the current page, each page answered, the
# notices passed on, both catalogues.
calidra_gui_tests(calidra_advancedpage_tests ${CMAKE_CURRENT_LIST_DIR}/AdvancedPageTest.cpp)
target_include_directories(calidra_advancedpage_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests/settings)
# The page in the main window, in both languages.
calidra_screenshot_tests(calidra_advancedpage_screenshot_tests calidra_advancedpage_screenshots
                         ${CMAKE_CURRENT_LIST_DIR}/AdvancedPageScreenshotTest.cpp)
