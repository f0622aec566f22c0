// h264enc: which parameter and input records it takes, and what comes out.

#include <gtest/gtest.h>

extern "C" {
#include <libavutil/pixfmt.h>
}

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <set>
#include <vector>

#include "RecordingTestSupport.h"
#include "h264enc.h"

using namespace rectest;

namespace {

// A non-null pointer that no open call hands out; seeding a handle with it shows whether a refused
// Open still writes the handle, which these tests require to end up null.
void* const kStale = reinterpret_cast<void*>(uintptr_t(0x1));

// Each case starts from the worker record for 640x512 at 25 and changes one word: accepted rates
// run from 1 to 120, and the refused ones sit just outside that range or wrap to -1 when the word
// is read as signed.
TEST(H264EncoderOpen, TakesOrRefusesParameterRecords)
{
    struct Case {
        const char* name;
        std::function<void(MAV_P264_EncParam&)> change;
        bool opens;
    };
    // The "negative as i32" width sets only the top bit, so it is refused whether the word is read
    // as signed (below zero) or unsigned (far above 8192).
    const Case cases[] = {
        {"worker record 640x512 at 25", [](MAV_P264_EncParam&) {}, true},
        {"rate 30", [](MAV_P264_EncParam& p) { p.word[4] = 30; }, true},
        {"rate 50", [](MAV_P264_EncParam& p) { p.word[4] = 50; }, true},
        {"rate 1", [](MAV_P264_EncParam& p) { p.word[4] = 1; }, true},
        {"rate 120", [](MAV_P264_EncParam& p) { p.word[4] = 120; }, true},
        {"rate 0", [](MAV_P264_EncParam& p) { p.word[4] = 0; }, false},
        {"rate 121", [](MAV_P264_EncParam& p) { p.word[4] = 121; }, false},
        {"rate -1", [](MAV_P264_EncParam& p) { p.word[4] = 0xFFFFFFFFu; }, false},
        {"width 0", [](MAV_P264_EncParam& p) { p.word[0] = 0; }, false},
        {"height 0", [](MAV_P264_EncParam& p) { p.word[1] = 0; }, false},
        {"odd width", [](MAV_P264_EncParam& p) { p.word[0] = 641; }, false},
        {"odd height", [](MAV_P264_EncParam& p) { p.word[1] = 511; }, false},
        {"width above 8192", [](MAV_P264_EncParam& p) { p.word[0] = 8194; }, false},
        {"width negative as i32", [](MAV_P264_EncParam& p) { p.word[0] = 0x80000000u; }, false},
        {"all words zero", [](MAV_P264_EncParam& p) { p = MAV_P264_EncParam{}; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh record, so one case's change never carries into the next.
        MAV_P264_EncParam param = workerParam(640, 512, 25);
        c.change(param);
        void* handle = kStale;
        const int result = MAV_P264_Enc_Open(&param, &handle);
        if (c.opens) {
            EXPECT_EQ(result, 0);
            EXPECT_NE(handle, nullptr);
        } else {
            EXPECT_LT(result, 0);
            EXPECT_EQ(handle, nullptr);
        }
        // If the handle still holds the sentinel, Close gets null rather than the fake pointer; a
        // refused Open that cleared the handle also passes null, which the next test shows Close
        // accepts.
        MAV_P264_Enc_Close(handle == kStale ? nullptr : handle);
    }
}

// Both null arguments are refused, and the null-record call still clears the handle slot it was
// given.
TEST(H264EncoderOpen, RefusesNullPointersAndClosesNull)
{
    void* handle = kStale;
    EXPECT_LT(MAV_P264_Enc_Open(nullptr, &handle), 0);
    EXPECT_EQ(handle, nullptr);
    const MAV_P264_EncParam param = workerParam(64, 48, 25);
    EXPECT_LT(MAV_P264_Enc_Open(&param, nullptr), 0);
    MAV_P264_Enc_Close(nullptr);
}

// One encoder sees every bad record in turn; since the first good picture afterwards must still
// come out as a key frame, any refusal that advanced the encoder would fail the final checks.
TEST(H264EncoderStart, RefusesBadInputRecordsAndStaysUsable)
{
    const int w = 64, h = 48;
    const MAV_P264_EncParam param = workerParam(w, h, 25);
    void* encoder = nullptr;
    ASSERT_EQ(MAV_P264_Enc_Open(&param, &encoder), 0);
    const I420Picture picture = movingPicture(w, h, 0);

    struct Case {
        const char* name;
        std::function<void(MAV_P264_EncInput&)> change;
    };
    const Case cases[] = {
        {"null y", [](MAV_P264_EncInput& in) { in.y = nullptr; }},
        {"null u", [](MAV_P264_EncInput& in) { in.u = nullptr; }},
        {"null v", [](MAV_P264_EncInput& in) { in.v = nullptr; }},
        {"narrower than opened", [](MAV_P264_EncInput& in) { in.width = w - 2; }},
        {"wider than opened", [](MAV_P264_EncInput& in) { in.width = w + 2; }},
        {"Y line short", [](MAV_P264_EncInput& in) { in.lineY = w - 1; }},
        {"U line short", [](MAV_P264_EncInput& in) { in.lineU = w / 2 - 1; }},
        {"V line short", [](MAV_P264_EncInput& in) { in.lineV = w / 2 - 1; }},
        // The old record's quarter-width chroma lines would read past the planes.
        {"quarter-width chroma lines", [](MAV_P264_EncInput& in) { in.lineU = in.lineV = w / 4; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MAV_P264_EncInput in = inputFor(picture);
        c.change(in);
        MAV_P264_EncOutput out{};
        // A non-null pointer and length 99 go in, so the checks below show that a refused call
        // resets both fields instead of leaving them as they were.
        out.data = picture.y();  // stale values must be cleared
        out.length = 99;
        EXPECT_LT(MAV_P264_Enc_Start(encoder, &in, &out), 0);
        EXPECT_EQ(out.data, nullptr);
        EXPECT_EQ(out.length, 0u);
    }
    const MAV_P264_EncInput in = inputFor(picture);
    MAV_P264_EncOutput out{};
    // Each of the three pointers given as null on its own is refused.
    EXPECT_LT(MAV_P264_Enc_Start(encoder, nullptr, &out), 0);
    EXPECT_LT(MAV_P264_Enc_Start(encoder, &in, nullptr), 0);
    EXPECT_LT(MAV_P264_Enc_Start(nullptr, &in, &out), 0);

    // The refusals left the encoder as it was: the next picture is the first key frame.
    ASSERT_EQ(MAV_P264_Enc_Start(encoder, &in, &out), 0);
    EXPECT_GT(out.length, 0u);
    // A type-5 slice in this first accepted unit shows that none of the refused calls counted as a
    // picture.
    EXPECT_TRUE(nalTypes(std::vector<uint8_t>(out.data, out.data + out.length)).count(5));
    MAV_P264_Enc_Close(encoder);
}

TEST(H264EncoderStart, EveryPictureGivesOneAnnexBFrameAndKeyFramesCarryParameterSets)
{
    // At 10 fps a key frame comes at least every 20 pictures, so 25 pictures reach past the second
    // one.
    const int fps = 10, count = 2 * fps + 5;  // past the second key frame
    const std::vector<std::vector<uint8_t>> units = encodeMovingPictures(160, 128, fps, count);
    ASSERT_EQ(int(units.size()), count);
    std::vector<int> keys;
    for (int i = 0; i < count; ++i) {
        SCOPED_TRACE(i);
        ASSERT_FALSE(units[size_t(i)].empty());
        EXPECT_TRUE(beginsWithStartCode(units[size_t(i)]));
        const std::set<int> types = nalTypes(units[size_t(i)]);
        // A unit holding a type-5 slice is a key frame and must also carry types 7 and 8; every
        // other unit must hold a type-1 slice.
        if (types.count(5)) {
            keys.push_back(i);
            EXPECT_TRUE(types.count(7)) << "SPS in front of the key frame";
            EXPECT_TRUE(types.count(8)) << "PPS in front of the key frame";
        } else {
            EXPECT_TRUE(types.count(1)) << "a non-key picture slice";
        }
    }
    ASSERT_GE(keys.size(), 2u);
    EXPECT_EQ(keys[0], 0);
    // Gaps are counted in pictures: at most 2 * fps = 20 here, two seconds at the rate the encoder
    // was opened with.
    for (size_t k = 1; k < keys.size(); ++k)
        EXPECT_LE(keys[k] - keys[k - 1], 2 * fps) << "key frames two seconds apart";
}

// A camera whose rate differs from the file's (the rate the encoder is
// opened with) still gets a key frame at least every two seconds of its own
// time when the pictures come with their capture times, each with its
// parameter sets, so a file cut short loses at most that much.
TEST(H264EncoderStart, KeyFramesAtMostTwoSecondsOfCaptureTimeApart)
{
    struct Case {
        int cameraFps, fileFps;
    };
    // The cameras are slower than, faster than and equal to the file rate, with 31 and 40 falling
    // between the two file rates.
    for (const Case c : {Case{9, 25}, Case{31, 50}, Case{40, 50}, Case{60, 50}, Case{25, 25}}) {
        SCOPED_TRACE(testing::Message() << c.cameraFps << " fps into " << c.fileFps);
        const MAV_P264_EncParam param = workerParam(64, 48, c.fileFps);
        void* encoder = nullptr;
        ASSERT_EQ(MAV_P264_Enc_Open(&param, &encoder), 0);
        std::vector<int64_t> keyUs;
        // 13 * fps / 2 pictures cover 6.5 s of capture time; at 9 fps that is 58 pictures, the
        // last at 7 s + 57/9 s, about 13.33 s.
        for (int i = 0; i < 13 * c.cameraFps / 2; ++i) {
            // Times start at 7 s rather than zero, so the spacing is measured from whatever time
            // the first picture carries, and that first picture must itself be a key frame.
            const int64_t captureUs = 7000000 + int64_t(i) * 1000000 / c.cameraFps;
            const I420Picture picture = movingPicture(64, 48, i);
            const MAV_P264_EncInput in = inputFor(picture);
            MAV_P264_EncOutput out{};
            ASSERT_EQ(MAV_P264_Enc_StartAt(encoder, &in, &out, captureUs), 0) << i;
            const std::set<int> types = nalTypes(std::vector<uint8_t>(out.data, out.data + out.length));
            if (types.count(5)) {
                keyUs.push_back(captureUs);
                EXPECT_TRUE(types.count(7) && types.count(8)) << "parameter sets in front of the key frame " << i;
            }
        }
        MAV_P264_Enc_Close(encoder);
        // Each gap must lie between one second and MAV_P264_KEY_INTERVAL_US; the lower bound rules
        // out key frames forced more often than the interval needs.
        ASSERT_GE(keyUs.size(), 4u);
        EXPECT_EQ(keyUs[0], 7000000);
        for (size_t k = 1; k < keyUs.size(); ++k) {
            EXPECT_LE(keyUs[k] - keyUs[k - 1], MAV_P264_KEY_INTERVAL_US) << "key frame " << k;
            EXPECT_GE(keyUs[k] - keyUs[k - 1], 1000000) << "key frame " << k << ": no more than needed";
        }
    }
}

// The pictures are full-range BT.601: the stream says so, so a decoder does
// not take them for limited range.
TEST(H264EncoderStart, TheStreamSaysFullRangeBt601)
{
    // In libavutil, AVCOL_RANGE_JPEG is full range and AVCOL_SPC_SMPTE170M is the BT.601 matrix;
    // all three decoded pictures must report both.
    const std::vector<I420Picture> decoded = decodeAccessUnits(encodeMovingPictures(160, 128, 10, 3));
    ASSERT_EQ(decoded.size(), 3u);
    for (const I420Picture& picture : decoded) {
        EXPECT_EQ(picture.colorRange, AVCOL_RANGE_JPEG);
        EXPECT_EQ(picture.colorSpace, AVCOL_SPC_SMPTE170M);
    }
}

// The caller may reuse its planes as soon as a call returns (the recorder
// refills pooled pictures): the stream is the same as from pictures that stay
// untouched, even when each one is scribbled over right after its call.
TEST(H264EncoderStart, TheCallersPlanesAreFreeAgainWhenTheCallReturns)
{
    const int w = 160, h = 128, count = 30;
    // The reference stream comes from untouched pictures, one per index, and the loop must match
    // it byte for byte.
    const std::vector<std::vector<uint8_t>> expected = encodeMovingPictures(w, h, 25, count);
    const MAV_P264_EncParam param = workerParam(w, h, 25);
    void* encoder = nullptr;
    ASSERT_EQ(MAV_P264_Enc_Open(&param, &encoder), 0);
    I420Picture reused = movingPicture(w, h, 0);
    for (int i = 0; i < count; ++i) {
        SCOPED_TRACE(i);
        reused.bytes = movingPicture(w, h, i).bytes;  // same size: the same memory
        const MAV_P264_EncInput in = inputFor(reused);
        MAV_P264_EncOutput out{};
        ASSERT_EQ(MAV_P264_Enc_Start(encoder, &in, &out), 0);
        EXPECT_EQ(std::vector<uint8_t>(out.data, out.data + out.length), expected[size_t(i)]);
        // The planes are overwritten right after the call with a per-picture value (i * 37,
        // wrapping in uint8_t); an encoder that still read them later would produce units that
        // differ from the reference.
        std::fill(reused.bytes.begin(), reused.bytes.end(), uint8_t(i * 37));
    }
    MAV_P264_Enc_Close(encoder);
}

TEST(H264EncoderStart, HonoursLineSizesWiderThanThePlanes)
{
    // Each row gets 24 extra bytes: Y lines are 120 bytes for a width of 96, and chroma lines are
    // 72 for a width of 48.
    const int w = 96, h = 64, pad = 24;
    const MAV_P264_EncParam param = workerParam(w, h, 25);
    void* encoder = nullptr;
    ASSERT_EQ(MAV_P264_Enc_Open(&param, &encoder), 0);
    std::vector<std::vector<uint8_t>> units;
    std::vector<I420Picture> fed;
    for (int i = 0; i < 3; ++i) {
        const I420Picture picture = movingPicture(w, h, i);
        // The same picture in padded rows, the padding a contrasting value.
        const int lines[3] = {w + pad, w / 2 + pad, w / 2 + pad};
        const int widths[3] = {w, w / 2, w / 2}, heights[3] = {h, h / 2, h / 2};
        const uint8_t* src[3] = {picture.y(), picture.u(), picture.v()};
        std::vector<uint8_t> planes[3];
        for (int k = 0; k < 3; ++k) {
            // The padding is 0 in Y and 255 in chroma, so any padding byte read as picture would
            // show up as a large error after decoding.
            planes[k].assign(size_t(lines[k]) * heights[k], uint8_t(k == 0 ? 0 : 255));
            for (int r = 0; r < heights[k]; ++r) {
                // Row r of each tightly packed source plane is copied to offset r * line, leaving
                // the padding at the end of each row.
                std::memcpy(planes[k].data() + size_t(r) * lines[k], src[k] + size_t(r) * widths[k], widths[k]);
            }
        }
        // The record is filled by hand rather than through inputFor so that it can carry the
        // padded line sizes.
        MAV_P264_EncInput in{};
        in.y = planes[0].data();
        in.u = planes[1].data();
        in.v = planes[2].data();
        in.width = w;
        in.lineY = lines[0];
        in.lineU = lines[1];
        in.lineV = lines[2];
        MAV_P264_EncOutput out{};
        ASSERT_EQ(MAV_P264_Enc_Start(encoder, &in, &out), 0);
        units.emplace_back(out.data, out.data + out.length);
        fed.push_back(picture);
    }
    MAV_P264_Enc_Close(encoder);
    // The decoded frames are compared with the unpadded originals; a mean error under 4 per plane
    // allows for lossy coding but not for padding bleeding into the picture.
    const std::vector<I420Picture> decoded = decodeAccessUnits(units);
    ASSERT_EQ(decoded.size(), fed.size());
    for (size_t i = 0; i < fed.size(); ++i) {
        const PlaneErrors e = meanAbsoluteErrors(decoded[i], fed[i]);
        for (int k = 0; k < 3; ++k) EXPECT_LT(e.plane[k], 4.0) << "frame " << i << " plane " << k;
    }
}

}  // namespace
