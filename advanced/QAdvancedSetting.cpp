/*
 * Builds the advanced-tools page: a fixed-height bar of five page buttons above an area holding
 * five sub-pages, of which only the current one is visible, plus a device-command worker running
 * on thread_. initUI creates the widgets and starts the thread, and must run before initConnect.
 * initConnect ties each button to a show slot, each sub-page request signal to a worker slot, and
 * each worker answer back to a sub-page slot. A show slot records the id in curPageId_;
 * setModuleShow then swaps the visible page, and refreshCurModule reloads it.
 */
#include "QAdvancedSetting.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

#include "AdvancedRelays.h"
#include "QBadPixelChoose.h"
#include "QDataCollectWidget.h"
#include "QDebugWidget.h"
#include "QNUCDlg.h"
#include "QOtherSettings.h"
#include "core/AppHelpers.h"
#include "core/QDevCommExec.h"

namespace {

// The page buttons in page order: id, object name of the form, source text.
struct PageButton {
    int pageId;
    const char* name;
    const char* text;
};

// Row i gives buttons_[i] its text and its page. initConnect ties buttons_[0] to buttons_[4] to
// the show slots by position, so reordering these rows needs the same change there.
const PageButton kButtons[QAdvancedSetting::kPageCount] = {
    {QAdvancedSetting::BadPixelPage, "BadPixelShowBtn", QT_TRANSLATE_NOOP("QAdvancedSetting", "BadPixelChoose")},
    {QAdvancedSetting::NucPage, "NUCShowBtn", QT_TRANSLATE_NOOP("QAdvancedSetting", "NUC")},
    {QAdvancedSetting::OtherSettingsPage, "OtherSettingsShowBtn",
     QT_TRANSLATE_NOOP("QAdvancedSetting", "OtherSettings")},
    {QAdvancedSetting::ProDebugPage, "ProDebugBtn", QT_TRANSLATE_NOOP("QAdvancedSetting", "ProDebug")},
    {QAdvancedSetting::DataCollectPage, "DataCollectBtn", QT_TRANSLATE_NOOP("QAdvancedSetting", "DataCollect")},
};

// Shared by the bar and by each button, so the buttons fill the bar's full height.
constexpr int kBarHeight = 40;

}  // namespace

QAdvancedSetting::QAdvancedSetting(QWidget* parent) : QWidget(parent)
{
    setObjectName("QAdvancedSetting");
    initUI();
    initConnect();
}

QAdvancedSetting::~QAdvancedSetting()
{
    // The pages tell the page as they hide.
    DisconnectDescendantsFrom(this);
    // quit ends the worker thread's event loop, and wait blocks until it has returned. The
    // finished signal connected in initConnect then schedules devCommExec_ for deletion.
    thread_.quit();
    thread_.wait();
}

// Linear search over kButtons. For example, NucPage (5) gives 1, and an id such as 4 gives -1.
int QAdvancedSetting::indexOf(int pageId)
{
    for (int i = 0; i < kPageCount; ++i)
        if (kButtons[i].pageId == pageId) return i;
    return -1;
}

QPushButton* QAdvancedSetting::pageButton(int pageId) const
{
    const int i = indexOf(pageId);
    // Ids outside kButtons give null instead of indexing buttons_ with -1.
    return i < 0 ? nullptr : buttons_[size_t(i)];
}

QWidget* QAdvancedSetting::page(int pageId) const
{
    switch (pageId) {
    case BadPixelPage: return badPixelChoose_;
    case NucPage: return nucDlg_;
    case OtherSettingsPage: return otherSettings_;
    case ProDebugPage: return debugWidget_;
    case DataCollectPage: return dataCollectWidget_;
    default: return nullptr;
    }
}

