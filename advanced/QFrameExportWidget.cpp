#include "QFrameExportWidget.h"

#include <QCheckBox>
#include <QDateTime>
#include <QDir>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <QTimer>

#include <algorithm>

#include "core/CameraRefusal.h"
#include "core/AppHelpers.h"
#include "core/AppPaths.h"
#include "core/DeviceSdkWrapper.h"
#include "core/WriteFailure.h"
#include "core/dialogs/QLoadingMsgDlg.h"
#include "core/dialogs/UiPrompts.h"
#include "core/widgets/QCustomLineEdit.h"
#include "core/widgets/QSelLineEdit.h"

namespace {

constexpr int kFieldWidth = 150;
constexpr int kRowHeight = 32;
constexpr int kButtonWidth = 100;
constexpr int kToastSuccess = 0;
constexpr int kToastMs = 1000;

const char* const kFrameNumStyle =
    "QLineEdit{color:white;background-color: #292929;border-radius:4px;border:1px solid #5F615A;}";
const char* const kOpenFolderStyle =
    "QPushButton{image: url(:/Resource/Skin/CommonIcon_export.png);background-color: #3d3d3d;"
    "border-radius: 2px 2px 2px 2px;border:1px solid #5F615A;}QPushButton:hover{border:1px solid #5F615A;}";

DeviceSdkWrapper& sdk()
{
    return DeviceSdkWrapper::getInstance();
}

}  // namespace

QFrameExportWidget::QFrameExportWidget(QWidget* parent)
    : QWidget(parent),
      exportFrameDataLabel_(new QLabel(this)),
      saveTypeLabel_(new QLabel(this)),
      rawDataCheckBox_(new QCheckBox(this)),
      yuvDataCheckBox_(new QCheckBox(this)),
      saveFrameNumLabel_(new QLabel(this)),
      frameNumEdit_(new QCustomLineEdit(this)),
      savePathLabel_(new QLabel(this)),
      savePathEdit_(new QSelLineEdit(this)),
      openSavePathBtn_(new QPushButton(this)),
      saveBtn_(new QPushButton(this)),
      waitDlg_(new QLoadingMsgDlg(this)),
      checkTimer_(new QTimer(this))
{
    setObjectName(QStringLiteral("QFrameExportWidget"));
    initUI();
    initConnect();
}

QFrameExportWidget::~QFrameExportWidget()
{
    // The channels hold this page as their callbacks' user: close them while
    // it still exists.
    if (raw_.active.load()) sdk().stopFrameDump(DeviceSdkWrapper::kDumpRaw);
    if (yuv_.active.load()) sdk().stopFrameDump(DeviceSdkWrapper::kDumpYuv);
}

bool QFrameExportWidget::isChecking() const
{
    return checkTimer_->isActive();
}

void QFrameExportWidget::initUI()
{
    exportFrameDataLabel_->setObjectName(QStringLiteral("Label_FF_85_14"));
    for (QWidget* w : std::initializer_list<QWidget*>{saveTypeLabel_, rawDataCheckBox_, yuvDataCheckBox_,
                                                      saveFrameNumLabel_, savePathLabel_})
        w->setObjectName(QStringLiteral("Label_FF_85_14"));
    frameNumEdit_->setIntRange(1, kMaxFrames);
    frameNumEdit_->setAlignment(Qt::AlignCenter);
    frameNumEdit_->setFixedSize(kFieldWidth, kRowHeight);
    frameNumEdit_->setStyleSheet(QString::fromLatin1(kFrameNumStyle));
    savePathEdit_->setFixedSize(kFieldWidth, kRowHeight);
    openSavePathBtn_->setFixedSize(kRowHeight, kRowHeight);
    openSavePathBtn_->setStyleSheet(QString::fromLatin1(kOpenFolderStyle));
    saveBtn_->setObjectName(QStringLiteral("IconTextHBtn"));
    saveBtn_->setFixedSize(kButtonWidth, kRowHeight);
    checkTimer_->setObjectName(QStringLiteral("frameDumpCheckTimer"));
    checkTimer_->setInterval(kCheckPeriodMs);

    auto* grid = new QGridLayout(this);  // owned by this widget
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(12);
    grid->addWidget(exportFrameDataLabel_, 0, 0, 1, 3);
    auto* typeRow = new QHBoxLayout;  // owned by the grid
    typeRow->setSpacing(12);
    typeRow->addWidget(rawDataCheckBox_);
    typeRow->addWidget(yuvDataCheckBox_);
    typeRow->addStretch();
    grid->addWidget(saveTypeLabel_, 1, 0);
    grid->addLayout(typeRow, 1, 1);
    auto* countRow = new QHBoxLayout;  // owned by the grid
    countRow->addWidget(frameNumEdit_);
    countRow->addStretch();
    grid->addWidget(saveFrameNumLabel_, 2, 0);
    grid->addLayout(countRow, 2, 1);
    auto* pathRow = new QHBoxLayout;  // owned by the grid
    pathRow->addWidget(savePathEdit_);
    pathRow->addWidget(openSavePathBtn_);
    pathRow->addWidget(saveBtn_);
    pathRow->addStretch();
    grid->addWidget(savePathLabel_, 3, 0);
    grid->addLayout(pathRow, 3, 1);
    grid->setColumnStretch(1, 1);
    grid->setColumnMinimumWidth(0, kLabelColumnWidth);
    retranslateText();
}

