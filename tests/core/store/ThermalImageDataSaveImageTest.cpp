// Writing the display image back as the PNG part of the open picture: the
// radiometric trailer stays byte for byte, and a file that is not what was
// loaded, or a save that fails half-way, leaves the original untouched.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>

#include <cstring>
#include <functional>
#include <vector>

#include "ScratchDir.h"
#include "StoreTestSupport.h"
#include "core/ImageOrientation.h"

using storetest::kH;
using storetest::kW;
using storetest::qpath;

namespace {

uint32_t u32At(const std::vector<uint8_t>& b, size_t at)
{
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}

void putU32(std::vector<uint8_t>& b, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i) b[at + i] = uint8_t(v >> (8 * i));
}

class ThermalImageDataSaveImageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        store().freePic();
        store().setSaveInterruptHook(nullptr);
        picture_ = storetest::rampPicture();
        path_ = dir_.file("pic.png");
        ASSERT_TRUE(picture_.writeTo(path_, &layout_));
        original_ = fixtures::readBytes(path_);
        ASSERT_EQ(store().readPicFile(qpath(path_)), 0);
        ASSERT_EQ(store().getPicHeaderInfo(), 0);
        ASSERT_EQ(store().getThermalGraph(), 0);
        ASSERT_EQ(store().calcPaletteRange(), 0);
    }
    void TearDown() override
    {
        store().setSaveInterruptHook(nullptr);
        store().freePic();
    }

    static ThermalImageData& store() { return ThermalImageData::getInstance(); }

    // Colours the picture: the display image that is written back.
    void render()
    {
        ASSERT_EQ(store().saveImageBmp(qpath(dir_.file("Tmp.bmp")), 4, 0, store().getPaletteIndexLow(),
                                       store().getPaletteIndexHigh()),
                  0);
    }

    QStringList files() const { return QDir(qpath(dir_.path())).entryList(QDir::Files | QDir::Hidden, QDir::Name); }

    fixtures::ScratchDir dir_;
    fixtures::RadioPictureWriter picture_{1, 1};
    fixtures::Layout layout_;
    std::string path_;
    std::vector<uint8_t> original_;
};

TEST_F(ThermalImageDataSaveImageTest, ThePngIsReplacedAndTheTrailerKept)
{
    render();
    ASSERT_EQ(store().savePicAsImage(), 0);
    const std::vector<uint8_t> saved = fixtures::readBytes(path_);
    ASSERT_GT(saved.size(), 6u);

    // The new start offset is the new PNG's length, and everything behind it
    // is the old trailer but for that offset and the information block, which
    // is the library's.
    const size_t offset = u32At(saved, saved.size() - 6);
    const size_t trailer = original_.size() - layout_.pngSize;
    ASSERT_EQ(saved.size(), offset + trailer);
    const size_t info = layout_.picViewInfo - layout_.pngSize;
    const size_t redun = layout_.redunData - layout_.pngSize;
    EXPECT_EQ(0, std::memcmp(saved.data() + offset, original_.data() + layout_.pngSize, info));
    EXPECT_EQ(0, std::memcmp(saved.data() + offset + redun, original_.data() + layout_.pngSize + redun,
                             trailer - redun - 6));
    PicViewInfo held{};
    ASSERT_EQ(HM_getAXPicViewInfo(&held), 0);
    EXPECT_EQ(0, std::memcmp(saved.data() + offset + info, &held, sizeof held));
    EXPECT_EQ(saved[saved.size() - 2], 0x26);
    EXPECT_EQ(saved[saved.size() - 1], 0xBC);

    // The PNG part is the display image, pixel for pixel as the BMP shows it
    // turned by the picture's flip (mirrored here).
    const QImage png = QImage::fromData(saved.data(), int(offset), "PNG");
    ASSERT_EQ(png.size(), QSize(kW, kH));
    const QImage bmp(qpath(dir_.file("Tmp.bmp")));
    EXPECT_EQ(png.convertToFormat(QImage::Format_RGB888),
              ImageOrientation::apply(bmp.convertToFormat(QImage::Format_RGB888), 2));

    // thermcore reads the new file as it read the old one.
    store().freePic();
    ASSERT_EQ(HM_readAXPicViewFile(path_.c_str()), 0);
    std::vector<uint16_t> raw(size_t(kW * kH));
    ASSERT_EQ(HM_getAxThrmGraph(raw.data()), 0);
    EXPECT_EQ(raw, picture_.rawFrame());
    PicRuleConfigInfo rules{};
    ASSERT_EQ(HM_getPicRuleConfigInfo(&rules), 0);
    EXPECT_EQ(rules.count, 2);
    HM_freeAXPicViewInfo();

    // The library's own in-place writer still finds the block afterwards.
    ASSERT_EQ(store().readPicFile(qpath(path_)), 0);
    ASSERT_EQ(store().setColorType(9), 0);
    ASSERT_EQ(HM_saveAXPicViewInfo(), 0);
    const std::vector<uint8_t> resaved = fixtures::readBytes(path_);
    ASSERT_EQ(resaved.size(), saved.size());
    EXPECT_EQ(0, std::memcmp(resaved.data(), saved.data(), offset));  // the PNG is left alone
}

