#include "SimDisplay.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "PaletteTable.h"
#include "SimDisplayRow.h"

namespace camsdk {

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "a packed pair is stored as one word");

namespace {

constexpr int kKeys = 65536;
constexpr int kWhiteHot = 0;
constexpr int kIronRed = 6;
constexpr int kCrossHalf = 10;
constexpr int kSpotHalf = 4;
// Overlay colours, 0x00YYUUVV: green, blue, red.
constexpr uint32_t kCrossColours[3] = {0x913622u, 0x29F06Eu, 0x525AF0u};
constexpr uint32_t kHotSpotColour = 0x525AF0u;
constexpr uint32_t kColdSpotColour = 0x29F06Eu;
// Columns per block of the still part's kept row extremes.
constexpr size_t kExtremesBlock = 64;

// Camera palette number -> palette table row: the two table rows that
// were never palettes are skipped.
constexpr int kColourBar[20] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 15, 16, 17, 18, 20, 21};

const uint32_t* rowOrWhiteHot(int colourType)
{
    const uint32_t* row = fusionlib::PaletteTable::row(colourType);
    return row ? row : fusionlib::PaletteTable::row(kWhiteHot);
}

// Branch-free: the noise makes the clamp's outcome unpredictable.
inline uint8_t toIndex(float level)
{
    return uint8_t(std::min(std::max(level, 0.0f), 255.0f) + 0.5f);
}

// lowbias32: cheap, well mixed, reproducible.
inline uint32_t mix(uint32_t h)
{
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return h;
}

// Display noise is a fixed tile of hashed values in [-1, 1), shifted by a
// hash of the frame number: per pixel it costs one load. Each tile row is
// stored twice, so that any kNoiseTile columns from any offset are
// contiguous.
constexpr size_t kNoiseTile = SimDisplayRow::kNoiseTile;

const float* noiseTile()
{
    static const std::vector<float> tile = [] {
        std::vector<float> t(kNoiseTile * 2 * kNoiseTile);
        for (size_t y = 0; y < kNoiseTile; ++y) {
            for (size_t x = 0; x < kNoiseTile; ++x) {
                const uint32_t h = mix(uint32_t(x) * 0x9E3779B1u ^ uint32_t(y) * 0x85EBCA77u);
                const float v = float(h >> 8) * (1.0f / float(1u << 23)) - 1.0f;
                t[y * 2 * kNoiseTile + x] = t[y * 2 * kNoiseTile + x + kNoiseTile] = v;
            }
        }
        return t;
    }();
    return tile.data();
}

struct NoiseOffset {
    size_t x, y;
};

NoiseOffset noiseOffset(uint64_t n)
{
    const uint32_t h = mix(uint32_t(n) * 0xC2B2AE3Du ^ uint32_t(n >> 32) * 0x27D4EB2Fu);
    return {h & (kNoiseTile - 1), (h >> 7) & (kNoiseTile - 1)};
}

// UYVY from a row of 0x00YYUUVV colours: the chroma of each pair averaged,
// rounded half up.
void packRow(const uint32_t* __restrict colour, size_t width, uint8_t* __restrict uyvy)
{
    for (size_t i = 0; i + 1 < width; i += 2) {
        const uint32_t c0 = colour[i], c1 = colour[i + 1];
        uint8_t* o = uyvy + i * 2;
        o[0] = uint8_t((((c0 >> 8) & 0xFF) + ((c1 >> 8) & 0xFF) + 1) / 2);
        o[1] = uint8_t(c0 >> 16);
        o[2] = uint8_t(((c0 & 0xFF) + (c1 & 0xFF) + 1) / 2);
        o[3] = uint8_t(c1 >> 16);
    }
}

// A cross of arms `half` long around (x, y), in display coordinates.
struct Cross {
    int x, y, half;
    uint32_t colour;
};

// The part of a cross that lies on display row y.
void drawCrossRow(const Cross& c, int y, uint32_t* row, int width)
{
    if (y == c.y) {
        for (int x = std::max(c.x - c.half, 0); x <= std::min(c.x + c.half, width - 1); ++x) row[x] = c.colour;
    } else if (std::abs(y - c.y) <= c.half && c.x >= 0 && c.x < width) {
        row[c.x] = c.colour;
    }
}

}  // namespace

