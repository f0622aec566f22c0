/*
 * Holds the image settings panel: five fold-out sections (basic, wide dynamic, gain, FFC, image
 * mode), each a header over its page, plus Restore and Save buttons. A QImageInfoExec worker runs
 * on a thread this panel owns; connectWorker routes the pages' write requests to it and its
 * read-backs to the pages. Refresh, Save and Restore go through the worker behind a wait dialog. A
 * Restore runs the pages' restoreDefault between begin and end markers. A queue of Restore records
 * gathers the worker's write count, refusals and the palette's answer, and reports each restore in
 * the order pressed, once both parts are in.
 */
#include "QImageInfo.h"

#include <utility>

#include <QEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "ImagePageSupport.h"
#include "QBasicSetting.h"
#include "QFFCSetting.h"
#include "QGainSetting.h"
#include "QImageInfoExec.h"
#include "QImageModeWidget.h"
#include "QWideDynamicWidget.h"
#include "camsdk.h"
#include "core/CameraRefusal.h"
#include "core/DeviceSdkWrapper.h"
#include "core/dialogs/QLoadingMsgDlg.h"
#include "core/dialogs/UiPrompts.h"
#include "core/widgets/QCustomLineEdit.h"
#include "core/widgets/QIconTextRBtn.h"

namespace {

using I = QImageInfo;

// Indexed by section, in the same order as kSectionSlots and the pages array in initUI. The
// "QImageInfo" context lets tr() in retranslateTexts find the translations.
const char* const kHeaderTexts[I::SectionCount] = {
    QT_TRANSLATE_NOOP("QImageInfo", "BasicSetting"), QT_TRANSLATE_NOOP("QImageInfo", "Wide dynamic"),
    QT_TRANSLATE_NOOP("QImageInfo", "GainSetting"),  QT_TRANSLATE_NOOP("QImageInfo", "FFCSetting"),
    QT_TRANSLATE_NOOP("QImageInfo", "Image mode"),
};

// Each header's clicked signal goes to the slot at its section index.
void (I::*const kSectionSlots[I::SectionCount])() = {
    &I::setBasicSettingsShowSlots, &I::setWideDynamicShowSlots, &I::setGainSettingsShowSlots,
    &I::setFFCSettingsShowSlots,   &I::setImageModeSetShowSlots,
};

constexpr int kButtonHeight = 32;

UiPrompts& prompts()
{
    return UiPrompts::instance();
}

}  // namespace

QImageInfo::QImageInfo(QWidget* parent) : QWidget(parent)
{
    setWindowFlags(Qt::FramelessWindowHint);
    setObjectName(QStringLiteral("QImageInfo"));
    initUI();
    // The worker is made without a parent, which moveToThread requires. Its slots then run on
    // thread_, and the signals connected later cross threads as queued calls.
    worker_ = new QImageInfoExec;
    worker_->moveToThread(&thread_);
    thread_.start(QThread::InheritPriority);
    initConnect();
}

QImageInfo::~QImageInfo()
{
    // Stops the worker thread's loop and blocks until it ends, so no worker call is still running
    // while the pages are destroyed.
    thread_.quit();
    thread_.wait();
}

