# The gain mode page against the device-command worker and the simulated
# camera; its refusals on the live page, whose worker the calibration
# module's gain page shares.
calidra_gui_tests(calidra_pagegainmode_tests ${CMAKE_CURRENT_LIST_DIR}/GainModeSwitchTest.cpp)
target_link_libraries(calidra_pagegainmode_tests PRIVATE calidra_liveview)
