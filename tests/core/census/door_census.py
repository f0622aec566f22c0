#!/usr/bin/env python3
"""The census of the camera door.

Finds every place outside the camera layer that calls the camera to change it
or to run a procedure, and checks that each has a row in the refusal table:
a test instance named DoorRows/<fixture>.<test>/<site> in one of the test
programs, which drives the site's refusal through its real page.

A site is named <Call>__<Where>:
- a call written in a page or helper file: Where is the file's stem
  (SetThermalRules__QTempRule);
- a call in a slot of a command worker (QDevCommExec, QImageInfoExec): the
  slot and each file that connects a request to it
  (SetColor__setColorrizationSlot__QVideoPreviewModuleWidget), so a second
  page that sends the same command is a site of its own.

  door_census.py SOURCE_DIR TEST_PROGRAM_DIR     check, exit 1 when a site has no row
  door_census.py --list SOURCE_DIR               print the sites with where they are
  door_census.py --self-test SOURCE_DIR          a page that calls the camera outside the door is caught
"""
import os
import re
import sys

import census_rows

# Calls that only read: their failures are the pages' business of "could not
# be read", not a refusal.
QUERY = re.compile(r"^(Get|Connect$|Is[A-Z])")
# Reads that write a file the program names: procedures like any other.
WRITING_READS = {"GetNUCBackup", "GetTemperatureCalibrationConfig"}
# The facade itself: its members are the door's lower half.
FACADE = {"core/DeviceSdkWrapper.cpp", "core/DeviceSdkWrapper.h", "core/DeviceSdkForwards.h"}
# Workers whose slots pages request by connecting a signal to them.
CARRIERS = {
    "core/QDevCommExec.cpp": "QDevCommExec",
    "core/QDevCommExecCommands.h": "QDevCommExec",
    "settings/QImageInfoExec.cpp": "QImageInfoExec",
    "settings/ImageInfoExecCommands.h": "QImageInfoExec",
}


def camera_calls(src):
    """The names of the camera layer's calls that change the camera or run a procedure."""
    header = open(os.path.join(src, "platform/camsdk/include/camsdk.h"), encoding="utf-8").read()
    names = set(re.findall(r"\bUSBSDK_([A-Z]\w*)\s*\(", header))
    facade = open(os.path.join(src, "core/DeviceSdkWrapper.h"), encoding="utf-8").read()
    # The facade's own members that wrap a call under another name.
    names |= set(re.findall(r"^\s*bool\s+([A-Z]\w*)\s*\(", facade, re.M))
    return {n for n in names if n in WRITING_READS or not QUERY.match(n)}


def program_files(src):
    for path in census_rows.program_files(src):
        if path not in FACADE:
            yield path


def enclosing(text, pos):
    """The slot a position of a worker file belongs to: the X(...) entry of a
    table, or the member function around it."""
    entry = census_rows.table_entry(text, pos)
    if entry:
        return entry
    funcs = list(re.finditer(r"^(?=\S)[\w:<>*& ]*?\b\w+::(\w+)\s*\(", text[:pos], re.M))
    return funcs[-1].group(1) if funcs else "file"


def relay_tables(text, slot):
    """The relay tables (#define NAME(X) of X(signal, [signal,] slot, ...)
    entries) of a relay header that carry a request to slot."""
    names = []
    for m in re.finditer(r"#define\s+(\w+)\(X\)((?:[^\n]*\\\n)*[^\n]*)", text):
        if re.search(r"\bX\([\s\\]*\w+,([\s\\]*\w+,)?[\s\\]*%s\b" % slot, m.group(2)):
            names.append(m.group(1))
    return names


def requesters(texts, carrier, slot):
    """The names under which files connect a request to a worker's slot: a
    file that names the slot by the worker's name or an alias of it, by its
    stem; a relay header whose table carries it, by the header's stem, and
    each file of another folder that expands that table besides, as
    <header>__<file>: the table's home module and a page elsewhere that
    borrows it are two sites."""
    out = set()
    for path, text in texts.items():
        if path in CARRIERS:
            continue
        stem = os.path.splitext(os.path.basename(path))[0]
        if path.endswith("Relays.h"):
            tables = relay_tables(text, slot)
            if tables:
                out.add(stem)
                folder = os.path.dirname(path)
                for other, other_text in texts.items():
                    if other.endswith("Relays.h") or os.path.dirname(other) == folder:
                        continue
                    if any(re.search(r"\b%s\s*\(\s*\w" % t, other_text) for t in tables):
                        out.add("%s__%s" % (stem, os.path.splitext(os.path.basename(other))[0]))
            continue
        names = [carrier] + re.findall(r"\busing\s+(\w+)\s*=\s*%s\s*;" % carrier, text)
        if any(re.search(r"\b%s::%s\b" % (n, slot), text) for n in names):
            out.add(stem)
    return sorted(out)


