"""What the censuses of the doors share: the program's sources read as code,
and the rows the test programs hold."""
import os
import re
import subprocess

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
