# The frame export section over the simulated camera's manual clock, the
# frames handed to the dump channels as the live view's frame handler does.
calidra_gui_tests(calidra_frameexport_tests
  ${CMAKE_CURRENT_LIST_DIR}/FrameExportWidgetTest.cpp)
