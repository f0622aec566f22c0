/*
 * Builds the image correction module as a column of four fold sections (NUC, SFFC, DeltaB, DPC),
 * with at most one page open, and wires the signal relay between the pages, the device-command
 * worker and the live video window. initConnect chains each page's request signals to module
 * signals of the same names and passes the module's answer signals down to the pages. The static
 * connectWorker and connectVideoWindow carry those module signals on to the worker and the window
 * and bring their signals back. The connection lists are macro lists that hand (name, slot,
 * params) to the small helper macros defined at each use. Showing the module runs
 * refreshDeviceStatus, which asks for the gain mode; setGainModeRetSlot then decides whether the
 * DeltaB button is shown.
 */
#include "QImageCorrectModule.h"

#include <QEvent>
#include <QVBoxLayout>

#include "CorrectionRules.h"
#include "ImageCorrectRelays.h"
#include "QDPCWidget.h"
#include "QDeltaBWidget.h"
#include "QNUCWidget.h"
#include "QSFFCWidget.h"
#include "camsdk.h"
#include "core/AppHelpers.h"
#include "core/DeviceSdkWrapper.h"
#include "core/QDevCommExec.h"
#include "core/widgets/QIconTextRBtn.h"
#include "video/QVideoWndWidget.h"

namespace {

using M = QImageCorrectModule;

// Shorthand for the shared wrapper; its Connect() is the connection test used by
// refreshDeviceStatus and confirmGuidanceWarning.
DeviceSdkWrapper& sdk()
{
    return DeviceSdkWrapper::getInstance();
}

// The open page takes the column's height and scrolls in it; the fold
// buttons keep theirs.
constexpr int kPageStretch = 1;

}  // namespace

QImageCorrectModule::QImageCorrectModule(QWidget* parent) : QWidget(parent)
{
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setObjectName(QStringLiteral("QImageInfo"));
    initUI();
    initConnect();
    // Starts hidden; the first show goes through showEvent and so performs the first device
    // refresh.
    hide();
}

QImageCorrectModule::~QImageCorrectModule()
{
    // The pages tell the module as they hide.
    DisconnectDescendantsFrom(this);
}

void QImageCorrectModule::initUI()
{
    auto* layout = new QVBoxLayout();
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    // Each page sits under its header and is registered with folds_ in call order, so the four
    // calls below fix the section indices 0 to 3 that section() returns; reordering them means
    // changing section() to match. Pages start hidden and are opened only through folds_.
    auto addPage = [this, layout](QIconTextRBtn*& button, auto* pageWidget) {
        button = FoldSections::makeHeader(this);
        pageWidget->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
        layout->addWidget(button, 0, Qt::AlignTop);
        layout->addWidget(pageWidget, kPageStretch);
        folds_.add(button, pageWidget);
        pageWidget->hide();
        return pageWidget;
    };
    nucWidget_ = addPage(nucBtn_, new QNUCWidget(this));
    sffcWidget_ = addPage(sffcBtn_, new QSFFCWidget(this));
    deltaBWidget_ = addPage(deltaBBtn_, new QDeltaBWidget(this));
    dpcWidget_ = addPage(dpcBtn_, new QDPCWidget(this));
    // Zero-stretch spacer after the last section, taking spare height when no page is open.
    layout->addStretch(0);
    setContentsMargins(0, 0, 0, 0);
    setLayout(layout);
    // DeltaB stays hidden until a gain-mode answer shows that it is offered.
    deltaBBtn_->hide();
    // NUC starts open, matching the initial NUCPage in currentPage_.
    folds_.setOpen(section(NUCPage), true);
    retranslateUi();
}

