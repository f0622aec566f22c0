// Reading, saving and refusing radiometric picture files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "IoFaults.h"
#include "WriterRow.h"
#include "RadioPictureWriter.h"
#include "ScratchDir.h"
#include "thermcore.h"

using fixtures::Layout;
using fixtures::RadioPictureWriter;

namespace {

// Stores v little-endian whatever the host's byte order is: byte i takes bits 8i to 8i+7, so
// 0x01020304 becomes 04 03 02 01. The caller must leave four bytes from `at`, because operator[]
// does not check the range.
void putU32(std::vector<uint8_t>& bytes, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i) bytes[at + i] = uint8_t(v >> (8 * i));
}

// Goes through uint32_t, so a negative value is stored as its two's complement: -1 becomes FF FF
// FF FF and -16 becomes F0 FF FF FF.
void putI32(std::vector<uint8_t>& bytes, size_t at, int32_t v)
{
    putU32(bytes, at, uint32_t(v));
}

// Gives the whole file as text, so the log tests can search its lines or compare its size before
// and after a call.
std::string readLog(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Base fixture of every picture test. It frees the picture before and after each test, so no test
// starts with a frame, blocks or rules that an earlier one loaded.
class PictureFileTest : public ::testing::Test {
protected:
    void SetUp() override { HM_freeAXPicViewInfo(); }
    void TearDown() override
    {
        HM_freeAXPicViewInfo();
        // Switches the heat-map log off, so a test that turned it on does not leave it writing
        // into a scratch folder that is deleted after the test.
        writeHeatMapLog(0);
    }

    // A 32 x 24 picture with a ramp, two stored rules and a note.
    RadioPictureWriter picture(int w = 32, int h = 24) const
    {
        // The frame comes from a 0 to 100 C ramp, so the first pixel reads about 0 C and the last
        // about 100 C.
        RadioPictureWriter p(w, h);
        p.setTemperatures(fixtures::rampTemperatures(w, h, 0.0f, 100.0f));
        PicViewInfo& info = p.picViewInfo();
        // Rule 0 is a point at the normalised centre (4096, 4096) with its show flag set. Rule 1
        // declares four points but stores none, because the tests only read its type and count.
        // The palette value 3 and flip value 2 exist only to be read back.
        info.ruleCount = 2;
        info.rules[0].ruleId = 1;
        info.rules[0].meterType = 0;
        info.rules[0].pointNum = 1;
        info.rules[0].points[0] = {4096, 4096};
        std::strcpy(info.rules[0].name, "P1");
        info.rules[0].show[0] = 1;
        info.rules[1].ruleId = 2;
        info.rules[1].meterType = 2;
        info.rules[1].param = 1;
        info.rules[1].pointNum = 4;
        std::strcpy(info.rules[1].name, "R1");
        std::strcpy(info.text, "roof, north side");
        info.colorType = 3;
        info.flipDirection = 2;
        return p;
    }

    // Uses EXPECT rather than ASSERT, so the path is returned even when writing failed. When a
    // Layout is passed it is filled with the offset of every block in the written file.
    std::string write(const RadioPictureWriter& p, Layout* layout = nullptr, const std::string& name = "pic.png")
    {
        const std::string path = dir_.file(name);
        EXPECT_TRUE(p.writeTo(path, layout));
        return path;
    }

    // Both conditions are needed: a header call that succeeds but reports width 0 still means that
    // no frame is held.
    static bool frameLoaded()
    {
        ThermalGraphHeader h{};
        return HM_getAxThrmGraphHeaderInfo(&h) == 0 && h.width > 0;
    }

    // Each test's own folder. The save and log rows list it afterwards to prove that no temporary
    // file is left beside the picture.
    fixtures::ScratchDir dir_;
};

TEST_F(PictureFileTest, EveryBlockReadsBackAsWritten)
{
    const RadioPictureWriter p = picture();
    Layout layout;
    const std::string path = write(p, &layout);
    const std::vector<uint8_t> bytes = fixtures::readBytes(path);
    ASSERT_EQ(HM_readAXPicViewFile(path.c_str()), 0);

    YuvBufInfo h1{}, h2{};
    ASSERT_EQ(HM_getYuvHeaderInfo(&h1, 0), 0);
    ASSERT_EQ(HM_getYuvHeaderInfo(&h2, 1), 0);
    // Both YUV headers must match the file byte for byte at the offsets the writer reports, not
    // just field by field.
    EXPECT_EQ(0, std::memcmp(&h1, &bytes[layout.yuvHeader1], sizeof h1));
    EXPECT_EQ(0, std::memcmp(&h2, &bytes[layout.yuvHeader2], sizeof h2));
    // The buffer is sized from the header's own length, so a wrong length would show up as a data
    // mismatch.
    std::vector<uint8_t> yuv(size_t(h1.yuvLen));
    ASSERT_EQ(HM_getYuvData(yuv.data(), 0), 0);
    EXPECT_EQ(0, std::memcmp(yuv.data(), &bytes[layout.yuvData1], yuv.size()));

    ThermalGraphHeader th{};
    ASSERT_EQ(HM_getAxThrmGraphHeaderInfo(&th), 0);
    EXPECT_EQ(th.width, 32);
    EXPECT_EQ(th.height, 24);
    // Two bytes per raw value: 32 x 24 x 2 = 1536.
    EXPECT_EQ(th.memLen, 32u * 24u * 2u);
    std::vector<uint16_t> raw(32 * 24);
    ASSERT_EQ(HM_getAxThrmGraph(raw.data()), 0);
    EXPECT_EQ(raw, p.rawFrame());

    PicRuleConfigInfo rules{};
    ASSERT_EQ(HM_getPicRuleConfigInfo(&rules), 0);
    ASSERT_EQ(rules.count, 2);
    EXPECT_STREQ(rules.rules[0].name, "P1");
    EXPECT_EQ(rules.rules[0].points[0].x, 4096);
    EXPECT_EQ(rules.rules[1].meterType, 2);
    EXPECT_EQ(rules.rules[1].pointNum, 4);
    PicRuleShowState show{};
    ASSERT_EQ(HM_getRuleShowState(&show), 0);
    EXPECT_EQ(show.show[0], 1);

    char text[1024];
    ASSERT_EQ(HM_getText(text), 0);
    EXPECT_STREQ(text, "roof, north side");
    int32_t v = 0;
    // The return codes are ignored here; v starts at 0, so a getter that wrote nothing would fail
    // the comparison with 3 or 2.
    HM_getColorType(&v);
    EXPECT_EQ(v, 3);
    HM_getFlipDirection(&v);
    EXPECT_EQ(v, 2);

    // The camera block drives the temperatures: the ramp comes back.
    std::vector<float> t(32 * 24);
    // Channel 0 converted through the camera block: the ramp ends read back within 0.05 C of 0 and
    // 100.
    ASSERT_EQ(HM_getAxPixelsTemperature(0, t.data()), 0);
    EXPECT_NEAR(t.front(), 0.0f, 0.05f);
    EXPECT_NEAR(t.back(), 100.0f, 0.05f);
}

// Everything the library gives of a picture, to compare two readings.
struct PictureReading {
    // Every value the library hands out for a loaded picture, so that two loads can be compared
    // whole.
    YuvBufInfo headers[2] = {};
    std::vector<uint8_t> yuv;
    std::vector<uint16_t> raw;
    PicViewInfo info = {};
    std::vector<float> temperatures;
};

// Return codes are ignored. A getter that fails leaves its field zeroed or empty, and the
// comparison with the other reading still shows the difference.
PictureReading readingOfLoadedPicture()
{
    PictureReading r;
    HM_getYuvHeaderInfo(&r.headers[0], 0);
    HM_getYuvHeaderInfo(&r.headers[1], 1);
    // The clamp at 0 keeps a negative length from turning into a huge size_t in resize.
    r.yuv.resize(size_t(std::max(r.headers[0].yuvLen, 0)));
    HM_getYuvData(r.yuv.data(), 0);
    ThermalGraphHeader th{};
    HM_getAxThrmGraphHeaderInfo(&th);
    // Sized from the thermal header, so the temperature vector below gets one entry per raw value.
    r.raw.resize(size_t(th.width) * size_t(th.height));
    HM_getAxThrmGraph(r.raw.data());
    HM_getAXPicViewInfo(&r.info);
    r.temperatures.resize(r.raw.size());
    HM_getAxPixelsTemperature(0, r.temperatures.data());
    return r;
}

// A host that has read the file passes its bytes: the picture is the one
// the file gives, and a save goes to the file at the path.
TEST_F(PictureFileTest, TheFileBytesLoadAsTheFile)
{
    const std::string path = write(picture());
    const std::vector<uint8_t> bytes = fixtures::readBytes(path);
    ASSERT_EQ(HM_readAXPicViewFile(path.c_str()), 0);
    const PictureReading fromFile = readingOfLoadedPicture();
    // Freed between the two loads, so the second reading cannot be served from what the first load
    // left.
    HM_freeAXPicViewInfo();

    ASSERT_EQ(HM_readAXPicViewData(path.c_str(), bytes.data(), int64_t(bytes.size())), 0);
    const PictureReading fromBytes = readingOfLoadedPicture();
    EXPECT_EQ(0, std::memcmp(fromBytes.headers, fromFile.headers, sizeof fromFile.headers));
    EXPECT_EQ(fromBytes.yuv, fromFile.yuv);
    EXPECT_EQ(fromBytes.raw, fromFile.raw);
    EXPECT_EQ(0, std::memcmp(&fromBytes.info, &fromFile.info, sizeof fromFile.info));
    EXPECT_EQ(fromBytes.temperatures, fromFile.temperatures);
    ASSERT_FALSE(fromBytes.raw.empty());

    // The picture came from memory, but the save must go to the file at the path. Reading that
    // file again shows palette 11, which proves the save reached it.
    int32_t colour = 11;
    ASSERT_EQ(HM_setColorType(&colour), 0);
    ASSERT_EQ(HM_saveAXPicViewInfo(), 0);
    ASSERT_EQ(HM_readAXPicViewFile(path.c_str()), 0);
    colour = 0;
    HM_getColorType(&colour);
    EXPECT_EQ(colour, 11);
}

TEST_F(PictureFileTest, TheInformationBlockNeedsAPictureAndARecord)
{
    // With nothing loaded the block cannot be read, and once a picture is loaded a null record is
    // still refused.
    PicViewInfo info{};
    EXPECT_EQ(HM_getAXPicViewInfo(&info), -1);
    const std::string path = write(picture());
    ASSERT_EQ(HM_readAXPicViewFile(path.c_str()), 0);
    EXPECT_EQ(HM_getAXPicViewInfo(nullptr), -1);
    EXPECT_EQ(HM_getAXPicViewInfo(&info), 0);
}

TEST_F(PictureFileTest, SavingChangesOnlyTheInformationBlock)
{
    Layout layout;
    const std::string path = write(picture(), &layout);
    const std::vector<uint8_t> before = fixtures::readBytes(path);
    ASSERT_EQ(HM_readAXPicViewFile(path.c_str()), 0);

    ASSERT_EQ(HM_setText("edited note"), 0);
    PicManageParam manage{7, 9, 0};
    ASSERT_EQ(HM_setPicManageParam(&manage), 0);
    int32_t palette = 5;
    ASSERT_EQ(HM_setColorType(&palette), 0);
    ASSERT_EQ(HM_saveAXPicViewInfo(), 0);

    const std::vector<uint8_t> after = fixtures::readBytes(path);
    ASSERT_EQ(after.size(), before.size());
    // The information block spans [picViewInfo, picViewInfo + sizeof(PicViewInfo)), and the camera
    // block must start right at its end. Every byte outside that span must survive the save.
    const size_t begin = layout.picViewInfo, end = begin + sizeof(PicViewInfo);
    EXPECT_EQ(layout.redunData, end);
    for (size_t i = 0; i < after.size(); ++i) {
        if (i < begin || i >= end) {
            ASSERT_EQ(after[i], before[i]) << "byte " << i << " outside the block changed";
        }
    }
    PicViewInfo saved;
    std::memcpy(&saved, &after[begin], sizeof saved);
    // The block a host that writes the whole file itself is handed is the
    // one written in place, byte for byte.
    PicViewInfo held;
    // Filled with 0xA5 so that any byte the getter leaves unwritten differs from the saved block
    // and fails the memcmp.
    std::memset(&held, 0xA5, sizeof held);
    ASSERT_EQ(HM_getAXPicViewInfo(&held), 0);
    EXPECT_EQ(0, std::memcmp(&held, &saved, sizeof held));
    EXPECT_STREQ(saved.text, "edited note");
    EXPECT_EQ(saved.manage0, 7);
    EXPECT_EQ(saved.manage1, 9);
    EXPECT_EQ(saved.colorType, 5);
    // The saved block records the path of the file it was saved into.
    EXPECT_STREQ(saved.path, path.c_str());

    // And the saved file reads back with the edits.
    HM_freeAXPicViewInfo();
    ASSERT_EQ(HM_readAXPicViewFile(path.c_str()), 0);
    char text[1024];
    HM_getText(text);
    EXPECT_STREQ(text, "edited note");
}

// One way to spoil an otherwise valid file: a name for the test and a function that edits the
// bytes, using the block offsets from the Layout.
struct Refusal {
    const char* name;
    std::function<void(std::vector<uint8_t>&, const Layout&)> damage;
};

// Lets gtest print the row's name instead of dumping the bytes of the struct.
void PrintTo(const Refusal& c, std::ostream* os)
{
    *os << c.name;
}

// Inherits the scratch folder and the free-before-and-after cleanup of PictureFileTest.
class PictureRefusalTest : public PictureFileTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(PictureRefusalTest, IsRefusedWithNothingLoaded)
{
    RadioPictureWriter p(16, 12);
    Layout layout;
    std::vector<uint8_t> bytes = p.build(&layout);
    // Each row starts from a plain, valid 16 x 12 file and changes only what its name says.
    GetParam().damage(bytes, layout);
    const std::string path = dir_.file("bad.png");
    ASSERT_TRUE(fixtures::writeBytes(path, bytes));

    // A good picture loaded before must not survive a refused read.
    const std::string good = write(picture(), nullptr, "good.png");
    // A good picture is loaded first, so the checks below prove that the refusal also dropped it,
    // not merely that nothing was loaded.
    ASSERT_EQ(HM_readAXPicViewFile(good.c_str()), 0);

    EXPECT_EQ(HM_readAXPicViewFile(path.c_str()), -1);
    EXPECT_FALSE(frameLoaded());
    std::vector<float> t(16 * 12);
    EXPECT_EQ(HM_getAxPixelsTemperature(0, t.data()), -1);
    HM_RuleTemper r{};
    EXPECT_EQ(PIC_GetHotColdTemperature(&r), -1);

    // The same bytes handed over in memory are refused the same way.
    ASSERT_EQ(HM_readAXPicViewFile(good.c_str()), 0);
    EXPECT_EQ(HM_readAXPicViewData(path.c_str(), bytes.data(), int64_t(bytes.size())), -1);
    EXPECT_FALSE(frameLoaded());
    EXPECT_EQ(PIC_GetHotColdTemperature(&r), -1);
}

// Most rows overwrite one field, at an offset inside a header or the trailer, with a value that
// contradicts the rest of the file. Truncation rows remove bytes, and the length rows give the
// other YUV format's length.
const Refusal kRefusals[] = {
    {"NoMark", [](auto& b, auto&) { b.back() = 0x00; }},
    {"PlainPng", [](auto& b, auto& l) { b.resize(l.pngSize); }},
    {"TooShort",
     [](auto& b, auto&) {
         // The whole file is replaced by two bytes.
         b = {0x26, 0xBC};
     }},
    {"YuvLength420ForFormat0", [](auto& b, auto& l) { putI32(b, l.yuvHeader1 + 16, 16 * 12 * 3 / 2); }},
    {"YuvLength422ForFormat1", [](auto& b, auto& l) { b[l.yuvHeader1 + 24] = 1; }},
    {"SecondHeaderType0", [](auto& b, auto& l) { putI32(b, l.yuvHeader2 + 4, 0); }},
    {"FirstHeaderType1", [](auto& b, auto& l) { putI32(b, l.yuvHeader1 + 4, 1); }},
    {"CheckFloatsDiffer", [](auto& b, auto& l) { putU32(b, l.yuvHeader2 + 32, 0x3F800000u); }},
    {"NegativeYuvSize",
     [](auto& b, auto& l) {
         putI32(b, l.yuvHeader1 + 8, -1);
         putI32(b, l.yuvHeader1 + 12, -1);
         putI32(b, l.yuvHeader1 + 16, 2);
     }},
    {"OffsetPastTheEnd", [](auto& b, auto& l) { putU32(b, l.trailer, uint32_t(l.fileSize)); }},
    {"OffsetAllOnes", [](auto& b, auto& l) { putU32(b, l.trailer, 0xFFFFFFFFu); }},
    {"TruncatedRawFrame", [](auto& b, auto& l) { b.erase(b.begin() + l.raw + 10, b.begin() + l.raw + 300); }},
    {"TruncatedRedunData", [](auto& b, auto& l) { b.erase(b.begin() + l.redunData, b.begin() + l.redunData + 8); }},
    {"HugeWidth", [](auto& b, auto& l) { putI32(b, l.thermalHeader + 4, 1 << 30); }},
    {"MaximalSidesInASmallFile",
     [](auto& b, auto& l) {
         // 16384 x 16384 raw values at two bytes each make 512 MiB, far more than a 16 x 12 file
         // holds.
         putI32(b, l.thermalHeader + 4, 16384);
         putI32(b, l.thermalHeader + 8, 16384);
     }},
    {"ZeroHeight", [](auto& b, auto& l) { putI32(b, l.thermalHeader + 8, 0); }},
    {"NegativeWidth", [](auto& b, auto& l) { putI32(b, l.thermalHeader + 4, -16); }},
};

// Each case is named after its row, so a failing case shows which kind of damage was not refused.
INSTANTIATE_TEST_SUITE_P(BadFiles, PictureRefusalTest, ::testing::ValuesIn(kRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PictureFileTest, RefusalsAreLoggedWhenTheLogIsOn)
{
    // The library writes its log into the folder named by this variable.
    setenv("THERMCORE_LOG_DIR", dir_.path().c_str(), 1);
    ASSERT_EQ(writeHeatMapLog(1), 0);
    RadioPictureWriter p(8, 6);
    std::vector<uint8_t> bytes = p.build();
    bytes.back() = 0;
    const std::string path = dir_.file("unmarked.png");
    fixtures::writeBytes(path, bytes);
    EXPECT_EQ(HM_readAXPicViewFile(path.c_str()), -1);
    // A file that does not exist is logged with its errno; the expected line carries errno 2 and
    // its text.
    EXPECT_EQ(HM_readAXPicViewFile(dir_.file("missing.png").c_str()), -1);
    writeHeatMapLog(0);
    unsetenv("THERMCORE_LOG_DIR");

    // A folder that does not exist: the log cannot open and stays off.
    setenv("THERMCORE_LOG_DIR", dir_.file("no/such/folder").c_str(), 1);
    EXPECT_EQ(writeHeatMapLog(1), -1);
    unsetenv("THERMCORE_LOG_DIR");

    // The log's file name is spelled as the library writes it.
    const std::string log = readLog(dir_.file("thermcoreGragh.log"));
    EXPECT_NE(log.find("######### RADAPP_readPicViewFile ##########"), std::string::npos);
    EXPECT_NE(log.find("RADAPP_readPicViewFile:The file format is incorrect!"), std::string::npos);
    EXPECT_NE(log.find("open fail errno =  2 reason = No such file or directory "), std::string::npos);
    EXPECT_NE(log.find("can't open heatMap file"), std::string::npos);
}

TEST_F(PictureFileTest, Format420ImageNeedsItsOwnLength)
{
    RadioPictureWriter p(16, 12);
    p.setYuvFormat(1);
    const std::string path = write(p);
    EXPECT_EQ(HM_readAXPicViewFile(path.c_str()), 0);
    YuvBufInfo h{};
    HM_getYuvHeaderInfo(&h, 0);
    // Format 1 takes width x height x 3 / 2 bytes: 16 x 12 x 3 / 2 = 288. The default format takes
    // width x height x 2, and the refusal rows show that the other format's length is refused.
    EXPECT_EQ(h.yuvLen, 16 * 12 * 3 / 2);
}

TEST_F(PictureFileTest, UnsupportedChannelModeFailsButStaysLoaded)
{
    RadioPictureWriter p = picture();
    p.picViewInfo().channelMode = 1;
    const std::string path = write(p);
    // The read answers -1, but the frame stays loaded and its temperatures are still readable,
    // unlike the refusals above, which leave nothing loaded.
    EXPECT_EQ(HM_readAXPicViewFile(path.c_str()), -1);
    EXPECT_TRUE(frameLoaded());
    std::vector<float> t(32 * 24);
    EXPECT_EQ(HM_getAxPixelsTemperature(0, t.data()), 0);
    EXPECT_NEAR(t.back(), 100.0f, 0.05f);

    // A reserved field set under channel mode 2 is likewise answered with -1 while the picture
    // stays loaded.
    p.picViewInfo().channelMode = 2;
    p.picViewInfo().reserved3 = 1;
    const std::string other = write(p, nullptr, "reserved.png");
    EXPECT_EQ(HM_readAXPicViewFile(other.c_str()), -1);
    EXPECT_TRUE(frameLoaded());
}

TEST_F(PictureFileTest, EarlierLayoutIsConvertedAndStartsFromZero)
{
    // First a picture whose raw values are temperatures: its flag must not
    // leak into the next picture, whose earlier layout has no such flag.
    RadioPictureWriter tempData(16, 12);
    tempData.redunData().tempDataFlag = 1;
    // With the flag set, raw values are temperatures in tenths: 500 reads as 50.0 C.
    tempData.setRawFrame(std::vector<uint16_t>(16 * 12, 500));
    ASSERT_EQ(HM_readAXPicViewFile(write(tempData, nullptr, "tempdata.png").c_str()), 0);
    std::vector<float> t(16 * 12);
    ASSERT_EQ(HM_getAxPixelsTemperature(0, t.data()), 0);
    EXPECT_FLOAT_EQ(t[0], 50.0f);

    RadioPictureWriter earlier(16, 12);
    earlier.setTemperatures(fixtures::rampTemperatures(16, 12, 10.0f, 60.0f));
    earlier.setRedunVersion(0);
    Layout layout;
    const std::string path = write(earlier, &layout, "earlier.png");
    const std::vector<uint8_t> bytes = fixtures::readBytes(path);
    // The breakpoint count and the base grey sit where the earlier layout kept them.
    EXPECT_EQ(bytes[layout.redunData + 1340], earlier.redunData().curveCount);
    uint32_t baseGray;
    std::memcpy(&baseGray, &bytes[layout.redunData + 696], 4);
    EXPECT_EQ(baseGray, earlier.redunData().baseGray);

    ASSERT_EQ(HM_readAXPicViewFile(path.c_str()), 0);
    ASSERT_EQ(HM_getAxPixelsTemperature(0, t.data()), 0);
    // The flag of the previous picture must be gone; otherwise these raw values would be read as
    // tenths of a degree, not through the curve.
    EXPECT_NEAR(t.front(), 10.0f, 0.05f);
    EXPECT_NEAR(t.back(), 60.0f, 0.05f);
    HM_RuleTemper spot{};
    ASSERT_EQ(PIC_GetHotColdTemperature(&spot), 0);  // window converted from 1332
    EXPECT_NEAR(spot.maximum, 60.0f, 0.05f);
}

TEST_F(PictureFileTest, StoredCountsAndTextsAreBounded)
{
    RadioPictureWriter p(16, 12);
    PicViewInfo& info = p.picViewInfo();
    // Every stored count and text is over its limit, and no name or text has a terminating NUL.
    info.ruleCount = 200;
    for (auto& rule : info.rules) std::memset(rule.name, 'n', sizeof rule.name);  // no NUL
    std::memset(info.text, 't', sizeof info.text);
    std::memset(info.extendText, 'e', sizeof info.extendText);
    ASSERT_EQ(HM_readAXPicViewFile(write(p).c_str()), 0);

    PicRuleConfigInfo rules{};
    ASSERT_EQ(HM_getPicRuleConfigInfo(&rules), 0);
    // 200 stored rules are cut to 60. Names and the extend text keep 31 bytes plus a NUL, and the
    // note keeps 1023.
    EXPECT_EQ(rules.count, 60);
    EXPECT_EQ(std::strlen(rules.rules[59].name), 31u);
    char text[1024];
    ASSERT_EQ(HM_getText(text), 0);
    EXPECT_EQ(std::strlen(text), 1023u);
    PicExtendInfo ext{};
    ASSERT_EQ(HM_getPicExtendInfo(&ext), 0);
    EXPECT_EQ(std::strlen(ext.text), 31u);
    PicRuleShowState show{{1, 2, 3}};
    EXPECT_EQ(HM_setRuleShowState(&show), 0);  // writes 60 rules, not 200
}

TEST_F(PictureFileTest, RuleCountAndNoteLimits)
{
    ASSERT_EQ(HM_readAXPicViewFile(write(picture()).c_str()), 0);

    PicRuleConfigInfo rules{};
    rules.count = 60;
    for (int i = 0; i < 60; ++i) {
        rules.rules[i].ruleId = i + 1;
        std::snprintf(rules.rules[i].name, sizeof rules.rules[i].name, "R%d", i + 1);
    }
    // 60 rules are accepted and 61 refused. The refused call leaves the 60 earlier rules in place,
    // down to the last name, "R60".
    EXPECT_EQ(HM_setPicRuleConfigInfo(&rules), 0);
    rules.count = 61;
    EXPECT_EQ(HM_setPicRuleConfigInfo(&rules), -1);
    PicRuleConfigInfo back{};
    HM_getPicRuleConfigInfo(&back);
    EXPECT_EQ(back.count, 60);
    EXPECT_STREQ(back.rules[59].name, "R60");

    std::string note(1023, 'x');
    // A note of 1023 characters fits with its NUL; one of 1024 is refused and the earlier note
    // stays.
    EXPECT_EQ(HM_setText(note.c_str()), 0);
    note.push_back('y');
    EXPECT_EQ(HM_setText(note.c_str()), -1);
    char text[1024];
    HM_getText(text);
    EXPECT_EQ(std::string(text), std::string(1023, 'x'));
}

TEST_F(PictureFileTest, SettingRulesClearsShowFlags)
{
    Layout layout;
    const std::string path = write(picture(), &layout);
    ASSERT_EQ(HM_readAXPicViewFile(path.c_str()), 0);
    PicRuleConfigInfo rules{};
    rules.count = 1;
    rules.rules[0].ruleId = 1;
    rules.rules[0].alarmMode = 2;
    rules.rules[0].alarmThreshold = 55.5f;
    // Setting rules resets every show flag to 0, including those of the stored rules.
    ASSERT_EQ(HM_setPicRuleConfigInfo(&rules), 0);
    PicRuleShowState show{{7, 7, 7}};
    HM_getRuleShowState(&show);
    EXPECT_EQ(show.show[0], 0);
    EXPECT_EQ(show.show[2], 0);

    // Reading sign-extends the stored byte; writing keeps the low byte.
    show = {{-1, 0x102, 1}};
    HM_setRuleShowState(&show);
    HM_getRuleShowState(&show);
    EXPECT_EQ(show.show[0], -1);
    // 0x102 keeps only its low byte, 0x02, so it reads back as 2. -1 is stored as 0xFF and reads
    // back as -1.
    EXPECT_EQ(show.show[1], 2);
    EXPECT_EQ(show.show[2], 1);

    // Alarm fields cross over: record 128 -> stored 136, record 132 -> stored 132.
    ASSERT_EQ(HM_saveAXPicViewInfo(), 0);
    const std::vector<uint8_t> bytes = fixtures::readBytes(path);
    // The rule records begin 8 bytes into the information block.
    const size_t rule0 = layout.picViewInfo + 8;
    float threshold;
    int32_t mode;
    // In the file, the threshold lies at offset 132 of the rule and the mode at 136, the reverse
    // of the record's order, as the comment above describes.
    std::memcpy(&threshold, &bytes[rule0 + 132], 4);
    std::memcpy(&mode, &bytes[rule0 + 136], 4);
    EXPECT_FLOAT_EQ(threshold, 55.5f);
    EXPECT_EQ(mode, 2);
    PicRuleConfigInfo back{};
    HM_getPicRuleConfigInfo(&back);
    EXPECT_EQ(back.rules[0].alarmMode, 2);
    EXPECT_FLOAT_EQ(back.rules[0].alarmThreshold, 55.5f);
}

TEST_F(PictureFileTest, SaverRefusesAFileThatNoLongerMatches)
{
    Layout layout;
    const std::string path = write(picture(), &layout);
    ASSERT_EQ(HM_readAXPicViewFile(path.c_str()), 0);

    // Someone inserted bytes before the trailer: the block would land on
    // picture data, so nothing is written.
    std::vector<uint8_t> bytes = fixtures::readBytes(path);
    // Sixteen bytes inserted before the camera block move everything after them. The offsets kept
    // from the read no longer match the file, so the save must write nothing.
    bytes.insert(bytes.begin() + layout.redunData, 16, 0xAA);
    fixtures::writeBytes(path, bytes);
    HM_setText("must not reach the file");
    EXPECT_EQ(HM_saveAXPicViewInfo(), -1);
    EXPECT_EQ(fixtures::readBytes(path), bytes);

    // Unmarked file: untouched too.
    bytes.back() = 0;
    fixtures::writeBytes(path, bytes);
    EXPECT_EQ(HM_saveAXPicViewInfo(), -1);
    EXPECT_EQ(fixtures::readBytes(path), bytes);

    // A removed file cannot be saved into, and after a free there is no picture left to save.
    std::filesystem::remove(path);
    EXPECT_EQ(HM_saveAXPicViewInfo(), -1);
    HM_freeAXPicViewInfo();
    EXPECT_EQ(HM_saveAXPicViewInfo(), -1);
}

TEST_F(PictureFileTest, LongPathIsSavedToTheRealFile)
{
    std::string folder = dir_.path();
    while (folder.size() < 300) folder += "/a-rather-long-folder-name";
    std::filesystem::create_directories(folder);
    const std::string path = folder + "/picture.png";
    Layout layout;
    ASSERT_TRUE(picture().writeTo(path, &layout));
    ASSERT_EQ(HM_readAXPicViewFile(path.c_str()), 0);
    ASSERT_EQ(HM_setText("saved through a long path"), 0);
    ASSERT_EQ(HM_saveAXPicViewInfo(), 0);

    const std::vector<uint8_t> bytes = fixtures::readBytes(path);
    PicViewInfo saved;
    std::memcpy(&saved, &bytes[layout.picViewInfo], sizeof saved);
    EXPECT_STREQ(saved.text, "saved through a long path");
    EXPECT_EQ(std::strlen(saved.path), 255u);
    // The block holds the first 255 characters of the path, yet the save still reached the file at
    // the full path.
    EXPECT_EQ(std::string(saved.path), path.substr(0, 255));
}

// Freeing the picture, and closing it with its memory kept for the next
// one, leave nothing of its frame or images to read.
TEST_F(PictureFileTest, FreeingLeavesNothingToRead)
{
    // Free and close are expected to behave alike for reading: the frame and the images are gone.
    // Close keeps the memory for the next picture.
    const struct {
        const char* name;
        int (*end)();
    } ways[] = {{"freed", &HM_freeAXPicViewInfo}, {"closed", &HM_closeAXPicViewInfo}};
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        ASSERT_EQ(HM_readAXPicViewFile(write(picture()).c_str()), 0);
        EXPECT_EQ(way.end(), 0);
        ThermalGraphHeader h{};
        // Pre-set to 99, which shows that the getter zeroes the header when it fails instead of
        // leaving old values.
        h.width = 99;
        EXPECT_EQ(HM_getAxThrmGraphHeaderInfo(&h), -1);
        EXPECT_EQ(h.width, 0);
        EXPECT_EQ(h.height, 0);
        std::vector<float> t(32 * 24);
        std::vector<int16_t> s(32 * 24);
        std::vector<uint16_t> raw(32 * 24);
        EXPECT_EQ(HM_getAxPixelsTemperature(0, t.data()), -1);
        EXPECT_EQ(HM_getAxPixelsTemperature_short16(0, s.data()), -1);
        EXPECT_EQ(HM_getAxThrmGraph(raw.data()), -1);
        EXPECT_EQ(HM_getYuvData(raw.data(), 0), -1);
        // With no frame, the visitor is never called and the call answers -1.
        EXPECT_EQ(HM_visitAxThrmGraph([](void*, const uint16_t*, int32_t, int32_t, const float*) { return 0; },
                                      nullptr),
                  -1);
        // The blocks stay: the note is still there.
        char text[1024];
        // The information blocks outlive the frame, so the note of the closed picture can still be
        // read.
        HM_getText(text);
        EXPECT_STREQ(text, "roof, north side");
    }
}

// Pictures read one after another into the memory of the one closed before
// them, larger and smaller, each read back as written.
TEST_F(PictureFileTest, PicturesReadAfterAClosedOneReadAsWritten)
{
    // The sizes grow, shrink and grow again, so 48 x 40 is read twice: once into memory kept from
    // a smaller picture, and once into memory kept from a smaller one after a larger one.
    const std::pair<int, int> sizes[] = {{32, 24}, {48, 40}, {16, 12}, {48, 40}};
    for (const auto& [w, h] : sizes) {
        SCOPED_TRACE(testing::Message() << w << " x " << h);
        RadioPictureWriter p = picture(w, h);
        // The ramp runs from w to 100 + h, so every picture has different ends, and a stale frame
        // or table would show the wrong temperatures.
        p.setTemperatures(fixtures::rampTemperatures(w, h, float(w), 100.0f + float(h)));
        const std::string path = write(p, nullptr, "pic" + std::to_string(w) + ".png");
        const std::vector<uint8_t> bytes = fixtures::readBytes(path);
        HM_closeAXPicViewInfo();
        ASSERT_EQ(HM_readAXPicViewData(path.c_str(), bytes.data(), int64_t(bytes.size())), 0);
        const PictureReading r = readingOfLoadedPicture();
        EXPECT_EQ(r.raw, p.rawFrame());
        // The default YUV format holds two bytes per pixel.
        EXPECT_EQ(r.yuv.size(), size_t(w) * size_t(h) * 2);
        EXPECT_NEAR(r.temperatures.front(), float(w), 0.05f);
        EXPECT_NEAR(r.temperatures.back(), 100.0f + float(h), 0.05f);
    }
}

// The raw frame read where the library holds it: the frame HM_getAxThrmGraph
// copies, with the table HM_getAxPixelsTemperature looks its values up in,
// or no table for a frame of temperatures.
TEST_F(PictureFileTest, TheRawFrameIsVisitedInPlaceWithItsTable)
{
    // What the visitor saw: the frame, the temperatures it derives, whether a table came with it,
    // and how many times it was called.
    struct Seen {
        std::vector<uint16_t> raw;
        std::vector<float> temperatures;
        bool table = false;
        int calls = 0;
    };
    // Without a table the raw values are signed tenths of a degree. The visitor returns 7 to show
    // that its own result is passed through as the call's answer.
    const auto visit = [](void* user, const uint16_t* raw, int32_t width, int32_t height, const float* table) {
        Seen& seen = *static_cast<Seen*>(user);
        ++seen.calls;
        seen.raw.assign(raw, raw + size_t(width) * size_t(height));
        seen.table = table != nullptr;
        for (const uint16_t v : seen.raw)
            seen.temperatures.push_back(table ? table[v] : float(int16_t(v)) / 10.0f);
        return 7;
    };
    for (const bool holdsTemperatures : {false, true}) {
        SCOPED_TRACE(holdsTemperatures ? "a frame of temperatures" : "a frame of raw values");
        RadioPictureWriter p = picture();
        if (holdsTemperatures) {
            std::vector<uint16_t> tenths(32 * 24);
            // Values run from -200 upward and are stored as their two's complement in uint16_t.
            // The first pixel, -200, must read as -20.0 C once it is reinterpreted as int16_t.
            for (size_t i = 0; i < tenths.size(); ++i) tenths[i] = uint16_t(int16_t(int(i) - 200));
            p.setRawFrame(tenths);
            p.redunData().tempDataFlag = 1;
        }
        ASSERT_EQ(HM_readAXPicViewFile(write(p).c_str()), 0);
        const PictureReading r = readingOfLoadedPicture();
        Seen seen;
        EXPECT_EQ(HM_visitAxThrmGraph(visit, &seen), 7) << "the visitor's result";
        EXPECT_EQ(seen.calls, 1);
        EXPECT_EQ(seen.raw, r.raw);
        EXPECT_EQ(seen.table, !holdsTemperatures);
        EXPECT_EQ(seen.temperatures, r.temperatures);
    }
    // Without a visitor the call is refused, even though a picture is loaded.
    EXPECT_EQ(HM_visitAxThrmGraph(nullptr, nullptr), -1);
}

TEST_F(PictureFileTest, RawDataFromMemory)
{
    RadioPictureWriter small(8, 6);
    small.setTemperatures(std::vector<float>(48, 30.0f));
    small.redunData().emissivity = 0.95f;
    small.redunData().distance = 1.0f;
    small.redunData().envTemp = 21.0f;
    small.redunData().humidity = 40;
    small.redunData().tempUnit = 1;
    ThermalGraphHeader h = fixtures::thermalGraphHeader(8, 6);
    std::vector<uint8_t> data = small.radioData();
    ASSERT_EQ(HM_analyRadioData(&h, data.data()), 0);
    PicGlobalRuleConfigParam g{};
    HM_getPicGlobalRuleConfig(&g);
    EXPECT_FLOAT_EQ(g.emissivity, 0.95f);
    EXPECT_FLOAT_EQ(g.fEnvTemp, 21.0f);
    EXPECT_EQ(g.humidity, 40);
    EXPECT_EQ(g.tempUnit, 1);
    // The camera block carries no reflected temperature, so the global parameters report 25 C for
    // it.
    EXPECT_FLOAT_EQ(g.reflectedTemp, 25.0f);

    // A larger frame after a smaller one gets a larger buffer.
    RadioPictureWriter large(40, 30);
    large.setTemperatures(fixtures::rampTemperatures(40, 30, -10.0f, 120.0f));
    h = fixtures::thermalGraphHeader(40, 30);
    data = large.radioData();
    std::vector<float> t(40 * 30);
    // The 40 x 30 frame follows an 8 x 6 one, so the library must grow its buffer to hold 1200
    // values.
    ASSERT_EQ(HM_rawDataTransformTemp(&h, data.data(), t.data()), 0);
    EXPECT_NEAR(t.front(), -10.0f, 0.05f);
    EXPECT_NEAR(t.back(), 120.0f, 0.05f);

    // A zero width, a width of 2^20 and a null data pointer are all refused.
    h.width = 0;
    EXPECT_EQ(HM_analyRadioData(&h, data.data()), -1);
    h.width = 1 << 20;
    EXPECT_EQ(HM_analyRadioData(&h, data.data()), -1);
    EXPECT_EQ(HM_analyRadioData(&h, nullptr), -1);
    EXPECT_EQ(HM_freeRadioData(), 0);
    // Freeing the radio data leaves no temperatures to convert.
    EXPECT_EQ(HM_getAxPixelsTemperature(0, t.data()), -1);
}

TEST_F(PictureFileTest, AccessorsOfTheInformationBlock)
{
    ASSERT_EQ(HM_readAXPicViewFile(write(picture()).c_str()), 0);
    // In order: emissivity 0.8, distance 3, reflected 99, ambient 18, unit 2, humidity 65, then 7
    // and 1.5. The checks below read each field back.
    PicGlobalRuleConfigParam g{0.8f, 3.0f, 99.0f, 18.0f, 2, 65, 7, 1.5f};
    ASSERT_EQ(HM_setPicGlobalRuleConfig(&g), 0);
    PicGlobalRuleConfigParam back{};
    ASSERT_EQ(HM_getPicGlobalRuleConfig(&back), 0);
    EXPECT_FLOAT_EQ(back.emissivity, 0.8f);
    EXPECT_FLOAT_EQ(back.distance, 3.0f);
    EXPECT_FLOAT_EQ(back.reflectedTemp, 25.0f);  // never stored
    EXPECT_FLOAT_EQ(back.fEnvTemp, 18.0f);
    EXPECT_EQ(back.tempUnit, 2);
    EXPECT_EQ(back.humidity, 65);
    EXPECT_EQ(back.param7, 7);
    EXPECT_FLOAT_EQ(back.param8, 1.5f);

    PicManageParam m{};
    ASSERT_EQ(HM_getPicManageParam(&m), 0);
    // The note flag follows the note: the picture's note sets it to 1, and an empty note sets it
    // to 0.
    EXPECT_EQ(m.notePresent, 1);
    HM_setText("");
    HM_getPicManageParam(&m);
    EXPECT_EQ(m.notePresent, 0);

    PicExtendInfo ext{};
    std::strcpy(ext.text, "ext");
    ext.value = 42;
    HM_setPicExtendInfo(&ext);
    PicExtendInfo extBack{};
    HM_getPicExtendInfo(&extBack);
    EXPECT_STREQ(extBack.text, "ext");
    EXPECT_EQ(extBack.value, 42);

    const uint8_t iso[20] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20};
    uint8_t isoBack[20] = {};
    // All 20 bytes of the isotherm parameters make a round trip unchanged.
    HM_setIsoThermParam(iso);
    HM_getIsoThermParam(isoBack);
    EXPECT_EQ(0, std::memcmp(iso, isoBack, 20));

    EXPECT_EQ(HM_setParamsState(3), 0);
    int32_t state = 0;
    HM_getParamsState(&state);
    EXPECT_EQ(state, 3);
    int32_t channel = 4, sr = 1;
    HM_setChannel(&channel);
    HM_setSuperResolutionStat(&sr);
    HM_getChannel(&channel);
    HM_getSuperResolutionStat(&sr);
    EXPECT_EQ(channel, 4);
    EXPECT_EQ(sr, 1);
    // Null pointers are refused by the getter and by the setter.
    EXPECT_EQ(HM_getColorType(nullptr), -1);
    EXPECT_EQ(HM_setText(nullptr), -1);
}

