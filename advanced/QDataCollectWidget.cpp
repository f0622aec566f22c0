#include "QDataCollectWidget.h"

#include "core/widgets/QCustomLineEdit.h"

#include <QDateTime>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <cerrno>
#include <cstring>

#include "DataCollectInput.h"
#include "ExcelExportTask.h"
#include "core/DeviceSdkWrapper.h"
#include "core/CameraLoss.h"
#include "core/CameraRefusal.h"
#include "core/WriteFailure.h"
#include "core/AppHelpers.h"
#include "core/AppPaths.h"
#include "core/dialogs/QLoadingMsgDlg.h"
#include "core/dialogs/UiPrompts.h"

using namespace datacollect;

namespace {

using W = QDataCollectWidget;

constexpr int kToastSuccess = 0;
constexpr int kToastFailure = 1;
constexpr int kToastMs = 1000;
// How often the page looks at the store while the camera samples: a new
// sample shows within a second, whatever the interval.
constexpr int kPollMs = 1000;

// The leading entries two pages share, byte for byte.
int samePrefix(const QVector<DataCollectEntry>& a, const QVector<DataCollectEntry>& b)
{
    const int n = qMin(a.size(), b.size());
    int same = 0;
    while (same < n && std::memcmp(&a.at(same), &b.at(same), sizeof(DataCollectEntry)) == 0) ++same;
    return same;
}

// The page's buttons: member, source text, size, click slot.
struct ButtonInfo {
    QPushButton* W::*button;
    const char* text;
    int width;
    int height;
    void (W::*slot)();
};

}  // namespace

// Declared in the class's file so the table reaches the private members.
struct QDataCollectWidgetButtons {
    static const ButtonInfo kButtons[10];
};

const ButtonInfo QDataCollectWidgetButtons::kButtons[10] = {
    {&W::startBtn_, QT_TRANSLATE_NOOP("QDataCollectWidget", "Start"), 80, 32, &W::setStartBtnSlot},
    {&W::stopBtn_, QT_TRANSLATE_NOOP("QDataCollectWidget", "Stop"), 80, 32, &W::setStopBtnSlot},
    {&W::getBtn_, QT_TRANSLATE_NOOP("QDataCollectWidget", "Get"), 80, 32, &W::setGetBtnSlot},
    {&W::clearBtn_, QT_TRANSLATE_NOOP("QDataCollectWidget", "Clear"), 80, 32, &W::setClearBtnSlot},
    {&W::firstPageBtn_, QT_TRANSLATE_NOOP("QDataCollectWidget", "First"), 60, 28, &W::setFirstPageBtnSlot},
    {&W::prevPageBtn_, QT_TRANSLATE_NOOP("QDataCollectWidget", "Prev"), 60, 28, &W::setPrevPageBtnSlot},
    {&W::nextPageBtn_, QT_TRANSLATE_NOOP("QDataCollectWidget", "Next"), 60, 28, &W::setNextPageBtnSlot},
    {&W::lastPageBtn_, QT_TRANSLATE_NOOP("QDataCollectWidget", "Last"), 60, 28, &W::setLastPageBtnSlot},
    {&W::jumpBtn_, QT_TRANSLATE_NOOP("QDataCollectWidget", "Jump"), 60, 28, &W::setJumpBtnSlot},
    {&W::exportBtn_, QT_TRANSLATE_NOOP("QDataCollectWidget", "Export Data"), 100, 28, &W::setExportBtnSlot},
};

QDataCollectWidget::QDataCollectWidget(QWidget* parent) : QWidget(parent)
{
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setObjectName(QStringLiteral("QDataCollectWidget"));
    initUI();
    initConnect();
}

QDataCollectWidget::~QDataCollectWidget()
{
    // The export writes on its own thread; a QThread destroyed while it runs
    // takes the program down, so the page waits for the file to be done.
    if (exportTask_) exportTask_->wait();
}

