#pragma once
// Radiometric pictures for the analysis window: one rule of every kind over
// a ramp, and a ramp with a known hot block; opened the way an import opens
// them.
#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "RadioPictureWriter.h"
#include "core/ConfigManager.h"
#include "core/ThermalImageData.h"
#include "picture/QHotImageCtrl.h"
#include "picture/QSceneViewCtrl.h"
#include "picture/QTemperResult.h"
#include "picture/QTemperShow.h"

namespace analysistest {

constexpr int kW = 384, kH = 288;
constexpr float kLowC = 20.0f, kHighC = 40.0f;

inline void setRule(PicViewRuleConfig& r, int id, int type, int shape, const char* name,
                    std::initializer_list<ThermPoint> points)
{
    r.ruleId = id;
    r.meterType = type;
    r.param = shape;
    r.pointNum = int(points.size());
    int i = 0;
    for (const ThermPoint& p : points) r.points[i++] = p;
    std::strncpy(r.name, name, sizeof r.name - 1);
    r.emissivity = 0.97f;
    r.distance = 1.0f;
    r.reflectedTemp = 25.0f;
}

// A 384 x 288 diagonal ramp from 20 C to 40 C (or lowC to highC, in the
// camera's gain mode) with a point, a line, a rectangle, an ellipse, a
// circle and a polygon (rule space 8192 x 8192).
inline fixtures::RadioPictureWriter sixRulePicture(int32_t flip = 0, float lowC = kLowC, float highC = kHighC,
                                                   int gainMode = 0)
{
    fixtures::RadioPictureWriter p(kW, kH, gainMode);
    p.setTemperatures(fixtures::rampTemperatures(kW, kH, lowC, highC));
    PicViewInfo& info = p.picViewInfo();
    info.ruleCount = 6;
    setRule(info.rules[0], 1, 0, 0, "P1", {{1200, 1500}});
    setRule(info.rules[1], 2, 1, 0, "L1", {{600, 6800}, {3000, 5200}});
    setRule(info.rules[2], 3, 2, 1, "R1", {{3000, 900}, {5200, 900}, {5200, 3100}, {3000, 3100}});
    setRule(info.rules[3], 4, 2, 2, "Ep1", {{5800, 1000}, {7600, 1000}, {7600, 2800}, {5800, 2800}});
    setRule(info.rules[4], 5, 2, 3, "Cr1", {{5600, 4400}, {7400, 4400}, {7400, 6800}, {5600, 6800}});
    setRule(info.rules[5], 6, 2, 0, "Po1", {{3200, 4200}, {4800, 4000}, {5000, 6400}, {3800, 7400}, {2800, 6000}});
    info.colorType = 6;
    info.flipDirection = flip;
    return p;
}

// A 384 x 288 picture: a ramp from 20 C (top left) to 30 C (bottom right)
// with a 70 C block over pixels [kBlock.x, kBlock.right] x [kBlock.y,
// kBlock.bottom] whose pixel kPeak reads kPeakC. The block lies in the
// picture's left half, so a mirrored view shows it in the right half.
const QRect kBlock(60, 100, 40, 30);
const QPoint kPeak(80, 115);
constexpr float kRampLowC = 20.0f, kRampHighC = 30.0f, kBlockC = 70.0f, kPeakC = 90.0f;

inline std::vector<float> hotBlockTemperatures()
{
    std::vector<float> t = fixtures::rampTemperatures(kW, kH, kRampLowC, kRampHighC);
    for (int y = kBlock.top(); y <= kBlock.bottom(); ++y)
        for (int x = kBlock.left(); x <= kBlock.right(); ++x) t[size_t(y) * kW + size_t(x)] = kBlockC;
    t[size_t(kPeak.y()) * kW + size_t(kPeak.x())] = kPeakC;
    return t;
}

inline fixtures::RadioPictureWriter hotBlockPicture(int32_t flip = 0)
{
    fixtures::RadioPictureWriter p(kW, kH);
    p.setTemperatures(hotBlockTemperatures());
    p.picViewInfo().flipDirection = flip;
    return p;
}

// A text of the window in the current language.
inline QString windowText(const char* source)
{
    return QCoreApplication::translate("QHotImageCtrl", source);
}

inline ThermalImageData& store()
{
    return ThermalImageData::getInstance();
}

// The bytes of a file, empty when it cannot be read.
inline QByteArray fileBytes(const std::string& path)
{
    QFile f(QString::fromStdString(path));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A fresh analysis window at the page's size, shown, over an empty store
// and with temperatures in C; the caller waits for it to be exposed.
inline std::unique_ptr<QHotImageCtrl> shownWindow()
{
    store().freePic();
    ConfigManager::getInstance().setTemperUnitCache(0);
    auto window = std::make_unique<QHotImageCtrl>();
    window->resize(1097, 640);
    window->show();
    return window;
}

// Writes the picture and opens it in the window as an import does.
inline bool openInWindow(QHotImageCtrl& w, const fixtures::RadioPictureWriter& picture, const std::string& path)
{
    return picture.writeTo(path) && w.loadHotImage(QString::fromStdString(path));
}

}  // namespace analysistest
