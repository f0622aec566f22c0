# The firmware update page over the simulated camera: guards, requests,
# outcomes, progress, the advanced rows and the texts, and the fault matrix
# of the update; combined packages written at test time by Python's zip
# writer.
find_package(Python3 COMPONENTS Interpreter REQUIRED)
calidra_gui_tests(calidra_updatepage_tests ${CMAKE_CURRENT_LIST_DIR}/UpdatePageTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UpdateFaultMatrixTest.cpp)
# The update's fault matrix fails the file calls of its copy and unpacking.
target_link_libraries(calidra_updatepage_tests PRIVATE calidra_iofaults)
target_compile_definitions(calidra_updatepage_tests PRIVATE
  CALIDRA_PYTHON3="${Python3_EXECUTABLE}"
  CALIDRA_MAKE_PACKAGE="${CMAKE_CURRENT_LIST_DIR}/make_package.py")