void QDataCollectWidget::initUI()
{
    busy_ = new QLoadingMsgDlg(this);
    busy_->hide();
    connect(busy_, &QLoadingMsgDlg::sendCameraLostSignal, this, &QDataCollectWidget::endAtCameraLoss);

    titleLabel_ = new QLabel(this);
    titleLabel_->setObjectName(QStringLiteral("Label_FF_100_16"));
    timeLabel_ = new QLabel(this);
    timeLabel_->setObjectName(QStringLiteral("Label_FF_85_14"));
    timeLineEdit_ = new QCustomLineEdit(this);
    timeLineEdit_->setText(QStringLiteral("30"));
    timeLineEdit_->setValueInUse(QStringLiteral("30"));
    timeLineEdit_->setObjectName(QStringLiteral("LineEditStyle1"));
    timeLineEdit_->setFixedHeight(32);
    timeLineEdit_->setIntRange(kMinInterval, kMaxInterval);
    timeUnitLabel_ = new QLabel(this);
    timeUnitLabel_->setObjectName(QStringLiteral("Label_FF_85_14"));
    pageInfoLabel_ = new QLabel(this);
    pageInfoLabel_->setObjectName(QStringLiteral("Label_FF_85_14"));
    countLabel_ = new QLabel(this);
    countLabel_->setObjectName(QStringLiteral("Label_FF_85_14"));
    pollTimer_ = new QTimer(this);
    pollTimer_->setObjectName(QStringLiteral("collectPollTimer"));
    pollTimer_->setInterval(kPollMs);
    jumpPageLineEdit_ = new QCustomLineEdit(this);
    jumpPageLineEdit_->setText(QStringLiteral("1"));
    jumpPageLineEdit_->setObjectName(QStringLiteral("LineEditStyle1"));
    jumpPageLineEdit_->setFixedHeight(28);
    jumpPageLineEdit_->setFixedWidth(60);
    jumpPageLineEdit_->setIntRange(1, 1);

    for (const ButtonInfo& b : QDataCollectWidgetButtons::kButtons) {
        auto* button = new QPushButton(this);
        button->setObjectName(QStringLiteral("BtnStyle1"));
        button->setFixedSize(b.width, b.height);
        this->*b.button = button;
    }

    dataTableWidget_ = new QTableWidget(this);
    dataTableWidget_->setObjectName(QStringLiteral("TemperRuleTableWidget"));
    dataTableWidget_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dataTableWidget_->setSelectionBehavior(QAbstractItemView::SelectRows);
    dataTableWidget_->setFocusPolicy(Qt::NoFocus);
    dataTableWidget_->verticalHeader()->setVisible(false);
    dataTableWidget_->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    dataTableWidget_->setColumnCount(ColumnCount);
    QHeaderView* header = dataTableWidget_->horizontalHeader();
    header->setStretchLastSection(false);
    header->setMinimumSectionSize(60);
    for (int column = 0; column < ColumnCount; ++column) dataTableWidget_->setColumnWidth(column, columnWidth(column));
    header->setSectionResizeMode(QHeaderView::ResizeToContents);

    auto* page = new QVBoxLayout(this);
    page->setObjectName(QStringLiteral("verticalLayout_main"));
    page->setSpacing(16);
    page->setContentsMargins(6, 6, 6, 6);
    page->addWidget(titleLabel_);

    auto* timeRow = new QHBoxLayout;
    timeRow->setObjectName(QStringLiteral("horizontalLayout_time"));
    timeRow->setSpacing(12);
    timeRow->addWidget(timeLabel_);
    timeRow->addWidget(timeLineEdit_);
    timeRow->addWidget(timeUnitLabel_);
    timeRow->addWidget(startBtn_);
    timeRow->addWidget(stopBtn_);
    timeRow->addStretch(1);
    page->addLayout(timeRow);

    auto* storeRow = new QHBoxLayout;
    storeRow->setObjectName(QStringLiteral("horizontalLayout_btn2"));
    storeRow->setSpacing(12);
    storeRow->addWidget(getBtn_);
    storeRow->addWidget(clearBtn_);
    storeRow->addStretch(1);
    page->addLayout(storeRow);

    page->addWidget(dataTableWidget_, 1);

    auto* pageRow = new QHBoxLayout;
    pageRow->setObjectName(QStringLiteral("horizontalLayout_page"));
    pageRow->setSpacing(12);
    pageRow->addWidget(firstPageBtn_);
    pageRow->addWidget(prevPageBtn_);
    pageRow->addWidget(pageInfoLabel_);
    pageRow->addWidget(nextPageBtn_);
    pageRow->addWidget(lastPageBtn_);
    pageRow->addWidget(jumpPageLineEdit_);
    pageRow->addWidget(jumpBtn_);
    pageRow->addStretch(1);
    pageRow->addWidget(countLabel_);
    pageRow->addWidget(exportBtn_);
    page->addLayout(pageRow);

    retranslateUi();
    retranslateText();
    updatePageLabel();
}