void QImageCorrectModule::initConnect()
{
    connect(nucBtn_, &QIconTextRBtn::clicked, this, &M::setNUCWidgetShowSlot);
    connect(sffcBtn_, &QIconTextRBtn::clicked, this, &M::setSFFCWidgetShowSlot);
    connect(deltaBBtn_, &QIconTextRBtn::clicked, this, &M::setDeltaBWidgetShowSlot);
    connect(dpcBtn_, &QIconTextRBtn::clicked, this, &M::setDPCWidgetShowSlot);

    // Requests up from the pages, answers down to them.
#define CALIDRA_UP(Page, page, name, slot, params) \
    connect(page, qOverload<CALIDRA_PARAMS params>(&Page::name), this, qOverload<CALIDRA_PARAMS params>(&M::name));
// qOverload with the list's parameter types picks the right signal where a request and its answer
// share a name, such as sendSetDeltaBSwitchSignal(int) as the request and
// sendSetDeltaBSwitchSignal(bool) as the answer.
#define CALIDRA_DOWN(Page, page, name, slot, params) \
    connect(this, qOverload<CALIDRA_PARAMS params>(&M::name), page, &Page::slot);
#define CALIDRA_NUC_UP(name, slot, params) CALIDRA_UP(QNUCWidget, nucWidget_, name, slot, params)
#define CALIDRA_NUC_DOWN(name, slot, params) CALIDRA_DOWN(QNUCWidget, nucWidget_, name, slot, params)
#define CALIDRA_SFFC_UP(name, slot, params) CALIDRA_UP(QSFFCWidget, sffcWidget_, name, slot, params)
#define CALIDRA_SFFC_DOWN(name, slot, params) CALIDRA_DOWN(QSFFCWidget, sffcWidget_, name, slot, params)
#define CALIDRA_DELTAB_UP(name, slot, params) CALIDRA_UP(QDeltaBWidget, deltaBWidget_, name, slot, params)
#define CALIDRA_DELTAB_DOWN(name, slot, params) CALIDRA_DOWN(QDeltaBWidget, deltaBWidget_, name, slot, params)
#define CALIDRA_DPC_UP(name, slot, params) CALIDRA_UP(QDPCWidget, dpcWidget_, name, slot, params)
#define CALIDRA_DPC_DOWN(name, slot, params) CALIDRA_DOWN(QDPCWidget, dpcWidget_, name, slot, params)
    // The gain requests are chained from both the NUC and SFFC pages, so the gain buttons on
    // either page leave through the same module signals.
    CALIDRA_CORRECTION_GAIN_REQUESTS(CALIDRA_NUC_UP)
    CALIDRA_NUC_REQUESTS(CALIDRA_NUC_UP)
    CALIDRA_CORRECTION_GAIN_REQUESTS(CALIDRA_SFFC_UP)
    CALIDRA_SFFC_REQUESTS(CALIDRA_SFFC_UP)
    CALIDRA_DELTAB_REQUESTS(CALIDRA_DELTAB_UP)
    CALIDRA_DPC_REQUESTS(CALIDRA_DPC_UP)
    CALIDRA_DPC_TABLE_NOTICES(CALIDRA_DPC_UP)
    connect(dpcWidget_, &QDPCWidget::sendChangeVideoStreamSignal, this, &M::sendChangeVideoStreamSignal);

    // Every gain answer reaches both pages, then the module's own choice of
    // the drift page.
    CALIDRA_CORRECTION_GAIN_ANSWERS(CALIDRA_NUC_DOWN)
    CALIDRA_CORRECTION_GAIN_ANSWERS(CALIDRA_SFFC_DOWN)
    connect(this, &M::sendGetGainModeRetSignal, this, &M::setGainModeRetSlot);
    // Both the read answer and the set answer drive the DeltaB decision. Because these connections
    // are made after the page connections, the slot runs after both pages have taken the same
    // answer.
    connect(this, &M::sendSetGainModeRetSignal, this, &M::setGainModeRetSlot);
    CALIDRA_NUC_ANSWERS(CALIDRA_NUC_DOWN)
    CALIDRA_SFFC_ANSWERS(CALIDRA_SFFC_DOWN)
    CALIDRA_DELTAB_ANSWERS(CALIDRA_DELTAB_DOWN)
    CALIDRA_DPC_ANSWERS(CALIDRA_DPC_DOWN)
    CALIDRA_DPC_WINDOW_NOTICES(CALIDRA_DPC_DOWN)
#undef CALIDRA_DPC_DOWN
#undef CALIDRA_DPC_UP
#undef CALIDRA_DELTAB_DOWN
#undef CALIDRA_DELTAB_UP
#undef CALIDRA_SFFC_DOWN
#undef CALIDRA_SFFC_UP
#undef CALIDRA_NUC_DOWN
#undef CALIDRA_NUC_UP
#undef CALIDRA_DOWN
#undef CALIDRA_UP
}

