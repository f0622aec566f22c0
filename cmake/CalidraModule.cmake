# The program in module targets, bottom to top, each defined by its folder's
# CMakeLists.txt; each links only what it stands on, so a call back up fails
# to link. With CALIDRA_MODULE_CHECK the modules are shared libraries that
# must resolve every symbol from what they link: a build that only checks the
# layers (the singletons of the base would be doubled, so nothing of it is
# run).
option(CALIDRA_MODULE_CHECK "Build the program's modules as self-contained shared libraries" OFF)
# Every module, to build them alone: cmake --build <dir> --target calidra_modules
add_custom_target(calidra_modules)
function(calidra_module name)
  if(CALIDRA_MODULE_CHECK)
    add_library(${name} SHARED)
    target_link_options(${name} PRIVATE -Wl,--no-undefined)
  else()
    add_library(${name} STATIC)
  endif()
  set_target_properties(${name} PROPERTIES AUTOMOC ON)
  target_link_libraries(${name} PUBLIC ${ARGN} PRIVATE calidra_warnings)
  add_dependencies(calidra_modules ${name})
endfunction()
