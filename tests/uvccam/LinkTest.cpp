// The shared library as a host loads it: every export found by name.
#include <dlfcn.h>

#include <gtest/gtest.h>

namespace {

TEST(UvccamLink, EveryExportIsFoundByName)
{
    void* library = dlopen(UVCCAM_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    for (const char* name :
         {"GetUsbDeviceNum", "GetUsbDeviceNumEx", "OpenUSBCam", "InitUSBCam", "RegisterUSBStreamCallBack",
          "CloseUSBStreaming", "CloseUSBCam", "UinitUSBCam", "GetPropertyRang", "SetPropertyVaule",
          "GetExtensionUnitProperty", "SetExtensionUnitProperty", "SendDeviceData", "RecvDeviceData", "SetLogTrace"})
        EXPECT_NE(dlsym(library, name), nullptr) << name;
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

}  // namespace
