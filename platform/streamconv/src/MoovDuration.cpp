#include "MoovDuration.h"

#include <cstring>

namespace {

// A box's header: 32-bit size and type; sizes of 1 (64-bit) and 0 (to the
// end) do not occur in an index that is written before any frame.
const size_t kBoxHeader = 8;
// mehd, version 1: header, version and flags, 64-bit fragment duration.
const size_t kMehdSize = kBoxHeader + 4 + 8;

uint32_t readBe32(const uint8_t* p)
{
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

void writeBe32(uint8_t* p, uint32_t v)
{
    for (int i = 0; i < 4; ++i) p[i] = uint8_t(v >> (24 - 8 * i));
}

void writeBe64(uint8_t* p, uint64_t v)
{
    writeBe32(p, uint32_t(v >> 32));
    writeBe32(p + 4, uint32_t(v));
}

struct Box {
    size_t at = 0;  // offset of the header in the moov bytes; size 0 = not found
    size_t size = 0;
};

// The child of type `type` among the boxes in [begin, end).
Box findChild(const uint8_t* bytes, size_t begin, size_t end, const char* type)
{
    for (size_t pos = begin; pos + kBoxHeader <= end;) {
        const size_t size = readBe32(bytes + pos);
        if (size < kBoxHeader || size > end - pos) return Box{};
        if (std::memcmp(bytes + pos + 4, type, 4) == 0) return Box{pos, size};
        pos += size;
    }
    return Box{};
}

// The duration field of a full box whose version 0 keeps it in 32 bits at
// offset0 and version 1 in 64 bits at offset1 (offsets from the box start).
void setDuration(uint8_t* bytes, const Box& box, size_t offset0, size_t offset1, uint64_t duration)
{
    if (box.size == 0) return;
    if (bytes[box.at + kBoxHeader] == 1) {
        if (box.size >= offset1 + 8) writeBe64(bytes + box.at + offset1, duration);
    } else if (box.size >= offset0 + 4) {
        writeBe32(bytes + box.at + offset0, duration > 0xFFFFFFFFu ? 0xFFFFFFFFu : uint32_t(duration));
    }
}

}  // namespace

bool setMoovDuration(uint8_t* moov, size_t size, int64_t durationUs)
{
    if (size < kBoxHeader || readBe32(moov) != size || std::memcmp(moov + 4, "moov", 4) != 0) return false;
    const Box mvhd = findChild(moov, kBoxHeader, size, "mvhd");
    if (mvhd.size < 32) return false;
    // The movie's time scale: behind version and flags and two times.
    const bool mvhdV1 = moov[mvhd.at + kBoxHeader] == 1;
    const uint32_t timescale = readBe32(moov + mvhd.at + (mvhdV1 ? 28 : 20));
    if (timescale == 0) return false;
    // Rounded up: the index never says less than the frames last.
    const uint64_t duration = (uint64_t(durationUs) * timescale + 999999) / 1000000;

    setDuration(moov, mvhd, 24, 32, duration);
    const Box trak = findChild(moov, kBoxHeader, size, "trak");
    if (trak.size)
        setDuration(moov, findChild(moov, trak.at + kBoxHeader, trak.at + trak.size, "tkhd"), 28, 36, duration);

    // mehd goes first in mvex; the user data right behind mvex gives up the
    // room, keeping what is left as a free box (or nothing, when it is
    // exactly the room).
    const Box mvex = findChild(moov, kBoxHeader, size, "mvex");
    if (mvex.size == 0) return true;
    const Box mehd = findChild(moov, mvex.at + kBoxHeader, mvex.at + mvex.size, "mehd");
    if (mehd.size) {
        setDuration(moov, mehd, 12, 12, duration);
        return true;
    }
    const size_t behind = mvex.at + mvex.size;
    const Box udta = findChild(moov, behind, size, "udta");
    if (udta.at != behind || (udta.size != kMehdSize && udta.size < kMehdSize + kBoxHeader)) return true;
    uint8_t* p = moov + mvex.at;
    std::memmove(p + kBoxHeader + kMehdSize, p + kBoxHeader, mvex.size - kBoxHeader);
    writeBe32(p, uint32_t(mvex.size + kMehdSize));
    writeBe32(p + kBoxHeader, uint32_t(kMehdSize));
    std::memcpy(p + kBoxHeader + 4, "mehd", 4);
    writeBe32(p + kBoxHeader + 8, 1u << 24);  // version 1, no flags
    writeBe64(p + kBoxHeader + 12, duration);
    const size_t rest = udta.size - kMehdSize;
    if (rest > 0) {
        uint8_t* filler = p + mvex.size + kMehdSize;
        writeBe32(filler, uint32_t(rest));
        std::memcpy(filler + 4, "free", 4);
        std::memset(filler + kBoxHeader, 0, rest - kBoxHeader);
    }
    return true;
}