TEST_F(PictureFileTest, UnicodeTextsAreCutOnCharacterBoundaries)
{
    ASSERT_EQ(HM_readAXPicViewFile(write(picture()).c_str()), 0);
    PicRuleConfigInfo rules{};
    rules.count = 1;
    // 10 three-byte characters and two more bytes: 32 bytes without a NUL.
    std::string name;
    // 10 three-byte characters plus "ab" make 32 bytes. Cutting at 31 bytes ends on 'a', so the
    // name keeps 30 bytes of whole characters plus 'a'.
    for (int i = 0; i < 10; ++i) name += "\xE6\xB8\xA9";  // 温
    name += "ab";
    std::memcpy(rules.rules[0].name, name.data(), 32);
    ASSERT_EQ(HM_setPicRuleConfigInfo(&rules), 0);
    PicRuleConfigInfo back{};
    HM_getPicRuleConfigInfo(&back);
    EXPECT_EQ(std::string(back.rules[0].name), name.substr(0, 31));

    PicExtendInfo ext{};
    std::string cjk;
    // Only 32 of the 33 bytes are copied: 10 whole characters and the first two bytes of the
    // eleventh. A 31-byte cut would keep one byte of it, so the library drops back to 30 bytes.
    for (int i = 0; i < 11; ++i) cjk += "\xE6\xB8\xA9";  // 33 bytes
    std::memcpy(ext.text, cjk.data(), 32);
    HM_setPicExtendInfo(&ext);
    PicExtendInfo extBack{};
    HM_getPicExtendInfo(&extBack);
    EXPECT_EQ(std::string(extBack.text), cjk.substr(0, 30));  // never half a character
}

}  // namespace