// The information block goes into the same new file as the picture: what the
// library holds is what the file holds after the save, and nothing else of
// the trailer moves.
TEST_F(ThermalImageDataSaveImageTest, TheInformationBlockIsSavedWithThePicture)
{
    render();
    ASSERT_EQ(store().readPicRuleConfigInfo(), 0);
    ASSERT_EQ(store().setColorType(9), 0);
    char note[] = "boiler, west wall";
    ASSERT_EQ(store().getSetText(note, sizeof note, 1), 0);
    ASSERT_EQ(store().savePicAsImage(), 0);

    const std::vector<uint8_t> saved = fixtures::readBytes(path_);
    const size_t offset = u32At(saved, saved.size() - 6);
    const size_t infoAt = offset + (layout_.picViewInfo - layout_.pngSize);
    PicViewInfo info{};
    std::memcpy(&info, saved.data() + infoAt, sizeof info);
    EXPECT_EQ(info.colorType, 9);
    EXPECT_STREQ(info.text, note);
    EXPECT_EQ(info.ruleCount, 2);
    const size_t redunAt = offset + (layout_.redunData - layout_.pngSize);
    EXPECT_EQ(0, std::memcmp(saved.data() + offset, original_.data() + layout_.pngSize,
                             layout_.picViewInfo - layout_.pngSize));
    EXPECT_EQ(0, std::memcmp(saved.data() + redunAt, original_.data() + layout_.redunData,
                             original_.size() - layout_.redunData - 6));

    // A second save starts from the file the first one wrote.
    ASSERT_EQ(store().setColorType(4), 0);
    ASSERT_EQ(store().savePicAsImage(), 0);
    store().freePic();
    ASSERT_EQ(store().readPicFile(qpath(path_)), 0);
    int32_t colour = -1;
    ASSERT_EQ(store().getColorType(&colour), 0);
    EXPECT_EQ(colour, 4);
}

// The picture part shows the picture as the file showed it: turned by its
// flip, the way the snapshot was taken.
TEST_F(ThermalImageDataSaveImageTest, ThePictureKeepsItsFlip)
{
    for (const int flip : {0, 1, 2, 3}) {
        SCOPED_TRACE(flip);
        store().freePic();
        picture_.picViewInfo().flipDirection = flip;
        ASSERT_TRUE(picture_.writeTo(path_));
        ASSERT_EQ(store().readPicFile(qpath(path_)), 0);
        ASSERT_EQ(store().getPicHeaderInfo(), 0);
        ASSERT_EQ(store().getThermalGraph(), 0);
        ASSERT_EQ(store().calcPaletteRange(), 0);
        render();
        ASSERT_EQ(store().savePicAsImage(), 0);
        const std::vector<uint8_t> saved = fixtures::readBytes(path_);
        const QImage png = QImage::fromData(saved.data(), int(u32At(saved, saved.size() - 6)), "PNG");
        const QImage sensor = QImage(qpath(dir_.file("Tmp.bmp"))).convertToFormat(QImage::Format_RGB888);
        EXPECT_EQ(png.convertToFormat(QImage::Format_RGB888), ImageOrientation::apply(sensor, flip));
        if (flip != 0) {
            EXPECT_NE(ImageOrientation::apply(sensor, flip), sensor) << "the picture tells the flips apart";
        }
    }
}

