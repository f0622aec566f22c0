// The advanced page's requests: pages of the camera's sample store and
// protocol-debug exchanges.
#include <cstring>
#include <vector>

#include "WorkerTest.h"

namespace {

using AdvancedToolsTest = WorkerTest;

// The camera's own page, read directly.
std::vector<USBSDK_DataCollectEntry> storedEntries(uint32_t start)
{
    // Reads a page straight from the simulated SDK, bypassing the worker, so the slot's page can
    // be compared byte for byte. The buffer holds a full page. count goes in as its capacity and
    // comes back as the number filled, which resize then keeps.
    std::vector<USBSDK_DataCollectEntry> entries(USBSDK_DATA_COLLECT_PAGE);
    USBSDK_NewRadiometryDataAutoCollectParam record{};
    record.startIndex = start;
    record.count = USBSDK_DATA_COLLECT_PAGE;
    record.entries = entries.data();
    EXPECT_EQ(USBSDK_GetNewDataCollect(&record), 1);
    entries.resize(record.count);
    return entries;
}

TEST_F(AdvancedToolsTest, DataCollectionPagesAreValues)
{
    openCamera();
    // Thirty samples are stored. With them the table expects a full page of 25 from start 0, the
    // remaining 5 from 25, and none from 40, which is past the end. Each page reports a total of
    // 30.
    ASSERT_EQ(SIMCAM_AddDataCollectSamples(0, 30), 1);
    const struct {
        uint start;
        int entries;
    } pages[] = {{0, 25}, {25, 5}, {40, 0}};
    for (const auto& p : pages) {
        SCOPED_TRACE(p.start);
        // Both logs are cleared for each page, so calls() and value(0) see only this request.
        SIMCAM_ClearCallLog();
        journal_->clear();
        run("getNewDataCollectSlot", {p.start});
        EXPECT_EQ(calls(), QStringList{"USBSDK_GetNewDataCollect"});
        const QVariantList result = journal_->argsOf("sendGetNewDataCollectRetSignal").value(0);
        ASSERT_EQ(result.size(), 2);
        EXPECT_TRUE(result[0].toBool());
        const DataCollectPage page = result[1].value<DataCollectPage>();
        EXPECT_EQ(page.unStartIndex, p.start);
        EXPECT_EQ(page.unTotal, 30u);
        ASSERT_EQ(page.entries.size(), p.entries);
        const std::vector<USBSDK_DataCollectEntry> stored = storedEntries(p.start);
        ASSERT_EQ(stored.size(), size_t(p.entries));
        // The page carries the camera's entries unchanged, compared byte for byte.
        EXPECT_EQ(std::memcmp(page.entries.constData(), stored.data(), stored.size() * sizeof stored[0]), 0);
    }
    journal_->clear();
    // The next GetNewDataCollect fails. The result is false with a zeroed page: start 0, total 0
    // and no entries.
    ASSERT_EQ(SIMCAM_FailNext("GetNewDataCollect", 1, 0), 1);
    run("getNewDataCollectSlot", {0u});
    const QVariantList failed = journal_->argsOf("sendGetNewDataCollectRetSignal").value(0);
    ASSERT_EQ(failed.size(), 2);
    EXPECT_FALSE(failed[0].toBool());
    const DataCollectPage empty = failed[1].value<DataCollectPage>();
    EXPECT_EQ(empty.unStartIndex, 0u);
    EXPECT_EQ(empty.unTotal, 0u);
    EXPECT_TRUE(empty.entries.isEmpty());
}

// Precondition: data.size() must not exceed the capacity of ucSendData, since memcpy copies that
// many bytes.
ProDebugCmdInfo command(int id, const QByteArray& data)
{
    ProDebugCmdInfo info;
    info.ucCommandId = uint8_t(id);
    std::memcpy(info.ucSendData, data.constData(), size_t(data.size()));
    info.nSendLength = data.size();
    // Whatever the page left in the reply is not passed on.
    std::memset(info.ucReplyData, 0xAA, sizeof info.ucReplyData);
    info.nReplyLength = 77;
    return info;
}

TEST_F(AdvancedToolsTest, ProtocolDebugFillsTheReply)
{
    // A reply of the full kDataSize with bytes i * 7 (wrapping in char), so any shifted or dropped
    // byte shows. The simulator is told to answer command 0x30 with it.
    QByteArray longReply(ProDebugCmdInfo::kDataSize, '\0');
    for (int i = 0; i < longReply.size(); ++i) longReply[i] = char(i * 7);
    ASSERT_EQ(SIMCAM_SetProDebugReply(0x30, 0, reinterpret_cast<const unsigned char*>(longReply.constData()),
                                      longReply.size()),
              1);
    // Per case: whether a camera is open, the command id, the bytes sent, and the expected status
    // and reply. Without a camera the status is -1. With one, 0x01 echoes its bytes, 0x11 answers
    // two bytes, 0x7F fails with status 5 and no reply, and 0x30 fills the capacity.
    const struct {
        bool camera;
        int id;
        QByteArray send;
        int status;
        QByteArray reply;
    } cases[] = {
        {false, 0x01, "\x01\x02\x03", -1, ""},  // nobody answered
        {true, 0x01, "\x01\x02\x03", 0, "\x01\x02\x03"},
        {true, 0x11, "", 0, QByteArray("\x00\x06", 2)},
        {true, 0x7F, "\x09", 5, ""},
        {true, 0x30, "", 0, longReply},  // a reply of the full capacity
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "command " << c.id);
        // The first case runs with no camera. The camera is opened at the first case that needs
        // one and stays open for the rest.
        if (c.camera && !USBSDK_Connect()) openCamera();
        journal_->clear();
        const ProDebugCmdInfo sent = command(c.id, c.send);
        run("setSendProDebugCommandSlot", {QVariant::fromValue(sent)});
        const QList<QVariantList> results = journal_->argsOf("sendProDebugCommandRetSignal");
        ASSERT_EQ(results.size(), 1);
        // The request comes back in the signal's first argument with its id and send bytes intact.
        const ProDebugCmdInfo got = results[0][0].value<ProDebugCmdInfo>();
        EXPECT_EQ(got.ucCommandId, sent.ucCommandId);
        EXPECT_EQ(got.nSendLength, sent.nSendLength);
        EXPECT_EQ(std::memcmp(got.ucSendData, sent.ucSendData, sizeof sent.ucSendData), 0);
        EXPECT_EQ(got.nStatus, c.status);
        ASSERT_EQ(got.nReplyLength, c.reply.size());
        QByteArray expectedReply = c.reply;
        // Bytes past nReplyLength must be zero, not the 0xAA the request carried, so the expected
        // reply is padded with zeros to kDataSize.
        expectedReply.append(QByteArray(ProDebugCmdInfo::kDataSize - c.reply.size(), '\0'));
        EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(got.ucReplyData), sizeof got.ucReplyData), expectedReply);
        // nDuration is only checked to be non-negative.
        EXPECT_GE(got.nDuration, 0);
    }
}

}  // namespace
