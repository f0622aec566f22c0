# The firmware update page over the simulated camera: guards, requests,
# outcomes, progress, the advanced rows and the texts; combined packages
# written at test time by Python's zip writer.
find_package(Python3 COMPONENTS Interpreter REQUIRED)
calidra_gui_tests(calidra_updatepage_tests ${CMAKE_CURRENT_LIST_DIR}/UpdatePageTest.cpp)
target_compile_definitions(calidra_updatepage_tests PRIVATE
  CALIDRA_PYTHON3="${Python3_EXECUTABLE}"
  CALIDRA_MAKE_PACKAGE="${CMAKE_CURRENT_LIST_DIR}/make_package.py")
