/*
 * Names the application, registers the queued types and prepares the logs before loading the skin
 * style sheet; only an unopenable sheet returns false.
 */
#include "StartUp.h"

#include <QApplication>
#include <QFile>

#include "app/core/AppPaths.h"
#include "app/core/MetaTypes.h"

bool prepareApplication(QApplication& app)
{
    QApplication::setOrganizationName("Calidra");
    QApplication::setApplicationName("Calidra");
    registerQueuedTypes();
    AppPaths::get().prepareLogs();

    QFile sheet(":/Resource/Skin/vxt.qss");
    if (!sheet.open(QIODevice::ReadOnly)) return false;
    app.setStyleSheet(QString::fromUtf8(sheet.readAll()));
    return true;
}
