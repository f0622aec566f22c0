#!/usr/bin/env python3
"""Adds texts to both catalogues: ts_add.py CONTEXT SOURCE CHINESE [ENGLISH].

The English translation is the source unless given. A text already in a
catalogue under its context gets the new translation. Run from anywhere."""
import html
import os
import re
import sys

here = os.path.dirname(os.path.abspath(__file__))
catalogues = {"zh": os.path.join(here, "..", "Translation", "vxt_zh.ts"),
              "en": os.path.join(here, "..", "Translation", "vxt_en.ts")}


def esc(text):
    return html.escape(text, quote=False)


def add(path, context, source, translation):
    with open(path, encoding="utf-8") as f:
        text = f.read()
    message = ("    <message>\n        <source>%s</source>\n        <translation>%s</translation>\n"
               "    </message>\n" % (esc(source), esc(translation)))
    ctx = re.search(r"<context>\n    <name>%s</name>\n(.*?)</context>\n" % re.escape(context), text, re.S)
    if ctx:
        body = ctx.group(1)
        old = re.search(r"    <message>\n        <source>%s</source>\n.*?</message>\n" % re.escape(esc(source)), body,
                        re.S)
        body = body.replace(old.group(0), message) if old else body + message
        text = text[:ctx.start(1)] + body + text[ctx.end(1):]
    else:
        block = "<context>\n    <name>%s</name>\n%s</context>\n" % (context, message)
        text = text.replace("</TS>", block + "</TS>")
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


if __name__ == "__main__":
    if len(sys.argv) not in (4, 5):
        sys.exit(__doc__)
    context, source, chinese = sys.argv[1:4]
    english = sys.argv[4] if len(sys.argv) == 5 else source
    add(catalogues["zh"], context, source, chinese)
    add(catalogues["en"], context, source, english)
