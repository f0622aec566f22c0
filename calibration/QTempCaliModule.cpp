/*
 * Builds the temperature calibration column and relays the traffic between its pages and whoever
 * connects to the module. initUI lays out the gain-mode page, then two fold sections whose headers
 * open one calibration page each. initConnect then turns the relay lists into connections: each
 * page's request signals are re-emitted as module signals, and the answer signals go back to page
 * slots. connectWorker joins those same module signals to the device-command worker. The private
 * currentPage_ follows the open fold section and decides which page refreshDeviceSupport reaches
 * on a refresh.
 */
#include "QTempCaliModule.h"

#include <QEvent>
#include <QHideEvent>
#include <QShowEvent>
#include <QVBoxLayout>

#include "core/AppHelpers.h"
#include "core/DeviceSdkWrapper.h"

#include "QFullCalibration.h"
#include "TempCaliRelays.h"
#include "core/QDevCommExec.h"
#include "core/widgets/QIconTextRBtn.h"
#include "video/QGainModeSwitch.h"
#include "video/QSecondCalibration.h"

namespace {

using M = QTempCaliModule;

// The open calibration page takes the column's height below the gain-mode
// page and scrolls in it; the fold buttons keep theirs.
constexpr int kPageStretch = 1;

}  // namespace

QTempCaliModule::QTempCaliModule(QWidget* parent) : QWidget(parent)
{
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    // initConnect reads the page and button pointers that initUI assigns, so it must run second.
    initUI();
    initConnect();
    hide();
}

QTempCaliModule::~QTempCaliModule()
{
    // The pages tell the module as they hide.
    DisconnectDescendantsFrom(this);
}

void QTempCaliModule::initUI()
{
    auto* layout = new QVBoxLayout();
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setAlignment(Qt::AlignTop);
    layout->setSpacing(1);

    gainModeWidget_ = new QGainModeSwitch(this);
    gainModeWidget_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    layout->addWidget(gainModeWidget_, 0, Qt::AlignTop);

    // Adds the header, then the page under it, and registers the pair in folds_. The registration
    // order fixes the section indices that section() returns. Returning the page keeps its
    // concrete type for the member pointer.
    auto addPage = [this, layout](QIconTextRBtn*& button, auto* pageWidget) {
        button = FoldSections::makeHeader(this);
        pageWidget->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
        layout->addWidget(button, 0, Qt::AlignTop);
        layout->addWidget(pageWidget, kPageStretch);
        folds_.add(button, pageWidget);
        pageWidget->hide();
        return pageWidget;
    };
    // Registered first, so it is section 0; the full calibration page is section 1.
    secondCalibrationWidget_ = addPage(secondCalibrationBtn_, new QSecondCalibration(this));
    fullCalibrationWidget_ = addPage(fullCalibrationBtn_, new QFullCalibration(this));
    layout->addStretch(0);
    setContentsMargins(0, 0, 0, 0);
    setLayout(layout);
    // Opens the second calibration section at start, matching currentPage_'s default of
    // SecondCalibrationPage.
    folds_.setOpen(section(SecondCalibrationPage), true);
    retranslateUi();
}

