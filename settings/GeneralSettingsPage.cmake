# The general settings page of the settings panel (module 1).
target_sources(calidra_settings PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/QSettingsDlg.h
  ${CMAKE_CURRENT_LIST_DIR}/QSettingsDlg.cpp)
