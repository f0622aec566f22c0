// The picture box, colour scale, recording time, header with a button, and
// the shared style-sheet painting.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyle>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

#include <functional>
#include <memory>

#include "core/widgets/OutlinedText.h"
#include "core/widgets/OverlayPaintCache.h"
#include "core/widgets/QCustomHeaderView.h"
#include "core/widgets/QPicCtrlWidget.h"
#include "core/widgets/QRecordTimeWidget.h"
#include "core/widgets/QTemperScaleWidget.h"
#include "core/widgets/QTimerMessageboxExWidget.h"
#include "core/widgets/StyledPanel.h"
#include "core/widgets/StyledWidgetPaint.h"

namespace {

const char kDefaultLogo[] = ":/Resource/Skin/report_logo.png";

// A plain widget subclass as the program's own widgets are.
class PlainPanel : public QWidget {
protected:
    // A QWidget subclass with its own paintEvent gets no style-sheet background unless that
    // paintEvent draws it, so this panel relies on paintStyledWidget alone and shows whether that
    // helper applies the sheet.
    void paintEvent(QPaintEvent*) override { paintStyledWidget(this); }
};

// Tags every string it translates with its context, so a retranslated text shows which class asked
// for it. For example, the Delete button reads "QPicCtrlWidget|Delete" while it is installed.
class TaggingTranslator : public QTranslator {
public:
    // It loads no file, so it reports itself non-empty, as a translator holding messages does.
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* sourceText, const char*, int) const override
    {
        return QString("%1|%2").arg(QString::fromLatin1(context), QString::fromUtf8(sourceText));
    }
};

// Delivers a bare event synchronously, so Enter and Leave reach the widget's handlers without a
// real mouse, and the very next check sees their effect.
void sendEvent(QWidget* w, QEvent::Type type)
{
    QEvent event(type);
    QCoreApplication::sendEvent(w, &event);
}

// The pixmap of the box's first QLabel child, as a copy; it is null when the box has no label or
// the label shows no picture.
QPixmap labelPixmap(QWidget* box)
{
    auto* label = box->findChild<QLabel*>();
    return label ? label->pixmap(Qt::ReturnByValue) : QPixmap();
}

// A width x 1 strip encoded as BMP: cold colour on the left, hot on the right.
QByteArray paletteStrip(QColor cold, QColor hot, int width = 256)
{
    // Cold fills the pixels left of width / 2 and hot fills the rest. At width 256 that is 0..127
    // cold and 128..255 hot; at width 5 it is 0..1 cold and 2..4 hot.
    QImage strip(width, 1, QImage::Format_RGB32);
    for (int x = 0; x < width; ++x) strip.setPixel(x, 0, (x < width / 2 ? cold : hot).rgb());
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // BMP is lossless, so the colours a scale shows can be compared exactly with the ones set
    // here.
    strip.save(&buffer, "BMP");
    return bytes;
}

}  // namespace

// --- style-sheet painting ---------------------------------------------------

TEST(StyledWidgetPaint, StyleSheetBackgroundReachesPlainSubclasses)
{
    const QColor colour(10, 200, 30);
    // Each widget must paint the style-sheet background through its own paintEvent; the corner
    // pixel and the centre pixel must both carry the colour exactly.
    std::unique_ptr<QWidget> widgets[] = {std::make_unique<PlainPanel>(), std::make_unique<QTimerMessageboxExWidget>(),
                                          std::make_unique<QPicCtrlWidget>()};
    for (auto& w : widgets) {
        SCOPED_TRACE(w->metaObject()->className());
        w->setStyleSheet(QString("background-color: %1;").arg(colour.name()));
        w->resize(120, 60);
        // grab() renders the widget without showing it on the screen.
        const QImage image = w->grab().toImage();
        EXPECT_EQ(QColor(image.pixel(1, 1)), colour);
        EXPECT_EQ(QColor(image.pixel(image.width() / 2, image.height() / 2)), colour);
    }
}

// --- QPicCtrlWidget -------------------------------------------------------

