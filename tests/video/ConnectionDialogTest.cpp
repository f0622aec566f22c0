// The connection dialog against the simulated camera: the port-name rule,
// the device texts, the lists, the chosen record and the refusals. Message
// boxes go to the recording fake; nothing here runs a nested event loop.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTranslator>

#include <cstring>
#include <string>
#include <vector>

#include "DoorRow.h"
#include "FakeUiPrompts.h"
#include "core/CameraRefusal.h"
#include "camsdk.h"
#include "simcam.h"
#include "video/DeviceInfoText.h"
#include "video/QLoginSetting.h"
#include "video/SerialPortNumber.h"

namespace {

// Translates every text to "context|source".
class TaggingTranslator : public QTranslator {
public:
    // Reports non-empty because this translator loads no file and answers every lookup itself.
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* sourceText, const char*, int) const override
    {
        // Joins the context and the source text, ignoring disambiguation and plural count, so
        // translate("QLoginSetting", "Connect") gives "QLoginSetting|Connect", which is what
        // TextsFollowTheLanguage expects from each retranslated widget.
        return QString("%1|%2").arg(QString::fromLatin1(context), QString::fromUtf8(sourceText));
    }
};

USBSDK_DeviceInfo entry(const char* name, int port)
{
    // Zero-initialised, so every field other than name and port stays 0; DeviceInfoText tests
    // depend on streamFlag and the rest being zero.
    USBSDK_DeviceInfo info{};
    // Copies at most size-1 bytes into a zeroed field, so the name always keeps a terminating NUL;
    // longer names are cut at 255 bytes.
    std::strncpy(info.name, name, sizeof info.name - 1);
    // The port field is one byte; the cases here pass only 0 to 255, which keep their value.
    info.port = static_cast<uint8_t>(port);
    return info;
}

bool sameRecord(const USBSDK_DeviceInfo& a, const USBSDK_DeviceInfo& b)
{
    // Compares every byte, including any padding, so both records must come from zeroed storage or
    // be byte copies of one another, as entry(), layerList() and the expected records in the
    // serial test are.
    return std::memcmp(&a, &b, sizeof a) == 0;
}

void setDevice(int index, const char* name, int port)
{
    SIMCAM_DeviceProfile p{};
    // Reads the current profile first so that only name and port change and the simulator's other
    // per-device settings are kept.
    ASSERT_EQ(SIMCAM_GetDeviceProfile(index, &p), 1);
    // snprintf bounds the copy to the field and always writes a NUL.
    std::snprintf(p.name, sizeof p.name, "%s", name);
    p.port = port;
    ASSERT_EQ(SIMCAM_SetDeviceProfile(index, &p), 1);
}

// Logged camera calls since the last clear, as "function(args)".
std::vector<std::string> loggedCalls()
{
    // 256 slots; the layer reports in total how many records it has, which may exceed the buffer,
    // and the overwritten count is read but not used here.
    std::vector<SIMCAM_CallRecord> log(256);
    int total = 0;
    long long overwritten = 0;
    SIMCAM_GetCallLog(log.data(), static_cast<int>(log.size()), &total, &overwritten);
    std::vector<std::string> out;
    // Bounded by both total and the buffer size, so a larger total never reads past the 256
    // records.
    for (int i = 0; i < total && i < static_cast<int>(log.size()); ++i)
        out.push_back(std::string(log[size_t(i)].function) + "(" + log[size_t(i)].args + ")");
    return out;
}

QStringList rows(const QListWidget* list)
{
    QStringList out;
    // Row texts in list order, for direct comparison with an expected QStringList.
    for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
    return out;
}

}  // namespace

// --- SerialPortNumber ------------------------------------------------------