namespace {

// The fault rows of the library's own writers. The picture's information
// block is saved by writing the file anew beside it and renaming it over the
// old one: under each write, flush, close and rename failing in turn, and on
// a disk that fills part-way, the save says it failed and the file is byte
// for byte as it was, or it says it saved and the file holds the new block;
// nothing else is left in the folder.
WRITER_ROW_FIXTURE(PictureSaveRow, PictureFileTest);

TEST_P(PictureSaveRow, TheFileIsAsItWasOrHoldsTheNewBlock)
{
    const std::string path = write(picture());
    const std::vector<uint8_t> before = fixtures::readBytes(path);
    // The fault hooks take the folder as a QString.
    const QString folder = QString::fromStdString(dir_.path());
    int saved = 0;
    // Restoring the file, loading it and editing the note run unwatched, so that only the save
    // itself meets the injected faults.
    const auto run = [&] {
        {
            IoFaults::Unwatched setUp;
            fixtures::writeBytes(path, before);
            ASSERT_EQ(HM_readAXPicViewFile(path.c_str()), 0);
            ASSERT_EQ(HM_setText("edited note"), 0);
        }
        saved = HM_saveAXPicViewInfo();
    };
    const auto check = [&](bool fired) {
        IoFaults::Unwatched quiet;
        // When no fault fired, the save must have succeeded.
        if (!fired) {
            EXPECT_EQ(saved, 0);
        }
        // The library's caller learns of a save that did not happen from
        // its answer alone.
        if (fired && fixtures::readBytes(path) == before) {
            writerrow::expectErrorReturned(saved == -1, "the save answers -1: " + std::to_string(saved));
        }
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir_.path()))
            names.push_back(entry.path().filename().string());
        // The file written beside the picture must be gone whether the save failed or succeeded.
        EXPECT_EQ(names, std::vector<std::string>{"pic.png"}) << "nothing beside it";
        // A save that answered with an error must leave the file exactly as it was.
        if (saved != 0) {
            EXPECT_EQ(fixtures::readBytes(path), before) << "as it was";
            return;
        }
        // A save that succeeded must have written the edited note where a fresh read finds it.
        ASSERT_EQ(HM_readAXPicViewFile(path.c_str()), 0);
        char text[sizeof(PicViewInfo{}.text)] = {};
        ASSERT_EQ(HM_getText(text), 0);
        EXPECT_STREQ(text, "edited note");
    };
    for (const IoFaults::Op op : {IoFaults::Write, IoFaults::Flush, IoFaults::Close, IoFaults::Rename}) {
        SCOPED_TRACE(op);
        IoFaults::watch(folder);
        // The callback receives the call number and whether a fault fired; check uses that flag to
        // tell a failed save from one that met no fault.
        IoFaults::forEachFailure(op, run, [&](int n, bool fired) {
            SCOPED_TRACE(testing::Message() << "call " << n << (fired ? " failed" : "") << ", save gave " << saved);
            check(fired);
        });
    }
    const long long whole = static_cast<long long>(before.size());
    // Every amount of room is smaller than the file, so the rewrite of the whole file cannot
    // finish. A fault must fire, and the save must answer -1.
    for (const long long room : {0LL, 100LL, whole / 2, whole - 1}) {
        SCOPED_TRACE(testing::Message() << "disk full after " << room);
        IoFaults::watch(folder);
        IoFaults::diskFullAfter(room);
        run();
        const bool fired = IoFaults::fired();
        IoFaults::stop();
        EXPECT_TRUE(fired);
        writerrow::expectErrorReturned(saved == -1, "a full disk is answered -1");
        check(fired);
    }
}

