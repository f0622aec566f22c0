#!/usr/bin/env python3
"""The census of the settings door.

Finds every place outside core/ that stores a value into Config.ini through
one of ConfigManager's writers, and checks that each looks at what the store
kept (its answer is not dropped) and has a row in the store-failure table: a
test instance named StoreRows/<fixture>.<test>/<site> in one of the test
programs, which drives the place's page with the store failing and checks the
message that stays and the control.

The writers are read from core/ConfigManager.cpp: every member that reaches
the checked store (store()) or writes the settings object itself, so a writer
added later is counted with the others.

A site is named <Key>__<file stem> (TemperUnit__QGlobalThermalSetting): the
key is the string the call passes, or the string a constant of the file
holds; a call whose key cannot be read is named after the function around it.

  store_census.py SOURCE_DIR TEST_PROGRAM_DIR     check, exit 1 when a site fails
  store_census.py --list SOURCE_DIR               print the sites with where they are
  store_census.py --self-test SOURCE_DIR          a page storing outside the rules is caught
"""
import os
import re
import sys

import census_rows

# Folders outside the program's own code, and the store's own folder.
OUTSIDE = ("core",) + census_rows.OUTSIDE
# Writers that name their key themselves.
IMPLIED_KEY = {"setLanguage": "Language"}


def bodies(text):
    """ConfigManager's member definitions: name -> body."""
    out = {}
    for m in re.finditer(r"^[\w:<>*& ]*?\bConfigManager::(\w+)\s*\([^;{]*?\)\s*(?:const\s*)?\{", text, re.M):
        depth, i = 1, m.end()
        while depth and i < len(text):
            depth += {"{": 1, "}": -1}.get(text[i], 0)
            i += 1
        out.setdefault(m.group(1), "")
        out[m.group(1)] += text[m.end():i]
    return out


def writers(src):
    """The public members of ConfigManager that write Config.ini."""
    text = census_rows.strip_comments(open(os.path.join(src, "core/ConfigManager.cpp"), encoding="utf-8").read())
    found = bodies(text)
    header = census_rows.strip_comments(open(os.path.join(src, "core/ConfigManager.h"), encoding="utf-8").read())
    private = header[header.find("private:"):]
    hidden = set(re.findall(r"\b(\w+)\s*\(", private))
    out = {n for n, b in found.items() if re.search(r"(?<![\w>.])store\s*\(\s*\)|settings_->(setValue|remove)\b", b)}
    grown = True
    while grown:
        more = {n for n, b in found.items() if n not in out and any(re.search(r"\b%s\s*\(" % w, b) for w in out)}
        grown = bool(more)
        out |= more
    return sorted(n for n in out if n not in hidden and n != "ConfigManager")


def program_files(src):
    return census_rows.program_files(src, OUTSIDE)


def receivers(text):
    """The expressions a file reaches the store by."""
    out = [r"ConfigManager\s*::\s*getInstance\s*\(\s*\)"]
    for name in re.findall(r"\bConfigManager\s*&\s*(\w+)\s*\(\s*\)\s*\{", text):
        out.append(r"\b%s\s*\(\s*\)" % name)
    for name in re.findall(r"\bConfigManager\s*[&*]\s*(\w+)\s*[=;,)]", text):
        out.append(r"\b%s\b" % name)
    for name in re.findall(r"\bauto\s*[&*]\s*(\w+)\s*=\s*&?\s*ConfigManager\s*::\s*getInstance", text):
        out.append(r"\b%s\b" % name)
    return out


def arguments(text, start):
    """The top-level arguments of the call whose '(' is at start."""
    depth, args, cur, i = 0, [], "", start
    while i < len(text):
        c = text[i]
        if c in "([{":
            depth += 1
            if depth == 1:
                i += 1
                continue
        elif c in ")]}":
            depth -= 1
            if depth == 0:
                args.append(cur.strip())
                return args
        elif c == "," and depth == 1:
            args.append(cur.strip())
            cur = ""
            i += 1
            continue
        cur += c
        i += 1
    return args


def key_of(text, writer, args):
    if writer in IMPLIED_KEY:
        return IMPLIED_KEY[writer]
    if len(args) < 2:
        return None
    arg = args[1]
    literal = re.fullmatch(r'(?:QStringLiteral|QLatin1String|QString)?\s*\(?\s*"(\w+)"\s*\)?', arg)
    if literal:
        return literal.group(1)
    if re.fullmatch(r"\w+", arg):
        const = re.search(r"\b%s(?:\[\])?\s*(?:=|\{)\s*(?:QStringLiteral\()?\"(\w+)\"" % arg, text)
        if const:
            return const.group(1)
    return None


