# Recording the live video to MP4 files.
target_sources(calidra_video PRIVATE ${PROJECT_SOURCE_DIR}/liveview/VideoRecorder.cpp
                                   ${PROJECT_SOURCE_DIR}/liveview/RecordingWriter.cpp
                                   ${PROJECT_SOURCE_DIR}/liveview/StampClock.cpp)
