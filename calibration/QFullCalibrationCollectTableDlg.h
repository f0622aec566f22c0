// The read-only "Temp Params" dialog of the full calibration page: the
// camera's collect configuration and collect table, read on a reader thread
// and shown in seven tabs of tables: the operation states, the cavity
// temperatures, the smoothing configuration, the collect coefficients and
// one table of measured values per gear. The dialog changes nothing on the
// camera.
//
// A read that fails leaves its tables at zero and the dialog says which
// read failed, so zeros are never taken for the camera's values. GUI thread
// only; the reader thread hands its records back by value.
#pragma once

#include <QDialog>

#include <array>

#include "CalibrationCollectRecords.h"
#include "CollectDataThread.h"

class QLabel;
class QPushButton;
class QTabWidget;
class QTableWidget;

class QFullCalibrationCollectTableDlg : public QDialog {
    Q_OBJECT
public:
    // The tabs, left to right.
    enum Tab {
        CollectConfigTab = 0,
        CavityTempTab,
        HistogramTab,
        CoefficientTab,
        GearLow1Tab,
        GearLow2Tab,
        GearHighTab,
        TabCount
    };

    explicit QFullCalibrationCollectTableDlg(QWidget* parent = nullptr);
    // Waits without a time limit for a running read.
    ~QFullCalibrationCollectTableDlg() override;

    // For tests and the page.
    QTabWidget* tabWidget() const { return tabWidget_; }
    QTableWidget* table(Tab tab) const { return tables_[size_t(tab)]; }
    QPushButton* refreshButton() const { return refreshBtn_; }
    QPushButton* closeButton() const { return closeBtn_; }
    QPushButton* titleCloseButton() const { return titleCloseBtn_; }
    QLabel* loadingLabel() const { return loadingLabel_; }
    // Names the reads that failed; hidden after a load where both took.
    QLabel* readFailureLabel() const { return readFailureLabel_; }
    bool isDataLoaded() const { return dataLoaded_; }
    bool isLoading() const { return loading_; }

public slots:
    // Starts a read unless one is running (a second request is dropped).
    void loadDataSlot();
    // The read has ended: shows what it brought, and tells a read that
    // failed in one message.
    void onDataLoaded();

public:
    // Shows the records of one read, as onDataLoaded() does with the
    // reader's; the tables follow the records, the failure label the flags.
    void showResult(const CollectDataThread::Result& result);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void initUI();
    void initConnect();
    void setTexts();
    void showReadFailures();
    // The reads of the last load that failed, in one message that stays:
    // the label under the tables is easily missed, and zeros or empty cells
    // must not pass for the camera's answer.
    void tellReadFailures();
    void fillTables();
    void fillCollectConfigTable();
    void fillCavityTempTable();
    void fillHistogramTable();
    void fillCoefficientTable();
    // gear 0..2; any other changes nothing.
    void fillGearTable(int gear);
    // Empties every cell but the row names of a table.
    static void clearValues(QTableWidget* table);

    QWidget* titleBar_ = nullptr;          // child, as every widget below
    QLabel* titleLabel_ = nullptr;
    QLabel* dividerLabel_ = nullptr;
    QPushButton* titleCloseBtn_ = nullptr;
    QTabWidget* tabWidget_ = nullptr;
    std::array<QTableWidget*, TabCount> tables_{};  // pages of tabWidget_
    QPushButton* refreshBtn_ = nullptr;
    QPushButton* closeBtn_ = nullptr;
    QLabel* loadingLabel_ = nullptr;
    QLabel* readFailureLabel_ = nullptr;

    // The decoded records of the last load; zero before the first.
    calibration::CollectConfig config_{};
    std::array<calibration::GearTable, 3> gears_{};
    bool configReadOk_ = false;
    bool tableReadOk_ = false;
    bool dataLoaded_ = false;
    bool readDone_ = false;  // a load has ended since construction
    bool loading_ = false;
    CollectDataThread* reader_ = nullptr;  // child

    bool dragging_ = false;
    int dragX_ = 0;
    int dragY_ = 0;
};
