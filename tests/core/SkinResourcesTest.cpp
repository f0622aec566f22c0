// The embedded skin: every image the program names is there, decodes and has
// its size; the spinner animates; every image the style sheet points at is
// there; the style sheet parses and reaches the widgets it names.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMovie>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>
#include <QSlider>
#include <QStringList>
#include <QStyle>
#include <QTextCodec>

#include <memory>

#include "VideoSurface.h"
#include "video/QVideoWndWidget.h"
#include <vector>

namespace {

// Every image path in these tests is built by appending a name to this prefix, and
// EveryStyleSheetImageLoads requires each style sheet url to begin with it. Sheet urls must
// therefore use the same absolute resource form, for example ":/Resource/Skin/refresh_n.png".
const QString kSkin = QStringLiteral(":/Resource/Skin/");

// A file name under kSkin and the exact pixel size the decoded image must have. The tests compare
// this size to QImage::size, so a rescaled asset fails. An entry with a side of 2 or less is
// treated as a divider by isLine.
struct Image {
    const char* name;
    int width;
    int height;
};

// The images the program's code asks for by name.
const Image kNamedImages[] = {
    {"neutral.png", 64, 64},
    {"report_logo.png", 200, 80},
    {"sysIcon_Preview_n.png", 36, 36},
    {"sysIcon_Manage_n.png", 36, 36},
    {"sysIcon_Analyse_n.png", 36, 36},
    {"sysIcon_ImageSettings_n.png", 36, 36},
    {"sysIcon_analysis_n.png", 36, 36},
    {"sysIcon_AdvancedSettings_n.png", 36, 36},
    {"sysIcon_ImageCorrect_n.png", 36, 36},
    {"sysIcon_TempCalibration_n.png", 36, 36},
    {"window_DividingVLines_850.png", 2, 850},
    {"window_Dividinglines_1360.png", 1360, 2},
    {"window_Dividinglines_550.png", 550, 2},
    {"window_Dividinglines_480.png", 480, 2},
    {"common_sucess.png", 24, 24},
    {"common_fail.png", 24, 24},
    {"common_info.png", 24, 24},
    {"Icon-increase_Normal.png", 20, 20},
    {"Icon-increase_Hover.png", 20, 20},
    {"Icon-increase_Select.png", 20, 20},
    {"Icon-increase_Disable.png", 20, 20},
    {"Icon-decrease_Normal.png", 20, 20},
    {"Icon-decrease_Hover.png", 20, 20},
    {"Icon-decrease_Select.png", 20, 20},
    {"Icon-decrease_Disable.png", 20, 20},
    {"Video_REC.png", 12, 12},
    // live page: the idle video area and the tool buttons
    {"ConnectTip.png", 320, 240},
    {"TEMPIcon_FFC_normal.png", 36, 36},
    {"TEMPIcon_FFC_Select.png", 36, 36},
    {"TEMPIcon_Manual_normal.png", 36, 36},
    {"TEMPIcon_Manual_Select.png", 36, 36},
    {"TEMPIcon_Video_normal.png", 36, 36},
    {"TEMPIcon_Video_Select.png", 36, 36},
    {"TEMPIcon_Video_Recording.png", 36, 36},
    {"TEMPIcon_Video_Recording_Select.png", 36, 36},
    // image correction pages: gain marks and the save button
    {"label_grey_n.png", 10, 10},
    {"label_green_n.png", 10, 10},
    {"save_d.png", 16, 16},
    {"save_h.png", 16, 16},
    {"save_p.png", 16, 16},
};

// Images only the style sheet names, at the size of the button they fill.
const Image kSheetImages[] = {
    {"link_off_n.png", 28, 28},    {"link_off_h.png", 28, 28},    {"link_off_d.png", 28, 28},
    {"link_on_n.png", 28, 28},     {"link_on_h.png", 28, 28},     {"link_on_d.png", 28, 28},
    {"standby_off_n.png", 28, 28}, {"standby_off_h.png", 28, 28}, {"standby_off_d.png", 28, 28},
    {"standby_on_n.png", 28, 28},  {"standby_on_h.png", 28, 28},  {"standby_on_d.png", 28, 28},
    {"refresh_n.png", 32, 32},     {"refresh_h.png", 32, 32},     {"refresh_s.png", 32, 32},
    {"refresh_d.png", 32, 32},
};

// Reads vxt.qss from the embedded resources and decodes it as UTF-8. If the file cannot be opened
// it returns an empty string, so the callers then fail on missing urls or selectors instead of
// crashing. Whether the bytes really are UTF-8 is checked separately by StyleSheetIsUtf8.
QString styleSheet()
{
    QFile file(kSkin + "vxt.qss");
    if (!file.open(QIODevice::ReadOnly)) return QString();
    return QString::fromUtf8(file.readAll());
}

// Resource paths of the url(...) in the style sheet, comments left out.
QStringList sheetUrls()
{
    QString sheet = styleSheet();
    // Block comments are removed first, non-greedy and across lines, so a url inside a
    // commented-out rule is not collected. Without DotMatchesEverythingOption, a comment spanning
    // several lines would stay in the text.
    sheet.remove(QRegularExpression(QStringLiteral("/\\*.*?\\*/"), QRegularExpression::DotMatchesEverythingOption));
    QStringList urls;
    // The capture takes everything after "url(" and an optional quote, up to the next quote or
    // closing parenthesis. For example, url( ":/Resource/Skin/a.png" ) and
    // url(:/Resource/Skin/a.png) both yield the same path once trimmed.
    QRegularExpressionMatchIterator it =
        QRegularExpression(QStringLiteral("url\\(\\s*\"?([^\")]+)\"?\\s*\\)")).globalMatch(sheet);
    while (it.hasNext()) {
        const QString url = it.next().captured(1).trimmed();
        // Duplicates are dropped and the first-seen order is kept. An image used by many rules is
        // therefore loaded once, and it counts once toward the lower bound of 20 in
        // EveryStyleSheetImageLoads.
        if (!urls.contains(url)) urls << url;
    }
    return urls;
}

// A blank or one-colour square is not an icon.
bool hasDrawing(const QImage& image)
{
    // The top-left pixel is the reference; varied turns true once any pixel differs in any
    // channel, alpha included. Callers pass ARGB32 images, so pixel() returns the stored alpha.
    // The image must have at least one pixel, because pixel(0, 0) is read unconditionally.
    const QRgb first = image.pixel(0, 0);
    bool ink = false, varied = false;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            // ink means at least one pixel is not fully transparent. A fully transparent 36x36
            // square gives ink false, and an opaque single-colour square gives varied false;
            // either one makes the result false.
            ink = ink || qAlpha(p) != 0;
            varied = varied || p != first;
        }
    return ink && varied;
}

