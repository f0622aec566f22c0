#include "CameraRefusal.h"

#include <QRegularExpression>
#include <QSet>

#include "DeviceSdkWrapper.h"
#include "camsdk.h"
#include "dialogs/UiPrompts.h"

namespace {

// The loss told, and of which try to open the camera.
bool lossTold_ = false;
unsigned lossToldTry_ = 0;

void markLossTold()
{
    lossTold_ = true;
    lossToldTry_ = DeviceSdkWrapper::getInstance().openTries();
}

// The texts of the notices open now: one refusal reached by two paths (a
// page and its host, a result and the disconnect it caused) shows once.
QSet<QString>& openTexts()
{
    static QSet<QString> texts;
    return texts;
}

void show(QWidget* page, const QString& text)
{
    if (openTexts().contains(text)) return;
    openTexts().insert(text);
    UiPrompts::instance().notice(page, text);
    openTexts().remove(text);
}
}  // namespace

int CameraRefusal::codeOf(const char* call)
{
    return DeviceSdkWrapper::getInstance().refusalCode(call);
}

int CameraRefusal::lastCode()
{
    return USBSDK_GetLastError();
}

bool CameraRefusal::isDisconnect(int code)
{
    return code == USBSDK_ERR_NOT_OPEN || code == USBSDK_ERR_DISCONNECTED;
}

QString CameraRefusal::reason(int code)
{
    switch (code) {
        case USBSDK_ERR_NOT_OPEN:
        case USBSDK_ERR_DISCONNECTED:
            return tr("the camera is not connected");
        case USBSDK_ERR_INVALID_ARG:
            return tr("the camera does not take this value");
        case USBSDK_ERR_BUFFER_TOO_SMALL:
            return tr("the camera sent more than was expected");
        case USBSDK_ERR_NOT_FOUND:
            return tr("the camera does not know what was asked for");
        case USBSDK_ERR_DEVICE_FAILED:
            return tr("the camera refused the command");
        case USBSDK_ERR_NOT_SUPPORTED:
            return tr("the camera does not have this function");
        case USBSDK_ERR_BUSY:
            return tr("the camera is busy with another procedure");
        case USBSDK_ERR_TIMEOUT:
            return tr("the camera did not answer in time");
        case USBSDK_ERR_SLEEPING:
            return tr("the camera is asleep");
        case USBSDK_ERR_IO:
            return tr("a file could not be created, read or written");
        case USBSDK_ERR_BAD_STATE:
            return tr("a step out of order");
        case USBSDK_ERR_THERMAL_NOT_READY:
            return tr("the camera's temperature measurement is not ready");
        case USBSDK_ERR_FILE_VERIFY:
            return tr("the camera found the file damaged");
        case USBSDK_ERR_INTERNAL:
            return tr("the program ran out of memory");
        default:
            return tr("the camera gave no reason");
    }
}

QString CameraRefusal::reason(const char* call, int code)
{
    // An open looks for a camera where the connection dialog points: not
    // finding one there is no question the camera failed to understand.
    if (code == USBSDK_ERR_NOT_FOUND && qstrcmp(call, "Open") == 0)
        return tr("no camera answers there: it is unplugged, or on another port");
    // A rule's reading asked of a camera that holds no rule of that number
    // (the rules were never sent to it, or it lost them).
    if (code == USBSDK_ERR_NOT_FOUND && (qstrcmp(call, "GetDeviceThermalRules") == 0 || qstrcmp(call, "GetThermalRules") == 0))
        return tr("the camera holds no such rule");
    return reason(code);
}

QString CameraRefusal::describe(const QString& failure, int code)
{
    return describeAs(failure, code, reason(code));
}

QString CameraRefusal::describeAs(const QString& failure, int code, const QString& because)
{
    // A refusal the camera gave no code for says so: a "code 0" would read
    // as one the camera sent.
    if (code == USBSDK_ERR_NONE) return failure + " (" + tr("no error code from the camera") + ")";
    QString text = failure + "," + tr("Error Code") + ":" + QString::number(code) + " (" + because + ")";
    if (isDisconnect(code)) {
        text += "\n" + tr("The camera may hold what it held before or the new setting. Connect it again, check the "
                          "setting and try again.");
        // Every page tells what it describes: a camera gone is news told
        // here, and the removal notice that follows says nothing new.
        if (!DeviceSdkWrapper::getInstance().Connect()) markLossTold();
    }
    return text;
}

