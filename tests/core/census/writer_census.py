#!/usr/bin/env python3
"""The census of the disk door.

Finds every place in the program and in the libraries it ships that opens a
file for writing or appending, renames or copies one, saves a picture or a
PDF to a path, starts a spreadsheet, hands the camera layer a path to write
at, or writes through the program's own writer (AtomicFileWriter), and checks
that each has a row in the fault matrix: a test instance named
WriterRows/<fixture>.<test>/<site> in one of the test programs, which runs
that site's writer with each write, flush, close and rename failing in turn
and with the disk filling part-way, and checks that the old file or the whole
new one is left and that the failure is told (the row's fixture fails a row
that met a fault and checked no message after it); and a crash row: an
instance named CrashRows/<fixture>.<test>/<site> that runs the site's own
function in a process killed just before each of its file calls in turn,
then the next start's clean-up, and checks that the old file or the whole new
one is left and nothing else (for a probe, a lock or a log: nothing left, or
the next start not refused). A site still waiting for its crash row is named
in CRASH_ROW_WAITING with why; the list may only shrink.

A site is named <primitive>__<file stem>__<function around it>
(rename__SnapshotWriter__commitPart); calls of one kind in one function are
one site, so a writer added in a new function is a new site.

Read, and why the rest is not:
- every folder of the source tree but tests/, bench/ and fuzz/ (test code),
  build*/ (generated), Resource/tools/ (tools run while building, never
  shipped);
- the camera layers (platform/camsdk/src, uvccam/) open device nodes, and a
  file they write at a path the program gives is counted where the program
  calls them (GetNUCBackup, GetTemperatureCalibrationConfig); every call of
  camsdk.h that takes a path must be known here as writing or reading;
- the door itself (core/AtomicFileWriter.cpp, core/UnfinishedFiles.cpp):
  each of its callers is a site, run through the door's matrix by its row.
Config.ini written through QSettings is the store census' (store_census.py).

  writer_census.py SOURCE_DIR TEST_PROGRAM_DIR     check, exit 1 when a site lacks a row
  writer_census.py --list SOURCE_DIR               print the sites with where they are
  writer_census.py --self-test SOURCE_DIR          a file written outside the door is caught
"""
import os
import re
import sys

import census_rows

OUTSIDE = ("tests", "bench", "fuzz", "build")
SKIPPED = ("Resource/tools", "platform/camsdk", "uvccam")
DOOR = {"core/AtomicFileWriter.cpp", "core/UnfinishedFiles.cpp"}
# Calls of the camera layer that take a path: the ones that write there.
CAMERA_WRITES = {"GetNUCBackup", "GetTemperatureCalibrationConfig"}
CAMERA_READS = {"SetTemperatureCalibrationConfig", "UpdateMainProgram", "Update3014Program"}
# The sites without a crash row yet, each with why. A site here that has its
# crash row now, or that is gone, fails the census: take it off the list.
CRASH_ROW_WAITING = {
    "open__DeviceSdkWrapper__startFrameDump":
        "the dump's frames are written from the camera layer's frame thread, which a forked child does not have; "
        "a row needs a way to hand the dump its frames on the child's own thread",
}

# Types that are not files.
NOT_FILES = {"QBuffer", "QPainter", "QSettings", "QProcess", "QTcpSocket", "QLocalSocket", "QSerialPort"}


def camera_path_calls(src):
    """The camera calls of camsdk.h that take a path, by name."""
    header = open(os.path.join(src, "platform/camsdk/include/camsdk.h"), encoding="utf-8").read()
    return set(re.findall(r"\bUSBSDK_(\w+)\s*\([^)]*\bconst\s+char\s*\*\s*(?:path|folder|file|dir)\w*", header))


def source_files(src):
    for path in census_rows.program_files(src, OUTSIDE):
        if path in DOOR or any(path.startswith(s + os.sep) for s in SKIPPED):
            continue
        yield path
    for root, _, files in os.walk(src):
        rel = os.path.relpath(root, src)
        top = rel.split(os.sep)[0]
        if rel == "." or top in OUTSIDE or top.startswith((".", "build")):
            continue
        for f in files:
            path = os.path.normpath(os.path.join(rel, f))
            if f.endswith(".c") and not any(path.startswith(s + os.sep) for s in SKIPPED):
                yield path


def args_at(text, start):
    """The text between the parenthesis opening at start and its match."""
    depth, i = 0, start
    while i < len(text):
        c = text[i]
        depth += {"(": 1, ")": -1}.get(c, 0)
        if depth == 0:
            return text[start + 1:i]
        i += 1
    return text[start + 1:]