// Dividers such as window_DividingVLines_850.png (2x850) or window_Dividinglines_1360.png (1360x2)
// have one side of at most 2 pixels. The tests check these for full opacity instead of a drawing,
// and the corner test skips them.
bool isLine(const QImage& image)
{
    return image.width() <= 2 || image.height() <= 2;
}

}  // namespace

// Inside the loop, ASSERT ends the whole test at the first missing or undecodable file, and
// SCOPED_TRACE names the path that failed. EXPECT lets size and alpha mismatches of later images
// still be reported.
TEST(SkinResourcesTest, NamedImagesLoadWithTheirSizes)
{
    for (const Image& image : kNamedImages) {
        const QString path = kSkin + image.name;
        SCOPED_TRACE(path.toStdString());
        ASSERT_TRUE(QFile::exists(path));
        const QImage loaded(path);
        ASSERT_FALSE(loaded.isNull());
        EXPECT_EQ(loaded.size(), QSize(image.width, image.height));
        EXPECT_TRUE(loaded.hasAlphaChannel());
        // A divider is a single colour by design, so hasDrawing would reject it; it is checked for
        // gaps instead.
        if (isLine(loaded)) {
            // A divider: drawn all along, every pixel visible.
            const QImage argb = loaded.convertToFormat(QImage::Format_ARGB32);
            // faint counts fully transparent pixels; a divider with even one see-through pixel
            // fails.
            int faint = 0;
            for (int y = 0; y < argb.height(); ++y)
                for (int x = 0; x < argb.width(); ++x) faint += qAlpha(argb.pixel(x, y)) == 0;
            EXPECT_EQ(faint, 0);
        } else {
            EXPECT_TRUE(hasDrawing(loaded.convertToFormat(QImage::Format_ARGB32)));
        }
    }
}

