#include "QBadPixelChoose.h"

#include "DeviceSdkWrapper.h"

QBadPixelChoose::QBadPixelChoose(QWidget* parent) : QWidget(parent)
{
    setObjectName("BadPixelChoose");
}

void QBadPixelChoose::refreshData()
{
    if (DeviceSdkWrapper::getInstance().Connect()) emit sendGetALLBadPixelsSignal();
}
