# Picture analysis: the raw-to-8-bit enhancement is plain C++ in a library of
# its own, so the picture store, its tests, the benchmark and fusionlib's
# compression link it without the GUI. Included from the top level, ahead of
# fusionlib, and in every configuration (the fuzzing one too).
add_library(calidra_enhance STATIC
  ${CMAKE_CURRENT_LIST_DIR}/EnhanceRawTo8Bit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ToneCurve.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EnhanceContext.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WorkerPool.cpp
)
find_package(Threads REQUIRED)
target_link_libraries(calidra_enhance PUBLIC calidra_source_root Threads::Threads PRIVATE calidra_warnings)
# The per-pixel loops are written to vectorise; GCC's -O2 leaves them scalar
# (about 2.5 times slower).
target_compile_options(calidra_enhance PRIVATE $<$<NOT:$<CONFIG:Debug>>:-O3>)
