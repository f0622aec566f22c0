// The protocol debug page against the advanced page's kind of
// device-command worker over the simulated camera: the guards before a
// send, both rows of an exchange, the status texts, the restart and palette
// side effects, the reply clamp, the list's numbering and the player
// window closing with the page.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTableWidget>

#include <cstring>
#include <ostream>

#include "CorrectionTestSupport.h"
#include "DoorRow.h"
#include "RefusalNotice.h"
#include "FakeUiPrompts.h"
#include "SimCamera.h"
#include "camsdk.h"
#include "advanced/QAdvancedSetting.h"
#include "advanced/QDebugWidget.h"
#include "advanced/QShowVideo.h"
#include "core/DeviceSdkWrapper.h"
#include "core/MetaTypes.h"

using namespace correctiontest;

namespace {

using Kind = FakeUiPrompts::Kind;

// Records what the page emits: each command sent, each palette signal as "ok:colour" (a successful
// 5 gives "1:5") and each restart as a count.
class DebugWidgetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        registerQueuedTypes();
        SIMCAM_Reset();
        ASSERT_EQ(SIMCAM_SetClockMode(1), 1);
        ASSERT_EQ(SIMCAM_SetFrameSize(0, 160, 120), 1);
        QObject::connect(&page_, &QDebugWidget::sendProDebugCommandSignal,
                         [this](const ProDebugCmdInfo& info) { sent_.append(info); });
        QObject::connect(&page_, &QDebugWidget::sendProDebugSetColorSignal,
                         [this](bool ok, int colour) { colours_ << QString("%1:%2").arg(ok).arg(colour); });
        QObject::connect(&page_, &QDebugWidget::sendProDebugRebootSignal, [this] { ++reboots_; });
        // Calls the advanced page's show slot for the debug page, then shows the window; the
        // isVisible checks below need the window shown.
        advanced_.setProDebugWidgetShowSlot();
        advanced_.show();
    }
    // Closing and resetting leaves the next test without a camera, which the first test relies on.
    void TearDown() override
    {
        DeviceSdkWrapper::getInstance().Close();
        SIMCAM_Reset();
    }

    void open() { ASSERT_TRUE(simcamera::openFirst()); }
    void type(const QString& id, const QString& data)
    {
        page_.commandIdEdit()->setText(id);
        page_.commandDataEdit()->setText(data);
    }
    // Sends what is typed and waits for the reply's row.
    void exchange(const QString& id, const QString& data)
    {
        type(id, data);
        // The click lists the command's row at once; the reply's row comes only after the worker
        // answers, hence the wait for a second new row.
        const int rows = table()->rowCount();
        page_.sendButton()->click();
        ASSERT_EQ(table()->rowCount(), rows + 1);
        ASSERT_TRUE(driveUntil([&] { return table()->rowCount() == rows + 2; }));
    }
    // Sends what is typed to a camera that refuses the call, and waits for
    // the answer: the wait closed.
    void refusedExchange(const QString& id, const QString& data)
    {
        type(id, data);
        // Counted before the click so only the close this send causes ends the wait.
        const int closed = waits().count("closed");
        page_.sendButton()->click();
        ASSERT_TRUE(driveUntil([&] { return waits().count("closed") > closed; }));
    }
    QTableWidget* table() const { return page_.commandTable(); }
    // A row's texts but its duration.
    QStringList row(int r) const
    {
        QStringList texts;
        // The duration column is skipped because its text depends on how long the exchange took.
        for (int c = 0; c < QDebugWidget::ColumnCount; ++c)
            if (c != QDebugWidget::DurationColumn) texts << table()->item(r, c)->text();
        return texts;
    }
    QStringList waits() const
    {
        QStringList out;
        // Each wait-status call in order, so one exchange gives {"shown", "closed"}.
        for (const FakeUiPrompts::Call& c : prompts_.calls)
            if (c.kind == Kind::WaitStatus) out << (c.shown ? "shown" : "closed");
        return out;
    }

    // Declared first so it exists before the advanced page is built and is destroyed after it.
    FakeUiPrompts prompts_;
    // The page as the program holds it: on the advanced page, whose worker and
    // wiring are the program's own.
    QAdvancedSetting advanced_;
    // Bound after advanced_ is constructed, which the declaration order guarantees.
    QDebugWidget& page_ = *advanced_.debugWidget();
    QVector<ProDebugCmdInfo> sent_;
    QStringList colours_;
    int reboots_ = 0;
};

