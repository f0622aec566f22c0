// The bad-pixel page (DPC) of the image correction module: the camera's bad
// pixels and bad columns in two tables, edited here and on the live video,
// written to the camera ("Set") and stored in it ("Save").
//
// The page has no picture of its own. While it is open the live video shows
// the frames with the markers of both lists; the video window tells the
// page each mark added, deleted or cleared there and each marker selected,
// and the page tells the window the rows deleted or pressed in its tables.
// Entry i of a list is row i of its table and marker i of the window.
//
// Every camera request leaves as a signal that the module relays to the
// device-command worker; the answers come back into the slots below. Lists
// travel by value: rows holds the y, cols the x of each pixel. Only the
// connection test is a direct camera call. The tables, the list rules and
// the load, Set and Save flow are BadPixelTables', the same as the advanced
// editor's. GUI thread only.
#pragma once

#include <QVector>
#include <QWidget>

#include "BadPixelTables.h"

class QLoadingMsgDlg;
class QPushButton;
class QTableWidget;
class QVBoxLayout;

class QDPCWidget : public QWidget, private BadPixelTables::Owner {
    Q_OBJECT
public:
    explicit QDPCWidget(QWidget* parent = nullptr);

    // Empties both tables and, with a camera, switches the live video to
    // its marker pictures and reloads both lists from the camera.
    void refreshData();

    // For tests and the module.
    QTableWidget* pixelTable() const { return tableWidgets_[BadPixelLists::Pixels]; }
    QTableWidget* colTable() const { return tableWidgets_[BadPixelLists::Cols]; }
    QTableWidget* table(BadPixelLists::Kind kind) const { return tableWidgets_[kind]; }
    QPushButton* setButton() const { return setBtn_; }
    QPushButton* saveButton() const { return saveBtn_; }
    QLoadingMsgDlg* busyDialog() const { return busy_; }
    const BadPixelLists& lists() const { return tables_->lists(); }
    // The row delete button of an entry's row; null for no entry.
    QPushButton* deleteButton(BadPixelLists::Kind kind, int index) const;
    // The entry the video window last reported selected, -1 for none.
    int highlighted(BadPixelLists::Kind kind) const { return highlighted_[kind]; }

signals:
    void sendChangeVideoStreamSignal(bool bVideo);
    void sendGetALLBadColsSignal();
    void sendGetALLBadPixelsSignal();
    void sendSetAllBadPixelsSignal(const QVector<int>& rows, const QVector<int>& cols, int nNum);
    void sendSetAllBadColsSignal(const QVector<int>& cols, int nNum);
    void sendTableDeleteBadPixelSignal(int nRow);
    void sendTableDeleteBadColSignal(int nRow);
    void sendTableDeleteAllBadPixelsSignal();
    void sendTableDeleteAllBadColsSignal();
    void sendSaveAllBPSignal();
    void sendHighlightTableBadPixelSignal(int nRow);
    void sendHighlightTableBadColSignal(int nRow);

public slots:
    // Header buttons: every entry of the table, after a confirmation.
    void setDelAllBadPixelBtnSlot();
    void setDelAllBadColBtnSlot();
    // Row buttons: the row of the button clicked.
    void setTableDelBadPixelBtnSlot();
    void setTableDelBadColBtnSlot();
    void onBtnSaveSlots();
    void onBtnSetSlots();
    void getAllBadPixelsRetSlot(bool bRet, int nNum, const QVector<int>& rows, const QVector<int>& cols);
    void getAllBadColsRetSlot(bool bRet, int nNum, const QVector<int>& cols);
    void setAllBadPixelsRetSlot(bool bRet);
    void setAllBadColsRetSlot(bool bRet);
    void setSaveAllBadSetRetSlot(bool bRet);
    // From the video window.
    void setAddBadPixelSlot(int nX, int nY);
    void setDeleteBadPixelSlot(int nX, int nY);
    void setClearBadPixelsSlot();
    void setAddBadColSlot(int nX);
    void setDeleteBadColSlot(int nX);
    void setClearBadColsSlot();
    void setHighlightBadPixelSlot(int nRow);
    void setHighlightBadColSlot(int nRow);
    // Table presses: the matching marker selected.
    void onBadPixelCellClicked(int row, int column);
    void onBadPixelColCellClicked(int row, int column);

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    using Kind = BadPixelLists::Kind;

    void initUI();
    void initConnect();
    void retranslateUi();
    QTableWidget* makeTable(Kind kind);

    // BadPixelTables' owner: the window keeps the markers, so only the
    // highlight goes with an entry here.
    void rowButtonMade(Kind kind, QPushButton* button) override;
    void entryAdded(Kind, int) override {}
    void entryRemoved(Kind kind, int) override { highlighted_[kind] = -1; }
    void entriesCleared(Kind kind) override { highlighted_[kind] = -1; }
    void readBack() override { refreshData(); }

    // Removes an entry and its row; tells the window when asked to.
    void removeEntry(Kind kind, int index, bool tellWindow);
    void deleteClickedRow(Kind kind);
    void deleteAll(Kind kind);
    void pressCell(Kind kind, int row);
    void highlight(Kind kind, int index);

    QVBoxLayout* verticalLayout_ = nullptr;                    // the page's layout
    QTableWidget* tableWidgets_[BadPixelLists::kKinds] = {};    // children, by kind
    QPushButton* setBtn_ = nullptr;                            // child
    QPushButton* saveBtn_ = nullptr;                           // child
    QLoadingMsgDlg* busy_ = nullptr;                           // child
    BadPixelTables* tables_ = nullptr;                         // child: lists, rows, camera flow
    int highlighted_[BadPixelLists::kKinds] = {-1, -1};         // by kind
};
