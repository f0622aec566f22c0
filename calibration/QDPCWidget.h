// The bad-pixel page of the image correction module: the camera's bad
// pixels and bad columns in two tables, edited here and on the live video,
// written to the camera and saved in it.
//
// For now the page has its signals and slots only: it shows nothing, sends
// nothing and takes every answer without effect, so the module and the live
// page can wire it as they will. Pixel lists travel by value: rows holds
// the y, cols the x of each pixel.
#pragma once

#include <QVector>
#include <QWidget>

class QDPCWidget : public QWidget {
    Q_OBJECT
public:
    explicit QDPCWidget(QWidget* parent = nullptr);

    // Reloads both lists from the camera.
    void refreshData();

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
    void setDelAllBadPixelBtnSlot();
    void setDelAllBadColBtnSlot();
    void setTableDelBadPixelBtnSlot();
    void setTableDelBadColBtnSlot();
    void onBtnSaveSlots();
    void onBtnSetSlots();
    void getAllBadPixelsRetSlot(bool bRet, int nNum, const QVector<int>& rows, const QVector<int>& cols);
    void getAllBadColsRetSlot(bool bRet, int nNum, const QVector<int>& cols);
    void setAllBadPixelsRetSlot(bool bRet);
    void setAllBadColsRetSlot(bool bRet);
    void setSaveAllBadSetRetSlot(bool bRet);
    void setAddBadPixelSlot(int nX, int nY);
    void setDeleteBadPixelSlot(int nX, int nY);
    void setClearBadPixelsSlot();
    void setAddBadColSlot(int nX);
    void setDeleteBadColSlot(int nX);
    void setClearBadColsSlot();
    void setHighlightBadPixelSlot(int nRow);
    void setHighlightBadColSlot(int nRow);
    void onBadPixelCellClicked(int row, int column);
    void onBadPixelColCellClicked(int row, int column);
};
