#include "QNUCDlg.h"

#include "DeviceSdkWrapper.h"

QNUCDlg::QNUCDlg(QWidget* parent) : QWidget(parent)
{
    setObjectName("NUCDlg");
}

void QNUCDlg::showNUCDlg()
{
    if (DeviceSdkWrapper::getInstance().Connect()) emit sendGetNUCBasicParamsSignal();
}
