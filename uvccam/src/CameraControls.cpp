// CCameraDS's controls: the video-processing properties as V4L2 controls and
// the camera's UVC extension unit.
#include "CCameraDS.h"

#include "Log.h"

#include <errno.h>
#include <linux/usb/video.h>
#include <linux/uvcvideo.h>
#include <linux/videodev2.h>

#include <cstring>
#include <iterator>

namespace uvccam {

namespace {

// The host's property numbers 0..9 in order; automatic mode where the
// property has one. Colour enable has no V4L2 control.
struct PropertyControl {
    uint32_t id;      // 0: not available
    uint32_t autoId;  // 0: no automatic mode
};
constexpr PropertyControl kProperties[] = {
    {V4L2_CID_BRIGHTNESS, 0},
    {V4L2_CID_CONTRAST, 0},
    {V4L2_CID_HUE, V4L2_CID_HUE_AUTO},
    {V4L2_CID_SATURATION, 0},
    {V4L2_CID_SHARPNESS, 0},
    {V4L2_CID_GAMMA, 0},
    {0, 0},
    {V4L2_CID_WHITE_BALANCE_TEMPERATURE, V4L2_CID_AUTO_WHITE_BALANCE},
    {V4L2_CID_BACKLIGHT_COMPENSATION, 0},
    {V4L2_CID_GAIN, V4L2_CID_AUTOGAIN},
};
constexpr long kFlagAuto = 1;

const PropertyControl* propertyControl(int property)
{
    if (property < 0 || property >= int(std::size(kProperties)) || kProperties[property].id == 0) return nullptr;
    return &kProperties[property];
}

bool setControl(SysIo& io, int fd, uint32_t id, long value)
{
    v4l2_control control{};
    control.id = id;
    control.value = int32_t(value);
    return io.ioctl(fd, VIDIOC_S_CTRL, &control) == 0;
}

// One UVC request on the extension unit.
int unitQuery(SysIo& io, int fd, int unit, int controlId, uint8_t query, void* data, uint16_t size)
{
    uvc_xu_control_query request{};
    request.unit = uint8_t(unit);
    request.selector = uint8_t(controlId);
    request.query = query;
    request.size = size;
    request.data = static_cast<uint8_t*>(data);
    return io.ioctl(fd, UVCIOC_CTRL_QUERY, &request);
}

// The control's length as the camera states it, 0 when it cannot be read.
uint16_t unitControlLength(SysIo& io, int fd, int unit, int controlId)
{
    uint8_t length[2] = {0, 0};
    if (unitQuery(io, fd, unit, controlId, UVC_GET_LEN, length, sizeof length) != 0) return 0;
    return uint16_t(length[0] | (length[1] << 8));
}

bool validSelector(int controlId) { return controlId >= 1 && controlId <= 255; }

}  // namespace

bool CCameraDS::GetPropertyRange(int property, long* min, long* max, long* step, long* defaultValue, long* current)
{
    const PropertyControl* control = propertyControl(property);
    if (!control || !min || !max || !step || !defaultValue || !current) return false;
    std::shared_lock<std::shared_mutex> node(nodeMutex_);
    if (videoFd_ < 0) return false;
    v4l2_queryctrl range{};
    range.id = control->id;
    if (io_.ioctl(videoFd_, VIDIOC_QUERYCTRL, &range) != 0 || (range.flags & V4L2_CTRL_FLAG_DISABLED)) return false;
    v4l2_control value{};
    value.id = control->id;
    if (io_.ioctl(videoFd_, VIDIOC_G_CTRL, &value) != 0) return false;
    *min = range.minimum;
    *max = range.maximum;
    *step = range.step;
    *defaultValue = range.default_value;
    *current = value.value;
    return true;
}

bool CCameraDS::SetProperty(int property, long value, long flags)
{
    const PropertyControl* control = propertyControl(property);
    if (!control) return false;
    std::shared_lock<std::shared_mutex> node(nodeMutex_);
    if (videoFd_ < 0) return false;
    if (control->autoId != 0) {
        if (flags & kFlagAuto) return setControl(io_, videoFd_, control->autoId, 1);
        // A camera without the automatic mode takes the manual value alone.
        setControl(io_, videoFd_, control->autoId, 0);
    }
    return setControl(io_, videoFd_, control->id, value);
}

bool CCameraDS::get_Property(int controlId, int* length, void* buffer)
{
    if (!buffer || !length || *length <= 0 || !validSelector(controlId)) return false;
    std::shared_lock<std::shared_mutex> node(nodeMutex_);
    if (videoFd_ < 0 || extensionUnit_ < 0) return false;
    // The driver wants the control's exact length, so it is asked first;
    // a control longer than the host's buffer is refused.
    const uint16_t size = unitControlLength(io_, videoFd_, extensionUnit_, controlId);
    if (size == 0 || size > *length ||
        unitQuery(io_, videoFd_, extensionUnit_, controlId, UVC_GET_CUR, buffer, size) != 0) {
        UVCCAM_LOG(log::kError, "get_Property KsProperty  fail : %08x ", unsigned(errno));
        return false;
    }
    *length = size;
    return true;
}

bool CCameraDS::put_Property(int controlId, int length, void* buffer)
{
    if (!buffer || length <= 0 || !validSelector(controlId)) return false;
    std::shared_lock<std::shared_mutex> node(nodeMutex_);
    if (videoFd_ < 0 || extensionUnit_ < 0) return false;
    const uint16_t size = unitControlLength(io_, videoFd_, extensionUnit_, controlId);
    if (size == 0 || size != length ||
        unitQuery(io_, videoFd_, extensionUnit_, controlId, UVC_SET_CUR, buffer, size) != 0) {
        UVCCAM_LOG(log::kError, "put_Property  KsProperty  fail : %08x \n", unsigned(errno));
        return false;
    }
    return true;
}

}  // namespace uvccam
