# The connection dialog (camera list and serial ports). The sources of USB
# removal notifications the live page listens to are platform/hotplug's.
find_package(Qt5 COMPONENTS SerialPort REQUIRED)

target_sources(calidra_video PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/QLoginSetting.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SerialPortNumber.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DeviceInfoText.cpp)
target_link_libraries(calidra_video PUBLIC Qt5::SerialPort)
# The tty numbering rule, shared with uvccam (header only).
target_include_directories(calidra_video PRIVATE ${PROJECT_SOURCE_DIR}/uvccam/include)
