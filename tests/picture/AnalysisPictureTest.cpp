// The analysis window's picture end to end on fixture files: opening (the
// whole picture's row, the saved range, the palette), the picture shown with
// the rule layer's flip, a rectangle drawn over a known hot block, the grid
// cursor on a flipped picture, rendering into Tmp.bmp, freeing, saving and
// reopening (rule, range, switch; the trailer kept), a save interrupted
// half way, the heat-map buttons and answers, the import and the grab.
#include <gtest/gtest.h>

#include <QAction>
#include <QBuffer>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHoverEvent>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <numeric>
#include <optional>
#include <vector>

#include <opencv2/imgproc.hpp>

#include "CrashRow.h"
#include "IoFaults.h"
#include "WriterRow.h"
#include "AnalysisWindowMouse.h"
#include "AnalysisWindowTestSupport.h"
#include "FakeUiPrompts.h"
#include "ScratchDir.h"
#include "SimCamera.h"
#include "simcam.h"
#include "core/AppHelpers.h"
#include "core/AppPaths.h"
#include "core/ConfigManager.h"
#include "core/DeviceSdkWrapper.h"
#include "core/ImageOrientation.h"
#include "core/WriteFailure.h"
#include "core/widgets/QCustomLineEdit.h"
#include "core/widgets/QIconTextHBtn.h"
#include "core/widgets/QTemperScaleWidget.h"
#include "core/widgets/QUnitLabel.h"
#include "core/widgets/QUnitLineEdit.h"
#include "picture/QHotImageParamSet.h"
#include "picture/QReportExportDlg.h"
#include "picture/QTemperRangeAdjust.h"
#include "picture/QTemperResult.h"
#include "picture/QTemperShow.h"
#include "picture/QTemperWidget.h"
#include "rulekit/RuleResultBlock.h"

using analysistest::kBlock;
using analysistest::fileBytes;
using analysistest::kH;
using analysistest::kPeak;
using analysistest::kW;
using analysistest::store;
using analysistest::windowText;

namespace {

using Kind = FakeUiPrompts::Kind;

uint32_t u32At(const QByteArray& bytes, int offset)
{
    uint32_t v = 0;
    std::memcpy(&v, bytes.constData() + offset, 4);
    return v;
}

// The stored start offset of a radiometric file: its PNG part's length.
uint32_t startOffset(const QByteArray& file)
{
    return u32At(file, file.size() - 6);
}

// The isotherm block of a picture file: enable, high, low in m°C.
struct Bounds {
    int32_t enable, high, low;
};

class AnalysisPictureTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window_ = analysistest::shownWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    }
    void TearDown() override
    {
        store().setSaveInterruptHook({});
        window_.reset();
        store().freePic();
    }

    bool open(const fixtures::RadioPictureWriter& picture)
    {
        return analysistest::openInWindow(*window_, picture, path_);
    }
    QString path() const { return QString::fromStdString(path_); }

    // The results from the top: "G" first.
    QVector<RuleTemperResult> results() const
    {
        QVector<RuleTemperResult> rows;
        window_->resultTable()->getResults(rows);
        return rows;
    }
    QPointF viewPoint(QPointF p, int flip) const { return analysistest::viewPoint(*window_, p, QSize(kW, kH), flip); }
    void drawRectangle(const QRect& area, int flip)
    {
        analysistest::drawRectangle(*window_, area, QSize(kW, kH), flip);
    }
    // The colour the picture label shows under view point v.
    QRgb shownAt(QPointF v) const
    {
        QWidget* area = window_->centerWidget();
        const QPoint inLabel = window_->pictureLabel()->mapFrom(area, window_->sceneView()->mapTo(area, v.toPoint()));
        return window_->pictureLabel()->grab().toImage().pixel(inLabel);
    }
    void setSliderRange(float low, float high, bool on)
    {
        QTemperRangeAdjust* slider = window_->rangeSlider();
        slider->setValues(low, high);
        slider->setSwitchOn(on);
    }

    FakeUiPrompts prompts_;
    fixtures::ScratchDir dir_;
    std::string path_ = dir_.file("pic.png");
    std::unique_ptr<QHotImageCtrl> window_;
};

// A large picture shrunk into the view looks as averaging the source pixels
// under each shown pixel makes it: a ramp with hard-edged hot squares, every
// channel within a mean of 2 levels of it.
TEST_F(AnalysisPictureTest, TheShrunkPictureLooksAsTheAveragedOne)
{
    for (const QSize size : {QSize(1280, 1024), QSize(960, 768)}) {
        SCOPED_TRACE(size.width());
        fixtures::RadioPictureWriter picture(size.width(), size.height());
        std::vector<float> t = fixtures::rampTemperatures(size.width(), size.height(), 20.0f, 40.0f);
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x)
                if ((x / 37 + y / 29) % 5 == 0) t[size_t(y) * size_t(size.width()) + size_t(x)] = 45.0f;
        picture.setTemperatures(t);
        ASSERT_TRUE(open(picture));

        const QImage rendered = store().renderedImage().convertToFormat(QImage::Format_RGB888);
        const QImage shown = window_->pictureLabel()->pixmap(Qt::ReturnByValue).toImage().convertToFormat(QImage::Format_RGB888);
        ASSERT_LT(shown.width(), rendered.width());
        const cv::Mat from(rendered.height(), rendered.width(), CV_8UC3, const_cast<uchar*>(rendered.constBits()),
                           size_t(rendered.bytesPerLine()));
        cv::Mat averaged;
        cv::resize(from, averaged, cv::Size(shown.width(), shown.height()), 0, 0, cv::INTER_AREA);
        const cv::Mat got(shown.height(), shown.width(), CV_8UC3, const_cast<uchar*>(shown.constBits()),
                          size_t(shown.bytesPerLine()));
        cv::Mat diff;
        cv::absdiff(got, averaged, diff);
        const cv::Scalar mean = cv::mean(diff);
        for (int c = 0; c < 3; ++c) EXPECT_LE(mean[c], 2.0) << "channel " << c;
    }
}

// A picture shown at its size or larger, opened and at a step of a slider
// drag, is its rendering scaled bilinearly and then given the pixmap's four
// bytes a pixel, byte for byte, whichever of the two is done first.
TEST_F(AnalysisPictureTest, TheEnlargedPictureIsTheBilinearlyScaledRendering)
{
    for (const QSize size : {QSize(256, 192), QSize(320, 240), QSize(640, 512)}) {
        SCOPED_TRACE(size.width());
        fixtures::RadioPictureWriter picture(size.width(), size.height());
        std::vector<float> t = fixtures::rampTemperatures(size.width(), size.height(), 20.0f, 40.0f);
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x)
                if ((x / 7 + y / 5) % 3 == 0) t[size_t(y) * size_t(size.width()) + size_t(x)] = 45.0f;
        picture.setTemperatures(t);
        ASSERT_TRUE(open(picture));
        for (const bool dragged : {false, true}) {
            SCOPED_TRACE(dragged ? "drag step" : "opened");
            if (dragged) window_->previewHotImage(store().getMinTemper() + 3.0f, store().getMaxTemper() - 2.0f);
            const QImage rendered = store().renderedImage();
            ASSERT_EQ(rendered.format(), QImage::Format_BGR888);
            const QImage shown =
                window_->pictureLabel()->pixmap(Qt::ReturnByValue).toImage().convertToFormat(QImage::Format_RGB32);
            ASSERT_GE(qint64(shown.width()) * shown.height(), qint64(size.width()) * size.height());
            const cv::Mat from(rendered.height(), rendered.width(), CV_8UC3, const_cast<uchar*>(rendered.constBits()),
                               size_t(rendered.bytesPerLine()));
            cv::Mat scaled, expected;
            cv::resize(from, scaled, cv::Size(shown.width(), shown.height()), 0, 0, cv::INTER_LINEAR);
            cv::cvtColor(scaled, expected, cv::COLOR_BGR2BGRA);
            const int flip = store().getFlipDirection();
            const QImage expectedImage = ImageOrientation::apply(
                QImage(expected.data, expected.cols, expected.rows, int(expected.step), QImage::Format_RGB32).copy(),
                flip);
            ASSERT_EQ(expectedImage.size(), shown.size());
            int differing = 0;
            for (int y = 0; y < shown.height(); ++y)
                differing += std::memcmp(shown.constScanLine(y), expectedImage.constScanLine(y),
                                         size_t(shown.width()) * 4) != 0;
            EXPECT_EQ(differing, 0) << "rows differing";
        }
    }
}

