# The NUC page: refresh per camera, the collection, the equilibrium check,
# Save into the record chosen at Save, and runs through the device-command
# worker over the simulated camera's manual clock.
calidra_gui_tests(calidra_nucpage_tests ${CMAKE_CURRENT_LIST_DIR}/NucPageTest.cpp)