TEST_F(DebugWidgetTest, WithoutACameraNothingIsSentAndNothingListed)
{
    // There is no open() here: the click asks the not-connected question and lists, sends and
    // waits for nothing.
    type("1", "01 02");
    page_.sendButton()->click();
    EXPECT_EQ(prompts_.texts(Kind::Question), QStringList{"Device is not connect."});
    EXPECT_TRUE(sent_.isEmpty());
    EXPECT_EQ(table()->rowCount(), 0);
    EXPECT_TRUE(waits().isEmpty());
}

TEST_F(DebugWidgetTest, AnEmptyOrGarbledCommandIdIsRefusedBeforeTheCamera)
{
    open();
    // Clearing the log first means the count below sees only this test's calls.
    SIMCAM_ClearCallLog();
    // Empty, blank, non-hex, two-group and three-digit IDs are all refused with a notice and no
    // wait.
    for (const char* id : {"", "  ", "g", "1 2", "123"}) {
        prompts_.clear();
        type(id, "01");
        page_.sendButton()->click();
        EXPECT_EQ(prompts_.texts(Kind::Notice), QStringList{"Invalid command ID."}) << id;
        EXPECT_TRUE(waits().isEmpty()) << id;
    }
    // Lets any queued signal arrive before checking that none was sent.
    QApplication::processEvents();
    EXPECT_TRUE(sent_.isEmpty());
    EXPECT_EQ(table()->rowCount(), 0);
    EXPECT_EQ(SIMCAM_CountCalls("USBSDK_SetProDebug"), 0);
}

TEST_F(DebugWidgetTest, AnEchoListsTheCommandAndItsReplyUnderOneNumber)
{
    open();
    // " 1 a 0F " becomes the three bytes 01 0A 0F, and the byte after them stays 0. The Out row
    // shows the groups trimmed and upper-cased, and the reply row shows each byte as two digits.
    exchange("1", " 1 a 0F ");
    ASSERT_EQ(sent_.size(), 1);
    EXPECT_EQ(sent_[0].ucCommandId, 0x01);
    EXPECT_EQ(sent_[0].nSendLength, 3);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(sent_[0].ucSendData), 4), QByteArray("\x01\x0a\x0f\x00", 4));
    EXPECT_EQ(row(0), QStringList({"1", "Out", "1", "3", "1 A 0F"}));
    EXPECT_EQ(row(1), QStringList({"1", "In", "01", "3", "01 0A 0F"}));
    EXPECT_EQ(waits(), QStringList({"shown", "closed"}));
    EXPECT_EQ(prompts_.count(Kind::Notice), 0);
    // After one exchange the counter already holds 2, the number the next pair takes.
    EXPECT_EQ(page_.rowCounter(), 2);

    // The ID as typed going out, as two digits coming back; no data.
    exchange("a", "");
    EXPECT_EQ(sent_[1].ucCommandId, 0x0A);
    EXPECT_EQ(sent_[1].nSendLength, 0);
    EXPECT_EQ(row(2), QStringList({"2", "Out", "a", "0", ""}));
    EXPECT_EQ(row(3), QStringList({"2", "In", "0a", "0", ""}));
    // ID 0x0A draws this notice, while the first exchange drew none.
    EXPECT_EQ(prompts_.texts(Kind::Notice), QStringList{"Unknown function code"});
    EXPECT_EQ(table()->item(1, QDebugWidget::DurationColumn)->text().count('.'), 1);
}

TEST_F(DebugWidgetTest, ThePaletteCommandPassesOnlyAWholePaletteNumber)
{
    open();
    exchange("10", "00 05");
    // ID 0x10 with the two bytes 00 05 reaches the camera as palette 5 and emits a successful 5.
    EXPECT_EQ(colours_, QStringList{"1:5"});
    EXPECT_EQ(simValue("palette"), 5);

    // One data byte is no palette number, even when the camera takes it.
    colours_.clear();
    ASSERT_EQ(SIMCAM_SetProDebugReply(0x10, 0, nullptr, 0), 1);
    // Neither one byte nor no bytes makes a whole palette number, so no palette signal follows.
    for (const char* data : {"05", ""}) {
        exchange("10", data);
        EXPECT_TRUE(colours_.isEmpty()) << data;
    }
    EXPECT_EQ(prompts_.count(Kind::Notice), 0);

    // Refused by the camera: the status text, no palette.
    ASSERT_EQ(SIMCAM_SetProDebugReply(0x10, 3, nullptr, 0), 1);
    // Status 3 from the camera is told as this notice and emits no palette signal.
    exchange("10", "00 05");
    EXPECT_TRUE(colours_.isEmpty());
    EXPECT_EQ(prompts_.texts(Kind::Notice), QStringList{"Parameter range error"});
}