TEST_F(AnalysisPictureTest, OpeningShowsThePictureWithItsWholePictureRow)
{
    fixtures::RadioPictureWriter picture = analysistest::hotBlockPicture();
    picture.picViewInfo().colorType = 21;
    ASSERT_TRUE(open(picture));
    QHotImageCtrl& w = *window_;

    EXPECT_TRUE(w.toolBar()->isEnabled());
    EXPECT_TRUE(w.gridXEdit()->isEnabled());
    EXPECT_TRUE(w.drawPointButton()->isEnabled());
    EXPECT_EQ(w.gridXEdit()->toolTip(), "0 -383");
    EXPECT_EQ(w.gridYEdit()->toolTip(), "0 -287");
    EXPECT_EQ(w.falseColorComboBox()->currentData().toInt(), 21);
    EXPECT_EQ(w.falseColorComboBox()->currentText(), windowText("Aurora"));

    // "G" reads the field that went into the file.
    const std::vector<float> field = analysistest::hotBlockTemperatures();
    const double mean = std::accumulate(field.begin(), field.end(), 0.0) / double(field.size());
    const QVector<RuleTemperResult> rows = results();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].title, "G");
    EXPECT_NEAR(rows[0].max, analysistest::kPeakC, 0.05f);
    EXPECT_NEAR(rows[0].min, analysistest::kRampLowC, 0.05f);
    // The average is the temperature of the mean grey, as the live side
    // reads the same frame (the two agree to float rounding, see thermcore's
    // live rule tests): over this field's hot block the curve's bend puts it
    // 0.064 C above the mean of the temperatures.
    EXPECT_NEAR(rows[0].avg, mean, 0.07);
    EXPECT_NE(w.temperOverlay()->temperWidget(0), nullptr) << "the overlay's whole-picture block";

    // Never saved from here: the slider is on over the whole picture.
    QTemperRangeAdjust* slider = w.rangeSlider();
    EXPECT_FALSE(slider->isHidden());
    EXPECT_TRUE(slider->isSwitchOn());
    EXPECT_FLOAT_EQ(slider->lowest(), store().getMinTemper());
    EXPECT_FLOAT_EQ(slider->highest(), store().getMaxTemper());
    EXPECT_FLOAT_EQ(w.rangeLow(), store().getMinTemper());
    EXPECT_FLOAT_EQ(w.rangeHigh(), store().getMaxTemper());
    EXPECT_EQ(w.colorBarHighLabel()->valueLabel()->text(),
              QString::number(double(store().getMaxTemper()), 'f', 1));

    // Rendered into Tmp.bmp and shown over the whole rule layer; the colour
    // bar and the overlay are up.
    EXPECT_EQ(w.renderedPath(), AppPaths::get().tmpBmp());
    EXPECT_TRUE(QFileInfo::exists(AppPaths::get().tmpBmp()));
    ASSERT_FALSE(w.pictureLabel()->pixmap(Qt::ReturnByValue).isNull());
    EXPECT_EQ(w.pictureLabel()->pixmap(Qt::ReturnByValue).size(), w.sceneView()->size());
    const QSize label = w.pictureLabel()->size();
    EXPECT_TRUE(w.sceneView()->width() == label.width() || w.sceneView()->height() == label.height())
        << "as large as the label allows";
    EXPECT_LE(w.sceneView()->width(), label.width());
    EXPECT_LE(w.sceneView()->height(), label.height());
    EXPECT_FALSE(w.sceneView()->isHidden());
    EXPECT_FALSE(w.colorScale()->isHidden());
    EXPECT_FALSE(w.temperOverlay()->isHidden());
}

TEST_F(AnalysisPictureTest, AFailedOpenLeavesTheWindowEmpty)
{
    ASSERT_TRUE(open(analysistest::sixRulePicture()));
    struct Case {
        const char* name;
        QByteArray bytes;  // the file's content; null: no file
    };
    fixtures::Layout layout;
    const std::vector<uint8_t> good = analysistest::sixRulePicture().build(&layout);
    QByteArray noMark(reinterpret_cast<const char*>(good.data()), int(good.size()));
    noMark[noMark.size() - 1] = 0;
    const Case cases[] = {{"missing", QByteArray()}, {"no end mark", noMark}, {"not a picture", "PNG?"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string bad = dir_.file("bad.png");
        QFile::remove(QString::fromStdString(bad));
        if (!c.bytes.isNull()) {
            QFile f(QString::fromStdString(bad));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.bytes);
        }
        EXPECT_FALSE(window_->loadHotImage(QString::fromStdString(bad)));
        EXPECT_FALSE(window_->toolBar()->isEnabled());
        EXPECT_EQ(window_->resultTable()->table()->rowCount(), 0);
        EXPECT_TRUE(window_->sceneView()->ruleItemList().entries().isEmpty());
        EXPECT_TRUE(window_->sceneView()->isHidden());
        EXPECT_TRUE(window_->rangeSlider()->isHidden());
        EXPECT_TRUE(window_->renderedPath().isEmpty());
        EXPECT_EQ(store().heldBytes(), 0u) << "the refused file and the picture before hold no memory";
    }
}

// What the window shows of its picture: the result rows, the overlay's
// blocks on show, the colour scale, the picture, the range and the controls.
QStringList shownPicture(QHotImageCtrl& w)
{
    QStringList out;
    QVector<RuleTemperResult> rows;
    w.resultTable()->getResults(rows);
    for (const RuleTemperResult& r : rows)
        out << QStringLiteral("row %1 %2 %3 %4").arg(r.title).arg(double(r.max)).arg(double(r.min)).arg(double(r.avg));
    for (const RuleResultBlock* b : w.temperOverlay()->blocksInOrder()) {
        // Not the key: the scene view numbers its items across windows.
        QString block = QStringLiteral("block ") + b->title();
        for (auto v : {RuleResultBlock::MaxValue, RuleResultBlock::MinValue, RuleResultBlock::AvgValue})
            block += b->valueLabel(v)->isHidden() ? QStringLiteral(" -") : QStringLiteral(" ") + b->valueText(v);
        out << block + (b->isVisible() ? QString() : QStringLiteral(" hidden"));
    }
    int shownBlocks = 0;
    for (const QWidget* b : w.temperOverlay()->scrollArea()->widget()->findChildren<QTemperWidget*>())
        shownBlocks += b->isVisible() ? 1 : 0;
    out << QStringLiteral("blocks shown %1").arg(shownBlocks);
    const QImage scale = w.colorScale()->grab().toImage();
    out << QStringLiteral("scale %1x%2 %3").arg(scale.width()).arg(scale.height()).arg(qHash(QByteArray(
               reinterpret_cast<const char*>(scale.constBits()), int(scale.sizeInBytes()))));
    const QImage picture = w.pictureLabel()->pixmap(Qt::ReturnByValue).toImage();
    out << QStringLiteral("picture %1x%2 %3").arg(picture.width()).arg(picture.height()).arg(qHash(QByteArray(
               reinterpret_cast<const char*>(picture.constBits()), int(picture.sizeInBytes()))));
    float low = 0.0f, high = 0.0f;
    w.rangeSlider()->getValues(&low, &high);
    out << QStringLiteral("range %1 %2 %3").arg(double(low)).arg(double(high)).arg(w.rangeSlider()->isSwitchOn());
    out << QStringLiteral("controls %1 %2").arg(w.toolBar()->isEnabled()).arg(w.gridXEdit()->toolTip());
    return out;
}

