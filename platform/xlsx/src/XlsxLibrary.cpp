#include "XlsxLibrary.h"

#include <dlfcn.h>
#include <locale.h>

#include <string>

namespace {

// Debian 12's libxlsxwriter4.
constexpr const char kLibrary[] = "libxlsxwriter.so.4";

using UseLocale = locale_t (*)(locale_t);
using ErrnoLocation = int* (*)();

struct Loaded {
    XlsxLibrary::Api api;
    UseLocale useLocale = nullptr;          // the namespace's own C library's uselocale
    ErrnoLocation errnoLocation = nullptr;  // and its errno; null: unknown
    bool ok = false;
    std::string error;

    Loaded()
    {
        // A link namespace of its own: libxlsxwriter, its minizip and their
        // dependencies are loaded afresh there and every reference among
        // them resolves there, so neither they nor QuaZip can reach the
        // other's functions, whatever the program has loaded already.
        void* handle = dlmopen(LM_ID_NEWLM, kLibrary, RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            const char* why = dlerror();
            error = std::string("cannot load ") + kLibrary + ": " + (why ? why : "unknown");
            return;
        }
#define CALIDRA_XLSX_RESOLVE(result, name, params)                                 \
    api.name = reinterpret_cast<result(*) params>(dlsym(handle, #name));          \
    if (!api.name) {                                                               \
        error = std::string(kLibrary) + " has no " #name;                        \
        return;                                                                    \
    }
        CALIDRA_XLSX_FUNCTIONS(CALIDRA_XLSX_RESOLVE)
#undef CALIDRA_XLSX_RESOLVE
        // Looked up through the library's handle: the C library of its
        // namespace, not the program's.
        useLocale = reinterpret_cast<UseLocale>(dlsym(handle, "uselocale"));
        if (!useLocale) {
            error = std::string(kLibrary) + ": its C library has no uselocale";
            return;
        }
        errnoLocation = reinterpret_cast<ErrnoLocation>(dlsym(handle, "__errno_location"));
        ok = true;
    }
};

const Loaded& loaded()
{
    static const Loaded library;
    return library;
}

}  // namespace

const XlsxLibrary::Api* XlsxLibrary::api()
{
    const Loaded& library = loaded();
    if (!library.ok) return nullptr;
    // The namespace's C library sets up a thread's character class tables
    // (isspace() and the like, which the library's XML writer uses) only on
    // the thread that loaded it and on threads it starts itself; the
    // program's threads are started by the program's C library. Selecting
    // the global locale sets them up on this thread.
    thread_local bool threadReady = false;
    if (!threadReady) {
        library.useLocale(LC_GLOBAL_LOCALE);
        threadReady = true;
    }
    return &library.api;
}

const char* XlsxLibrary::loadError()
{
    return loaded().error.c_str();
}

int XlsxLibrary::lastErrno()
{
    const Loaded& library = loaded();
    return library.ok && library.errnoLocation ? *library.errnoLocation() : 0;
}

void XlsxLibrary::clearErrno()
{
    const Loaded& library = loaded();
    if (library.ok && library.errnoLocation) *library.errnoLocation() = 0;
}
