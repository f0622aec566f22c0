"""What the censuses of the doors share: the program's sources read as code,
and the rows the test programs hold."""
import contextlib
import os
import re
import shutil
import subprocess
import sys
import tempfile

# Folders outside the program's own code.
OUTSIDE = ("platform", "tests", "bench", "fuzz", "thermcore", "uvccam", "fusionlib", "imaging", "build")


def strip_comments(text):
    """The text with its comments blanked, lines kept where they were."""
    text = re.sub(r"/\*.*?\*/", lambda m: re.sub(r"[^\n]", " ", m.group(0)), text, flags=re.S)
    return re.sub(r"//[^\n]*", "", text)


def program_files(src, outside=OUTSIDE):
    """The program's .cpp and .h files below src, relative to it, without the
    folders named in outside."""
    for root, dirs, files in os.walk(src):
        rel = os.path.relpath(root, src)
        top = rel.split(os.sep)[0]
        if rel != "." and (top in outside or top.startswith(".") or top.startswith("build")):
            dirs[:] = []
            continue
        for f in files:
            if f.endswith((".cpp", ".h")):
                yield os.path.normpath(os.path.join(rel, f))


def rows(test_dir, prefix):
    """The rows the test programs below test_dir hold: the test instances
    named <prefix>/<fixture>.<test>/<site>, by site."""
    out = {}
    for root, _, files in os.walk(test_dir):
        for f in sorted(files):
            path = os.path.join(root, f)
            if not (f.endswith("_tests") and os.access(path, os.X_OK) and os.path.isfile(path)):
                continue
            listed = subprocess.run([path, "--gtest_list_tests", "--gtest_filter=%s/*" % prefix],
                                    capture_output=True, text=True, timeout=120,
                                    env=dict(os.environ, QT_QPA_PLATFORM="offscreen"))
            suite = None
            for line in listed.stdout.splitlines():
                if not line.startswith(" "):
                    suite = line.strip()
                    continue
                m = re.match(r"\s+\w+/(\w+)", line)
                if suite and suite.startswith(prefix + "/") and m:
                    out.setdefault(m.group(1), []).append("%s %s" % (f, suite))
    return out


@contextlib.contextmanager
def copied_tree(src, paths, pages):
    """A temporary tree holding copies of the files of src named in paths and
    the made-up pages {path: text} a self-test adds; yields its path."""
    with tempfile.TemporaryDirectory() as tree:
        for path, text in [(p, None) for p in paths] + list(pages.items()):
            os.makedirs(os.path.join(tree, os.path.dirname(path)), exist_ok=True)
            if text is None:
                shutil.copy(os.path.join(src, path), os.path.join(tree, path))
            else:
                with open(os.path.join(tree, path), "w") as f:
                    f.write(text)
        yield tree


def table_entry(text, pos):
    """The X(...) entry of a command table (a #define continued by
    backslashes) a position lies in, or None."""
    line_start = text.rfind("\n", 0, pos) + 1
    table = text.rfind("#define", 0, pos)
    if table >= 0 and "\\\n" in text[table:pos] and not re.search(r"[^\\]\n", text[table:line_start]):
        entry = list(re.finditer(r"\bX\(\s*(\w+)", text[table:pos]))
        if entry:
            return entry[-1].group(1)
    return None


def print_sites(found):
    """The sites and where each is made, a line each, for --list."""
    width = max((len(key) for key in found), default=0)
    for key in sorted(found):
        print("%-*s  %s" % (width, key, " ".join(found[key])))


def tell_unmatched(found, held, row, where=" ".join, own_line=lambda key: None):
    """Prints a line for each site without a row (own_line may word one
    itself) and for each row without a site; true when there is any."""
    missing, stale = sorted(set(found) - set(held)), sorted(set(held) - set(found))
    for key in missing:
        print(own_line(key) or "no %s for %s (%s)" % (row, key, where(found[key])))
    for key in stale:
        print("a %s names no site: %s (%s)" % (row, key, ", ".join(held[key])))
    return bool(missing or stale)


def run(argv, doc, self_test, list_sites, check):
    """A census' command line: --self-test SOURCE_DIR, --list SOURCE_DIR, or
    SOURCE_DIR TEST_PROGRAM_DIR to check; returns the exit code."""
    if len(argv) == 3 and argv[1] == "--self-test":
        return self_test(argv[2])
    if len(argv) == 3 and argv[1] == "--list":
        list_sites(argv[2])
        return 0
    if len(argv) != 3:
        sys.exit(doc)
    return check(argv[1], argv[2])
