/*
 * Implements the exported camera calls over a table that maps camera ids to shared CCameraDS
 * objects. GetUsbDeviceNumEx fills host records from discovery, and OpenUSBCam creates or reuses
 * the table entry for a record's id. The other calls look the id up through cameraOf and forward
 * to that camera, returning 0 or -1 when the id is absent. tableMutex_ is held only for the
 * lookup, the insert and UinitUSBCam's swap, so camera operations run unlocked on a shared_ptr
 * copy. A camera must enter the table through OpenUSBCam before InitUSBCam or any per-id call can
 * find it.
 */
#include "UsbCamLibrary.h"

#include "Discovery.h"
#include "Log.h"

#include <algorithm>
#include <cstring>

namespace uvccam {

namespace {

// text into a fixed field: at most size - 1 bytes and a terminating NUL.
template <size_t N>
void copyField(char (&field)[N], const std::string& text)
{
    // Longer text is cut without notice: 300 bytes into a char[64] field keep 63 bytes, with the
    // NUL at index 63.
    const size_t length = std::min(text.size(), N - 1);
    std::memcpy(field, text.data(), length);
    field[length] = '\0';
}

}  // namespace

UsbCamLibrary::UsbCamLibrary(SysIo& io) : io_(io) {}

// Releases every camera still in the table, the same way an explicit UinitUSBCam does; after an
// earlier UinitUSBCam the table is empty and the call only logs.
UsbCamLibrary::~UsbCamLibrary() { UinitUSBCam(); }

std::shared_ptr<CCameraDS> UsbCamLibrary::cameraOf(int camId)
{
    std::lock_guard<std::mutex> hold(tableMutex_);
    const auto found = table_.find(camId);
    // The shared_ptr is copied while the lock is held, so the reference count rises before another
    // thread can remove the entry.
    return found == table_.end() ? nullptr : found->second;
}

bool UsbCamLibrary::hasCamera(int camId) { return cameraOf(camId) != nullptr; }

unsigned char UsbCamLibrary::GetUsbDeviceNumEx(int* count, USBCamDeviceInfo* list, int capacity)
{
    log::trace("GetUsbDeviceNum start\n");
    const std::vector<DiscoveredCamera> cameras = discoverCameras(io_);
    const int found = int(cameras.size());
    // With no list or no room the call is only a count query: count gets every camera found and no
    // record is written.
    if (!list || capacity <= 0) {
        if (count) *count = found;
        return found > 0 ? 1 : 0;
    }
    // Only whole records, and only as many as the host made room for.
    const int written = std::min(found, capacity);
    for (int i = 0; i < written; ++i) {
        const DiscoveredCamera& camera = cameras[size_t(i)];
        USBCamDeviceInfo& record = list[i];
        // The id is the camera's position in this discovery's list, so the written ids are 0
        // through written - 1.
        record.nCamID = i;
        record.nDeviceKind = camera.usb.kind;
        record.nComPort = camera.comPort;
        record.nUniqueId = camera.usb.uniqueId;
        std::memset(record.szName, 0, sizeof record.szName);
        // szName is zeroed in full first, then gets the device path made from devRoot, a slash and
        // the tty name.
        copyField(record.szName, io_.devRoot() + "/" + camera.ttyName);
        // An empty location leaves szLocation as the host passed it.
        if (!camera.location.empty()) copyField(record.szLocation, camera.location);
        UVCCAM_LOG(log::kInfo, "CameraNameList find device nCamID=%d\n", i);
    }
    // count reports the records written, not the cameras found: with 5 found and capacity 3, count
    // is 3 and the result is still 1.
    if (count) *count = written;
    return found > 0 ? 1 : 0;
}

unsigned char UsbCamLibrary::OpenUSBCam(USBCamDeviceInfo* record)
{
    log::loadKvLog();
    if (!record) return 0;
    UVCCAM_LOG(log::kInfo, "OpenUSBCam start nCamID :%d\n", record->nCamID);
    // A known id reopens its kept camera. An unknown id gets a new camera that enters the table
    // only after OpenDevice succeeds, so a failed open leaves no entry.
    std::shared_ptr<CCameraDS> camera = cameraOf(record->nCamID);
    const bool known = camera != nullptr;
    if (!known) camera = std::make_shared<CCameraDS>(io_);
    log::trace("USBCameraDevice::OpenDevice\n");
    if (!camera->OpenDevice(record)) {
        UVCCAM_LOG(log::kError, "OpenUSBCam OpenCamera FAIL!!");
        return 0;
    }
    if (known) {
        // Only a reopen on the kept entry says it leaves.
        UVCCAM_LOG(log::kInfo, "OpenUSBCam leave");
        return 1;
    }
    std::lock_guard<std::mutex> hold(tableMutex_);
    // Another thread may have entered the id meanwhile; the first entry
    // stays and this camera goes.
    return table_.emplace(record->nCamID, camera).second ? 1 : 0;
}

int UsbCamLibrary::InitUSBCam(const USBCamDeviceInfo& record, int width, int height, int reserved, int orientation)
{
    log::loadKvLog();
    UVCCAM_LOG(log::kInfo, "InitUSBCam start nCamID :%d\n", record.nCamID);
    const std::shared_ptr<CCameraDS> camera = cameraOf(record.nCamID);
    if (!camera) {
        UVCCAM_LOG(log::kInfo, "InitUSBCam CamID not Exist! InitUSBCam error");
        return -1;
    }
    log::trace("USBCameraDevice::OpenCamera\n");
    // Returns 0 on success and -1 both for an unknown id and a failed OpenCamera. Note the
    // argument order: OpenCamera takes reserved and orientation before width and height.
    const int result = camera->OpenCamera(record, reserved, orientation, width, height) ? 0 : -1;
    UVCCAM_LOG(log::kInfo, "InitUSBCam leave");
    return result;
}

int UsbCamLibrary::RegisterUSBStreamCallBack(int camId, USBStreamCallBack callback, void* user, int extra)
{
    UVCCAM_LOG(log::kInfo, "RegisterUSBStreamCallBack ENTER");
    const std::shared_ptr<CCameraDS> camera = cameraOf(camId);
    if (!camera) {
        UVCCAM_LOG(log::kInfo, "RegisterUSBStreamCallBack CamID not Exist!");
        return -1;
    }
    camera->replaceOwnListener(callback, user, extra);
    UVCCAM_LOG(log::kInfo, "RegisterUSBStreamCallBack LEVER");
    // The success value hosts see here is 2; -1 means an unknown id.
    return 2;
}

unsigned char UsbCamLibrary::CloseUSBStreaming(int camId)
{
    UVCCAM_LOG(log::kInfo, "CloseUSBStreaming start nCamID :%d\n", camId);
    const std::shared_ptr<CCameraDS> camera = cameraOf(camId);
    if (!camera) {
        UVCCAM_LOG(log::kInfo, "CloseUSBStreaming CamID not Exist! InitUSBCam error");
        return 0;
    }
    return CloseUSBStreaming(*camera);
}

unsigned char UsbCamLibrary::CloseUSBStreaming(CCameraDS& camera)
{
    // The host's callback is cleared first, then the video is stopped; the result reflects only
    // the stop.
    camera.clearOwnListener();
    const unsigned char result = camera.CloseRealPlay() ? 1 : 0;
    UVCCAM_LOG(log::kInfo, "CloseUSBStreaming leave");
    return result;
}

void UsbCamLibrary::CloseUSBCam(int camId)
{
    UVCCAM_LOG(log::kInfo, "CloseUSBCam ENTER nCamID:%d", camId);
    const std::shared_ptr<CCameraDS> camera = cameraOf(camId);
    if (!camera) {
        UVCCAM_LOG(log::kInfo, "CloseUSBCam CamID is not Exist! CloseUSBCam Error");
        return;
    }
    log::trace("USBCameraDevice::CloseDevice\n");
    // The entry stays in the table, so a later OpenUSBCam with this id reopens the same camera
    // object.
    camera->CloseDevice();
}

int UsbCamLibrary::UinitUSBCam()
{
    UVCCAM_LOG(log::kInfo, "UinitUSBCam ENTER");
    std::map<int, std::shared_ptr<CCameraDS>> cameras;
    {
        std::lock_guard<std::mutex> hold(tableMutex_);
        // The swap empties the table at once, so concurrent lookups already find no camera while
        // the closing below runs without the lock.
        cameras.swap(table_);
    }
    for (auto& [camId, camera] : cameras) {
        UVCCAM_LOG(log::kInfo, "UinitUSBCam find nCamID:%d", camId);
        // As CloseUSBStreaming for the id, its lines included (the entry has
        // already left the table, so it is not looked up again).
        UVCCAM_LOG(log::kInfo, "CloseUSBStreaming start nCamID :%d\n", camId);
        CloseUSBStreaming(*camera);
        log::trace("USBCameraDevice::CloseDevice\n");
        camera->CloseDevice();
        // Per camera, in this order: streaming stops, the device closes, the camera closes, and
        // its listener is released.
        camera->CloseCamera();
        log::trace("WARMING---USB Camera delete---USBCameraDevice::UnInit() \n");
        camera->releaseOwnListener();
        // The camera goes when the last call still using it returns.
        camera.reset();
    }
    UVCCAM_LOG(log::kInfo, "UinitUSBCam leave");
    // Always 0, whether or not any camera was in the table.
    return 0;
}

unsigned char UsbCamLibrary::GetPropertyRang(int camId, int property, long* min, long* max, long* step,
                                             long* defaultValue, long* current)
{
    log::trace("GetPropertyRang start\n");
    const std::shared_ptr<CCameraDS> camera = cameraOf(camId);
    if (!camera) {
        UVCCAM_LOG(log::kInfo, "GetPropertyRang CamID not Exist! GetPropertyRang error");
        return 0;
    }
    // The output pointers are passed to the camera unchanged; which of them it fills is up to
    // GetPropertyRange.
    return camera->GetPropertyRange(property, min, max, step, defaultValue, current) ? 1 : 0;
}

unsigned char UsbCamLibrary::SetPropertyVaule(int camId, int property, long value, long flags)
{
    log::trace("SetPropertyVaule start\n");
    const std::shared_ptr<CCameraDS> camera = cameraOf(camId);
    if (!camera) {
        UVCCAM_LOG(log::kInfo, "SetPropertyVaule CamID not Exist! SetPropertyVaule error");
        return 0;
    }
    return camera->SetProperty(property, value, flags) ? 1 : 0;
}

unsigned char UsbCamLibrary::GetExtensionUnitProperty(int camId, int controlId, int* length, void* buffer)
{
    log::trace("GetExtensionUnitProperty start\n");
    const std::shared_ptr<CCameraDS> camera = cameraOf(camId);
    if (!camera) {
        UVCCAM_LOG(log::kInfo, "GetExtensionUnitProperty CamID not Exist! GetExtensionUnitProperty error");
        return 0;
    }
    return camera->get_Property(controlId, length, buffer) ? 1 : 0;
}

unsigned char UsbCamLibrary::SetExtensionUnitProperty(int camId, int controlId, int length, void* buffer)
{
    log::trace("SetExtensionUnitProperty start\n");
    const std::shared_ptr<CCameraDS> camera = cameraOf(camId);
    if (!camera) {
        UVCCAM_LOG(log::kInfo, "SetExtensionUnitProperty CamID not Exist! SetExtensionUnitProperty error");
        return 0;
    }
    return camera->put_Property(controlId, length, buffer) ? 1 : 0;
}

unsigned char UsbCamLibrary::SendDeviceData(int camId, const void* buffer, int* length, unsigned timeoutMs)
{
    // A negative id is refused without taking the lock, and Send runs only when a camera was
    // found.
    const std::shared_ptr<CCameraDS> camera = camId < 0 ? nullptr : cameraOf(camId);
    return camera && camera->Send(buffer, length, timeoutMs) ? 1 : 0;
}

unsigned char UsbCamLibrary::RecvDeviceData(int camId, void* buffer, int* length, unsigned timeoutMs)
{
    const std::shared_ptr<CCameraDS> camera = camId < 0 ? nullptr : cameraOf(camId);
    return camera && camera->Receive(buffer, length, timeoutMs) ? 1 : 0;
}

}  // namespace uvccam
