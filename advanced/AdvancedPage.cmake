# The advanced page with its own device-command worker, the bad-pixel editor
# with its live preview, and the blackbody correction dialog with its reset
# wait and check verdicts.
target_sources(calidra_advanced PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/QAdvancedSetting.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QBadPixelChoose.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QNUCDlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QNUCDlgSections.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NucResetWait.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NucCheckVerdict.cpp)
