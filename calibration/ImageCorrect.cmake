# Image correction (module 6): the module page with its fold buttons and
# relay lists, the temperature-drift page and the bad-pixel page with its
# lists.
target_sources(calidra_calibration PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ImageCorrectRelays.h
  ${CMAKE_CURRENT_LIST_DIR}/QImageCorrectModule.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QDeltaBWidget.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BadPixelLists.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BadPixelTables.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QDPCWidget.cpp)