// Each request reaches the worker slot named by the list's slot field. Each worker answer signal
// keeps its name on the module side, with qOverload resolving any module signal that shares its
// name with a request.
void QImageCorrectModule::connectWorker(QImageCorrectModule* module, QDevCommExec* worker)
{
    using W = QDevCommExec;
#define CALIDRA_TO_WORKER(name, slot, params) \
    connect(module, qOverload<CALIDRA_PARAMS params>(&M::name), worker, &W::slot);
#define CALIDRA_FROM_WORKER(name, slot, params) \
    connect(worker, &W::name, module, qOverload<CALIDRA_PARAMS params>(&M::name));
    // The module's own gain-mode read, emitted by refreshDeviceStatus, is wired here on its own.
    connect(module, &M::sendGetGainModeSignal, worker, &W::getGainModeSlot);
    CALIDRA_CORRECTION_GAIN_REQUESTS(CALIDRA_TO_WORKER)
    CALIDRA_NUC_REQUESTS(CALIDRA_TO_WORKER)
    CALIDRA_SFFC_REQUESTS(CALIDRA_TO_WORKER)
    CALIDRA_DELTAB_REQUESTS(CALIDRA_TO_WORKER)
    CALIDRA_DPC_REQUESTS(CALIDRA_TO_WORKER)
    CALIDRA_CORRECTION_GAIN_ANSWERS(CALIDRA_FROM_WORKER)
    CALIDRA_NUC_ANSWERS(CALIDRA_FROM_WORKER)
    CALIDRA_SFFC_ANSWERS(CALIDRA_FROM_WORKER)
    CALIDRA_DELTAB_ANSWERS(CALIDRA_FROM_WORKER)
    CALIDRA_DPC_ANSWERS(CALIDRA_FROM_WORKER)
#undef CALIDRA_FROM_WORKER
#undef CALIDRA_TO_WORKER
}

// Window notices enter under module signals that initConnect already passes down to the DPC page.
// The DPC page's table notices, chained up in initConnect, go out to the window's slots.
void QImageCorrectModule::connectVideoWindow(QImageCorrectModule* module, QVideoWndWidget* window)
{
    using V = QVideoWndWidget;
#define CALIDRA_FROM_WINDOW(name, slot, params) connect(window, &V::name, module, &M::name);
#define CALIDRA_TO_WINDOW(name, slot, params) connect(module, &M::name, window, &V::slot);
    CALIDRA_DPC_WINDOW_NOTICES(CALIDRA_FROM_WINDOW)
    CALIDRA_DPC_TABLE_NOTICES(CALIDRA_TO_WINDOW)
#undef CALIDRA_TO_WINDOW
#undef CALIDRA_FROM_WINDOW
}

void QImageCorrectModule::retranslateUi()
{
    nucBtn_->setText(tr("NUC"));
    sffcBtn_->setText(tr("SFFC"));
    deltaBBtn_->setText(tr("DeltaB"));
    dpcBtn_->setText(tr("DPC"));
}

void QImageCorrectModule::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) retranslateUi();
    QWidget::changeEvent(event);
}

// Every show re-reads the device, so a camera connected or removed while the module was hidden is
// reflected.
void QImageCorrectModule::showEvent(QShowEvent* event)
{
    Q_UNUSED(event);
    refreshDeviceStatus();
}