TEST_F(AnalysisPictureTest, APictureOpenedOverAnotherShowsWhatItShowsOpenedAlone)
{
    // A small picture of the whole-picture row only, and the six-rule one:
    // each opened over the other shows what a fresh window shows of it.
    fixtures::RadioPictureWriter small(200, 150);
    small.setTemperatures(fixtures::rampTemperatures(200, 150, 5.0f, 55.0f));
    small.picViewInfo().colorType = 2;
    const fixtures::RadioPictureWriter six = analysistest::sixRulePicture();
    const std::string smallPath = dir_.file("small.png");
    const std::string sixPath = dir_.file("six.png");
    ASSERT_TRUE(small.writeTo(smallPath) && six.writeTo(sixPath));
    const QString paths[] = {QString::fromStdString(smallPath), QString::fromStdString(sixPath)};
    for (int first = 0; first < 2; ++first) {
        const QString& before = paths[first];
        const QString& next = paths[1 - first];
        SCOPED_TRACE(next.toStdString());
        window_.reset();
        window_ = analysistest::shownWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
        ASSERT_TRUE(window_->loadHotImage(next));
        const QStringList alone = shownPicture(*window_);
        window_.reset();
        window_ = analysistest::shownWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
        ASSERT_TRUE(window_->loadHotImage(before));
        const QStringList shownBefore = shownPicture(*window_);
        ASSERT_TRUE(window_->loadHotImage(next));
        EXPECT_EQ(shownPicture(*window_).join('\n').toStdString(), alone.join('\n').toStdString());
        EXPECT_NE(shownBefore, alone);
    }
}

TEST_F(AnalysisPictureTest, FreeingEmptiesTheWindow)
{
    ASSERT_TRUE(open(analysistest::sixRulePicture()));
    QHotImageCtrl& w = *window_;
    w.setGridBtnSlot();
    w.setMemoryFreeSlots();
    EXPECT_FALSE(store().isLoaded());
    EXPECT_FALSE(w.toolBar()->isEnabled());
    EXPECT_FALSE(w.gridXEdit()->isEnabled());
    EXPECT_FALSE(w.drawPointButton()->isEnabled());
    EXPECT_FALSE(w.isGridMode());
    EXPECT_EQ(w.sceneView()->drawType(), 0);
    EXPECT_TRUE(w.sceneView()->ruleItemList().entries().isEmpty());
    EXPECT_TRUE(w.sceneView()->isHidden());
    EXPECT_TRUE(w.pictureLabel()->pixmap(Qt::ReturnByValue).isNull());
    EXPECT_TRUE(w.rangeSlider()->isHidden());
    EXPECT_FLOAT_EQ(w.rangeSlider()->highest(), 0.0f);
    EXPECT_TRUE(w.colorScale()->isHidden());
    EXPECT_TRUE(w.colorBarHighLabel()->isHidden());
    EXPECT_TRUE(w.temperOverlay()->isHidden());
    EXPECT_EQ(w.temperOverlay()->temperWidget(0), nullptr);
    EXPECT_EQ(w.resultTable()->table()->rowCount(), 0);
    EXPECT_TRUE(w.renderedPath().isEmpty());
}

// The mean difference of the colour levels of two pictures of one size
// (255 for pictures of different sizes).
double meanLevelDifference(const QImage& a, const QImage& b)
{
    if (a.size() != b.size()) return 255.0;
    const QImage x = a.convertToFormat(QImage::Format_RGB32), y = b.convertToFormat(QImage::Format_RGB32);
    double sum = 0.0;
    for (int row = 0; row < x.height(); ++row)
        for (int col = 0; col < x.width(); ++col) {
            const QRgb p = x.pixel(col, row), q = y.pixel(col, row);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
        }
    return sum / (3.0 * x.width() * x.height());
}

