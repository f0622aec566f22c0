// The program's store of the radiometric picture open for analysis and of
// two rule sets: the picture set (the rules stored in the open file) and the
// live set (the rules drawn on the live video, which snapshots copy).
//
// It is the program's only caller of thermcore's picture side: one member per
// library call, guarded by the store's own state, turning the library's
// results into these codes: -1 no picture (or no camera for the live set, or
// a missing argument), -2 the library failed or a size is 0, -3 to -6 as
// listed per member. No messages.
//
// Temperatures handed out are degrees Celsius: thermcore gives rule, hot/cold
// and colour-bar values in the picture's unit, and the store converts them
// back with the picture's unit field.
//
// Threads: the picture side and the picture set belong to the GUI thread
// (thermcore holds one picture for the whole process). The live set is also
// read by the snapshot writer and the device worker, so it sits behind a
// mutex and leaves the store only as copies.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "DefaultInitAllocator.h"
#include "PicRuleList.h"
#include "PicRuleRecord.h"
#include "camsdk.h"
#include "thermcore.h"

namespace enhance {
class EnhanceContext;
}

class ThermalImageData {
public:
    static constexpr int kMaxRules = PicRuleList::kCapacity;
    static constexpr int kIsoThermSize = 20;
    static constexpr int kNoteSize = 1024;  // note field of the picture, NUL included

    // The single instance, created on first use and destroyed at exit.
    static ThermalImageData& getInstance();
    ~ThermalImageData();
    ThermalImageData(const ThermalImageData&) = delete;
    ThermalImageData& operator=(const ThermalImageData&) = delete;

    // ---- The picture ----------------------------------------------------

    // Frees any previous picture, then loads the file: 0, or -2. A refused
    // file keeps none of its bytes, and only one that ends as a picture is
    // read whole.
    int readPicFile(const QString& path);
    // What a file is, told from its first and last bytes alone, before a
    // picture open now is given up for it: a file ending as a picture does
    // (PictureFile; the library may still refuse its content), or why it
    // cannot be one. Reads at most a few dozen bytes, whatever the size.
    enum class FileKind {
        PictureFile,  // ends with the picture's end mark
        Missing,      // no such file
        Unreadable,   // a folder, or it cannot be opened or read
        Empty,        // no bytes
        PlainImage,   // a whole PNG, JPEG or BMP without temperature data
        Truncated,    // starts as a picture and stops short
        NotAPicture,  // anything else
    };
    static FileKind checkPicFile(const QString& path);
    // Releases the library's picture and every buffer of the store; drops the
    // picture set's flags and the size.
    void freePic();
    // freePic, keeping the buffers' memory for the next picture: opening one
    // picture after another does not allocate them anew.
    void closePic();
    bool isLoaded() const { return loaded_; }
    // Bytes of memory the store's picture buffers hold, used or kept for the
    // next picture (the library's own picture and work planes not counted).
    size_t heldBytes() const;
    QString getPicPath() const { return picPath_; }

    // Size and format from the picture's headers.
    int getPicHeaderInfo();
    void getPicSize(QSize& size) const { size = QSize(width_, height_); }
    // The raw frame's 8-bit picture and the temperature of every pixel, in
    // one pass over the frame: -2 size 0, -3 no memory, -4 no frame of the
    // header's size, -5 enhancement failed.
    int getThermalGraph();
    // The temperature of every pixel, in C, again: after the picture's
    // parameters changed.
    int getPixelsTemperature();
    // Appends the width * height pixel temperatures row by row; -1 without them.
    int getTemperList(std::vector<float>& list) const;

    // Rule temperatures, in C. Needs the pixel temperatures.
    int getRuleRegionTemper(const RuleRegionParam* rule, HM_RuleTemper* result);
    // The whole picture's average, maximum and minimum, in C; measured once
    // until the picture, its parameters or its rules are set again (or the
    // pixel temperatures asked for again).
    int getHotColdTemper(HM_RuleTemper* record);
    // Refreshes the stored minimum and maximum (zeroed first): 0 or -1.
    int updateHotColdTemper();
    float getMinTemper() const { return minTemper_; }
    float getMaxTemper() const { return maxTemper_; }
    // Colour-bar range {maximum, minimum} in C; {0, 0} asks for the picture's
    // own range.
    int getPicColorBarRange(float range[2]);
    int setPicColorBarRange(const float range[2]);

