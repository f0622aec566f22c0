// The simulated camera's frames: the device's scene at the frame's number,
// its raw frame and radiometric block (current or earlier layout), and the
// display frame under the device's working image settings. A sleeping
// camera shows its closed shutter; while the shutter closes for an FFC the
// last frame is repeated.
//
// The device's state is copied once per frame under the layer's state
// mutex; the renderers keep their caches between frames, so a frame
// allocates nothing unless its size changed. The raw frame is kept between
// frames too: the still part of the scene, with the camera's corrections, is
// made once per scene and corrections change, and each frame only restores
// the rows the hot disc left and draws it where it is now.
#pragma once

#include <cstdint>
#include <mutex>
#include <utility>
#include <vector>

#include "FrameSource.h"
#include "SimDevice.h"
#include "SimDisplay.h"
#include "SimRadiometry.h"
#include "SimScene.h"
#include "simcam.h"

namespace camsdk {

class CamLayer;

class SceneFrameSource : public FrameSource {
public:
    // Made under the layer's state mutex, for one of its devices; layer and
    // device outlive the source (neither is ever destroyed). openUs is the
    // simulator time the session opened, whose age warms the housing.
    SceneFrameSource(CamLayer& layer, const SimDevice& device, int64_t openUs);

    bool produce(uint64_t n, int64_t tUs, Frame& frame) override;
    int fps() const override;
    int64_t wakeDelayUs() const override;
    bool truth(int x, int y, float* celsius) const override;

private:
    // What a frame takes from the device.
    struct Snapshot {
        int width = 0, height = 0, fps = 25, redunType = 1, fault = 0;
        bool withRaw = false, sleeping = false, shutter = false;
        double housingOffset = 0.0;
        SimDevice::Settings settings;
        SIMCAM_Scene scene{};
        // What the camera corrects: listed and automatically removed pixels
        // (x, y) and columns.
        std::vector<std::pair<int, int>> correctedPixels;
        std::vector<int> correctedColumns;
    };

    // False when the device delivers nothing (streaming off).
    bool snapshot(int64_t tUs, Snapshot* s) const;
    // Hands changed settings and scene to the renderers.
    void apply(const Snapshot& s);
    void renderAwake(const Snapshot& s, uint64_t n, Frame& frame, RedunData* block);
    void renderSleeping(const Snapshot& s, int64_t tUs, Frame& frame, RedunData* block);
    // The still part with the corrections, when the scene, the size or the
    // corrections changed.
    void updateStill(const Snapshot& s);
    // Listed pixels and columns take the mean of their nearest valid left
    // and right neighbours, after the defects; row y of a raw frame w wide.
    void correctRow(uint16_t* row, int y, int w) const;
    // Calls f(first, last) for every run of neighbouring corrected pixels
    // of row y, left to right.
    template <typename F>
    void forEachRun(int y, F f) const;
    // The block after the raw words, in the device's layout.
    void writeBlock(const Snapshot& s, const RedunData& block, Frame& frame) const;

    CamLayer& layer_;
    const int device_;
    const int64_t openUs_;
    const SimDevice& liveDevice_;  // its atomics only

    // Frame thread only.
    SimScene scene_;
    SimRadiometry radiometry_;
    SimDisplay display_;
    bool applied_ = false;
    // The still part with the corrections applied, and what it was made from.
    std::vector<uint16_t> still_;
    bool stillValid_ = false;
    uint64_t stillRevision_ = 0;  // bumped by every rebuild
    uint64_t stillFrom_ = 0;      // the radiometry's still revision
    std::vector<std::pair<int, int>> stillPixels_;
    std::vector<int> stillColumns_;
    // Corrected columns of each row, ascending: row y's are
    // fixX_[fixStart_[y] .. fixStart_[y + 1]).
    std::vector<int> fixStart_;
    std::vector<int> fixX_;
    // The frame's raw words (at rawKept_) hold still_ except in moved_.
    const uint16_t* rawKept_ = nullptr;
    bool rawOnStill_ = false;
    SimScene::PixelRect moved_{0, 0, 0, 0};
    // The last rendered frame's number, and what this one changed from it
    // (unknown after a full rebuild).
    bool haveLast_ = false;
    uint64_t lastSeq_ = 0;
    bool changedKnown_ = false;
    SimScene::PixelRect changed_{0, 0, 0, 0};
    SimDevice::Settings appliedSettings_;
    SIMCAM_Scene appliedScene_{};
    bool haveFrame_ = false;

    mutable std::mutex shownMutex_;
    SimScene shown_;  // the scene of the last produced frame
    bool shownValid_ = false;
};

}  // namespace camsdk
