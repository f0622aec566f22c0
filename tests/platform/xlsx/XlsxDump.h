// Reads an .xlsx back the way a spreadsheet program does, through python3's
// zipfile and its XML parser (xlsx_dump.py): the zip's members, the column
// widths and every cell with its kind, number format and value.
#pragma once

#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace xlsxtest {

struct Cell {
    std::string kind;    // "n", "inline", "shared" or the t attribute
    std::string format;  // number format code, "-" for General; spaces as '_'
    std::string value;   // the number as written, or the text
};

struct Dump {
    bool ok = false;  // python ran and found a zip
    std::vector<std::string> parts;
    std::map<std::string, Cell> cells;  // by reference, "A1"
    std::vector<std::string> columns;   // "<first> <last> <width>"
    bool hasPart(const std::string& name) const
    {
        for (const std::string& p : parts)
            if (p == name) return true;
        return false;
    }
    const Cell& at(const std::string& ref) const
    {
        static const Cell none{"none", "", ""};
        const auto it = cells.find(ref);
        return it == cells.end() ? none : it->second;
    }
};

inline Dump readXlsx(const std::string& path)
{
    Dump dump;
    const std::string command = "python3 '" XLSX_DUMP_SCRIPT "' '" + path + "' 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return dump;
    std::string text;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) text.append(buffer, n);
    dump.ok = pclose(pipe) == 0;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string tag;
        words >> tag;
        if (tag == "parts") {
            std::string p;
            while (words >> p) dump.parts.push_back(p);
        } else if (tag == "col") {
            std::string rest;
            std::getline(words, rest);
            dump.columns.push_back(rest.substr(rest.find_first_not_of(' ')));
        } else if (tag == "cell") {
            std::string ref;
            Cell c;
            words >> ref >> c.kind >> c.format;
            std::getline(words, c.value);
            if (!c.value.empty() && c.value[0] == ' ') c.value.erase(0, 1);
            dump.cells[ref] = c;
        }
    }
    return dump;
}

}  // namespace xlsxtest
