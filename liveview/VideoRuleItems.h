// The live video's rule items are the picture scene's rule items: one
// implementation of the six kinds serves both scenes.
#pragma once

#include "picture/CircularItem.h"
#include "picture/EllipseItem.h"
#include "picture/LineItem.h"
#include "picture/PointItem.h"
#include "picture/PolygonItem.h"
#include "picture/RectItem.h"

using VideoPointItem = PointItem;
using VideoLineItem = LineItem;
using VideoRectItem = RectItem;
using VideoEllipseItem = EllipseItem;
using VideoCircularItem = CircularItem;
using VideoPolygonItem = PolygonItem;
