# A recording of the live page on the simulated camera while busy processes
# load the cores: frames kept, stamps, CPU per thread. A plain program, run
# by hand; built under the sanitizers too.
find_package(Qt5 COMPONENTS Widgets Test REQUIRED)
add_executable(record_load ${CMAKE_CURRENT_LIST_DIR}/RecordLoad.cpp)
# The prompt stand-in and the overlay mouse of the GUI tests (header-only).
target_include_directories(record_load PRIVATE ${PROJECT_SOURCE_DIR}/tests/app/support
                           ${PROJECT_SOURCE_DIR}/tests/liveview)
target_link_libraries(record_load PRIVATE calidra_ui calidra_resources calidra_translations Qt5::Test calidra_warnings)
set_target_properties(record_load PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
