/*
 * Reads the whole file into memory, checks the ELF magic and the 64-bit class, then walks the
 * section headers for each SHT_DYNSYM table. Each table's sh_link names its string table, from
 * which the names of defined global and weak symbols are collected into a sorted set.
 */
#include "DynamicSymbols.h"

#include <elf.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

std::set<std::string> definedDynamicSymbols(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    const std::vector<char> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::set<std::string> names;
    if (file.size() < sizeof(Elf64_Ehdr) || std::memcmp(file.data(), ELFMAG, SELFMAG) != 0 ||
        file[EI_CLASS] != ELFCLASS64)
        return names;
    Elf64_Ehdr header;
    std::memcpy(&header, file.data(), sizeof header);
    const auto section = [&](size_t i) {
        Elf64_Shdr s{};
        const size_t at = header.e_shoff + i * sizeof(Elf64_Shdr);
        // A header that would run past the file's end stays zero-filled, so its type never matches
        // SHT_DYNSYM.
        if (at + sizeof s <= file.size()) std::memcpy(&s, file.data() + at, sizeof s);
        return s;
    };
    for (size_t i = 0; i < header.e_shnum; ++i) {
        const Elf64_Shdr symbols = section(i);
        if (symbols.sh_type != SHT_DYNSYM) continue;
        const Elf64_Shdr strings = section(symbols.sh_link);
        // Entry 0 of every symbol table is the reserved null symbol, so counting starts at 1.
        for (size_t k = 1; k < symbols.sh_size / sizeof(Elf64_Sym); ++k) {
            Elf64_Sym sym;
            const size_t at = symbols.sh_offset + k * sizeof sym;
            if (at + sizeof sym > file.size()) break;
            std::memcpy(&sym, file.data() + at, sizeof sym);
            const int binding = ELF64_ST_BIND(sym.st_info);
            // SHN_UNDEF marks an import the library needs rather than one it defines, and local
            // bindings are not visible to the dynamic linker.
            if (sym.st_shndx == SHN_UNDEF || (binding != STB_GLOBAL && binding != STB_WEAK)) continue;
            if (strings.sh_offset + sym.st_name >= file.size()) continue;
            names.insert(std::string(file.data() + strings.sh_offset + sym.st_name));
        }
    }
    return names;
}
