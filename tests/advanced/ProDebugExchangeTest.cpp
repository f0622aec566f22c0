// What the protocol debug page makes of typed texts and camera replies:
// the command ID and data groups read as hexadecimal, the record sent, the
// list texts, the reply length held to the record's buffer, the status
// texts and which successful replies reach the rest of the program.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>

#include <cstring>

#include "advanced/ProDebugExchange.h"

namespace {

using X = ProDebugExchange;

// Makes a record as the worker hands it back after an exchange: the command as buildCommand makes
// it, with the status and the camera's reply filled in; commandId is cut to its low 8 bits.
ProDebugCmdInfo reply(int commandId, int status, QByteArray sent = {}, QByteArray answer = {})
{
    ProDebugCmdInfo info = X::buildCommand(uint8_t(commandId), sent);
    info.nStatus = status;
    // The reply bytes go into the record's own buffer and the length is set to match, as a real
    // reply leaves them; with no answer both stay empty.
    std::memcpy(info.ucReplyData, answer.constData(), size_t(answer.size()));
    info.nReplyLength = answer.size();
    return info;
}

// "123" is refused because it needs more than one byte, "0x1" and "-1" because a prefix or sign is
// not taken, and "1 2" because only outer spaces are trimmed and a second group is not allowed.
TEST(ProDebugExchangeTest, CommandIdIsOneHexGroupAndNothingElseReachesTheCamera)
{
    struct Case {
        const char* text;
        bool ok;
        int id;
    } const cases[] = {
        {"a", true, 0x0A}, {"0F", true, 0x0F}, {"ff", true, 0xFF}, {" 10 ", true, 0x10},
        {"0", true, 0},    {"", false, 0},     {"   ", false, 0},  {"g", false, 0},
        {"123", false, 0}, {"1 2", false, 0},  {"0x1", false, 0},  {"-1", false, 0},
    };
    for (const Case& c : cases) {
        // 0x5A is a value no accepted case yields, so an ID left untouched after a refused text
        // shows up as 0x5A.
        uint8_t id = 0x5A;
        EXPECT_EQ(X::parseCommandId(QString::fromLatin1(c.text), &id), c.ok) << c.text;
        EXPECT_EQ(int(id), c.ok ? c.id : 0x5A) << c.text;  // a refused text leaves the ID alone
    }
}

TEST(ProDebugExchangeTest, DataGroupsBecomeOneByteEach)
{
    struct Case {
        const char* text;
        QByteArray bytes;
    } const cases[] = {
        {"", QByteArray()},
        {"   ", QByteArray()},
        {"1 a 0F", QByteArray("\x01\x0a\x0f", 3)},
        {"  ff  00 7 ", QByteArray("\xff\x00\x07", 3)},  // doubled and outer spaces drop out
        {"zz 12", QByteArray("\x00\x12", 2)},            // a group that does not read is 0
    };
    for (const Case& c : cases) {
        // Groups split on whitespace with empty groups dropped, so "   " gives no groups and
        // therefore no bytes.
        const QStringList groups = X::dataGroups(QString::fromLatin1(c.text));
        // Each group gives exactly one byte, and a group that does not read gives 0 rather than
        // being dropped: "zz 12" gives 00 12.
        EXPECT_EQ(X::dataBytes(groups), c.bytes) << c.text;
        const ProDebugCmdInfo info = X::buildCommand(0x21, X::dataBytes(groups));
        EXPECT_EQ(info.ucCommandId, 0x21);
        EXPECT_EQ(info.nSendLength, c.bytes.size()) << c.text;
        EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(info.ucSendData), c.bytes.size()), c.bytes) << c.text;
        // The byte just past the data stays 0, so the send buffer holds no leftovers beyond
        // nSendLength.
        EXPECT_EQ(info.ucSendData[c.bytes.size()], 0) << c.text;
        // A freshly built record has no reply, no status and no duration yet.
        EXPECT_EQ(info.nReplyLength, 0);
        EXPECT_EQ(info.nStatus, 0);
        EXPECT_EQ(info.nDuration, 0);
    }
}

TEST(ProDebugExchangeTest, ListTextsOfIdsDurationsAndReplies)
{
    // The ID is shown as two lowercase hex digits, zero-padded: 0x0A gives "0a".
    EXPECT_EQ(X::commandIdText(0x0A), "0a");
    EXPECT_EQ(X::commandIdText(0), "00");
    EXPECT_EQ(X::commandIdText(0xFF), "ff");
    // Durations are milliseconds shown as seconds with three decimals: 20 gives "0.020" and 12345
    // gives "12.345".
    EXPECT_EQ(X::durationText(20), "0.020");
    EXPECT_EQ(X::durationText(0), "0.000");
    EXPECT_EQ(X::durationText(12345), "12.345");
    // Reply bytes are shown as uppercase two-digit groups joined by single spaces; an empty reply
    // gives an empty string.
    EXPECT_EQ(X::replyDataText(reply(1, 0, {}, QByteArray("\x0a\xff\x00\x5c", 4))), "0A FF 00 5C");
    EXPECT_EQ(X::replyDataText(reply(1, 0)), "");
}

