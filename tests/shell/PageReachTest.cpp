// Every control of the settings, image, correction, calibration, picture
// and advanced pages can be reached in the main window as the program sizes it
// (1080 × 720; 1024 × 600 and 1024 × 720 on small screens), in both languages: each
// button, field, box and table lies inside the window and inside every
// widget it sits in, or inside a scroll area's content that can be scrolled
// to it, and no two of them overlap. Each state of a page is tried: every tab of the advanced page, each
// fold section of the others open in turn. Each state is shot to a PNG file
// for a look (build/screenshots/reach_*).
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>

#include <functional>

#include "FakeUiPrompts.h"
#include "SimCamera.h"
#include "simcam.h"
#include "advanced/QAdvancedSetting.h"
#include "advanced/QDataCollectWidget.h"
#include "core/ConfigManager.h"
#include "core/widgets/QIconTextRBtn.h"
#include "calibration/QImageCorrectModule.h"
#include "calibration/QTempCaliModule.h"
#include "liveview/QVideoPreviewModuleWidget.h"
#include "picture/QHotImageModule.h"
#include "settings/QImageInfoModule.h"
#include "settings/QSettingModule.h"
#include "shell/MainWindow.h"
#include "video/QPreviewModuleWidget.h"
#include "shell/StartUp.h"

namespace {

// Whether w is a control a user works (not a part of another control, not a
// scroll bar of a scroll area).
bool isControl(const QWidget* w)
{
    if (qobject_cast<const QScrollBar*>(w)) return false;
    const bool control = qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLineEdit*>(w) ||
                         qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
                         qobject_cast<const QAbstractSlider*>(w) || qobject_cast<const QAbstractItemView*>(w);
    if (!control) return false;
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (qobject_cast<const QAbstractItemView*>(p) || qobject_cast<const QComboBox*>(p) ||
            qobject_cast<const QAbstractSpinBox*>(p) || qobject_cast<const QTabBar*>(p))
            return false;
    return true;
}

// The scroll area whose content w sits in, or null; content is set to that
// content widget.
const QScrollArea* enclosingScrollArea(const QWidget* w, const QWidget* stop, const QWidget** content)
{
    for (const QWidget* p = w->parentWidget(); p && p != stop; p = p->parentWidget()) {
        const QWidget* viewport = p->parentWidget();
        const auto* area = viewport ? qobject_cast<const QScrollArea*>(viewport->parentWidget()) : nullptr;
        if (area && area->widget() == p) {
            *content = p;
            return area;
        }
    }
    return nullptr;
}

// Why w cannot be reached inside window; empty when it can.
QString unreachable(const QWidget* w, const QWidget* window)
{
    if (w->width() <= 0 || w->height() <= 0) return QStringLiteral("has no size");
    const QWidget* content = nullptr;
    const QScrollArea* area = enclosingScrollArea(w, window, &content);
    const QWidget* top = area ? content : window;
    // Inside every widget it sits in, up to the scroll content or the window.
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
        const QRect r(w->mapTo(p, QPoint(0, 0)), w->size());
        if (!p->rect().contains(r))
            return QStringLiteral("lies at %1,%2 %3x%4 outside %5 (%6x%7)")
                .arg(r.x())
                .arg(r.y())
                .arg(r.width())
                .arg(r.height())
                .arg(p->metaObject()->className() + QStringLiteral(" ") + p->objectName())
                .arg(p->width())
                .arg(p->height());
        if (p == top) break;
    }
    if (!area) return QString();
    // Content larger than its view must be scrollable that way.
    const QSize view = area->viewport()->size();
    if (content->height() > view.height() && area->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff)
        return QStringLiteral("is below a view that cannot scroll down");
    if (content->width() > view.width() && area->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff)
        return QStringLiteral("is right of a view that cannot scroll right");
    const QString outer = unreachable(area, window);
    return outer.isEmpty() ? QString() : QStringLiteral("sits in a scroll area that ") + outer;
}

// The name a failure gives a control.
std::string nameOf(const QWidget* w)
{
    QString name = QString(w->metaObject()->className()) + " " + w->objectName();
    if (const auto* b = qobject_cast<const QAbstractButton*>(w)) name += " \"" + b->text() + "\"";
    if (const auto* c = qobject_cast<const QComboBox*>(w)) name += " \"" + c->currentText() + "\"";
    return name.toStdString();
}

// Controls drawn over each other: one hides a part of the other, which a
// click then misses. Two controls of the same scroll content or window
// that share pixels, neither inside the other.
void expectNoOverlap(const MainWindow& window, const QList<QWidget*>& controls)
{
    for (int i = 0; i < controls.size(); ++i)
        for (int j = i + 1; j < controls.size(); ++j) {
            const QWidget* a = controls[i];
            const QWidget* b = controls[j];
            if (a->isAncestorOf(b) || b->isAncestorOf(a)) continue;
            const QWidget* ca = nullptr;
            const QWidget* cb = nullptr;
            const QWidget* topA = enclosingScrollArea(a, &window, &ca) ? ca : &window;
            const QWidget* topB = enclosingScrollArea(b, &window, &cb) ? cb : &window;
            if (topA != topB) continue;
            const QRect ra(a->mapTo(topA, QPoint(0, 0)), a->size());
            const QRect rb(b->mapTo(topB, QPoint(0, 0)), b->size());
            EXPECT_FALSE(ra.intersects(rb)) << nameOf(a) << " and " << nameOf(b) << " overlap";
        }
}

