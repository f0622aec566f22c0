# The NUC page of the image correction module.
target_sources(calidra_ui PRIVATE ${CMAKE_CURRENT_LIST_DIR}/QNUCWidget.cpp)
