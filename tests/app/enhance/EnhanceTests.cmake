# The raw-to-8-bit enhancement: its steps against hand-worked frames, the
# whole picture against a plain reference, concurrent calls, the frame
# shared out over worker threads.
find_package(Threads REQUIRED)
add_executable(calidra_enhance_tests
  ${CMAKE_CURRENT_LIST_DIR}/ToneCurveTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EnhanceContextTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EnhanceRawTo8BitTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EnhanceBandsTest.cpp)
target_link_libraries(calidra_enhance_tests PRIVATE calidra_enhance GTest::gtest_main Threads::Threads calidra_warnings)
gtest_discover_tests(calidra_enhance_tests PROPERTIES LABELS app)