// Flip 0 and 2: the picture is shown with the rule layer's flip, so what
// looks hot under the mouse is measured hot: the rectangle drawn over the
// block reads the block's peak, and the grid cursor on the peak reads it
// at the peak's picture pixel.
TEST_F(AnalysisPictureTest, RulesAndGridMeasureWhatTheFlippedPictureShows)
{
    for (const int flip : {0, 2}) {
        SCOPED_TRACE(flip);
        ASSERT_TRUE(open(analysistest::hotBlockPicture(flip)));
        QHotImageCtrl& w = *window_;
        ASSERT_EQ(w.sceneView()->size(), w.pictureLabel()->pixmap(Qt::ReturnByValue).size());

        // The shown picture is Tmp.bmp turned with the flip.
        const QImage rendered(AppPaths::get().tmpBmp());
        ASSERT_EQ(rendered.size(), QSize(kW, kH));
        const QImage expected = ImageOrientation::apply(rendered, flip).scaled(
            w.sceneView()->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        // Scaled by the window's own filter: alike to a few levels, where a
        // wrong turn differs by far more.
        EXPECT_LT(meanLevelDifference(w.pictureLabel()->pixmap(Qt::ReturnByValue).toImage(), expected), 3.0);
        EXPECT_GT(meanLevelDifference(ImageOrientation::apply(expected, 2), expected), 20.0)
            << "the check tells the flips apart";
        // A pixel of the block away from its edges and its peak.
        const QPoint inBlock = kBlock.topLeft() + QPoint(8, 8);
        const QPointF shownBlock = viewPoint(QPointF(inBlock) + QPointF(0.5, 0.5), flip);
        const QPointF mirrored(w.sceneView()->width() - shownBlock.x(), shownBlock.y());
        EXPECT_EQ(shownAt(shownBlock), rendered.pixel(inBlock));
        EXPECT_NE(shownAt(mirrored), shownAt(shownBlock)) << "the block is shown on one side only";

        drawRectangle(kBlock.adjusted(-3, -3, 3, 3), flip);
        const QVector<RuleTemperResult> rows = results();
        ASSERT_EQ(rows.size(), 2);
        EXPECT_EQ(rows[1].title, "R1");
        EXPECT_NEAR(rows[1].max, analysistest::kPeakC, 0.05f);
        EXPECT_LT(rows[1].min, analysistest::kBlockC - 30.0f) << "the ramp around the block";
        // The stored rule lies over the block in picture space.
        const PicRuleList* list = store().getPicRuleList();
        ASSERT_EQ(list->size(), 1);
        const PicRuleConfig& rule = list->records[0].rule;
        const int left = std::min({rule.points[0].x, rule.points[1].x, rule.points[2].x});
        EXPECT_NEAR(left * kW / 8192, kBlock.left() - 3, 2);

        emit w.sceneView()->sendCalGridTemperSignal(viewPoint(QPointF(kPeak) + QPointF(0.5, 0.5), flip));
        EXPECT_NEAR(w.gridTemper(), analysistest::kPeakC, 0.05f);
        EXPECT_EQ(w.gridXEdit()->text(), QString::number(kPeak.x()));
        EXPECT_EQ(w.gridYEdit()->text(), QString::number(kPeak.y()));
    }
}

// An edited polygon hands over up to 8 points: more would run over the
// record's name.
TEST_F(AnalysisPictureTest, AnEditedRuleTakesAtMostEightPoints)
{
    ASSERT_TRUE(open(analysistest::sixRulePicture()));
    const quint32 polygon = window_->resultTable()->rowKey(6);
    ASSERT_EQ(window_->resultTable()->rowTitle(6), "Po1");
    QVector<QPoint> points;
    for (int i = 0; i < 12; ++i) points << QPoint(10 + 20 * i, 40 + (i % 2) * 30);
    window_->setItemChangeSlots(ItemInfo{polygon, points});
    const PicRuleConfig* rule = store().findPicRuleById(polygon);
    ASSERT_NE(rule, nullptr);
    const QSize view = window_->sceneView()->size();
    EXPECT_EQ(rule->points[7].x, points[7].x() * 8192 / view.width());
    EXPECT_EQ(QByteArray(rule->name), "Po1");
    EXPECT_EQ(rule->emissivity, 0.97f);
}

TEST_F(AnalysisPictureTest, PaletteChoiceRendersAgainAndRedrawsTheColourBar)
{
    ASSERT_TRUE(open(analysistest::hotBlockPicture()));
    const QImage before(AppPaths::get().tmpBmp());
    const QImage barBefore = window_->colorScale()->grab().toImage();
    window_->falseColorComboBox()->setCurrentIndex(QHotImageCtrl::comboIndexByData(window_->falseColorComboBox(), 6));
    const QImage after(AppPaths::get().tmpBmp());
    EXPECT_NE(before, after);
    EXPECT_NE(window_->colorScale()->grab().toImage(), barBefore);
    // The same grey level in both palettes.
    const QPoint cool(5, 5);
    EXPECT_NE(before.pixel(cool), after.pixel(cool));
}

// Two range ends that map to one palette index still render.
TEST_F(AnalysisPictureTest, ARangeInsideOnePaletteStepStillRenders)
{
    ASSERT_TRUE(open(analysistest::hotBlockPicture()));
    ASSERT_TRUE(QFile::remove(AppPaths::get().tmpBmp()));
    window_->updateHotImage(25.0f, 25.0f);
    const QImage image(AppPaths::get().tmpBmp());
    ASSERT_FALSE(image.isNull());
    // Below the range one end of the palette, above it the other.
    EXPECT_NE(image.pixel(0, 0), image.pixel(kW - 1, kH - 1));
}

// Saving: the slider's values in thousandths, truncated (31.25 -> 31250,
// read back as 31.3), its switch, the rule drawn; reopened as saved. The
// PNG part is replaced and the trailer kept: only the information block
// (saved in place) and the start offset, now the new PNG's length, differ.
TEST_F(AnalysisPictureTest, SaveAndReopenKeepRuleRangeAndSwitch)
{
    fixtures::Layout layout;
    ASSERT_TRUE(analysistest::hotBlockPicture().writeTo(path_, &layout));
    const QByteArray original = fileBytes(path_);
    ASSERT_TRUE(window_->loadHotImage(path()));
    drawRectangle(kBlock, 0);
    setSliderRange(24.0f, 31.25f, false);
    QTest::mouseClick(window_->toolButton(QHotImageCtrl::MaterialSaveTool), Qt::LeftButton);
    ASSERT_EQ(prompts_.count(Kind::Toast), 1);
    const FakeUiPrompts::Call toast = prompts_.last(Kind::Toast);
    EXPECT_EQ(toast.text, windowText("Save succeed"));
    EXPECT_EQ(toast.type, 0);
    EXPECT_EQ(toast.msec, 1000);

    const QByteArray saved = fileBytes(path_);
    const uint32_t png = startOffset(saved);
    QImage savedPicture;
    ASSERT_TRUE(savedPicture.loadFromData(saved.left(int(png)), "PNG"));
    EXPECT_EQ(savedPicture.convertToFormat(QImage::Format_RGB32),
              QImage(AppPaths::get().tmpBmp()).convertToFormat(QImage::Format_RGB32))
        << "the file shows the rendering";
    const QByteArray oldTrailer = original.mid(int(layout.pngSize));
    const QByteArray newTrailer = saved.mid(int(png));
    ASSERT_EQ(newTrailer.size(), oldTrailer.size());
    const int info = int(layout.picViewInfo - layout.pngSize);
    const int infoEnd = int(layout.redunData - layout.pngSize);
    EXPECT_EQ(newTrailer.left(info), oldTrailer.left(info));
    EXPECT_EQ(newTrailer.mid(infoEnd, newTrailer.size() - infoEnd - 6),
              oldTrailer.mid(infoEnd, oldTrailer.size() - infoEnd - 6));
    EXPECT_EQ(newTrailer.right(2), oldTrailer.right(2)) << "the end mark";
    PicViewInfo block;
    std::memcpy(&block, newTrailer.constData() + info, sizeof block);
    Bounds bounds;
    std::memcpy(&bounds, block.isoTherm, sizeof bounds);
    EXPECT_EQ(bounds.enable, 0);
    EXPECT_EQ(bounds.low, 24000);
    EXPECT_EQ(bounds.high, 31250);
    EXPECT_EQ(block.paramsState, 1);

    // A second save with nothing changed keeps the trailer byte for byte
    // but for the start offset.
    QTest::mouseClick(window_->toolButton(QHotImageCtrl::MaterialSaveTool), Qt::LeftButton);
    const QByteArray again = fileBytes(path_);
    const uint32_t png2 = startOffset(again);
    EXPECT_EQ(again.mid(int(png2), again.size() - int(png2) - 6), newTrailer.left(newTrailer.size() - 6));

    // Reopened: off, the whole range shown, the handles where they were.
    ASSERT_TRUE(window_->loadHotImage(path()));
    QTemperRangeAdjust* slider = window_->rangeSlider();
    EXPECT_FALSE(slider->isSwitchOn());
    float low = 0, high = 0;
    slider->getValues(&low, &high);
    EXPECT_FLOAT_EQ(low, 24.0f);
    EXPECT_FLOAT_EQ(high, 31.3f);
    EXPECT_FLOAT_EQ(window_->rangeLow(), store().getMinTemper());
    EXPECT_FLOAT_EQ(window_->rangeHigh(), store().getMaxTemper());
    const QVector<RuleTemperResult> rows = results();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[1].title, "R1");
    EXPECT_NEAR(rows[1].max, analysistest::kPeakC, 0.05f);

    // Switched on and saved: reopened with the chosen range shown.
    setSliderRange(24.0f, 31.25f, true);
    window_->setMaterialSaveSlots();
    ASSERT_TRUE(window_->loadHotImage(path()));
    EXPECT_TRUE(window_->rangeSlider()->isSwitchOn());
    EXPECT_FLOAT_EQ(window_->rangeLow(), 24.0f);
    EXPECT_FLOAT_EQ(window_->rangeHigh(), 31.3f);
}

// Bounds a file holds are kept inside the picture's range and in order.
TEST_F(AnalysisPictureTest, SavedBoundsAreClampedIntoThePictureAndOrdered)
{
    struct Case {
        const char* name;
        Bounds file;
        float low, high;  // NaN: the picture's lowest / highest
    };
    const float lowest = std::nanf(""), highest = std::nanf("");
    const Case cases[] = {
        {"inside", {1, 35000, 22000}, 22.0f, 35.0f},
        {"outside", {1, 500000, -100000}, lowest, highest},
        {"reversed", {1, 22000, 35000}, 22.0f, 35.0f},
        {"reversed and outside", {0, -5000, 400000}, lowest, highest},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fixtures::RadioPictureWriter picture = analysistest::hotBlockPicture();
        picture.picViewInfo().paramsState = 1;
        std::memcpy(picture.picViewInfo().isoTherm, &c.file, sizeof c.file);
        ASSERT_TRUE(open(picture));
        float low = 0, high = 0;
        window_->rangeSlider()->getValues(&low, &high);
        EXPECT_FLOAT_EQ(low, std::isnan(c.low) ? store().getMinTemper() : c.low);
        EXPECT_FLOAT_EQ(high, std::isnan(c.high) ? store().getMaxTemper() : c.high);
        EXPECT_EQ(window_->rangeSlider()->isSwitchOn(), c.file.enable != 0);
        if (c.file.enable) {
            EXPECT_FLOAT_EQ(window_->rangeLow(), low);
            EXPECT_FLOAT_EQ(window_->rangeHigh(), high);
        }
    }
}