def sites(src):
    calls = camera_calls(src)
    pattern = re.compile(r"(?:\bUSBSDK_|(?:\.|->)\s*)(%s)\b\s*[\(,)]" % "|".join(sorted(calls, key=len, reverse=True)))
    texts = {p: census_rows.strip_comments(open(os.path.join(src, p), encoding="utf-8").read())
             for p in program_files(src)}
    found = {}
    for path, text in texts.items():
        for m in pattern.finditer(text):
            line = text.count("\n", 0, m.start()) + 1
            stem = os.path.splitext(os.path.basename(path))[0]
            if path in CARRIERS:
                slot = enclosing(text, m.start())
                keys = (["%s__%s__%s" % (m.group(1), slot, r) for r in requesters(texts, CARRIERS[path], slot)]
                        or ["%s__%s" % (m.group(1), slot)])
            else:
                keys = ["%s__%s" % (m.group(1), stem)]
            for k in keys:
                found.setdefault(k, []).append("%s:%d" % (path, line))
    return found


def hand_wired(texts):
    """Connections a refusal row's test makes itself between a page and a
    worker's slot: a row drives the program's own wiring, or a page whose
    wiring is broken passes. Given test files by path, gives path:line and
    slot of each such connection in a file that holds refusal rows."""
    out = []
    for path, text in sorted(texts.items()):
        if "DoorRows" not in text:
            continue
        for carrier in sorted(set(CARRIERS.values())):
            names = [carrier] + re.findall(r"\busing\s+(\w+)\s*=\s*%s\s*;" % carrier, text)
            for m in re.finditer(r"\bconnect\s*\(([^;]*?)&(?:%s)::(\w+Slot)\b" % "|".join(names), text):
                line = text.count("\n", 0, m.start(2)) + 1
                out.append(("%s:%d" % (path, line), m.group(2)))
    return out


def test_files(src):
    for root, _, files in os.walk(os.path.join(src, "tests")):
        for f in files:
            if f.endswith(".cpp"):
                path = os.path.join(root, f)
                yield os.path.relpath(path, src), census_rows.strip_comments(open(path, encoding="utf-8").read())


def self_test(src):
    """Copies the tree's camera headers and facade beside a made-up page that
    changes the camera in each of the three ways, and checks the census finds
    the three sites and nothing else."""
    copied = ("platform/camsdk/include/camsdk.h", "core/DeviceSdkWrapper.h", "core/QDevCommExecCommands.h")
    page = ("void QNewPage::apply()\n{\n    // USBSDK_Reboot() in a comment is no site\n"
            "    DeviceSdkWrapper::getInstance().SetColor(3);\n    USBSDK_SetGainMode(1);\n"
            "    connect(this, &QNewPage::sendFlip, worker, &QDevCommExec::setImageFlipModeSlot);\n"
            "    int mode = 0;\n    sdk().GetColor(&mode);\n}\n")
    with census_rows.copied_tree(src, copied, {"liveview/QNewPage.cpp": page}) as tree:
        found = {k for k in sites(tree) if k.endswith("QNewPage")}
    wanted = {"SetColor__QNewPage", "SetGainMode__QNewPage", "SetImageFlipMode__setImageFlipModeSlot__QNewPage"}
    print("self-test: found %s" % sorted(found))
    row_test = ("using W = QDevCommExec;\nINSTANTIATE_TEST_SUITE_P(DoorRows, R, x);\n"
                "QObject::connect(&page_, &P::sendFlip, w,\n    &W::setImageFlipModeSlot);\n"
                "QObject::connect(w, &W::sendFlipRet, &page_, &P::flipRetSlot);\n")
    wired = hand_wired({"tests/x/RowTest.cpp": row_test, "tests/x/PageTest.cpp": row_test.replace("DoorRows", "")})
    print("self-test: hand wiring %s" % wired)
    return 0 if found == wanted and wired == [("tests/x/RowTest.cpp:4", "setImageFlipModeSlot")] else 1


def list_sites(src):
    census_rows.print_sites(sites(src))


def check(src, tests):
    found = sites(src)
    held = census_rows.rows(tests, "DoorRows")
    print("camera door census: %d sites, %d with a refusal row" % (len(found), len(set(found) & set(held))))
    failed = census_rows.tell_unmatched(found, held, "refusal row")
    # A page that finds no camera tells it through the door, which knows
    # whether it is the news of a loss not yet told.
    for path in program_files(src):
        if path == os.path.join("core", "CameraRefusal.cpp"):
            continue
        text = census_rows.strip_comments(open(os.path.join(src, path), encoding="utf-8").read())
        if '"Device is not connect."' in text:
            print("%s tells \"Device is not connect.\" itself: use CameraRefusal::noCamera()" % path)
            failed = True
    for where, slot in hand_wired(dict(test_files(src))):
        print("a refusal row's test wires %s to the worker itself (%s): connect the page as the program does" % (slot, where))
        failed = True
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(census_rows.run(sys.argv, __doc__, self_test, list_sites, check))