TEST(PicCtrlWidget, ShowsTheDefaultLogoFittedAfterTheFirstResize)
{
    const QImage logo(kDefaultLogo);
    ASSERT_FALSE(logo.isNull());
    QPicCtrlWidget box;
    box.resize(204, 204);  // label 200 x 200 inside the 2-pixel margins; resized on show
    box.show();
    const QPixmap shown = labelPixmap(&box);
    ASSERT_FALSE(shown.isNull());
    EXPECT_EQ(shown.width(), 200);
    // The pixmap keeps the logo's proportions in integer pixels. For a logo 400 x 100, the
    // expected height is 200 * 100 / 400 = 50; a fractional result is truncated by the integer
    // division.
    EXPECT_EQ(shown.height(), 200 * logo.height() / logo.width());
}

TEST(PicCtrlWidget, HoverOffersDeleteAndDeletingClearsEverything)
{
    QPicCtrlWidget box;
    box.resize(204, 104);
    box.show();
    auto* del = box.findChild<QPushButton*>("DeleteBtn");
    ASSERT_NE(del, nullptr);
    EXPECT_EQ(del->text(), "Delete");
    EXPECT_EQ(del->size(), QSize(50, 25));
    EXPECT_FALSE(del->isVisible());

    // The Delete button is hidden until the mouse enters. It is then centred on the label and
    // stands 10 px below the label's top.
    sendEvent(&box, QEvent::Enter);
    ASSERT_TRUE(del->isVisible());
    auto* label = box.findChild<QLabel*>();
    EXPECT_EQ(del->geometry().center().x(), label->geometry().center().x());
    EXPECT_EQ(del->y(), label->y() + 10);
    sendEvent(&box, QEvent::Leave);
    EXPECT_FALSE(del->isVisible());

    sendEvent(&box, QEvent::Enter);
    // The click both hides the button and empties the label.
    del->click();
    EXPECT_FALSE(del->isVisible());
    EXPECT_TRUE(labelPixmap(&box).isNull());

    // With no picture left, hovering no longer offers Delete, and a later resize does not bring
    // the logo back.
    sendEvent(&box, QEvent::Enter);
    EXPECT_FALSE(del->isVisible());
    box.resize(300, 150);
    EXPECT_TRUE(labelPixmap(&box).isNull());
}

TEST(PicCtrlWidget, SetPictureReplacesTheLogo)
{
    QTemporaryDir dir;
    QImage picture(300, 100, QImage::Format_RGB32);
    picture.fill(QColor(200, 20, 20));
    const QString source = dir.filePath("mine.png");
    ASSERT_TRUE(picture.save(source));

    QPicCtrlWidget box;
    box.resize(154, 154);
    box.show();
    sendEvent(&box, QEvent::Enter);
    // The box is cleared first, so setPicture is seen filling an empty box and bringing the Delete
    // button back.
    box.findChild<QPushButton*>("DeleteBtn")->click();

    box.setPicture(source);
    // 300 x 100 scaled to the 150-pixel-wide label keeps its 3:1 shape: 150 x 50.
    EXPECT_EQ(labelPixmap(&box).size(), QSize(150, 50));
    sendEvent(&box, QEvent::Enter);
    EXPECT_TRUE(box.findChild<QPushButton*>("DeleteBtn")->isVisible());
    // The red pixel shows that the user's picture is displayed, not the logo.
    EXPECT_EQ(QColor(labelPixmap(&box).toImage().pixel(10, 10)), QColor(200, 20, 20));
}

TEST(PicCtrlWidget, DeleteButtonRetranslates)
{
    QPicCtrlWidget box;
    TaggingTranslator translator;
    // The application keeps only a pointer to the translator, so the stack object must be removed
    // before it goes out of scope.
    QCoreApplication::installTranslator(&translator);
    // Delivers the LanguageChange events waiting in the queue, so the box has retranslated before
    // the check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    EXPECT_EQ(box.findChild<QPushButton*>("DeleteBtn")->text(), "QPicCtrlWidget|Delete");
    QCoreApplication::removeTranslator(&translator);
    // Removing the translator and flushing again must bring back the source text. This shows the
    // text is set again on every language change, not only once.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    EXPECT_EQ(box.findChild<QPushButton*>("DeleteBtn")->text(), "Delete");
}

// --- QTemperScaleWidget ---------------------------------------------------

