# Temperature calibration (module 7): the module page with its fold buttons
# and relay lists over the gain-mode, second and full calibration pages.
target_sources(calidra_calibration PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/TempCaliRelays.h
  ${CMAKE_CURRENT_LIST_DIR}/QTempCaliModule.cpp)
