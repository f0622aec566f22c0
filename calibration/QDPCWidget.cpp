#include "QDPCWidget.h"

QDPCWidget::QDPCWidget(QWidget* parent) : QWidget(parent)
{
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
}

void QDPCWidget::refreshData() {}

void QDPCWidget::setDelAllBadPixelBtnSlot() {}
void QDPCWidget::setDelAllBadColBtnSlot() {}
void QDPCWidget::setTableDelBadPixelBtnSlot() {}
void QDPCWidget::setTableDelBadColBtnSlot() {}
void QDPCWidget::onBtnSaveSlots() {}
void QDPCWidget::onBtnSetSlots() {}
void QDPCWidget::getAllBadPixelsRetSlot(bool, int, const QVector<int>&, const QVector<int>&) {}
void QDPCWidget::getAllBadColsRetSlot(bool, int, const QVector<int>&) {}
void QDPCWidget::setAllBadPixelsRetSlot(bool) {}
void QDPCWidget::setAllBadColsRetSlot(bool) {}
void QDPCWidget::setSaveAllBadSetRetSlot(bool) {}
void QDPCWidget::setAddBadPixelSlot(int, int) {}
void QDPCWidget::setDeleteBadPixelSlot(int, int) {}
void QDPCWidget::setClearBadPixelsSlot() {}
void QDPCWidget::setAddBadColSlot(int) {}
void QDPCWidget::setDeleteBadColSlot(int) {}
void QDPCWidget::setClearBadColsSlot() {}
void QDPCWidget::setHighlightBadPixelSlot(int) {}
void QDPCWidget::setHighlightBadColSlot(int) {}
void QDPCWidget::onBadPixelCellClicked(int, int) {}
void QDPCWidget::onBadPixelColCellClicked(int, int) {}