void QAdvancedSetting::initUI()
{
    auto* column = new QVBoxLayout(this);
    column->setSpacing(0);
    column->setContentsMargins(0, 0, 0, 0);

    buttonBar_ = new QWidget(this);
    buttonBar_->setObjectName("SettingCtrlWidget");
    buttonBar_->setAttribute(Qt::WA_StyledBackground);
    buttonBar_->setFixedHeight(kBarHeight);
    auto* bar = new QHBoxLayout(buttonBar_);
    bar->setSpacing(12);
    bar->setContentsMargins(6, 0, 0, 0);
    // Buttons are made in kButtons order and get their text later, in retranslateText.
    for (int i = 0; i < kPageCount; ++i) {
        auto* button = new QPushButton(buttonBar_);
        button->setObjectName("BtnStyle3");
        button->setFixedHeight(kBarHeight);
        bar->addWidget(button);
        buttons_[size_t(i)] = button;
    }
    bar->addItem(new QSpacerItem(615, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    // Only the buttons are hidden; these two pages can still be shown through their public slots.
    pageButton(BadPixelPage)->hide();
    pageButton(NucPage)->hide();
    // The first page shown is the default of curPageId_, the factory settings. The shown page's
    // button stays disabled, as setModuleShow does later.
    pageButton(OtherSettingsPage)->setEnabled(false);
    column->addWidget(buttonBar_);

    moduleWidget_ = new QWidget(this);
    moduleWidget_->setObjectName("moduleWidget");
    auto* area = new QHBoxLayout(moduleWidget_);
    area->setSpacing(0);
    area->setContentsMargins(0, 0, 0, 0);
    column->addWidget(moduleWidget_);

    // The pages must exist before the loop below, because page() returns these pointers. Adding
    // them to the area reparents them into moduleWidget_.
    badPixelChoose_ = new QBadPixelChoose(this);
    nucDlg_ = new QNUCDlg(this);
    otherSettings_ = new QOtherSettings(this);
    debugWidget_ = new QDebugWidget(this);
    dataCollectWidget_ = new QDataCollectWidget(this);
    for (const PageButton& b : kButtons) {
        QWidget* p = page(b.pageId);
        // Only the starting page is visible at first.
        p->setVisible(b.pageId == curPageId_);
        area->addWidget(p);
    }
    retranslateText();

    // The worker has no parent so that it can move to thread_, and it is moved before the thread
    // starts.
    devCommExec_ = new QDevCommExec();
    thread_.setObjectName("AdvancedCommandThread");
    devCommExec_->moveToThread(&thread_);
    thread_.start(QThread::InheritPriority);
}

void QAdvancedSetting::initConnect()
{
    connect(buttons_[0], &QPushButton::clicked, this, &QAdvancedSetting::setBadPixelDlgShowSlots);
    connect(buttons_[1], &QPushButton::clicked, this, &QAdvancedSetting::setNUCDlgShowSlots);
    connect(buttons_[2], &QPushButton::clicked, this, &QAdvancedSetting::setOtherSettingsShowSlot);
    connect(buttons_[3], &QPushButton::clicked, this, &QAdvancedSetting::setProDebugWidgetShowSlot);
    connect(buttons_[4], &QPushButton::clicked, this, &QAdvancedSetting::setDataCollectWidgetShowSlot);
    connect(&thread_, &QThread::finished, devCommExec_, &QObject::deleteLater);

    using W = QDevCommExec;
// TO_WORKER connects a sub-page signal, choosing the overload by its parameter list, to a worker
// slot. FROM_WORKER connects a worker signal back to a sub-page slot. Because the worker lives on
// thread_, these default connections are queued across the two threads.
#define CALIDRA_TO_WORKER(Page, page, name, slot, params) \
    connect(page, qOverload<CALIDRA_PARAMS params>(&Page::name), devCommExec_, &W::slot);
#define CALIDRA_FROM_WORKER(Page, page, name, slot, params) \
    connect(devCommExec_, &W::name, page, &Page::slot);
#define CALIDRA_BP_UP(name, slot, params) CALIDRA_TO_WORKER(QBadPixelChoose, badPixelChoose_, name, slot, params)
#define CALIDRA_BP_DOWN(name, slot, params) CALIDRA_FROM_WORKER(QBadPixelChoose, badPixelChoose_, name, slot, params)
#define CALIDRA_NUC_UP(name, slot, params) CALIDRA_TO_WORKER(QNUCDlg, nucDlg_, name, slot, params)
#define CALIDRA_NUC_DOWN(name, slot, params) CALIDRA_FROM_WORKER(QNUCDlg, nucDlg_, name, slot, params)
#define CALIDRA_OS_UP(name, slot, params) CALIDRA_TO_WORKER(QOtherSettings, otherSettings_, name, slot, params)
#define CALIDRA_OS_DOWN(name, slot, params) CALIDRA_FROM_WORKER(QOtherSettings, otherSettings_, name, slot, params)
#define CALIDRA_DBG_UP(name, slot, params) CALIDRA_TO_WORKER(QDebugWidget, debugWidget_, name, slot, params)
#define CALIDRA_DBG_DOWN(name, slot, params) CALIDRA_FROM_WORKER(QDebugWidget, debugWidget_, name, slot, params)
#define CALIDRA_DC_UP(name, slot, params) CALIDRA_TO_WORKER(QDataCollectWidget, dataCollectWidget_, name, slot, params)
#define CALIDRA_DC_DOWN(name, slot, params) \
    CALIDRA_FROM_WORKER(QDataCollectWidget, dataCollectWidget_, name, slot, params)
    // Each list macro applies the given per-page macro to its signals. The correction dialog's
    // delta lists also go to nucDlg_.
    CALIDRA_DPC_REQUESTS(CALIDRA_BP_UP)
    CALIDRA_DPC_ANSWERS(CALIDRA_BP_DOWN)
    CALIDRA_NUCDLG_REQUESTS(CALIDRA_NUC_UP)
    CALIDRA_NUCDLG_ANSWERS(CALIDRA_NUC_DOWN)
    CALIDRA_DELTAB_REQUESTS(CALIDRA_NUC_UP)
    CALIDRA_DELTAB_ANSWERS(CALIDRA_NUC_DOWN)
    CALIDRA_OTHERSETTINGS_REQUESTS(CALIDRA_OS_UP)
    CALIDRA_OTHERSETTINGS_ANSWERS(CALIDRA_OS_DOWN)
    CALIDRA_PRODEBUG_REQUESTS(CALIDRA_DBG_UP)
    CALIDRA_PRODEBUG_ANSWERS(CALIDRA_DBG_DOWN)
    CALIDRA_DATACOLLECT_REQUESTS(CALIDRA_DC_UP)
    CALIDRA_DATACOLLECT_ANSWERS(CALIDRA_DC_DOWN)
#undef CALIDRA_DC_DOWN
#undef CALIDRA_DC_UP
#undef CALIDRA_DBG_DOWN
#undef CALIDRA_DBG_UP
#undef CALIDRA_OS_DOWN
#undef CALIDRA_OS_UP
#undef CALIDRA_NUC_DOWN
#undef CALIDRA_NUC_UP
#undef CALIDRA_BP_DOWN
#undef CALIDRA_BP_UP
#undef CALIDRA_FROM_WORKER
#undef CALIDRA_TO_WORKER

    connect(otherSettings_, &QOtherSettings::sendShowHistogramSignal, this, &QAdvancedSetting::sendShowHistogramSignal);
    // Together with the histogram notice above, these notices are re-emitted as this page's own
    // signals, so code outside needs no pointer to the sub-pages.
    connect(debugWidget_, &QDebugWidget::sendProDebugSetColorSignal, this,
            &QAdvancedSetting::sendProDebugSetColorSignal);
    connect(debugWidget_, &QDebugWidget::sendProDebugRebootSignal, this, &QAdvancedSetting::sendProDebugRebootSignal);
}

void QAdvancedSetting::retranslateText()
{
    // The window title is looked up under a translation context of its own, apart from the button
    // texts.
    setWindowTitle(QCoreApplication::translate("QAdvancedSettingModule", "QAdvancedSetting"));
    for (int i = 0; i < kPageCount; ++i)
        buttons_[size_t(i)]->setText(QCoreApplication::translate("QAdvancedSetting", kButtons[i].text));
}

void QAdvancedSetting::changeEvent(QEvent* event)
{
    // A language change relabels the title and the buttons before the base class handles the
    // event.
    if (event->type() == QEvent::LanguageChange) retranslateText();
    QWidget::changeEvent(event);
}

void QAdvancedSetting::setModuleShow(int pageId)
{
    // Example: NucPage gives 1. Buttons 0, 2, 3 and 4 are enabled, button 1 is disabled, and every
    // page but the correction dialog is hidden. An unknown id changes nothing on screen but still
    // refreshes.
    const int shown = indexOf(pageId);
    if (shown >= 0) {
        for (int i = 0; i < kPageCount; ++i) {
            buttons_[size_t(i)]->setEnabled(i != shown);
            if (i != shown) page(kButtons[i].pageId)->hide();
        }
        page(pageId)->show();
    }
    // refreshCurModule reads curPageId_, not pageId, so callers set curPageId_ first.
    refreshCurModule();
}

void QAdvancedSetting::refreshCurModule()
{
    // Only these two pages reload from the camera.
    if (curPageId_ == BadPixelPage)
        badPixelChoose_->refreshData();
    else if (curPageId_ == NucPage)
        nucDlg_->showNUCDlg();
}

void QAdvancedSetting::setNUCTimerRunning(bool running)
{
    nucDlg_->setResetTimerRunning(running);
}

// curPageId_ is stored before setModuleShow, so that its refresh acts on the newly chosen page.
#define CALIDRA_SHOW_SLOT(slot, pageId) \
    void QAdvancedSetting::slot()       \
    {                                   \
        curPageId_ = pageId;            \
        setModuleShow(pageId);          \
    }
CALIDRA_SHOW_SLOT(setBadPixelDlgShowSlots, BadPixelPage)
CALIDRA_SHOW_SLOT(setNUCDlgShowSlots, NucPage)
CALIDRA_SHOW_SLOT(setOtherSettingsShowSlot, OtherSettingsPage)
CALIDRA_SHOW_SLOT(setProDebugWidgetShowSlot, ProDebugPage)
CALIDRA_SHOW_SLOT(setDataCollectWidgetShowSlot, DataCollectPage)
#undef CALIDRA_SHOW_SLOT