void QDataCollectWidget::initConnect()
{
    for (const ButtonInfo& b : QDataCollectWidgetButtons::kButtons)
        connect(this->*b.button, &QPushButton::clicked, this, b.slot);
    connect(pollTimer_, &QTimer::timeout, this, &QDataCollectWidget::pollStore);
}

void QDataCollectWidget::retranslateUi()
{
    titleLabel_->setText(tr("Data Collect"));
    // The field is the time between two samples; collection runs until Stop.
    timeLabel_->setText(tr("Interval"));
    timeUnitLabel_->setText(tr("s"));
    // An empty field, 0, "1.5" or a value beyond a day is refused with the
    // range; the camera would only say it failed.
    timeLineEdit_->setRangeMessage(
        tr("Enter the interval in whole seconds, from %1 to %2.").arg(kMinInterval).arg(kMaxInterval));
    showJumpRange();
    const QString what = tr("Seconds between two samples. The camera takes samples from Start until Stop.");
    timeLabel_->setToolTip(what);
    timeLineEdit_->setToolTip(what);
    updateCountLabel();
    for (const ButtonInfo& b : QDataCollectWidgetButtons::kButtons) (this->*b.button)->setText(tr(b.text));
}

void QDataCollectWidget::retranslateText()
{
    QStringList headers;
    for (int column = 0; column < ColumnCount; ++column) headers << tr(headerSource(column));
    dataTableWidget_->setHorizontalHeaderLabels(headers);
}

void QDataCollectWidget::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (event->spontaneous()) return;
    setCollecting(collecting_);
    if (requestInFlight_ || exportFetching_ || exportTask_) return;
    // While collecting, a look that fails is told as the timer's are.
    if (DeviceSdkWrapper::getInstance().Connect()) lookAtStore(curPage_, collecting_);
}

void QDataCollectWidget::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (event->spontaneous()) return;
    pollTimer_->stop();
    // The program hides the page when the camera goes; the sampling ended
    // with it. Told once the hiding is done, not inside it.
    if (collecting_ && !DeviceSdkWrapper::getInstance().Connect()) {
        collecting_ = false;
        QTimer::singleShot(0, this, &QDataCollectWidget::tellPollFailed);
    }
}

void QDataCollectWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        retranslateUi();
        retranslateText();
    }
    QWidget::changeEvent(event);
}

void QDataCollectWidget::endAtCameraLoss()
{
    if (exportTask_) return;
    if (exportFetching_) {
        dropExportFetch();
        CameraLoss::instance().ended(tr("the export of the collected data"));
    }
    wait(false);
}

void QDataCollectWidget::wait(bool shown)
{
    UiPrompts::instance().waitStatus(busy_, shown);
}