void QFrameExportWidget::initConnect()
{
    connect(savePathEdit_, &QSelLineEdit::sendSelBtnClickedSignals, this, &QFrameExportWidget::browsePathBtnSlot);
    connect(saveBtn_, &QPushButton::clicked, this, &QFrameExportWidget::saveBtnSlot);
    connect(checkTimer_, &QTimer::timeout, this, &QFrameExportWidget::checkSaveFrameDataTimerSlot);
    connect(openSavePathBtn_, &QPushButton::clicked, this, &QFrameExportWidget::setOpenSavePathBtnSlot);
    connect(waitDlg_, &QLoadingMsgDlg::sendCancelSignal, this, &QFrameExportWidget::setStopExportSlot);
}

void QFrameExportWidget::retranslateText()
{
    exportFrameDataLabel_->setText(tr("exportFrameData"));
    saveTypeLabel_->setText(tr("save Type"));
    rawDataCheckBox_->setText(tr("Raw"));
    yuvDataCheckBox_->setText(tr("YUV"));
    saveFrameNumLabel_->setText(tr("SaveFrameNum"));
    frameNumEdit_->setRangeMessage(tr("Please save format in 1-1000."));
    savePathLabel_->setText(tr("SavePath"));
    saveBtn_->setText(tr("Save"));
}

void QFrameExportWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) retranslateText();
    QWidget::changeEvent(event);
}

void QFrameExportWidget::notice(const QString& text)
{
    UiPrompts::instance().notice(this, text);
}

void QFrameExportWidget::saveBtnSlot()
{
    if (!sdk().Connect()) {
        notice(CameraRefusal::noCamera());
        return;
    }
    const bool wantRaw = rawDataCheckBox_->isChecked();
    const bool wantYuv = yuvDataCheckBox_->isChecked();
    if (!wantRaw && !wantYuv) {
        notice(tr("Please choose frame format."));
        return;
    }
    const QString folder = savePathEdit_->text();
    if (folder.isEmpty()) {
        notice(tr("Please input save path."));
        return;
    }
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_hhmmss"));
    const QDir dir(folder);
    const QString rawFile = dir.filePath(QStringLiteral("RawFile_") + stamp + QStringLiteral(".raw"));
    const QString yuvFile = dir.filePath(QStringLiteral("YuvFile_") + stamp + QStringLiteral(".yuv"));
    // The count as typed or nothing: "1,5" is no count of 15 frames.
    int frames = 0;
    if (!frameNumEdit_->readValueOrRefuse(&frames, this)) return;
    // Every export starts its counts afresh: what an earlier one left would
    // read as progress, or its absence as a stall.
    for (DumpState* s : {&raw_, &yuv_}) {
        s->count.store(0);
        s->lastSeen = 0;
        s->partial.store(false);
        s->sizeChanged.store(false);
        s->leftOut.store(0);
        s->leftOutSeen = 0;
    }
    wanted_ = frames;
    silentChecks_ = 0;
    stoppedByUser_ = false;
    raw_.started = yuv_.started = false;
    if (wantRaw) {
        rawFilePath_ = rawFile;
        raw_.started = startDump(raw_, rawFile, &rawDumpProgress, DeviceSdkWrapper::kDumpRaw);
        if (!raw_.started) tellNotStarted(tr("Save raw failed."), rawFile, DeviceSdkWrapper::kDumpRaw);
    }
    if (wantYuv) {
        yuvFilePath_ = yuvFile;
        yuv_.started = startDump(yuv_, yuvFile, &yuvDumpProgress, DeviceSdkWrapper::kDumpYuv);
        if (!yuv_.started) tellNotStarted(tr("Save yuv failed."), yuvFile, DeviceSdkWrapper::kDumpYuv);
    }
    if (raw_.active.load() || yuv_.active.load()) {
        UiPrompts::instance().waitStatus(waitDlg_, true);
        checkTimer_->start(kCheckPeriodMs);
    }
}