TEST_F(DebugWidgetTest, OnlyASuccessfulRestartTellsTheLiveView)
{
    open();
    // ID 3 answered with status 5 is told as unknown and counts no restart; ID 2 answered normally
    // counts one and adds no notice.
    ASSERT_EQ(SIMCAM_SetProDebugReply(0x03, 5, nullptr, 0), 1);
    exchange("3", "");
    EXPECT_EQ(reboots_, 0);
    EXPECT_EQ(prompts_.texts(Kind::Notice), QStringList{"Unknown function code"});

    exchange("2", "");
    EXPECT_EQ(reboots_, 1);
    EXPECT_EQ(prompts_.count(Kind::Notice), 1);
}

// A refused call brought no reply: the command's row stays alone, the
// refusal is told once, and the next command takes the next number.
TEST_F(DebugWidgetTest, ACallTheCameraRefusedIsToldWithItsCodeAndListsNoReply)
{
    open();
    // Code 0 makes the simulator use its own injected code, which is the code then told; a busy
    // code is told as it is.
    for (const int code : {0, int(USBSDK_ERR_BUSY)}) {
        SCOPED_TRACE(code);
        // Clearing the list each pass keeps the refused command at row 0 and its number at 1.
        page_.clearListButton()->click();
        prompts_.clear();
        ASSERT_EQ(SIMCAM_FailNext("SetProDebug", 1, code), 1);
        refusedExchange("12", "01");
        QApplication::processEvents();
        ASSERT_EQ(table()->rowCount(), 1);
        EXPECT_EQ(row(0), QStringList({"1", "Out", "12", "1", "01"}));
        EXPECT_TRUE(refusalnotice::toldOnce(prompts_, "Failed to send the command",
                                            code == 0 ? int(USBSDK_ERR_INJECTED) : code));
        EXPECT_EQ(waits(), QStringList({"shown", "closed"}));

        // The next command takes number 2 and, no longer refused, gets its reply row.
        exchange("12", "02");
        EXPECT_EQ(row(1), QStringList({"2", "Out", "12", "1", "02"}));
        EXPECT_EQ(row(2).mid(0, 3), QStringList({"2", "In", "12"}));
    }
}

// The refusal row: a palette command the camera refused is told once with
// its code and reason, changes no palette, and the next one goes through.
struct DebugRow {
    // Printed by operator<< below so failures name the row.
    const char* site;
    // The failure code injected into the SetProDebug call and expected in the refusal notice.
    int code;
};

std::ostream& operator<<(std::ostream& os, const DebugRow& r)
{
    return os << r.site;
}

class DebugRefusal : public DebugWidgetTest, public ::testing::WithParamInterface<DebugRow> {};

TEST_P(DebugRefusal, IsToldOnceAndChangesNothing)
{
    const DebugRow& r = GetParam();
    open();
    // Palette 5 is set first, so a refused 7 can be seen to change nothing.
    exchange("10", "00 05");
    ASSERT_EQ(simValue("palette"), 5);
    colours_.clear();
    prompts_.clear();
    ASSERT_EQ(SIMCAM_FailNext("SetProDebug", 1, r.code), 1);
    const int rows = table()->rowCount();
    refusedExchange("10", "00 07");
    QApplication::processEvents();
    EXPECT_EQ(table()->rowCount(), rows + 1) << "no reply is listed";
    EXPECT_TRUE(refusalnotice::toldOnce(prompts_, "Failed to send the command", r.code));
    EXPECT_EQ(simValue("palette"), 5);
    EXPECT_TRUE(colours_.isEmpty()) << "the live view keeps the camera's palette";
    EXPECT_EQ(reboots_, 0);

    // The same command, no longer refused, sets 7 and emits it.
    prompts_.clear();
    exchange("10", "00 07");
    EXPECT_TRUE(prompts_.texts(Kind::Notice).isEmpty());
    EXPECT_EQ(simValue("palette"), 7);
    EXPECT_EQ(colours_, QStringList{"1:7"});
}

