# Paths, configuration, the shared helpers, the registration of the records
# that cross threads, and the picture orientation the live video and the
# picture analysis share.
target_sources(calidra_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/AppPaths.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ConfigManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AppHelpers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MetaTypes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ImageOrientation.cpp)
