#include "QUpdate.h"

#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <cstring>

#include "FirmwarePackage.h"
#include "UpdateExec.h"
#include "camsdk.h"
#include "core/CameraRefusal.h"
#include "core/WriteFailure.h"
#include "core/dialogs/QLoadingMsgDlg.h"
#include "core/dialogs/UiPrompts.h"
#include "core/widgets/QSelLineEdit.h"

namespace {

using U = QUpdate;

// What tells the rows apart, in the order of the page's Row list.
struct RowInfo {
    const char* titleName;  // object names of the form's widgets
    const char* fileName;
    const char* titleText;
    const char* emptyPathText;
    const char* filter;
    // The USB program goes to a camera that is present, open or not.
    bool needsConnection;
    void (U::*request)(QString);
};

const RowInfo kRows[U::RowCount] = {
    {"MainProgramUpdateLabel", "MainFilePathLabel", QT_TRANSLATE_NOOP("QUpdate", "MainProgramUpdate"),
     QT_TRANSLATE_NOOP("QUpdate", "Please select a .bin file to upgrade."),
     QT_TRANSLATE_NOOP("QUpdate", "Bin File(*.bin)"), true, &U::sendMainUpgradeExec},
    {"USBUpdateLabel", "Label_FF_85_14", QT_TRANSLATE_NOOP("QUpdate", "USBUpdate"),
     QT_TRANSLATE_NOOP("QUpdate", "Please select a .img file to upgrade."),
     QT_TRANSLATE_NOOP("QUpdate", "File(*.img *.bin)"), false, &U::sendUSBUpgradeExec},
    {"CombinedUpdateLabel", "Label_FF_85_14", QT_TRANSLATE_NOOP("QUpdate", "CombinedUpdate"),
     QT_TRANSLATE_NOOP("QUpdate", "Please select a .img file to upgrade."),
     QT_TRANSLATE_NOOP("QUpdate", "File(*.img *.bin)"), true, &U::sendCombinedUpgradeExec},
};

// What the end of a combined update tells beside "Upgrade Fail.", in the
// order of UpdateExec::Failure, and whether the camera was flashed by then.
struct CombinedEnd {
    const char* reason;
    bool burnt;
};

const CombinedEnd kCombinedEnds[] = {
    {nullptr, true},  // both burnt
    {QT_TRANSLATE_NOOP("QUpdate", "The file is not a firmware package."), false},
    {QT_TRANSLATE_NOOP("QUpdate", "The package is larger than the camera can take."), false},
    {QT_TRANSLATE_NOOP("QUpdate", "The package has no Install file."), false},
    {QT_TRANSLATE_NOOP("QUpdate", "The package's Install file is malformed: it must name two files to burn."), false},
    {QT_TRANSLATE_NOOP("QUpdate",
                       "A file that the Install file names to burn is missing from the package or is not "
                       "the only one of its name."),
     false},
    {QT_TRANSLATE_NOOP("QUpdate", "The package could not be unpacked into a temporary folder."), false},
    {nullptr, true},  // the main program's burn failed
    {QT_TRANSLATE_NOOP("QUpdate",
                       "The camera did not come back after the first burn: the camera is half updated, "
                       "run the update again."),
     true},
    {QT_TRANSLATE_NOOP("QUpdate", "The second burn failed: the camera is half updated, run the update again."), true},
    {QT_TRANSLATE_NOOP("QUpdate",
                       "More than one camera is plugged in and they cannot be told apart: unplug the other "
                       "cameras, then run the update again."),
     false},
    {QT_TRANSLATE_NOOP("QUpdate",
                       "The camera's serial number could not be read, so it could not be found again after "
                       "its restart."),
     false},
    {QT_TRANSLATE_NOOP("QUpdate",
                       "A file that the Install file names to burn is empty: the camera would refuse it. Nothing "
                       "was burnt."),
     false},
};
static_assert(sizeof kCombinedEnds / sizeof kCombinedEnds[0] == UpdateExec::FailureCount,
              "one entry per UpdateExec::Failure");

constexpr int kRowHeight = 32;
constexpr int kFileLabelWidth = 65;
constexpr int kFieldWidth = 165;
constexpr int kFieldMinWidth = 120;
constexpr int kBarWidth = 220;
constexpr int kProgressPollMs = 500;

const char kBarStyle[] =
    "QProgressBar{color:rgb(0,0,0);border-radius: 10px;background: rgb(245, 245, 245);}"
    "QProgressBar::chunk {border-radius: 10px;background: rgb(162, 179, 69);}";

UiPrompts& prompts()
{
    return UiPrompts::instance();
}

int listedCameras()
{
    USBSDK_DeviceInfo list[64];
    std::memset(list, 0, sizeof list);
    return USBSDK_GetDevInfoList(list, 64);
}

}  // namespace

