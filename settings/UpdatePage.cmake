# Firmware update page of the settings panel.
target_sources(calidra_settings PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/QUpdate.h
  ${CMAKE_CURRENT_LIST_DIR}/QUpdate.cpp)
