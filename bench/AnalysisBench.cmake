# The analysis window's opening, slider render and save on a snapshot of the
# simulated camera, beside OpenCV colouring and resizing the same 8-bit
# picture and beside the least an opening does.
add_executable(analysis_bench ${CMAKE_CURRENT_LIST_DIR}/AnalysisBench.cpp)
target_include_directories(analysis_bench SYSTEM PRIVATE ${OpenCV_INCLUDE_DIRS})
target_link_libraries(analysis_bench PRIVATE calidra_picture calidra_video ${OpenCV_LIBS} bench_support calidra_warnings)