// A save broken off at any of its steps leaves the file byte for byte:
// reopened, it shows none of the edits, and the user was told it failed.
TEST_F(AnalysisPictureTest, ASaveBrokenOffAtAnyStepLeavesTheFileAsItWas)
{
    using Step = ThermalImageData::SaveStep;
    for (const Step stop : {Step::Block, Step::Image, Step::Rename}) {
        SCOPED_TRACE(int(stop));
        prompts_.calls.clear();
        ASSERT_TRUE(analysistest::hotBlockPicture().writeTo(path_));
        const QByteArray original = fileBytes(path_);
        ASSERT_TRUE(window_->loadHotImage(path()));
        drawRectangle(kBlock, 0);
        QComboBox* palette = window_->falseColorComboBox();
        const int openedPalette = palette->currentData().toInt();
        palette->setCurrentIndex(QHotImageCtrl::comboIndexByData(palette, 6));
        store().setSaveInterruptHook([stop](Step step) { return step != stop; });
        window_->setMaterialSaveSlots();
        // Told until read, with what was kept.
        EXPECT_EQ(prompts_.count(Kind::Toast), 0);
        EXPECT_EQ(prompts_.texts(Kind::Notice),
                  QStringList{windowText("Save failed") + "\n" + WriteFailure::cause(0) + "\n" +
                              windowText("The picture file was left as it was.")});
        EXPECT_EQ(fileBytes(path_), original);

        store().setSaveInterruptHook({});
        ASSERT_TRUE(window_->loadHotImage(path()));
        EXPECT_EQ(results().size(), 1) << "no rule was saved";
        EXPECT_EQ(palette->currentData().toInt(), openedPalette);
    }
}

// A file replaced by another picture after it was opened is not written to,
// and the user is told why.
TEST_F(AnalysisPictureTest, AFileReplacedAfterOpeningIsLeftAloneAndTold)
{
    ASSERT_TRUE(open(analysistest::hotBlockPicture()));
    drawRectangle(kBlock, 0);
    ASSERT_TRUE(analysistest::sixRulePicture().writeTo(path_));
    const QByteArray replaced = fileBytes(path_);
    window_->setMaterialSaveSlots();
    EXPECT_EQ(fileBytes(path_), replaced);
    EXPECT_EQ(prompts_.count(Kind::Toast), 0) << "neither success nor a bare failure";
    ASSERT_EQ(prompts_.count(Kind::Notice), 1);
    EXPECT_EQ(prompts_.last(Kind::Notice).text,
              windowText("Save failed: the file was changed by another program after it was opened, and was left "
                         "as it is."));
    ASSERT_TRUE(window_->loadHotImage(path()));
    EXPECT_EQ(results().size(), 7) << "the other picture's six rules";
}

// A file deleted or moved away after it was opened is not made again, and
// the user is told why until read, with the changes kept to save elsewhere.
TEST_F(AnalysisPictureTest, AFileGoneAfterOpeningIsNotMadeAgainAndTold)
{
    ASSERT_TRUE(open(analysistest::hotBlockPicture()));
    drawRectangle(kBlock, 0);
    ASSERT_TRUE(QFile::remove(path()));
    window_->setMaterialSaveSlots();
    EXPECT_FALSE(QFile::exists(path()));
    EXPECT_EQ(prompts_.count(Kind::Toast), 0);
    EXPECT_EQ(prompts_.texts(Kind::Notice),
              QStringList{windowText("Save failed") + "\n" +
                          windowText("The picture file can no longer be read: it was moved, deleted or changed by "
                                     "another program. Nothing was written.")});
    EXPECT_TRUE(window_->hasUnsavedChanges());
}

// What a save reports as done is what the file holds: reopened, the window
// shows the same rules and values, parameters, palette and range.
TEST_F(AnalysisPictureTest, ASavedPictureReopensAsItWasShown)
{
    ASSERT_TRUE(open(analysistest::sixRulePicture(1)));
    drawRectangle(kBlock, 1);
    QComboBox* palette = window_->falseColorComboBox();
    palette->setCurrentIndex(QHotImageCtrl::comboIndexByData(palette, 10));
    QUnitLineEdit* emissivity = window_->paramPanel()->field(RuleParamPanel::EmissivityRow);
    emissivity->setText(QStringLiteral("0.85"));
    QTest::mouseClick(window_->paramPanel()->setButton(), Qt::LeftButton);
    setSliderRange(24.0f, 31.0f, true);
    const QVector<RuleTemperResult> shown = results();
    ASSERT_EQ(shown.size(), 8);
    window_->setMaterialSaveSlots();
    ASSERT_EQ(prompts_.texts(Kind::Toast), QStringList{windowText("Save succeed")});

    ASSERT_TRUE(window_->loadHotImage(path()));
    const QVector<RuleTemperResult> reopened = results();
    ASSERT_EQ(reopened.size(), shown.size());
    for (int i = 0; i < shown.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(reopened[i].title, shown[i].title);
        EXPECT_FLOAT_EQ(reopened[i].max, shown[i].max);
        EXPECT_FLOAT_EQ(reopened[i].avg, shown[i].avg);
        EXPECT_FLOAT_EQ(reopened[i].min, shown[i].min);
    }
    EXPECT_EQ(palette->currentData().toInt(), 10);
    EXPECT_EQ(emissivity->text(), QStringLiteral("0.85"));
    EXPECT_TRUE(window_->rangeSlider()->isSwitchOn());
    EXPECT_FLOAT_EQ(window_->rangeLow(), 24.0f);
    EXPECT_FLOAT_EQ(window_->rangeHigh(), 31.0f);
}

// A picture whose every column (or every row) has its own temperature:
// 10 C plus 0.2 C a step.
fixtures::RadioPictureWriter stripePicture(const QSize& size, bool columns, int flip)
{
    fixtures::RadioPictureWriter p(size.width(), size.height());
    std::vector<float> t(size_t(size.width()) * size_t(size.height()));
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            t[size_t(y) * size_t(size.width()) + size_t(x)] = 10.0f + 0.2f * float(columns ? x : y);
    p.setTemperatures(std::move(t));
    p.picViewInfo().flipDirection = flip;
    return p;
}

// A typed grid position measures exactly that pixel and the field keeps it,
// at every flip and picture size; the cursor goes to where the view shows
// that pixel, and the cursor there reads it again.
TEST_F(AnalysisPictureTest, ATypedGridPositionMeasuresThatPixel)
{
    QHotImageCtrl& w = *window_;
    QSignalSpy cursor(&w, &QHotImageCtrl::sendGridPosChangedSignal);
    for (const QSize size : {QSize(256, 192), QSize(384, 288), QSize(640, 512)}) {
        for (const int flip : {0, 1, 2, 3}) {
            for (const bool columns : {true, false}) {
                SCOPED_TRACE(QStringLiteral("%1x%2 flip %3 %4")
                                 .arg(size.width())
                                 .arg(size.height())
                                 .arg(flip)
                                 .arg(columns ? "columns" : "rows")
                                 .toStdString());
                ASSERT_TRUE(open(stripePicture(size, columns, flip)));
                QCustomLineEdit* typed = columns ? w.gridXEdit() : w.gridYEdit();
                QCustomLineEdit* other = columns ? w.gridYEdit() : w.gridXEdit();
                other->setText(QStringLiteral("7"));
                const int count = columns ? size.width() : size.height();
                int wrong = 0;
                for (int i = 0; i < count; ++i) {
                    typed->setText(QString::number(i));
                    columns ? w.setGridXPosChangedSlot() : w.setGridYPosChangedSlot();
                    const float expected = 10.0f + 0.2f * float(i);
                    const bool right = std::fabs(w.gridTemper() - expected) < 0.08f &&
                                       typed->text() == QString::number(i) && other->text() == "7";
                    // The cursor's place reads the same pixel when hovered.
                    ASSERT_FALSE(cursor.isEmpty());
                    emit w.sceneView()->sendCalGridTemperSignal(cursor.takeLast().at(0).toPointF());
                    const bool hovered = std::fabs(w.gridTemper() - expected) < 0.08f &&
                                         typed->text() == QString::number(i) && other->text() == "7";
                    if (!right || !hovered) {
                        ADD_FAILURE() << "index " << i << ": read " << w.gridTemper() << " C, field "
                                      << typed->text().toStdString() << (right ? " (when hovered)" : " (typed)");
                        if (++wrong == 3) break;
                    }
                }
            }
        }
    }
}

float neighbourTemper(const QPoint& pixel)
{
    return 20.0f + float(pixel.x() % 5) + 5.0f * float(pixel.y() % 5);
}

