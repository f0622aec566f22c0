#include "UpdateExec.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <QtGlobal>

#include <cstring>

#include "FirmwarePackage.h"
#include "camsdk.h"
#include "core/AppPaths.h"
#include "core/DeviceSdkWrapper.h"
#include "core/FolderCheck.h"
#include "core/UnfinishedFiles.h"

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

constexpr int kListCapacity = 64;
constexpr int kTextSize = 256;

DeviceSdkWrapper& sdk()
{
    return DeviceSdkWrapper::getInstance();
}

struct DeviceList {
    USBSDK_DeviceInfo entries[kListCapacity];
    int count = 0;
};

void listDevices(DeviceList* list)
{
    std::memset(list->entries, 0, sizeof list->entries);
    list->count = qBound(0, sdk().GetDevInfoList(list->entries, kListCapacity), kListCapacity);
}

// A serial number the layer writes into a zeroed buffer; empty when the call
// failed, and then *err (where given) is the camera's code.
template <typename Read>
QByteArray readSerial(Read read, int* err = nullptr)
{
    char text[kTextSize] = {};
    if (read(text, kTextSize) == 0) {
        if (err) *err = USBSDK_GetLastError();
        return QByteArray();
    }
    return QByteArray(text, int(strnlen(text, kTextSize)));
}

// Of a listed camera, read without opening it.
QByteArray listedSerial(const USBSDK_DeviceInfo& entry)
{
    return readSerial([&entry](char* text, int size) { return USBSDK_GetDevInfoSerialNumber(&entry, text, size); });
}

// Of the connected camera.
QByteArray openSerial(int* err = nullptr)
{
    return readSerial(USBSDK_GetSerialNumber, err);
}

// The camera of the first burn: what finds it again after its reboot.
struct Target {
    QByteArray serial;
    // The layer reads the serial numbers of listed cameras, so the camera
    // is picked from the list by it; else only a lone listed camera is
    // opened, and kept when its serial number matches.
    bool listedSerials = true;
};

// Before the first burn: the connected camera's serial number, and whether
// the cameras listed can be told apart by it.
UpdateExec::Failure identify(Target* target)
{
    target->serial = openSerial();
    if (target->serial.isEmpty()) return UpdateExec::SerialUnreadable;
    DeviceList list;
    listDevices(&list);
    int matches = 0;
    for (int i = 0; i < list.count; ++i) {
        const QByteArray serial = listedSerial(list.entries[i]);
        if (serial.isEmpty()) target->listedSerials = false;
        if (serial == target->serial) ++matches;
    }
    // Several cameras, and no way to know which one comes back, or two that
    // carry the same serial number.
    if (list.count > 1 && (!target->listedSerials || matches != 1)) return UpdateExec::CameraNotTold;
    return UpdateExec::NoFailure;
}

// The list entry of the target camera, or null.
const USBSDK_DeviceInfo* findTarget(const DeviceList& list, const Target& target)
{
    if (!target.listedSerials) return list.count == 1 ? &list.entries[0] : nullptr;
    const USBSDK_DeviceInfo* found = nullptr;
    for (int i = 0; i < list.count; ++i) {
        if (listedSerial(list.entries[i]) != target.serial) continue;
        if (found) return nullptr;  // two of the serial number: neither is known to be ours
        found = &list.entries[i];
    }
    return found;
}

// Opens the entry and keeps the session when it is the target camera. A
// camera call of it that fails leaves its code in *err: the open, the
// serial number's read or the close of a camera it does not keep. The
// next open closes a session whose close failed.
bool reopen(const USBSDK_DeviceInfo& entry, const Target& target, int* err)
{
    if (!sdk().Open(&entry)) {  // still starting: the next poll tries again
        *err = sdk().refusalCode("Open");
        return false;
    }
    if (USBSDK_Connect() != 0 && openSerial(err) == target.serial) return true;
    if (!sdk().Close()) *err = sdk().refusalCode("Close");
    return false;
}