// Fold indices follow the insertion order in initUI, not the enum values: DeltaBPage (4) is
// section 2 and DPCPage (3) is section 3. NoPage gives -1.
int QImageCorrectModule::section(Page page) const
{
    switch (page) {
    case NUCPage:
        return 0;
    case SFFCPage:
        return 1;
    case DeltaBPage:
        return 2;
    case DPCPage:
        return 3;
    case NoPage:
        break;
    }
    return -1;
}

// Null for NoPage; otherwise the header registered at that section.
QIconTextRBtn* QImageCorrectModule::foldButton(Page page) const
{
    const int s = section(page);
    return s < 0 ? nullptr : folds_.header(s);
}

QWidget* QImageCorrectModule::page(Page page) const
{
    const int s = section(page);
    return s < 0 ? nullptr : folds_.page(s);
}

// The DPC page's refresh is named refreshData; NoPage does nothing.
void QImageCorrectModule::refreshPage(Page page)
{
    switch (page) {
    case NUCPage:
        nucWidget_->refreshPage();
        break;
    case SFFCPage:
        sffcWidget_->refreshPage();
        break;
    case DeltaBPage:
        deltaBWidget_->refreshPage();
        break;
    case DPCPage:
        dpcWidget_->refreshData();
        break;
    case NoPage:
        break;
    }
}

void QImageCorrectModule::togglePage(Page page)
{
    // currentPage_ follows the fold state and becomes NoPage after the open page closes. The page
    // is refreshed only when it opens, so closing never touches the device.
    const bool open = folds_.toggle(section(page));
    currentPage_ = open ? page : NoPage;
    if (open) refreshPage(page);
}

void QImageCorrectModule::setNUCWidgetShowSlot()
{
    togglePage(NUCPage);
}

void QImageCorrectModule::setSFFCWidgetShowSlot()
{
    togglePage(SFFCPage);
}

void QImageCorrectModule::setDeltaBWidgetShowSlot()
{
    togglePage(DeltaBPage);
}

void QImageCorrectModule::setDPCWidgetShowSlot()
{
    togglePage(DPCPage);
}

void QImageCorrectModule::setGainModeRetSlot(bool bRet, int nMode)
{
    // A failed read or set leaves the DeltaB button as it was.
    if (!bRet) return;
    // The drift page is offered only as correction::isDeltaBOffered judges from the SDK's DeltaB
    // support flag, the device type and the reported mode.
    if (correction::isDeltaBOffered(USBSDK_IsSupportDeltaB() != 0, USBSDK_GetDeviceType(), nMode)) {
        deltaBBtn_->show();
        return;
    }
    deltaBBtn_->hide();
    // An open DeltaB page cannot stay open once its button is hidden. NUC is closed while DeltaB
    // is the open page, so toggling NUC opens NUC in its place.
    if (currentPage_ == DeltaBPage) setNUCWidgetShowSlot();
}

void QImageCorrectModule::refreshDeviceStatus()
{
    // Without a camera the DeltaB button goes, as in setGainModeRetSlot. The other three pages are
    // refreshed even when closed, so they clear to their no-camera state; the DeltaB page is not
    // refreshed.
    if (!sdk().Connect()) {
        deltaBBtn_->hide();
        if (currentPage_ == DeltaBPage) setNUCWidgetShowSlot();
        nucWidget_->refreshPage();
        sffcWidget_->refreshPage();
        dpcWidget_->refreshData();
        return;
    }
    // The gain-mode answer arrives later and decides the DeltaB button. Meanwhile only the first
    // shown page is refreshed and the loop stops there, so nothing is refreshed when every page is
    // closed.
    emit sendGetGainModeSignal();
    for (Page p : {NUCPage, SFFCPage, DeltaBPage, DPCPage}) {
        if (page(p)->isHidden()) continue;
        refreshPage(p);
        break;
    }
}

void QImageCorrectModule::confirmGuidanceWarning()
{
    if (!sdk().Connect()) return;
    ShowMessageBox(this,
                   tr("This module must be operated under the guidance of the manufacturer's professional "
                      "personnel,otherwise, it may result in image abnormalities!"),
                   true);
}
