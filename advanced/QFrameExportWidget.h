// The frame export section of the factory settings page: writes a chosen
// number of live frames of the connected camera into files, RAW thermal
// data, YUV picture data or both, through the frame dump channels of
// DeviceSdkWrapper, which the live view's frame handler feeds. A wait dialog
// covers the page while the dumps run; a check every second reports a dump
// that stopped receiving data while the other one still progresses, and
// offers to stop the export when no dump got a frame for kSilentChecks
// checks (a camera that stays connected but stops sending); the question
// goes at the first frame written again. Escape on the wait dialog stops the
// export. The end of the export is told: the frames saved, or what a dump
// that stopped short saved and why, and the damaged frames each dump left
// out (the files hold whole frames only).
//
// Threads: the slots run on the GUI thread. The progress callbacks run on the
// thread that delivers frames (on the GUI thread when the live view closes
// the channels); they only store the atomics below and post the end of the
// export to the GUI thread.
#pragma once

#include <QWidget>

#include <atomic>

#include "core/DeviceSdkWrapper.h"

class QCheckBox;
class QCustomLineEdit;
class QLabel;
class QLoadingMsgDlg;
class QPushButton;
class QSelLineEdit;
class QTimer;

class QFrameExportWidget : public QWidget {
    Q_OBJECT
public:
    // Stall check period, ms; highest frame count of one export.
    static constexpr int kCheckPeriodMs = 1000;
    static constexpr int kMaxFrames = 1000;
    // Checks in a row without a frame for any dump before the user is asked
    // whether to stop.
    static constexpr int kSilentChecks = 3;
    // The least width of the label column, so the section's rows line up
    // with the factory page's rows above it.
    static constexpr int kLabelColumnWidth = 110;

    explicit QFrameExportWidget(QWidget* parent = nullptr);
    // Closes the dumps this page still runs, so no callback reaches it later.
    ~QFrameExportWidget() override;

    // The files of the export started last (empty before the first).
    QString rawFilePath() const { return rawFilePath_; }
    QString yuvFilePath() const { return yuvFilePath_; }
    bool isChecking() const;

public slots:
    void saveBtnSlot();
    void checkSaveFrameDataTimerSlot();
    void browsePathBtnSlot();
    void setOpenSavePathBtnSlot();
    // Ends the running dumps where they are; the end is told as for a dump
    // that stopped short.
    void setStopExportSlot();

protected:
    void changeEvent(QEvent* event) override;

private slots:
    // GUI thread: both dumps ended.
    void setDumpsEndedSlot();
    // GUI thread: a frame was written while the question whether to stop
    // was open.
    void framesCameBackSlot();

private:
    // Per dump type: what the page knows of it.
    struct DumpState {
        std::atomic<int> active{0};
        std::atomic<int> count{0};
        int lastSeen = 0;
        bool started = false;  // by the current export, until its end is told
        // Its file ends in an unfinished frame (a write or close failed).
        std::atomic<bool> partial{false};
        // It ended when the camera's frames changed size.
        std::atomic<bool> sizeChanged{false};
        // Frames it left out as not whole, and how many of them the last
        // check had seen.
        std::atomic<int> leftOut{0};
        int leftOutSeen = 0;
    };

    static void rawDumpProgress(int count, int total, void* user, int finished);
    static void yuvDumpProgress(int count, int total, void* user, int finished);
    // Starts one channel of the current export; false when it did not start.
    // A dump that did not start: failure, with the file and the disk's cause
    // when its file could not be made.
    void tellNotStarted(const QString& failure, const QString& path, int type);
    bool startDump(DumpState& state, const QString& path, DeviceSdkWrapper::FrameDumpCallback callback, int type);
    void dumpProgress(DumpState& own, const DumpState& other, int count, int total, int finished);
    // Tells how the dumps of the current export ended: all frames written,
    // or how many of them each dump that stopped short wrote.
    void reportEnd();
    // What the dump of this type left out, and why, as a sentence; empty
    // when it left out nothing.
    QString leftOutText(int type, const char* name) const;
    // No dump got a frame for a while: asks whether to stop.
    void askToStop();
    // Takes the open question back, once.
    void withdrawQuestion();

    void initUI();
    void initConnect();
    void retranslateText();
    void notice(const QString& text);

    QLabel* exportFrameDataLabel_;      // child
    QLabel* saveTypeLabel_;             // child
    QCheckBox* rawDataCheckBox_;        // child
    QCheckBox* yuvDataCheckBox_;        // child
    QLabel* saveFrameNumLabel_;         // child
    QCustomLineEdit* frameNumEdit_;     // child
    QLabel* savePathLabel_;             // child
    QSelLineEdit* savePathEdit_;        // child
    QPushButton* openSavePathBtn_;      // child
    QPushButton* saveBtn_;              // child
    QLoadingMsgDlg* waitDlg_;           // child
    QTimer* checkTimer_;                // child

    DumpState raw_;
    DumpState yuv_;
    int wanted_ = 0;
    int silentChecks_ = 0;  // checks in a row in which no dump progressed
    bool asking_ = false;   // the question whether to stop is open
    // Raised while the question is open: the frame thread posts the first
    // frame written then, so the question goes at once. The check timer
    // cannot take it back: the question runs its loop inside the timer's
    // own tick, and a timer does not tick again inside its own slot.
    std::atomic<bool> awaitingFrame_{false};
    bool questionWithdrawn_ = false;
    bool stoppedByUser_ = false;
    QString rawFilePath_;
    QString yuvFilePath_;
};
