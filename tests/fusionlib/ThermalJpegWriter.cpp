#include "ThermalJpegWriter.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace fixtures {

namespace {

void put32(std::vector<uint8_t>& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
}

void put16be(std::vector<uint8_t>& out, size_t v)
{
    out.push_back(uint8_t(v >> 8));
    out.push_back(uint8_t(v));
}

const std::vector<uint8_t> kApp0 = {0xFF, 0xE0, 0x00, 0x10, 'J', 'F', 'I', 'F', 0x00, 0x01,
                                    0x01, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00};
// Where the picture data would begin: a quantisation table stub, then a
// start of frame. The reader never gets this far.
const std::vector<uint8_t> kPictureStandIn = {0xFF, 0xDB, 0x00, 0x04, 0x00, 0x00, 0xFF, 0xC0, 0x00, 0x02, 0xFF, 0xD9};

}  // namespace

std::vector<uint8_t> thermalBlob(const ThermalJpegFields& fields)
{
    std::vector<uint8_t> blob;
    put32(blob, fields.rawLen.value_or(uint32_t(fields.raw.size())));
    blob.insert(blob.end(), fields.raw.begin(), fields.raw.end());
    for (int32_t word : fields.params) put32(blob, uint32_t(word));
    return blob;
}

std::vector<uint8_t> thermalJpegBytes(const ThermalJpegFields& fields, const std::vector<uint8_t>& picture)
{
    const size_t chunk = fusionlib::kThermalChunkBytes;
    const std::vector<uint8_t> blob = thermalBlob(fields);
    std::vector<uint8_t> out = {0xFF, 0xD8};
    out.insert(out.end(), kApp0.begin(), kApp0.end());

    // The header segment: FF FE, length 0x0070, then the 112-byte header
    // whose last two bytes are the marker of the first blob segment.
    out.insert(out.end(), {0xFF, 0xFE, 0x00, 0x70});
    std::vector<uint8_t> header(fusionlib::kThermalHeaderBytes, 0);
    auto at = [&header](size_t offset, uint32_t v) {
        for (int i = 0; i < 4; ++i) header[offset + i] = uint8_t(v >> (8 * i));
    };
    at(4, fields.width);
    at(8, fields.height);
    at(12, fields.type);
    at(20, fields.rawSize.value_or(uint32_t(blob.size())));
    at(28, fields.maker);
    header[110] = 0xFF;
    header[111] = 0xE1;
    out.insert(out.end(), header.begin(), header.end());

    // First blob segment: its length and 2 padding bytes (the 4 bytes after
    // the header), 4 padding bytes, then the first full chunk or, without
    // one, the whole blob. Each further full chunk: its segment's marker and
    // length (the 4 bytes after the chunk before), 4 padding bytes, the
    // chunk. The remainder likewise.
    const size_t fullChunks = blob.size() / chunk;
    std::vector<std::pair<size_t, size_t>> pieces;  // offset, length in the blob
    for (size_t i = 0; i < fullChunks; ++i) pieces.push_back({i * chunk, chunk});
    pieces.push_back({fullChunks * chunk, blob.size() % chunk});  // the remainder, even when empty
    for (size_t i = 0; i < pieces.size(); ++i) {
        const auto [offset, length] = pieces[i];
        const bool first = i == 0;
        if (!first) out.insert(out.end(), {0xFF, 0xE1});
        put16be(out, 2 + (first ? 2 : 0) + 4 + length);
        if (first) out.insert(out.end(), 2, fields.padding);
        out.insert(out.end(), 4, fields.padding);
        out.insert(out.end(), blob.begin() + long(offset), blob.begin() + long(offset + length));
    }

    if (picture.empty())
        out.insert(out.end(), kPictureStandIn.begin(), kPictureStandIn.end());
    else
        out.insert(out.end(), picture.begin() + 2, picture.end());
    return out;
}

void writeFile(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!file) throw std::runtime_error("cannot write " + path);
}

TempDir::TempDir()
{
    char pattern[] = "/tmp/fusionlib_test_XXXXXX";
    if (mkdtemp(pattern) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TempDir::~TempDir()
{
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace fixtures
