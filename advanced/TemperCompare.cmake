# The client and device temperature comparison of the factory settings page.
target_sources(calidra_advanced PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/QTemperCompareWidget.h
  ${CMAKE_CURRENT_LIST_DIR}/QTemperCompareWidget.cpp)