void QDataCollectWidget::toast(const char* text, bool success)
{
    UiPrompts::instance().toast(tr(text), success ? kToastSuccess : kToastFailure, kToastMs);
}

void QDataCollectWidget::notice(const char* text)
{
    UiPrompts::instance().notice(this, tr(text));
}

// ---- Start, stop, clear -------------------------------------------------------

void QDataCollectWidget::setStartBtnSlot()
{
    int interval = 0;
    if (!timeLineEdit_->readValueOrRefuse(&interval, this)) return;
    startingInterval_ = interval;
    wait(true);
    emit sendStartCollectSignal(interval);
}

void QDataCollectWidget::setStopBtnSlot()
{
    wait(true);
    emit sendStopCollectSignal();
}

void QDataCollectWidget::setClearBtnSlot()
{
    // The camera's store cannot be had back: ask before it is emptied.
    if (!UiPrompts::instance().question(this, tr("Clear"), tr("Clear all the data collected in the camera?"))) return;
    wait(true);
    emit sendClearCollectSignal();
}

void QDataCollectWidget::setCollecting(bool collecting)
{
    collecting_ = collecting;
    // Looks only while the page is seen; shown again, it looks at once.
    if (collecting_ && isVisible())
        pollTimer_->start();
    else
        pollTimer_->stop();
}

void QDataCollectWidget::endCommandWait()
{
    // An export under way keeps the dialog up until its file is done.
    if (!exportFetching_ && !exportTask_) wait(false);
}

void QDataCollectWidget::setStartCollectRet(bool bRet)
{
    endCommandWait();
    if (bRet) {
        // A Start while sampling restarts it at the new interval; the table
        // goes on following the store.
        setCollecting(true);
        timeLineEdit_->setValueInUse(QString::number(startingInterval_));
        toast(QT_TR_NOOP("Start collect succeed"), true);
    } else
        CameraRefusal::tell(this, tr("Start collect failed"), "SetDataCollectInterval");
}

void QDataCollectWidget::setStopCollectRet(bool bRet)
{
    endCommandWait();
    if (bRet) {
        setCollecting(false);
        // The samples taken since the last look.
        if (!requestInFlight_ && !exportFetching_ && !exportTask_) lookAtStore(curPage_);
        toast(QT_TR_NOOP("Stop collect succeed"), true);
    } else
        CameraRefusal::tell(this, tr("Stop collect failed"), "StopDataCollectInterval");
}

void QDataCollectWidget::setClearCollectRet(bool bRet)
{
    endCommandWait();
    if (!bRet) {
        // The table keeps the samples the camera still holds.
        CameraRefusal::tell(this, tr("Clear collect failed"), "SetClearDataCollect");
        return;
    }
    dataTableWidget_->setRowCount(0);
    pageEntries_.clear();
    curPage_ = 1;
    pageCount_ = 1;
    total_ = 0;
    CameraRefusal::markRead(countLabel_);
    updatePageLabel();
    updateCountLabel();
    toast(QT_TR_NOOP("Clear collect succeed"), true);
}

// ---- Reading pages --------------------------------------------------------------

void QDataCollectWidget::requestEntries(uint nIndex)
{
    requestInFlight_ = true;
    emit sendGetCollectDataSignal(nIndex);
}

void QDataCollectWidget::requestPage(int page)
{
    wait(true);
    if (requestInFlight_) {
        // A look of the timer's goes first; a page asked for earlier
        // closes the wait dialog with its answer.
        if (pollInFlight_) pendingPage_ = page;
        return;
    }
    requestedPage_ = page;
    requestEntries(firstIndex(page));
}

void QDataCollectWidget::sendWaitingRead()
{
    if (requestInFlight_) return;
    if (exportWaiting_) {
        exportWaiting_ = false;
        requestEntries(0);
    } else if (pendingPage_ > 0) {
        requestedPage_ = pendingPage_;
        pendingPage_ = 0;
        requestEntries(firstIndex(requestedPage_));
    }
}