TEST(TemperScaleWidget, StandsTheStripUprightHotAtTheTop)
{
    QTemperScaleWidget scale;
    scale.resize(40, 100);
    // The scale keeps its own width of 16 whatever width it is given.
    EXPECT_EQ(scale.width(), 16);

    const QByteArray strip = paletteStrip(Qt::blue, Qt::red);
    scale.setPicFromData(reinterpret_cast<const uchar*>(strip.constData()), strip.size());
    const QImage image = scale.grab().toImage();
    // The strip lies hot on the right and cold on the left; the scale shows it upright, red near
    // the top and blue near the bottom.
    EXPECT_EQ(QColor(image.pixel(8, 2)), QColor(Qt::red));
    EXPECT_EQ(QColor(image.pixel(8, 97)), QColor(Qt::blue));
    // Both edge columns at mid-height match, so the strip fills the whole width.
    EXPECT_EQ(QColor(image.pixel(0, 50)), QColor(image.pixel(15, 50)));
}

TEST(TemperScaleWidget, EachStripShowsItselfAtTheCurrentSize)
{
    // The same strip again, another strip, the first one back, the same one
    // after a resize: each time the scale shows the strip last set.
    const QByteArray blueRed = paletteStrip(Qt::blue, Qt::red);
    const QByteArray greenYellow = paletteStrip(Qt::green, Qt::yellow);
    // Rows 1 and height-2 are sampled, just inside the edges, to read the top and bottom colours.
    const auto set = [](QTemperScaleWidget& scale, const QByteArray& strip) {
        scale.setPicFromData(reinterpret_cast<const uchar*>(strip.constData()), strip.size());
    };
    const auto ends = [](QTemperScaleWidget& scale) {
        const QImage image = scale.grab().toImage();
        return QList<QColor>{QColor(image.pixel(8, 1)), QColor(image.pixel(8, scale.height() - 2))};
    };
    QTemperScaleWidget scale;
    scale.resize(16, 100);
    set(scale, blueRed);
    set(scale, blueRed);
    // Setting the same strip twice must still show it, not leave the scale unchanged or empty.
    EXPECT_EQ(ends(scale), (QList<QColor>{Qt::red, Qt::blue}));
    set(scale, greenYellow);
    EXPECT_EQ(ends(scale), (QList<QColor>{Qt::yellow, Qt::green}));
    set(scale, blueRed);
    EXPECT_EQ(ends(scale), (QList<QColor>{Qt::red, Qt::blue}));
    // Kept to show that the later grab really has the new size.
    const QImage small = scale.grab().toImage();

    scale.resize(16, 300);
    set(scale, blueRed);
    QTemperScaleWidget fresh;
    fresh.resize(16, 300);
    set(fresh, blueRed);
    // After a resize, setting the strip must give exactly what a scale built at 300 px shows, not
    // a stretched copy of the 100-px image.
    EXPECT_EQ(scale.grab().toImage(), fresh.grab().toImage()) << "made again at the new size";
    EXPECT_NE(scale.grab().toImage().size(), small.size());
}

TEST(TemperScaleWidget, NullEmptyOrUndecodableDataChangesNothing)
{
    const QByteArray strip = paletteStrip(Qt::blue, Qt::red);
    const auto* bytes = reinterpret_cast<const uchar*>(strip.constData());
    const QByteArray junk("not a picture");
    struct Call {
        const char* name;
        const uchar* data;
        int len;
    };
    // A null pointer with a real length, zero and negative lengths, and bytes that decode to no
    // image.
    const Call calls[] = {{"null", nullptr, strip.size()},
                          {"zero length", bytes, 0},
                          {"negative length", bytes, -1},
                          {"junk", reinterpret_cast<const uchar*>(junk.constData()), junk.size()}};

    // Each bad call is tried on an empty scale and on one already showing a strip. The calls
    // follow one another on the same scale, and each must leave the image equal to the one taken
    // before the first call.
    for (bool loadedFirst : {false, true}) {
        QTemperScaleWidget scale;
        scale.resize(16, 100);
        if (loadedFirst) scale.setPicFromData(bytes, strip.size());
        const QImage before = scale.grab().toImage();
        for (const Call& c : calls) {
            SCOPED_TRACE(std::string(c.name) + (loadedFirst ? " after a picture" : " on a new scale"));
            scale.setPicFromData(c.data, c.len);
            EXPECT_EQ(scale.grab().toImage(), before);
        }
    }
}

// --- QRecordTimeWidget ----------------------------------------------------

