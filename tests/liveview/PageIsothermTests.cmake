# The isotherm page of the side panel: its values as a table, the page
# against the device-command worker over the simulated camera, and its
# refusals on the live page.
calidra_gui_tests(calidra_pageisotherm_tests
  ${CMAKE_CURRENT_LIST_DIR}/IsothermFormTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/IsothermParamsTest.cpp)
target_link_libraries(calidra_pageisotherm_tests PRIVATE calidra_liveview)
