# The frame worker and the rendering layer: camera frames through the pool
# and the hand-off to the worker, the zoom crop, the worker's snapshot
# thread, and the renderer that makes the pictures of the video widget
# (its scaling through libyuv and OpenCV).
target_sources(calidra_ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/QVideoPlay.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FrameRgb.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SnapshotWorker.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FramePool.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ZoomTable.cpp
  ${PROJECT_SOURCE_DIR}/platform/rendercore/RenderCore.cpp
  ${PROJECT_SOURCE_DIR}/platform/rendercore/FrameScaler.cpp)
include(${PROJECT_SOURCE_DIR}/cmake/CalidraLibyuv.cmake)
target_link_libraries(calidra_ui PRIVATE calidra_libyuv)