TEST(SkinResourcesTest, IconsHaveTransparentCorners)
{
    // Icons are drawn on nothing, so they sit on any background.
    for (const Image& image : kNamedImages) {
        // Converting to ARGB32 gives an image without alpha full opacity, so such an icon fails
        // the corner checks below. Only the top-left and bottom-right corners are probed.
        const QImage loaded = QImage(kSkin + image.name).convertToFormat(QImage::Format_ARGB32);
        if (isLine(loaded)) continue;
        SCOPED_TRACE(image.name);
        EXPECT_EQ(qAlpha(loaded.pixel(0, 0)), 0);
        EXPECT_EQ(qAlpha(loaded.pixel(loaded.width() - 1, loaded.height() - 1)), 0);
    }
}

TEST(SkinResourcesTest, SheetImagesLoadWithTheirSizes)
{
    // The urls are collected once. Each sheet-only image must then appear among them as exactly
    // kSkin plus its name, because contains compares whole strings.
    const QStringList urls = sheetUrls();
    for (const Image& image : kSheetImages) {
        const QString path = kSkin + image.name;
        SCOPED_TRACE(path.toStdString());
        EXPECT_TRUE(urls.contains(path));
        const QImage loaded = QImage(path).convertToFormat(QImage::Format_ARGB32);
        ASSERT_FALSE(loaded.isNull());
        EXPECT_EQ(loaded.size(), QSize(image.width, image.height));
        EXPECT_TRUE(hasDrawing(loaded));
        EXPECT_EQ(qAlpha(loaded.pixel(0, 0)), 0);
    }
}

TEST(SkinResourcesTest, ToolButtonIconsShowTheirState)
{
    const auto icon = [](const char* name) { return QImage(kSkin + name).convertToFormat(QImage::Format_ARGB32); };
    // Under the mouse each tool icon changes colour, not shape.
    for (const char* tool : {"FFC", "Manual", "Video"}) {
        SCOPED_TRACE(tool);
        // The normal and Select files of one tool are built from the same pattern, so all three
        // tools are checked alike.
        const QImage normal = icon(qPrintable(QStringLiteral("TEMPIcon_%1_normal.png").arg(tool)));
        const QImage select = icon(qPrintable(QStringLiteral("TEMPIcon_%1_Select.png").arg(tool)));
        EXPECT_NE(normal, select);
        // Equal alpha at every pixel means the two states have the same outline, so only colours
        // may differ. ASSERT stops at the first differing pixel and reports its x,y.
        for (int y = 0; y < normal.height(); ++y)
            for (int x = 0; x < normal.width(); ++x)
                ASSERT_EQ(qAlpha(normal.pixel(x, y)), qAlpha(select.pixel(x, y))) << x << "," << y;
    }
    // Record: a white dot, red under the mouse; while recording a red stop square.
    EXPECT_EQ(icon("TEMPIcon_Video_normal.png").pixel(18, 18), qRgb(0xFF, 0xFF, 0xFF));
    // (18, 18) is the middle of the 36x36 icon. Select and Recording share this colour there, so
    // the two checks below prove they still differ elsewhere.
    EXPECT_EQ(icon("TEMPIcon_Video_Select.png").pixel(18, 18), qRgb(0xE0, 0x40, 0x40));
    EXPECT_EQ(icon("TEMPIcon_Video_Recording.png").pixel(18, 18), qRgb(0xE0, 0x40, 0x40));
    EXPECT_NE(icon("TEMPIcon_Video_Recording.png"), icon("TEMPIcon_Video_Select.png"));
    EXPECT_NE(icon("TEMPIcon_Video_Recording.png"), icon("TEMPIcon_Video_Recording_Select.png"));
}

TEST(SkinResourcesTest, ConnectAndStandbyImagesShowTheirState)
{
    const auto icon = [](const char* name) { return QImage(kSkin + name).convertToFormat(QImage::Format_ARGB32); };
    // Counts exact colour matches only, so anti-aliased edge pixels in a blended shade do not
    // count. The thresholds of 20 and 60 are minimum counts of pure-colour pixels.
    const auto countOf = [](const QImage& image, QRgb colour) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) n += image.pixel(x, y) == colour;
        return n;
    };
    const QRgb accent = qRgb(0xA2, 0xB3, 0x45);
    const QRgb white = qRgb(0xFF, 0xFF, 0xFF);
    // Not connected and awake: white lines; connected and asleep: the accent.
    EXPECT_GT(countOf(icon("link_off_n.png"), white), 20);
    EXPECT_EQ(countOf(icon("link_off_n.png"), accent), 0);
    EXPECT_GT(countOf(icon("link_on_n.png"), accent), 20);
    EXPECT_GT(countOf(icon("standby_off_n.png"), white), 20);
    EXPECT_GT(countOf(icon("standby_on_n.png"), accent), 60);
    // The awake moon is an outline, the sleeping one is filled.
    EXPECT_EQ(qAlpha(icon("standby_off_n.png").pixel(8, 18)), 0);
    EXPECT_EQ(icon("standby_on_n.png").pixel(8, 18), accent);
    // The link is broken in the middle while not connected, whole while connected.
    EXPECT_EQ(qAlpha(icon("link_off_n.png").pixel(13, 14)), 0);
    EXPECT_EQ(qAlpha(icon("link_on_n.png").pixel(13, 14)), 255);
}