void QDataCollectWidget::pollStore()
{
    if (!isCollecting() || requestInFlight_ || exportFetching_ || exportTask_) return;
    lookAtStore(curPage_);
}

void QDataCollectWidget::lookAtStore(int page, bool tells)
{
    lookTells_ = tells;
    pollInFlight_ = true;
    polledPage_ = page;
    requestEntries(firstIndex(page));
}

void QDataCollectWidget::takePolledPage(bool bRet, const DataCollectPage& stPage)
{
    if (!bRet) {
        // The look of a page shown opens no box of its own: the page is as
        // it was, and the count says in place that it could not be read.
        if (lookTells_) {
            tellPollFailed();
        } else {
            CameraRefusal::markUnread(countLabel_, -1, tr("The collected data"), "GetNewDataCollect");
            updateCountLabel();
        }
        return;
    }
    CameraRefusal::markRead(countLabel_);
    const bool following = curPage_ >= pageCount_;  // the last page was shown
    total_ = stPage.unTotal;
    pageCount_ = datacollect::pageCount(total_);
    updateCountLabel();
    const bool waiting = exportWaiting_ || pendingPage_ > 0;
    if (!waiting && (polledPage_ > pageCount_ || (following && polledPage_ < pageCount_))) {
        // The newest samples are on a later page (or the store shrank
        // below the page looked at): look at its last page.
        lookAtStore(pageCount_, lookTells_);
        return;
    }
    if (polledPage_ > pageCount_) {
        updatePageLabel(false);  // shown again when the waiting read answers
        return;
    }
    showPage(polledPage_, stPage.entries);
}

void QDataCollectWidget::showPage(int page, const QVector<DataCollectEntry>& entries)
{
    const bool samePage = page == curPage_;
    const int from = samePage ? samePrefix(pageEntries_, entries) : 0;
    curPage_ = page;
    pageEntries_ = entries;
    if (!samePage || from != pageEntries_.size() || dataTableWidget_->rowCount() != pageEntries_.size())
        fillTable(from);
    updatePageLabel(!samePage);
}

void QDataCollectWidget::tellPollFailed()
{
    setCollecting(false);
    if (!DeviceSdkWrapper::getInstance().Connect()) {
        UiPrompts::instance().notice(
            this, tr("The camera was disconnected during the collection, after %1 samples. The table keeps what it "
                     "shows; connect the camera again, then Get and Export Data read the samples it still holds.")
                      .arg(total_));
        return;
    }
    UiPrompts::instance().notice(
        this, tr("The collected data could not be read: %1 The table no longer follows the collection and keeps the "
                 "%2 samples read; press Get to read the camera's store again.")
                  .arg(readFailureCause())
                  .arg(total_));
}

void QDataCollectWidget::setGetBtnSlot()
{
    requestPage(1);
}

void QDataCollectWidget::setFirstPageBtnSlot()
{
    if (curPage_ == 1) return;
    requestPage(1);
}

void QDataCollectWidget::setPrevPageBtnSlot()
{
    if (curPage_ <= 1) return;
    requestPage(curPage_ - 1);
}

void QDataCollectWidget::setNextPageBtnSlot()
{
    if (curPage_ >= pageCount_) return;
    requestPage(curPage_ + 1);
}

void QDataCollectWidget::setLastPageBtnSlot()
{
    if (curPage_ == pageCount_) return;
    requestPage(pageCount_);
}

void QDataCollectWidget::showJumpRange()
{
    jumpPageLineEdit_->setIntRange(1, pageCount_);
    jumpPageLineEdit_->setRangeMessage(tr("Enter a page number from 1 to %1.").arg(pageCount_));
}

void QDataCollectWidget::setJumpBtnSlot()
{
    showJumpRange();
    int page = 0;
    if (!jumpPageLineEdit_->readValueOrRefuse(&page, this)) return;
    if (page == curPage_) return;
    requestPage(page);
}

