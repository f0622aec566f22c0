/*
 * Drives a lens page: a focus mode combo, an automatic focus button, and zoom and focus rows whose
 * long-press buttons take a step on a click and move continuously while held. Every request first
 * queues a Pending entry naming its camera call, plus the requested mode for a mode change, and
 * then emits. setFocusFuncRetSlot dequeues one entry per answer, so answers must arrive in request
 * order. A refused request is held in untold_ until the queue empties and only then reported with
 * its table text, and a mode change reaches focusMode_ only when the camera accepts it.
 */
#include "QFocusWidget.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QVBoxLayout>

#include <cstring>

#include "ImagePageSupport.h"
#include "core/CameraRefusal.h"
#include "core/DeviceSdkWrapper.h"
#include "core/widgets/QLongPressBtn.h"

namespace {

using F = QFocusWidget;

constexpr int kAutoFocusWidth = 126;
constexpr int kRowHeight = 32;
constexpr int kLensButtonSize = 16;
// Mode slot of a Pending entry that is not a mode change.
constexpr int kNoMode = -1;

const char kModeCall[] = "SetRefrigerationFocusMode";

// The camera call that carries each lens request, and what its refusal says.
struct LensCall {
    // The page signal that the request goes out on; send finds the entry by comparing this
    // pointer.
    void (QFocusWidget::*signal)(int);
    // Camera call name queued with the request and handed to CameraRefusal, which looks up its
    // code.
    const char* call;
    const char* failure;
};
// The five signals are distinct, so send queues exactly one entry per emission; automatic focus is
// not listed and its slot queues its own entry.
const LensCall kLensCalls[] = {
    {&F::sendSetFocusModeSignal, kModeCall, QT_TRANSLATE_NOOP("QFocusWidget", "Failed to set focus mode")},
    {&F::sendFocusBtnClickedSignal, "SetRefrigerationFocus",
     QT_TRANSLATE_NOOP("QFocusWidget", "Failed to move the focus")},
    {&F::sendFocusBtnPressedSignal, "SetRefrigerationContinuousFocus",
     QT_TRANSLATE_NOOP("QFocusWidget", "Failed to move the focus")},
    {&F::sendZoomBtnClickedSignal, "SetRefrigerationZoom", QT_TRANSLATE_NOOP("QFocusWidget", "Failed to zoom")},
    {&F::sendZoomBtnPressedSignal, "SetRefrigerationContinuousZoom",
     QT_TRANSLATE_NOOP("QFocusWidget", "Failed to zoom")},
};
const char kAutoFocusCall[] = "SetRefrigerationAutoFocus";
const char* const kAutoFocusFailure = QT_TRANSLATE_NOOP("QFocusWidget", "Auto focus failed");
// An answer with no request waiting for it.
const char* const kLensFailure = QT_TRANSLATE_NOOP("QFocusWidget", "Operate failed");

// Matches by string content because Pending keeps only the name; for the automatic focus call it
// returns nullptr.
const LensCall* lensCallOf(const char* call)
{
    for (const LensCall& c : kLensCalls)
        if (std::strcmp(c.call, call) == 0) return &c;
    return nullptr;
}

QLongPressBtn* makeLensButton(QWidget* parent, bool bDecrease, const char* name)
{
    auto* button = new QLongPressBtn(parent, bDecrease);
    button->setObjectName(QLatin1String(name));
    button->setFixedSize(kLensButtonSize, kLensButtonSize);
    return button;
}

// A lens row: the decrease button, the title, the increase button.
QHBoxLayout* makeLensRow(QLongPressBtn* decrease, QLabel* label, QLongPressBtn* increase)
{
    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    row->addWidget(label);
    // Inserted at 0 after the label was added, which gives decrease, title, increase, stretch.
    row->insertWidget(0, decrease);
    row->addWidget(increase);
    row->addStretch(1);
    return row;
}

}  // namespace

QFocusWidget::QFocusWidget(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QFocusWidget"));
    setWindowFlags(Qt::FramelessWindowHint);
    resize(588, 463);
    initUI();
    initConnect();
}

