# Snapshots of the simulated camera's frames read back by thermcore and the
# picture store, the capture folders, the destination folder check and the
# free-space probe.
calidra_gui_tests(calidra_snapshot_tests
  ${CMAKE_CURRENT_LIST_DIR}/CaptureFolderTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FolderCheckTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SnapshotWriterTest.cpp)
# Snapshots of the frame worker against the camera's faults and the file
# system's (IoFaults fails the N-th write, flush, close or rename, or fills
# the disk): a program of its own, as IoFaults stands in for the C library's
# file calls in every program that links it.
calidra_gui_tests(calidra_snapshot_matrix_tests
  ${CMAKE_CURRENT_LIST_DIR}/VideoPlayHarness.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SnapshotMatrixTest.cpp)
target_link_libraries(calidra_snapshot_matrix_tests PRIVATE calidra_iofaults)