def declared_type(text, pos, name):
    """The type a variable is declared with before pos, or None."""
    found = None
    for m in re.finditer(r"\b((?:std::)?\w+)(?:<[^<>;]*>)?\s*[*&]?\s+%s\s*[({;=,)\[]" % re.escape(name), text[:pos]):
        if m.group(1) not in ("return", "else", "new", "delete", "const"):
            found = m.group(1)
    return found


def function_at(text, pos):
    """The function a position belongs to: the X(...) entry of a command
    table, or the last definition starting at the left margin before it."""
    entry = census_rows.table_entry(text, pos)
    if entry:
        return entry
    name = "file"
    for m in re.finditer(r"^(?![\s}#]|namespace\b|class\b|struct\b|enum\b|using\b|template\b|static_assert\b)"
                         r"[^;{}()\n]*?\b(\w+)\s*\(", text[:pos], re.M):
        name = m.group(1)
    return name


def site_calls(text, camera_writes, header):
    """(primitive, position) of every place in text that writes a file."""
    out = []
    # The C library.
    for m in re.finditer(r"\b(fopen|fdopen|freopen)\s*\(", text):
        a = args_at(text, m.end() - 1)
        mode = re.search(r",\s*\"([^\"]*)\"", a)
        if m.group(1) == "fdopen" or not mode or re.search(r"[wa+]", mode.group(1)):
            out.append(("fopen", m.start()))
    for m in re.finditer(r"(?<![\w.>])(?:::)?(open|openat|creat)\s*\(", text):
        a = args_at(text, m.end() - 1)
        if m.group(1) == "creat" or re.search(r"\bO_(WRONLY|RDWR|CREAT|APPEND|TRUNC)\b", a):
            out.append(("open", m.start()))
    for m in re.finditer(r"\b(mkstemp|mkostemp|mkstemps|tmpfile)\s*\(", text):
        out.append(("mkstemp", m.start()))
    for m in re.finditer(r"\bstd::(ofstream|fstream)\b", text):
        out.append(("ofstream", m.start()))
    for m in re.finditer(r"(?:\bstd::|(?<![\w.>:])::|\bQFile::|\bQDir::|(?:\.|->)\s*|(?<![\w:]))"
                         r"(rename|renameat|renameat2)\s*\(", text):
        before = text[max(0, m.start() - 40):m.start()]
        if re.search(r"\b(?:bool|int|void|static)\s*$", before):
            continue  # a declaration
        out.append(("rename", m.start()))
    for m in re.finditer(r"\b(QFile::copy|std::filesystem::(?:copy|copy_file|rename))\s*\(", text):
        out.append(("rename" if m.group(1).endswith("rename") else "copy", m.start()))
    # Qt's files.
    for m in re.finditer(r"\b(\w+)\s*(?:\.|->)\s*open\s*\(", text):
        a = args_at(text, m.end() - 1)
        kind = declared_type(text, m.start(), m.group(1))
        if kind in NOT_FILES:
            continue
        if re.search(r"\b(WriteOnly|ReadWrite|Append|Truncate)\b", a) or (kind == "QTemporaryFile" and not a.strip()):
            out.append((kind if kind in ("QFile", "QSaveFile", "QTemporaryFile") else "QIODevice", m.start()))
    # Pictures and PDFs.
    for m in re.finditer(r"(?:\b(\w+)|\))\s*(?:\.|->)\s*save\s*\(", text):
        a = args_at(text, m.end() - 1).strip()
        if not a:
            continue
        kind = declared_type(text, m.start(), m.group(1)) if m.group(1) else None
        if kind in NOT_FILES:
            continue
        target = re.match(r"&\s*(\w+)", a)
        if target and declared_type(text, m.start(), target.group(1)) in NOT_FILES:
            continue
        if kind in (None, "QImage", "QPixmap", "QPicture", "auto"):
            out.append(("save", m.start()))
    for m in re.finditer(r"\bQImageWriter\s+\w+\s*\(([^;]*)\)\s*;", text):
        first = m.group(1).strip()
        target = re.match(r"&\s*(\w+)", first)
        if not (target and declared_type(text, m.start(), target.group(1)) in NOT_FILES):
            out.append(("QImageWriter", m.start()))
    for m in re.finditer(r"\bQPdfWriter\b|\bsetOutputFileName\s*\(", text):
        out.append(("pdf", m.start()))
    # The spreadsheet library.
    for m in re.finditer(r"\bworkbook_new\w*\s*\(", text):
        out.append(("workbook_new", m.start()))
    # The camera layer, given a path to write at: called directly or through
    # the facade.
    if camera_writes:
        names = "|".join(sorted(camera_writes))
        for m in re.finditer(r"(?:\bUSBSDK_|(?:\.|->)\s*)(%s)\s*\(" % names, text):
            out.append((m.group(1), m.start()))
    # The door: each place that writes through it (a header only declares).
    for m in () if header else re.finditer(r"\bAtomicFileWriter\b(?!::(?:k\w+|Step|StepProbe|Producer|Check)\b)(?!\s*\*)(?!\.h)", text):
        out.append(("AtomicFileWriter", m.start()))
    # A file written whole under a hidden name that the door moves into its
    # own name.
    for m in () if header else re.finditer(r"\bUnfinishedFiles::moveInWhole\s*\(", text):
        out.append(("moveInWhole", m.start()))
    return out


