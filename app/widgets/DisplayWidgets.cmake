# Toasts, the picture box, colour scale, recording time, the header with a
# button, the foldable sections, and the style-sheet painting plain widgets
# share.
target_sources(calidra_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/StyledWidgetPaint.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StyledPanel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DialogParts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HideTimer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QTimerMessageboxWidget.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QTimerMessageboxExWidget.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QPicCtrlWidget.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QTemperScaleWidget.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OutlinedText.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OverlayPaintCache.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QRecordTimeWidget.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QCustomHeaderView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FoldSections.cpp)