TEST(ProDebugExchangeTest, ReplyLengthIsHeldToTheRecordsBuffer)
{
    const QByteArray three("\x01\x02\x03", 3);
    struct Case {
        int claimed;
        int length;
    } const cases[] = {{3, 3}, {0, 0}, {-1, 0}, {-100000, 0}, {8192, 8192}, {8193, 8192}, {1 << 30, 8192}};
    for (const Case& c : cases) {
        ProDebugCmdInfo info = reply(1, 0, {}, three);
        info.nReplyLength = c.claimed;
        EXPECT_EQ(X::replyLength(info), c.length) << c.claimed;
        const QString text = X::replyDataText(info);
        // Counting the groups in the text shows that replyDataText uses the held length too; the
        // isEmpty check is needed because splitting an empty string still yields one element.
        EXPECT_EQ(text.isEmpty() ? 0 : text.split(' ').size(), c.length) << c.claimed;
    }
    // At the 8192 cap the text runs past the three copied bytes, and the bytes that follow read as
    // 0 in a record built through reply.
    ProDebugCmdInfo huge = reply(1, 0, {}, three);
    huge.nReplyLength = 1 << 30;
    EXPECT_TRUE(X::replyDataText(huge).startsWith("01 02 03 00 00"));
}

// statusSource gives the untranslated text for a status code; the cases list each code that has
// its own text, plus codes on both sides of each gap that fall back to "Unknown error".
TEST(ProDebugExchangeTest, StatusTexts)
{
    struct Case {
        int status;
        const char* text;
    } const cases[] = {
        {2, "Device not ready"},
        {3, "Parameter range error"},
        {4, "Verification error"},
        {5, "Unknown function code"},
        {7, "Timeout"},
        {9, "Byte count error"},
        {10, "Device feature not enabled"},
        {16, "Unknown Zarvo function code"},
        {17, "CFG error"},
        {18, "Flash error"},
        {19, "UART error"},
        {20, "Algorithm error"},
        {21, "Memory error"},
        {-1, "Unknown error"},
        {1, "Unknown error"},
        {8, "Unknown error"},
        {11, "Unknown error"},
        {15, "Unknown error"},
        {22, "Unknown error"},
    };
    for (const Case& c : cases) {
        // The ASSERT stops the test at a code with no text, before EXPECT_STREQ compares it.
        ASSERT_NE(X::statusSource(c.status), nullptr) << c.status;
        EXPECT_STREQ(X::statusSource(c.status), c.text) << c.status;
    }
    // Status 0 has no text at all: the call returns null.
    EXPECT_EQ(X::statusSource(0), nullptr);
    // Another vendor's unknown code has a text of its own.
    ASSERT_NE(X::statusSource(6), nullptr);
    // Code 6 has its own text, which is neither the fallback nor the one used for code 5.
    EXPECT_STRNE(X::statusSource(6), "Unknown error");
    EXPECT_STRNE(X::statusSource(6), "Unknown function code");
}

TEST(ProDebugExchangeTest, OnlySuccessfulRestartsAndWholePalettesReachTheProgram)
{
    struct Case {
        int id;
        int status;
        QByteArray sent;
        bool restarts;
        // When no palette is expected, the out value must stay at its starting -1.
        int palette;  // -1: none
    } const cases[] = {
        {2, 0, {}, true, -1},
        {3, 0, QByteArray("\x01", 1), true, -1},
        {2, 5, {}, false, -1},
        {3, -1, {}, false, -1},
        {1, 0, {}, false, -1},
        {16, 0, QByteArray("\x00\x05", 2), false, 5},
        {16, 0, QByteArray("\x01\x02\x09", 3), false, 0x0102},
        {16, 0, QByteArray("\x05", 1), false, -1},  // one byte is half a palette number
        {16, 0, {}, false, -1},
        {16, 3, QByteArray("\x00\x05", 2), false, -1},
        {17, 0, QByteArray("\x00\x05", 2), false, -1},
    };
    for (const Case& c : cases) {
        const ProDebugCmdInfo info = reply(c.id, c.status, c.sent);
        EXPECT_EQ(X::restartsCamera(info), c.restarts) << c.id << " " << c.status;
        // Starts at -1, so a reply that paletteOf turns down must leave it unwritten for the check
        // below to pass.
        int palette = -1;
        // In these cases only ID 16 with status 0 and at least two bytes sent yields a palette,
        // while IDs 2 and 3 with status 0 restart the camera.
        EXPECT_EQ(X::paletteOf(info, &palette), c.palette >= 0) << c.id << " " << c.sent.size();
        EXPECT_EQ(palette, c.palette) << c.id << " " << c.sent.size();
    }
}

}  // namespace