void QFocusWidget::initUI()
{
    focusModeLabel_ = ImagePageSupport::makeLabel(this);
    focusModeComboBox_ = new QComboBox(this);
    focusModeComboBox_->setObjectName(QStringLiteral("focusModeComboBox"));
    focusModeComboBox_->setView(new QListView(focusModeComboBox_));
    // Items go in enum order so that position and mode number coincide; retranslateTexts,
    // showFocusMode and onFocusModeComboxSelectSlot each use one for the other.
    focusModeComboBox_->addItem(QString(), int(ManualFocus));
    focusModeComboBox_->addItem(QString(), int(AutoFocus));
    focusModeComboBox_->setFixedHeight(kRowHeight);
    autoFocusBtn_ = new QPushButton(this);
    autoFocusBtn_->setObjectName(QStringLiteral("IconTextHBtn"));
    autoFocusBtn_->setFixedHeight(kRowHeight);

    zoomLabel_ = ImagePageSupport::makeLabel(this);
    zoomAntiClockwiseBtn_ = makeLensButton(this, true, "zoomAntiClockwiseBtn");
    zoomClockwiseBtn_ = makeLensButton(this, false, "zoomClockwiseBtn");
    focusLabel_ = ImagePageSupport::makeLabel(this);
    focusAntiClockwiseBtn_ = makeLensButton(this, true, "focusAntiClockwiseBtn");
    focusClockwiseBtn_ = makeLensButton(this, false, "focusClockwiseBtn");

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(16, 16, 16, 16);
    page->setSpacing(16);
    page->setAlignment(Qt::AlignTop);
    auto* modeRow = new QHBoxLayout;
    modeRow->setSpacing(6);
    modeRow->addWidget(focusModeLabel_);
    modeRow->addWidget(focusModeComboBox_, 1);
    page->addLayout(modeRow);
    // In the 254-pixel settings column the automatic focus button gets a
    // line of its own below the mode.
    autoFocusBtn_->setFixedWidth(kAutoFocusWidth);
    page->addWidget(autoFocusBtn_, 0, Qt::AlignLeft);
    page->addLayout(makeLensRow(zoomAntiClockwiseBtn_, zoomLabel_, zoomClockwiseBtn_));
    page->addLayout(makeLensRow(focusAntiClockwiseBtn_, focusLabel_, focusClockwiseBtn_));
    retranslateTexts();
}

void QFocusWidget::initConnect()
{
    connect(focusModeComboBox_, QOverload<int>::of(&QComboBox::activated), this, &F::onFocusModeComboxSelectSlot);
    connect(autoFocusBtn_, &QPushButton::clicked, this, &F::setAutoFocusBtnSlot);

    struct Wiring {
        QLongPressBtn* button;
        void (F::*clicked)();
        void (F::*pressed)();
        void (F::*released)();
    };
    // Both directions of an axis share one release slot and one moving flag, so releasing either
    // button stops that axis.
    const Wiring wirings[] = {
        {zoomClockwiseBtn_, &F::setZoomClockwiseClickedSlot, &F::setZoomClockwisePressedSlot, &F::setZoomReleaseSlot},
        {zoomAntiClockwiseBtn_, &F::setZoomAntiClockwiseClickedSlot, &F::setZoomAntiClockwisePressedSlot,
         &F::setZoomReleaseSlot},
        {focusClockwiseBtn_, &F::setFocusClockwiseClickedSlot, &F::setFocusClockwisePressedSlot,
         &F::setFocusReleaseSlot},
        {focusAntiClockwiseBtn_, &F::setFocusAntiClockwiseClickedSlot, &F::setFocusAntiClockwisePressedSlot,
         &F::setFocusReleaseSlot},
    };
    for (const Wiring& w : wirings) {
        connect(w.button, &QLongPressBtn::sendBtnClickedSignal, this, w.clicked);
        connect(w.button, &QLongPressBtn::sendBtnLongPressedSignal, this, w.pressed);
        connect(w.button, &QLongPressBtn::sendBtnReleaseSignal, this, w.released);
    }
}

void QFocusWidget::retranslateTexts()
{
    focusModeLabel_->setText(tr("Focus Mode"));
    focusModeComboBox_->setItemText(ManualFocus, tr("Manual"));
    focusModeComboBox_->setItemText(AutoFocus, tr("Auto"));
    autoFocusBtn_->setText(tr("Auto Focus"));
    zoomLabel_->setText(tr("Zoom"));
    focusLabel_->setText(tr("Focus"));
}

void QFocusWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) retranslateTexts();
    QWidget::changeEvent(event);
}

void QFocusWidget::requestFocusMode()
{
    // Without a camera nothing is asked and nothing is shown.
    if (DeviceSdkWrapper::getInstance().Connect()) emit sendGetFocusModeSignal();
}

bool QFocusWidget::checkConnected()
{
    if (DeviceSdkWrapper::getInstance().Connect()) return true;
    ImagePageSupport::notice(this, CameraRefusal::noCamera());
    return false;
}

void QFocusWidget::send(LensSignal signal, int value)
{
    for (const LensCall& c : kLensCalls)
        if (c.signal == signal) pending_.enqueue({c.call, signal == &F::sendSetFocusModeSignal ? value : kNoMode});
    // Queued before the emission, so an answer that arrives during it already finds its entry.
    emit(this->*signal)(value);
}

void QFocusWidget::sendStep(LensSignal signal, Direction direction)
{
    // The direction enum goes out as the signal's int value.
    if (checkConnected()) send(signal, direction);
}

void QFocusWidget::startMove(LensSignal signal, Direction direction, bool& moving)
{
    if (!checkConnected()) return;
    // Set only after the connection check, so a press without a camera leaves the flag false and
    // its release sends nothing.
    moving = true;
    send(signal, direction);
}

void QFocusWidget::stopMove(LensSignal signal, bool& moving)
{
    if (!moving) return;
    moving = false;
    // Stop goes out on the same continuous signal the press used and is queued like any other
    // request.
    send(signal, Stop);
}