TEST(SerialPortNumber, MapsEachFamilyAndRefusesWhatNoByteHolds)
{
    struct Case {
        const char* name;
        int port;
    };
    // Derived rule: COMn gives n, ttyUSBn gives n+1, ttyACMn gives n+101 and ttySn gives n+201;
    // anything outside 1..255 is refused as 0. For example, ttyACM7 gives 7+101 = 108 and ttyS54
    // gives 255, while ttyS55 would give 256 and is refused. Leading zeros, signs, spaces,
    // lowercase and paths are refused too.
    const Case cases[] = {{"COM3", 3},
                          {"COM1", 1},
                          {"COM255", 255},
                          {"ttyUSB0", 1},
                          {"ttyUSB254", 255},
                          {"ttyACM0", 101},
                          {"ttyACM7", 108},
                          {"ttyACM154", 255},
                          {"ttyS0", 201},
                          {"ttyS4", 205},
                          {"ttyS54", 255},
                          // Not found: a result of 0 or above 255.
                          {"COM0", 0},
                          {"COM256", 0},
                          {"ttyUSB255", 0},
                          {"ttyACM155", 0},
                          {"ttyS55", 0},
                          {"ttyS60", 0},
                          // Not found: no number, not plain decimal, another family.
                          {"", 0},
                          {"tty", 0},
                          {"COM", 0},
                          {"ttyUSB", 0},
                          {"COM-3", 0},
                          {"COM+3", 0},
                          {"COM 3", 0},
                          {"COM3 ", 0},
                          {"COM03", 0},
                          {"ttyUSB00", 0},
                          {"COM1000", 0},
                          {"COM99999999999", 0},
                          {"com3", 0},
                          {"ttyAMA0", 0},
                          {"ttySAC0", 0},
                          {"rfcomm0", 0},
                          {"/dev/ttyUSB0", 0},
                          {"COM\xef\xbc\x93", 0}};
    for (const Case& c : cases) {
        // Labels each failure with the port name, since one loop covers every case.
        SCOPED_TRACE(c.name);
        // fromUtf8 makes the multi-byte last case reach the parser as Unicode characters, not as
        // separate Latin-1 bytes.
        EXPECT_EQ(SerialPortNumber::fromPortName(QString::fromUtf8(c.name)), c.port);
    }
    // The refusals in the table are written as 0 because this constant is 0.
    EXPECT_EQ(SerialPortNumber::kNotFound, 0);
}

// --- DeviceInfoText --------------------------------------------------------