// A picture in which a pixel and each of its eight neighbours read apart:
// 20 C, plus 1 C a column and 5 C a row, both counted modulo 5.
fixtures::RadioPictureWriter neighbourPicture(const QSize& size, int flip)
{
    fixtures::RadioPictureWriter p(size.width(), size.height());
    std::vector<float> t(size_t(size.width()) * size_t(size.height()));
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            t[size_t(y) * size_t(size.width()) + size_t(x)] = neighbourTemper(QPoint(x, y));
    p.setTemperatures(std::move(t));
    p.picViewInfo().flipDirection = flip;
    return p;
}

// The grid stays on the pixel typed whatever size the window takes, and the
// point rule made from it measures that same pixel, made before the window
// was resized or after: at every picture size, flip and window size, at the
// first, middle and last columns and rows.
TEST_F(AnalysisPictureTest, TheGridPointRuleMeasuresThePixelTypedAtEverySize)
{
    QHotImageCtrl& w = *window_;
    const QSize smallest = w.minimumSizeHint();
    const QSize windows[] = {smallest, QSize(1097, 640), QSize(1800, 1000)};
    for (const QSize picture : {QSize(256, 192), QSize(640, 512), QSize(1280, 1024)}) {
        const int lastX = picture.width() - 1, lastY = picture.height() - 1;
        const QPoint typed[] = {{0, lastY},
                                {picture.width() / 2, picture.height() / 2},
                                {lastX, 0},
                                {picture.width() / 13 + 1, picture.height() / 5 + 2}};
        for (const int flip : {0, 1, 2, 3}) {
            w.resize(windows[1]);
            ASSERT_TRUE(open(neighbourPicture(picture, flip)));
            w.setGridBtnSlot();
            int wrong = 0;
            for (int from = 0; from < 3 && wrong < 3; ++from) {
                for (const QPoint& pixel : typed) {
                    const QSize before = windows[from], after = windows[(from + 1) % 3];
                    SCOPED_TRACE(QStringLiteral("%1x%2 flip %3, (%4, %5), window %6x%7 then %8x%9")
                                     .arg(picture.width())
                                     .arg(picture.height())
                                     .arg(flip)
                                     .arg(pixel.x())
                                     .arg(pixel.y())
                                     .arg(before.width())
                                     .arg(before.height())
                                     .arg(after.width())
                                     .arg(after.height())
                                     .toStdString());
                    w.resize(before);
                    QCoreApplication::processEvents();
                    w.gridXEdit()->setText(QString::number(pixel.x()));
                    w.gridYEdit()->setText(QString::number(pixel.y()));
                    w.setGridYPosChangedSlot();
                    const float expected = neighbourTemper(pixel);
                    EXPECT_NEAR(w.gridTemper(), expected, 0.05f);
                    QTest::mouseClick(w.drawPointButton(), Qt::LeftButton);

                    w.resize(after);
                    QCoreApplication::processEvents();
                    EXPECT_EQ(w.sceneView()->gridPixel(), std::optional<QPoint>(pixel));
                    const QRectF area = QRectF(analysistest::viewPoint(w, pixel, picture, flip),
                                               analysistest::viewPoint(w, pixel + QPoint(1, 1), picture, flip))
                                            .normalized();
                    EXPECT_TRUE(area.contains(w.sceneView()->gridPos())) << "the cross-hair is over the pixel typed";
                    QTest::mouseClick(w.drawPointButton(), Qt::LeftButton);

                    // Both point rules, made at either size, read what the grid read.
                    const QVector<RuleTemperResult> rows = results();
                    ASSERT_GE(rows.size(), 3);
                    const float madeBefore = rows.at(rows.size() - 2).avg, madeAfter = rows.last().avg;
                    EXPECT_NEAR(w.gridTemper(), expected, 0.05f);
                    EXPECT_NEAR(madeBefore, w.gridTemper(), 0.05f);
                    EXPECT_NEAR(madeAfter, w.gridTemper(), 0.05f);
                    if (std::fabs(madeBefore - expected) > 0.05f || std::fabs(madeAfter - expected) > 0.05f) ++wrong;
                }
            }
        }
    }
}

// The grid fields speak of the open picture: another picture starts them
// empty, an empty reading stays empty in every unit, and new parameters are
// read at the same pixel.
TEST_F(AnalysisPictureTest, TheGridReadingFollowsThePictureAndItsParameters)
{
    QHotImageCtrl& w = *window_;
    ASSERT_TRUE(open(analysistest::hotBlockPicture()));
    w.gridXEdit()->setText(QString::number(kPeak.x()));
    w.gridYEdit()->setText(QString::number(kPeak.y()));
    w.setGridYPosChangedSlot();
    EXPECT_NEAR(w.gridTemper(), analysistest::kPeakC, 0.05f);

    // "Set" with a lower emissivity: the peak, still the hottest pixel, reads
    // what the whole picture's maximum now reads.
    w.paramPanel()->field(RuleParamPanel::EmissivityRow)->setText(QStringLiteral("0.5"));
    QTest::mouseClick(w.paramPanel()->setButton(), Qt::LeftButton);
    const float whole = results().at(0).max;
    EXPECT_GT(whole, analysistest::kPeakC + 5.0f) << "the parameters changed the reading";
    EXPECT_NEAR(w.gridTemper(), whole, 0.05f);
    EXPECT_EQ(w.gridTemperEdit()->text(), QString::number(double(whole), 'f', 1));

    ASSERT_TRUE(open(analysistest::sixRulePicture()));
    for (int unit : {0, 1, 0}) {
        SCOPED_TRACE(unit);
        w.onTemperUnitComboxSelectSlot(unit);
        EXPECT_TRUE(w.gridXEdit()->text().isEmpty());
        EXPECT_TRUE(w.gridYEdit()->text().isEmpty());
        EXPECT_TRUE(w.gridTemperEdit()->text().isEmpty());
    }
    EXPECT_FALSE(w.isGridMode());
}

// A position typed on one picture locks the grid there; the next picture
// starts with the grid free: hovering moves it and reads the pixel.
TEST_F(AnalysisPictureTest, ATypedPositionLocksTheGridOfItsPictureOnly)
{
    QHotImageCtrl& w = *window_;
    ASSERT_TRUE(open(analysistest::hotBlockPicture()));
    w.gridXEdit()->setText(QString::number(kPeak.x()));
    w.gridYEdit()->setText(QString::number(kPeak.y()));
    w.setGridYPosChangedSlot();
    ASSERT_TRUE(w.sceneView()->isGridLocked());

    ASSERT_TRUE(open(analysistest::sixRulePicture()));
    w.setGridBtnSlot();
    QSceneViewCtrl* layer = w.sceneView();
    EXPECT_FALSE(layer->isGridLocked());
    EXPECT_FALSE(layer->gridPixel().has_value()) << "no cross-hair left from the other picture";
    EXPECT_EQ(layer->gridMenu()->actions().at(1)->text(), QCoreApplication::translate("QSceneViewCtrl", "Lock grid"));

    const QPoint pixel(200, 150);
    const QPointF at = viewPoint(QPointF(pixel) + QPointF(0.5, 0.5), 0);
    QHoverEvent hover(QEvent::HoverMove, at, at);
    QCoreApplication::sendEvent(layer, &hover);
    EXPECT_EQ(layer->gridPixel(), std::optional<QPoint>(pixel));
    EXPECT_EQ(w.gridXEdit()->text(), QString::number(pixel.x()));
    EXPECT_EQ(w.gridYEdit()->text(), QString::number(pixel.y()));
    EXPECT_FALSE(w.gridTemperEdit()->text().isEmpty());
}

TEST_F(AnalysisPictureTest, SavingWithoutAPictureFails)
{
    window_->setMaterialSaveSlots();
    EXPECT_EQ(prompts_.texts(Kind::Toast), QStringList{windowText("Save failed")});
    EXPECT_EQ(prompts_.last(Kind::Toast).msec, 1000);
}