// Every visible control of the window reachable; returns how many were seen.
int expectAllReachable(const MainWindow& window)
{
    int seen = 0;
    QList<QWidget*> controls;
    for (QWidget* w : window.findChildren<QWidget*>()) {
        if (w->window() != &window || !w->isVisibleTo(&window) || !isControl(w)) continue;
        ++seen;
        controls.append(w);
        const QString why = unreachable(w, &window);
        EXPECT_TRUE(why.isEmpty()) << nameOf(w) << " " << why.toStdString();
    }
    expectNoOverlap(window, controls);
    return seen;
}

struct Case {
    QSize size;
    int language;
};

class PageReach : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(prepareApplication(*qobject_cast<QApplication*>(QCoreApplication::instance())));
        ConfigManager::getInstance().setLanguage(GetParam().language);
        window_.reset(new MainWindow);
        // The size the program gives the window on such a screen.
        window_->setFixedSize(MainWindow::windowSizeFor(GetParam().size));
        window_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
        // Connected, so that every section of the pages opens.
        SIMCAM_Reset();
        QVideoPreviewModuleWidget* live = window_->videoPreview();
        live->setConnectDeviceSlot(simcamera::firstDevice());
        ASSERT_TRUE(QTest::qWaitFor([&] { return live->isConnected() && live->sidePanel()->isEnabled(); }, 30000));
    }
    void TearDown() override
    {
        window_.reset();
        DeviceSdkWrapper::getInstance().Close();
    }

    // Checks the window as it is, and saves a picture of it.
    void check(const QString& state)
    {
        QApplication::processEvents();
        QTest::qWait(20);
        SCOPED_TRACE(state.toStdString());
        EXPECT_GT(expectAllReachable(*window_), 0);
        const QString folder(CALIDRA_SCREENSHOT_DIR);
        QDir().mkpath(folder);
        window_->grab().save(QStringLiteral("%1/reach_%2x%3_%4_%5.png")
                                 .arg(folder)
                                 .arg(window_->width())
                                 .arg(window_->height())
                                 .arg(GetParam().language ? "en" : "zh")
                                 .arg(state));
    }

    int visibleControls() const
    {
        int n = 0;
        for (QWidget* w : window_->findChildren<QWidget*>())
            n += w->window() == window_.get() && w->isVisibleTo(window_.get()) && isControl(w);
        return n;
    }

    // Checks a module page closed, then with each of its fold sections open.
    void checkFolds(int module, QWidget* page)
    {
        window_->setModuleShow(module);
        check(QStringLiteral("m%1").arg(module));
        const QList<QIconTextRBtn*> headers = page->findChildren<QIconTextRBtn*>();
        for (int i = 0; i < headers.size(); ++i) {
            if (!headers[i]->isVisibleTo(window_.get())) continue;
            const int before = visibleControls();
            headers[i]->click();
            QApplication::processEvents();
            EXPECT_NE(visibleControls(), before) << "section " << i << " opens or closes";
            check(QStringLiteral("m%1_s%2").arg(module).arg(i));
            headers[i]->click();
        }
    }

    FakeUiPrompts prompts_;
    std::unique_ptr<MainWindow> window_;
};

TEST_P(PageReach, SettingsImageCorrectionCalibrationAndPicturePages)
{
    QVideoPreviewModuleWidget* live = window_->videoPreview();
    checkFolds(1, live->settingModule());
    checkFolds(3, live->imageInfoModule());
    checkFolds(6, live->imageCorrectModule());
    checkFolds(7, live->tempCaliModule());
    checkFolds(4, window_->hotImageModule());
}

// Each tab, the data collection's with a page of samples read, then each
// again after a switch to the other language while the page is open.
TEST_P(PageReach, EveryTabOfTheAdvancedPage)
{
    ASSERT_EQ(SIMCAM_AddDataCollectSamples(0, 30), 1);
    window_->setModuleShow(5);
    QAdvancedSetting* page = window_->advancedSetting();
    for (int pass = 0; pass < 2; ++pass) {
        int tabs = 0;
        for (int id = 0; id < 16; ++id) {
            QPushButton* button = page->pageButton(id);
            if (!button || !button->isVisibleTo(window_.get())) continue;
            button->click();
            if (page->page(id) == page->dataCollectWidget() && pass == 0) {
                page->dataCollectWidget()->getButton()->click();
                ASSERT_TRUE(QTest::qWaitFor([&] { return page->dataCollectWidget()->dataTable()->rowCount() == 25; },
                                            30000));
            }
            check(QStringLiteral("m5_p%1%2").arg(id).arg(pass ? "_switched" : ""));
            ++tabs;
        }
        EXPECT_EQ(tabs, 3);
        window_->changeTranslatorSlot(1 - GetParam().language);
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, PageReach,
                         ::testing::Values(Case{QSize(1366, 768), 0}, Case{QSize(1366, 768), 1},
                                           Case{QSize(1024, 600), 0}, Case{QSize(1024, 600), 1},
                                           Case{QSize(1024, 768), 0}),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return QStringLiteral("w%1x%2_%3")
                                 .arg(MainWindow::windowSizeFor(info.param.size).width())
                                 .arg(MainWindow::windowSizeFor(info.param.size).height())
                                 .arg(info.param.language ? "en" : "zh")
                                 .toStdString();
                         });

}  // namespace