// Broken off after any step, a save leaves the file byte for byte and no
// temporary file beside it; let through, the same save succeeds.
TEST_F(ThermalImageDataSaveImageTest, AFailureAtAnyStepLeavesTheOriginal)
{
    using Step = ThermalImageData::SaveStep;
    render();
    ASSERT_EQ(store().setColorType(9), 0);
    for (const Step stop : {Step::Block, Step::Image, Step::Rename}) {
        SCOPED_TRACE(int(stop));
        std::vector<Step> asked;
        store().setSaveInterruptHook([&](Step step) {
            asked.push_back(step);
            return step != stop;
        });
        EXPECT_EQ(store().savePicAsImage(), -6);
        EXPECT_EQ(asked.back(), stop);
        EXPECT_EQ(fixtures::readBytes(path_), original_);
        EXPECT_EQ(files(), QStringList({"Tmp.bmp", "pic.png"}));  // no temporary file left
    }
    store().setSaveInterruptHook([](Step) { return true; });
    EXPECT_EQ(store().savePicAsImage(), 0);
    EXPECT_NE(fixtures::readBytes(path_), original_);
    EXPECT_EQ(files(), QStringList({"Tmp.bmp", "pic.png"}));
}

// A file replaced after it was opened, even by a picture of the same camera
// and size, is not the loaded picture: it is left alone.
TEST_F(ThermalImageDataSaveImageTest, AFileSwappedUnderTheStoreIsLeftAlone)
{
    render();
    fixtures::RadioPictureWriter other = storetest::rampPicture();
    other.picViewInfo().ruleCount = 1;
    std::strcpy(other.picViewInfo().rules[0].name, "X9");
    ASSERT_TRUE(other.writeTo(path_));
    const std::vector<uint8_t> swapped = fixtures::readBytes(path_);
    ASSERT_NE(swapped, original_);
    EXPECT_EQ(store().savePicAsImage(), ThermalImageData::kSaveFileChanged);
    EXPECT_EQ(fixtures::readBytes(path_), swapped);
}

TEST_F(ThermalImageDataSaveImageTest, NothingToWriteWithoutADisplayImage)
{
    EXPECT_EQ(store().savePicAsImage(), -4);
    EXPECT_EQ(fixtures::readBytes(path_), original_);
}

// Files changed after loading are refused before anything is written.
TEST_F(ThermalImageDataSaveImageTest, ABrokenTrailerIsRefusedAndTheFileKept)
{
    render();
    struct Case {
        const char* what;
        int expected;
        std::function<void(std::vector<uint8_t>&)> patch;
    };
    const std::vector<Case> cases = {
        {"mark", -2, [](std::vector<uint8_t>& b) { b.back() = 0xBD; }},
        {"too short for a mark", -2, [](std::vector<uint8_t>& b) { b.resize(3); }},
        {"offset at the end", -3, [](std::vector<uint8_t>& b) { putU32(b, b.size() - 6, uint32_t(b.size())); }},
        {"offset past the end", -3, [](std::vector<uint8_t>& b) { putU32(b, b.size() - 6, 0xFFFFFFF0u); }},
        {"trailer shorter than a header", -3,
         [](std::vector<uint8_t>& b) { putU32(b, b.size() - 6, uint32_t(b.size() - 50)); }},
        {"offset not at the first header", -3,
         [](std::vector<uint8_t>& b) { putU32(b, b.size() - 6, u32At(b, b.size() - 6) + 4); }},
        {"another picture's header", -3,
         [this](std::vector<uint8_t>& b) { b[layout_.yuvHeader1 + 8] ^= 0x01; }},  // width
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes = original_;
        c.patch(bytes);
        ASSERT_TRUE(fixtures::writeBytes(path_, bytes));
        EXPECT_EQ(store().savePicAsImage(), c.expected) << c.what;
        EXPECT_EQ(fixtures::readBytes(path_), bytes) << c.what;
    }
    QFile::remove(qpath(path_));
    EXPECT_EQ(store().savePicAsImage(), -1);
    EXPECT_FALSE(QFile::exists(qpath(path_)));
}

}  // namespace
