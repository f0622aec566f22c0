# The correction pages' shared rules as tables, and the gain-mode and
# two-gear group they both carry.
calidra_gui_tests(calidra_correctionrules_tests
  ${CMAKE_CURRENT_LIST_DIR}/CorrectionRulesTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CorrectionGainControlsTest.cpp)
