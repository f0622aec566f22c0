# The full calibration's collect records as the "Temp Params" dialog shows
# them.
target_sources(calidra_calibration PRIVATE ${CMAKE_CURRENT_LIST_DIR}/CalibrationCollectRecords.cpp)
# The full calibration page's checks before it sends.
target_sources(calidra_calibration PRIVATE ${CMAKE_CURRENT_LIST_DIR}/FullCalibrationChecks.cpp)
