# The shutterless correction page of the image correction module.
target_sources(calidra_calibration PRIVATE ${CMAKE_CURRENT_LIST_DIR}/QSFFCWidget.cpp)
