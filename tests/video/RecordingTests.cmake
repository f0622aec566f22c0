# Recording on the frame worker, the files read back with libavformat and
# ffprobe.
include(${PROJECT_SOURCE_DIR}/cmake/CalidraFFmpeg.cmake)
calidra_gui_tests(calidra_recording_tests ${CMAKE_CURRENT_LIST_DIR}/RecordingTest.cpp
                  ${CMAKE_CURRENT_LIST_DIR}/StampClockTest.cpp
                  ${CMAKE_CURRENT_LIST_DIR}/RecordingFaultsTest.cpp
                  ${CMAKE_CURRENT_LIST_DIR}/VideoPlayHarness.cpp
                  ${PROJECT_SOURCE_DIR}/tests/platform/recording/RecordingTestSupport.cpp)
# The file system's faults on demand (IoFaults) for the recording's fault rows.
target_link_libraries(calidra_recording_tests PRIVATE PkgConfig::CALIDRA_FFMPEG calidra_iofaults)
# The encoded test pictures of the recording libraries' tests, for the crash
# row that records through streamconv alone.
target_include_directories(calidra_recording_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests/platform/recording)
# Under ThreadSanitizer (test.sh runs the label tsan): the recorder's queue
# between the frame worker and the writer's thread, held and let go.
if(CALIDRA_TSAN)
  add_test(NAME calidra_recording_threads COMMAND calidra_recording_tests --gtest_filter=RecordingQueue.*:*/RecordedStamps.*)
  set_tests_properties(calidra_recording_threads PROPERTIES LABELS "liveview;tsan" ENVIRONMENT QT_QPA_PLATFORM=offscreen)
endif()