void QTempCaliModule::initConnect()
{
    connect(secondCalibrationBtn_, &QIconTextRBtn::clicked, this, &M::setSecondCalibrationWidgetShowSlot);
    connect(fullCalibrationBtn_, &QIconTextRBtn::clicked, this, &M::setFullCalibrationWidgetShowSlot);

    using F = QFullCalibration;
    using S = QSecondCalibration;
    using G = QGainModeSwitch;
    // The relay macros refer to the pages by these local names.
    F* full = fullCalibrationWidget_;
    S* second = secondCalibrationWidget_;
    G* gain = gainModeWidget_;
// The full calibration names differ between page and module, so each list entry names both signals
// and no overload needs picking. The receiver and parameter columns go unused here.
#define CALIDRA_FULL_UP(pageSignal, moduleSignal, receiver, params) \
    connect(full, &F::pageSignal, this, &M::moduleSignal);
#define CALIDRA_FULL_DOWN(workerSignal, moduleSignal, slot, params) connect(this, &M::moduleSignal, full, &F::slot);
// Page and module share the signal name here, so qOverload with the listed parameter types picks
// that one signature on both sides.
#define CALIDRA_UP(Page, page, name, receiver, params) \
    connect(page, qOverload<CALIDRA_PARAMS params>(&Page::name), this, qOverload<CALIDRA_PARAMS params>(&M::name));
#define CALIDRA_DOWN(Page, page, name, slot, params) \
    connect(this, qOverload<CALIDRA_PARAMS params>(&M::name), page, &Page::slot);
#define CALIDRA_SECOND_UP(name, receiver, params) CALIDRA_UP(S, second, name, receiver, params)
#define CALIDRA_SECOND_DOWN(name, slot, params) CALIDRA_DOWN(S, second, name, slot, params)
#define CALIDRA_GAIN_UP(name, receiver, params) CALIDRA_UP(G, gain, name, receiver, params)
#define CALIDRA_GAIN_DOWN(name, slot, params) CALIDRA_DOWN(G, gain, name, slot, params)
    // The page-served requests stop at the module here; connectWorker leaves them out.
    CALIDRA_FULLCAL_REQUESTS(CALIDRA_FULL_UP)
    CALIDRA_FULLCAL_PAGE_REQUESTS(CALIDRA_FULL_UP)
    connect(full, &F::sendSetRuleWidgetEnableSignal, this, &M::sendSetRuleWidgetEnableSignal);
    CALIDRA_FULLCAL_ANSWERS(CALIDRA_FULL_DOWN)

    CALIDRA_SECCAL_REQUESTS(CALIDRA_SECOND_UP)
    connect(second, &S::sendSaveCalibrationRectSignal, this, &M::sendSaveCalibrationRectSignal);
    // These second calibration requests bypass the worker lists and are connected one by one.
    connect(second, &S::sendUpdateRulesParamsSignal, this, &M::sendUpdateRulesParamsSignal);
    connect(second, &S::sendSetRuleWidgetEnableSignal, this, &M::sendSetRuleWidgetEnableSignal);
    CALIDRA_SECCAL_ANSWERS(CALIDRA_SECOND_DOWN)

    CALIDRA_GAINPAGE_REQUESTS(CALIDRA_GAIN_UP)
    CALIDRA_GAINPAGE_ANSWERS(CALIDRA_GAIN_DOWN)
    connect(this, &M::sendGetGainModeRetSignal, this, &M::getGainModeRetSlot);
    connect(this, &M::sendSetGainModeRetSignal, this, &M::setGainModeRetSlot);
#undef CALIDRA_GAIN_DOWN
#undef CALIDRA_GAIN_UP
#undef CALIDRA_SECOND_DOWN
#undef CALIDRA_SECOND_UP
#undef CALIDRA_DOWN
#undef CALIDRA_UP
#undef CALIDRA_FULL_DOWN
#undef CALIDRA_FULL_UP
}

// Only the worker-served lists are joined here. The set-gain-mode result is outside
// CALIDRA_GAINPAGE_ANSWERS and gets its own connection below.
void QTempCaliModule::connectWorker(QTempCaliModule* module, QDevCommExec* worker)
{
    using W = QDevCommExec;
#define CALIDRA_FULL_TO_WORKER(pageSignal, moduleSignal, slot, params) \
    connect(module, &M::moduleSignal, worker, &W::slot);
#define CALIDRA_FULL_FROM_WORKER(workerSignal, moduleSignal, slot, params) \
    connect(worker, &W::workerSignal, module, &M::moduleSignal);
#define CALIDRA_TO_WORKER(name, slot, params) \
    connect(module, qOverload<CALIDRA_PARAMS params>(&M::name), worker, &W::slot);
#define CALIDRA_FROM_WORKER(name, slot, params) \
    connect(worker, &W::name, module, qOverload<CALIDRA_PARAMS params>(&M::name));
    CALIDRA_FULLCAL_REQUESTS(CALIDRA_FULL_TO_WORKER)
    CALIDRA_FULLCAL_ANSWERS(CALIDRA_FULL_FROM_WORKER)
    CALIDRA_SECCAL_REQUESTS(CALIDRA_TO_WORKER)
    CALIDRA_SECCAL_ANSWERS(CALIDRA_FROM_WORKER)
    CALIDRA_GAINPAGE_REQUESTS(CALIDRA_TO_WORKER)
    CALIDRA_GAINPAGE_ANSWERS(CALIDRA_FROM_WORKER)
    connect(worker, &W::sendSetGainModeRetSignal, module, &M::sendSetGainModeRetSignal);
#undef CALIDRA_FROM_WORKER
#undef CALIDRA_TO_WORKER
#undef CALIDRA_FULL_FROM_WORKER
#undef CALIDRA_FULL_TO_WORKER
}