void QImageInfo::initUI()
{
    auto* outer = new QVBoxLayout(this);
    outer->setSpacing(6);
    outer->setContentsMargins(0, 0, 0, 6);
    sectionsLayout_ = new QVBoxLayout;
    sectionsLayout_->setSpacing(1);
    sectionsLayout_->setAlignment(Qt::AlignTop);
    outer->addLayout(sectionsLayout_);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    buttons->setContentsMargins(16, 0, 16, 0);
    outer->addLayout(buttons);

    basic_ = new QBasicSetting(this);
    wideDynamic_ = new QWideDynamicWidget(this);
    gain_ = new QGainSetting(this);
    ffc_ = new QFFCSetting(this);
    imageMode_ = new QImageModeWidget(this);
    // The order here decides which header belongs to which section enum value.
    QWidget* const pages[SectionCount] = {basic_, wideDynamic_, gain_, ffc_, imageMode_};
    for (int s = 0; s < SectionCount; ++s) {
        QIconTextRBtn* header = FoldSections::makeHeader(this);
        QWidget* page = pages[s];
        page->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
        sectionsLayout_->addWidget(header, 0, Qt::AlignTop);
        sectionsLayout_->addWidget(page, 0, Qt::AlignTop);
        // Each page starts hidden; its header opens and closes it through folds_.
        folds_.add(header, page);
        page->hide();
    }
    // The basic section starts open.
    folds_.setOpen(BasicSection, true);

    restoreBtn_ = new QPushButton(this);
    restoreBtn_->setObjectName(QStringLiteral("IconTextHBtn"));
    restoreBtn_->setFixedHeight(kButtonHeight);
    saveBtn_ = new QPushButton(this);
    saveBtn_->setObjectName(QStringLiteral("BtnStyle1"));
    saveBtn_->setFixedHeight(kButtonHeight);
    buttons->addWidget(restoreBtn_);
    buttons->addWidget(saveBtn_);

    // A single wait dialog serves refresh and save.
    wait_ = new QLoadingMsgDlg(this);
    wait_->hide();
    retranslateTexts();
}

void QImageInfo::initConnect()
{
    for (int s = 0; s < SectionCount; ++s) connect(folds_.header(s), &QIconTextRBtn::clicked, this, kSectionSlots[s]);
    connect(restoreBtn_, &QPushButton::clicked, this, &I::setRestoreBtnSlots);
    connect(saveBtn_, &QPushButton::clicked, this, &I::setSaveBtnSlots);
    // The worker is deleted after its thread finishes, not by this panel.
    connect(&thread_, &QThread::finished, worker_, &QObject::deleteLater);
    // Palette choices from the basic page go through relayPalette, which decides whether they
    // count toward a running restore.
    connect(basic_, &QBasicSetting::sendFalseColIndexSignals, this, &I::relayPalette);
    connectWorker();
}

