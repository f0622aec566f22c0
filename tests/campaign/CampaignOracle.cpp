#include "CampaignOracle.h"

#include <QRegularExpression>

#include <cmath>

namespace CampaignOracle {

namespace {

// The success texts of the program, in both languages.
bool isSuccessText(const QString& text)
{
    static const QStringList kSuccess = {QStringLiteral("Operate succeed"), QStringLiteral("操作成功"),
                                         QStringLiteral("Recording Finished"), QStringLiteral("录像结束")};
    for (const QString& s : kSuccess)
        if (text.contains(s)) return true;
    return false;
}

}  // namespace

QVector<CampaignPrompts::Message> toldMessages(const CampaignStep& step)
{
    QVector<CampaignPrompts::Message> out;
    QStringList inPlace;
    // Only a read the program repeats by itself tells in place: a refused
    // command or a file not written is told in a message, and reasons shown
    // in place beside it are the reads' own (a camera asleep).
    static const QRegularExpression read(QStringLiteral("^failnext Get\\S+ "));
    const bool refusedRead = read.match(step.fault).hasMatch();
    for (const CampaignPrompts::Message& m : step.messages) {
        if (m.kind == CampaignPrompts::InPlace) {
            if (!refusedRead) continue;
            // One failed read shown in several places (a table row and the
            // overlay) says one thing; so do the reasons of several reads
            // that one state of the camera (asleep) refused together.
            if (!inPlace.isEmpty()) continue;
            inPlace << m.text;
        } else if (m.kind != CampaignPrompts::Notice) {
            continue;
        }
        out.append(m);
    }
    return out;
}

bool isFailureText(const QString& text)
{
    static const QRegularExpression failure(
        QStringLiteral("fail|could not|cannot|can't|does not exist|stopped|disconnect|not connected|error code|"
                       "失败|无法|不能|不存在|停止|断开|未连接|错误码"),
        QRegularExpression::CaseInsensitiveOption);
    return failure.match(text).hasMatch();
}

int noticesOf(const CampaignStep& step)
{
    return toldMessages(step).size();
}

int failureNoticesOf(const CampaignStep& step)
{
    // A refusal injected with a code is told with it: a notice that cites
    // another code a call failed with this step tells that failure (an
    // earlier fault's aftermath), not this one.
    static const QRegularExpression refusal(QStringLiteral("^failnext \\S+ (\\d+)"));
    const QRegularExpressionMatch injected = refusal.match(step.fault);
    // Injected without a code of its own, the refusal's code is the
    // injection's.
    int code = injected.hasMatch() ? injected.captured(1).toInt() : -1;
    if (code == 0) code = kInjectedCode;
    int n = 0;
    for (const CampaignPrompts::Message& m : toldMessages(step)) {
        if (!isFailureText(m.text)) continue;
        const int cited = citedCode(m.text);
        if (code > 0 && cited >= 0 && cited != code && step.failedCodes.contains(cited)) continue;
        ++n;
    }
    return n;
}

bool toldSuccess(const CampaignStep& step)
{
    for (const CampaignPrompts::Message& m : step.messages) {
        if (m.kind == CampaignPrompts::Toast && m.type == 0) return true;
        if (m.kind == CampaignPrompts::Notice && isSuccessText(m.text)) return true;
    }
    return false;
}

namespace {

// The number after a label and its colon (either width), -1 none.
int numberAfter(const QRegularExpression& label, const QString& text)
{
    const QRegularExpressionMatch m = label.match(text);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

}  // namespace

int citedCode(const QString& text)
{
    static const QRegularExpression code(QStringLiteral("(?:Error Code|Error code|错误码)\\s*[:：]\\s*(\\d+)"));
    return numberAfter(code, text);
}

QStringList toldOnce(const CampaignStep& step)
{
    if (!step.faultReached) return {};
    // Qt's lock beside a file it saves holds nothing of the user's: a fault
    // there that the save came through is no failure to tell (what the
    // lock guards is judged whole or not by filesWhole).
    if (step.reachedWhere.endsWith(QLatin1String(".lock")) && noticesOf(step) == 0) return {};
    // Nor is a fault on the settings' scratch copy that Qt wrote: the store
    // reads the copy back and takes it only whole, and the file itself takes
    // it through the door, whose every call is checked.
    static const QRegularExpression settingsScratch(QStringLiteral("/\\.Config\\.ini\\.~calidra-new\\.[^/]+/Config\\.ini$"));
    if (settingsScratch.match(step.reachedWhere).hasMatch() && noticesOf(step) == 0) return {};
    const int notices = noticesOf(step);
    const int failures = failureNoticesOf(step);
    QStringList out;
    if (notices == 0 && toldSuccess(step))
        out << QStringLiteral("told as success: %1 struck at %2").arg(step.fault, step.reachedWhere);
    else if (notices == 0)
        out << QStringLiteral("untold: %1 struck at %2").arg(step.fault, step.reachedWhere);
    else if (failures > 1)
        out << QStringLiteral("told %1 times: %2 struck at %3").arg(failures).arg(step.fault, step.reachedWhere);
    return out;
}

QStringList noFailureWithoutFault(const CampaignStep& step)
{
    QStringList out;
    for (const CampaignPrompts::Message& m : step.messages) {
        // Every failure told, in a message or where a value stands.
        if (m.kind != CampaignPrompts::Notice && m.kind != CampaignPrompts::InPlace) continue;
        const int code = citedCode(m.text);
        if (code >= 0 && !step.failedCodes.contains(code))
            out << QStringLiteral("failure without a fault: code %1 told, no call failed so: \"%2\"")
                       .arg(code)
                       .arg(m.text.left(160));
    }
    return out;
}

QStringList noWaitWithoutOperation(const CampaignStep& step)
{
    QStringList out;
    if (step.waitWithoutCameraMs > kWaitWithoutCameraMs)
        out << QStringLiteral("wait without operation: a wait dialog stood %1 ms over a camera that is gone")
                   .arg(step.waitWithoutCameraMs);
    else if (step.waitOpenMs > kWaitMs)
        out << QStringLiteral("wait without operation: a wait dialog stood %1 ms").arg(step.waitOpenMs);
    return out;
}

bool fileFaultToTell(const QString& writerKey, bool nothingWritten)
{
    static const QRegularExpression notTheUsers(
        QStringLiteral("(^|/)[.][^/]*[.]whole([.]~calidra-new[.][*])?$|^[.]calidra-users/"));
    return !nothingWritten && !writerKey.contains(notTheUsers);
}

QStringList filesWhole(const CampaignStep& step)
{
    QStringList out;
    for (const QString& f : step.brokenFiles) out << QStringLiteral("broken file: ") + f;
    for (const QString& f : step.leftovers) out << QStringLiteral("unfinished file left: ") + f;
    for (const QString& f : step.userFilesChanged) out << QStringLiteral("user's file changed: ") + f;
    return out;
}

int toldFrames(const QString& text)
{
    static const QRegularExpression frames(QStringLiteral("(?:frames in (?:it|them)|帧数)\\s*[:：]\\s*(\\d+)"));
    return numberAfter(frames, text);
}

QStringList recordingAgrees(const RecordingEnd& end)
{
    QStringList out;
    if (end.toldFinished && end.stoppedByClick && end.fps > 0) {
        // The first frame comes up to a period after the start, the last up
        // to one before the stop; the clicks are seen a little late.
        const qint64 expected = end.spanMs * end.fps / 1000;
        const qint64 slack = qMax<qint64>(8, end.fps * 400 / 1000);
        if (expected - end.framesInFiles > slack)
            out << QStringLiteral("recording told finished over missing frames: %1 s from start to stop at %2 fps "
                                  "is %3 frames, its %4 file(s) hold %5")
                       .arg(double(end.spanMs) / 1000, 0, 'f', 2)
                       .arg(end.fps)
                       .arg(expected)
                       .arg(end.files)
                       .arg(end.framesInFiles);
    }
    const int told = toldFrames(end.toldText);
    if (told >= 0 && told != end.framesInFiles)
        out << QStringLiteral("recording's end disagrees with its files: told %1 frames, the file(s) hold %2")
                   .arg(told)
                   .arg(end.framesInFiles);
    return out;
}

QMap<QString, double> numbersOf(const QString& args)
{
    static const QRegularExpression pair(QStringLiteral("([A-Za-z_][\\w.]*)=(-?\\d+(?:\\.\\d+)?)(?![\\d.])"));
    QMap<QString, double> out;
    for (auto it = pair.globalMatch(args); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out.insert(m.captured(1), m.captured(2).toDouble());
    }
    return out;
}

namespace {

// Whether after is before rounded to fewer decimals (0, 1 or 2), and not
// before itself.
bool roundedFrom(double before, double after)
{
    for (int decimals = 2; decimals >= 0; --decimals) {
        const double unit = std::pow(10.0, -decimals);
        const bool afterOnGrid = std::fabs(after / unit - std::round(after / unit)) < 1e-6;
        const bool beforeOnGrid = std::fabs(before / unit - std::round(before / unit)) < 1e-6;
        if (afterOnGrid && !beforeOnGrid && std::fabs(after - before) <= unit / 2 + 1e-6) return true;
    }
    return false;
}

}  // namespace

QStringList noValueRounded(const QString& call, const QMap<QString, double>& before,
                           const QMap<QString, double>& after, const QString& typed)
{
    QStringList out;
    bool typedNumber = false;
    const double typedValue = typed.trimmed().toDouble(&typedNumber);
    for (auto it = after.begin(); it != after.end(); ++it) {
        const auto old = before.find(it.key());
        if (old == before.end() || *old == *it || !roundedFrom(*old, *it)) continue;
        if (typedNumber && std::fabs(typedValue - *it) < 1e-6) continue;
        out << QStringLiteral("value sent rounded: %1 %2 was %3, sent %4")
                   .arg(call, it.key())
                   .arg(*old, 0, 'f', 3)
                   .arg(*it, 0, 'f', 3);
    }
    return out;
}

QStringList controlsEqualCamera(const CampaignStep& step)
{
    QStringList out;
    for (auto it = step.mirrors.begin(); it != step.mirrors.end(); ++it) {
        const int shown = it->first;
        const int held = it->second;
        if (shown < 0 || held < 0 || shown == held) continue;
        out << QStringLiteral("control differs from what is held: %1 shows %2, %3 is held")
                   .arg(it.key())
                   .arg(shown)
                   .arg(held);
    }
    return out;
}

QStringList temperaturesEqualScene(const CampaignStep& step)
{
    QStringList out;
    for (auto it = step.temperatures.begin(); it != step.temperatures.end(); ++it) {
        if (std::fabs(it->first - it->second) <= kTemperatureToleranceC) continue;
        out << QStringLiteral("temperature differs from the scene: %1 shows %2 °C, the scene holds %3 °C")
                   .arg(it.key())
                   .arg(it->first, 0, 'f', 2)
                   .arg(it->second, 0, 'f', 2);
    }
    return out;
}

bool shownCelsius(const QString& value, const QString& unit, double* celsius)
{
    bool number = false;
    const double shown = value.trimmed().toDouble(&number);
    if (!number) return false;
    const QString u = unit.trimmed();
    if (u == QStringLiteral("℃") || u == QStringLiteral("°C"))
        *celsius = shown;
    else if (u == QStringLiteral("℉") || u == QStringLiteral("°F"))
        *celsius = (shown - 32.0) * 5.0 / 9.0;
    else if (u == QStringLiteral("K"))
        *celsius = shown - 273.15;
    else
        return false;
    return true;
}

QStringList check(const CampaignStep& step)
{
    return toldOnce(step) + noFailureWithoutFault(step) + noWaitWithoutOperation(step) + filesWhole(step) +
           controlsEqualCamera(step) + temperaturesEqualScene(step);
}

}  // namespace CampaignOracle
