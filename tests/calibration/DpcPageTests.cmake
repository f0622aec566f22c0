# The bad-pixel page: its lists as tables, and the page in the module wired
# to a device-command worker and a live video window over the simulated
# camera's manual clock.
calidra_gui_tests(calidra_dpcpage_tests
  ${CMAKE_CURRENT_LIST_DIR}/BadPixelListsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DpcPageTest.cpp)
