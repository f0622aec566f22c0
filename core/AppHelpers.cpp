/*
 * Gives every page its folder roots and unit settings from the ConfigManager singleton, converts
 * temperatures and distances between stored units and display units, and adds time stamps, file
 * checks, point scaling, combo-box selection and a message box. The plain display forms read the
 * temperature unit that ConfigManager caches, while the Ex forms read TemperUnit from the
 * configuration on each call. Distance prefers its cache and falls back to the configuration.
 */
#include "AppHelpers.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QImage>

#include <cmath>

#include "ConfigManager.h"
#include "core/dialogs/UiPrompts.h"

namespace {

// The same factor multiplies and divides, so metres to feet and back return the start value apart
// from float rounding: 10 m shows as 32.808 ft.
constexpr double kFeetPerMetre = 3.2808;

int configInt(const char* key)
{
    return ConfigManager::getInstance().getInt(QLatin1String(key));
}

QString configFolder(const char* key)
{
    return ConfigManager::getInstance().getFolder(QLatin1String(key));
}

}  // namespace

QString GetAppDirPath()
{
    return QCoreApplication::applicationDirPath();
}

QString GetManualRecordPath()
{
    return configFolder("ManualRecordPath");
}

QString GetManualSnapshotPath()
{
    return configFolder("ManualSnapshotPath");
}

QString GetReportPath()
{
    return configFolder("ReportPath");
}

int GetSaveRules()
{
    return configInt("SaveRules");
}

int GetTemperUnit()
{
    return configInt("TemperUnit");
}

int GetDistanceUnit()
{
    const int cached = ConfigManager::getInstance().getDistanceUnitCache();
    // A negative cache means no unit has been cached, so DistanceUnit is read from the
    // configuration on every call until one is.
    return cached >= 0 ? cached : configInt("DistanceUnit");
}

QString GetDistanceUnitText()
{
    // Only 0 and 1 have text, so other values give an empty label, even though the conversions
    // treat every value but 1 as metres.
    switch (GetDistanceUnit()) {
        case 0:
            return QCoreApplication::translate("QObject", "Meter");
        case 1:
            return QCoreApplication::translate("QObject", "Feet");
        default:
            return QString();
    }
}

QString TemperUnitSymbol(int unit)
{
    switch (unit) {
        case 0:
            return QString(QChar(0x2103));
        case 1:
            return QString(QChar(0x2109));
        case 2:
            return QStringLiteral("K");
        default:
            return QString();
    }
}

QString GetTemperUnitSymbol()
{
    return TemperUnitSymbol(ConfigManager::getInstance().getTemperUnitCache());
}

QString GetTemperUnitSymbolEx()
{
    return TemperUnitSymbol(GetTemperUnit());
}

float CelsiusToTemper(float celsius, int unit)
{
    // The arithmetic is done in double and then narrowed. For example, 100 °C gives 212 for unit 1
    // and 373.15 for unit 2, and any other unit returns the input unchanged.
    const double x = celsius;
    if (unit == 1) return float(x * 1.8 + 32.0);
    if (unit == 2) return float(x + 273.15);
    return celsius;
}

float TemperToCelsius(float value, int unit)
{
    const double x = value;
    // This is the exact inverse of CelsiusToTemper: 212 with unit 1 gives (212-32)/1.8 = 100.
    if (unit == 1) return float((x - 32.0) / 1.8);
    if (unit == 2) return float(x - 273.15);
    return value;
}

float CelsiusToShowTemper(float celsius)
{
    return CelsiusToTemper(celsius, ConfigManager::getInstance().getTemperUnitCache());
}

float ShowTemperToCelsius(float value)
{
    return TemperToCelsius(value, ConfigManager::getInstance().getTemperUnitCache());
}

float CelsiusToShowTemperEx(float celsius)
{
    return CelsiusToTemper(celsius, GetTemperUnit());
}

float ShowTemperToCelsiusEx(float value)
{
    return TemperToCelsius(value, GetTemperUnit());
}

float MetersToDistance(float metres, int unit)
{
    return unit == 1 ? float(double(metres) * kFeetPerMetre) : metres;
}

