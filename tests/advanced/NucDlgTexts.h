// The display texts of the correction dialog (context QNUCDlg) in English
// and Chinese, answered by a translator that the screenshot test installs
// beneath the program's catalogue: while the catalogues do not carry the
// dialog's texts yet, the screenshots still show, and measure, the texts
// the user will read; once they do, the catalogue answers first.
#pragma once

#include <QString>
#include <QTranslator>

namespace nucdlgtexts {

// One row of the dialog's texts: the text the dialog's code passes for translation, then what is
// shown for it in English and in Chinese.
struct Text {
    // Matched byte for byte against the source text Qt hands to translate, so a dialog text that
    // differs even by a trailing colon or a space finds no row; "Save Count" and "Save Count:" are
    // two separate rows for this reason.
    const char* source;
    // Read with QString::fromUtf8, like the Chinese column, so both columns are UTF-8 bytes and
    // the file must stay saved as UTF-8.
    const char* english;
    const char* chinese;
};

// translate walks this table from the top and the first matching source wins, so a source added
// twice would only ever answer with its first row.
const Text kTexts[] = {
    {"NUC Setting", "NUC Config", "NUC配置"},
    {"Remain Time", "Remaining Time", "剩余时间"},
    {"Enable", "Enable", "使能"},
    {"Wait Time", "Waiting Time", "等待时间"},
    {"Minutes", "min", "分钟"},
    {"Reset", "Reset", "重置"},
    {"Hot Balance", "Thermal Equilibrium", "热平衡"},
    {"Test result", "Result", "检测结果"},
    {"Auto", "Auto", "自动"},
    {"Detection", "Check", "检测"},
    {"Uniform", "Uniform", "均匀性"},
    {"Threshold", "Threshold", "阈值"},
    {"NUC Correct", "NUC", "NUC校正"},
    {"Start", "Start", "开始"},
    {"Stop", "Stop", "停止"},
    {"Black1", "Blackbody1", "黑体1"},
    {"Black2", "Blackbody2", "黑体2"},
    {"Response Rate", "Response Rate", "响应率"},
    {"Save", "Save", "保存"},
    {"Save Time", "Save Time", "保存时间"},
    {"Save Count", "Times of Saving", "保存次数"},
    {"Low Temper", "Low Temp", "低温"},
    {"High Temper", "High Temp", "高温"},
    {"Ultimate", "Ultimate", "极致"},
    {"Normal Temper", "Normal Temp", "常温"},
    {"Open", "Open", "开启"},
    {"Close", "Close", "关闭"},
    {"Collect", "Collect", "采集"},
    {"Current Environment", "Current Environment", "当前环境"},
    {"Refresh", "Refresh", "刷新"},
    {"Tec Temper Correct", "TEC correct", "Tec温度校正"},
    {"Threshold Set", "Threshold Settings", "阈值设置"},
    {"TemperDrift", "Temp Drift", "温漂补偿"},
    {"Gate Threshold", "Threshold", "门限阈值"},
    {"[1-10] please sure cold device before correct", "[1-10] Please cool the device before collection",
     "[1-10]采集前请确认设备充分冷却"},
    {"TempRise", "Temp Rise:", "温升:"},
    {"Cur State:", "State:", "当前状态："},
    {"Save Count:", "Times of Saving:", "保存次数:"},
    {"Last Save Time:", "Save Time:", "保存时间:"},
    {"Unknown", "Unknown", "未知"},
    {"Qualified", "Valid", "合格"},
    {"Unqualified", "Invalid", "不合格"},
    {"Device is not connect.", "The device is not connected.", "设备未连接"},
    {"Error Code", "Error code", "错误码"},
    {"Operate succeed", "Operation succeeded", "操作成功"},
    {"Waiting time is between[5, 300]", "The waiting time is between [5, 300] minutes", "等待时间范围为[5, 300]分钟"},
    {"NUC_BLACK1 failed", "Failed to collect the data of blackbody 1", "采集黑体1数据失败"},
    {"NUC_BLACK2 failed", "Failed to collect the data of blackbody 2", "采集黑体2数据失败"},
    {"NUC Save failed", "Failed to save the NUC correction time and the number of times", "保存NUC校正时间和次数失败"},
    {"Get NUC Output failed", "Failed to get NUC save time and the number of times", "获取NUC保存时间和次数失败"},
    {"Get Gain Model failed", "Get Gain Model failed", "获取增益模式失败"},
    {"Set SFFC Enable failed", "Set SFFC Enable failed", "设置SFFC开关失败"},
    {"Get SFFC Enable failed", "Get SFFC Enable failed", "获取SFFC开关失败"},
    {"SFFC Collect failed", "SFFC Collect failed", "SFFC采集失败"},
    {"SFFC Save failed", "SFFC Save failed", "SFFC保存失败"},
    {"Get SFFC failed", "Get SFFC failed", "获取SFFC失败"},
    {"Failed to get SFFC environment", "Failed to get SFFC environment", "获取SFFC环境失败"},
    {"The current environment is unknown, please refresh it before saving",
     "The current environment is unknown, please refresh it before saving", "当前环境未知，请刷新后再保存"},
    {"The record of the current gain mode is not shown here",
     "The record of the current gain mode is not shown here, please save it on the SFFC page",
     "当前增益模式的记录不在此处显示，请在SFFC页面保存"},
    {"Set TemperDrift Switch failed.", "Failed to set the temperature drift switch.", "设置温漂开关失败。"},
    {"Get temper drift switch failed.", "Failed to get the temperature drift switch.", "获取温漂开关失败。"},
    {"DeltaB Threshold Get failed.", "Failed to get the threshold.", "获取阈值失败。"},
    {"Get Temper Drift data and count failed.", "Failed to get the temperature drift save time and count.",
     "获取温漂保存时间和次数失败。"},
    {"DeltaB threshold is between [1, 10]", "The threshold is between [1, 10]", "阈值范围为[1, 10]"},
    {"Collect Failed", "Collect failed", "采集失败"},
    {"Check temperDrift failed.", "Failed to check the temperature drift data.", "温漂数据检测失败。"},
    {"Save temperDrift count and time failed.", "Failed to save the temperature drift count and time.",
     "保存温漂次数和时间失败。"},
    {"TEC temperature correct failed", "Failed to correct TEC", "TEC温度校正失败"},
    {"Failed to correction", "Failed to correct", "校正失败"},
    {"Correction success", "Correct successful", "校正成功"},
    {"Commpensation Value", "Commpensation Value", "补偿值"},
};

// A translator that loads no catalogue file and answers only from kTexts; answering with a null
// QString lets Qt go on to the other installed translators, and if none answers the dialog shows
// its source text.
class Translator : public QTranslator {
public:
    // The language is fixed for the object's whole life: true selects the english column, false
    // the chinese one.
    explicit Translator(bool english) : english_(english) {}
    // The base class reports itself empty while no catalogue is loaded; this one never loads one,
    // so it reports itself non-empty to be treated as a translator that has texts.
    bool isEmpty() const override { return false; }
    // The disambiguation and the plural count are ignored, so every form of a source text gets the
    // same answer.
    QString translate(const char* context, const char* sourceText, const char*, int) const override
    {
        // Texts of any other context get a null answer, which leaves the rest of the program's
        // windows to the program's own catalogue.
        if (qstrcmp(context, "QNUCDlg") != 0) return QString();
        // A plain linear scan over the table, about seventy rows, on every lookup.
        for (const Text& t : kTexts)
            if (qstrcmp(t.source, sourceText) == 0) return QString::fromUtf8(english_ ? t.english : t.chinese);
        // A QNUCDlg text that has no row also gets a null answer, so the source text shows unless
        // another translator knows it.
        return QString();
    }

private:
    // Chosen once by the constructor; it picks which column translate returns.
    bool english_;
};

}  // namespace nucdlgtexts