void QImageInfo::connectWorker()
{
    using E = QImageInfoExec;
    using B = QBasicSetting;
    using W = QWideDynamicWidget;
    using G = QGainSetting;
    using F = QFFCSetting;
    QImageInfoExec* w = worker_;

    connect(this, &I::getImageParamSignal, w, &E::refreshDeviceParamSlot);
    connect(w, &E::sendgetImageParamRetSignal, this, &I::getImageParamRetSlot);
    connect(this, &I::sendSaveImageParamSignal, w, &E::setSaveImageParamSlot);
    connect(w, &E::sendSaveImageParamRetSignal, this, &I::setSaveImageParamRetSlot);
    connect(this, &I::sendBeginRestoreSignal, w, &E::beginRestoreSlot);
    connect(this, &I::sendEndRestoreSignal, w, &E::endRestoreSlot);
    connect(w, &E::sendRestoreDefaultRetSignal, this, &I::setRestoreDefaultRetSlot);
    connect(w, &E::sendWriteRefusedSignal, this, &I::setWriteRefusedSlot);

    // Read-backs to the pages.
    connect(w, &E::setBasicBrightnessSignal, basic_, &B::setBasicBrightnessSlot);
    connect(w, &E::setBasicContrastSignal, basic_, &B::setBasicContrastSlot);
    connect(w, &E::setBasicSharpnessSignal, basic_, &B::setBasicSharpnessSlot);
    connect(w, &E::setEnhanceNoise2DSignal, basic_, &B::setEnhanceNoise2DSlot);
    connect(w, &E::setEnhanceNoise3DSignal, basic_, &B::setEnhanceNoise3DSlot);
    connect(w, &E::sendGetIspModeRetSignal, basic_, &B::getIspModeRetSlot);
    connect(w, &E::sendSetIspModeRetSignal, basic_, &B::setIspModeRetSlot);
    connect(w, &E::setGainAutoSignal, gain_, &G::setGainAutoSlot);
    connect(w, &E::setGainModeSignal, gain_, &G::setGainModeSlot);
    connect(w, &E::setFFCModeSignal, ffc_, &F::setFFCModeSlot);
    connect(w, &E::setFFCTimeSignal, ffc_, &F::setFFCTimeSlot);
    connect(w, &E::sendFFCRetSignal, ffc_, &F::setShutterCorrectRetSlot);
    connect(w, &E::sendBackgroundFFCRetSignal, ffc_, &F::setBackgroundFFCRetSlot);
    connect(w, &E::setBasicWideDynamicSignal, wideDynamic_, &W::setBasicWideDynamicSlot);
    connect(w, &E::setBasicLocalContrastSignal, wideDynamic_, &W::setBasicLocalContrastSlot);
    connect(w, &E::setBasicGlobalContrastSignal, wideDynamic_, &W::setBasicGlobalContrastSlot);
    connect(w, &E::sendPseudoIsothermRetSignal, imageMode_, &QImageModeWidget::setPseudoIsothermModeRetSlot);

    // The pages' requests to the worker.
    connect(basic_, &B::setBrightnessSignal, w, &E::setBrightnessSlot);
    connect(basic_, &B::setContrastSignal, w, &E::setContrastSlot);
    connect(basic_, &B::setSharpnessSignal, w, &E::setSharpnessSlot);
    connect(basic_, &B::setLCESignal, w, &E::setLCESlot);
    connect(basic_, &B::setNoise2DSignal, w, &E::setNoise2DSlot);
    connect(basic_, &B::setNoise3DSignal, w, &E::setNoise3DSlot);
    connect(basic_, &B::sendSetIspModeSignal, w, &E::setIspModeSlot);
    connect(gain_, &G::setGainAutoSignal, w, &E::setGainAutoSlot);
    connect(gain_, &G::setGainModeSignal, w, &E::setGainModeSlot);
    connect(ffc_, &F::setFFCModeSignal, w, &E::setFFCModeSlot);
    connect(ffc_, &F::setFFCTimeSignal, w, &E::setFFCTimeSlot);
    connect(ffc_, &F::sendShutterCorrectSignal, w, &E::setFFCSlot);
    connect(ffc_, &F::sendBackgroundFFCSignal, w, &E::setBackgroundFFCSlot);
    connect(imageMode_, &QImageModeWidget::sendPseudoIsothermSignal, w, &E::setPseudoIsothermSlot);
    connect(wideDynamic_, &W::setWideDynamicSignal, w, &E::setWideDynamicSlot);
    connect(wideDynamic_, &W::setLocalContrastSignal, w, &E::setLocalContrastSlot);
    connect(wideDynamic_, &W::setGlobalContrastSignal, w, &E::setGlobalContrastSlot);
}

void QImageInfo::retranslateTexts()
{
    setWindowTitle(tr("QImageInfo"));
    for (int s = 0; s < SectionCount; ++s) folds_.header(s)->setText(tr(kHeaderTexts[s]));
    restoreBtn_->setText(tr("RestoreDefault"));
    saveBtn_->setText(tr("Save"));
}

void QImageInfo::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) retranslateTexts();
    QWidget::changeEvent(event);
}

void QImageInfo::setBasicSettingsShowSlots()
{
    folds_.toggle(BasicSection);
}

void QImageInfo::setWideDynamicShowSlots()
{
    folds_.toggle(WideDynamicSection);
}

void QImageInfo::setGainSettingsShowSlots()
{
    folds_.toggle(GainSection);
}

void QImageInfo::setFFCSettingsShowSlots()
{
    folds_.toggle(FFCSection);
}

