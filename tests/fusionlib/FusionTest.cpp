// fusion on picture files made here: a visible PNG written with OpenCV and a
// thermal JPEG encoded by OpenCV with the camera's segments put in front of
// its picture data. Also writes screenshots/fused.png.
#include <gtest/gtest.h>

#include <opencv2/core.hpp>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Fusion.h"
#include "ThermalJpegWriter.h"
#include "fusionlib.h"

using namespace fusionlib;
using fixtures::ThermalJpegFields;

namespace {

constexpr size_t kCanvasBytes = 1280 * 960 * 3;

std::vector<uint8_t> jpegOf(const cv::Mat& picture)
{
    std::vector<uint8_t> jpeg;
    EXPECT_TRUE(cv::imencode(".jpg", picture, jpeg, {cv::IMWRITE_JPEG_QUALITY, 100}));
    return jpeg;
}

// Thermal cell (0, 0) at visible (104, 54), cell (19, 14) at (256, 166): the
// 160 x 120 thermal picture covers visible x 100..259, y 50..169.
FusionParams smallRegistration()
{
    FusionParams p{};
    p[0] = 104;
    p[1] = 54;
    p[4] = 256;
    p[5] = 166;
    p[6] = 19;
    p[7] = 14;
    return p;
}

struct Files {
    fixtures::TempDir dir;
    std::string visible = dir.file("visible.png");
    std::string thermal = dir.file("thermal.jpg");
};

// Visible: 640 x 480 of BGR (60, 120, 180), luminance 131. Thermal: 160 x 120
// of BGR (40, 200, 90).
void writeSmallScene(Files& files, const FusionParams& params)
{
    ASSERT_TRUE(cv::imwrite(files.visible, cv::Mat(480, 640, CV_8UC3, cv::Scalar(60, 120, 180))));
    ThermalJpegFields fields;
    fields.width = 160;
    fields.height = 120;
    fields.raw.assign(160 * 120 * 2, 0x21);
    fields.params = params;
    fixtures::writeFile(files.thermal,
                        fixtures::thermalJpegBytes(fields, jpegOf(cv::Mat(120, 160, CV_8UC3, cv::Scalar(40, 200, 90)))));
}

struct Fused {
    int result;
    std::vector<uint8_t> bgr;
    std::string output;
};

Fused fuse(const std::string& visible, const std::string& thermal, float alpha, int useEdges)
{
    Fused f{0, std::vector<uint8_t>(kCanvasBytes, 0x5C), {}};
    testing::internal::CaptureStdout();
    f.result = fusion(visible.c_str(), thermal.c_str(), alpha, useEdges, f.bgr.data());
    f.output = testing::internal::GetCapturedStdout();
    return f;
}

cv::Vec3i at(const Fused& f, int x, int y)
{
    const uint8_t* p = &f.bgr[(size_t(y) * 1280 + size_t(x)) * 3];
    return {p[0], p[1], p[2]};
}

void expectNear(const cv::Vec3i& got, const cv::Vec3i& want, int tolerance, const char* where)
{
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(got[k], want[k], tolerance) << where << " channel " << k;
}

TEST(FusionTest, CanvasSize)
{
    const int32_t* xy = FUSION_getXY();
    ASSERT_NE(xy, nullptr);
    EXPECT_EQ(xy[0], 1280);
    EXPECT_EQ(xy[1], 960);
}

TEST(FusionTest, ThermalColourWhereCoveredVisibleGreyAroundBlackBeyond)
{
    Files files;
    writeSmallScene(files, smallRegistration());

    const Fused thermal = fuse(files.visible, files.thermal, 0.0f, 0);
    ASSERT_EQ(thermal.result, 0) << thermal.output;
    EXPECT_NE(thermal.output.find("This is a 160*120 Carema.\n"), std::string::npos);
    EXPECT_EQ(currentFusionParams(), smallRegistration());
    // The colour goes through I420 twice and JPEG once: close, not exact.
    expectNear(at(thermal, 100, 50), {40, 200, 90}, 8, "covered, first pixel");
    expectNear(at(thermal, 259, 169), {40, 200, 90}, 8, "covered, last pixel");
    // Outside the thermal picture: the visible luminance, neutral colour.
    EXPECT_EQ(at(thermal, 99, 100), cv::Vec3i(131, 131, 131));
    EXPECT_EQ(at(thermal, 300, 400), cv::Vec3i(131, 131, 131));
    // Beyond the 640 x 480 visible picture the canvas is black.
    EXPECT_EQ(at(thermal, 640, 100), cv::Vec3i(0, 0, 0));
    EXPECT_EQ(at(thermal, 1279, 959), cv::Vec3i(0, 0, 0));

    // alpha 1: the visible picture, its own colour where the thermal one
    // covers it.
    const Fused visible = fuse(files.visible, files.thermal, 1.0f, 0);
    ASSERT_EQ(visible.result, 0);
    expectNear(at(visible, 150, 100), {60, 120, 180}, 3, "covered");
    EXPECT_EQ(at(visible, 300, 400), cv::Vec3i(131, 131, 131));
}

TEST(FusionTest, SourceOffsetShiftsTheFusedPicture)
{
    Files files;
    FusionParams params = smallRegistration();
    params[12] = 60;
    params[13] = 40;
    writeSmallScene(files, params);
    const Fused f = fuse(files.visible, files.thermal, 0.0f, 0);
    ASSERT_EQ(f.result, 0);
    expectNear(at(f, 40, 10), {40, 200, 90}, 8, "thermal at visible 100, 50");
    EXPECT_EQ(at(f, 39, 10), cv::Vec3i(131, 131, 131));
    EXPECT_EQ(at(f, 579, 439), cv::Vec3i(131, 131, 131));
    EXPECT_EQ(at(f, 580, 10), cv::Vec3i(0, 0, 0));  // visible x 640
    EXPECT_EQ(at(f, 10, 440), cv::Vec3i(0, 0, 0));  // visible y 480
}

// After a good fusion, one that fails returns its reason and writes nothing:
// the earlier registration is kept but not used for a picture it does not
// belong to.
TEST(FusionTest, FailuresReturnTheirCodeAndLeaveTheCanvasAlone)
{
    Files files;
    writeSmallScene(files, smallRegistration());
    ASSERT_EQ(fuse(files.visible, files.thermal, 0.5f, 0).result, 0);

    const std::vector<uint8_t> plainJpeg = jpegOf(cv::Mat(120, 160, CV_8UC3, cv::Scalar(1, 2, 3)));
    auto thermalWith = [&](const std::function<void(ThermalJpegFields&)>& change) {
        ThermalJpegFields fields;
        fields.width = 160;
        fields.height = 120;
        fields.params = smallRegistration();
        fields.params[0] = 999;  // would show if it were taken
        change(fields);
        return fixtures::thermalJpegBytes(fields, plainJpeg);
    };
    struct Failure {
        const char* name;
        std::vector<uint8_t> thermal;
        int result;
        const char* line;
    };
    std::vector<uint8_t> cutShort = thermalWith([](ThermalJpegFields& f) { f.raw.assign(1000, 0); });
    cutShort.resize(300);
    const std::vector<Failure> failures = {
        {"a plain JPEG", plainJpeg, -3, "jpg not is ir!!"},
        {"another maker", thermalWith([](ThermalJpegFields& f) { f.maker = 2; }), -2, "not zarvo img !!"},
        {"an unknown camera", thermalWith([](ThermalJpegFields& f) { f.width = 1024; }), -2,
         "This is an unknow Carema!\n"},
        {"a cut blob", cutShort, -1, "rawSize out of range\n"},
        {"not a picture at all", {0x00, 0x01, 0x02}, -1, "jpg start flag error!!"},
    };
    for (const Failure& c : failures) {
        const std::string path = files.dir.file(std::string(c.name) + ".jpg");
        fixtures::writeFile(path, c.thermal);
        const Fused f = fuse(files.visible, path, 0.5f, 0);
        EXPECT_EQ(f.result, c.result) << c.name;
        EXPECT_NE(f.output.find(c.line), std::string::npos) << c.name << ": " << f.output;
        EXPECT_EQ(f.bgr, std::vector<uint8_t>(kCanvasBytes, 0x5C)) << c.name;
        EXPECT_EQ(currentFusionParams(), smallRegistration()) << c.name;
    }

    EXPECT_EQ(fuse(files.visible, files.dir.file("missing.jpg"), 0.5f, 0).result, -1);
    const Fused noVisible = fuse(files.dir.file("missing.png"), files.thermal, 0.5f, 0);
    EXPECT_EQ(noVisible.result, -1);
    EXPECT_NE(noVisible.output.find("can't load picture file\n"), std::string::npos);
    EXPECT_EQ(noVisible.bgr, std::vector<uint8_t>(kCanvasBytes, 0x5C));

    // A registration of zeros (a camera that stored none) fixes no transform.
    writeSmallScene(files, FusionParams{});
    const Fused zeros = fuse(files.visible, files.thermal, 0.5f, 0);
    EXPECT_EQ(zeros.result, -1);
    EXPECT_NE(zeros.output.find("fusion points coincide\n"), std::string::npos);
    EXPECT_EQ(zeros.bgr, std::vector<uint8_t>(kCanvasBytes, 0x5C));

    testing::internal::CaptureStdout();
    EXPECT_EQ(fusion(files.visible.c_str(), files.thermal.c_str(), 0.5f, 0, nullptr), -1);
    EXPECT_EQ(fusion(nullptr, files.thermal.c_str(), 0.5f, 0, nullptr), -1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "the ptr is NULL \nthe ptr is NULL \n");
}

// A street scene in daylight and its thermal picture from a 640 x 512 camera
// registered over the middle of it at 1.5 visible pixels per thermal pixel.
TEST(FusionScreenshot, FusedScene)
{
    cv::Mat visible(960, 1280, CV_8UC3);
    for (int y = 0; y < 960; ++y)
        visible.row(y).setTo(y < 560 ? cv::Scalar(235 - y / 5, 190 - y / 8, 140 - y / 10) : cv::Scalar(90, 110, 100));
    cv::rectangle(visible, {300, 300, 420, 300}, cv::Scalar(80, 120, 190), cv::FILLED);         // house
    cv::rectangle(visible, {360, 360, 90, 80}, cv::Scalar(210, 200, 170), cv::FILLED);          // window
    cv::rectangle(visible, {560, 420, 80, 180}, cv::Scalar(40, 60, 100), cv::FILLED);           // door
    cv::circle(visible, {880, 470}, 34, cv::Scalar(120, 150, 200), cv::FILLED);                 // head
    cv::rectangle(visible, {842, 505, 76, 170}, cv::Scalar(140, 60, 40), cv::FILLED);           // body
    cv::rectangle(visible, {990, 600, 230, 90}, cv::Scalar(60, 60, 160), cv::FILLED);           // car
    cv::putText(visible, "CALIDRA", {60, 900}, cv::FONT_HERSHEY_SIMPLEX, 2.0, cv::Scalar(250, 250, 250), 4);

    // Thermal: cool sky, warm house wall and window, hot person and car
    // engine, through OpenCV's inferno map.
    cv::Mat heat(512, 640, CV_8UC1);
    for (int y = 0; y < 512; ++y) heat.row(y).setTo(y < 310 ? 30 + y / 10 : 80);
    auto toThermal = [](int x, int y) { return cv::Point((x - 160) * 2 / 3, (y - 96) * 2 / 3); };
    cv::rectangle(heat, toThermal(300, 300), toThermal(720, 600), 120, cv::FILLED);
    cv::rectangle(heat, toThermal(360, 360), toThermal(450, 440), 170, cv::FILLED);
    cv::circle(heat, toThermal(880, 470), 24, 245, cv::FILLED);
    cv::rectangle(heat, toThermal(842, 505), toThermal(918, 675), 215, cv::FILLED);
    cv::rectangle(heat, toThermal(990, 600), toThermal(1080, 690), 230, cv::FILLED);
    cv::GaussianBlur(heat, heat, {0, 0}, 4.0);
    cv::Mat thermalPicture;
    cv::applyColorMap(heat, thermalPicture, cv::COLORMAP_INFERNO);

    Files files;
    ASSERT_TRUE(cv::imwrite(files.visible, visible));
    ThermalJpegFields fields;
    fields.raw.assign(640 * 512 * 2, 0x40);  // several full chunks
    fields.params = {166, 102, 0, 0, 1114, 858, 79, 63, 0, 0, 0, 0, 0, 0, 0, 0};
    fixtures::writeFile(files.thermal, fixtures::thermalJpegBytes(fields, jpegOf(thermalPicture)));

    const Fused f = fuse(files.visible, files.thermal, 0.5f, 1);
    ASSERT_EQ(f.result, 0) << f.output;
    EXPECT_NE(f.output.find("i:4\n"), std::string::npos);
    // Outside the thermal footprint: grey edges of the visible picture only.
    const cv::Vec3i corner = at(f, 60, 40);
    EXPECT_EQ(corner[0], corner[1]);
    EXPECT_EQ(corner[1], corner[2]);
    // The person is hot: warm, light colour.
    const cv::Vec3i person = at(f, 880, 560);
    EXPECT_GT(person[2], person[0]);

    const std::string folder = CALIDRA_SCREENSHOT_DIR;
    std::filesystem::create_directories(folder);
    const cv::Mat canvas(960, 1280, CV_8UC3, const_cast<uint8_t*>(f.bgr.data()));
    EXPECT_TRUE(cv::imwrite(folder + "/fused.png", canvas));
}

}  // namespace
