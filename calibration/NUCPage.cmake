# The NUC page of the image correction module.
target_sources(calidra_calibration PRIVATE ${CMAKE_CURRENT_LIST_DIR}/QNUCWidget.cpp)
