# The advanced page with its own device-command worker, and its two
# sub-pages still reduced to their wiring: the bad-pixel editor and the
# blackbody correction dialog.
target_sources(calidra_ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/QAdvancedSetting.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QBadPixelChoose.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QNUCDlg.cpp)