// After the first burn rebooted the camera: waits for it to be listed again
// and opens it, so that the second burn goes to it and to no other camera.
// *err: the code of the reconnection's last failed camera call, 0 when
// none failed (the camera was never listed again).
bool waitForTarget(const Target& target, const UpdateExec::Waits& waits, const UpdateExec::Sleep& sleep, int* err)
{
    sleep(waits.afterFirstBurnMs);
    DeviceList list;
    for (int i = 0; i < waits.polls; ++i) {
        listDevices(&list);
        const USBSDK_DeviceInfo* entry = findTarget(list, target);
        if (entry && reopen(*entry, target, err)) {
            *err = 0;
            return true;
        }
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
        case R::EmptyBurnFile:
            return UpdateExec::EmptyBurnFile;
    }
    return UpdateExec::NotAPackage;
}

// The combined package: its file checked, copied as a zip, checked and unpacked,
// inside a private scratch folder that goes with this function on every path
// (or with the next start's clean-up when the program was killed meanwhile);
// both burn files are resolved before the first burn. firstBurnt runs after
// the main program was burnt; *err is the camera's last error when a burn
// call failed, or the code of the reconnection's last failed call when the
// camera did not come back.
UpdateExec::Failure runCombined(const QString& packagePath, const UpdateExec::Waits& waits,
                                const UpdateExec::Sleep& sleep, const std::function<void()>& firstBurnt, int* err)
{
    *err = 0;
    const QString folder = UpdateExec::scratchFolder();
    QDir().mkpath(folder);
    QTemporaryDir work(UnfinishedFiles::temporaryTemplate(folder + QStringLiteral("/calidra-firmware")));
    if (!work.isValid()) {
        // Why the folder could not be made, as a write into its folder finds
        // it (read-only, full, missing).
        *err = FolderCheck::writeCause(folder);
        return UpdateExec::CannotUnpack;
    }
    QFile archive;  // read by package, so declared before it
    FirmwarePackage package;
    if (!package.checkPackageFile(packagePath)) return failureOf(package.refusal());
    const QString archivePath = work.filePath(QStringLiteral("package.zip"));
    const QString extractDir = work.filePath(QStringLiteral("TempExtractDir"));
    // A copy or unpacking that could not be written tells its cause.
    if (!FirmwarePackage::CopyPackageAsZip(packagePath, archivePath) || !QDir().mkpath(extractDir)) {
        *err = FirmwarePackage::writeError();
        return UpdateExec::CannotUnpack;
    }

    archive.setFileName(archivePath);
    if (!archive.open(QIODevice::ReadOnly)) return UpdateExec::CannotUnpack;
    QStringList burnFiles;
    if (!package.open(&archive) || !package.extractTo(extractDir) ||
        !package.resolveBurnFiles(extractDir, &burnFiles)) {
        if (package.refusal() == FirmwarePackage::Refusal::CannotUnpack) *err = FirmwarePackage::writeError();
        return failureOf(package.refusal());
    }
    qDebug() << "Extracted package entries:" << package.entries();
    Target target;
    const UpdateExec::Failure unknown = identify(&target);
    if (unknown != UpdateExec::NoFailure) return unknown;
    if (!burn(USBSDK_UpdateMainProgram, burnFiles.at(0), err)) return UpdateExec::FirstBurnFailed;
    firstBurnt();
    if (!waitForTarget(target, waits, sleep, err)) return UpdateExec::CameraNotBack;
    // The layer burns the USB program into the open camera, which is the
    // target again; lost meanwhile, the layer refuses rather than burn
    // another.
    return burn(USBSDK_Update3014Program, burnFiles.at(1), err) ? UpdateExec::NoFailure : UpdateExec::SecondBurnFailed;
}

QString& scratchOverride()
{
    static QString folder;
    return folder;
}

}  // namespace

QString UpdateExec::scratchFolder()
{
    if (!scratchOverride().isEmpty()) return scratchOverride();
    return QFileInfo(AppPaths::get().tmpBmp()).absolutePath();
}

void UpdateExec::setScratchFolder(const QString& folder)
{
    scratchOverride() = folder;
}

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