QUpdate::QUpdate(QWidget* parent) : QWidget(parent)
{
    setWindowFlags(Qt::FramelessWindowHint);
    setObjectName(QStringLiteral("SettingsDlg"));
    initUI();
    initConnect();
}

QUpdate::~QUpdate()
{
    thread_.quit();
    thread_.wait();
}

void QUpdate::initUI()
{
    // The rows are laid out for the 254-pixel settings column: the title,
    // then the file field, then the update button.
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(16, 8, 16, 8);
    for (int r = 0; r < RowCount; ++r) {
        const RowInfo& info = kRows[r];
        RowWidgets& w = rows_[r];
        w.title = new QLabel(this);
        w.title->setObjectName(QLatin1String(info.titleName));
        w.title->setFixedHeight(kRowHeight);
        w.file = new QLabel(this);
        w.file->setObjectName(QLatin1String(info.fileName));
        w.file->setFixedSize(kFileLabelWidth, kRowHeight);
        w.button = new QPushButton(this);
        w.button->setObjectName(QStringLiteral("IconTextHBtn"));
        w.button->setFixedSize(kFieldWidth, kRowHeight);
        w.path = new QSelLineEdit(this);
        w.path->setFixedHeight(kRowHeight);
        w.path->setMinimumWidth(kFieldMinWidth);

        auto* row = new QHBoxLayout;
        row->addWidget(w.file);
        row->insertWidget(1, w.path, 1);
        page->addWidget(w.title);
        page->addLayout(row);
        page->addWidget(w.button, 0, Qt::AlignLeft);
    }

    progressLabel_ = new QLabel(this);
    progressLabel_->setObjectName(QStringLiteral("Label_FF_85"));
    progressLabel_->setAlignment(Qt::AlignCenter);
    progressLabel_->hide();
    progressBar_ = new QProgressBar(this);
    progressBar_->setAlignment(Qt::AlignCenter);
    progressBar_->setFixedWidth(kBarWidth);
    progressBar_->setStyleSheet(QLatin1String(kBarStyle));
    progressBar_->hide();
    page->addWidget(progressLabel_, 0, Qt::AlignHCenter);
    page->addWidget(progressBar_, 0, Qt::AlignHCenter);
    page->addStretch(1);

    // Until the advanced entry is unlocked only the main program is offered.
    setUSBUpdateShowSlots(false);

    timer_ = new QTimer(this);
    wait_ = new QLoadingMsgDlg(this);
    wait_->hide();
    // A burn under way answers for itself, camera or not (the camera leaves
    // while it restarts): its end closes the wait.
    connect(wait_, &QLoadingMsgDlg::sendCameraLostSignal, this, [this] {
        if (!isUpdating_) prompts().waitStatus(wait_, false);
    });
    retranslateTexts();
    worker_ = new UpdateExec;
    worker_->moveToThread(&thread_);
    thread_.start(QThread::InheritPriority);
}

