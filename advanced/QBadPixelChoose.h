// The bad-pixel editor of the advanced page, reduced to what the page wires
// and drives: the camera list requests it sends to the page's
// device-command worker, the answers it takes back and its refresh. The
// editor's preview, markers and tables are not here yet; until they are,
// the page keeps its button hidden, as it always does. GUI thread only.
#pragma once

#include <QVector>
#include <QWidget>

class QBadPixelChoose : public QWidget {
    Q_OBJECT
public:
    explicit QBadPixelChoose(QWidget* parent = nullptr);

    // With a camera connected, asks for the camera's bad pixels; nothing
    // without one.
    void refreshData();

signals:
    void sendVideoPlaySignals(void* pParam, bool bVideo);
    void sendGetALLBadColsSignal();
    void sendGetALLBadPixelsSignal();
    void sendSetAllBadPixelsSignal(const QVector<int>& rows, const QVector<int>& cols, int nNum);
    void sendSetAllBadColsSignal(const QVector<int>& cols, int nNum);
    void sendSaveAllBPSignal();

public slots:
    // The worker's answers; the editor's tables will show them.
    void getAllBadPixelsRetSlot(bool, int, const QVector<int>&, const QVector<int>&) {}
    void getAllBadColsRetSlot(bool, int, const QVector<int>&) {}
    void setAllBadPixelsRetSlot(bool) {}
    void setAllBadColsRetSlot(bool) {}
    void setSaveAllBadSetRetSlot(bool) {}
};
