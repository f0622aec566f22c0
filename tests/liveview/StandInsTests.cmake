# The stand-ins the live page wires: their signals and slots against the
# page's connection table.
calidra_gui_tests(calidra_standin_tests ${CMAKE_CURRENT_LIST_DIR}/StandInsTest.cpp)
target_link_libraries(calidra_standin_tests PRIVATE calidra_calibration)