SimDisplay::SimDisplay() : levels_(kKeys), temperatures_(kKeys)
{
    std::memset(&block_, 0, sizeof block_);
}

int SimDisplay::colourBarIndex(int palette)
{
    return palette >= 0 && palette < int(std::size(kColourBar)) ? kColourBar[palette] : -1;
}

double SimDisplay::noise(int x, int y, uint64_t n)
{
    const NoiseOffset off = noiseOffset(n);
    const size_t tx = (size_t(x) + off.x) & (kNoiseTile - 1), ty = (size_t(y) + off.y) & (kNoiseTile - 1);
    return noiseTile()[ty * 2 * kNoiseTile + tx];
}

void SimDisplay::setSettings(const Settings& settings)
{
    settings_ = settings;
    levelsValid_ = false;
}

void SimDisplay::setCamera(const RedunData& block, float emissivity)
{
    block_ = block;
    emissivity_ = emissivity;
    signedRaw_ = block.tempDataFlag != 0;
    levelsValid_ = false;
    temperaturesValid_ = false;
}

void SimDisplay::rebuildLevels(uint32_t lo, uint32_t hi)
{
    const Settings& s = settings_;
    const bool tone = s.ispMode != 1;
    const double gamma = 1.0 - 0.004 * s.globalContrast;
    const double span = double(hi - lo);
    for (uint32_t k = lo; k <= hi; ++k) {
        double u = span > 0.0 ? double(k - lo) / span : 0.0;
        if (tone && s.wideDynamic) u = std::pow(u, gamma);
        double l = 255.0 * u;
        if (tone) l = 128.0 + (l - 128.0) * s.contrast / 50.0 + (s.brightness - 50) * 2.0;
        levels_[k] = float(l);
    }
    levelsValid_ = true;
    ++levelsBuilds_;
    levelsLo_ = lo;
    levelsHi_ = hi;
}

void SimDisplay::rebuildTemperatures()
{
    if (signedRaw_) {
        for (int k = 0; k < kKeys; ++k) temperatures_[size_t(k)] = float(int16_t(uint16_t(k ^ 0x8000))) / 10.0f;
    } else {
        const thermcore::GreyModel model(block_);
        thermcore::MeasureParams p;
        p.emissivity = emissivity_;
        const double reflect = model.reflectedGrey(25.0f);
        for (int k = 0; k < kKeys; ++k) {
            float t = 0.0f;
            if (k <= 16383) model.temperature(model.compensatedGrey(k, false), p, reflect, &t);
            temperatures_[size_t(k)] = t;
        }
    }
    temperaturesValid_ = true;
}

