# The advanced page with its own device-command worker, the bad-pixel editor
# with its live preview, and the blackbody correction dialog still reduced
# to its wiring.
target_sources(calidra_ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/QAdvancedSetting.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QBadPixelChoose.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QNUCDlg.cpp)