void QUpdate::initConnect()
{
    // The rows' slots, in the order of the Row list.
    void (U::*const updateSlots[RowCount])() = {&U::setMainUpdateBtnSlots, &U::setUSBUpdateBtnSlots,
                                                &U::setCombinedUpdateBtnSlots};
    void (U::*const browseSlots[RowCount])() = {&U::setMainUpdateFilePathSelSlots, &U::setUSBUpdateFilePathSelSlots,
                                                &U::setCombinedUpdateFilePathSelSlots};
    connect(&thread_, &QThread::finished, worker_, &QObject::deleteLater);
    for (int r = 0; r < RowCount; ++r) connect(rows_[r].button, &QPushButton::clicked, this, updateSlots[r]);
    connect(this, &U::sendMainUpgradeExec, worker_, &UpdateExec::setMainProgramUpdateSlots);
    connect(this, &U::sendUSBUpgradeExec, worker_, &UpdateExec::setUSBUpdateSlots);
    connect(this, &U::sendCombinedUpgradeExec, worker_, &UpdateExec::setCombinedUpdateSlots);
    connect(worker_, &UpdateExec::Task_SetProgress, this, &U::Task_GetProgress);
    connect(worker_, &UpdateExec::Send_MainProgram_Update_Ret, this, &U::Task_MainProgram_Update_Ret);
    connect(worker_, &UpdateExec::Send_USB_Update_Ret, this, &U::Task_USB_Updade_Ret);
    connect(worker_, &UpdateExec::Send_Combined_Update_Ret, this, &U::Task_Combined_Updade_Ret);
    for (int r = 0; r < RowCount; ++r)
        connect(rows_[r].path, &QSelLineEdit::sendSelBtnClickedSignals, this, browseSlots[r]);
    connect(timer_, &QTimer::timeout, this, &U::setUpdateProgressTimerSlot);
}

void QUpdate::retranslateTexts()
{
    for (int r = 0; r < RowCount; ++r) {
        rows_[r].title->setText(tr(kRows[r].titleText));
        rows_[r].file->setText(tr("File"));
        rows_[r].button->setText(tr("UpdateFile"));
    }
    // Told when the window is to be closed while the camera flashes.
    wait_->setCloseRefusal(tr("A firmware update is running. Close the program when it has finished: stopping it "
                              "now could leave the camera unusable."));
}

void QUpdate::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) retranslateTexts();
    QWidget::changeEvent(event);
}

void QUpdate::setMainUpdateBtnSlots()
{
    startUpdate(MainRow);
}

void QUpdate::setUSBUpdateBtnSlots()
{
    startUpdate(USBRow);
}

void QUpdate::setCombinedUpdateBtnSlots()
{
    startUpdate(CombinedRow);
}

void QUpdate::startUpdate(Row row)
{
    const RowInfo& info = kRows[row];
    if (info.needsConnection && USBSDK_Connect() == 0) {
        prompts().notice(this, CameraRefusal::noCamera());
        return;
    }
    // Without a connected camera the USB program goes to the first one
    // listed: with several, nobody can say which one that is.
    if (!info.needsConnection && USBSDK_Connect() == 0 && listedCameras() > 1) {
        prompts().notice(this, tr("More than one camera is plugged in: connect the camera to update, or unplug "
                                  "the others."));
        return;
    }
    const QString path = rows_[row].path->text();
    if (path.isEmpty()) {
        prompts().notice(this, tr(info.emptyPathText));
        return;
    }
    // The camera's own rules, before it is asked: a file it would refuse
    // says why here, not as a failed update.
    if (row != CombinedRow) {
        const QString refused = refusedFileText(path);
        if (!refused.isEmpty()) {
            prompts().notice(this, refused);
            return;
        }
    }
    progressShown_ = false;
    emit(this->*info.request)(path);
    timer_->stop();
    timer_->start(kProgressPollMs);
    progressBar_->show();
    isUpdating_ = true;
    prompts().waitStatus(wait_, true);
}

void QUpdate::setMainUpdateFilePathSelSlots()
{
    browse(MainRow);
}

void QUpdate::setUSBUpdateFilePathSelSlots()
{
    browse(USBRow);
}

void QUpdate::setCombinedUpdateFilePathSelSlots()
{
    browse(CombinedRow);
}