    // Palette indices: the smallest and largest value of the 8-bit picture.
    // -2 size 0, -3 no 8-bit picture yet.
    int calcPaletteRange();
    int getPaletteIndexLow() const { return idxLow_; }
    int getPaletteIndexHigh() const { return idxHigh_; }
    // idxLow + (max(t, min) - min) * (idxHigh - idxLow) / (max - min),
    // truncated, at least 0; idxLow for a uniform picture; -1 without one.
    int temperToPaletteIndex(float celsius) const;

    // Palette strip: a 256 x 1, 24-bit BMP in memory of the colour type's
    // palette over the grey levels 0..255. paletteLow/paletteHigh are the
    // palette levels that the grey window lowIndex..highIndex is stretched
    // onto (ColorizeGray8). flag is reserved and must be 0. *out points into
    // the store (valid until the next call or freePic), *outLength is its
    // size; on failure null, 0 and -1. Needs no picture.
    int getPaletteBmp(int colorType, int paletteLow, int paletteHigh, int lowIndex, int highIndex, int flag,
                      const uint8_t** out, int* outLength);
    // Mode 0 colours the 8-bit picture (grey window lowIndex..highIndex over
    // the whole palette), keeps it as the display image and writes it as a
    // 24-bit BMP; other modes do nothing and return 0. -2 size 0, -3
    // colouring failed, -4 no memory, -6 the file was not written.
    int saveImageBmp(const QString& path, int colorType, int mode, int lowIndex, int highIndex);
    // saveImageBmp in two: the colouring into the display image, and the
    // display image written as a 24-bit BMP (-1 when there is none).
    int renderImage(int colorType, int mode, int lowIndex, int highIndex);
    int writeRenderedBmp(const QString& path) const;
    // The same, written on a worker thread while this thread runs meanwhile
    // (run in any case, also when there is nothing to write). Nothing may
    // render or free the picture in meanwhile. error, when given, gets the
    // error number of a failed write (0 when the system gave none).
    int writeRenderedBmp(const QString& path, const std::function<void()>& meanwhile, int* error = nullptr) const;
    // The display image of the last saveImageBmp (B, G, R rows, top down),
    // wrapping the store's buffer: valid until the next rendering or freePic;
    // null before the first. The window shows it without reading the BMP
    // file back.
    QImage renderedImage() const;
    // The same display image as B, G, R, 255 (Format_RGB32): what the
    // window scales into its pixmap's format without a conversion.
    QImage renderedImage32() const;
    // The display image as NV12, converted when first asked for after a
    // rendering (a slider drag renders often and needs none); empty without
    // a display image or memory.
    const std::vector<uint8_t>& getDisplayNv12();
    // Saves the open picture: its PNG part becomes the display image, turned
    // by the picture's flip as the picture is shown, and its information block
    // the one last handed to the library (parameters, rules, isotherm,
    // palette, channel, note); the rest of the file stays byte for byte. The
    // whole file is replaced in one step, and only when it is still the file
    // that was loaded. -1 no picture or the file cannot be read, -2 no end
    // mark, -3 the file is not the loaded picture (changed since it was
    // opened), -4 no display image or PNG encoding failed, -5 no new file can
    // be created beside it, -6 writing it failed. On every failure the file is
    // untouched.
    int savePicAsImage();
    static constexpr int kSaveFileChanged = -3;
    // Why the last save could not write the file (-5, -6): the error number
    // of the call that failed, 0 when none is known.
    int lastSaveError() const { return saveError_; }
    // Test seam: asked after each step of a save; false abandons it there.
    enum class SaveStep { Block, Image, Rename };
    void setSaveInterruptHook(std::function<bool(SaveStep)> hook) { saveHook_ = std::move(hook); }

    // ---- Picture parameters and rules (GUI thread) ------------------------

    int readPicGlobalRuleConfig();
    // The 44-byte global block, or null without a picture or before reading.
    USBSDK_GlobalTemperParam* getPicGlobalRuleConfig();
    int setPicGlobalRuleConfig();

    int readPicRuleConfigInfo();
    // The picture rule set, or null without a picture or before reading.
    PicRuleList* getPicRuleList();
    // Hands the set to the library: its result, or -1.
    int setPicRuleConfigInfo();
    // ruleId = count + 1 into *record, appends a copy; -1 no picture, no set,
    // no record or the set is full.
    int addPicRule(PicRuleRecord* record);
    // Removes the first record with the key and renumbers 1..count.
    int delPicRule(quint32 key);
    // The rule part of the first record with the key, or null.
    PicRuleConfig* findPicRuleById(quint32 key);