WRITER_ROWS(PictureSaveRow, {"mkstemp__PictureFile__replaceWhole"}, {"rename__PictureFile__replaceWhole"});

// The log only ever grows: whatever call of its file fails, what it held
// stays at its start and the library answers as without a log. A log that
// cannot be written at its switch-on says so in the switch's answer (the
// user is told from it), and a line that cannot be written later switches it
// off: the next switch-on answers afresh.
WRITER_ROW_FIXTURE(LogFileRow, PictureFileTest);

TEST_P(LogFileRow, TheEarlierLinesStayAndTheSwitchTellsALogThatCannotBeWritten)
{
    setenv("THERMCORE_LOG_DIR", dir_.path().c_str(), 1);
    // The live side must be initialised before its own log can be switched on.
    ASSERT_EQ(RADAPI_Init(), 0) << "the live side, whose log is the second";
    const std::string earlier = "an earlier line\n";
    struct Log {
        const char* file;
        int (*on)(int32_t);
        int (*why)(int32_t*);
    };
    // Each log is reached through its switch and the getter of the reason it stopped, so one body
    // covers both logs.
    const Log logs[] = {{"thermcoreGragh.log", writeHeatMapLog, getHeatMapLogError},
                        {"thermal.log", RADAPI_writeLog, RADAPI_getLogError}};
    for (const Log& l : logs) {
        SCOPED_TRACE(l.file);
        const std::string log = dir_.file(l.file);
        int switched = 0;
        int answer = 0;
        bool firedAtSwitch = false, firedAtLine = false;
        int32_t kept = -1;  // why the log stopped, as the caller can ask before it switches again
        // The earlier line is restored unwatched. The missing picture then produces one log line,
        // and firedAtLine counts a fault only if the switch itself met none.
        const auto run = [&] {
            {
                IoFaults::Unwatched setUp;
                fixtures::writeBytes(log, std::vector<uint8_t>(earlier.begin(), earlier.end()));
            }
            switched = l.on(1);
            firedAtSwitch = IoFaults::fired();
            answer = HM_readAXPicViewFile(dir_.file("missing.png").c_str());
            firedAtLine = !firedAtSwitch && IoFaults::fired();
            kept = -1;
            // The reason is read before switching off, because switching clears it (shown in the
            // next test).
            EXPECT_EQ(l.why(&kept), 0);
            l.on(0);
        };
        const auto check = [&] {
            IoFaults::Unwatched quiet;
            EXPECT_EQ(answer, -1);
            // The switch answers -1 exactly when a fault fired during it.
            EXPECT_EQ(switched, firedAtSwitch ? -1 : 0) << "the switch answers what the disk did";
            // A log that cannot be written is told to the caller: by the
            // switch's answer, or by the reason kept for it to ask.
            if (firedAtSwitch) {
                writerrow::expectErrorReturned(switched == -1, "the switch answers -1");
            } else if (firedAtLine) {
                writerrow::expectErrorReturned(kept == EIO || kept == ENOSPC,
                                               "the reason is kept: " + std::to_string(kept));
            }
            // Whatever failed, the file still starts with the line it held before.
            EXPECT_EQ(readLog(log).substr(0, earlier.size()), earlier);
        };
        for (const IoFaults::Op op : {IoFaults::Write, IoFaults::Flush, IoFaults::Close}) {
            SCOPED_TRACE(op);
            IoFaults::watch(QString::fromStdString(dir_.path()));
            IoFaults::forEachFailure(op, run, [&](int, bool) { check(); });
        }
        IoFaults::watch(QString::fromStdString(dir_.path()));
        // With no room at all, switching on already meets the full disk.
        IoFaults::diskFullAfter(0);
        run();
        IoFaults::stop();
        check();
        EXPECT_TRUE(firedAtSwitch) << "a full disk is found at the switch";

        IoFaults::watch(QString::fromStdString(dir_.path()));
        // A read-only folder makes switching on fail. Once the folder takes files again, the same
        // switch succeeds.
        IoFaults::readOnly(QString::fromStdString(dir_.path()));
        EXPECT_EQ(l.on(1), -1);
        IoFaults::stop();
        l.on(0);
        EXPECT_EQ(l.on(1), 0) << "a disk that takes files again takes the log";
        l.on(0);
    }
    RADAPI_release();
    unsetenv("THERMCORE_LOG_DIR");
}