TEST(RecordTimeWidget, DrawsWhiteTextWithABlackOutline)
{
    // Compares only red, green and blue (mask 0xffffff), ignoring alpha, and counts matching
    // pixels.
    auto count = [](const QImage& image, QRgb rgb) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) n += (image.pixel(x, y) & 0xffffff) == (rgb & 0xffffff);
        return n;
    };
    QRecordTimeWidget widget;
    widget.resize(60, 22);
    const QImage empty = widget.grab().toImage();
    // Without text, no pure black is drawn, so the black pixels counted later belong to the
    // outline.
    EXPECT_EQ(count(empty, qRgb(0, 0, 0)), 0);

    widget.setTimeText("00:05");
    const QImage drawn = widget.grab().toImage();
    EXPECT_GT(count(drawn, qRgb(0, 0, 0)), 10);
    EXPECT_GT(count(drawn, qRgb(255, 255, 255)), 10);
}

// --- OutlinedText ---------------------------------------------------------

namespace {

// The text as the widgets over the video drew it at every paint before it
// was kept as an image: outline and fill straight onto the picture.
QImage drawnDirectly(const QString& text, const QFont& font, QPointF at, QColor fill, OutlinedText::Fill how,
                     qreal ratio)
{
    // A logical 90 x 30 canvas. At ratio 2 it holds 180 x 60 physical pixels, and painting stays
    // in logical units.
    QImage image(QSize(90, 30) * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    // Both helpers fill the same background, so any difference comes from the text alone.
    image.fill(QColor(90, 140, 200));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addText(at, font, text);
    // The outline is a 3-px black stroke plus a black fill of the glyph path. The fill colour then
    // goes on top: as a path for Fill::Path, or as ordinary text for Fill::Text.
    painter.setPen(QPen(Qt::black, 3));
    painter.setBrush(Qt::black);
    painter.drawPath(path);
    if (how == OutlinedText::Fill::Path) {
        painter.fillPath(path, fill);
    } else {
        painter.setFont(font);
        painter.setPen(fill);
        painter.drawText(at, text);
    }
    return image;
}

QImage laidOn(OutlinedText& text, qreal ratio)
{
    QImage image(QSize(90, 30) * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(QColor(90, 140, 200));
    QPainter painter(&image);
    // OutlinedText paints itself at the given ratio onto the same canvas drawnDirectly uses.
    text.paint(painter, ratio);
    return image;
}

// The largest difference of a colour channel between two pictures.
int largestDifference(const QImage& a, const QImage& b)
{
    int most = 0;
    // Walks a's size and reads b at the same places, so b must be at least as large as a. The two
    // pictures here always share one size.
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            most = std::max({most, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                             std::abs(qBlue(p) - qBlue(q))});
        }
    return most;
}

// Counts pixels whose whole QRgb differs; it is reported only to explain a failed bound.
int differingPixels(const QImage& a, const QImage& b)
{
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) n += a.pixel(x, y) != b.pixel(x, y);
    return n;
}

}  // namespace

TEST(OutlinedText, LooksAsDrawnStraightOntoThePictureAndFollowsEveryChange)
{
    struct Case {
        const char* name;
        QColor fill;
        OutlinedText::Fill how;
        qreal ratio;
    };
    const Case cases[] = {{"frame rate", Qt::green, OutlinedText::Fill::Path, 1},
                          {"recording time", Qt::white, OutlinedText::Fill::Text, 1},
                          {"on a 2x screen", Qt::white, OutlinedText::Fill::Text, 2}};
    QFont font;
    font.setPixelSize(14);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new OutlinedText for each case, so no kept image carries over between fill modes or
        // ratios.
        OutlinedText text(Qt::black, c.fill, c.how);
        QFont bigger = font;
        bigger.setPixelSize(18);
        // Each step changes one thing; a kept image that missed it shows.
        const struct {
            QString text;
            QFont font;
            QPointF at;
        } steps[] = {{"00:05", font, {8, 20}}, {"00:06", font, {8, 20}}, {"00:06", font, {20, 22}},
                     {"00:06", bigger, {20, 22}}, {"25.0Fps", bigger, {20, 22}}};
        for (const auto& step : steps) {
            SCOPED_TRACE(step.text.toStdString());
            // Each step changes exactly one of text, position or font from the step before, so a
            // kept image that ignored that change would differ from the direct drawing.
            text.set(step.text, step.font, step.at);
            const QImage kept = laidOn(text, c.ratio);
            const QImage direct = drawnDirectly(step.text, step.font, step.at, c.fill, c.how, c.ratio);
            // Glyph edges blended onto a clear layer first differ by a few
            // levels; a stale or misplaced text differs by far more.
            EXPECT_LE(largestDifference(kept, direct), 8) << differingPixels(kept, direct) << " pixels differ";
            // A second paint with nothing changed must match the first exactly (tolerance 0).
            EXPECT_LE(largestDifference(laidOn(text, c.ratio), kept), 0) << "the second paint differs from the first";
        }
        text.clear();
        // After clear() the painted canvas must equal a direct drawing of an empty path: the
        // background alone.
        EXPECT_EQ(largestDifference(laidOn(text, c.ratio), drawnDirectly("", font, {}, c.fill, c.how, c.ratio)), 0);
    }
}

