// Small helpers the implementation files of the picture analysis window
// (QHotImageCtrl*.cpp) share; not for other windows.
#pragma once

#include <QString>

#include "rulekit/TemperValueText.h"
#include "core/ConfigManager.h"

namespace hotimage {

constexpr int kMarkerHeight = 18;  // a marker stands this far above the slider

inline QString showTemperNumber(float celsius)
{
    return TemperValueNumber(celsius, ConfigManager::getInstance().getTemperUnitCache());
}

}  // namespace hotimage