TEST(DeviceInfoText, ListAndCaptionTexts)
{
    struct Case {
        const char* name;
        int port;
        const char* list;
        const char* caption;
    };
    // Names starting with exactly "Vost" are shown as "Thermal" (case-sensitive: "vost T2" and
    // "Vos" keep their own name). The list text is always name-Com<port>. The caption drops the
    // dash only when the name is empty ("Com12" against "-Com12"). Port 0 is still shown as Com0.
    const Case cases[] = {
        {"Vost T2", 5, "Thermal-Com5", "Thermal-Com5"},
        {"Vost", 3, "Thermal-Com3", "Thermal-Com3"},
        {"vost T2", 5, "vost T2-Com5", "vost T2-Com5"},
        {"Vos", 5, "Vos-Com5", "Vos-Com5"},
        {"Lab camera", 5, "Lab camera-Com5", "Lab camera-Com5"},
        {"SimCam Thermal #1", 3, "SimCam Thermal #1-Com3", "SimCam Thermal #1-Com3"},
        {"", 12, "-Com12", "Com12"},
        {"Kamera \xc3\x9c", 255, "Kamera \xc3\x9c-Com255", "Kamera \xc3\x9c-Com255"},
        {"\xe7\x83\xad\xe5\x83\x8f", 0, "\xe7\x83\xad\xe5\x83\x8f-Com0", "\xe7\x83\xad\xe5\x83\x8f-Com0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Built through entry(), so every name here is NUL-terminated inside the field.
        const USBSDK_DeviceInfo info = entry(c.name, c.port);
        EXPECT_EQ(DeviceInfoText::listText(info), QString::fromUtf8(c.list));
        EXPECT_EQ(DeviceInfoText::captionText(info), QString::fromUtf8(c.caption));
    }
}

TEST(DeviceInfoText, NameStopsAtTheFieldEnd)
{
    // A name filling all 256 bytes with no NUL: the port byte behind it
    // ('Z') must not be read as part of it.
    USBSDK_DeviceInfo full{};
    // All 256 bytes are 'A' with no NUL, so the reader must stop at the field size.
    std::memset(full.name, 'A', sizeof full.name);
    full.port = 'Z';
    const QString name = DeviceInfoText::name(full);
    EXPECT_EQ(name, QString(256, QLatin1Char('A')));
    // 'Z' is 90, so reading the port byte as a number gives the "-Com90" suffix after the 256
    // 'A's.
    EXPECT_EQ(DeviceInfoText::listText(full), QString(256, QLatin1Char('A')) + "-Com90");

    // The first NUL ends the name; what follows is ignored.
    USBSDK_DeviceInfo early = entry("Cam", 3);
    // "Cam" ends at index 3 with its NUL; the junk starts at index 4, after the terminator.
    std::memcpy(early.name + 4, "junk", 4);
    EXPECT_EQ(DeviceInfoText::name(early), "Cam");

    // Not UTF-8: replacement characters, never refused.
    const USBSDK_DeviceInfo bad = entry("Cam\xff", 3);
    // 0xFF cannot start a UTF-8 sequence, so it decodes to one replacement character instead of
    // failing the whole name.
    EXPECT_EQ(DeviceInfoText::name(bad), QString("Cam") + QChar(QChar::ReplacementCharacter));

    // A multi-byte character cut by the field end does not reach past it.
    USBSDK_DeviceInfo cut{};
    std::memset(cut.name, 'B', sizeof cut.name);
    // A UTF-8 lead byte in the last position, whose continuation bytes would lie beyond the field,
    // becomes a single replacement character.
    cut.name[255] = '\xe7';
    EXPECT_EQ(DeviceInfoText::name(cut), QString(255, QLatin1Char('B')) + QChar(QChar::ReplacementCharacter));
}

// --- QLoginSetting ---------------------------------------------------------

class LoginSetting : public ::testing::Test {
protected:
    void SetUp() override
    {
        // dlg is constructed with the fixture, before SetUp runs, so this reset and log clear drop
        // whatever the dialog's constructor did to the simulator; tests see only calls from show()
        // onward.
        SIMCAM_Reset();
        SIMCAM_ClearCallLog();
        connect();
    }
    // Resets again so the next test, or another suite using the simulator, starts from its
    // defaults.
    void TearDown() override { SIMCAM_Reset(); }

    void connect()
    {
        // Records each emitted record in sent; dlg as context object ends the connection with the
        // dialog.
        QObject::connect(&dlg, &QLoginSetting::sendConncetDeviceSignal, &dlg,
                         [this](USBSDK_DeviceInfo info) { sent.push_back(info); });
    }
    void setPorts(const QStringList& ports)
    {
        // The list is captured by value and read whenever the dialog relists ports (on showing,
        // switching type or searching), so a later setPorts affects only the next listing.
        dlg.setSerialPortSource([ports] { return ports; });
    }
    // The list the camera layer gives now, for comparison.
    static std::vector<USBSDK_DeviceInfo> layerList()
    {
        // Offers the layer the same capacity the dialog uses, then shrinks to the count it
        // returns, so comparisons see exactly the listed entries.
        std::vector<USBSDK_DeviceInfo> list(QLoginSetting::kDeviceCapacity);
        list.resize(size_t(USBSDK_GetDevInfoList(list.data(), QLoginSetting::kDeviceCapacity)));
        return list;
    }

    // Declared before dlg, so members are destroyed in reverse order and the fake outlives the
    // dialog.
    FakeUiPrompts prompts;
    QLoginSetting dlg;
    // Every record the dialog emitted, in order.
    std::vector<USBSDK_DeviceInfo> sent;
};

TEST_F(LoginSetting, BuildsTheFramelessDialogInUvcMode)
{
    EXPECT_EQ(dlg.size(), QSize(480, 306));
    // Equal minimum and maximum sizes fix the 480x306 size.
    EXPECT_EQ(dlg.minimumSize(), dlg.maximumSize());
    EXPECT_TRUE(dlg.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(dlg.testAttribute(Qt::WA_TranslucentBackground));
    EXPECT_EQ(dlg.windowModality(), Qt::ApplicationModal);
    EXPECT_EQ(dlg.connectType(), QLoginSetting::kConnectUvc);

    EXPECT_TRUE(dlg.uvcRadioButton()->isChecked());
    EXPECT_FALSE(dlg.serialRadioButton()->isChecked());
    EXPECT_EQ(dlg.uvcRadioButton()->objectName(), "RadioBtnStyle1");
    EXPECT_EQ(dlg.serialRadioButton()->objectName(), "RadioBtnStyle1");
    EXPECT_EQ(dlg.uvcRadioButton()->height(), 32);
    EXPECT_EQ(dlg.deviceListWidget()->objectName(), "DeviceListWidget");
    EXPECT_EQ(dlg.serialPortListWidget()->objectName(), "DeviceListWidget");
    EXPECT_EQ(dlg.deviceListWidget()->height(), 128);
    EXPECT_EQ(dlg.serialPortListWidget()->height(), 128);
    // isVisibleTo is used because the dialog is not shown yet; isVisible would be false for both
    // lists.
    EXPECT_TRUE(dlg.deviceListWidget()->isVisibleTo(&dlg));
    EXPECT_FALSE(dlg.serialPortListWidget()->isVisibleTo(&dlg));
    EXPECT_EQ(dlg.connectButton()->objectName(), "BtnStyle1");
    ASSERT_NE(dlg.findChild<QPushButton*>("CloseBtn"), nullptr);
    ASSERT_NE(dlg.findChild<QPushButton*>("SearchBtn"), nullptr);

    QStringList labels;
    for (QLabel* l : dlg.findChildren<QLabel*>("Label_FF_85_14")) labels << l->text();
    // Sorted, so the comparison does not depend on the order findChildren returns.
    labels.sort();
    EXPECT_EQ(labels, QStringList({"Connect device", "Connection type", "Device"}));
    EXPECT_EQ(dlg.uvcRadioButton()->text(), "UVC");
    EXPECT_EQ(dlg.serialRadioButton()->text(), "Serial port");
    EXPECT_EQ(dlg.connectButton()->text(), "Connect");
}

TEST_F(LoginSetting, ShowingListsTheSimulatedCameras)
{
    ASSERT_EQ(SIMCAM_SetDeviceCount(2), 1);
    dlg.show();
    // After reset, simulated camera n is named "SimCam Thermal #n"; the first two carry ports 3
    // and 4.
    EXPECT_EQ(rows(dlg.deviceListWidget()), QStringList({"SimCam Thermal #1-Com3", "SimCam Thermal #2-Com4"}));
    // The first row is chosen on listing, which is what enables Connect.
    EXPECT_EQ(dlg.deviceListWidget()->currentRow(), 0);
    EXPECT_TRUE(dlg.connectButton()->isEnabled());

    // The dialog offers the layer its whole table of 64 entries.
    bool asked = false;
    for (const std::string& call : loggedCalls())
        if (call.rfind("USBSDK_GetDevInfoList(", 0) == 0) asked = call.find("capacity=64") != std::string::npos;
    EXPECT_TRUE(asked);
}

TEST_F(LoginSetting, ListsVostCamerasAsThermal)
{
    ASSERT_EQ(SIMCAM_SetDeviceCount(2), 1);
    setDevice(0, "Vost T2", 5);
    setDevice(1, "Lab camera", 5);
    dlg.show();
    // Only the name is replaced; the port stays 5 in both rows.
    EXPECT_EQ(rows(dlg.deviceListWidget()), QStringList({"Thermal-Com5", "Lab camera-Com5"}));
}

TEST_F(LoginSetting, RefreshButtonRereadsTheList)
{
    dlg.show();
    // The reset simulator has one camera.
    EXPECT_EQ(dlg.deviceListWidget()->count(), 1);
    ASSERT_EQ(SIMCAM_SetDeviceCount(3), 1);
    dlg.findChild<QPushButton*>("SearchBtn")->click();
    EXPECT_EQ(dlg.deviceListWidget()->count(), 3);
    ASSERT_EQ(SIMCAM_SetDeviceCount(0), 1);
    dlg.findChild<QPushButton*>("SearchBtn")->click();
    EXPECT_EQ(dlg.deviceListWidget()->count(), 0);
    // An empty list leaves no current row, so Connect is disabled.
    EXPECT_FALSE(dlg.connectButton()->isEnabled());
}

// A listing the camera layer refuses is told once, in the dialog, as a
// list that could not be read with its code and reason; a layer with no
// camera lists none and says nothing. Either way no row and no Connect.
TEST_F(LoginSetting, ARefusedListingIsToldOnceAndNoCameraIsNot)
{
    const struct {
        int cameras;
        int refusedWith;  // -1: the listing answers
        const char* told;
    } cases[] = {
        {1, USBSDK_ERR_BUSY, "The camera list could not be read,Error Code:7 (the camera is busy with another procedure)"},
        {2, USBSDK_ERR_DEVICE_FAILED, "The camera list could not be read,Error Code:5 (the camera refused the command)"},
        {0, -1, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.refusedWith);
        ASSERT_EQ(SIMCAM_SetDeviceCount(c.cameras), 1);
        dlg.findChild<QPushButton*>("SearchBtn")->click();
        // Lists first with the case's camera count, so the later refusal has rows to clear (none
        // for the 0-camera case).
        ASSERT_EQ(dlg.deviceListWidget()->count(), c.cameras) << "the earlier listing";
        // Only notices from the second search count.
        prompts.clear();
        if (c.refusedWith >= 0) {
            // Arms the simulator to refuse the next listing with the case's code.
            ASSERT_EQ(SIMCAM_FailNext("GetDevInfoList", 1, c.refusedWith), 1);
        }
        dlg.findChild<QPushButton*>("SearchBtn")->click();
        // The text is "<message>,Error Code:<n> (<reason>)"; an answered listing with no camera
        // gives no notice.
        EXPECT_EQ(prompts.texts(FakeUiPrompts::Kind::Notice), c.told ? QStringList{c.told} : QStringList{});
        if (c.told) {
            EXPECT_EQ(prompts.last(FakeUiPrompts::Kind::Notice).parent, &dlg);
        }
        EXPECT_EQ(dlg.deviceListWidget()->count(), 0) << "no row of the earlier listing";
        EXPECT_FALSE(dlg.connectButton()->isEnabled());
    }
}

TEST_F(LoginSetting, ConnectSendsTheChosenCamerasRecord)
{
    ASSERT_EQ(SIMCAM_SetDeviceCount(2), 1);
    dlg.show();
    // Row 1 is the second camera, "SimCam Thermal #2" on port 4.
    dlg.deviceListWidget()->setCurrentRow(1);
    dlg.connectButton()->click();

    ASSERT_EQ(sent.size(), 1u);
    const auto list = layerList();
    ASSERT_EQ(list.size(), 2u);
    // The emitted record must be byte-for-byte the layer's entry, not a rebuilt one.
    EXPECT_TRUE(sameRecord(sent[0], list[1]));
    EXPECT_STREQ(sent[0].name, "SimCam Thermal #2");
    EXPECT_EQ(sent[0].port, 4);
    // Listed in UVC mode, the layer marks cameras with a non-zero streamFlag.
    EXPECT_NE(sent[0].streamFlag, 0u);
    EXPECT_TRUE(dlg.isVisible());  // the receiver decides when to hide it
    EXPECT_EQ(prompts.calls.size(), 0);
}

TEST_F(LoginSetting, ConnectButtonFollowsTheListOfTheCurrentType)
{
    ASSERT_EQ(SIMCAM_SetDeviceCount(0), 1);
    // No camera but one port, so only serial mode has something to choose.
    setPorts({"ttyUSB0"});
    dlg.show();
    EXPECT_FALSE(dlg.connectButton()->isEnabled());

    dlg.serialRadioButton()->click();
    EXPECT_EQ(dlg.connectType(), QLoginSetting::kConnectSerial);
    EXPECT_FALSE(dlg.deviceListWidget()->isVisibleTo(&dlg));
    EXPECT_TRUE(dlg.serialPortListWidget()->isVisibleTo(&dlg));
    EXPECT_EQ(rows(dlg.serialPortListWidget()), QStringList({"ttyUSB0"}));
    EXPECT_EQ(dlg.serialPortListWidget()->currentRow(), 0);
    EXPECT_TRUE(dlg.connectButton()->isEnabled());

    // Cameras do not enable it in serial mode without a port.
    ASSERT_EQ(SIMCAM_SetDeviceCount(2), 1);
    // With an empty port list the serial list has no row, even though the camera list below gets
    // two.
    setPorts({});
    dlg.findChild<QPushButton*>("SearchBtn")->click();
    EXPECT_EQ(dlg.deviceListWidget()->count(), 2);
    // Connect follows only the list of the current type.
    EXPECT_FALSE(dlg.connectButton()->isEnabled());

    dlg.uvcRadioButton()->click();
    EXPECT_EQ(dlg.connectType(), QLoginSetting::kConnectUvc);
    EXPECT_TRUE(dlg.deviceListWidget()->isVisibleTo(&dlg));
    EXPECT_FALSE(dlg.serialPortListWidget()->isVisibleTo(&dlg));
    // Back in UVC the two listed cameras enable Connect again.
    EXPECT_TRUE(dlg.connectButton()->isEnabled());
}

TEST_F(LoginSetting, SwitchingTheTypeTellsTheLayerBeforeListing)
{
    dlg.show();
    struct Case {
        QRadioButton* radio;
        const char* setType;
    };
    // Serial is type 1 and UVC type 0; each click must log exactly these two calls, the type
    // first, so the listing that follows uses the new type.
    for (const Case& c : {Case{dlg.serialRadioButton(), "USBSDK_SetDeviceConnectType(type=1, reserved=0)"},
                          Case{dlg.uvcRadioButton(), "USBSDK_SetDeviceConnectType(type=0, reserved=0)"}}) {
        SCOPED_TRACE(c.setType);
        SIMCAM_ClearCallLog();
        c.radio->click();
        const auto calls = loggedCalls();
        ASSERT_EQ(calls.size(), 2u);
        EXPECT_EQ(calls[0], c.setType);
        EXPECT_EQ(calls[1].rfind("USBSDK_GetDevInfoList(", 0), 0u) << calls[1];
    }
}

// The camera layer refusing a connection type: one notice with the code and
// the reason, and the dialog stays on the type the layer lists and opens by,
// with that type's list.
struct TypeRow {
    // Case label used by the suite's name generator.
    std::string site;
    // Refusal codes tried in turn against SetDeviceConnectType.
    std::vector<int> codes;
};

class LoginSettingDoor : public LoginSetting, public ::testing::WithParamInterface<TypeRow> {};

TEST_P(LoginSettingDoor, ARefusedConnectionTypeIsToldAndTheDialogStaysOnItsType)
{
    // A port is available, so without a refusal the switch to serial would succeed.
    setPorts({"ttyUSB0"});
    dlg.show();
    const QStringList cameras = rows(dlg.deviceListWidget());
    ASSERT_FALSE(cameras.isEmpty());
    // Translated through QCoreApplication with the dialog's context, so the expected prefix
    // follows whatever language is installed.
    const QString failure = QCoreApplication::translate("QLoginSetting", "Failed to switch the connection type");
    for (int code : GetParam().codes) {
        SCOPED_TRACE(code);
        // Camera mode, serial refused.
        prompts.clear();
        // Only the next SetDeviceConnectType call is refused.
        ASSERT_EQ(SIMCAM_FailNext("SetDeviceConnectType", 1, code), 1);
        dlg.serialRadioButton()->click();
        ASSERT_EQ(prompts.count(FakeUiPrompts::Kind::Notice), 1);
        const QString told = prompts.last(FakeUiPrompts::Kind::Notice).text;
        // The message, the code and an opening parenthesis before the reason text.
        EXPECT_TRUE(told.startsWith(failure + ",Error Code:" + QString::number(code) + " (")) << told.toStdString();
        // The reason comes from CameraRefusal::reason for the same code.
        EXPECT_TRUE(told.contains(CameraRefusal::reason(code))) << told.toStdString();
        EXPECT_EQ(prompts.last(FakeUiPrompts::Kind::Notice).parent, &dlg);
        EXPECT_EQ(dlg.connectType(), QLoginSetting::kConnectUvc);
        EXPECT_TRUE(dlg.uvcRadioButton()->isChecked());
        EXPECT_FALSE(dlg.serialRadioButton()->isChecked());
        EXPECT_TRUE(dlg.deviceListWidget()->isVisibleTo(&dlg));
        EXPECT_FALSE(dlg.serialPortListWidget()->isVisibleTo(&dlg));
        EXPECT_EQ(rows(dlg.deviceListWidget()), cameras);
        // streamFlag 1 shows the layer was left in camera mode.
        EXPECT_EQ(layerList().at(0).streamFlag, 1) << "the layer still lists cameras with video";

        // Serial mode taken, camera mode refused.
        dlg.serialRadioButton()->click();
        ASSERT_EQ(dlg.connectType(), QLoginSetting::kConnectSerial);
        prompts.clear();
        // Cleared before arming, so the notice count covers only this refusal.
        ASSERT_EQ(SIMCAM_FailNext("SetDeviceConnectType", 1, code), 1);
        dlg.uvcRadioButton()->click();
        ASSERT_EQ(prompts.count(FakeUiPrompts::Kind::Notice), 1);
        EXPECT_TRUE(prompts.last(FakeUiPrompts::Kind::Notice).text.startsWith(failure + ",Error Code:"));
        EXPECT_EQ(dlg.connectType(), QLoginSetting::kConnectSerial);
        EXPECT_TRUE(dlg.serialRadioButton()->isChecked());
        EXPECT_TRUE(dlg.serialPortListWidget()->isVisibleTo(&dlg));
        EXPECT_FALSE(dlg.deviceListWidget()->isVisibleTo(&dlg));
        // In serial mode the layer lists records with streamFlag 0.
        EXPECT_EQ(layerList().at(0).streamFlag, 0) << "the layer still lists by port";

        // The dialog still answers: back to camera mode.
        dlg.uvcRadioButton()->click();
        EXPECT_EQ(dlg.connectType(), QLoginSetting::kConnectUvc);
        // Still 1: the successful switch adds no notice to the one from the refusal above.
        EXPECT_EQ(prompts.count(FakeUiPrompts::Kind::Notice), 1);
    }
}

// One row exercising codes 7 and 13.
INSTANTIATE_TEST_SUITE_P(DoorRows, LoginSettingDoor,
                         ::testing::Values(TypeRow{"SetDeviceConnectType__QLoginSetting", {7, 13}}),
                         doorrow::name<TypeRow>);

TEST_F(LoginSetting, SerialModeSendsTheFirstRecordWithThePortNumber)
{
    struct Case {
        int cameras;
        QStringList ports;
        int row;
        int port;
    };
    // Each case gives cameras, ports, chosen row and expected port byte. For example, {2,
    // {"ttyS0","ttyUSB0"}, 1, 1} chooses ttyUSB0, which maps to 0+1 = 1.
    const Case cases[] = {
        {0, {"COM12"}, 0, 12}, {2, {"ttyS0", "ttyUSB0"}, 1, 1}, {1, {"ttyACM0"}, 0, 101}, {2, {"ttyS54"}, 0, 255}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ports.join(',').toStdString());
        // The dialog is shared across iterations, so the simulator and sent are reset per case.
        SIMCAM_Reset();
        sent.clear();
        ASSERT_EQ(SIMCAM_SetDeviceCount(c.cameras), 1);
        setPorts(c.ports);
        dlg.show();
        dlg.serialRadioButton()->click();
        dlg.serialPortListWidget()->setCurrentRow(c.row);
        dlg.connectButton()->click();

        ASSERT_EQ(sent.size(), 1u);
        USBSDK_DeviceInfo expected{};
        const auto list = layerList();  // listed in serial mode
        // The record sent is the first serial-mode entry; with no camera it is an all-zero record.
        if (c.cameras > 0) expected = list[0];
        // Either way only the port is replaced, by the number from the chosen port name.
        expected.port = static_cast<uint8_t>(c.port);
        EXPECT_TRUE(sameRecord(sent[0], expected));
        EXPECT_EQ(sent[0].port, c.port);
        EXPECT_EQ(prompts.calls.size(), 0);
        // Hidden so the next show relists ports and cameras.
        dlg.hide();
    }
}

TEST_F(LoginSetting, SerialPortsWithoutAByteAreRefused)
{
    // Each name maps to 0: ttyS60 would be 261, COM256 is above 255, and the rest fail the name
    // rule.
    const char* const names[] = {"ttyS60", "COM0", "COM256", "tty", "", "ttyAMA0", "COM03"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        prompts.clear();
        setPorts({QString::fromLatin1(name)});
        dlg.show();
        dlg.serialRadioButton()->click();
        // A row exists, so Connect is enabled; the refusal happens only on the click.
        ASSERT_TRUE(dlg.connectButton()->isEnabled());
        dlg.connectButton()->click();

        EXPECT_TRUE(sent.empty());
        ASSERT_EQ(prompts.count(FakeUiPrompts::Kind::Notice), 1);
        // The notice is the same for every unmappable name and is parented to the dialog.
        EXPECT_EQ(prompts.last(FakeUiPrompts::Kind::Notice).text, "Device not found.");
        EXPECT_EQ(prompts.last(FakeUiPrompts::Kind::Notice).parent, &dlg);
        dlg.hide();
    }
}

TEST_F(LoginSetting, ConnectWithNothingChosen)
{
    // The button is disabled then; the slot itself still refuses.
    ASSERT_EQ(SIMCAM_SetDeviceCount(0), 1);
    setPorts({});
    dlg.show();
    // Calls the slot by name, bypassing the disabled button; this needs setConnectDeviceSlot to be
    // a slot or invokable.
    ASSERT_TRUE(QMetaObject::invokeMethod(&dlg, "setConnectDeviceSlot"));
    EXPECT_TRUE(sent.empty());
    // With no camera row in UVC mode nothing is sent and nothing is said.
    EXPECT_EQ(prompts.calls.size(), 0);  // UVC: nothing to say

    dlg.serialRadioButton()->click();
    ASSERT_TRUE(QMetaObject::invokeMethod(&dlg, "setConnectDeviceSlot"));
    EXPECT_TRUE(sent.empty());
    // In serial mode with no port the slot says "Device not found." without emitting.
    EXPECT_EQ(prompts.texts(FakeUiPrompts::Kind::Notice), QStringList({"Device not found."}));
}

TEST_F(LoginSetting, TypePersistsAndEveryShowingRefreshes)
{
    setPorts({"ttyUSB0"});
    dlg.show();
    dlg.serialRadioButton()->click();
    // Close hides the dialog without resetting the chosen type.
    dlg.findChild<QPushButton*>("CloseBtn")->click();
    EXPECT_FALSE(dlg.isVisible());

    ASSERT_EQ(SIMCAM_SetDeviceCount(2), 1);
    setPorts({"ttyACM0", "ttyACM1"});
    dlg.show();
    // Showing again keeps serial mode and relists both ports and cameras.
    EXPECT_EQ(dlg.connectType(), QLoginSetting::kConnectSerial);
    EXPECT_TRUE(dlg.serialRadioButton()->isChecked());
    EXPECT_TRUE(dlg.serialPortListWidget()->isVisibleTo(&dlg));
    EXPECT_EQ(rows(dlg.serialPortListWidget()), QStringList({"ttyACM0", "ttyACM1"}));
    EXPECT_EQ(dlg.deviceListWidget()->count(), 2);
}

TEST_F(LoginSetting, TextsFollowTheLanguage)
{
    TaggingTranslator translator;
    // Applies to every translate call from now on, including the dialog's notices.
    QCoreApplication::installTranslator(&translator);
    // Delivers pending LanguageChange events now, since no event loop runs in the test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);

    QStringList labels;
    for (QLabel* l : dlg.findChildren<QLabel*>("Label_FF_85_14")) labels << l->text();
    labels.sort();
    EXPECT_EQ(labels,
              QStringList({"QLoginSetting|Connect device", "QLoginSetting|Connection type", "QLoginSetting|Device"}));
    EXPECT_EQ(dlg.uvcRadioButton()->text(), "QLoginSetting|UVC");
    EXPECT_EQ(dlg.serialRadioButton()->text(), "QLoginSetting|Serial port");
    EXPECT_EQ(dlg.connectButton()->text(), "QLoginSetting|Connect");

    // COM0 maps to 0, so Connect gives the not-found notice, here in tagged form.
    setPorts({"COM0"});
    dlg.show();
    dlg.serialRadioButton()->click();
    dlg.connectButton()->click();
    EXPECT_EQ(prompts.texts(FakeUiPrompts::Kind::Notice), QStringList({"QLoginSetting|Device not found."}));

    QCoreApplication::removeTranslator(&translator);
    // After removal, flushing again restores the source texts.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    EXPECT_EQ(dlg.connectButton()->text(), "Connect");
}
