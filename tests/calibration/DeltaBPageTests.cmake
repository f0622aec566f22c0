# The temperature-drift page: its guards, the drift states, and runs
# through a real device-command worker over the camera's manual clock.
calidra_gui_tests(calidra_deltabpage_tests ${CMAKE_CURRENT_LIST_DIR}/DeltaBPageTest.cpp)
