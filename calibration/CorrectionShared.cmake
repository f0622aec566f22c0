# What the image correction pages share: the save-record, drift-status and
# capability rules, the save-record rows, and the gain-mode and two-gear
# group of the NUC and shutterless pages, and the hints of steps the camera
# refuses as out of order.
target_sources(calidra_calibration PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CorrectionRules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CorrectionRecordRow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CorrectionGainControls.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StepOrderHint.cpp)