void QImageInfo::setImageModeSetShowSlots()
{
    folds_.toggle(ImageModeSection);
}

void QImageInfo::refreshImageParam()
{
    basic_->refreshDeviceSupport();
    gain_->refreshDeviceSupport();
    ffc_->refreshDeviceSupport();
    wideDynamic_->refreshDeviceSupport();

    // Without isotherm support the image-mode header is hidden. If its page is showing, the basic
    // section is toggled.
    const bool imageMode = USBSDK_GetDeviceSupportIsothermMode() != 0;
    folds_.header(ImageModeSection)->setVisible(imageMode);
    if (!imageMode && !imageMode_->isHidden()) setBasicSettingsShowSlots();

    // The pages update their support even with no usable camera. Only the read of values waits for
    // one, and the wait dialog stays until getImageParamRetSlot.
    if (!ImagePageSupport::isCameraUsable()) return;
    emit getImageParamSignal();
    prompts().waitStatus(wait_, true);
}

void QImageInfo::getImageParamRetSlot()
{
    prompts().waitStatus(wait_, false);
}

bool QImageInfo::checkCameraUsable()
{
    DeviceSdkWrapper& sdk = DeviceSdkWrapper::getInstance();
    // Connection is tested before sleep, so an unplugged camera is reported as missing, not as
    // asleep.
    if (!sdk.Connect()) {
        prompts().notice(this, CameraRefusal::noCamera());
        return false;
    }
    if (sdk.isSleeping()) {
        prompts().notice(this, tr("Device is sleeping"));
        return false;
    }
    return true;
}

void QImageInfo::setSaveBtnSlots()
{
    // The press on Save refused a value typed in a field: saving now would
    // store the one that stands while the user reads why theirs was not taken.
    if (QCustomLineEdit::takeRefusalOnTheWayTo(saveBtn_)) return;
    if (!checkCameraUsable()) return;
    if (!ffc_->isFFCTimeValid()) {
        // The wording depends on whether the camera is a cooled type.
        prompts().notice(this, USBSDK_GetRefrigerationDeviceType() != 0 ? tr("FFC time should be greater than 10min.")
                                                                          : tr("FFC time should be greater than 10."));
        return;
    }
    // Nothing is sent unless the user confirms.
    if (!prompts().question(this, tr("Save"), tr("Save the config?"))) return;
    emit sendSaveImageParamSignal();
    prompts().waitStatus(wait_, true);
}

void QImageInfo::setSaveImageParamRetSlot(bool bRet)
{
    prompts().waitStatus(wait_, false);
    if (bRet) {
        ImagePageSupport::toast(tr("Save succeed"), true);
        return;
    }
    // The camera kept its working values: the pages still show them.
    CameraRefusal::tell(this, tr("Save failed"), "SaveDevImageParam");
}

void QImageInfo::setRestoreBtnSlots()
{
    if (!checkCameraUsable()) return;
    // The worker counts the writes and the refused ones between the two
    // markers and reports them to setRestoreDefaultRetSlot; the palette's
    // answer comes from the live page's worker.
    restores_.emplace_back();
    emit sendBeginRestoreSignal();
    // The flag is set only during the synchronous restoreDefault calls, so relayPalette can tell a
    // palette change made by the restore from one the user makes.
    sendingRestore_ = true;
    basic_->restoreDefault();
    gain_->restoreDefault();
    ffc_->restoreDefault();
    wideDynamic_->restoreDefault();
    sendingRestore_ = false;
    emit sendEndRestoreSignal();
}

void QImageInfo::relayPalette(int nIndex)
{
    // Outside a restore, when palette answers are not expected, or with no record, the palette
    // goes out as a plain change and is not awaited.
    if (!sendingRestore_ || !paletteAnswered_ || restores_.empty()) {
        emit sendFalseColIndexSignals(nIndex);
        return;
    }
    restores_.back().paletteSent = true;
    restores_.back().paletteAwaited = true;
    emit sendRestorePaletteSignal(nIndex);
}