def enclosing(text, pos):
    funcs = list(re.finditer(r"^(?=\S)[\w:<>*& ]*?\b\w+::(\w+)\s*\(", text[:pos], re.M))
    return funcs[-1].group(1) if funcs else "file"


def ignored(text, recv_start):
    """Whether the statement drops the call's answer."""
    start = max(text.rfind(c, 0, recv_start) for c in ";{}") + 1
    prefix = " ".join(text[start:recv_start].split())
    if prefix in ("", "(void)", "static_cast<void>(", "else", "do"):
        return True
    # A statement of its own after a condition: if (…) config.setValue(…);
    return bool(re.fullmatch(r"(?:else\s+)?(?:if|for|while)\s*\(.*\)", prefix))


def sites(src):
    names = writers(src)
    found = {}
    for path in program_files(src):
        text = census_rows.strip_comments(open(os.path.join(src, path), encoding="utf-8").read())
        stem = os.path.splitext(os.path.basename(path))[0]
        for recv in receivers(text):
            pattern = re.compile(r"(%s)\s*(?:\.|->)\s*(%s)\s*\(" % (recv, "|".join(names)))
            for m in pattern.finditer(text):
                args = arguments(text, m.end() - 1)
                key = key_of(text, m.group(2), args) or enclosing(text, m.start())
                line = text.count("\n", 0, m.start()) + 1
                where = "%s:%d" % (path, line)
                site = found.setdefault("%s__%s" % (key, stem), {"where": [], "ignored": []})
                if where not in site["where"]:
                    site["where"].append(where)
                    if ignored(text, m.start()):
                        site["ignored"].append(where)
    return found


def self_test(src):
    """Copies the store beside a made-up page that stores in each way the
    census must tell apart, and checks what it finds."""
    with census_rows.copied_tree(src, ("core/ConfigManager.h", "core/ConfigManager.cpp"), {}) as tree:
        # A writer added to the store later is a writer too.
        with open(os.path.join(tree, "core/ConfigManager.cpp"), "a") as f:
            f.write("\nbool ConfigManager::setUnit(int unit)\n{\n    return setValue(kGroup, \"Unit\", unit);\n}\n")
        with open(os.path.join(tree, "core/ConfigManager.h"), "a") as f:
            f.write("\n// bool setUnit(int unit) is public\n")
        os.makedirs(os.path.join(tree, "video"))
        with open(os.path.join(tree, "video", "QNewPage.cpp"), "w") as f:
            f.write("namespace {\nconst char* const kRulesKey = \"SaveRules\";\n"
                    "ConfigManager& config()\n{\n    return ConfigManager::getInstance();\n}\n}\n"
                    "void QNewPage::apply()\n{\n    // config().setValue(kGroup, \"Hidden\", 1) in a comment is no site\n"
                    "    config().setValue(ConfigManager::kGroup, kRulesKey, 1);\n"
                    "    if (!ConfigManager::getInstance().setValueOrKeepStored(ConfigManager::kGroup, "
                    "QStringLiteral(\"ReportPath\"), path_))\n        tell();\n"
                    "    ConfigManager& store = ConfigManager::getInstance();\n"
                    "    const ConfigManager::Kept kept = store.keep(ConfigManager::kGroup, \"TemperUnit\", 1,\n"
                    "                                                ConfigManager::Refused::kDrop);\n"
                    "    if (ready_) store.setLanguage(1);\n"
                    "    store.setUnit(2);\n    spin_->setValue(3);\n}\n")
        found = {k: bool(v["ignored"]) for k, v in sites(tree).items() if k.endswith("QNewPage")}
    wanted = {"SaveRules__QNewPage": True, "ReportPath__QNewPage": False, "TemperUnit__QNewPage": False,
              "Language__QNewPage": True, "apply__QNewPage": True}
    print("self-test: found %s" % sorted(found.items()))
    return 0 if found == wanted else 1


def list_sites(src):
    print("writers: %s" % " ".join(writers(src)))
    for key, site in sorted(sites(src).items()):
        print("%-50s %s%s" % (key, " ".join(site["where"]), "  (answer dropped)" if site["ignored"] else ""))


def check(src, tests):
    found = sites(src)
    held = census_rows.rows(tests, "StoreRows")
    dropped = sorted(k for k, v in found.items() if v["ignored"])
    print("settings door census: %d sites, %d with a store-failure row" % (len(found), len(set(found) & set(held))))
    unmatched = census_rows.tell_unmatched(found, held, "store-failure row", where=lambda s: " ".join(s["where"]))
    for key in dropped:
        print("the store's answer is dropped at %s (%s)" % (key, " ".join(found[key]["ignored"])))
    return 1 if unmatched or dropped else 0


if __name__ == "__main__":
    sys.exit(census_rows.run(sys.argv, __doc__, self_test, list_sites, check))
