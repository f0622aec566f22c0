# The factory settings page of the advanced tools.
target_sources(calidra_advanced PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/QOtherSettings.h
  ${CMAKE_CURRENT_LIST_DIR}/QOtherSettings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Utf8LengthValidator.h
  ${CMAKE_CURRENT_LIST_DIR}/Utf8LengthValidator.cpp)
