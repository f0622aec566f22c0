// The thermal JPEG reader: its result and line for every way a file can be
// wrong, the byte layout it reads, and the registration it hands back.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ThermalJpegReader.h"
#include "ThermalJpegWriter.h"

using namespace fusionlib;
using fixtures::ThermalJpegFields;
using fixtures::thermalJpegBytes;
using Bytes = std::vector<uint8_t>;

namespace {

// Fills each parameter with from + 3*i - 20, so blocks differ from call to call and hold negative
// words; e.g. from 5 gives -15, -12, -9 and so on.
FusionParams countingParams(int32_t from)
{
    FusionParams p;
    for (size_t i = 0; i < p.size(); ++i) p[i] = from + int32_t(i) * 3 - 20;
    return p;
}

// A recognisable state that a failed read must leave alone.
ThermalJpegInfo sentinelInfo()
{
    // Every field differs from what a read of the fixture files gives, so any write by a failed
    // read is caught; params are compared whole.
    ThermalJpegInfo info;
    info.width = 7;
    info.height = 9;
    info.rawSize = 11;
    info.rawLen = 13;
    info.params.fill(-77);
    return info;
}

// One call's outcome: the result code, the info as the reader left it, and everything the reader
// printed.
struct Read {
    ThermalJpegResult result;
    ThermalJpegInfo info;
    std::string output;
};

Read readBytes(const Bytes& bytes)
{
    // The info starts as the sentinel so a failing read that writes anything shows up; the Ok
    // result is always overwritten.
    Read r{kThermalJpegOk, sentinelInfo(), {}};
    // The reader reports on stdout, and the tests match those lines.
    testing::internal::CaptureStdout();
    r.result = readThermalJpeg(bytes.data(), bytes.size(), r.info);
    r.output = testing::internal::GetCapturedStdout();
    return r;
}

Bytes validFile()
{
    ThermalJpegFields fields;
    fields.raw.assign(300, 0x42);
    fields.params = countingParams(5);
    return thermalJpegBytes(fields);
}

// Starts from 100 raw bytes and the writer's defaults, then lets the case change any field before
// the file is built.
Bytes withFields(const std::function<void(ThermalJpegFields&)>& change)
{
    ThermalJpegFields fields;
    fields.raw.assign(100, 0x11);
    change(fields);
    return thermalJpegBytes(fields);
}

Bytes cut(Bytes bytes, size_t keep)
{
    bytes.resize(keep);
    return bytes;
}

Bytes concat(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

const Bytes kSoi = {0xFF, 0xD8};

// A segment of the given marker byte whose length field says length.
Bytes segment(uint8_t marker, uint16_t length, size_t payload)
{
    // The big-endian length field is written as given, whatever the payload, so cases can make it
    // lie; a true length is payload + 2.
    Bytes s = {0xFF, marker, uint8_t(length >> 8), uint8_t(length)};
    s.insert(s.end(), payload, 0x00);
    return s;
}

// Offset of the first blob byte after the header in a file from the writer:
// SOI, APP0 (18 bytes), the header segment's marker and length, the header.
constexpr size_t kBlobSegmentsAt = 2 + 18 + 4 + kThermalHeaderBytes;

struct FailCase {
    const char* name;
    std::function<Bytes()> bytes;
    ThermalJpegResult result;
    const char* line;
};

// Each case names its result code and a line that must appear; segLen prints a skipped segment's
// length minus 2 (0x4000 gives 16382), and rawLen prints in hex, so 101 shows as 65.
const FailCase kFailures[] = {
    {"empty", [] { return Bytes{}; }, kThermalJpegUnreadable, "jpg start flag error!!"},
    {"png signature", [] { return Bytes{0x89, 'P', 'N', 'G', 0x0D, 0x0A}; }, kThermalJpegUnreadable,
     "jpg start flag error!!"},
    {"start marker only", [] { return kSoi; }, kThermalJpegUnreadable, "jpg truncated!!\n"},
    {"marker without length", [] { return concat({kSoi, {0xFF, 0xE0, 0x00}}); }, kThermalJpegUnreadable,
     "jpg truncated!!\n"},
    // A length under 2 would step back or stand still: the walk never ended.
    {"segment length 0", [] { return concat({kSoi, segment(0xE0, 0, 8)}); }, kThermalJpegUnreadable,
     "jpg segment length error!!\n"},
    {"segment length 1", [] { return concat({kSoi, segment(0xE0, 1, 8)}); }, kThermalJpegUnreadable,
     "jpg segment length error!!\n"},
    {"segment beyond the end", [] { return concat({kSoi, segment(0xE1, 0x4000, 20)}); }, kThermalJpegUnreadable,
     "segLen:16382\njpg truncated!!\n"},
    {"segments up to the end", [] { return concat({kSoi, segment(0xE0, 6, 4), segment(0xE1, 2, 0)}); },
     kThermalJpegUnreadable, "segLen:4\nsegLen:0\njpg truncated!!\n"},
    {"baseline frame before the header", [] { return concat({kSoi, segment(0xC0, 11, 9), validFile()}); },
     kThermalJpegNotThermal, "jpg not is ir!!"},
    {"progressive frame before the header", [] { return concat({kSoi, segment(0xC2, 11, 9)}); },
     kThermalJpegNotThermal, "jpg not is ir!!"},
    {"scan before the header", [] { return concat({kSoi, segment(0xDA, 8, 6)}); }, kThermalJpegNotThermal,
     "jpg not is ir!!"},
    {"end of image before the header", [] { return Bytes{0xFF, 0xD8, 0xFF, 0xD9}; }, kThermalJpegNotThermal,
     "jpg not is ir!!"},
    {"huffman table skipped, then a frame", [] { return concat({kSoi, segment(0xC4, 5, 3), segment(0xC0, 11, 9)}); },
     kThermalJpegNotThermal, "segLen:3\njpg not is ir!!"},
    {"comment of another length is skipped",
     [] { return concat({kSoi, segment(0xFE, 0x72, 0x70), segment(0xC0, 11, 9)}); }, kThermalJpegNotThermal,
     "segLen:112\njpg not is ir!!"},
    {"header cut short", [] { return cut(validFile(), kBlobSegmentsAt - 1); }, kThermalJpegUnreadable,
     "jpg truncated!!\n"},
    {"not a heat map", [] { return withFields([](ThermalJpegFields& f) { f.type = 1; }); }, kThermalJpegNotThermal,
     "not heatmap jpg file !!"},
    {"type checked before maker",
     [] {
         // Type 3 with maker 0 is refused as not a heat map, so the type is checked before the
         // maker.
         return withFields([](ThermalJpegFields& f) {
             f.type = 3;
             f.maker = 0;
         });
     },
     kThermalJpegNotThermal, "not heatmap jpg file !!"},
    {"other maker", [] { return withFields([](ThermalJpegFields& f) { f.maker = 0; }); },
     kThermalJpegUnsupportedCamera, "not zarvo img !!"},
    {"unknown size",
     [] {
         // 320x240 matches none of the four sizes the reader names.
         return withFields([](ThermalJpegFields& f) {
             f.width = 320;
             f.height = 240;
         });
     },
     kThermalJpegUnsupportedCamera, "This is an unknow Carema!\n"},
    {"known width, other height", [] { return withFields([](ThermalJpegFields& f) { f.height = 256; }); },
     kThermalJpegUnsupportedCamera, "This is an unknow Carema!\n"},
    {"blob cut short", [] { return cut(validFile(), validFile().size() - 40); }, kThermalJpegUnreadable,
     "rawSize out of range\n"},
    {"blob size beyond the file",
     [] { return withFields([](ThermalJpegFields& f) { f.rawSize = 0x7FFFFFFFu; }); }, kThermalJpegUnreadable,
     "rawSize out of range\n"},
    {"blob without room for the block",
     [] {
         // 67 is one short of the 4-byte length word plus the 64-byte block, so the blob cannot
         // hold even an empty raw part.
         return withFields([](ThermalJpegFields& f) {
             f.raw.clear();
             f.rawSize = 67;
         });
     },
     kThermalJpegUnreadable, "rawSize out of range\n"},
    {"raw length beyond the blob",
     [] { return withFields([](ThermalJpegFields& f) { f.rawLen = uint32_t(f.raw.size() + 1); }); },
     kThermalJpegUnreadable, "rawLen=65\nrawLen out of range\n"},
    // 4 + rawLen + 64 wraps to 67 in 32 bits.
    {"raw length wrapping around",
     [] { return withFields([](ThermalJpegFields& f) { f.rawLen = 0xFFFFFFFFu; }); }, kThermalJpegUnreadable,
     "rawLen=ffffffff\nrawLen out of range\n"},
};

// Lets gtest print a case by its name rather than its bytes, since the std::function member has no
// readable form.
void PrintTo(const FailCase& c, std::ostream* os)
{
    *os << c.name;
}

class ThermalJpegFailureTest : public testing::TestWithParam<FailCase> {};

TEST_P(ThermalJpegFailureTest, RefusedWithItsLineAndLeavesTheResultAlone)
{
    const FailCase& c = GetParam();
    const Read r = readBytes(c.bytes());
    EXPECT_EQ(r.result, c.result);
    // A search, not equality, because segLen lines may come first and some messages lack a
    // newline.
    EXPECT_NE(r.output.find(c.line), std::string::npos) << r.output;
    // Width, rawLen and params still holding sentinel values shows the failed read wrote nothing
    // back.
    EXPECT_EQ(r.info.width, 7);
    EXPECT_EQ(r.info.rawLen, 13u);
    EXPECT_EQ(r.info.params, sentinelInfo().params);
}

INSTANTIATE_TEST_SUITE_P(Files, ThermalJpegFailureTest, testing::ValuesIn(kFailures),
                         [](const testing::TestParamInfo<FailCase>& info) {
                             // Test names may hold only letters, digits and underscores, so "png
                             // signature" becomes png_signature.
                             std::string name = info.param.name;
                             // The cast keeps isalnum defined for bytes above 127.
                             for (char& ch : name)
                                 if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

// The layout spelt out byte by byte rather than through the fixture writer:
// after the header, 4 bytes skipped, and with no full chunk 4 more, then the
// whole blob.
TEST(ThermalJpegReaderTest, SmallBlobStartsEightBytesAfterTheHeader)
{
    // SOI, then at once the header's comment segment of length 0x70; with no APP0 before it, no
    // segLen line is printed.
    Bytes file = {0xFF, 0xD8, 0xFF, 0xFE, 0x00, 0x70};
    Bytes header(kThermalHeaderBytes, 0);
    // Little-endian 32-bit fields: width at 4, height at 8, type at 12, blob size at 20, maker at
    // 28.
    header[4] = 0x80;  // 384
    header[5] = 0x01;
    header[8] = 0x20;  // 288
    header[9] = 0x01;
    header[12] = 2;
    header[20] = 4 + 2 + 64;  // blob: rawLen 2, two raw bytes, the block
    header[28] = 1;
    header[0] = header[16] = header[24] = 0x5A;  // not read
    file.insert(file.end(), header.begin(), header.end());
    file.insert(file.end(), {0xA1, 0xA2, 0xA3, 0xA4, 0xB1, 0xB2, 0xB3, 0xB4});  // skipped
    // The blob: rawLen 2 as a little-endian word and two raw bytes, then the block below.
    file.insert(file.end(), {2, 0, 0, 0, 0x99, 0x99});
    // Sixteen words i+1 with the top byte set on odd i, so params[1] reads 0x80000002: the words
    // are read as signed little-endian.
    for (int i = 0; i < 16; ++i) file.insert(file.end(), {uint8_t(i + 1), 0x00, 0x00, uint8_t(i % 2 ? 0x80 : 0x00)});

    const Read r = readBytes(file);
    ASSERT_EQ(r.result, kThermalJpegOk) << r.output;
    EXPECT_EQ(r.output, "This is a 384*288 Carema.\nrawLen=2\n");
    EXPECT_EQ(r.info.width, 384);
    EXPECT_EQ(r.info.height, 288);
    // 70 = 4 + 2 + 64, the header's blob size as written.
    EXPECT_EQ(r.info.rawSize, 70u);
    EXPECT_EQ(r.info.rawLen, 2u);
    EXPECT_EQ(r.info.params[0], 1);
    EXPECT_EQ(r.info.params[1], int32_t(0x80000002u));  // signed words
    EXPECT_EQ(r.info.params[15], int32_t(0x80000010u));
}

TEST(ThermalJpegReaderTest, EachSupportedSizeIsNamed)
{
    struct Size {
        uint32_t width, height;
        const char* line;
    };
    for (const Size& s : {Size{336, 256, "This is a 336*256 Carema.\n"}, Size{640, 512, "This is a 640*512 Carema.\n"},
                          Size{384, 288, "This is a 384*288 Carema.\n"}, Size{160, 120, "This is a 160*120 Carema.\n"}}) {
        // Only the size changes; the default 100 raw bytes print as rawLen=64 in hex.
        const Read r = readBytes(withFields([&s](ThermalJpegFields& f) {
            f.width = s.width;
            f.height = s.height;
        }));
        EXPECT_EQ(r.result, kThermalJpegOk);
        // segLen:14 is the writer's APP0 segment, length 16 minus 2, stepped over before the
        // header.
        EXPECT_EQ(r.output, std::string("segLen:14\n") + s.line + "rawLen=64\n");
        EXPECT_EQ(r.info.width, int32_t(s.width));
        EXPECT_EQ(r.info.height, int32_t(s.height));
    }
}

// Blobs around the chunk size, with the block placed so that it straddles a
// chunk boundary where the size allows.
TEST(ThermalJpegReaderTest, BlobIsGatheredAcrossChunks)
{
    const size_t chunk = kThermalChunkBytes;
    struct Layout {
        size_t blobBytes;
        const char* chunkLines;
    };
    // One i: line per full chunk: 68 and chunk - 1 have none, chunk and chunk + 1 one, 2 * chunk +
    // 5 two; at chunk + 40 the block starts at chunk - 24, so 24 bytes lie in the first chunk and
    // 40 in the second.
    for (const Layout& l : {Layout{68, ""}, Layout{chunk - 1, ""}, Layout{chunk, "i:0\n"}, Layout{chunk + 1, "i:0\n"},
                            Layout{chunk + 40, "i:0\n"}, Layout{2 * chunk + 5, "i:0\ni:1\n"}}) {
        ThermalJpegFields fields;
        // 68 is the length word plus the block, so the raw part fills the rest.
        fields.raw.resize(l.blobBytes - 68);
        for (size_t i = 0; i < fields.raw.size(); ++i) fields.raw[i] = uint8_t(i * 7);
        // A block tied to the blob size, with varying raw bytes, makes a read from a wrong offset
        // or a stale block show up.
        fields.params = countingParams(int32_t(l.blobBytes));
        const Read r = readBytes(thermalJpegBytes(fields));
        ASSERT_EQ(r.result, kThermalJpegOk) << l.blobBytes;
        EXPECT_NE(r.output.find(std::string("This is a 640*512 Carema.\n") + l.chunkLines + "rawLen="),
                  std::string::npos)
            << r.output;
        EXPECT_EQ(r.info.rawSize, l.blobBytes);
        EXPECT_EQ(r.info.rawLen, l.blobBytes - 68);
        EXPECT_EQ(r.info.params, fields.params) << l.blobBytes;
    }
}

// Every byte of a 256-chunk blob present in the file: still more chunks than
// the format has.
TEST(ThermalJpegReaderTest, MoreThan255FullChunksAreRefused)
{
    ThermalJpegFields fields;
    // 256 * chunk - 68 raw bytes make the blob exactly 256 full chunks, which is refused; one byte
    // fewer leaves 255, numbered i:0 to i:254, which is read.
    fields.raw.resize(kThermalChunkBytes * 256 - 68);
    const Read over = readBytes(thermalJpegBytes(fields));
    EXPECT_EQ(over.result, kThermalJpegUnreadable);
    EXPECT_NE(over.output.find("rawSize out of range\n"), std::string::npos);

    fields.raw.resize(kThermalChunkBytes * 256 - 69);
    const Read most = readBytes(thermalJpegBytes(fields));
    EXPECT_EQ(most.result, kThermalJpegOk);
    EXPECT_NE(most.output.find("i:254\nrawLen="), std::string::npos);
}

TEST(ThermalJpegReaderTest, FileEntryReadsWhatTheMemoryEntryReads)
{
    fixtures::TempDir dir;
    ThermalJpegFields fields;
    fields.width = 160;
    fields.height = 120;
    fields.raw.assign(70000, 0x3C);
    fields.params = countingParams(-1000);
    fixtures::writeFile(dir.file("thermal.jpg"), thermalJpegBytes(fields));

    ThermalJpegInfo info;
    testing::internal::CaptureStdout();
    EXPECT_EQ(readThermalJpegFile(dir.file("thermal.jpg").c_str(), info), kThermalJpegOk);
    // Output discarded; only the decoded fields matter here.
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(info.width, 160);
    EXPECT_EQ(info.rawLen, 70000u);
    EXPECT_EQ(info.params, fields.params);

    // A missing file and the directory itself, named by an empty file name, both fail at opening
    // and leave the info untouched.
    for (const std::string& path : {dir.file("missing.jpg"), dir.file("")}) {
        ThermalJpegInfo untouched = sentinelInfo();
        testing::internal::CaptureStdout();
        EXPECT_EQ(readThermalJpegFile(path.c_str(), untouched), kThermalJpegUnreadable) << path;
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "can't open heatMap file\n");
        EXPECT_EQ(untouched.params, sentinelInfo().params);
    }
    fixtures::writeFile(dir.file("empty.jpg"), {});
    testing::internal::CaptureStdout();
    // An empty file opens but fails the start check with the same line as an empty buffer.
    EXPECT_EQ(readThermalJpegFile(dir.file("empty.jpg").c_str(), info), kThermalJpegUnreadable);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "jpg start flag error!!");
}

}  // namespace
