# The shutterless correction page: rows by camera, answers and messages, the
# record a Save writes, and runs through the device-command worker over the
# simulated camera's manual clock.
calidra_gui_tests(calidra_sffcpage_tests ${CMAKE_CURRENT_LIST_DIR}/SffcPageTest.cpp)