def sites(src):
    paths = camera_path_calls(src)
    unknown = paths - CAMERA_WRITES - CAMERA_READS
    found = {}
    for name in sorted(unknown):
        found.setdefault("unclassified__" + name, []).append("platform/camsdk/include/camsdk.h")
    for path in source_files(src):
        text = census_rows.strip_comments(open(os.path.join(src, path), encoding="utf-8").read())
        stem = os.path.splitext(os.path.basename(path))[0]
        for primitive, pos in site_calls(text, CAMERA_WRITES & paths, path.endswith(".h")):
            key = "%s__%s__%s" % (primitive, stem, function_at(text, pos))
            where = "%s:%d" % (path, text.count("\n", 0, pos) + 1)
            if where not in found.setdefault(key, []):
                found[key].append(where)
    return found


def self_test(src):
    """Copies the camera header beside a made-up page that writes a file in
    three ways outside the door, and checks the census finds the three
    sites and none of the look-alikes."""
    page = ("void QNewPage::dump(const QString& path)\n{\n"
            "    // fopen(\"x\", \"w\") in a comment is no site\n"
            "    FILE* f = fopen(\"/tmp/a.txt\", \"w\");\n"
            "    FILE* r = fopen(\"/tmp/b.txt\", \"rb\");\n"
            "    QBuffer buffer;\n    buffer.open(QIODevice::WriteOnly);\n"
            "    QPainter painter(this);\n    painter.save();\n"
            "}\n\nbool QNewPage::keep(const QString& path)\n{\n"
            "    QFile file(path);\n    if (!file.open(QIODevice::WriteOnly)) return false;\n"
            "    return true;\n}\n\n"
            "void QNewPage::picture(const QImage& image, const QString& path)\n{\n"
            "    image.save(path, \"PNG\");\n    image.save(&buffer, \"PNG\");\n}\n")
    copied = ("platform/camsdk/include/camsdk.h",)
    with census_rows.copied_tree(src, copied, {"liveview/QNewPage.cpp": page}) as tree:
        found = {k for k in sites(tree) if "__QNewPage__" in k}
    wanted = {"fopen__QNewPage__dump", "QFile__QNewPage__keep", "save__QNewPage__picture"}
    print("self-test: found %s" % sorted(found))
    return 0 if found == wanted else 1


def list_sites(src):
    census_rows.print_sites(sites(src))


def unclassified(key):
    if key.startswith("unclassified__"):
        return "camsdk.h: %s takes a path; say in writer_census.py whether it writes there" % key[14:]
    return None


def crash_rows_unmatched(found, crashed, waiting):
    """Prints a line for each site without a crash row that is not waiting
    for one, for each crash row that names no site, and for each site
    waiting that has its row or is gone; true when there is any."""
    bad = census_rows.tell_unmatched({k: v for k, v in found.items() if k not in waiting}, crashed, "crash row",
                                     own_line=unclassified)
    for key in sorted(waiting):
        if key in crashed:
            print("%s has its crash row now: take it off CRASH_ROW_WAITING" % key)
            bad = True
        elif key not in found:
            print("CRASH_ROW_WAITING names no site: %s" % key)
            bad = True
    return bad


def check(src, tests):
    found = sites(src)
    held = census_rows.rows(tests, "WriterRows")
    crashed = census_rows.rows(tests, "CrashRows")
    kinds = {}
    for key in found:
        kinds[key.split("__")[0]] = kinds.get(key.split("__")[0], 0) + 1
    print("disk door census: %d sites (%s), %d with a fault row, %d with a crash row, %d waiting for one" %
          (len(found), ", ".join("%s %d" % kv for kv in sorted(kinds.items())), len(set(found) & set(held)),
           len(set(found) & set(crashed)), len(set(found) & set(CRASH_ROW_WAITING))))
    for key in sorted(set(found) & set(CRASH_ROW_WAITING)):
        print("  waiting for its crash row: %s (%s)" % (key, CRASH_ROW_WAITING[key]))
    faults = census_rows.tell_unmatched(found, held, "fault row", own_line=unclassified)
    crashes = crash_rows_unmatched(found, crashed, CRASH_ROW_WAITING)
    return 1 if faults or crashes else 0


if __name__ == "__main__":
    sys.exit(census_rows.run(sys.argv, __doc__, self_test, list_sites, check))
