# The device information pages: the camera's identity and state, hosted by
# the live page.
target_sources(calidra_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/QDevInfo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QDeviceInfoModule.cpp)