void SimDisplay::rowExtremes(const uint16_t* raw, int width, int height, const Still* still)
{
    const size_t w = size_t(width);
    const uint16_t flipKey = signedRaw_ ? 0x8000u : 0u;
    rowLo_.resize(size_t(height));
    rowHi_.resize(size_t(height));
    // Extremes of columns [xa, xb) of a row.
    auto scan = [&](const uint16_t* row, size_t xa, size_t xb, uint16_t& lo, uint16_t& hi) {
        uint16_t l = lo, h = hi;
        for (size_t x = xa; x < xb; ++x) {
            const uint16_t key = uint16_t(row[x] ^ flipKey);
            l = std::min(l, key);
            h = std::max(h, key);
        }
        lo = l;
        hi = h;
    };
    if (!still) {
        for (int y = 0; y < height; ++y) {
            rowLo_[size_t(y)] = 0xFFFFu;
            rowHi_[size_t(y)] = 0;
            scan(raw + size_t(y) * w, 0, w, rowLo_[size_t(y)], rowHi_[size_t(y)]);
        }
        return;
    }
    // The still part's rows, whole and in blocks of columns.
    const size_t blocks = (w + kExtremesBlock - 1) / kExtremesBlock;
    if (!stillExtremesValid_ || stillExtremesRevision_ != still->revision || stillLo_.size() != size_t(height) ||
        stillBlockLo_.size() != blocks * size_t(height) || stillExtremesSigned_ != signedRaw_) {
        stillLo_.assign(size_t(height), 0xFFFFu);
        stillHi_.assign(size_t(height), 0);
        stillBlockLo_.assign(blocks * size_t(height), 0xFFFFu);
        stillBlockHi_.assign(blocks * size_t(height), 0);
        for (int y = 0; y < height; ++y) {
            const uint16_t* row = still->raw + size_t(y) * w;
            const size_t at = size_t(y) * blocks;
            for (size_t b = 0; b < blocks; ++b) {
                scan(row, b * kExtremesBlock, std::min((b + 1) * kExtremesBlock, w), stillBlockLo_[at + b],
                     stillBlockHi_[at + b]);
                stillLo_[size_t(y)] = std::min(stillLo_[size_t(y)], stillBlockLo_[at + b]);
                stillHi_[size_t(y)] = std::max(stillHi_[size_t(y)], stillBlockHi_[at + b]);
            }
        }
        stillExtremesValid_ = true;
        stillExtremesRevision_ = still->revision;
        stillExtremesSigned_ = signedRaw_;
    }
    std::copy(stillLo_.begin(), stillLo_.end(), rowLo_.begin());
    std::copy(stillHi_.begin(), stillHi_.end(), rowHi_.begin());
    // Rows that moved: the blocks they share with the still part, and the
    // frame's own columns in the blocks that reach what moved.
    const int y0 = std::clamp(still->y0, 0, height), y1 = std::clamp(still->y1, y0, height);
    const size_t x0 = size_t(std::clamp(still->x0, 0, width)), x1 = size_t(std::clamp(still->x1, int(x0), width));
    const size_t b0 = x0 / kExtremesBlock, b1 = std::max(b0, (x1 + kExtremesBlock - 1) / kExtremesBlock);
    for (int y = y0; y < y1; ++y) {
        uint16_t lo = 0xFFFFu, hi = 0;
        const size_t at = size_t(y) * blocks;
        for (size_t b = 0; b < blocks; ++b) {
            if (b >= b0 && b < b1) continue;
            lo = std::min(lo, stillBlockLo_[at + b]);
            hi = std::max(hi, stillBlockHi_[at + b]);
        }
        scan(raw + size_t(y) * w, b0 * kExtremesBlock, std::min(b1 * kExtremesBlock, w), lo, hi);
        rowLo_[size_t(y)] = lo;
        rowHi_[size_t(y)] = hi;
    }
}