void QDataCollectWidget::setCollectDataRet(bool bRet, DataCollectPage stPage)
{
    requestInFlight_ = false;
    if (pollInFlight_) {
        pollInFlight_ = false;
        takePolledPage(bRet, stPage);
        sendWaitingRead();
        return;
    }
    if (!bRet) {
        wait(false);
        updatePageLabel();  // a page typed into the jump field was not read
        // A read that found the camera gone after its loss was told (an
        // export ended with it) says nothing new.
        if (!DeviceSdkWrapper::getInstance().Connect() && CameraRefusal::lossTold() && !exportFetching_) return;
        if (exportFetching_) {
            dropExportFetch();
            tellExportFailed(readFailureCause());
            return;
        }
        notice(QT_TR_NOOP("Get data failed"));
        return;
    }
    // The page's own entries are the count: the reply can carry no more
    // than it holds.
    const int delivered = stPage.entries.size();
    if (exportFetching_) {
        exportEntries_ += stPage.entries;
        exportFetched_ += delivered;
        total_ = stPage.unTotal;
        if (uint(exportFetched_) >= total_) {
            exportFetching_ = false;
            startExport();
        } else if (delivered == 0) {
            // The store shrank under the fetch (cleared, or the camera
            // restarted): asking again from the same place would never end.
            // What was fetched is exported; nothing fetched is a failed read.
            exportFetching_ = false;
            if (exportEntries_.isEmpty()) {
                wait(false);
                dropExportFetch();
                tellExportFailed(tr("The camera's store of collected data emptied while it was read."));
            } else {
                startExport();
            }
        } else {
            requestEntries(uint(exportFetched_));
        }
        return;
    }
    wait(false);
    CameraRefusal::markRead(countLabel_);
    total_ = stPage.unTotal;
    pageCount_ = datacollect::pageCount(total_);
    curPage_ = qBound(1, requestedPage_, pageCount_);
    pageEntries_ = stPage.entries;
    fillTable();
    updatePageLabel();
    updateCountLabel();
}

void QDataCollectWidget::fillTable(int from)
{
    if (from == 0) dataTableWidget_->setRowCount(0);
    dataTableWidget_->setRowCount(pageEntries_.size());
    const uint first = firstIndex(curPage_);
    for (int row = from; row < pageEntries_.size(); ++row) {
        const DataCollectEntry& entry = pageEntries_.at(row);
        dataTableWidget_->setItem(row, IndexColumn, new QTableWidgetItem(QString::number(first + uint(row) + 1)));
        for (int column = TimeColumn; column < ColumnCount; ++column)
            dataTableWidget_->setItem(row, column, new QTableWidgetItem(cellText(entry, column)));
    }
}

void QDataCollectWidget::updatePageLabel(bool resetJump)
{
    pageInfoLabel_->setText(QStringLiteral("%1/%2").arg(curPage_).arg(pageCount_));
    jumpPageLineEdit_->setValueInUse(QString::number(curPage_));
    if (resetJump) jumpPageLineEdit_->setText(QString::number(curPage_));
}

void QDataCollectWidget::updateCountLabel()
{
    // While a look's failure stands at the label, the store's count is not
    // known.
    const bool unread = !UiPrompts::unreadInPlaceText(countLabel_).isEmpty();
    countLabel_->setText(tr("Samples: %1").arg(unread ? tr("N/A") : QString::number(total_)));
}

void QDataCollectWidget::showFetched(const QVector<DataCollectEntry>& entries)
{
    const bool following = curPage_ >= pageCount_;
    total_ = uint(entries.size());
    pageCount_ = datacollect::pageCount(total_);
    CameraRefusal::markRead(countLabel_);
    updateCountLabel();
    const int page = following ? pageCount_ : qMin(curPage_, pageCount_);
    showPage(page, entries.mid(int(firstIndex(page)), kPageSize));
}

