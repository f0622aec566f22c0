# The full calibration's collect configuration and table decoded from
# hand-built bytes, the cell texts made of them, and the calibration page's
# checks before it sends.
calidra_gui_tests(calidra_calibrationrecords_tests ${CMAKE_CURRENT_LIST_DIR}/CalibrationCollectRecordsTest.cpp
                  ${CMAKE_CURRENT_LIST_DIR}/FullCalibrationChecksTest.cpp)