float MeterToShowDistance(float metres)
{
    return MetersToDistance(metres, GetDistanceUnit());
}

float ShowDistanceToMeter(float value)
{
    return GetDistanceUnit() == 1 ? float(double(value) / kFeetPerMetre) : value;
}

float RoundToOneDecimal(float value)
{
    // std::round rounds halves away from zero: 2.25 becomes 22.5, then 23, then 2.3, and -2.25
    // becomes -2.3.
    return float(std::round(double(value) * 10.0) / 10.0);
}

QString GetDateStamp()
{
    return QDateTime::currentDateTime().toString("yyyyMMdd");
}

QString GetTimeStampMs()
{
    return QDateTime::currentDateTime().toString("yyyyMMdd_HHmmss_zzz");
}

QString GetCurTimeString(const QString& format)
{
    return QDateTime::currentDateTime().toString(format);
}

bool MakeDirPath(const QString& path)
{
    // An existing folder succeeds without a write. Otherwise mkpath also creates any missing
    // parents.
    if (QDir(path).exists()) return true;
    return QDir().mkpath(path);
}

bool IsDirExist(const QString& path)
{
    return !path.isEmpty() && QDir(path).exists();
}

bool IsFileExist(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() && info.isFile();
}

bool RemoveDir(const QString& path)
{
    // An empty path is refused because QDir("") names the current directory, which would then be
    // removed recursively.
    if (path.isEmpty() || !QDir(path).exists()) return false;
    return QDir(path).removeRecursively();
}

int GetImageFileSize(const QString& path, int width)
{
    if (!IsFileExist(path)) return 0;
    const QImage image(path);
    if (image.isNull() || image.width() <= 0) return 0;
    // This gives the height that keeps the aspect ratio at the given width, truncated. A 640x480
    // image at width 320 gives 240. The qint64 product avoids int overflow.
    return int(qint64(image.height()) * width / image.width());
}

void ScalePointList(QVector<QPoint>& points, int w1, int h1, int w2, int h2)
{
    // Any size below 1 leaves the points untouched, which rules out division by zero. The division
    // truncates: x 101 scaled from 640 to 320 gives 50.
    if (w1 < 1 || h1 < 1 || w2 < 1 || h2 < 1) return;
    for (QPoint& p : points) {
        p.setX(int(qint64(p.x()) * w2 / w1));
        p.setY(int(qint64(p.y()) * h2 / h1));
    }
}

void ScalePoint(QPointF& point, int w1, int h1, int w2, int h2)
{
    if (w1 <= 0 || h1 <= 0 || w2 <= 0 || h2 <= 0) return;
    point.setX(w2 * point.x() / w1);
    point.setY(h2 * point.y() / h1);
}

int MapColorTypeIndex(int index)
{
    if (index < 0) return index;  // as given: negative indices pass through
    if (index <= 13) return index;
    // List 14–17 become types 15–18 and 18–19 become 20–21, skipping types 14 and 19.
    if (index <= 17) return index + 1;
    if (index <= 19) return index + 2;
    return -1;
}

void SetComboBoxCurrentByData(QComboBox* box, int value)
{
    if (!box) return;
    // The first matching item wins, and no match leaves the selection as it was. Items without
    // data convert to 0, so a value of 0 can match them.
    for (int i = 0; i < box->count(); ++i) {
        if (box->itemData(i).toInt() == value) {
            box->setCurrentIndex(i);
            return;
        }
    }
}

int ShowMessageBox(QWidget* parent, const QString& text, bool okOnly)
{
    UiPrompts& prompts = UiPrompts::instance();
    if (okOnly) return prompts.notice(parent, text);
    return prompts.question(parent, QString(), text) ? QDialog::Accepted : QDialog::Rejected;
}

void DisconnectDescendantsFrom(QObject* receiver)
{
    // The receiver must not be null. findChildren searches recursively, and null signal and slot
    // arguments remove every connection from each descendant to the receiver.
    for (QObject* child : receiver->findChildren<QObject*>()) QObject::disconnect(child, nullptr, receiver, nullptr);
}
