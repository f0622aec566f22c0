# The frame worker: camera frames through the pool and the hand-off to the
# worker, the zoom crop and the worker's snapshot thread. The renderer that
# makes the pictures of the video widget is platform/rendercore's.
target_sources(calidra_video PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/QVideoPlay.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FrameRgb.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SnapshotWorker.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FramePool.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StreamWatch.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ZoomTable.cpp)