void QFocusWidget::showFocusMode()
{
    // A mode other than the two leaves the combo as it is.
    if (focusMode_ == ManualFocus || focusMode_ == AutoFocus) focusModeComboBox_->setCurrentIndex(focusMode_);
}

void QFocusWidget::setGetFocusModeRetSlot(bool bRet, int nMode)
{
    if (!bRet) {
        CameraRefusal::tellUnread(this, tr("The focus mode"), "GetRefrigerationFocusMode");
        return;
    }
    // An unknown mode is reported, and focusMode_ keeps its last valid value.
    if (nMode != ManualFocus && nMode != AutoFocus) {
        ImagePageSupport::notice(this, tr("Failed to get focus mode."));
        return;
    }
    focusMode_ = nMode;
    showFocusMode();
}

void QFocusWidget::onFocusModeComboxSelectSlot(int nMode)
{
    // Without a camera the combo goes back to the mode last read.
    if (!checkConnected()) {
        showFocusMode();
        return;
    }
    // nMode is the combo position, equal to the mode number; focusMode_ changes only when the
    // camera accepts.
    send(&F::sendSetFocusModeSignal, nMode);
}

void QFocusWidget::setAutoFocusBtnSlot()
{
    if (!checkConnected()) return;
    // Queued by hand because sendSetAutoFocusSignal is not in kLensCalls; its refusal text is
    // kAutoFocusFailure.
    pending_.enqueue({kAutoFocusCall, kNoMode});
    emit sendSetAutoFocusSignal();
}

void QFocusWidget::setZoomClockwiseClickedSlot()
{
    sendStep(&F::sendZoomBtnClickedSignal, Clockwise);
}

void QFocusWidget::setZoomAntiClockwiseClickedSlot()
{
    sendStep(&F::sendZoomBtnClickedSignal, AntiClockwise);
}

void QFocusWidget::setZoomClockwisePressedSlot()
{
    startMove(&F::sendZoomBtnPressedSignal, Clockwise, zoomMoving_);
}

void QFocusWidget::setZoomAntiClockwisePressedSlot()
{
    startMove(&F::sendZoomBtnPressedSignal, AntiClockwise, zoomMoving_);
}

void QFocusWidget::setZoomReleaseSlot()
{
    stopMove(&F::sendZoomBtnPressedSignal, zoomMoving_);
}

void QFocusWidget::setFocusClockwiseClickedSlot()
{
    sendStep(&F::sendFocusBtnClickedSignal, Clockwise);
}

void QFocusWidget::setFocusAntiClockwiseClickedSlot()
{
    sendStep(&F::sendFocusBtnClickedSignal, AntiClockwise);
}

void QFocusWidget::setFocusClockwisePressedSlot()
{
    startMove(&F::sendFocusBtnPressedSignal, Clockwise, focusMoving_);
}

void QFocusWidget::setFocusAntiClockwisePressedSlot()
{
    startMove(&F::sendFocusBtnPressedSignal, AntiClockwise, focusMoving_);
}

void QFocusWidget::setFocusReleaseSlot()
{
    stopMove(&F::sendFocusBtnPressedSignal, focusMoving_);
}

void QFocusWidget::setFocusFuncRetSlot(bool bRet)
{
    if (pending_.isEmpty()) {
        // An answer no request waits for.
        if (!bRet) CameraRefusal::report(this, tr(kLensFailure), 0);
        return;
    }
    const Pending answered = pending_.dequeue();
    if (!bRet) {
        // A later refusal in the same burst replaces an earlier one, so only the last is reported.
        untold_ = answered;
    } else if (std::strcmp(answered.call, kModeCall) == 0) {
        // The mode is committed only now, from the value queued with the request.
        focusMode_ = answered.mode;
    }
    // A refusal is told when the last command of a burst is answered.
    if (!pending_.isEmpty() || !untold_.call) return;
    // A held focus button queues SetRefrigerationContinuousFocus twice, for the move and for Stop;
    // if the move is refused and Stop accepted, the refusal waits for Stop's answer and is then
    // told as "Failed to move the focus".
    const Pending refused = untold_;
    // Cleared before the refusal is told, so the next burst starts with nothing held.
    untold_ = Pending{nullptr, kNoMode};
    if (std::strcmp(refused.call, kModeCall) == 0) {
        // The camera kept its mode: show the one last read, and ask again
        // while the camera is there to answer.
        showFocusMode();
        // A refusal whose code means disconnection, or a camera that is no longer connected, gets
        // no new read.
        if (!CameraRefusal::isDisconnect(CameraRefusal::codeOf(refused.call)) &&
            DeviceSdkWrapper::getInstance().Connect())
            emit sendGetFocusModeSignal();
    }
    const LensCall* lens = lensCallOf(refused.call);
    // lens is null only for the automatic focus call, which has its own failure text.
    CameraRefusal::tell(this, tr(lens ? lens->failure : kAutoFocusFailure), refused.call);
}
