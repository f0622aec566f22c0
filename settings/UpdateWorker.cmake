# Firmware update worker of the update page.
target_sources(calidra_settings PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/UpdateExec.h
  ${CMAKE_CURRENT_LIST_DIR}/UpdateExec.cpp)
target_link_libraries(calidra_settings PUBLIC calidra_firmware)
