#!/usr/bin/env python3
"""Seeds for fusion_jpeg_fuzz: python3 fuzz/fusion_seeds.py <dir>

Thermal JPEGs as the camera lays them out (the thermal header in a comment
segment, the blob in APP1 segments, then the picture data), with and without
full chunks, and a few that are nearly right."""
import os
import struct
import sys

CHUNK = 65519
APP0 = b"\xff\xe0\x00\x10JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00"
# A stand-in for the picture data: the reader stops before it.
PICTURE = b"\xff\xdb\x00\x04\x00\x00\xff\xc0\x00\x0b\x08\x00\x01\x00\x01\x01\x01\x11\x00\xff\xd9"


def segment(marker, payload):
    return bytes([0xFF, marker]) + struct.pack(">H", len(payload) + 2) + payload


def thermal_jpeg(width=640, height=512, typ=2, maker=1, raw=b"", params=tuple(range(16)), raw_size=None,
                 header_length=0x70):
    blob = struct.pack("<I", len(raw)) + raw + struct.pack("<16i", *params)
    size = len(blob) if raw_size is None else raw_size
    header = bytearray(112)
    struct.pack_into("<IIIII", header, 4, width, height, typ, 0, 0)
    struct.pack_into("<I", header, 20, size)
    struct.pack_into("<I", header, 28, maker)
    header[110:112] = b"\xff\xe1"
    out = b"\xff\xd8" + APP0 + b"\xff\xfe" + struct.pack(">H", header_length) + bytes(header)
    # The header's last two bytes are the first blob segment's marker.
    full, rest = divmod(len(blob), CHUNK)
    pieces = [blob[i * CHUNK:(i + 1) * CHUNK] for i in range(full)]
    tail = blob[full * CHUNK:]
    first = pieces[0] if pieces else tail
    body = b"\x00\x00" + b"\x00" * 4 + first
    out += struct.pack(">H", len(body) + 2) + body
    for piece in pieces[1:] + ([tail] if pieces else []):
        out += segment(0xE1, b"\x00" * 4 + piece)
    return out + PICTURE


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    seeds = {
        "small.jpg": thermal_jpeg(raw=bytes(range(256)) * 4),
        "chunked.jpg": thermal_jpeg(width=160, height=120, raw=bytes(70000)),
        "two_chunks.jpg": thermal_jpeg(width=384, height=288, raw=b"\x5a" * 140000),
        "no_raw.jpg": thermal_jpeg(width=336, height=256),
        "long_header.jpg": thermal_jpeg(header_length=0x72),
        "wrong_type.jpg": thermal_jpeg(typ=1),
        "other_maker.jpg": thermal_jpeg(maker=0),
        "unknown_size.jpg": thermal_jpeg(width=320, height=240),
        "raw_size_large.jpg": thermal_jpeg(raw_size=0x7FFFFFFF),
        "picture_only.jpg": b"\xff\xd8" + APP0 + PICTURE,
    }
    for name, data in seeds.items():
        with open(os.path.join(out, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
