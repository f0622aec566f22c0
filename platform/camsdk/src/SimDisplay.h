// The simulated camera's display frame: the raw frame through AGC, the
// image parameters and a palette into UYVY, then flipped. Flip changes the
// display only; the raw frame and every coordinate stay in sensor
// orientation.
//
// Buffers are owned here and resized only when the frame size changes; the
// grey mapping is a table over the frame's raw range, rebuilt only when the
// range or a parameter changes. A caller that knows which part of its frames
// stands still (Still) has that part toned and sharpened once, until it,
// the range or a parameter changes; each frame then tones only what moved
// and adds the noise, which changes every frame.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "SimDisplayRow.h"
#include "thermcore.h"

namespace camsdk {

class SimDisplay {
public:
    // Defaults are the factory image parameters (palette aside).
    struct Settings {
        int palette = 0;  // 0..19, the camera's numbers
        int brightness = 50, contrast = 50, sharpness = 60;
        bool wideDynamic = true;
        int globalContrast = 50;
        int noise2D = 50, noise3D = 50;
        int ispMode = 0;            // 1 "original": no tone or detail steps
        int flip = 0;               // 0 none, 1 rows reversed, 2 columns reversed, 3 both
        double displayNoise = 1.5;  // levels at no noise reduction
        bool crossCursor = false;
        int crossColour = 0;  // 0 green, 1 blue, 2 red
        bool hotSpot = false, coldSpot = false;
        bool isotherm = false;
        int isothermMode = 0;  // 0 T > upper, 1 T < lower, 2 inside, 3 outside
        float isothermLower = 0.0f, isothermUpper = 0.0f;
        bool pseudoIsotherm = false;
        float pseudoMin = 0.0f, pseudoMax = 0.0f;
    };

    // The part of a frame that stands still: the frame equals raw outside
    // [x0, x1) x [y0, y1). revision changes whenever raw's content does.
    struct Still {
        const uint16_t* raw = nullptr;  // width * height words, row by row
        uint64_t revision = 0;
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    };

    SimDisplay();

    const Settings& settings() const { return settings_; }
    void setSettings(const Settings& settings);
    // The block and camera emissivity that the isotherms read temperatures
    // with (T(g), reflected 25 C); the block's data flag tells grey from
    // temperature raw values.
    void setCamera(const RedunData& block, float emissivity);

    // Colours a width x height raw frame of frame number n into uyvy
    // (width * height * 2 bytes; width even). With still, what stands still
    // is taken from the cache; the frame is the same either way.
    void render(const uint16_t* raw, int width, int height, uint64_t n, uint8_t* uyvy, const Still* still = nullptr);

    // Row of the palette tables for a camera palette number; -1 if none.
    static int colourBarIndex(int palette);
    // Deterministic display noise in [-1, 1), as render adds it.
    static double noise(int x, int y, uint64_t n);

private:
    void rebuildLevels(uint32_t lo, uint32_t hi);
    void rebuildTemperatures();
    // Per-row extremes (keys) of the frame, from the still part's where the
    // rows are still.
    void rowExtremes(const uint16_t* raw, int width, int height, const Still* still);
    // Toned and sharpened levels, before the noise, of rows [ya, yb) and
    // columns [xa, xb) of a raw frame into out (row stride `stride`, column
    // xa first).
    void shade(const uint16_t* raw, int width, int height, int ya, int yb, int xa, int xb, float* out,
               size_t stride);
    // Levels before the noise of what moved (with still) or the final
    // levels of every pixel (without), and the frame's noise.
    void prepareLevels(const uint16_t* raw, int width, int height, uint64_t n, const Still* still);
    const float* noiseRow(int y) const;
    // Final levels of sensor row y, in out or in level_.
    const uint8_t* levelRow(int y, int width, bool still, uint8_t* out) const;
    // The colour pass's tables of a palette, rebuilt when it changes.
    const SimDisplayRow::Palette& paletteTables(const uint32_t* palette);

    Settings settings_;
    RedunData block_;
    float emissivity_ = 0.97f;
    bool signedRaw_ = false;  // raw words are signed: keys are raw ^ 0x8000

    std::vector<float> levels_;  // level after tone steps, per raw key
    bool levelsValid_ = false;
    uint32_t levelsLo_ = 0, levelsHi_ = 0;
    std::vector<float> temperatures_;  // reading per raw key, for the isotherms
    bool temperaturesValid_ = false;

    uint64_t levelsBuilds_ = 0;  // bumped by every rebuild of levels_

    std::vector<float> rows_;       // working rows of the tone and sharpening pass
    std::vector<uint8_t> level_;    // final level per sensor pixel, when everything moves
    std::vector<uint8_t> rowLevel_;  // final levels of one row
    std::vector<uint32_t> colour_;  // one display row
    std::vector<uint16_t> rowLo_, rowHi_;  // extremes of each row of the frame

    // The still part: its rows' extremes, whole and per block of columns
    // (row by row), and its levels before the noise.
    std::vector<uint16_t> stillLo_, stillHi_;
    std::vector<uint16_t> stillBlockLo_, stillBlockHi_;
    uint64_t stillExtremesRevision_ = 0;
    bool stillExtremesValid_ = false;
    bool stillExtremesSigned_ = false;
    const uint16_t* stillRaw_ = nullptr;  // the frame's still part, during render
    bool stillByKeys_ = false;            // its levels before the noise straight from levels_
    std::vector<float> stillShade_;       // else kept here
    uint64_t stillShadeRevision_ = 0, stillShadeLevels_ = 0;
    bool stillShadeValid_ = false;
    std::vector<float> moving_;  // levels before the noise where the frame moves, or a band of rows
    int movingX0_ = 0, movingY0_ = 0, movingX1_ = 0, movingY1_ = 0;
    float noiseAmplitude_ = 0.0f;
    size_t noiseX_ = 0, noiseY_ = 0;  // the frame's offset into the noise tile

    std::vector<uint32_t> pairs_;  // 65536 packed pairs
    std::vector<uint8_t> planes_;  // luma, blue and red chroma per level
    const uint32_t* pairsPalette_ = nullptr;
    SimDisplayRow::Palette paletteTables_;
};

}  // namespace camsdk