void SimDisplay::shade(const uint16_t* raw, int width, int height, int ya, int yb, int xa, int xb, float* out,
                       size_t stride)
{
    // Sharpening pulls each level away from the mean of its 3 x 3
    // neighbourhood (the part of it inside the frame); the mean is separable,
    // so three toned rows and their horizontal sums are all it keeps. The
    // sums are added in one fixed order, so a pixel's level is the same
    // whichever span it is computed in.
    const Settings& s = settings_;
    const size_t w = size_t(width);
    const bool tone = s.ispMode != 1;
    const float k = tone ? float((s.sharpness - 60) / 60.0) : 0.0f;
    const bool sharpen = k != 0.0f;  // at the factory sharpness it does not
    const uint16_t flipKey = signedRaw_ ? 0x8000u : 0u;
    const float* levels = levels_.data();
    if (rows_.size() != 8 * w) rows_.assign(8 * w, 0.0f);
    float* toned[3] = {rows_.data(), rows_.data() + w, rows_.data() + 2 * w};
    float* sums[3] = {rows_.data() + 3 * w, rows_.data() + 4 * w, rows_.data() + 5 * w};
    float* column = rows_.data() + 6 * w;
    const float* zeros = rows_.data() + 7 * w;
    const size_t ta = size_t(std::max(xa - 1, 0)), tb = std::min(size_t(xb) + 1, w);  // toned columns
    auto prepare = [&](int y) {
        const uint16_t* src = raw + size_t(y) * w;
        float* t = toned[y % 3];
        float* h = sums[y % 3];
        for (size_t x = ta; x < tb; ++x) t[x] = levels[src[x] ^ flipKey];
        if (!sharpen) return;
        if (w == 1) {
            h[0] = t[0];
            return;
        }
        size_t x = size_t(xa);
        if (x == 0) h[x++] = t[0] + t[1];
        const size_t inner = std::min(size_t(xb), w - 1);
        for (; x < inner; ++x) h[x] = t[x - 1] + t[x] + t[x + 1];
        if (size_t(xb) == w) h[w - 1] = t[w - 2] + t[w - 1];
    };
    if (ya > 0 && sharpen) prepare(ya - 1);
    prepare(ya);
    for (int y = ya; y < yb; ++y) {
        if (y + 1 < height && (sharpen || y + 1 < yb)) prepare(y + 1);
        const float* t = toned[y % 3];
        const float* mean = zeros;  // times k = 0 when not sharpening
        if (sharpen) {
            const float* above = y > 0 ? sums[(y + 2) % 3] : zeros;
            const float* here = sums[y % 3];
            const float* below = y + 1 < height ? sums[(y + 1) % 3] : zeros;
            for (size_t x = size_t(xa); x < size_t(xb); ++x) column[x] = above[x] + here[x] + below[x];
            mean = column;
        }
        const int rows = 1 + (y > 0) + (y + 1 < height);
        const float inner = 1.0f / float(3 * rows);
        float* o = out + size_t(y - ya) * stride - size_t(xa);  // indexed by column
        for (size_t x = size_t(xa); x < size_t(xb); ++x) o[x] = t[x] + k * (t[x] - mean[x] * inner);
        // The border columns see two (or one) of the three columns.
        const float edge = 1.0f / float((w == 1 ? 1 : 2) * rows);
        for (size_t x : {size_t(0), w - 1}) {
            if (x >= size_t(xa) && x < size_t(xb)) o[x] = t[x] + k * (t[x] - mean[x] * edge);
        }
    }
}

void SimDisplay::prepareLevels(const uint16_t* raw, int width, int height, uint64_t n, const Still* still)
{
    const Settings& s = settings_;
    const size_t w = size_t(width);
    const bool tone = s.ispMode != 1;
    noiseAmplitude_ = tone ? float(s.displayNoise * (100 - std::max(s.noise2D, s.noise3D)) / 100.0) : 0.0f;
    const NoiseOffset off = noiseOffset(n);
    noiseX_ = off.x;
    noiseY_ = off.y;
    movingY0_ = movingY1_ = movingX0_ = movingX1_ = 0;

    if (!still) {
        // Everything moves: bands of rows, toned and levelled in turn.
        constexpr int kBand = 16;
        if (level_.size() != w * size_t(height)) level_.resize(w * size_t(height));
        moving_.resize(size_t(kBand) * w);
        for (int y0 = 0; y0 < height; y0 += kBand) {
            const int y1 = std::min(y0 + kBand, height);
            shade(raw, width, height, y0, y1, 0, width, moving_.data(), w);
            for (int y = y0; y < y1; ++y)
                SimDisplayRow::levels(moving_.data() + size_t(y - y0) * w, 0, w, noiseRow(y), noiseX_, noiseAmplitude_,
                                      level_.data() + size_t(y) * w);
        }
        return;
    }

    // What stands still: without sharpening its level before the noise is
    // its key's entry in the levels table, read as the rows are made (half
    // the bytes of a kept level); with it, toned once for this range and
    // these settings.
    stillRaw_ = still->raw;
    stillByKeys_ = !tone || s.sharpness == 60;
    if (!stillByKeys_ && (!stillShadeValid_ || stillShadeRevision_ != still->revision ||
                          stillShadeLevels_ != levelsBuilds_ || stillShade_.size() != w * size_t(height))) {
        stillShade_.resize(w * size_t(height));
        shade(still->raw, width, height, 0, height, 0, width, stillShade_.data(), w);
        stillShadeValid_ = true;
        stillShadeRevision_ = still->revision;
        stillShadeLevels_ = levelsBuilds_;
    }
    // What moved, and the pixels whose neighbourhood it reaches.
    const int grow = tone && s.sharpness != 60 ? 1 : 0;
    if (still->x1 > still->x0 && still->y1 > still->y0) {
        movingY0_ = std::clamp(still->y0 - grow, 0, height);
        movingY1_ = std::clamp(still->y1 + grow, movingY0_, height);
        movingX0_ = std::clamp(still->x0 - grow, 0, width);
        movingX1_ = std::clamp(still->x1 + grow, movingX0_, width);
    }
    const size_t span = size_t(movingX1_ - movingX0_);
    moving_.resize(span * size_t(movingY1_ - movingY0_));
    if (!moving_.empty())
        shade(raw, width, height, movingY0_, movingY1_, movingX0_, movingX1_, moving_.data(), span);
}