TEST(SkinResourcesTest, SpinnerIsALoopingAnimation)
{
    QMovie movie(kSkin + "loading.gif");
    ASSERT_TRUE(movie.isValid());
    EXPECT_EQ(movie.format(), QByteArray("gif"));
    EXPECT_GE(movie.frameCount(), 2);
    // The exact count of 12 is also what the reader loop below must produce.
    EXPECT_EQ(movie.frameCount(), 12);
    EXPECT_EQ(movie.loopCount(), -1);  // for ever

    QImageReader reader(kSkin + "loading.gif");
    EXPECT_TRUE(reader.supportsAnimation());
    EXPECT_EQ(reader.size(), QSize(48, 48));
    std::vector<QImage> frames;
    QImage frame;
    // Frames are read one at a time until read() fails. nextImageDelay is the delay after the
    // frame just read, so one loop of 12 frames lasts between 0.72 and 1.2 s.
    while (reader.read(&frame)) {
        EXPECT_EQ(frame.size(), QSize(48, 48));
        EXPECT_GE(reader.nextImageDelay(), 60);
        EXPECT_LE(reader.nextImageDelay(), 100);
        frames.push_back(frame.convertToFormat(QImage::Format_ARGB32));
    }
    ASSERT_EQ(frames.size(), 12u);
    for (size_t i = 0; i < frames.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(hasDrawing(frames[i]));
        EXPECT_EQ(qAlpha(frames[i].pixel(0, 0)), 0);  // see-through corners
        // Frames are compared with wrap-around, so frame 11 is compared to frame 0 and no step of
        // the loop repeats an image.
        EXPECT_NE(frames[i], frames[(i + 1) % frames.size()]);
    }

    // Playing it steps through the frames.
    ASSERT_TRUE(movie.jumpToFrame(0));
    // Frame 0 is kept so the next step can be shown to change the picture, not just the frame
    // number.
    const QImage first = movie.currentImage();
    ASSERT_TRUE(movie.jumpToNextFrame());
    EXPECT_EQ(movie.currentFrameNumber(), 1);
    EXPECT_NE(movie.currentImage(), first);
}

TEST(SkinResourcesTest, StyleSheetIsUtf8)
{
    QFile file(kSkin + "vxt.qss");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    ASSERT_FALSE(bytes.isEmpty());
    // Only the invalid-sequence count matters, so the decoded text is discarded. styleSheet() uses
    // fromUtf8, which would replace bad bytes without any error, so this count is what catches
    // them.
    QTextCodec::ConverterState state;
    QTextCodec::codecForName("UTF-8")->toUnicode(bytes.constData(), bytes.size(), &state);
    EXPECT_EQ(state.invalidChars, 0);
}

TEST(SkinResourcesTest, EveryStyleSheetImageLoads)
{
    const QStringList urls = sheetUrls();
    // At least 20 distinct urls are required; kSheetImages alone accounts for 16 of them.
    EXPECT_GE(urls.size(), 20);
    for (const QString& url : urls) {
        SCOPED_TRACE(url.toStdString());
        // A relative url fails here even if Qt could resolve it, since every url must start with
        // the resource prefix.
        EXPECT_TRUE(url.startsWith(kSkin));
        // Each url must exist, decode and show a drawing, so a blank placeholder file does not
        // pass.
        ASSERT_TRUE(QFile::exists(url));
        const QImage image(url);
        ASSERT_FALSE(image.isNull());
        EXPECT_TRUE(hasDrawing(image.convertToFormat(QImage::Format_ARGB32)));
    }
}

