# The protocol debug page of the advanced page, what it makes of typed
# commands and camera replies, and its video player window.
target_sources(calidra_advanced PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ProDebugExchange.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QDebugWidget.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QShowVideo.cpp)
