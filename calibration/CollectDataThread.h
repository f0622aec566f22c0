// The reader of the "Temp Params" dialog: reads the full calibration's
// collect configuration and collect table from the camera on a thread of
// its own, so the dialog stays responsive while the camera answers. It
// calls the camera through the facade (which keeps a refused read's code),
// outside any device-command worker.
//
// The thread owns no widgets. Its owner starts it, and once finished() has
// arrived takes the two records by value from result(). A record whose read
// failed is all zero and marked as failed, so it never passes for data of
// the camera nor keeps what an earlier read left.
#pragma once

#include <QByteArray>
#include <QThread>

class CollectDataThread : public QThread {
    Q_OBJECT
public:
    // The camera calls of the two reads, as the facade keeps their failures.
    static constexpr const char* kConfigRead = "GetFullCalibrationCollectConfig";
    static constexpr const char* kTableRead = "GetFullCalibrationCollectTable";

    // What one run read.
    struct Result {
        QByteArray config;  // the 416-byte collect configuration
        QByteArray table;   // the 2124-byte collect table
        bool configOk = false;
        bool tableOk = false;
    };

    explicit CollectDataThread(QObject* parent = nullptr);
    // Waits without a time limit for a read that is still running.
    ~CollectDataThread() override;

    // The last run's records; valid once finished() has arrived, until the
    // next start.
    Result result() const { return result_; }

protected:
    void run() override;

private:
    Result result_;  // written by run() only, read by the owner after finished()
};