const float* SimDisplay::noiseRow(int y) const
{
    return noiseTile() + size_t((size_t(y) + noiseY_) & (kNoiseTile - 1)) * 2 * kNoiseTile;
}

const uint8_t* SimDisplay::levelRow(int y, int width, bool still, uint8_t* out) const
{
    const size_t w = size_t(width);
    if (!still) return level_.data() + size_t(y) * w;
    const float* noise = noiseRow(y);
    const float a = noiseAmplitude_;
    // Columns [xa, xb) of the still part.
    auto stillSpan = [&](size_t xa, size_t xb) {
        if (stillByKeys_)
            SimDisplayRow::levelsOfKeys(stillRaw_ + size_t(y) * w + xa, signedRaw_ ? 0x8000u : 0u, levels_.data(), xa,
                                        xb, noise, noiseX_, a, out + xa);
        else
            SimDisplayRow::levels(stillShade_.data() + size_t(y) * w + xa, xa, xb, noise, noiseX_, a, out + xa);
    };
    if (y < movingY0_ || y >= movingY1_ || movingX1_ == movingX0_) {
        stillSpan(0, w);
        return out;
    }
    const size_t xa = size_t(movingX0_), xb = size_t(movingX1_);
    stillSpan(0, xa);
    SimDisplayRow::levels(moving_.data() + size_t(y - movingY0_) * (xb - xa), xa, xb, noise, noiseX_, a, out + xa);
    stillSpan(xb, w);
    return out;
}

const SimDisplayRow::Palette& SimDisplay::paletteTables(const uint32_t* palette)
{
    if (pairsPalette_ != palette) {
        pairs_.resize(65536);
        planes_.resize(768);
        SimDisplayRow::buildPalette(palette, pairs_.data(), planes_.data());
        pairsPalette_ = palette;
        paletteTables_.pairs = pairs_.data();
        paletteTables_.planes = planes_.data();
    }
    return paletteTables_;
}

