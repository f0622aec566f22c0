# The side panel's global thermal settings page.
target_sources(calidra_video PRIVATE ${PROJECT_SOURCE_DIR}/liveview/QGlobalThermalSetting.cpp)
