// The shared library as a host loads it: every export found by name, nothing
// but the header's C functions in its dynamic symbol table, and a dlclose
// that really lets it go.
#include <dlfcn.h>

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "DynamicSymbols.h"

namespace {

// The functions of uvccam.h.
const std::set<std::string> kInterface = {
    "GetUsbDeviceNum",
    "GetUsbDeviceNumEx",
    "OpenUSBCam",
    "InitUSBCam",
    "RegisterUSBStreamCallBack",
    "CloseUSBStreaming",
    "CloseUSBCam",
    "UinitUSBCam",
    "GetPropertyRang",
    "SetPropertyVaule",
    "GetExtensionUnitProperty",
    "SetExtensionUnitProperty",
    "SendDeviceData",
    "RecvDeviceData",
    "SetLogTrace",
};

TEST(UvccamLink, EveryExportIsFoundByName)
{
    void* library = dlopen(UVCCAM_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    for (const std::string& name : kInterface) EXPECT_NE(dlsym(library, name.c_str()), nullptr) << name;
    // The library's own classes stay inside it.
    EXPECT_EQ(dlsym(library, "_ZN6uvccam10uniqueIdOfESt17basic_string_viewIcSt11char_traitsIcEE"), nullptr);

    auto setLogTrace = reinterpret_cast<unsigned char (*)()>(dlsym(library, "SetLogTrace"));
    auto uninit = reinterpret_cast<int (*)()>(dlsym(library, "UinitUSBCam"));
    ASSERT_TRUE(setLogTrace && uninit);
    EXPECT_EQ(setLogTrace(), 1);
    EXPECT_EQ(uninit(), 0);
    EXPECT_EQ(setLogTrace(), 1);
    dlclose(library);
}

TEST(UvccamLink, OnlyTheHeadersFunctionsLeaveTheLibrary)
{
    const std::set<std::string> exported = definedDynamicSymbols(UVCCAM_LIBRARY_PATH);
    ASSERT_FALSE(exported.empty()) << UVCCAM_LIBRARY_PATH;
    for (const std::string& name : kInterface) EXPECT_EQ(exported.count(name), 1u) << name << " missing";
    // No C++ name at all: standard library instantiations, type information
    // and unique objects would each tie the library to the process.
    for (const std::string& name : exported) EXPECT_EQ(kInterface.count(name), 1u) << name << " leaves the library";
}

TEST(UvccamLink, DlcloseUnmapsTheLibrary)
{
    void* library = dlopen(UVCCAM_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    auto setLogTrace = reinterpret_cast<unsigned char (*)()>(dlsym(library, "SetLogTrace"));
    auto uninit = reinterpret_cast<int (*)()>(dlsym(library, "UinitUSBCam"));
    ASSERT_TRUE(setLogTrace && uninit);
    EXPECT_EQ(setLogTrace(), 1);
    EXPECT_EQ(uninit(), 0);
    ASSERT_EQ(dlclose(library), 0) << dlerror();

    // Still mapped, a no-load open would hand the same library back.
    void* again = dlopen(UVCCAM_LIBRARY_PATH, RTLD_NOW | RTLD_NOLOAD);
    EXPECT_EQ(again, nullptr) << "the library stays in the process after its last dlclose";
    if (again) dlclose(again);
}

}  // namespace