void SimDisplay::render(const uint16_t* raw, int width, int height, uint64_t n, uint8_t* uyvy, const Still* still)
{
    const Settings& s = settings_;
    const size_t w = size_t(width);
    if (colour_.size() != w) colour_.resize(w);
    if (rowLevel_.size() != w) rowLevel_.resize(w);

    // 1. AGC over the frame's raw range; the first extremes in row-major
    // order mark the hot and cold spots.
    const uint16_t flipKey = signedRaw_ ? 0x8000u : 0u;
    rowExtremes(raw, width, height, still);
    uint16_t lo = 0xFFFFu, hi = 0;
    for (int y = 0; y < height; ++y) {
        lo = std::min(lo, rowLo_[size_t(y)]);
        hi = std::max(hi, rowHi_[size_t(y)]);
    }
    auto firstOf = [&](uint16_t key, const std::vector<uint16_t>& rowKeys) {
        const size_t y = size_t(std::find(rowKeys.begin(), rowKeys.end(), key) - rowKeys.begin());
        const uint16_t* row = raw + y * w;
        return y * w + size_t(std::find(row, row + w, uint16_t(key ^ flipKey)) - row);
    };
    const size_t hiAt = s.hotSpot ? firstOf(hi, rowHi_) : 0, loAt = s.coldSpot ? firstOf(lo, rowLo_) : 0;
    if (!levelsValid_ || lo != levelsLo_ || hi != levelsHi_) rebuildLevels(lo, hi);

    // 2..6. Tone (table), sharpness, noise, clamp.
    prepareLevels(raw, width, height, n, still);

    // 7. Colour, 9. flip, 10. overlays and 11. pack, a display row at a
    // time: each display pixel takes its sensor pixel, the overlays are
    // drawn over the coloured row, and the row is packed while it is hot.
    const bool isotherm = s.isotherm, pseudo = !s.isotherm && s.pseudoIsotherm;
    if ((isotherm || pseudo) && !temperaturesValid_) rebuildTemperatures();
    const uint32_t* palette = rowOrWhiteHot(colourBarIndex(s.palette));
    const uint32_t* grey = rowOrWhiteHot(kWhiteHot);
    const uint32_t* iron = rowOrWhiteHot(kIronRed);
    const bool flipRows = s.flip == 1 || s.flip == 3, flipColumns = s.flip == 2 || s.flip == 3;
    const float* temperatures = temperatures_.data();

    // Overlays, in display orientation.
    Cross crosses[3];
    int crossCount = 0;
    auto toDisplay = [&](size_t i) {
        const int x = int(i % w), y = int(i / w);
        return std::pair<int, int>(flipColumns ? width - 1 - x : x, flipRows ? height - 1 - y : y);
    };
    if (s.crossCursor)
        crosses[crossCount++] = {width / 2, height / 2, kCrossHalf, kCrossColours[std::clamp(s.crossColour, 0, 2)]};
    if (s.hotSpot) {
        const auto [x, y] = toDisplay(hiAt);
        crosses[crossCount++] = {x, y, kSpotHalf, kHotSpotColour};
    }
    if (s.coldSpot) {
        const auto [x, y] = toDisplay(loAt);
        crosses[crossCount++] = {x, y, kSpotHalf, kColdSpotColour};
    }
    auto crossesRow = [&](int yd) {
        for (int c = 0; c < crossCount; ++c)
            if (std::abs(yd - crosses[c].y) <= crosses[c].half) return true;
        return false;
    };

    const SimDisplayRow::Palette* plain = !isotherm && !pseudo ? &paletteTables(palette) : nullptr;
    uint32_t* out = colour_.data();  // one display row
    for (int yd = 0; yd < height; ++yd) {
        const int ys = flipRows ? height - 1 - yd : yd;
        const uint8_t* src = levelRow(ys, width, still != nullptr, rowLevel_.data());
        const uint16_t* srcRaw = raw + size_t(ys) * w;
        uint8_t* dst = uyvy + size_t(yd) * w * 2;
        if (plain && !crossesRow(yd)) {
            SimDisplayRow::colour(src, w, flipColumns, *plain, dst);
            continue;
        }
        if (!isotherm && !pseudo) {
            if (flipColumns) {
                for (int xd = 0; xd < width; ++xd) out[xd] = palette[src[width - 1 - xd]];
            } else {
                for (int xd = 0; xd < width; ++xd) out[xd] = palette[src[xd]];
            }
        } else {
            for (int xd = 0; xd < width; ++xd) {
                const int xs = flipColumns ? width - 1 - xd : xd;
                const uint8_t l = src[xs];
                const float t = temperatures[srcRaw[xs] ^ flipKey];
                if (isotherm) {
                    bool marked = false;
                    switch (s.isothermMode) {
                        case 0:
                            marked = t > s.isothermUpper;
                            break;
                        case 1:
                            marked = t < s.isothermLower;
                            break;
                        case 2:
                            marked = t >= s.isothermLower && t <= s.isothermUpper;
                            break;
                        default:
                            marked = t < s.isothermLower || t > s.isothermUpper;
                            break;
                    }
                    out[xd] = marked ? palette[l] : grey[l];
                } else {
                    const float span = s.pseudoMax - s.pseudoMin;
                    out[xd] = t >= s.pseudoMin && t <= s.pseudoMax && span > 0.0f
                                  ? iron[toIndex(255.0f * (t - s.pseudoMin) / span)]
                                  : grey[l];
                }
            }
        }
        for (int c = 0; c < crossCount; ++c) drawCrossRow(crosses[c], yd, out, width);

        packRow(out, w, dst);
    }
}

}  // namespace camsdk
