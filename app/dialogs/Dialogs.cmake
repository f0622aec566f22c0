# The program's dialogs and the seam that opens them.
target_sources(calidra_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/UiPrompts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DialogKeys.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QMessageboxDlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QLoadingMsgDlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QPasswordDlg.cpp)
