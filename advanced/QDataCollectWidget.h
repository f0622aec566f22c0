// The "Data Collect" page of the advanced tools: starts and stops the
// camera's own sampling (one sample every "Interval" seconds until Stop),
// clears its store, reads the store back 25 entries at a time into a
// 14-column table, and exports the whole store into an .xlsx file on a
// thread of its own (ExcelExportTask).
//
// While the camera samples and the page is shown, it reads the store every
// second without the wait dialog, so the table and the sample count follow what is
// collected: the last page shown moves on to the newest samples. The export
// writes the store as it stands; the table and the count take what it read,
// so the file and the page agree row for row.
//
// Every camera request leaves as a signal that the advanced page connects to
// its device-command worker; the answers come back into the result slots.
// One read is out at a time; a page asked for or an export started while one
// is out waits for its answer. The export first fetches the whole store
// through the same reads, then writes it. GUI thread only.
#pragma once

#include <QString>
#include <QVector>
#include <QWidget>

#include "DataCollectColumns.h"
#include "core/DataCollectPage.h"
#include "core/widgets/QCustomLineEdit.h"

class ExcelExportTask;
class QLabel;
class QLineEdit;
class QLoadingMsgDlg;
class QPushButton;
class QTimer;
class QTableWidget;

class QDataCollectWidget : public QWidget {
    Q_OBJECT
public:
    explicit QDataCollectWidget(QWidget* parent = nullptr);
    // Waits for a running export: its thread must not outlive the page.
    ~QDataCollectWidget() override;

    int currentPage() const { return curPage_; }
    int pageCount() const { return pageCount_; }
    uint total() const { return total_; }
    bool isRequestInFlight() const { return requestInFlight_; }
    bool isExportFetching() const { return exportFetching_; }
    // Whether the page follows the camera's sampling: from a Start the
    // camera took until a Stop it took, or a read of the store that failed.
    bool isCollecting() const { return collecting_; }
    // The export thread while one runs or waits for its done handler.
    ExcelExportTask* exportTask() const { return exportTask_; }

    QCustomLineEdit* timeLineEdit() const { return timeLineEdit_; }
    QCustomLineEdit* jumpPageLineEdit() const { return jumpPageLineEdit_; }
    QTableWidget* dataTable() const { return dataTableWidget_; }
    QLabel* pageInfoLabel() const { return pageInfoLabel_; }
    QLabel* timeLabel() const { return timeLabel_; }
    // The number of samples in the camera's store as last read: the rows an
    // export writes; "N/A", with the reason in place, after a look of the
    // page shown that failed, until the next read answers.
    QLabel* countLabel() const { return countLabel_; }
    QLoadingMsgDlg* busyDialog() const { return busy_; }
    QPushButton* startButton() const { return startBtn_; }
    QPushButton* stopButton() const { return stopBtn_; }
    QPushButton* getButton() const { return getBtn_; }
    QPushButton* clearButton() const { return clearBtn_; }
    QPushButton* firstPageButton() const { return firstPageBtn_; }
    QPushButton* prevPageButton() const { return prevPageBtn_; }
    QPushButton* nextPageButton() const { return nextPageBtn_; }
    QPushButton* lastPageButton() const { return lastPageBtn_; }
    QPushButton* jumpButton() const { return jumpBtn_; }
    QPushButton* exportButton() const { return exportBtn_; }

signals:
    void sendStartCollectSignal(int nTime);
    void sendStopCollectSignal();
    void sendGetCollectDataSignal(uint nIndex);
    void sendClearCollectSignal();

public slots:
    void setStartBtnSlot();
    void setStopBtnSlot();
    void setGetBtnSlot();
    void setClearBtnSlot();
    void setFirstPageBtnSlot();
    void setPrevPageBtnSlot();
    void setNextPageBtnSlot();
    void setLastPageBtnSlot();
    void setJumpBtnSlot();
    void setExportBtnSlot();

    void setStartCollectRet(bool bRet);
    void setStopCollectRet(bool bRet);
    // One page of the store; the page's entries are all the reply carries
    // (at most 25).
    void setCollectDataRet(bool bRet, DataCollectPage stPage);
    void setClearCollectRet(bool bRet);

    // One look at the store while the camera samples, without the wait
    // dialog; the page's timer calls it every second while the page is
    // shown. Nothing while another read, an export or no collection runs.
    void pollStore();

protected:
    void changeEvent(QEvent* event) override;
    // Shown with a camera connected, the page looks at its store: the table
    // and the count show what an export would write before any Get.
    void showEvent(QShowEvent* event) override;
    // Hidden, the page stops looking; the camera samples on.
    void hideEvent(QHideEvent* event) override;

private:
    friend struct QDataCollectWidgetButtons;  // the table of the ten buttons

