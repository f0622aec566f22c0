// The live video's rule items are the picture scene's rule items: one
// implementation of the six kinds serves both scenes.
#pragma once

#include "rulekit/CircularItem.h"
#include "rulekit/EllipseItem.h"
#include "rulekit/LineItem.h"
#include "rulekit/PointItem.h"
#include "rulekit/PolygonItem.h"
#include "rulekit/RectItem.h"

using VideoPointItem = PointItem;
using VideoLineItem = LineItem;
using VideoRectItem = RectItem;
using VideoEllipseItem = EllipseItem;
using VideoCircularItem = CircularItem;
using VideoPolygonItem = PolygonItem;
