# The live page's capture controls, the files read back with libavformat.
include(${PROJECT_SOURCE_DIR}/cmake/CalidraFFmpeg.cmake)
calidra_gui_tests(calidra_livepage_capture_tests ${CMAKE_CURRENT_LIST_DIR}/LivePageCaptureTest.cpp)
# IoFaults: the disk that fills under a recording.
target_link_libraries(calidra_livepage_capture_tests PRIVATE calidra_liveview PkgConfig::CALIDRA_FFMPEG calidra_iofaults)