void QTempCaliModule::retranslateUi()
{
    secondCalibrationBtn_->setText(tr("Second Calibration"));
    fullCalibrationBtn_->setText(tr("Full Calibration"));
}

// The blackbody boxes over the video belong to this page: they leave with
// it and come back with it. A minimised window hides nothing of the page.
void QTempCaliModule::showEvent(QShowEvent* event)
{
    if (!event->spontaneous()) emit sendShowCalibrationBoxesSignal(true);
    QWidget::showEvent(event);
}

void QTempCaliModule::hideEvent(QHideEvent* event)
{
    if (!event->spontaneous()) emit sendShowCalibrationBoxesSignal(false);
    QWidget::hideEvent(event);
}

void QTempCaliModule::changeEvent(QEvent* event)
{
    // Language changes re-set the fold header texts before the base handler runs.
    if (event->type() == QEvent::LanguageChange) retranslateUi();
    QWidget::changeEvent(event);
}

// Maps a Page to its folds_ index in addPage order. FullCalibrationPage (1) gives 1,
// SecondCalibrationPage (2) gives 0, and NoPage gives -1.
int QTempCaliModule::section(Page page) const
{
    switch (page) {
    case SecondCalibrationPage:
        return 0;
    case FullCalibrationPage:
        return 1;
    case NoPage:
        break;
    }
    return -1;
}

QIconTextRBtn* QTempCaliModule::foldButton(Page page) const
{
    const int s = section(page);
    // NoPage has no header and yields nullptr.
    return s < 0 ? nullptr : folds_.header(s);
}

void QTempCaliModule::togglePage(Page page)
{
    // toggle reports whether the section is now open. Closing leaves currentPage_ at NoPage, and
    // only a page that has just opened re-reads device support.
    const bool open = folds_.toggle(section(page));
    currentPage_ = open ? page : NoPage;
    if (!open) return;
    if (page == SecondCalibrationPage) {
        secondCalibrationWidget_->refreshDeviceSupport();
    } else {
        fullCalibrationWidget_->refreshDeviceSupport();
    }
}

void QTempCaliModule::setSecondCalibrationWidgetShowSlot()
{
    togglePage(SecondCalibrationPage);
}

void QTempCaliModule::setFullCalibrationWidgetShowSlot()
{
    togglePage(FullCalibrationPage);
}

void QTempCaliModule::refreshCurrentPage()
{
    // The gain-mode page is refreshed on every call, connected or not.
    gainModeWidget_->refreshDeviceSupport();
    // A camera that went away forgets what it was given in its session:
    // every page lets go of it, shown or not.
    if (!DeviceSdkWrapper::getInstance().Connect()) {
        secondCalibrationWidget_->refreshDeviceSupport();
        fullCalibrationWidget_->refreshDeviceSupport();
        emit sendDropCalibrationBoxesSignal();
        return;
    }
    // With a camera connected, only the open page refreshes; NoPage refreshes neither.
    switch (currentPage_) {
    case SecondCalibrationPage:
        secondCalibrationWidget_->refreshDeviceSupport();
        break;
    case FullCalibrationPage:
        fullCalibrationWidget_->refreshDeviceSupport();
        break;
    default:
        break;
    }
}

void QTempCaliModule::getGainModeRetSlot(bool bRet, int nMode)
{
    // Only a successful read carries a mode worth passing on.
    if (bRet) fullCalibrationWidget_->setBlackbodyPreset(nMode);
}

void QTempCaliModule::setGainModeRetSlot(bool bRet, int nMode)
{
    // The gain page learns the write result only here, whether it succeeded or failed.
    gainModeWidget_->setGainModeRetSlot(bRet, nMode);
    if (bRet) fullCalibrationWidget_->setBlackbodyPreset(nMode);
}
