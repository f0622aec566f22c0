#!/usr/bin/env python3
"""Seeds for uvccam_fuzz: a camera's USB descriptors with its extension unit,
and serial replies (byte 0: the host's buffer size, byte 1: the largest chunk
one read returns, then the bytes on the line)."""
import os
import sys

GUID = bytes([0x91, 0x72, 0x1E, 0x9A, 0x43, 0x68, 0x83, 0x46,
              0x6D, 0x92, 0x39, 0xBC, 0x79, 0x06, 0xEE, 0x49])


def camera_descriptors(unit):
    device = bytes([18, 1, 0, 2, 0xEF, 2, 1, 64, 0x74, 0x34, 0x81, 0x42, 0, 1, 1, 2, 3, 1])
    config = bytes([9, 2, 0, 0, 3, 1, 0, 0x80, 250])
    control = bytes([9, 4, 0, 0, 1, 0x0E, 1, 0, 0])
    header = bytes([13, 0x24, 1, 0, 1, 0, 0, 0x80, 0x8D, 0x5B, 0, 1, 1])
    unit_desc = bytes([26, 0x24, 6, unit]) + GUID + bytes([1, 1, 3, 1, 0xFF, 0])
    streaming = bytes([9, 4, 1, 0, 1, 0x0E, 2, 0, 0])
    return device + config + control + header + unit_desc + streaming


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    seeds = {
        "descriptors": camera_descriptors(6),
        "descriptors-cut": camera_descriptors(4)[:60],
        "reply-short": bytes([63, 64, 0xAA, 0x0D, 0x00]),
        "reply-chunked": bytes([15, 3]) + bytes(range(40)),
        "reply-one-byte-room": bytes([0, 1, 0x55, 0x66]),
    }
    for name, data in seeds.items():
        with open(os.path.join(out, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
