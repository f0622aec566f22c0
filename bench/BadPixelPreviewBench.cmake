# The bad-pixel editor's per-frame preview beside OpenCV's conversion and
# flip, on the simulated camera's flip mode.
add_executable(badpixel_preview_bench ${CMAKE_CURRENT_LIST_DIR}/BadPixelPreviewBench.cpp)
target_link_libraries(badpixel_preview_bench PRIVATE calidra_advanced bench_support calidra_warnings)