void QUpdate::browse(Row row)
{
    QSelLineEdit* field = rows_[row].path;
    const QString chosen = prompts().pickOpenFile(this, QString(), field->text(), tr(kRows[row].filter));
    if (!chosen.isEmpty()) field->setText(chosen);
}

void QUpdate::setUpdateProgressTimerSlot()
{
    // Read while the worker is inside its flash call; a failed query leaves
    // both at 0.
    int maximum = 0;
    int current = 0;
    USBSDK_GetProgress(&maximum, &current);
    showProgress(current, maximum);
}

void QUpdate::Task_GetProgress(int offset, int Maxlen)
{
    showProgress(offset, Maxlen);
}

void QUpdate::showProgress(int current, int maximum)
{
    progressBar_->setRange(0, maximum);
    progressBar_->setValue(current);
    // Idle, the camera answers 0 before any burn and 100 after one.
    if (current > 0 && current < maximum) progressShown_ = true;
}

QString QUpdate::refusedFileText(const QString& path) const
{
    const QFileInfo file(path);
    if (!file.isFile() || !file.isReadable()) return tr("The file cannot be read: choose another file.");
    switch (FirmwarePackage::burnFileRefusal(file.size())) {
        case FirmwarePackage::Refusal::None:
            break;
        case FirmwarePackage::Refusal::EmptyBurnFile:
            return tr("The file is empty: the camera would refuse it. Choose another file.");
        default:
            return tr("The file is larger than the camera can take (64 MiB): choose another file.");
    }
    return QString();
}

QString QUpdate::brokenBurnText(int errCode, bool wasOpen) const
{
    // A camera that was open and is gone was unplugged, whatever the error
    // says; read before the live page closes the camera for the outcome.
    if (errCode == USBSDK_ERR_DISCONNECTED || (wasOpen && USBSDK_Connect() == 0)) {
        return tr("The camera was unplugged during the burn: its firmware may be only partly written. Plug it in "
                  "again, connect it and run the update again.");
    }
    if (errCode != 0) {
        return CameraRefusal::describe(tr("The camera broke off the burn"), errCode) + '\n' +
               tr("Its firmware may be only partly written. Keep it plugged in, connect it again and run the update "
                  "again.");
    }
    return tr("The burn failed: the camera's firmware may be only partly written. Keep it plugged in, connect it "
              "again and run the update again.");
}

QString QUpdate::unreadText() const
{
    return tr("The camera could not read the file: nothing was burnt, the camera is as it was. Check the file and "
              "run the update again.");
}

QString QUpdate::refusedBurnText(int errCode) const
{
    if (errCode == USBSDK_ERR_IO) return unreadText();
    const QString nothing = tr("Nothing was burnt: the camera's firmware is as it was.");
    // The first line says the file was found damaged.
    if (errCode == USBSDK_ERR_FILE_VERIFY) return nothing;
    return CameraRefusal::describe(tr("The camera refused the burn"), errCode) + '\n' + nothing;
}

bool QUpdate::burnBegan(int errCode) const
{
    if (progressShown_) return true;
    // The camera's checks before it writes: its session's state, the
    // file, a procedure or a burn already running, sleep.
    switch (errCode) {
        case USBSDK_ERR_INVALID_ARG:
        case USBSDK_ERR_BUFFER_TOO_SMALL:
        case USBSDK_ERR_NOT_FOUND:
        case USBSDK_ERR_NOT_SUPPORTED:
        case USBSDK_ERR_BUSY:
        case USBSDK_ERR_SLEEPING:
        case USBSDK_ERR_IO:
        case USBSDK_ERR_BAD_STATE:
        case USBSDK_ERR_THERMAL_NOT_READY:
        case USBSDK_ERR_FILE_VERIFY:
            return false;
        default:
            // A failure, a timeout or an unplug may come part-way.
            return true;
    }
}

void QUpdate::finishFailedBurn(int errCode, bool wasOpen)
{
    if (burnBegan(errCode)) {
        finishUpdate(false, false, brokenBurnText(errCode, wasOpen));
        return;
    }
    finishUpdate(false, errCode == USBSDK_ERR_FILE_VERIFY, refusedBurnText(errCode), false);
}