// --- OverlayPaintCache ----------------------------------------------------

namespace {

// A tool button that counts the paints it makes itself.
class CountingButton : public QPushButton {
public:
    using QPushButton::QPushButton;
    // Counts paintEvent calls, so the overlay test can see whether a button still repaints itself
    // once the cache holds its look.
    int painted = 0;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        ++painted;
        QPushButton::paintEvent(event);
    }
};

// A stand-in for the video: a different picture at every paint.
class ChangingPicture : public QWidget {
public:
    int frame = 0;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        // The hue steps 47 degrees per frame modulo 360: frame 10 gives 110 and frame 11 gives
        // 157, so consecutive frames always differ beneath the bar.
        painter.fillRect(rect(), QColor::fromHsv((frame * 47) % 360, 200, 180));
    }
};

// A small toolbar over a picture, as the rule toolbar lies over the video.
struct Toolbar {
    ChangingPicture picture;
    QWidget* bar;
    CountingButton* buttons[3];
    explicit Toolbar(bool cached)
    {
        // Apart on the screen, so the mouse enters one or the other.
        picture.setGeometry(cached ? 0 : 300, 0, 160, 60);
        bar = new StyledPanel(&picture);
        bar->setObjectName("Bar");
        bar->setGeometry(10, 10, 120, 36);
        for (int i = 0; i < 3; ++i) {
            buttons[i] = new CountingButton(bar);
            // Buttons at x 4, 42 and 80, each 28 wide, all inside the 120-wide bar.
            buttons[i]->setGeometry(4 + 38 * i, 4, 28, 28);
            buttons[i]->setObjectName(QString("Tool%1").arg(i));
            buttons[i]->setCheckable(true);
        }
        // The sheet set on the picture cascades to the bar and buttons. Each pseudo-state gives a
        // distinct look, so a cache that kept an old look would show in the comparison.
        picture.setStyleSheet(
            "#Bar { background: rgba(20,20,20,150); border: 1px solid rgba(255,255,255,40); border-radius: 6px; }"
            "QPushButton { border: 2px solid rgba(255,255,255,120); border-radius: 6px; background: rgba(0,0,0,90); }"
            "QPushButton:hover { background: rgba(255,255,0,140); }"
            "QPushButton:pressed { background: rgba(255,0,0,200); }"
            "QPushButton:checked { border-color: #00ff00; }"
            "QPushButton:disabled { background: rgba(128,128,128,60); }"
            "QPushButton#Wide { border-width: 5px; }");
        // Only one toolbar gets the cache; the other, painted normally, is the reference.
        if (cached) OverlayPaintCache::install(bar);
        picture.show();
    }
    QImage shown(int frame)
    {
        picture.frame = frame;
        QCoreApplication::processEvents();  // the cache takes its pictures
        // grab() renders the picture together with its child bar, as the screen would show them.
        return picture.grab().toImage();
    }
};

}  // namespace

