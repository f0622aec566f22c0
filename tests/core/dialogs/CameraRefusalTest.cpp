// How a refusal reads: the failure, the code and its reason in words, a
// disconnect told as one, a failed read never taken for an answer, and one
// refusal reached twice shown once.
#include <gtest/gtest.h>

#include <QLabel>
#include <QTableWidget>
#include <QWidget>

#include "FakeUiPrompts.h"
#include "SimCamera.h"
#include "camsdk.h"
#include "simcam.h"
#include "core/CameraRefusal.h"
#include "core/dialogs/UiPrompts.h"

namespace {

TEST(CameraRefusalTest, EveryCodeReadsWithItsReason)
{
    const int codes[] = {USBSDK_ERR_NOT_OPEN,  USBSDK_ERR_INVALID_ARG, USBSDK_ERR_BUFFER_TOO_SMALL,
                         USBSDK_ERR_NOT_FOUND, USBSDK_ERR_DEVICE_FAILED, USBSDK_ERR_NOT_SUPPORTED,
                         USBSDK_ERR_BUSY,      USBSDK_ERR_TIMEOUT,      USBSDK_ERR_SLEEPING,
                         USBSDK_ERR_IO,        USBSDK_ERR_BAD_STATE,    USBSDK_ERR_THERMAL_NOT_READY,
                         USBSDK_ERR_DISCONNECTED, USBSDK_ERR_INJECTED,  USBSDK_ERR_FILE_VERIFY,
                         USBSDK_ERR_INTERNAL,  42};
    for (int code : codes) {
        SCOPED_TRACE(code);
        const QString text = CameraRefusal::describe("Failed to set palette", code);
        EXPECT_TRUE(text.startsWith("Failed to set palette,Error Code:" + QString::number(code) + " ("));
        EXPECT_FALSE(CameraRefusal::reason(code).isEmpty());
        EXPECT_TRUE(text.contains("(" + CameraRefusal::reason(code) + ")"));
    }
    EXPECT_EQ(CameraRefusal::describe("Failed to set palette", USBSDK_ERR_BUSY),
              "Failed to set palette,Error Code:7 (the camera is busy with another procedure)");
}

TEST(CameraRefusalTest, ADisconnectSaysWhatTheCameraMayHoldAndWhatToDo)
{
    for (int code : {USBSDK_ERR_NOT_OPEN, USBSDK_ERR_DISCONNECTED}) {
        const QStringList lines = CameraRefusal::describe("Failed to set palette", code).split('\n');
        ASSERT_EQ(lines.size(), 2);
        EXPECT_TRUE(lines[0].endsWith("(the camera is not connected)"));
        EXPECT_TRUE(lines[1].contains("Connect it again"));
    }
    EXPECT_FALSE(CameraRefusal::describe("Failed", USBSDK_ERR_TIMEOUT).contains('\n'));
    EXPECT_EQ(CameraRefusal::describe("Failed", USBSDK_ERR_BAD_STATE, "Collect first."),
              "Failed,Error Code:11 (a step out of order)\nCollect first.");
}

TEST(CameraRefusalTest, AFailedReadIsToldAsUnread)
{
    EXPECT_EQ(CameraRefusal::unread("The palette", USBSDK_ERR_TIMEOUT),
              "The palette could not be read,Error Code:8 (the camera did not answer in time)");
}

// A read repeated on its own (a refresh tick, a poll) says why where its
// value stands: the tooltip of the widget, or of each cell of a table's
// row; told once while the text stays, again when it changes. A camera
// that is gone says nothing there (its loss notice does) and takes an
// earlier reason away; so does the next answer.
TEST(CameraRefusalTest, AnUnreadValueSaysWhyInPlaceOnceWhileItLasts)
{
    using Kind = FakeUiPrompts::Kind;
    CameraRefusal::forgetLoss();
    QLabel label;
    QTableWidget table(2, 3);
    table.setItem(1, 1, new QTableWidgetItem("N/A"));
    struct Place {
        const char* name;
        QWidget* where;
        int row;
    };
    const Place places[] = {{"label", &label, -1}, {"table row", &table, 1}};
    const auto toolTips = [&](const Place& p) {
        if (p.row < 0) return QStringList{p.where->toolTip()};
        QStringList tips;
        for (int c = 0; c < table.columnCount(); ++c) tips << (table.item(p.row, c) ? table.item(p.row, c)->toolTip() : "");
        return tips;
    };
    const auto everywhere = [](const Place& p, const QString& text) {
        return p.row < 0 ? QStringList{text} : QStringList{text, text, text};
    };
    const QString asleep = "The palette could not be read,Error Code:9 (the camera is asleep)";
    const QString late = "The palette could not be read,Error Code:8 (the camera did not answer in time)";
    for (const Place& p : places) {
        SCOPED_TRACE(p.name);
        FakeUiPrompts prompts;
        CameraRefusal::markUnread(p.where, p.row, "The palette", USBSDK_ERR_SLEEPING);
        EXPECT_EQ(toolTips(p), everywhere(p, asleep));
        EXPECT_EQ(UiPrompts::unreadInPlaceText(p.where, p.row), asleep);
        CameraRefusal::markUnread(p.where, p.row, "The palette", USBSDK_ERR_SLEEPING);
        EXPECT_EQ(prompts.texts(Kind::UnreadInPlace), QStringList{asleep}) << "the same reason is told once";
        CameraRefusal::markUnread(p.where, p.row, "The palette", USBSDK_ERR_TIMEOUT);
        EXPECT_EQ(toolTips(p), everywhere(p, late));
        EXPECT_EQ(prompts.texts(Kind::UnreadInPlace), (QStringList{asleep, late}));

        CameraRefusal::markUnread(p.where, p.row, "The palette", USBSDK_ERR_DISCONNECTED);
        EXPECT_EQ(toolTips(p), everywhere(p, QString()));
        EXPECT_EQ(prompts.count(Kind::UnreadInPlace), 2);
        EXPECT_EQ(prompts.count(Kind::UnreadInPlaceCleared), 1);
        EXPECT_FALSE(CameraRefusal::lossTold()) << "no loss is told in place";

        CameraRefusal::markUnread(p.where, p.row, "The palette", USBSDK_ERR_SLEEPING);
        CameraRefusal::markRead(p.where, p.row);
        CameraRefusal::markRead(p.where, p.row);
        EXPECT_EQ(toolTips(p), everywhere(p, QString()));
        EXPECT_EQ(UiPrompts::unreadInPlaceText(p.where, p.row), QString());
        EXPECT_EQ(prompts.count(Kind::UnreadInPlace), 3);
        EXPECT_EQ(prompts.count(Kind::UnreadInPlaceCleared), 2);
    }
    EXPECT_EQ(table.item(0, 0), nullptr) << "the other row is left alone";

    // The program's own prompts: the tooltip.
    CameraRefusal::markUnread(&label, -1, "The palette", USBSDK_ERR_SLEEPING);
    EXPECT_EQ(label.toolTip(), asleep);
    CameraRefusal::markRead(&label);
    EXPECT_EQ(label.toolTip(), QString());
}

// The code told is the failing call's own, even when another call failed
// after it and before the page told it.
TEST(CameraRefusalTest, TellsTheCodeOfTheCallItNames)
{
    SIMCAM_Reset();
    USBSDK_Init();
    ASSERT_TRUE(simcamera::openFirst());
    DeviceSdkWrapper& sdk = DeviceSdkWrapper::getInstance();
    SIMCAM_FailNext("SetColor", 1, USBSDK_ERR_SLEEPING);
    EXPECT_FALSE(sdk.SetColor(2));
    SIMCAM_FailNext("SetGainMode", 1, USBSDK_ERR_BUSY);
    EXPECT_FALSE(sdk.SetGainMode(1));
    FakeUiPrompts prompts;
    QWidget page;
    CameraRefusal::tell(&page, "Failed to set palette", "SetColor");
    ASSERT_EQ(prompts.count(FakeUiPrompts::Kind::Notice), 1);
    EXPECT_EQ(prompts.last(FakeUiPrompts::Kind::Notice).text,
              "Failed to set palette,Error Code:9 (the camera is asleep)");
    sdk.Close();
}

// An open that finds no camera where it looked (a serial port without one)
// says so, not that the camera did not understand; the same code of
// another call keeps its own reason.
TEST(CameraRefusalTest, AnOpenThatFindsNoCameraSaysNoneAnswersThere)
{
    SIMCAM_Reset();
    USBSDK_Init();
    DeviceSdkWrapper& sdk = DeviceSdkWrapper::getInstance();
    ASSERT_EQ(USBSDK_SetDeviceConnectType(1, 0), 1);
    USBSDK_DeviceInfo elsewhere{};
    elsewhere.port = 201;
    EXPECT_FALSE(sdk.Open(&elsewhere));
    FakeUiPrompts prompts;
    QWidget page;
    CameraRefusal::tell(&page, "Failed to connect the camera", "Open", "Please check the port.");
    EXPECT_EQ(prompts.last(FakeUiPrompts::Kind::Notice).text,
              "Failed to connect the camera,Error Code:4 (no camera answers there: it is unplugged, or on another "
              "port)\nPlease check the port.");
    EXPECT_EQ(CameraRefusal::reason("SetColor", USBSDK_ERR_NOT_FOUND), CameraRefusal::reason(USBSDK_ERR_NOT_FOUND));
    // A rule's reading the camera has no rule for says so where it stands.
    EXPECT_EQ(CameraRefusal::unreadInPlace("The camera's own temperatures of R1", "GetDeviceThermalRules",
                                           USBSDK_ERR_NOT_FOUND),
              "The camera's own temperatures of R1 could not be read,Error Code:4 (the camera holds no such rule)");
    USBSDK_SetDeviceConnectType(0, 0);
}

// Once the loss of the camera was told, the refusals that only say it is
// gone (answers still on their way, a procedure's stop) add nothing; the
// next try to open a camera makes a disconnect news again.
TEST(CameraRefusalTest, ARefusalThatOnlySaysTheToldLossAgainIsNotTold)
{
    SIMCAM_Reset();
    USBSDK_Init();
    DeviceSdkWrapper& sdk = DeviceSdkWrapper::getInstance();
    ASSERT_TRUE(simcamera::openFirst());
    FakeUiPrompts prompts;
    QWidget page;
    ASSERT_EQ(SIMCAM_Unplug(0), 1);
    EXPECT_FALSE(sdk.SetColor(2));
    CameraRefusal::tell(&page, "Failed to set palette", "SetColor");
    ASSERT_EQ(prompts.count(FakeUiPrompts::Kind::Notice), 1) << "the first tells the loss";
    ASSERT_TRUE(CameraRefusal::lossTold());

    EXPECT_FALSE(sdk.SetGainMode(1));
    CameraRefusal::tell(&page, "Failed to set the gain mode", "SetGainMode");
    int palette = 0;
    EXPECT_FALSE(sdk.GetColor(&palette));
    CameraRefusal::tellUnread(&page, "The palette", "GetColor");
    CameraRefusal::report(&page, "Failed to stop the calibration", USBSDK_ERR_NOT_OPEN);
    EXPECT_EQ(prompts.count(FakeUiPrompts::Kind::Notice), 1) << prompts.texts(FakeUiPrompts::Kind::Notice).join(" | ").toStdString();
    // Anything else is still told.
    CameraRefusal::report(&page, "Failed to save", USBSDK_ERR_IO);
    EXPECT_EQ(prompts.count(FakeUiPrompts::Kind::Notice), 2);
    // So is the connection dialog's choice of the way to connect, refused
    // while the lost camera's session is still open: it answers what the
    // user does next (the radio button snaps back).
    SIMCAM_FailNext("SetDeviceConnectType", 1, USBSDK_ERR_DISCONNECTED);
    EXPECT_FALSE(sdk.SetDeviceConnectType(1, 0));
    CameraRefusal::tell(&page, "Failed to switch the connection type", "SetDeviceConnectType");
    EXPECT_EQ(prompts.count(FakeUiPrompts::Kind::Notice), 3);

    // A new try to open, refused because the camera is gone, is told.
    sdk.Close();
    USBSDK_DeviceInfo device = simcamera::firstDevice();
    EXPECT_FALSE(sdk.Open(&device));
    EXPECT_FALSE(CameraRefusal::lossTold());
    CameraRefusal::tell(&page, "Failed to connect the camera", "Open");
    EXPECT_EQ(prompts.count(FakeUiPrompts::Kind::Notice), 4);
    ASSERT_EQ(SIMCAM_Replug(0), 1);
    sdk.Close();
}

// A page and its host that both tell one refusal while the first box is
// still open show one box.
class ReenteringPrompts : public FakeUiPrompts {
public:
    std::function<void()> whileOpen;
    int notice(QWidget* parent, const QString& text) override
    {
        const int result = FakeUiPrompts::notice(parent, text);
        if (whileOpen) {
            auto again = whileOpen;
            whileOpen = nullptr;
            again();
        }
        return result;
    }
};

TEST(CameraRefusalTest, OneRefusalToldTwiceWhileOpenShowsOnce)
{
    ReenteringPrompts prompts;
    QWidget page;
    const QString text = CameraRefusal::describe("Failed to set image flip", USBSDK_ERR_DISCONNECTED);
    prompts.whileOpen = [&] {
        CameraRefusal::report(&page, QStringList{text});
        CameraRefusal::report(&page, QStringList{"Another failure"});
    };
    CameraRefusal::report(&page, QStringList{text});
    EXPECT_EQ(prompts.texts(FakeUiPrompts::Kind::Notice), (QStringList{text, "Another failure"}));
    // Once closed, the same refusal again is told again.
    CameraRefusal::report(&page, QStringList{text});
    EXPECT_EQ(prompts.count(FakeUiPrompts::Kind::Notice), 3);
}

}  // namespace