TEST(SkinResourcesTest, StyleSheetNamesTheProgramsWidgets)
{
    QString sheet = styleSheet();
    // The same comment stripping as in sheetUrls, so a selector that appears only inside a comment
    // does not count.
    sheet.remove(QRegularExpression(QStringLiteral("/\\*.*?\\*/"), QRegularExpression::DotMatchesEverythingOption));
    const char* selectors[] = {
        "QWidget#MainWindow",
        "#CtrlModule",
        "#QCtrlModuleWidget",
        "#TitleWidget",
        "#QTitleWidget",
        "QLabel#neutral",
        "QPushButton#checkLangEnBtn",
        "QPushButton#checkLangChBtn",
        "#InfoBtn",
        "#MinBtn",
        "#ResizeBtn[max=\"false\"]",
        "#ResizeBtn[max=\"true\"]",
        "#CloseBtn",
        "QLabel#Label_FF_85",
        "QLabel#Label_F5_16",
        "QLabel#Label_FF_45",
        "QLabel#Line3Label",
        "QWidget#DataRecordWidget",
        "QPushButton#BtnStyle1",
        "#BtnStyle2",
        "QLineEdit#LineEditStyle2",
        "QPushButton#addBtnStyle",
        "#minusBtnStyle",
        "QSlider#SliderStyle1",
        "QLineEdit#SelLineEdit",
        "QPushButton#SelButton",
        "QPushButton#delBtnStyle",
        "QPushButton#DeleteBtn",
        "QWidget#TimerMessageboxWidget",
        "QDialog#AboutDlg",
        "QDialog",
        "QToolTip",
        "QScrollBar",
        "QComboBox",
        "QCheckBox",
        "QRadioButton",
        "QTableWidget",
        "QHeaderView",
        "QMenu",
        "QMenu::item:selected",
        // live page
        "QWidget#ModuleWidget",
        "QWidget#VideoCtrlWidget",
        "QLabel#Line1Label",
        "QWidget#functionWidget",
        "QVideoWndWidget",
        "VideoSurface#VideoWndLabel",
        "QIconTextVBtn",
        "QWidget#ModuleWidget QCheckBox",
        "QWidget#ModuleWidget QCheckBox::indicator:checked",
        "QWidget#ModuleWidget QLineEdit",
        "QSlider#SliderStyle1::groove:vertical",
        "QSlider#SliderStyle1::handle:vertical",
        "QSlider#SliderStyle1::sub-page:vertical",
        "QSlider#SliderStyle1::add-page:vertical",
        "QPushButton#DisConnectBtn",
        "QPushButton#ConnectBtn",
        "QPushButton#DisStandByBtn",
        "QPushButton#StandByBtn",
        "QPushButton#DisConnectBtn:hover",
        "QPushButton#ConnectBtn:hover",
        "QPushButton#DisStandByBtn:hover",
        "QPushButton#StandByBtn:hover",
        "QPushButton#DisConnectBtn:disabled",
        "QPushButton#ConnectBtn:disabled",
        "QPushButton#DisStandByBtn:disabled",
        "QPushButton#StandByBtn:disabled",
        // connection dialog and device information
        "QDialog#QLoginSetting",
        "QListWidget#DeviceListWidget",
        "QListWidget#DeviceListWidget::item:selected",
        "QListWidget#DeviceListWidget::item:hover",
        "QPushButton#SearchBtn",
        "QPushButton#SearchBtn:hover",
        "QPushButton#SearchBtn:pressed",
        "QRadioButton#RadioBtnStyle1",
        "QLabel#Label_FF_85_14",
        // histogram window
        "QVideoHistogram",
    };
    // This is a plain substring search: it proves the selector text is present, not that a rule
    // body follows it. A short entry such as "QDialog" is also matched inside "QDialog#AboutDlg".
    for (const char* selector : selectors) EXPECT_TRUE(sheet.contains(QLatin1String(selector))) << selector;
    EXPECT_TRUE(sheet.contains(QLatin1String("url(:/Resource/Skin/neutral.png)")));
}

namespace {

// A global, because qInstallMessageHandler takes a plain function pointer that cannot reach a
// fixture. SetUp clears it before each test.
QStringList sheetWarnings;

void collectSheetWarnings(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    // Everything above debug and info is kept, so a style sheet complaint logged as a warning
    // makes the tests' isEmpty checks fail.
    if (type != QtDebugMsg && type != QtInfoMsg) sheetWarnings << message;
}

// Applies the program's style sheet for one test and takes it off after.
class SkinSheetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        sheetWarnings.clear();
        // The handler is installed before the sheet is applied, so messages from parsing the sheet
        // are caught. The previous handler comes back in TearDown, after the sheet has been
        // removed.
        previous_ = qInstallMessageHandler(collectSheetWarnings);
        qApp->setStyleSheet(styleSheet());
    }
    void TearDown() override
    {
        // Clearing the application-wide sheet means later tests in the same process start
        // unstyled.
        qApp->setStyleSheet(QString());
        qInstallMessageHandler(previous_);
    }

    // Creates a widget owned by parent, which deletes it, and names it before any polish. The
    // #name selectors can then match when ensurePolished runs.
    template <class W>
    W* make(const char* name, QWidget* parent)
    {
        auto* w = new W(parent);
        w->setObjectName(QLatin1String(name));
        return w;
    }

