#include "UpdateExec.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <cstring>

#include "FirmwarePackage.h"
#include "camsdk.h"
#include "app/core/DeviceSdkWrapper.h"

UpdateExec::UpdateExec(QObject* parent) : QObject(parent), sleep_([](int ms) { QThread::msleep(ulong(ms)); }) {}

namespace {

// The camera's last error when a flash call failed, else 0.
int burnError(bool ok)
{
    return ok ? 0 : USBSDK_GetLastError();
}

bool burn(int (*flash)(const char*), const QString& path, int* err)
{
    const bool ok = flash(QFile::encodeName(path).constData()) != 0;
    *err = burnError(ok);
    return ok;
}

// Waits for the camera to be listed again after the first burn rebooted it.
bool waitForCamera(const UpdateExec::Waits& waits, const UpdateExec::Sleep& sleep)
{
    sleep(waits.afterFirstBurnMs);
    USBSDK_DeviceInfo table[64];
    for (int i = 0; i < waits.polls; ++i) {
        std::memset(table, 0, sizeof table);
        if (DeviceSdkWrapper::getInstance().GetDevInfoList(table, 64) > 0) return true;
        sleep(waits.pollMs);
    }
    return false;
}

UpdateExec::Failure failureOf(FirmwarePackage::Refusal refusal)
{
    using R = FirmwarePackage::Refusal;
    switch (refusal) {
        case R::None:
        case R::NotAPackage:
            break;
        case R::TooLarge:
            return UpdateExec::PackageTooLarge;
        case R::NoInstallFile:
            return UpdateExec::NoInstallFile;
        case R::MalformedInstall:
            return UpdateExec::MalformedInstall;
        case R::MissingBurnFile:
            return UpdateExec::MissingBurnFile;
        case R::CannotUnpack:
            return UpdateExec::CannotUnpack;
    }
    return UpdateExec::NotAPackage;
}

// The combined package: its file checked, copied as a zip, checked and unpacked,
// inside a private temporary folder that goes with this function on every
// path; both burn files are resolved before the first burn. firstBurnt runs
// after the main program was burnt; *err is the camera's last error when a
// burn call failed.
UpdateExec::Failure runCombined(const QString& packagePath, const UpdateExec::Waits& waits,
                                const UpdateExec::Sleep& sleep, const std::function<void()>& firstBurnt, int* err)
{
    *err = 0;
    QTemporaryDir work(QDir(QDir::tempPath()).filePath(QStringLiteral("calidra-firmware-XXXXXX")));
    if (!work.isValid()) return UpdateExec::CannotUnpack;
    QFile archive;  // read by package, so declared before it
    FirmwarePackage package;
    if (!package.checkPackageFile(packagePath)) return failureOf(package.refusal());
    const QString archivePath = work.filePath(QStringLiteral("package.zip"));
    const QString extractDir = work.filePath(QStringLiteral("TempExtractDir"));
    if (!FirmwarePackage::CopyPackageAsZip(packagePath, archivePath) || !QDir().mkpath(extractDir)) {
        return UpdateExec::CannotUnpack;
    }

    archive.setFileName(archivePath);
    if (!archive.open(QIODevice::ReadOnly)) return UpdateExec::CannotUnpack;
    QStringList burnFiles;
    if (!package.open(&archive) || !package.extractTo(extractDir) ||
        !package.resolveBurnFiles(extractDir, &burnFiles)) {
        return failureOf(package.refusal());
    }
    qDebug() << "Extracted package entries:" << package.entries();
    if (!burn(USBSDK_UpdateMainProgram, burnFiles.at(0), err)) return UpdateExec::FirstBurnFailed;
    firstBurnt();
    if (!waitForCamera(waits, sleep)) return UpdateExec::CameraNotBack;
    return burn(USBSDK_Update3014Program, burnFiles.at(1), err) ? UpdateExec::NoFailure : UpdateExec::SecondBurnFailed;
}

}  // namespace

void UpdateExec::setMainProgramUpdateSlots(QString FilePath)
{
    int err = 0;
    const bool ok = burn(USBSDK_UpdateMainProgram, FilePath, &err);
    emit Send_MainProgram_Update_Ret(ok, err);
}

void UpdateExec::setUSBUpdateSlots(QString FilePath)
{
    int err = 0;
    const bool ok = burn(USBSDK_Update3014Program, FilePath, &err);
    emit Send_USB_Update_Ret(ok, err);
}

void UpdateExec::setCombinedUpdateSlots(QString FilePath)
{
    int err = 0;
    const Failure failure = runCombined(
        FilePath, waits_, sleep_, [this] { emit Send_Combined_Update_Ret(true, 0, 0, NoFailure); }, &err);
    emit Send_Combined_Update_Ret(failure == NoFailure, 1, err, failure);
}
