// What a shared library hands to the dynamic linker, read straight from its
// file: the names of the defined global and weak symbols of its .dynsym.
#pragma once

#include <set>
#include <string>

// Empty when the file cannot be read as a 64-bit ELF file.
std::set<std::string> definedDynamicSymbols(const std::string& path);
