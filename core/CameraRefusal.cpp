#include "CameraRefusal.h"

#include "camsdk.h"
#include "dialogs/UiPrompts.h"

int CameraRefusal::lastCode()
{
    return USBSDK_GetLastError();
}

QString CameraRefusal::reason(int code)
{
    switch (code) {
        case USBSDK_ERR_NOT_OPEN:
        case USBSDK_ERR_DISCONNECTED:
            return tr("the camera is not connected");
        case USBSDK_ERR_BUSY:
            return tr("the camera is busy with another procedure");
        case USBSDK_ERR_TIMEOUT:
            return tr("the camera did not answer in time");
        case USBSDK_ERR_SLEEPING:
            return tr("the camera is asleep");
        case USBSDK_ERR_BAD_STATE:
            return tr("a step out of order");
        default:
            return QString();
    }
}

QString CameraRefusal::describe(const QString& failure, int code)
{
    QString text = failure + "," + tr("Error Code") + ":" + QString::number(code);
    const QString why = reason(code);
    if (!why.isEmpty()) text += " (" + why + ")";
    return text;
}

void CameraRefusal::report(QWidget* page, const QString& failure, int code)
{
    UiPrompts::instance().notice(page, describe(failure, code));
}

void CameraRefusal::report(QWidget* page, const QStringList& described)
{
    UiPrompts::instance().notice(page, described.join('\n'));
}
