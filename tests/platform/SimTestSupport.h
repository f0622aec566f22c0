// What the simulated camera's frame-source tests share.
#pragma once

#include "SimDisplay.h"
#include "SimRadiometry.h"
#include "SimScene.h"

namespace simtest {

// The still part of a frame as a session hands it to the display: the
// radiometry's scene without the hot disc, which stands still outside the
// disc's square.
inline camsdk::SimDisplay::Still stillOf(const camsdk::SimRadiometry& radiometry, const camsdk::SimScene& scene)
{
    const camsdk::SimScene::PixelRect r = scene.hotSquare();
    camsdk::SimDisplay::Still still;
    still.raw = radiometry.still();
    still.revision = radiometry.stillRevision();
    still.x0 = r.x0;
    still.y0 = r.y0;
    still.x1 = r.x1;
    still.y1 = r.y1;
    return still;
}

}  // namespace simtest
