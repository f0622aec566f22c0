// fusion and FUSION_getXY: the visible picture and the camera's thermal JPEG
// fused onto the 1280 x 960 canvas. The only part of the fusion that needs
// OpenCV (to decode the two picture files).
#include <opencv2/core.hpp>
#include <opencv2/imgcodecs.hpp>

#include <cstdio>
#include <mutex>
#include <new>
#include <vector>

#include "FailureLine.h"
#include "Fusion.h"
#include "FusionCanvas.h"
#include "FusionColour.h"
#include "FusionRuntime.h"
#include "ThermalJpegReader.h"
#include "fusionlib.h"

namespace fusionlib {

namespace {

// The registration of the last thermal JPEG read successfully, kept from one
// call to the next (all zero at load). Hosts may call fusion from several
// threads.
std::mutex gParamsMutex;
FusionParams gFusionParams{};

constexpr int32_t kCanvasSize[2] = {kCanvasWidth, kCanvasHeight};

// Thermal points are stored in cells of 8 pixels; the cell's centre.
int64_t cellCentre(int32_t cell)
{
    return int64_t(cell) * 8 + 4;
}

// A picture file as I420; false when OpenCV cannot decode it or it is
// smaller than the fusion takes.
bool loadI420(const char* path, std::vector<uint8_t>& i420, int& width, int& height)
{
    // OpenCV warns on standard error about a file it cannot open; the
    // library's own line says it.
    FILE* file = std::fopen(path, "rb");
    if (file == nullptr) return false;
    std::fclose(file);
    const cv::Mat picture = cv::imread(path, cv::IMREAD_COLOR | cv::IMREAD_IGNORE_ORIENTATION);
    if (picture.empty() || picture.type() != CV_8UC3 || picture.cols < 2 || picture.rows < 2) return false;
    width = picture.cols;
    height = picture.rows;
    i420.resize(i420Bytes(width, height));
    rgb24ToI420(picture.data, width, height, picture.step[0], PixelOrder::Bgr, i420.data());
    return true;
}

int fuseFiles(const char* visiblePath, const char* thermalJpegPath, float alpha, int useEdges, uint8_t* outBgr)
{
    if (visiblePath == nullptr || thermalJpegPath == nullptr || outBgr == nullptr)
        return failureLine("the ptr is NULL \n");

    // A failed read ends here: fusing with the registration of some earlier
    // picture would place this one wrongly without a word.
    ThermalJpegInfo info;
    const ThermalJpegResult read = readThermalJpegFile(thermalJpegPath, info);
    std::printf("readHeatMap:%d\n", int(read));
    if (read != kThermalJpegOk) return int(read);
    {
        const std::lock_guard<std::mutex> lock(gParamsMutex);
        gFusionParams = info.params;
    }
    const FusionParams& p = info.params;

    std::vector<uint8_t> visible, thermal, fused, canvas;
    int vw = 0, vh = 0, tw = 0, th = 0;
    if (!loadI420(visiblePath, visible, vw, vh) || !loadI420(thermalJpegPath, thermal, tw, th))
        return failureLine("can't load picture file\n");
    fused.resize(visible.size());
    canvas.resize(i420Bytes(kCanvasWidth, kCanvasHeight));

    const int result = runFusion({visible.data(), vw, vh}, {thermal.data(), tw, th}, p[0], p[1], cellCentre(p[2]),
                                 cellCentre(p[3]), p[4], p[5], cellCentre(p[6]), cellCentre(p[7]), useEdges != 0, alpha,
                                 fused.data());
    if (result < 0) return result;
    placeOnCanvas(fused.data(), vw, vh, canvasWindow(p), canvas.data());
    i420ToBgr24(canvas.data(), kCanvasWidth, kCanvasHeight, outBgr);
    return 0;
}

}  // namespace

FusionParams currentFusionParams()
{
    const std::lock_guard<std::mutex> lock(gParamsMutex);
    return gFusionParams;
}

}  // namespace fusionlib

int fusion(const char* visiblePath, const char* thermalJpegPath, float alpha, int useEdges, uint8_t* outBgr)
{
    try {
        return fusionlib::fuseFiles(visiblePath, thermalJpegPath, alpha, useEdges, outBgr);
    } catch (const std::bad_alloc&) {
        return fusionlib::failureLine("the ptr is NULL \n");
    } catch (const cv::Exception&) {
        return fusionlib::failureLine("can't load picture file\n");
    }
}

const int32_t* FUSION_getXY(void)
{
    return fusionlib::kCanvasSize;
}