QString CameraRefusal::describe(const QString& failure, int code, const QString& hint)
{
    const QString text = describe(failure, code);
    return hint.isEmpty() ? text : text + "\n" + hint;
}

QString CameraRefusal::unread(const QString& what, int code)
{
    return describe(tr("%1 could not be read").arg(what), code);
}

QString CameraRefusal::unreadInPlace(const QString& what, int code)
{
    return unreadInPlace(what, "", code);
}

QString CameraRefusal::unreadInPlace(const QString& what, const char* call, int code)
{
    // Asked first: describe() counts a disconnect it words as the loss told.
    if (isDisconnect(code)) return QString();
    return describeAs(tr("%1 could not be read").arg(what), code, reason(call, code));
}

void CameraRefusal::markUnread(QWidget* where, int row, const QString& what, int code)
{
    UiPrompts::instance().unreadInPlace(where, row, unreadInPlace(what, code));
}

void CameraRefusal::markUnread(QWidget* where, int row, const QString& what, const char* call)
{
    markUnread(where, row, what, call, codeOf(call));
}

void CameraRefusal::markUnread(QWidget* where, int row, const QString& what, const char* call, int code)
{
    UiPrompts::instance().unreadInPlace(where, row, unreadInPlace(what, call, code));
}

void CameraRefusal::markRead(QWidget* where, int row)
{
    UiPrompts::instance().unreadInPlace(where, row, QString());
}

void CameraRefusal::report(QWidget* page, const QString& failure, int code)
{
    if (toldLoss(code)) return;
    show(page, describe(failure, code));
}

void CameraRefusal::report(QWidget* page, const QStringList& described)
{
    show(page, described.join('\n'));
}

void CameraRefusal::tell(QWidget* page, const QString& failure, const char* call, const QString& hint)
{
    tellWithUnread(page, failure, call, QString(), 0, hint);
}

void CameraRefusal::tellWithUnread(QWidget* page, const QString& failure, const char* call, const QString& what,
                                   int readCode, const QString& hint)
{
    const int code = codeOf(call);
    if (toldLoss(code, call)) return;
    const bool unreadToo = !what.isEmpty();
    QString text = describeAs(failure, code, reason(call, code));
    if (!hint.isEmpty()) text += "\n" + hint;
    // A loss its refusal or read-back tells is marked told by describe().
    if (unreadToo && !isDisconnect(code)) text += "\n" + unread(what, readCode);
    show(page, text);
}

QString CameraRefusal::noCamera()
{
    DeviceSdkWrapper& sdk = DeviceSdkWrapper::getInstance();
    if (sdk.sessionOpen() && !lossTold() && !sdk.Connect()) {
        markLossTold();
        return lostText();
    }
    return tr("Device is not connect.");
}

QString CameraRefusal::lostText()
{
    // The live page's words for a removal, shared by every page; the check
    // is one line, without the number it has in the connection's list ("1. "
    // or "1、").
    static const QRegularExpression number(QStringLiteral("^\\s*\\d+\\s*[.\u3001\uFF0E]\\s*"));
    const char* const context = "QVideoPreviewModuleWidget";
    return QCoreApplication::translate(context, "Device connect fail prompt1") + QStringLiteral("\r\n") +
           QCoreApplication::translate(context, "Device connect fail prompt2").remove(number);
}

bool CameraRefusal::lossTold()
{
    return lossTold_ && lossToldTry_ == DeviceSdkWrapper::getInstance().openTries();
}

void CameraRefusal::setLossTold()
{
    markLossTold();
}

bool CameraRefusal::toldLoss(int code, const char* call)
{
    // The connection dialog's calls start anew, whatever became of the last
    // camera.
    static const QSet<QByteArray> connection{"Init", "SetDeviceConnectType", "GetDevInfoList", "Open"};
    if (call && connection.contains(QByteArray(call))) return false;
    // While the session of the lost camera is open: once the program closed
    // it, a refusal answers what the user does next (a connection dialog's
    // choice), and that is news.
    DeviceSdkWrapper& sdk = DeviceSdkWrapper::getInstance();
    return isDisconnect(code) && lossTold() && sdk.sessionOpen() && !sdk.Connect();
}

void CameraRefusal::forgetLoss()
{
    lossTold_ = false;
}

void CameraRefusal::tellUnread(QWidget* page, const QString& what, const char* call)
{
    const int code = codeOf(call);
    if (toldLoss(code, call)) return;
    show(page, unread(what, code));
}
