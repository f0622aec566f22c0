# The protocol debug page: the hexadecimal command texts, the list texts and
# the reply clamp as tables; the page and its video player window against a
# real device-command worker and frame worker over the simulated camera.
calidra_gui_tests(calidra_prodebug_tests
  ${CMAKE_CURRENT_LIST_DIR}/ProDebugExchangeTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DebugWidgetTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ShowVideoTest.cpp)
# The page after an exchange and the player window, in both languages.
calidra_screenshot_tests(calidra_prodebug_screenshots calidra_prodebug_screenshots
  ${CMAKE_CURRENT_LIST_DIR}/ProDebugScreenshotTest.cpp)