void QFrameExportWidget::tellNotStarted(const QString& failure, const QString& path, int type)
{
    // A file the folder refused says which and why; nothing was written.
    const int error = sdk().frameDumpError(type);
    if (error == 0) {
        notice(failure);
        return;
    }
    notice(tr("%1 %2 could not be made: %3").arg(failure, QDir::toNativeSeparators(path), WriteFailure::cause(error)));
}

bool QFrameExportWidget::startDump(DumpState& state, const QString& path, DeviceSdkWrapper::FrameDumpCallback callback,
                                   int type)
{
    // A dump of this kind still running keeps its channel: the start would
    // be refused, and its flag must stay up until its own callback clears it.
    if (state.active.load()) return false;
    // Raised before the start: the first callback may come from the frame
    // thread before the start returns, and its clearing must stand.
    state.active.store(1);
    if (sdk().startFrameDump(path, wanted_, callback, this, type)) return true;
    state.active.store(0);
    return false;
}

void QFrameExportWidget::rawDumpProgress(int count, int total, void* user, int finished)
{
    if (!user) return;
    auto* self = static_cast<QFrameExportWidget*>(user);
    self->dumpProgress(self->raw_, self->yuv_, count, total, finished);
}

void QFrameExportWidget::yuvDumpProgress(int count, int total, void* user, int finished)
{
    if (!user) return;
    auto* self = static_cast<QFrameExportWidget*>(user);
    self->dumpProgress(self->yuv_, self->raw_, count, total, finished);
}

void QFrameExportWidget::dumpProgress(DumpState& own, const DumpState& other, int count, int total, int finished)
{
    if (finished == DeviceSdkWrapper::kDumpFrameLeftOut) {
        own.leftOut.fetch_add(1);
        return;
    }
    own.count.store(count);
    if (finished == DeviceSdkWrapper::kDumpWriting && awaitingFrame_.exchange(false))
        QMetaObject::invokeMethod(this, "framesCameBackSlot", Qt::QueuedConnection);
    if (finished == DeviceSdkWrapper::kDumpEndedPartial) own.partial.store(true);
    if (finished == DeviceSdkWrapper::kDumpEndedSizeChanged) own.sizeChanged.store(true);
    if (finished != DeviceSdkWrapper::kDumpWriting || count == total) {
        own.active.store(0);
        if (other.active.load() == 0) QMetaObject::invokeMethod(this, "setDumpsEndedSlot", Qt::QueuedConnection);
    }
}

void QFrameExportWidget::setDumpsEndedSlot()
{
    // A later export may have started meanwhile.
    if (raw_.active.load() || yuv_.active.load()) return;
    checkTimer_->stop();
    // Frames came again and the export reached its end while the user was
    // asked whether to stop it: the question has no matter left.
    withdrawQuestion();
    UiPrompts::instance().waitStatus(waitDlg_, false);
    reportEnd();
}

void QFrameExportWidget::framesCameBackSlot()
{
    // The question says no frame comes: one did, so it is taken back and the
    // export goes on being watched.
    withdrawQuestion();
}

void QFrameExportWidget::withdrawQuestion()
{
    if (!asking_ || questionWithdrawn_) return;
    questionWithdrawn_ = true;
    UiPrompts::instance().withdraw(this);
}

