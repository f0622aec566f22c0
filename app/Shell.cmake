# Start-up, the main window with its navigation and title bars, and the about
# box.
target_sources(calidra_shell PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/StartUp.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MainWindow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QCtrlModuleWidget.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QTitleWidget.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QAboutDlg.cpp)
