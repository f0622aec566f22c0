#!/usr/bin/env python3
"""Seeds for leftover_recording_fuzz: files laid out as the converter's
fragmented recordings are (ftyp, moov with mvex, moof and mdat fragments,
mfra at the close), whole and cut at the places a killed run leaves them.

  recording_seeds.py DIR
"""
import os
import struct
import sys


def box(kind, payload=b""):
    return struct.pack(">I", 8 + len(payload)) + kind + payload


def large_box(kind, payload=b""):
    return struct.pack(">I", 1) + kind + struct.pack(">Q", 16 + len(payload)) + payload


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    head = box(b"ftyp", b"isom\x00\x00\x02\x00isomiso6mp41") + box(b"moov", box(b"mvhd", bytes(100)) + box(b"mvex", box(b"trex", bytes(24))))
    fragment = box(b"moof", box(b"mfhd", bytes(8)) + box(b"traf", bytes(40))) + box(b"mdat", bytes(300))
    closed = head + fragment * 3 + box(b"mfra", box(b"tfra", bytes(20)) + box(b"mfro", bytes(8)))
    seeds = {
        "closed": closed,
        "open": head + fragment * 2,
        "cut_in_fragment": head + fragment + fragment[:150],
        "cut_in_head": head[:40],
        "head_only": head,
        "cut_in_index": closed[:-10],
        "large_mdat": head + box(b"moof", bytes(16)) + large_box(b"mdat", bytes(64)),
        "zero_size_box": head + struct.pack(">I", 0) + b"mdat" + bytes(32),
        "no_mvex": box(b"ftyp", b"isom") + box(b"moov", box(b"mvhd", bytes(20))) + fragment,
    }
    for name, data in seeds.items():
        with open(os.path.join(out, name + ".mp4"), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