QString QFrameExportWidget::leftOutText(int type, const char* name) const
{
    const int noData = sdk().frameDumpLeftOut(type, DeviceSdkWrapper::kLeftOutNoData);
    const int noBlock = sdk().frameDumpLeftOut(type, DeviceSdkWrapper::kLeftOutNoBlock);
    const int wrongBlock = sdk().frameDumpLeftOut(type, DeviceSdkWrapper::kLeftOutWrongBlock);
    const int incomplete = sdk().frameDumpLeftOut(type, DeviceSdkWrapper::kLeftOutIncomplete);
    const int total = noData + noBlock + wrongBlock + incomplete;
    if (total == 0) return QString();
    QStringList why;
    if (noData) why << tr("%1 without %2 data").arg(noData).arg(QLatin1String(name));
    if (noBlock) why << tr("%1 without the radiometric block").arg(noBlock);
    if (wrongBlock) why << tr("%1 with a radiometric block that does not match the frame").arg(wrongBlock);
    if (incomplete) why << tr("%1 short or without a size").arg(incomplete);
    return tr("%1 frame export: %2 damaged frames were left out (%3); the file holds whole frames only.")
        .arg(QLatin1String(name))
        .arg(total)
        .arg(why.join(tr(", ")));
}

void QFrameExportWidget::reportEnd()
{
    struct Kind {
        DumpState* state;
        const char* name;
        int type;
    };
    bool any = false;
    QStringList stoppedShort;
    QStringList leftOut;
    const bool cameraGone = !sdk().Connect();
    for (const Kind& k :
         {Kind{&raw_, "RAW", DeviceSdkWrapper::kDumpRaw}, Kind{&yuv_, "YUV", DeviceSdkWrapper::kDumpYuv}}) {
        if (!k.state->started) continue;
        k.state->started = false;
        any = true;
        const QString lost = leftOutText(k.type, k.name);
        if (!lost.isEmpty()) leftOut << lost;
        // The count a channel reports as it closes is what its file holds,
        // whole, unless it says the file ends in an unfinished frame.
        const int written = k.state->count.load();
        // Why it stopped: a failed write names its cause; else the camera
        // that went, when it did.
        const int error = sdk().frameDumpError(k.type);
        const QString cause = error                           ? WriteFailure::cause(error)
                              : cameraGone && !stoppedByUser_ ? tr("The camera was disconnected.")
                                                              : QString();
        // The cause follows the sentence it explains.
        const auto because = [&cause](const QString& text) {
            return cause.isEmpty() ? text : tr("%1 %2").arg(text, cause);
        };
        if (k.state->partial.load() && written == wanted_)
            stoppedShort << because(tr("%1 frame export: all %2 frames were written, but the file could not be "
                                       "completed; its end may be missing.")
                                        .arg(QLatin1String(k.name))
                                        .arg(written));
        else if (k.state->partial.load())
            stoppedShort << because(tr("%1 frame export stopped early: %2 of %3 frames saved, the file ends in an "
                                       "unfinished frame.")
                                        .arg(QLatin1String(k.name))
                                        .arg(written)
                                        .arg(wanted_));
        else if (k.state->sizeChanged.load())
            stoppedShort << tr("%1 frame export stopped early: %2 of %3 frames saved. The camera's frame size "
                               "changed; the file holds the frames of the first size.")
                                .arg(QLatin1String(k.name))
                                .arg(written)
                                .arg(wanted_);
        else if (written < wanted_)
            stoppedShort << because(tr("%1 frame export stopped early: %2 of %3 frames saved.")
                                        .arg(QLatin1String(k.name))
                                        .arg(written)
                                        .arg(wanted_));
    }
    if (!any) return;
    // Frames left out are told in a message that stays, also when the
    // export reached its count.
    if (stoppedShort.isEmpty() && leftOut.isEmpty())
        UiPrompts::instance().toast(tr("Frame export finished: %1 frames saved.").arg(wanted_), kToastSuccess,
                                    kToastMs);
    else if (stoppedShort.isEmpty())
        notice((QStringList{tr("Frame export finished: %1 frames saved.").arg(wanted_)} + leftOut)
                   .join(QLatin1Char('\n')));
    else
        notice((stoppedShort + leftOut).join(QLatin1Char('\n')));
}

