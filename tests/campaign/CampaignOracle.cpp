#include "CampaignOracle.h"

#include <QRegularExpression>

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
    int n = 0;
    for (const CampaignPrompts::Message& m : step.messages) n += m.kind == CampaignPrompts::Notice;
    return n;
}

int failureNoticesOf(const CampaignStep& step)
{
    int n = 0;
    for (const CampaignPrompts::Message& m : step.messages)
        n += m.kind == CampaignPrompts::Notice && isFailureText(m.text);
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

int citedCode(const QString& text)
{
    static const QRegularExpression code(QStringLiteral("(?:Error Code|Error code|错误码)\\s*[:：]\\s*(\\d+)"));
    const QRegularExpressionMatch m = code.match(text);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

QStringList toldOnce(const CampaignStep& step)
{
    if (!step.faultReached) return {};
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
        if (m.kind != CampaignPrompts::Notice) continue;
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

QStringList filesWhole(const CampaignStep& step)
{
    QStringList out;
    for (const QString& f : step.brokenFiles) out << QStringLiteral("broken file: ") + f;
    for (const QString& f : step.leftovers) out << QStringLiteral("unfinished file left: ") + f;
    for (const QString& f : step.userFilesChanged) out << QStringLiteral("user's file changed: ") + f;
    return out;
}

QStringList check(const CampaignStep& step)
{
    return toldOnce(step) + noFailureWithoutFault(step) + noWaitWithoutOperation(step) + filesWhole(step);
}

}  // namespace CampaignOracle
