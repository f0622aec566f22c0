// The simulated camera's frames are a pure function of scene, settings and
// frame number, and recorded clips and screenshots were made from them: the
// bytes of a set of frames are pinned here, so that a faster renderer has to
// make exactly the frames the earlier ones made.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "SimDisplay.h"
#include "SimRadiometry.h"
#include "SimScene.h"
#include "SimTestSupport.h"

using camsdk::SimDisplay;
using camsdk::SimRadiometry;
using camsdk::SimScene;

namespace {

// FNV-1a, 64 bits.
class Digest {
public:
    void add(const void* data, size_t bytes)
    {
        const auto* p = static_cast<const uint8_t*>(data);
        for (size_t i = 0; i < bytes; ++i) {
            h_ ^= p[i];
            h_ *= 0x100000001B3ull;
        }
    }
    uint64_t value() const { return h_; }

private:
    uint64_t h_ = 0xCBF29CE484222325ull;
};

struct PinCase {
    const char* name;
    int width, height;
    void (*scene)(SimScene::Params&);
    void (*radiometry)(SimRadiometry::Settings&);
    void (*display)(SimDisplay::Settings&);
    uint64_t rawDigest, displayDigest;  // of the frames below
};

// Frames at the start, a few steps on, and half a turn later.
constexpr uint64_t kFrames[] = {0, 1, 7, 125, 300};

[[maybe_unused]] void sameScene(SimScene::Params&) {}
[[maybe_unused]] void sameRadiometry(SimRadiometry::Settings&) {}
[[maybe_unused]] void sameDisplay(SimDisplay::Settings&) {}

const PinCase kCases[] = {
    {"factory 640x512", 640, 512, sameScene, sameRadiometry, sameDisplay, 0x325d755e9396da67ull, 0xc00f586e58c5c15eull},
    {"iron, sharpened, flipped both ways, odd pair count", 322, 240, sameScene, sameRadiometry,
     [](SimDisplay::Settings& s) {
         s.palette = 6;
         s.sharpness = 100;
         s.flip = 3;
     },
     0xc97e721a4b3404c5ull, 0xc2b7bdc0e9e323eeull},
    {"columns flipped, loud noise clamped at both ends", 384, 288, [](SimScene::Params& p) { p.defectsOn = false; },
     sameRadiometry,
     [](SimDisplay::Settings& s) {
         s.palette = 3;
         s.flip = 2;
         s.displayNoise = 60.0;
         s.noise2D = s.noise3D = 0;
         s.contrast = 90;
         s.brightness = 70;
     },
     0x48c49b7cad13d669ull, 0x04fd3890c7d2b582ull},
    {"rows flipped, softened, overlays", 640, 480,
     [](SimScene::Params& p) {
         p.blackbodyOn = true;
         p.hotPathU = 0.45;  // the disc leaves the frame at the sides
     },
     [](SimRadiometry::Settings& r) { r.gainMode = 1; },
     [](SimDisplay::Settings& s) {
         s.palette = 11;
         s.flip = 1;
         s.sharpness = 20;
         s.crossCursor = true;
         s.hotSpot = s.coldSpot = true;
     },
     0xa48b4d9dbfb2d815ull, 0x599d482f0d2fa281ull},
    {"temperature raw words, original mode", 256, 192, sameScene, [](SimRadiometry::Settings& r) { r.rawType = 1; },
     [](SimDisplay::Settings& s) {
         s.palette = 19;
         s.ispMode = 1;
     },
     0xb637abc128b9fb0full, 0x12831afa4c67b755ull},
    {"isotherm", 320, 256, sameScene, sameRadiometry,
     [](SimDisplay::Settings& s) {
         s.isotherm = true;
         s.isothermMode = 2;
         s.isothermLower = 30.0f;
         s.isothermUpper = 50.0f;
     },
     0xa7dee9bef473fde4ull, 0xcaa67f1d90cf79e6ull},
};

}  // namespace

// Every frame of every case is made twice, by a display that keeps the still
// part between frames (as a session does) and by a fresh one; both must give
// the pinned bytes.
TEST(SimFrames, BytesStayAsTheyWere)
{
    for (const PinCase& c : kCases) {
        SCOPED_TRACE(c.name);
        SimScene::Params params;
        c.scene(params);
        SimScene scene(c.width, c.height, params);
        SimRadiometry::Settings radiometrySettings;
        c.radiometry(radiometrySettings);
        SimRadiometry radiometry;
        radiometry.setSettings(radiometrySettings);
        SimDisplay::Settings displaySettings;
        c.display(displaySettings);
        const RedunData block = SimRadiometry::makeBlock(c.width, c.height, radiometrySettings);
        SimDisplay kept;
        kept.setCamera(block, 0.97f);
        kept.setSettings(displaySettings);
        const size_t pixels = size_t(c.width) * size_t(c.height);
        std::vector<uint16_t> raw(pixels);
        std::vector<uint8_t> a(pixels * 2), b(pixels * 2);
        Digest rawDigest, displayDigest;
        for (const uint64_t n : kFrames) {
            scene.setFrame(n, 60);
            radiometry.render(scene, raw.data());
            rawDigest.add(raw.data(), pixels * 2);
            const SimDisplay::Still still = simtest::stillOf(radiometry, scene);
            kept.render(raw.data(), c.width, c.height, n, a.data(), &still);
            SimDisplay fresh;
            fresh.setCamera(block, 0.97f);
            fresh.setSettings(displaySettings);
            fresh.render(raw.data(), c.width, c.height, n, b.data());
            ASSERT_TRUE(a == b) << n;
            displayDigest.add(a.data(), a.size());
        }
        EXPECT_EQ(rawDigest.value(), c.rawDigest) << std::hex << rawDigest.value();
        EXPECT_EQ(displayDigest.value(), c.displayDigest) << std::hex << displayDigest.value();
    }
}
