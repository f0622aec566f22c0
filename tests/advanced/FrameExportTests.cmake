# The frame export section over the simulated camera's manual clock, the
# frames handed to the dump channels as the live view's frame handler does.
calidra_gui_tests(calidra_frameexport_tests
  ${CMAKE_CURRENT_LIST_DIR}/FrameExportWidgetTest.cpp)
# The file faults of the matrix: the N-th write or close of a dump
# fails, or the disk fills part-way.
target_link_libraries(calidra_frameexport_tests PRIVATE calidra_iofaults)