private:
    QtMessageHandler previous_ = nullptr;
};

}  // namespace

TEST_F(SkinSheetTest, ParsesAndStylesTheNamedWidgets)
{
    QWidget window;
    window.setObjectName("MainWindow");
    auto* logo = make<QLabel>("neutral", &window);
    auto* text = make<QLabel>("Label_FF_85", &window);
    auto* title = make<QLabel>("Label_F5_16", &window);
    auto* close = make<QPushButton>("CloseBtn", &window);
    auto* resize = make<QPushButton>("ResizeBtn", &window);
    resize->setProperty("max", true);
    auto* bin = make<QPushButton>("delBtnStyle", &window);
    auto* up = make<QPushButton>("addBtnStyle", &window);
    auto* primary = make<QPushButton>("BtnStyle1", &window);
    auto* field = make<QLineEdit>("LineEditStyle2", &window);
    auto* slider = make<QSlider>("SliderStyle1", &window);
    auto* check = new QCheckBox(&window);
    // The widgets are never shown, and the sheet takes effect at polish, so each child is polished
    // explicitly. Without this, sizes, fonts and palettes would still be the style's defaults.
    for (QWidget* w : window.findChildren<QWidget*>()) w->ensurePolished();
    window.ensurePolished();

    // Parse warnings appear once polishing has applied the sheet, so this is the first point where
    // they can be checked.
    EXPECT_TRUE(sheetWarnings.isEmpty()) << sheetWarnings.join('\n').toStdString();

    EXPECT_EQ(logo->minimumSize(), QSize(22, 22));
    EXPECT_EQ(logo->maximumSize(), QSize(22, 22));
    EXPECT_EQ(close->minimumSize(), QSize(20, 20));
    EXPECT_EQ(close->maximumSize(), QSize(20, 20));
    // resize carries max=true, so this size comes from the #ResizeBtn[max="true"] rule.
    EXPECT_EQ(resize->maximumSize(), QSize(20, 20));
    EXPECT_EQ(bin->maximumSize(), QSize(32, 32));
    EXPECT_EQ(up->maximumSize(), QSize(20, 14));

    EXPECT_EQ(text->font().pixelSize(), 14);
    const QColor textColour = text->palette().color(QPalette::WindowText);
    EXPECT_EQ(textColour.rgb(), qRgb(255, 255, 255));
    // The text colour is white at 0.85 opacity, about 217 of 255; the 0.01 tolerance absorbs the
    // rounding to 8 bits.
    EXPECT_NEAR(textColour.alphaF(), 0.85, 0.01);
    EXPECT_EQ(title->font().pixelSize(), 16);
    EXPECT_TRUE(title->font().bold());
    EXPECT_EQ(window.palette().color(QPalette::Window), QColor("#292929"));
    EXPECT_EQ(primary->palette().color(QPalette::Button), QColor("#A2B345"));
    EXPECT_EQ(field->palette().color(QPalette::Base), QColor("#1E1E1E"));

    // Painting runs every rule that reaches them without complaint.
    window.resize(400, 300);
    // adjustSize and the grab that follows run the painting rules. Warnings raised only while
    // drawing are caught by the second isEmpty check.
    for (QWidget* w : {static_cast<QWidget*>(logo), static_cast<QWidget*>(close), static_cast<QWidget*>(resize),
                       static_cast<QWidget*>(bin), static_cast<QWidget*>(up), static_cast<QWidget*>(primary),
                       static_cast<QWidget*>(field), static_cast<QWidget*>(slider), static_cast<QWidget*>(check)})
        w->adjustSize();
    EXPECT_FALSE(window.grab().isNull());
    EXPECT_TRUE(sheetWarnings.isEmpty()) << sheetWarnings.join('\n').toStdString();
}

