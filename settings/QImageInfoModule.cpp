/*
 * Wraps the image parameter panel in a frameless page with no margins or spacing. The live page's
 * refresh and palette calls pass straight to the panel, and the panel's two palette signals are
 * relayed back out under this page's own signals.
 */
#include "QImageInfoModule.h"

#include <QHBoxLayout>

#include "QImageInfo.h"

QImageInfoModule::QImageInfoModule(QWidget* parent) : QWidget(parent)
{
    setWindowFlags(Qt::FramelessWindowHint);
    panel_ = new QImageInfo(this);
    panel_->show();
    auto* layout = new QHBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(panel_);
    show();
    // The palette chosen on the panel leaves as sendFalseColorIndexSignals through
    // setUpdateFalseColCurIndexSlots. The restore's palette is a direct signal-to-signal
    // connection, so the index leaves unchanged.
    connect(panel_, &QImageInfo::sendFalseColIndexSignals, this, &QImageInfoModule::setUpdateFalseColCurIndexSlots);
    connect(panel_, &QImageInfo::sendRestorePaletteSignal, this, &QImageInfoModule::sendRestorePaletteSignal);
}

QImageInfoModule::~QImageInfoModule() = default;

void QImageInfoModule::refreshImageParam()
{
    if (panel_) panel_->refreshImageParam();
}

void QImageInfoModule::setFalseColEnabled(bool bEnable)
{
    if (panel_) panel_->setFalseColEnabled(bEnable);
}

void QImageInfoModule::setFalseColCurIndex(int nIndex)
{
    if (panel_) panel_->setFalseColCurIndex(nIndex);
}

void QImageInfoModule::updateFalseColorList()
{
    if (panel_) panel_->updateFalseColorList();
}

void QImageInfoModule::setPaletteAnswered(bool bAnswered)
{
    if (panel_) panel_->setPaletteAnswered(bAnswered);
}

void QImageInfoModule::setRestorePaletteRet(bool bRet, int nCode)
{
    if (panel_) panel_->setRestorePaletteRetSlot(bRet, nCode);
}

void QImageInfoModule::setUpdateFalseColCurIndexSlots(int index)
{
    emit sendFalseColorIndexSignals(index);
}
