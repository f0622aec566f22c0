# The gain mode page (side panel and temperature calibration module).
target_sources(calidra_video PRIVATE ${PROJECT_SOURCE_DIR}/liveview/QGainModeSwitch.cpp)