// Over a changing picture the toolbar looks exactly as it does uncached
// through every change of its buttons' look, and paints itself only after
// such a change.
TEST(OverlayPaintCache, KeepsTheLookOfWidgetsOverTheVideoUntilItChanges)
{
    Toolbar cached(true), plain(false);
    // Each change is made to one toolbar, which is then shown, then to the
    // other: there is one mouse for both.
    const struct {
        const char* name;
        std::function<void(Toolbar&)> change;
    } steps[] = {
        {"as built", [](Toolbar&) {}},
        {"under the mouse", [](Toolbar& t) { QTest::mouseMove(t.buttons[0], QPoint(5, 5)); }},
        {"mouse gone", [](Toolbar& t) { QTest::mouseMove(&t.picture, QPoint(150, 55)); }},
        {"pressed", [](Toolbar& t) { t.buttons[0]->setDown(true); }},
        {"released", [](Toolbar& t) { t.buttons[0]->setDown(false); }},
        {"checked", [](Toolbar& t) { t.buttons[1]->setChecked(true); }},
        {"disabled", [](Toolbar& t) { t.buttons[2]->setEnabled(false); }},
        {"renamed and repolished",
         [](Toolbar& t) {
             t.buttons[1]->setObjectName("Wide");
             t.buttons[1]->style()->unpolish(t.buttons[1]);
             t.buttons[1]->style()->polish(t.buttons[1]);
         }},
        {"own style sheet", [](Toolbar& t) { t.buttons[2]->setStyleSheet("background: rgba(0,0,255,160);"); }},
        {"text", [](Toolbar& t) { t.buttons[0]->setText("A"); }},
        {"resized", [](Toolbar& t) { t.buttons[0]->resize(32, 28); }},
    };
    int frame = 0;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        // Each step uses frames 10k..10k+5, so no two steps share a background.
        frame += 10;
        // Three frames beneath right after the change, three more once it
        // has settled, when the buttons no longer paint themselves.
        step.change(cached);
        std::vector<QImage> shown;
        // Three frames right after the change; the paint counts are then read, and the next three
        // frames must add no paints.
        for (int i = 0; i < 3; ++i) shown.push_back(cached.shown(frame + i));
        int settled[3];
        for (int b = 0; b < 3; ++b) settled[b] = cached.buttons[b]->painted;
        for (int i = 3; i < 6; ++i) shown.push_back(cached.shown(frame + i));
        for (int b = 0; b < 3; ++b) EXPECT_EQ(cached.buttons[b]->painted, settled[b]) << "button " << b;

        // Applied only after the cached toolbar's six frames are taken, because the single mouse
        // would otherwise move away from it.
        step.change(plain);
        for (int i = 0; i < 6; ++i) {
            // A kept picture is blended once more: its edges round by a level.
            EXPECT_LE(largestDifference(shown[size_t(i)], plain.shown(frame + i)), 2) << "frame " << i;
        }
    }
}

// --- QCustomHeaderView ----------------------------------------------------

TEST(CustomHeaderView, ButtonFollowsItsSectionOnResize)
{
    struct Case {
        int section;
        int firstWidth;
    };
    // The button sits in section 0 or section 2, and the first column is narrow or wide. Widening
    // column 0 moves section 2 to the right, and its button must follow.
    for (const Case& c : {Case{0, 72}, Case{0, 180}, Case{2, 72}, Case{2, 180}}) {
        SCOPED_TRACE(testing::Message() << "section " << c.section << ", first column " << c.firstWidth);
        QTableWidget table(2, 3);
        auto* header = new QCustomHeaderView(c.section, Qt::Horizontal, &table);
        table.setHorizontalHeader(header);
        table.resize(500, 200);
        table.show();
        // The header is expected to be 32 px high, matching the 32 x 32 button checked below.
        EXPECT_EQ(header->height(), 32);

        header->resizeSection(0, c.firstWidth);
        // Makes the header paint before the button's place is checked.
        header->viewport()->grab();
        auto* button = header->findChild<QPushButton*>("delBtnStyle");
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->size(), QSize(32, 32));
        // The section's rectangle in viewport coordinates, the same coordinates as the button's
        // geometry.
        const QRect sectionRect(header->sectionViewportPosition(c.section), 0, header->sectionSize(c.section),
                                header->height());
        EXPECT_TRUE(sectionRect.contains(button->geometry())) << button->x();
        // Centres may differ by one pixel because QRect centres round down on even widths.
        EXPECT_LE(std::abs(button->geometry().center().x() - sectionRect.center().x()), 1);
    }
}

TEST(CustomHeaderView, ButtonClickIsRelayed)
{
    QCustomHeaderView header(0, Qt::Horizontal);
    QSignalSpy spy(&header, &QCustomHeaderView::sendBtnClickedSignal);
    // click() emits synchronously, so the spy holds the relayed signal at once.
    header.findChild<QPushButton*>("delBtnStyle")->click();
    EXPECT_EQ(spy.count(), 1);
}