// An outside reader (netpbm) sees in Tmp.bmp the picture the window renders.
TEST_F(AnalysisPictureTest, TmpBmpReadsBackThroughNetpbm)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("bmptopnm"));
    if (tool.isEmpty()) GTEST_SKIP() << "bmptopnm (netpbm) is not installed";
    ASSERT_TRUE(open(analysistest::hotBlockPicture()));
    window_->falseColorComboBox()->setCurrentIndex(QHotImageCtrl::comboIndexByData(window_->falseColorComboBox(), 10));
    window_->setMaterialSaveSlots();
    const QByteArray file = fileBytes(path_);
    QImage rendering;
    ASSERT_TRUE(rendering.loadFromData(file.left(int(startOffset(file))), "PNG"));

    QProcess netpbm;
    netpbm.start(tool, {AppPaths::get().tmpBmp()});
    ASSERT_TRUE(netpbm.waitForFinished(30000));
    ASSERT_EQ(netpbm.exitCode(), 0) << netpbm.readAllStandardError().toStdString();
    QImage read;
    ASSERT_TRUE(read.loadFromData(netpbm.readAllStandardOutput(), "PPM"));
    ASSERT_EQ(read.size(), QSize(kW, kH));
    EXPECT_EQ(read.convertToFormat(QImage::Format_RGB32), rendering.convertToFormat(QImage::Format_RGB32));
}

TEST_F(AnalysisPictureTest, HeatMapAnswersOpenThePictureOrTellTheFailure)
{
    QHotImageCtrl& w = *window_;
    ASSERT_TRUE(analysistest::hotBlockPicture().writeTo(path_));
    struct Case {
        QString path;
        QStringList notices;
        bool loaded;
    };
    const Case cases[] = {
        {QString(), {}, false},
        {path() + ".missing",
         {windowText("Import heat map failed") + "\n" + windowText("The file does not exist.")},
         false},
        {path(), {windowText("Export heat map success")}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        prompts_.clear();
        w.setLowMarkerVisible(true);
        w.setHeatMapExportRetSlot(c.path);
        EXPECT_EQ(prompts_.texts(Kind::Notice), c.notices);
        EXPECT_EQ(store().isLoaded(), c.loaded);
        if (!c.notices.isEmpty() && !c.loaded) {
            EXPECT_FALSE(w.lowMarker()->isVisible());
        }
    }
    // An empty answer leaves an open picture as it is.
    prompts_.clear();
    w.setHeatMapExportRetSlot(QString());
    EXPECT_TRUE(store().isLoaded());
    EXPECT_EQ(prompts_.calls.size(), 0);
}

TEST_F(AnalysisPictureTest, ImportPicksAFileFromTheSnapshotFolder)
{
    ASSERT_TRUE(analysistest::hotBlockPicture().writeTo(path_));
    struct Case {
        QString pick;
        QStringList notices;
        bool loaded;
    };
    const Case cases[] = {
        {QString(), {}, false},
        {path() + ".missing",
         {windowText("Import heat map failed") + "\n" + windowText("The file does not exist.")},
         false},
        {path(), {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pick.toStdString());
        prompts_.clear();
        prompts_.picks.enqueue(c.pick);
        QTest::mouseClick(window_->importButton(), Qt::LeftButton);
        const FakeUiPrompts::Call pick = prompts_.last(Kind::PickOpenFile);
        EXPECT_EQ(pick.parent, window_.get());
        EXPECT_EQ(pick.text, GetManualSnapshotPath());
        EXPECT_EQ(pick.filter, windowText("File(*.jpg *.png *.bmp)"));
        EXPECT_EQ(prompts_.texts(Kind::Notice), c.notices);
        EXPECT_EQ(store().isLoaded(), c.loaded);
    }
}

// An import of a file that cannot be read keeps the picture that was open,
// shown as it was, and says why the file was refused; a huge file is told
// from its ends without being read.
TEST_F(AnalysisPictureTest, ARefusedImportKeepsTheOpenPictureAndSaysWhy)
{
    ASSERT_TRUE(open(analysistest::sixRulePicture()));
    const QStringList before = shownPicture(*window_);
    const std::vector<uint8_t> good = analysistest::sixRulePicture().build();
    const QByteArray whole(reinterpret_cast<const char*>(good.data()), int(good.size()));
    QByteArray plainPng;
    {
        QBuffer buffer(&plainPng);
        buffer.open(QIODevice::WriteOnly);
        QImage(40, 30, QImage::Format_RGB888).save(&buffer, "PNG");
    }
    QByteArray noise(4096, '\0');
    for (int i = 0; i < noise.size(); ++i) noise[i] = char((i * 7919 + 13) % 251);
    // The end mark behind bytes the library cannot take as a picture.
    const QByteArray marked = noise + QByteArray("\0\0\0\0\x26\xbc", 6);
    struct Case {
        const char* name;
        QByteArray bytes;  // null: no file
        qint64 size;       // > 0: the file made this long, sparse
        const char* reason;
    };
    const Case cases[] = {
        {"missing", QByteArray(), 0, "The file does not exist."},
        {"empty", QByteArray(""), 0, "The file is empty."},
        {"truncated", whole.left(whole.size() / 2), 0, "The file is cut short."},
        {"random bytes", noise, 0, "The file is not a picture."},
        {"ordinary PNG", plainPng, 0, "The file is a picture without temperature data."},
        {"400 MB", noise, 400LL << 20, "The file is not a picture."},
        {"damaged content", marked, 0, "The temperature data in the file is damaged."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString bad = QString::fromStdString(dir_.file("bad.png"));
        QFile::remove(bad);
        if (!c.bytes.isNull()) {
            QFile f(bad);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            ASSERT_EQ(f.write(c.bytes), c.bytes.size());
            if (c.size > 0) {
                ASSERT_TRUE(f.resize(c.size));
            }
        }
        prompts_.clear();
        prompts_.picks.enqueue(bad);
        QTest::mouseClick(window_->importButton(), Qt::LeftButton);
        const QString told = QStringList{windowText("Import heat map failed"), windowText(c.reason),
                                         windowText("The picture that was open stays open.")}
                                 .join('\n');
        EXPECT_EQ(prompts_.texts(Kind::Notice).join('|').toStdString(), told.toStdString());
        ASSERT_TRUE(store().isLoaded());
        EXPECT_EQ(store().getPicPath(), path());
        EXPECT_EQ(shownPicture(*window_).join('\n').toStdString(), before.join('\n').toStdString());
        EXPECT_LT(store().heldBytes(), size_t(100) << 20) << "the huge file was not read";
    }
    // Without a picture open the window stays empty and says why.
    store().freePic();
    window_->setMemoryFreeSlots();
    prompts_.clear();
    prompts_.picks.enqueue(QString::fromStdString(dir_.file("bad.png")));
    QTest::mouseClick(window_->importButton(), Qt::LeftButton);
    EXPECT_EQ(prompts_.texts(Kind::Notice), QStringList{windowText("Import heat map failed") + "\n" +
                                                        windowText("The temperature data in the file is damaged.")});
    EXPECT_FALSE(store().isLoaded());
}

// The export button asks the live view only with a camera whose shutter
// is still.
TEST_F(AnalysisPictureTest, HeatMapExportNeedsACameraWithItsShutterOpen)
{
    SIMCAM_Reset();
    QSignalSpy asked(window_.get(), &QHotImageCtrl::sendHeatMapExportSignal);
    window_->setHotImageFileExportSlots();
    EXPECT_EQ(prompts_.texts(Kind::Notice), QStringList{windowText("Device is not connect.")});

    ASSERT_TRUE(simcamera::openFirst());
    // The simulator's time moves only when the test says.
    ASSERT_EQ(SIMCAM_SetClockMode(1), 1);
    ASSERT_NE(USBSDK_ShutterCorrect(), 0);
    ASSERT_NE(USBSDK_GetShutterStatus(), 0);
    prompts_.clear();
    window_->setHotImageFileExportSlots();
    EXPECT_EQ(prompts_.texts(Kind::Notice), QStringList{windowText("Shutter is acting.")});
    EXPECT_EQ(asked.count(), 0);

    ASSERT_EQ(SIMCAM_AdvanceTime(1000), 1);
    ASSERT_EQ(USBSDK_GetShutterStatus(), 0);
    prompts_.clear();
    window_->setHotImageFileExportSlots();
    EXPECT_EQ(prompts_.calls.size(), 0);
    EXPECT_EQ(asked.count(), 1);
    DeviceSdkWrapper::getInstance().Close();
    SIMCAM_Reset();
}

TEST_F(AnalysisPictureTest, GrabSavesThePictureAreaOnlyWhenOneIsShown)
{
    const QString file = QString::fromStdString(dir_.file("grab.png"));
    EXPECT_FALSE(window_->grabPictureView(file)) << "nothing shown";
    EXPECT_FALSE(QFileInfo::exists(file));
    ASSERT_TRUE(open(analysistest::hotBlockPicture()));
    ASSERT_TRUE(window_->grabPictureView(file));
    const QImage grabbed(file);
    EXPECT_EQ(grabbed.size(), window_->sceneView()->size() * window_->devicePixelRatioF());
    EXPECT_FALSE(window_->grabPictureView(QString::fromStdString(dir_.file("no/such/folder/grab.png"))));
    // The format follows the name.
    const QString bmp = QString::fromStdString(dir_.file("grab.bmp"));
    ASSERT_TRUE(window_->grabPictureView(bmp));
    QFile f(bmp);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.read(2), "BM");
}

WRITER_ROW_FIXTURE(GrabFileRow, AnalysisPictureTest);

// The grab replaces its file whole: under each write, flush, close and
// rename failing in turn, and on a disk that fills part-way, it says it
// failed and the earlier file is as it was, or it says it saved and the file
// is the whole picture; nothing else is left beside it.
TEST_P(GrabFileRow, TheEarlierFileStaysOrTheWholePictureReplacesIt)
{
    ASSERT_TRUE(open(analysistest::hotBlockPicture()));
    const QString folder = QString::fromStdString(dir_.file("grabs"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString file = folder + "/grab.png";
    const QByteArray earlier("the earlier grab");
    const QSize size = window_->sceneView()->size() * window_->devicePixelRatioF();
    bool saved = false;
    const auto run = [&] {
        {
            IoFaults::Unwatched setUp;
            QFile old(file);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly | QIODevice::Truncate));
            ASSERT_EQ(old.write(earlier), earlier.size());
        }
        saved = window_->grabPictureView(file);
    };
    const auto check = [&](bool fired) {
        IoFaults::Unwatched quiet;
        if (!fired) {
            EXPECT_TRUE(saved);
        }
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"grab.png"});
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray now = f.readAll();
        // The grab has no window of its own: its caller learns of the
        // failure from its answer.
        if (fired && now == earlier) {
            writerrow::expectErrorReturned(!saved, "grabPictureView() answers false when the file stayed");
        }
        if (!saved) {
            EXPECT_EQ(now, earlier) << "as it was";
            return;
        }
        EXPECT_EQ(QImage::fromData(now, "PNG").size(), size) << "the whole picture";
    };
    for (const IoFaults::Op op : {IoFaults::Write, IoFaults::Flush, IoFaults::Close, IoFaults::Rename}) {
        SCOPED_TRACE(op);
        IoFaults::watch(folder);
        IoFaults::forEachFailure(op, run, [&](int n, bool fired) {
            SCOPED_TRACE(n);
            check(fired);
        });
    }
    IoFaults::watch(folder);
    run();
    const long long whole = IoFaults::bytesWritten();
    IoFaults::stop();
    for (const long long room : {0LL, 100LL, whole / 2, whole - 1}) {
        SCOPED_TRACE(room);
        IoFaults::watch(folder);
        IoFaults::diskFullAfter(room);
        run();
        const bool fired = IoFaults::fired();
        IoFaults::stop();
        EXPECT_TRUE(fired);
        writerrow::expectErrorReturned(!saved, "a full disk is answered false");
        check(fired);
    }
}

