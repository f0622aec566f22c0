#!/usr/bin/env python3
"""Prints what a spreadsheet reader finds in an .xlsx, one line per fact:

  parts <names of the zip members, sorted, space separated>
  col <first> <last> <width>
  cell <ref> <kind> <number format or -> <value>

kind is "n" (a number), "inline" (inline text), "shared" (shared string),
or the cell's own t attribute; the number format is the format code of the
cell's style, "-" without one. Exit status 2 when the file is no zip."""
import sys
import zipfile
import xml.etree.ElementTree as ET

NS = {"m": "http://schemas.openxmlformats.org/spreadsheetml/2006/main"}
BUILTIN = {0: "General", 14: "m/d/yyyy", 22: "m/d/yyyy h:mm"}


def main(path):
    try:
        z = zipfile.ZipFile(path)
    except (zipfile.BadZipFile, OSError) as e:
        print("nozip", e)
        return 2
    names = sorted(z.namelist())
    print("parts", " ".join(names))
    formats = {}
    xfs = []
    if "xl/styles.xml" in names:
        styles = ET.fromstring(z.read("xl/styles.xml"))
        for f in styles.findall("m:numFmts/m:numFmt", NS):
            formats[int(f.get("numFmtId"))] = f.get("formatCode")
        for xf in styles.findall("m:cellXfs/m:xf", NS):
            xfs.append(int(xf.get("numFmtId", "0")))
    sheet = ET.fromstring(z.read("xl/worksheets/sheet1.xml"))
    for col in sheet.findall("m:cols/m:col", NS):
        print("col", col.get("min"), col.get("max"), col.get("width"))
    for c in sheet.iter("{%s}c" % NS["m"]):
        kind = c.get("t", "n")
        style = int(c.get("s", "0"))
        fmt_id = xfs[style] if style < len(xfs) else 0
        fmt = formats.get(fmt_id, BUILTIN.get(fmt_id, str(fmt_id)))
        if fmt == "General":
            fmt = "-"
        if kind == "inlineStr":
            kind = "inline"
            value = "".join(t.text or "" for t in c.iter("{%s}t" % NS["m"]))
        elif kind == "s":
            kind = "shared"
            value = c.findtext("m:v", "", NS)
        else:
            value = c.findtext("m:v", "", NS)
        print("cell", c.get("r"), kind, fmt.replace(" ", "_"), value)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
