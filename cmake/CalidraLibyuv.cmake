# libyuv (plane scaling, 4:2:2 packing and unpacking, RGB to RGB32) as one
# target, calidra_libyuv. Debian's libyuv-dev ships neither a pkg-config nor
# a CMake package file, so the header and the library are looked up directly.
include_guard(GLOBAL)
find_path(CALIDRA_LIBYUV_INCLUDE_DIR libyuv.h REQUIRED)
find_library(CALIDRA_LIBYUV_LIB yuv REQUIRED)
add_library(calidra_libyuv INTERFACE)
target_include_directories(calidra_libyuv SYSTEM INTERFACE ${CALIDRA_LIBYUV_INCLUDE_DIR})
target_link_libraries(calidra_libyuv INTERFACE ${CALIDRA_LIBYUV_LIB})
