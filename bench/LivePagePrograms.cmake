# Plain programs that drive the live page on the simulated camera through
# LivePageDriver.h, run by hand; built under the sanitizers too.
find_package(Qt5 COMPONENTS Widgets Test REQUIRED)
function(calidra_live_page_program target source)
  add_executable(${target} ${CMAKE_CURRENT_LIST_DIR}/${source})
  # The prompt stand-in and the overlay mouse of the GUI tests (header-only).
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tests/core/support
                             ${PROJECT_SOURCE_DIR}/tests/video)
  target_link_libraries(${target} PRIVATE calidra_shell calidra_resources calidra_translations Qt5::Test calidra_warnings)
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
endfunction()

# The live page soak: connect, rules, recording, snapshot, unplug and replug
# in cycles, or a long recording, watching the resident memory and the
# frames; leaks are what it looks for under the sanitizers.
calidra_live_page_program(live_soak LiveSoak.cpp)
# A recording of the live page while busy processes load the cores: frames
# kept, stamps, CPU per thread, the machine's stalls.
calidra_live_page_program(record_load RecordLoad.cpp)
target_sources(record_load PRIVATE ${CMAKE_CURRENT_LIST_DIR}/StallProbe.cpp)