    // Isotherm block of the picture, 20 bytes kept whole; the address is
    // never null.
    int readIsoThermParam();
    uint8_t* getIsoThermParam() { return isoTherm_; }
    int setIsoThermParam();

    int getColorType(int32_t* value);
    int setColorType(int32_t value);
    int getChannel(int32_t* value);
    int setChannel(int32_t value);
    // 0 none, 1 upside down, 2 mirrored, 3 both; 0 when the library fails.
    int getFlipDirection();
    // direction 0 reads (-4 on failure), 1 writes *state (-3), other -2.
    int getSetParamsState(int32_t* state, int direction);
    // The note: direction 0 reads it into text (size bytes, NUL-terminated,
    // cut on a character boundary), 1 writes the first size bytes of text up
    // to its NUL (cut to 1023 bytes on a character boundary); the library's
    // result; -1 no picture, no text or size below 1; other directions -2.
    int getSetText(char* text, int size, int direction);

    // ---- Live set (any thread) ---------------------------------------------

    // Copies, present while a camera is connected and the part was written.
    std::optional<USBSDK_GlobalTemperParam> getDevGlobalRuleConfig() const;
    std::optional<PicRuleList> getDevRuleList() const;
    std::optional<PicRuleConfig> findDevRuleById(quint32 key) const;
    // Stores the block (no camera needed): 0, or -1 for null.
    int setDevGlobalRuleConfig(const USBSDK_GlobalTemperParam* block);
    // As addPicRule; needs a connected camera.
    int addDevRule(PicRuleRecord* record);
    int delDevRule(quint32 key);
    // Replaces the rule part of the record with the key, keeping its ruleId:
    // -1 no camera or key, -2 no such record.
    int updateDevRule(quint32 key, const PicRuleConfig& rule);

private:
    ThermalImageData();
    void freeBuffers();
    void emptyBuffers();
    // The picture's unit field: 0 C, 1 F, other K.
    int32_t pictureUnit() const;
    void toCelsius(HM_RuleTemper* result) const;
    static bool cameraConnected();

    bool loaded_ = false;
    int width_ = 0;
    int height_ = 0;
    int yuvFormat_ = -1;
    // Buffers sized again for every picture and then written whole.
    template <typename T>
    using Buffer = std::vector<T, DefaultInitAllocator<T>>;

    // The enhancement's work planes, kept from picture to picture.
    std::unique_ptr<enhance::EnhanceContext> enhance_;
    Buffer<uint8_t> grey_;             // 8-bit picture of the raw frame
    std::vector<uint8_t> nv12_;        // display image as NV12, once asked for
    bool nv12Stale_ = true;            // nv12_ is not that of the display image
    Buffer<uint8_t> displayBgrx_;      // display image as B, G, R, 255: what a rendering writes
    // The display image as B, G, R, made from displayBgrx_ when a file or a
    // conversion first asks for it: a slider drag renders at every step and
    // shows each rendering without it.
    mutable Buffer<uint8_t> displayBgr_;
    mutable bool bgrStale_ = true;
    // Whether there is a display image of the picture; displayRgb also makes
    // displayBgr_ that image (false when there is no memory for it).
    bool rendered() const;
    bool displayBgrReady() const;
    uint8_t identity_[256];
    std::vector<uint8_t> paletteBmp_;

    bool pixelTempValid_ = false;
    Buffer<float> pixelTemp_;

    uint8_t yuvHeaderTail_[40] = {};  // header 1 from its offset 32
    float scale_ = 1.0f;

    // The whole picture's measurement as the library gives it (the
    // picture's unit), until the picture or its parameters change.
    std::optional<HM_RuleTemper> hotCold_;
    float minTemper_ = 0.0f;
    float maxTemper_ = 0.0f;
    int idxLow_ = 0;
    int idxHigh_ = 0;

    bool picGlobalValid_ = false;
    USBSDK_GlobalTemperParam picGlobal_ = {};
    bool picRulesValid_ = false;
    PicRuleList picRules_ = {};

    mutable std::mutex liveMutex_;
    bool devGlobalValid_ = false;
    USBSDK_GlobalTemperParam devGlobal_ = {};
    bool devRulesValid_ = false;
    PicRuleList devRules_ = {};

    QString picPath_;
    uint8_t isoTherm_[kIsoThermSize] = {};

    // The file as loaded or last saved, whole; its memory is kept for the
    // next picture.
    Buffer<char> fileBytes_;
    bool fileKnown_ = false;
    std::function<bool(SaveStep)> saveHook_;
    int saveError_ = 0;
};