void QUpdate::Task_MainProgram_Update_Ret(bool bRet, int errCode)
{
    if (bRet) {
        finishUpdate(true, false);
        return;
    }
    finishFailedBurn(errCode, true);
}

void QUpdate::Task_USB_Updade_Ret(bool bRet, int errCode)
{
    if (bRet) {
        finishUpdate(true, false);
        return;
    }
    // Sent with or without an open camera: only the error tells an unplug.
    finishFailedBurn(errCode, false);
}

void QUpdate::Task_Combined_Updade_Ret(bool bRet, int nSteps, int nErr, int nFailure)
{
    // The first burn succeeded; the page waits for the end of the flow,
    // whose second burn shows its own progress.
    if (bRet && nSteps == 0) {
        progressShown_ = false;
        return;
    }
    if (!bRet && nFailure == UpdateExec::FirstBurnFailed) {
        finishFailedBurn(nErr, true);
        return;
    }
    const bool known = nFailure >= 0 && nFailure < UpdateExec::FailureCount;
    const CombinedEnd end = bRet || !known ? kCombinedEnds[UpdateExec::NoFailure] : kCombinedEnds[nFailure];
    const bool secondRefused = !bRet && nFailure == UpdateExec::SecondBurnFailed && !burnBegan(nErr);
    const bool verifyError = secondRefused && nErr == USBSDK_ERR_FILE_VERIFY;
    QString reason = end.reason ? tr(end.reason) : QString();
    // The second file refused before it was written: the camera holds the
    // new main program and its old USB program, and stays open.
    const bool burnt = end.burnt && !secondRefused;
    if (!bRet && nFailure == UpdateExec::SecondBurnFailed && !verifyError && nErr != 0) {
        const QString failure = secondRefused ? tr("The camera refused the burn") : tr("The camera broke off the burn");
        reason += '\n' + CameraRefusal::describe(failure, nErr);
    } else if (!bRet && nFailure == UpdateExec::CameraNotBack && nErr != 0) {
        // Listed again, but its reconnection failed: the camera's code says why.
        reason += '\n' + CameraRefusal::describe(tr("The camera could not be connected again after its restart"), nErr);
    }
    // Where it could not be unpacked, why (the failed write's error number;
    // a generic cause where none is known: not told as a full disk that
    // may be read-only), and what to do about it.
    if (!bRet && nFailure == UpdateExec::CannotUnpack)
        reason = tr("The package could not be unpacked into the temporary folder %1. %2 Nothing was burnt: "
                    "run the update again once that folder can be written.")
                     .arg(QDir::toNativeSeparators(UpdateExec::scratchFolder()), WriteFailure::cause(nErr));
    finishUpdate(bRet, verifyError, reason, burnt);
}

void QUpdate::finishUpdate(bool bRet, bool verifyError, const QString& reason, bool burnt)
{
    prompts().waitStatus(wait_, false);
    QString text = bRet ? tr("Upgrade success!") : tr("Upgrade Fail.");
    if (verifyError) text += QLatin1Char(',') + tr("File verification error.");
    if (!reason.isEmpty()) text += QLatin1Char('\n') + reason;
    // A package refused before its first burn, like a file the camera
    // refused to take, left the camera as it was: it stays open, and a
    // recording goes on.
    if (burnt) emit sendTitleStatusChangeSignals();
    isUpdating_ = false;
    progressBar_->hide();
    timer_->stop();
    prompts().notice(this, text);
}

void QUpdate::setUSBUpdateShowSlots(bool bShow)
{
    for (int r = USBRow; r < RowCount; ++r) {
        const RowWidgets& w = rows_[r];
        for (QWidget* widget : {static_cast<QWidget*>(w.title), static_cast<QWidget*>(w.file),
                                static_cast<QWidget*>(w.path), static_cast<QWidget*>(w.button)})
            widget->setVisible(bShow);
    }
}
