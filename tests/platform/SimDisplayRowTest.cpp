// The display's row passes in every form the processor runs give the bytes
// of the plain per-pixel formulas they replace.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <vector>

#include "PaletteTable.h"
#include "SimDisplayRow.h"

using camsdk::SimDisplayRow;

namespace {

using Isa = SimDisplayRow::Isa;
constexpr Isa kForms[] = {Isa::kBaseline, Isa::kAvx2, Isa::kAvx512};
constexpr size_t kTile = SimDisplayRow::kNoiseTile;

// The formulas as the display wrote them per pixel.
uint8_t referenceLevel(float shade, float noise, float a)
{
    return uint8_t(std::min(std::max(shade + a * noise, 0.0f), 255.0f) + 0.5f);
}

uint32_t referencePair(const uint32_t* colours, uint8_t l0, uint8_t l1)
{
    const uint32_t c0 = colours[l0], c1 = colours[l1];
    const uint32_t u = (((c0 >> 8) & 0xFF) + ((c1 >> 8) & 0xFF) + 1) / 2;
    const uint32_t v = ((c0 & 0xFF) + (c1 & 0xFF) + 1) / 2;
    return u | ((c0 >> 16) & 0xFF) << 8 | v << 16 | ((c1 >> 16) & 0xFF) << 24;
}

// Reproducible values without the standard library's distributions, whose
// sequences differ between implementations.
class Sequence {
public:
    uint32_t next()
    {
        s_ = s_ * 6364136223846793005ull + 1442695040888963407ull;
        return uint32_t(s_ >> 33);
    }

private:
    uint64_t s_ = 42;
};

}  // namespace

// Shades around every half step of the level range and beyond both ends,
// the noise at its extremes, at offsets that wrap the tile anywhere, over
// spans that start and end off the vector width.
TEST(SimDisplayRow, LevelsEqualThePerPixelFormula)
{
    Sequence seq;
    std::vector<float> noise(kTile * 2);
    for (size_t x = 0; x < kTile; ++x) {
        const float v = float(seq.next() >> 8) * (1.0f / float(1u << 23)) - 1.0f;
        noise[x] = noise[x + kTile] = v;
    }
    noise[3] = noise[3 + kTile] = -1.0f;
    noise[77] = noise[77 + kTile] = float((1u << 24) - 1) * (1.0f / float(1u << 23)) - 1.0f;
    const size_t width = 1000;
    std::vector<float> shade(width);
    for (size_t x = 0; x < width; ++x) {
        const uint32_t r = seq.next();
        // Half steps exactly, just beside them, and anywhere in [-40, 300).
        switch (r % 4) {
            case 0:
                shade[x] = float(int(r >> 8) % 256) + 0.5f;
                break;
            case 1:
                shade[x] = std::nextafter(float(int(r >> 8) % 256) + 0.5f, (r & 0x10) ? 1000.0f : -1000.0f);
                break;
            default:
                shade[x] = float(r >> 8) * (340.0f / float(1u << 24)) - 40.0f;
                break;
        }
    }
    for (const float a : {0.0f, 0.75f, 1.5f, 60.0f}) {
        for (const size_t offX : {size_t(0), size_t(1), size_t(63), size_t(127)}) {
            for (const auto& span : {std::pair<size_t, size_t>{0, width}, {5, 6}, {17, 170}, {129, 999}}) {
                const size_t x0 = span.first, x1 = span.second;
                std::vector<uint8_t> expected(x1 - x0);
                for (size_t x = x0; x < x1; ++x)
                    expected[x - x0] = referenceLevel(shade[x], noise[(x + offX) % kTile], a);
                for (const Isa isa : kForms) {
                    if (!SimDisplayRow::runs(isa)) continue;
                    std::vector<uint8_t> out(x1 - x0 + 1, 0xAB);
                    SimDisplayRow::levels(shade.data() + x0, x0, x1, noise.data(), offX, a, out.data(), isa);
                    ASSERT_TRUE(std::equal(expected.begin(), expected.end(), out.begin()))
                        << "form " << int(isa) << " a " << a << " offset " << offX << " span " << x0 << ".." << x1;
                    EXPECT_EQ(out.back(), 0xAB) << "written past the span";
                }
            }
        }
    }
}