WRITER_ROWS(GrabFileRow, {"AtomicFileWriter__QHotImageCtrlExport__grabPictureView"});

// The grab's crash row: the window drawn and its picture written by a child
// killed just before each file call of the write in turn, then the folder's
// clean-up as at the next start: the earlier file or the whole picture, and
// nothing beside it.
CRASH_ROW_FIXTURE(GrabCrashRow, AnalysisPictureTest);

TEST_P(GrabCrashRow, KilledAtEachFileCallLeavesTheEarlierFileOrTheWholePicture)
{
    ASSERT_TRUE(open(analysistest::hotBlockPicture()));
    const QString folder = QString::fromStdString(dir_.file("grabs"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString file = folder + "/grab.png";
    const QByteArray earlier("the earlier grab");
    const QSize size = window_->sceneView()->size() * window_->devicePixelRatioF();
    const int runs = crashrow::killedAtEachCall(
        folder, [&] { ASSERT_TRUE(crashrow::put(file, earlier)); },
        [&] { ::_exit(window_->grabPictureView(file) ? 0 : 1); }, crashrow::cleaningFolders({folder}),
        [&](int, bool killed) {
            crashrow::expectOldOrNew(
                file, earlier, [&](const QByteArray& bytes) { return QImage::fromData(bytes, "PNG").size() == size; },
                killed);
            EXPECT_EQ(crashrow::filesBelow(folder), QStringList{"grab.png"});
        });
    EXPECT_GT(runs, 2);
}

CRASH_ROWS(GrabCrashRow, {"AtomicFileWriter__QHotImageCtrlExport__grabPictureView"});

// The report's picture is the picture with every rule: the result overlay,
// which lies over the picture's left edge for the user (here over P1 and
// L1), stays out of the grab, and is shown again after it.
TEST_F(AnalysisPictureTest, GrabLeavesTheResultOverlayOutOfThePicture)
{
    ASSERT_TRUE(open(analysistest::sixRulePicture()));
    QHotImageCtrl& w = *window_;
    QWidget* overlay = w.temperOverlay();
    const QRect area(w.sceneView()->mapTo(&w, QPoint(0, 0)), w.sceneView()->size());
    w.showComboBox()->setCurrentIndex(0);
    ASSERT_TRUE(overlay->isHidden());
    QCoreApplication::sendPostedEvents();  // the rules laid out in the view
    const QImage bare = w.grabPicture();
    ASSERT_FALSE(bare.isNull());

    w.showComboBox()->setCurrentIndex(1);
    ASSERT_TRUE(overlay->isVisible());
    ASSERT_TRUE(QRect(overlay->mapTo(&w, QPoint(0, 0)), overlay->size()).intersects(area));
    ASSERT_NE(w.grab(area).toImage(), bare) << "on the screen it covers part of the picture";
    EXPECT_EQ(w.grabPicture(), bare);
    EXPECT_TRUE(overlay->isVisible()) << "shown again after the grab";
    // The file the report takes holds the same picture.
    const QString file = QString::fromStdString(dir_.file("IR.bmp"));
    ASSERT_TRUE(w.grabPictureView(file));
    EXPECT_EQ(QImage(file).convertToFormat(QImage::Format_RGB32), bare.convertToFormat(QImage::Format_RGB32));
}

// The report button opens the report dialog over the window, which it asks
// for the picture.
TEST_F(AnalysisPictureTest, ReportButtonOpensTheReportDialogOverTheWindow)
{
    ASSERT_TRUE(open(analysistest::hotBlockPicture()));
    bool modal = false;
    QTimer::singleShot(0, [&] {
        QReportExportDlg* dialog = window_->findChild<QReportExportDlg*>();
        if (!dialog) return;
        modal = dialog->isVisible() && dialog->isModal();
        dialog->reject();
    });
    QTest::mouseClick(window_->exportReportButton(), Qt::LeftButton);
    EXPECT_TRUE(modal);
    EXPECT_EQ(window_->findChild<QReportExportDlg*>(), nullptr) << "gone when closed";
}

}  // namespace
