// What the shared library hands to the dynamic linker: its plain C
// functions and nothing else (no C++ names, which would tie hosts to our
// compiler and standard library). Read straight from the file's dynamic
// symbol table.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "DynamicSymbols.h"

namespace {

TEST(Exports, OnlyTheCFunctions)
{
    const std::set<std::string> exported = definedDynamicSymbols(FUSIONLIB_SHARED_PATH);
    ASSERT_FALSE(exported.empty()) << FUSIONLIB_SHARED_PATH;
    const std::set<std::string> interface = {
        "colorize",
        "colorize_alarm",
        "yuv2rgb",
        "yuv2bgr",
        "yuv422_rgb",
        "yuv422_bgr",
        "drcTable",
        "fusion",
        "FUSION_getXY",
        "KV_FUSION_RUNTIME_Run",
        "HM_getBprAreaInfo",
        "HM_labelRegions",
        "HM_setBadPixelParams",
        "HM_getBadPixelParams",
        "HM_getNETD_Rmean",
        "HM_getBprResult",
        "HM_calcImgUniformity",
    };
    // The linker's own markers of the data segment's end come along.
    const std::set<std::string> linkerMarks = {"_edata", "_end", "__bss_start"};
    for (const std::string& name : interface) EXPECT_EQ(exported.count(name), 1u) << name << " missing";
    for (const std::string& name : exported)
        EXPECT_TRUE(interface.count(name) || linkerMarks.count(name)) << name << " leaves the library";
}

}  // namespace