// ---- Export ---------------------------------------------------------------------

void QDataCollectWidget::setExportBtnSlot()
{
    if (total_ == 0) {
        notice(QT_TR_NOOP("No data to export"));
        return;
    }
    // A look of the timer's may be out; a read the user asked for is not
    // (the wait dialog covers the page while it is).
    if ((requestInFlight_ && !pollInFlight_) || exportFetching_ || exportTask_) return;
    // A bare name would open the dialog in the working directory: it opens
    // in the data folder, where the program's other files go.
    QString folder = AppPaths::get().userDataDir();
    if (!MakeDirPath(folder)) folder = AppPaths::get().appDir();
    const QString proposed = folder + QLatin1Char('/') +
                             QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_HHmmss")) +
                             QStringLiteral(".xlsx");
    QString path = UiPrompts::instance().pickSaveFile(this, tr("Export Data"), proposed,
                                                      tr("Excel Files (*.xlsx);;All Files (*)"));
    if (path.isEmpty()) return;
    if (!path.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive)) path += QStringLiteral(".xlsx");
    exportFetching_ = true;
    exportFetched_ = 0;
    exportEntries_.clear();
    exportPath_ = path;
    wait(true);
    if (requestInFlight_)
        exportWaiting_ = true;  // a look of the timer's went out meanwhile
    else
        requestEntries(0);
}

void QDataCollectWidget::dropExportFetch()
{
    exportFetching_ = false;
    exportEntries_.clear();
    exportFetched_ = 0;
}

void QDataCollectWidget::startExport()
{
    if (exportEntries_.isEmpty()) {
        wait(false);
        notice(QT_TR_NOOP("No data to export"));
        return;
    }
    QStringList headers;
    for (int column = 0; column < ColumnCount; ++column) {
        const QTableWidgetItem* item = dataTableWidget_->horizontalHeaderItem(column);
        headers << (item ? item->text() : QString());
    }
    const QVector<DataCollectEntry> entries = std::move(exportEntries_);
    exportEntries_.clear();
    exportFetched_ = 0;
    exportRows_ = entries.size();
    // The page shows what the file gets.
    showFetched(entries);
    wait(true);
    exportTask_ = new ExcelExportTask(entries, headers, exportPath_, this);
    connect(exportTask_, &QThread::finished, this, &QDataCollectWidget::exportFinished);
    exportTask_->start();
}

void QDataCollectWidget::exportFinished()
{
    if (!exportTask_) return;
    wait(false);
    const bool written = exportTask_->result();
    const int error = exportTask_->errorNumber();
    exportTask_->deleteLater();
    exportTask_ = nullptr;
    if (written) {
        UiPrompts::instance().toastToRead(
            tr("Exported %1 samples to %2").arg(exportRows_).arg(QDir::toNativeSeparators(exportPath_)), kToastSuccess);
        return;
    }
    const QString cause = error != 0 || !QFileInfo(QFileInfo(exportPath_).absolutePath()).isDir()
                              ? WriteFailure::cause(error ? error : ENOENT)
                              : WriteFailure::cause(0);
    tellExportFailed(cause);
}

QString QDataCollectWidget::readFailureCause()
{
    if (DeviceSdkWrapper::getInstance().Connect()) return tr("The camera did not deliver the collected data.");
    // Told with what it ended, the loss needs no removal notice after it.
    CameraRefusal::setLossTold();
    return tr("The camera was disconnected.");
}

void QDataCollectWidget::tellExportFailed(const QString& cause)
{
    // The spreadsheet is made beside the target and takes its name only
    // whole, so a file already there is kept as it was.
    const QString name = QDir::toNativeSeparators(exportPath_);
    const QString kept =
        QFileInfo::exists(exportPath_) ? tr("%1 is kept as it was.").arg(name) : tr("No file was made.");
    UiPrompts::instance().notice(this, tr("Export failed: %1 %2").arg(cause, kept));
}