    void initUI();
    void initConnect();
    void retranslateUi();
    void retranslateText();

    void wait(bool shown);
    // The camera went while the wait was up: a read under way ends (its
    // answer changes nothing), a spreadsheet being written goes on.
    void endAtCameraLoss();
    // Closes the wait dialog after Start, Stop or Clear answered.
    void endCommandWait();
    void toast(const char* text, bool success);
    void notice(const char* text);
    // Shows the wait dialog and asks for a page (1-based), unless a read is
    // already out. The page shown changes with the answer, not before.
    void requestPage(int page);
    // The jump field's range and refusal: pages 1 to the page count.
    void showJumpRange();
    void requestEntries(uint nIndex);
    // Sends the read that waited for the one out: an export's first, or a
    // page asked for.
    void sendWaitingRead();
    // The answer to a look (lookAtStore()).
    void takePolledPage(bool bRet, const DataCollectPage& stPage);
    // Stops following the sampling and tells why, the samples kept.
    void tellPollFailed();
    // Follows the sampling or stops following it.
    void setCollecting(bool collecting);
    // Fills the table's rows from row `from` on; the rows above stay.
    void fillTable(int from = 0);
    // The page label; resetJump also puts the page into the jump field (a
    // look of the timer's leaves what the user types there).
    void updatePageLabel(bool resetJump = true);
    void updateCountLabel();
    // Shows the entries of 1-based page; rows that stay the same are not
    // made again, so a look of the timer's keeps the selection.
    void showPage(int page, const QVector<DataCollectEntry>& entries);
    // A read of page without the wait dialog, for pollStore(), Stop and
    // the page shown; tells says whether its failure is told.
    void lookAtStore(int page, bool tells = true);
    // After an export fetch: the count and the page shown from the entries
    // fetched, which are the file's rows.
    void showFetched(const QVector<DataCollectEntry>& entries);
    // Ends the export fetch, keeping nothing of it.
    void dropExportFetch();
    void startExport();
    void exportFinished();
    // Tells, until read, that the export failed and why, and what stands at
    // its path: the file that was there, or none.
    void tellExportFailed(const QString& cause);
    // Why a read of the camera's store failed, as far as it shows.
    static QString readFailureCause();

    QLoadingMsgDlg* busy_ = nullptr;           // child
    QLabel* titleLabel_ = nullptr;             // child
    QLabel* timeLabel_ = nullptr;              // child
    QCustomLineEdit* timeLineEdit_ = nullptr;  // child
    int startingInterval_ = 0;                 // the interval of the Start on its way
    QLabel* timeUnitLabel_ = nullptr;          // child
    QPushButton* startBtn_ = nullptr;          // child
    QPushButton* stopBtn_ = nullptr;           // child
    QPushButton* getBtn_ = nullptr;            // child
    QPushButton* clearBtn_ = nullptr;          // child
    QTableWidget* dataTableWidget_ = nullptr;  // child
    QPushButton* firstPageBtn_ = nullptr;      // child
    QPushButton* prevPageBtn_ = nullptr;       // child
    QLabel* pageInfoLabel_ = nullptr;          // child
    QLabel* countLabel_ = nullptr;             // child
    QTimer* pollTimer_ = nullptr;              // child; runs while collecting and shown
    QPushButton* nextPageBtn_ = nullptr;       // child
    QPushButton* lastPageBtn_ = nullptr;       // child
    QCustomLineEdit* jumpPageLineEdit_ = nullptr;  // child
    QPushButton* jumpBtn_ = nullptr;           // child
    QPushButton* exportBtn_ = nullptr;         // child
    ExcelExportTask* exportTask_ = nullptr;    // child; deleteLater'd by exportFinished

    int curPage_ = 1;        // 1-based; the page the table shows
    int requestedPage_ = 1;  // the page the read under way asks for
    int pageCount_ = 1;
    uint total_ = 0;  // entries in the camera's store, as last reported
    QVector<DataCollectEntry> pageEntries_;
    bool exportFetching_ = false;
    int exportFetched_ = 0;
    QVector<DataCollectEntry> exportEntries_;
    QString exportPath_;
    int exportRows_ = 0;          // rows of the export being written
    bool exportWaiting_ = false;  // the export's first read waits for the one out
    int pendingPage_ = 0;         // a page asked for while a read was out; 0: none
    bool pollInFlight_ = false;   // the read out is a look of pollStore()
    int polledPage_ = 1;          // the page that look reads
    bool lookTells_ = true;       // that look's failure is told
    bool collecting_ = false;     // see isCollecting()
    bool requestInFlight_ = false;
};