namespace {

// Renders the widget offscreen without showing it, in the same format as the loaded skin images,
// so the two compare pixel for pixel.
QImage grabbed(QWidget* w)
{
    return w->grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

// Counts exact matches of a colour along row y only.
int pixelsOf(const QImage& image, int y, QRgb colour)
{
    int n = 0;
    for (int x = 0; x < image.width(); ++x) n += image.pixel(x, y) == colour;
    return n;
}

}  // namespace

TEST_F(SkinSheetTest, StylesTheLivePage)
{
    QWidget page;
    auto* column = make<QWidget>("ModuleWidget", &page);
    auto* palettes = make<QWidget>("VideoCtrlWidget", column);
    auto* line = make<QLabel>("Line1Label", column);
    auto* side = make<QWidget>("functionWidget", &page);
    auto* video = new QVideoWndWidget(&page);
    // This is the inner video widget; it must carry the same dark background as its frame.
    QWidget* view = video->getVideoWnd();
    auto* connect = make<QPushButton>("DisConnectBtn", column);
    auto* standby = make<QPushButton>("DisStandByBtn", column);
    auto* freeze = new QCheckBox(QStringLiteral("Freeze"), column);
    auto* zoomField = new QLineEdit(column);
    auto* zoom = make<QSlider>("SliderStyle1", column);
    zoom->setOrientation(Qt::Vertical);
    zoom->setRange(0, 16);
    zoom->setValue(4);
    // This polishes the nested children too; findChildren searches recursively by default.
    for (QWidget* w : page.findChildren<QWidget*>()) w->ensurePolished();

    EXPECT_TRUE(sheetWarnings.isEmpty()) << sheetWarnings.join('\n').toStdString();
    EXPECT_EQ(column->palette().color(QPalette::Window), QColor("#1E1E1E"));
    EXPECT_EQ(palettes->palette().color(QPalette::Window), QColor("#1E1E1E"));
    EXPECT_EQ(line->palette().color(QPalette::Window), QColor("#5F615A"));
    EXPECT_EQ(side->palette().color(QPalette::Window), QColor("#232323"));
    EXPECT_EQ(video->palette().color(QPalette::Window), QColor("#1E1E1E"));
    EXPECT_EQ(view->palette().color(QPalette::Window), QColor("#1E1E1E"));
    EXPECT_EQ(freeze->font().pixelSize(), 10);
    EXPECT_EQ(zoomField->palette().color(QPalette::Base), QColor("#292929"));
    // Both buttons start under their off names, DisConnectBtn and DisStandByBtn.
    for (QPushButton* b : {connect, standby}) {
        EXPECT_EQ(b->minimumSize(), QSize(28, 28));
        EXPECT_EQ(b->maximumSize(), QSize(28, 28));
    }

    // The buttons change state by object name and a new polish, and show
    // the image of the new name.
    const QRgb accent = qRgb(0xA2, 0xB3, 0x45);
    // The buttons are resized to the 28x28 image size, so a grab can equal the image file exactly.
    connect->resize(28, 28);
    standby->resize(28, 28);
    const QImage disconnected = grabbed(connect);
    EXPECT_EQ(disconnected, QImage(kSkin + "link_off_n.png").convertToFormat(QImage::Format_ARGB32));
    connect->setObjectName("ConnectBtn");
    // Changing the object name alone does not restyle the button. Unpolishing and polishing again
    // makes the #ConnectBtn rules apply.
    connect->style()->unpolish(connect);
    connect->style()->polish(connect);
    const QImage connected = grabbed(connect);
    EXPECT_NE(connected, disconnected);
    // This is the point where link_off_n is transparent and link_on_n opaque, so it shows that the
    // connected image is the one drawn.
    EXPECT_EQ(connected.pixel(13, 14), accent);
    EXPECT_EQ(connect->maximumSize(), QSize(28, 28));

    const QImage awake = grabbed(standby);
    standby->setObjectName("StandByBtn");
    standby->style()->unpolish(standby);
    standby->style()->polish(standby);
    const QImage asleep = grabbed(standby);
    EXPECT_NE(asleep, awake);
    EXPECT_EQ(asleep, QImage(kSkin + "standby_on_n.png").convertToFormat(QImage::Format_ARGB32));

    // Disabled, they grey out.
    connect->setEnabled(false);
    // The button is still named ConnectBtn, so its disabled look is link_on_d, not link_off_d.
    EXPECT_EQ(grabbed(connect), QImage(kSkin + "link_on_d.png").convertToFormat(QImage::Format_ARGB32));

    // The vertical zoom slider fills from the bottom up to its handle.
    zoom->resize(20, 200);
    // With a range of 0 to 16 and a value of 4, the handle sits about a quarter of the way up the
    // 200-pixel slider, near y = 150. Row 190 lies in the filled part and row 10 in the empty
    // groove.
    const QImage slider = grabbed(zoom);
    EXPECT_GT(pixelsOf(slider, 190, accent), 0);
    EXPECT_EQ(pixelsOf(slider, 10, accent), 0);
    EXPECT_GT(pixelsOf(slider, 10, qRgb(0x5F, 0x61, 0x5A)), 0);

    page.resize(600, 400);
    EXPECT_FALSE(page.grab().isNull());
    EXPECT_TRUE(sheetWarnings.isEmpty()) << sheetWarnings.join('\n').toStdString();
}

TEST_F(SkinSheetTest, StylesTheConnectionDialog)
{
    QDialog dialog;
    dialog.setObjectName("QLoginSetting");
    auto* list = make<QListWidget>("DeviceListWidget", &dialog);
    // Three rows with row 0 current give one selected row and unselected rows to compare against
    // it.
    list->addItems({QStringLiteral("Thermal-Com3"), QStringLiteral("Camera-Com4"), QStringLiteral("Camera-Com5")});
    list->setCurrentRow(0);
    list->setGeometry(0, 0, 300, 128);
    auto* search = make<QPushButton>("SearchBtn", &dialog);
    auto* radio = make<QRadioButton>("RadioBtnStyle1", &dialog);
    auto* label = make<QLabel>("Label_FF_85_14", &dialog);
    for (QWidget* w : dialog.findChildren<QWidget*>()) w->ensurePolished();
    dialog.ensurePolished();

    EXPECT_TRUE(sheetWarnings.isEmpty()) << sheetWarnings.join('\n').toStdString();
    EXPECT_EQ(search->minimumSize(), QSize(32, 32));
    EXPECT_EQ(search->maximumSize(), QSize(32, 32));
    EXPECT_EQ(radio->font().pixelSize(), 14);
    EXPECT_EQ(label->font().pixelSize(), 14);
    EXPECT_EQ(list->palette().color(QPalette::Base), QColor("#1E1E1E"));

    search->resize(32, 32);
    // A 32x32 grab equals refresh_n.png only if the sheet draws that image unscaled as the whole
    // button.
    EXPECT_EQ(grabbed(search), QImage(kSkin + "refresh_n.png").convertToFormat(QImage::Format_ARGB32));

    // The chosen row is the accent; the others are dark with light text.
    const QImage shot = grabbed(list);
    // visualItemRect is in viewport coordinates; shifting it by the viewport position matches it
    // to the grab of the whole list. Probing 4 pixels in from the right edge avoids the item text.
    const QRect chosen = list->visualItemRect(list->item(0)).translated(list->viewport()->pos());
    const QRect other = list->visualItemRect(list->item(1)).translated(list->viewport()->pos());
    ASSERT_FALSE(chosen.isEmpty());
    ASSERT_FALSE(other.isEmpty());
    EXPECT_EQ(shot.pixel(other.right() - 4, other.center().y()), qRgb(0x1E, 0x1E, 0x1E));
    EXPECT_EQ(shot.pixel(chosen.right() - 4, chosen.center().y()), qRgb(0xA2, 0xB3, 0x45));
    // Counts bright pixels (grey level above 150) in the unselected row, which only its text can
    // supply.
    int light = 0;
    for (int y = other.top(); y <= other.bottom(); ++y)
        for (int x = other.left(); x <= other.right(); ++x) light += qGray(shot.pixel(x, y)) > 150;
    EXPECT_GT(light, 10);
    EXPECT_TRUE(sheetWarnings.isEmpty()) << sheetWarnings.join('\n').toStdString();
}

TEST(SkinResourcesTest, LanguageButtonShowsTheOtherLanguage)
{
    // Named after the language in use; the icon is the one a click picks.
    const QString sheet = styleSheet();
    // [^}]* cannot cross a closing brace, so the icon must sit inside that button's own rule
    // block. The English button carries the Chinese icon, and the other way round.
    const QRegularExpression en(QStringLiteral("QPushButton#checkLangEnBtn\\s*\\{[^}]*title_lang_ch_n\\.png"));
    const QRegularExpression ch(QStringLiteral("QPushButton#checkLangChBtn\\s*\\{[^}]*title_lang_en_n\\.png"));
    EXPECT_TRUE(en.match(sheet).hasMatch());
    EXPECT_TRUE(ch.match(sheet).hasMatch());
}
