# The second calibration page against the simulated camera through a real
# device-command worker, and its run and result record on their own; the
# refusal table of the temperature calibration module inside the live page.
calidra_gui_tests(calidra_pagesecondcalibration_tests ${CMAKE_CURRENT_LIST_DIR}/SecondCalibrationPageTest.cpp
                  ${CMAKE_CURRENT_LIST_DIR}/TempCaliDoorRowsTest.cpp)
target_link_libraries(calidra_pagesecondcalibration_tests PRIVATE calidra_liveview)
