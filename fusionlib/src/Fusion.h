// What fusion keeps between calls.
#pragma once

#include "ThermalJpegReader.h"

namespace fusionlib {

// A copy of the registration of the last thermal JPEG fusion read
// successfully; all zero before the first.
FusionParams currentFusionParams();

}  // namespace fusionlib