void QImageInfo::setPaletteAnswered(bool bAnswered)
{
    paletteAnswered_ = bAnswered;
}

QImageInfo::Restore* QImageInfo::restoreAwaitingWorker()
{
    // Worker answers are matched to records oldest first: the first record the worker has not
    // answered yet.
    for (Restore& restore : restores_)
        if (!restore.workerAnswered) return &restore;
    return nullptr;
}

// Only the write count is kept. The refusals for this restore have already been gathered by
// setWriteRefusedSlot.
void QImageInfo::setRestoreDefaultRetSlot(bool, int, int nWrites)
{
    Restore* restore = restoreAwaitingWorker();
    if (!restore) return;
    restore->workerAnswered = true;
    restore->writes = nWrites;
    tellAnsweredRestores();
}

void QImageInfo::setRestorePaletteRetSlot(bool bRet, int nCode)
{
    // The palette's answer goes to the oldest record still waiting for one.
    for (Restore& restore : restores_) {
        if (!restore.paletteAwaited) continue;
        restore.paletteAwaited = false;
        if (!bRet) restore.paletteRefusal = CameraRefusal::describe(tr("Failed to set the palette"), nCode);
        break;
    }
    tellAnsweredRestores();
}

void QImageInfo::tellAnsweredRestores()
{
    // Restores are reported only from the front of the queue. A later restore that has finished
    // waits until the earlier ones are reported, so reports follow the order of the presses.
    while (!restores_.empty() && restores_.front().workerAnswered && !restores_.front().paletteAwaited) {
        const Restore restore = std::move(restores_.front());
        restores_.pop_front();
        tellRestore(restore);
    }
}

void QImageInfo::tellRestore(const Restore& restore)
{
    QStringList refused = restore.refusals;
    // The palette refusal is listed first, before the worker's refusals.
    if (!restore.paletteRefusal.isEmpty()) refused.prepend(restore.paletteRefusal);
    if (refused.isEmpty()) {
        ImagePageSupport::toast(tr("Operate succeed"), true);
        return;
    }
    // One wording for every part the camera kept out, whichever worker
    // carried it; it stays on screen until read. The pages show the values
    // the camera holds (read back before the worker's result).
    const int asked = restore.writes + (restore.paletteSent ? 1 : 0);
    const QString outcome = refused.size() >= asked ? tr("Restore Default failed")
                                                    : tr("Restore Default took effect in part: the settings below "
                                                         "were not restored, all others went back to their defaults");
    CameraRefusal::report(this, QStringList{outcome} + refused);
}

void QImageInfo::setWriteRefusedSlot(const QString& failure, int nCode)
{
    // The worker's failure text is translated here, in this panel's context.
    const QString text = CameraRefusal::describe(tr(failure.toLatin1().constData()), nCode);
    // While a restore awaits the worker, refusals are kept for its single report instead of being
    // shown one by one.
    if (Restore* restore = restoreAwaitingWorker()) {
        restore->refusals << text;
        return;
    }
    // One box at a time: a slider dragged against a refusing camera sends a
    // write at every step, and the read-backs behind the box already show
    // what the camera holds.
    if (telling_) return;
    // telling_ is set only while report runs, so any refusal reaching this slot during that time
    // is dropped instead of opening a second box.
    telling_ = true;
    CameraRefusal::report(this, QStringList{text});
    telling_ = false;
}

void QImageInfo::setFalseColEnabled(bool bEnable)
{
    // The palette controls live on the basic page; the panel only forwards to it.
    basic_->setFalseColEnabled(bEnable);
}

void QImageInfo::setFalseColCurIndex(int nIndex)
{
    basic_->setFalseColCurIndex(nIndex);
}

void QImageInfo::updateFalseColorList()
{
    basic_->updateFalseColorList();
}
