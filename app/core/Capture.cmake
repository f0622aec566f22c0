# Capture folders, the free-space probe and the destination folder check,
# shared by recording, snapshots and reports.
target_sources(calidra_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/FreeSpaceProbe.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CaptureFolder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FolderCheck.cpp)
