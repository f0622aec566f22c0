# Snapshots: the live frame as a PNG picture with the radiometric data
# appended behind it.
target_sources(calidra_video PRIVATE ${PROJECT_SOURCE_DIR}/liveview/SnapshotWriter.cpp)