void QFrameExportWidget::checkSaveFrameDataTimerSlot()
{
    enum { kNone, kRaw, kYuv } stalled = kNone;
    bool unfinished = false;
    bool progressed = false;
    bool idle = false;  // a running dump wrote nothing since the last check
    const auto look = [&](DumpState& s, decltype(stalled) kind) {
        if (!s.active.load()) return;
        const int count = s.count.load();
        // Frames that came damaged and were left out: the camera sends, and
        // the end tells them; that is no stall to restart the camera for.
        const int leftOut = s.leftOut.load();
        const bool leavingOut = leftOut != s.leftOutSeen;
        s.leftOutSeen = leftOut;
        if (count != s.lastSeen) {
            s.lastSeen = count;
            unfinished = count < wanted_;
            progressed = true;
        } else {
            idle = true;
            if (!leavingOut) stalled = kind;
        }
    };
    look(raw_, kRaw);
    look(yuv_, kYuv);
    if (asking_) {
        // The question says no frame comes: once one does, it is taken
        // back and the export goes on being watched.
        if (progressed) withdrawQuestion();
        return;
    }
    silentChecks_ = progressed ? 0 : silentChecks_ + 1;
    if (!progressed && idle && silentChecks_ >= kSilentChecks) {
        askToStop();
        return;
    }
    if (stalled == kNone || !unfinished) return;
    checkTimer_->stop();
    UiPrompts::instance().waitStatus(waitDlg_, false);
    notice(stalled == kRaw ? tr("Unable to obtain RAW data, it is recommended to restart the movement.")
                           : tr("Unable to obtain YUV data, it is recommended to restart the movement."));
}

void QFrameExportWidget::askToStop()
{
    // Asked once a stall. The first frame written while it is open takes it
    // back (framesCameBackSlot): the check timer does not tick again while
    // its own tick waits here.
    int written = wanted_;
    int damaged = 0;
    for (const DumpState* s : {&raw_, &yuv_})
        if (s->active.load()) {
            written = std::min(written, s->count.load());
            damaged = std::max(damaged, s->leftOut.load());
        }
    const int seconds = silentChecks_ * kCheckPeriodMs / 1000;
    const QString text =
        damaged > 0
            ? tr("No whole frame has come from the camera for %1 s (%4 damaged frames left out so far): %2 of %3 "
                 "frames are written.\nStop the export? The files keep the frames written so far.")
                  .arg(seconds)
                  .arg(written)
                  .arg(wanted_)
                  .arg(damaged)
            : tr("No frame has come from the camera for %1 s: %2 of %3 frames are written.\n"
                 "Stop the export? The files keep the frames written so far.")
                  .arg(seconds)
                  .arg(written)
                  .arg(wanted_);
    asking_ = true;
    questionWithdrawn_ = false;
    awaitingFrame_.store(true);
    const bool stop = UiPrompts::instance().question(this, tr("exportFrameData"), text);
    awaitingFrame_.store(false);
    asking_ = false;
    silentChecks_ = 0;
    // The dumps may have ended while the question was open.
    if (!raw_.active.load() && !yuv_.active.load()) return;
    if (stop) setStopExportSlot();
}

void QFrameExportWidget::setStopExportSlot()
{
    if (raw_.active.load() || yuv_.active.load()) stoppedByUser_ = true;
    // Each channel tells its end through its callback, here on the GUI
    // thread; the last one closes the dialog and reports.
    if (raw_.active.load()) sdk().stopFrameDump(DeviceSdkWrapper::kDumpRaw);
    if (yuv_.active.load()) sdk().stopFrameDump(DeviceSdkWrapper::kDumpYuv);
}

void QFrameExportWidget::browsePathBtnSlot()
{
    // Starts at the folder the field holds, else where the program keeps
    // the user's files.
    const QString shown = savePathEdit_->text();
    const QString dir = UiPrompts::instance().pickExistingDirectory(
        this, tr("Choose Folder"), shown.isEmpty() ? AppPaths::get().userDataDir() : shown);
    if (!dir.isEmpty()) savePathEdit_->setText(dir);
}

void QFrameExportWidget::setOpenSavePathBtnSlot()
{
    const QString folder = savePathEdit_->text();
    if (!MakeDirPath(folder)) {
        notice(tr("Path open failed"));
        return;
    }
    UiPrompts::instance().openLocalPath(folder);
}