WRITER_ROWS(LogFileRow, {"fopen__Logger__acquire"});

// A line that cannot be written after a good switch-on switches its log off,
// and the library keeps why: the host has no other way to learn that the log
// stopped, so it polls the reason and tells its user. The reason stays
// through later lines and goes with the next switch.
struct LaterLineFault {
    // One kind of failure of a later line: its name, the errno the library must keep for it, and
    // how to arm that failure.
    const char* name;
    int error;
    void (*arm)(int error);
};

// Disk full keeps ENOSPC. The other two rows fail the next write or flush, one past the current
// count, with the given errno, so the line written before the fault still gets through.
const LaterLineFault kLaterLineFaults[] = {
    {"DiskFull", ENOSPC, [](int) { IoFaults::diskFullAfter(0); }},
    {"WriteError", EIO, [](int e) { IoFaults::failAt(IoFaults::Write, IoFaults::count(IoFaults::Write) + 1, e); }},
    {"FlushRefused", EDQUOT,
     [](int e) { IoFaults::failAt(IoFaults::Flush, IoFaults::count(IoFaults::Flush) + 1, e); }},
};

TEST_F(PictureFileTest, ALaterLineThatCannotBeWrittenSwitchesTheLogOffAndKeepsWhy)
{
    setenv("THERMCORE_LOG_DIR", dir_.path().c_str(), 1);
    ASSERT_EQ(RADAPI_Init(), 0) << "the live side, whose log is the second";
    struct Log {
        const char* file;
        int (*on)(int32_t);
        int (*why)(int32_t*);
        // Writes one line into its log: a read of a missing picture for the heat-map log, and a
        // base-grey call for the live log.
        void (*line)();
    };
    const Log logs[] = {
        {"thermcoreGragh.log", writeHeatMapLog, getHeatMapLogError,
         [] { HM_readAXPicViewFile("/no/such/picture.png"); }},
        {"thermal.log", RADAPI_writeLog, RADAPI_getLogError, [] { RADAPI_setNyxBaseGray(6144); }},
    };
    // The reason starts at -1, so a getter that wrote nothing is not taken for the 0 of "no
    // reason".
    const auto why = [](const Log& l) {
        int32_t error = -1;
        EXPECT_EQ(l.why(&error), 0);
        return error;
    };
    for (const Log& l : logs) {
        SCOPED_TRACE(l.file);
        const std::string log = dir_.file(l.file);
        for (const LaterLineFault& f : kLaterLineFaults) {
            SCOPED_TRACE(f.name);
            IoFaults::watch(QString::fromStdString(dir_.path()));
            ASSERT_EQ(l.on(1), 0);
            EXPECT_EQ(why(l), 0) << "on";
            l.line();
            EXPECT_EQ(why(l), 0) << "a line written";
            f.arm(f.error);
            l.line();
            const bool fired = IoFaults::fired();
            IoFaults::stop();
            ASSERT_TRUE(fired);
            // The reason kept is the errno of the line that stopped the log.
            EXPECT_EQ(why(l), f.error) << "the cause of the line that stopped the log";

            // Off: the disk takes lines again, the log gets none.
            const size_t stopped = readLog(log).size();
            l.line();
            EXPECT_EQ(readLog(log).size(), stopped);
            EXPECT_EQ(why(l), f.error) << "kept until the next switch";

            // The next switch starts afresh.
            ASSERT_EQ(l.on(1), 0);
            EXPECT_EQ(why(l), 0);
            l.line();
            EXPECT_GT(readLog(log).size(), stopped) << "on again";
            ASSERT_EQ(l.on(0), 0);
        }
        // Switched off by the caller, the log has nothing to tell.
        IoFaults::watch(QString::fromStdString(dir_.path()));
        // The reason set by a full disk is cleared once the caller switches the log off.
        ASSERT_EQ(l.on(1), 0);
        IoFaults::diskFullAfter(0);
        l.line();
        IoFaults::stop();
        ASSERT_EQ(why(l), ENOSPC);
        EXPECT_EQ(l.on(0), 0);
        EXPECT_EQ(why(l), 0);
    }
    // A null pointer for the reason is refused by both getters.
    int32_t* none = nullptr;
    EXPECT_EQ(getHeatMapLogError(none), -1);
    EXPECT_EQ(RADAPI_getLogError(none), -1);
    RADAPI_release();
    unsetenv("THERMCORE_LOG_DIR");
}

}  // namespace
