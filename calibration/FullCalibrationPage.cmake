# The full blackbody calibration page, its "Temp Params" dialog and the
# dialog's reader thread.
target_sources(calidra_calibration PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/QFullCalibration.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QFullCalibrationCollectTableDlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CollectDataThread.cpp)