// Levels from a table of shades by raw word, signed words flipped, as the
// still part's rows are made without sharpening: keys that climb slowly
// (as a scene's neighbouring pixels do), jump at an edge, and lie anywhere.
TEST(SimDisplayRow, KeyedLevelsEqualThePerPixelFormula)
{
    Sequence seq;
    std::vector<float> noise(kTile * 2);
    for (size_t x = 0; x < kTile; ++x)
        noise[x] = noise[x + kTile] = float(seq.next() >> 8) * (1.0f / float(1u << 23)) - 1.0f;
    std::vector<float> table(65536);
    for (float& t : table) t = float(int(seq.next() % 7000) - 1000) / 20.0f;
    const size_t width = 700;
    std::vector<uint16_t> keys(width);
    for (size_t x = 0; x < width; ++x) {
        if (x < 300)
            keys[x] = uint16_t(6000 + x / 8 + (seq.next() % 3));  // a gradient with a little noise
        else if (x < 400)
            keys[x] = uint16_t(x < 350 ? 6040 : 7600);  // an edge
        else if (x < 420)
            keys[x] = uint16_t(x % 2 ? 0 : 65535);  // both ends of the table
        else
            keys[x] = uint16_t(seq.next());
    }
    for (const uint16_t flip : {uint16_t(0), uint16_t(0x8000)}) {
        for (const float a : {0.75f, 30.0f}) {
            for (const auto& span : {std::pair<size_t, size_t>{0, width}, {3, 4}, {33, 160}, {341, 699}}) {
                const size_t x0 = span.first, x1 = span.second, offX = x0 % 97;
                std::vector<uint8_t> expected(x1 - x0);
                for (size_t x = x0; x < x1; ++x)
                    expected[x - x0] = referenceLevel(table[keys[x] ^ flip], noise[(x + offX) % kTile], a);
                for (const Isa isa : kForms) {
                    if (!SimDisplayRow::runs(isa)) continue;
                    std::vector<uint8_t> out(x1 - x0 + 1, 0xAB);
                    SimDisplayRow::levelsOfKeys(keys.data() + x0, flip, table.data(), x0, x1, noise.data(), offX, a,
                                                out.data(), isa);
                    ASSERT_TRUE(std::equal(expected.begin(), expected.end(), out.begin()))
                        << "form " << int(isa) << " flip " << flip << " a " << a << " span " << x0 << ".." << x1;
                    EXPECT_EQ(out.back(), 0xAB) << "written past the span";
                }
            }
        }
    }
}

// Every palette, upright and mirrored, at widths that leave no, a short and
// a long rest after the widest form's blocks.
TEST(SimDisplayRow, ColoursEqualThePairFormula)
{
    Sequence seq;
    std::vector<uint32_t> pairs(65536);
    std::vector<uint8_t> planes(768);
    for (int row = 0; row < 22; ++row) {
        const uint32_t* colours = fusionlib::PaletteTable::row(row);
        if (!colours) continue;
        SCOPED_TRACE(row);
        SimDisplayRow::buildPalette(colours, pairs.data(), planes.data());
        SimDisplayRow::Palette palette;
        palette.pairs = pairs.data();
        palette.planes = planes.data();
        for (const size_t width : {size_t(2), size_t(128), size_t(322), size_t(1280)}) {
            std::vector<uint8_t> levels(width);
            for (uint8_t& l : levels) l = uint8_t(seq.next() >> 5);
            for (const bool mirrored : {false, true}) {
                std::vector<uint8_t> expected(width * 2);
                for (size_t i = 0; i + 1 < width; i += 2) {
                    const uint8_t l0 = mirrored ? levels[width - 1 - i] : levels[i];
                    const uint8_t l1 = mirrored ? levels[width - 2 - i] : levels[i + 1];
                    const uint32_t word = referencePair(colours, l0, l1);
                    std::memcpy(&expected[i * 2], &word, sizeof word);
                }
                for (const Isa isa : kForms) {
                    if (!SimDisplayRow::runs(isa)) continue;
                    std::vector<uint8_t> out(width * 2 + 1, 0xAB);
                    SimDisplayRow::colour(levels.data(), width, mirrored, palette, out.data(), isa);
                    ASSERT_TRUE(std::equal(expected.begin(), expected.end(), out.begin()))
                        << "form " << int(isa) << " width " << width << " mirrored " << mirrored;
                    EXPECT_EQ(out.back(), 0xAB) << "written past the row";
                }
            }
        }
    }
}

// The forms this machine runs; a form it cannot run is compared elsewhere.
TEST(SimDisplayRow, BestFormRuns)
{
    EXPECT_TRUE(SimDisplayRow::runs(Isa::kBaseline));
    EXPECT_TRUE(SimDisplayRow::runs(SimDisplayRow::best()));
    for (const Isa isa : kForms) std::printf("form %d: %s\n", int(isa), SimDisplayRow::runs(isa) ? "runs" : "not here");
}
