#include "XlsxLibrary.h"

#include <dlfcn.h>

#include <string>

namespace {

// Debian 12's libxlsxwriter4.
constexpr const char kLibrary[] = "libxlsxwriter.so.4";

using OpenFunction = void* (*)(const char*, int);

// The C library's own dlopen. The sanitizer runtimes put a dlopen in front
// of it that refuses RTLD_DEEPBIND (a deep-bound library would reach the C
// library's allocator instead of theirs); libxlsxwriter frees all it
// allocates, so that is harmless here.
OpenFunction systemDlopen()
{
    void* libc = dlopen("libc.so.6", RTLD_NOW | RTLD_NOLOAD);
    void* symbol = libc ? dlsym(libc, "dlopen") : nullptr;
    return symbol ? reinterpret_cast<OpenFunction>(symbol) : &dlopen;
}

struct Loaded {
    XlsxLibrary::Api api;
    bool ok = false;
    std::string error;

    Loaded()
    {
        // Deep binding: libxlsxwriter looks up the zip functions in its own
        // dependencies (minizip) before the program's (QuaZip).
        void* handle = systemDlopen()(kLibrary, RTLD_NOW | RTLD_LOCAL | RTLD_DEEPBIND);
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
    return loaded().ok ? &loaded().api : nullptr;
}

const char* XlsxLibrary::loadError()
{
    return loaded().error.c_str();
}