INSTANTIATE_TEST_SUITE_P(DoorRows, DebugRefusal,
                         ::testing::Values(DebugRow{"SetProDebug__setSendProDebugCommandSlot__AdvancedRelays", 8}),
                         doorrow::name<DebugRow>);

TEST_F(DebugWidgetTest, TheReplyRowHoldsTheLengthToTheRecordsBuffer)
{
    // The reply slot is called directly, without a camera; the 0xAB fill makes each listed byte
    // recognisable.
    ProDebugCmdInfo info;
    info.ucCommandId = 0x20;
    std::memset(info.ucReplyData, 0xAB, sizeof info.ucReplyData);
    struct Case {
        int claimed;
        int listed;
    } const cases[] = {{1 << 30, 8192}, {8193, 8192}, {-7, 0}, {2, 2}};
    for (const Case& c : cases) {
        info.nReplyLength = c.claimed;
        page_.setSendProDebugCommandRetSlot(info);
        const int r = table()->rowCount() - 1;
        EXPECT_EQ(table()->item(r, QDebugWidget::LengthColumn)->text(), QString::number(c.listed)) << c.claimed;
        const QString data = table()->item(r, QDebugWidget::DataColumn)->text();
        // An empty data text counts as zero groups, since splitting it would give one.
        EXPECT_EQ(data.isEmpty() ? 0 : data.split(' ').size(), c.listed) << c.claimed;
        if (c.listed > 0) {
            EXPECT_TRUE(data.startsWith("AB AB")) << c.claimed;
        }
    }
}

TEST_F(DebugWidgetTest, MoreThanTheRecordHoldsIsNotSent)
{
    open();
    QStringList groups;
    // These are kDataSize groups of 7; the extra group appended below makes one byte too many.
    for (int i = 0; i < ProDebugCmdInfo::kDataSize; ++i) groups << "7";
    type("1", groups.join(' ') + " 7");
    page_.sendButton()->click();
    EXPECT_TRUE(sent_.isEmpty());
    EXPECT_EQ(table()->rowCount(), 0);
    // Too long a command is refused without any prompt, not even a notice.
    EXPECT_TRUE(prompts_.calls.isEmpty());

    // A full record goes and comes back whole.
    exchange("1", groups.join(' '));
    ASSERT_EQ(sent_.size(), 1);
    EXPECT_EQ(sent_[0].nSendLength, ProDebugCmdInfo::kDataSize);
    // Row 1 is the reply row: the whole record comes back listed as 8192.
    EXPECT_EQ(table()->item(1, QDebugWidget::LengthColumn)->text(), "8192");
}

TEST_F(DebugWidgetTest, ClearingTheListRestartsTheNumbering)
{
    open();
    exchange("1", "01");
    exchange("1", "02");
    // Two exchanges fill rows 0 to 3, with the last pair numbered 2.
    EXPECT_EQ(table()->item(3, QDebugWidget::NoColumn)->text(), "2");
    page_.clearListButton()->click();
    EXPECT_EQ(table()->rowCount(), 0);
    // Clearing sets the counter back to 1, so the next pair is numbered 1 again.
    EXPECT_EQ(page_.rowCounter(), 1);
    exchange("1", "03");
    EXPECT_EQ(row(0).first(), "1");
    EXPECT_EQ(row(1).first(), "1");
}

TEST_F(DebugWidgetTest, TheCommandIdShowsOnlyForTheOwnProtocol)
{
    // No camera is needed: index 0 shows the command-ID field and index 1 hides it.
    EXPECT_TRUE(page_.commandIdWidget()->isVisible());
    page_.protocolComboBox()->setCurrentIndex(1);
    EXPECT_FALSE(page_.commandIdWidget()->isVisible());
    page_.protocolComboBox()->setCurrentIndex(0);
    EXPECT_TRUE(page_.commandIdWidget()->isVisible());
}

TEST_F(DebugWidgetTest, HidingThePageClosesThePlayerAndStopsItsFrames)
{
    open();
    page_.videoPlayButton()->click();
    EXPECT_TRUE(page_.videoPlayer()->isVisible());
    // The simulator's sink count rises to 1 once the player streams, and drops to 0 only when
    // hiding the page has closed the player.
    ASSERT_TRUE(waitFor([] { return simValue("sinks") == 1; }));

    page_.hide();
    EXPECT_FALSE(page_.videoPlayer()->isVisible());
    EXPECT_TRUE(waitFor([] { return simValue("sinks") == 0; }));
}

}  // namespace
