// The picture analysis window: the report export, the picture as shown
// grabbed for it, and the heat map taken by the live camera.

#include "QHotImageCtrl.h"

#include <QApplication>
#include <QBuffer>
#include <QFileInfo>
#include <QImageWriter>
#include <QPixmap>
#include <QPoint>

#include <utility>

#include "QReportExportDlg.h"
#include "QSceneViewCtrl.h"
#include "QTemperResult.h"
#include "QTemperShow.h"
#include "ReportGridInfo.h"
#include "camsdk.h"
#include "core/CameraRefusal.h"
#include "core/AtomicFileWriter.h"
#include "core/dialogs/UiPrompts.h"

// ---- Report and heat-map export ---------------------------------------------------------

QImage QHotImageCtrl::grabPicture()
{
    settleHotImage();
    if (renderedPath_.isEmpty() || sceneView_->isHidden() || sceneView_->width() < 1 || sceneView_->height() < 1)
        return QImage();
    // The picture is the image with its rules. The result overlay lies over
    // the picture's left edge for the user and would cover the rules beneath
    // it: it is left out of the grab and shown again at once, with the
    // keyboard focus where it was.
    QWidget* const focus = QApplication::focusWidget();
    const bool overlaid = temperShow_->isVisible();
    if (overlaid) temperShow_->hide();
    const QImage picture = grab(QRect(sceneView_->mapTo(this, QPoint(0, 0)), sceneView_->size())).toImage();
    if (overlaid) temperShow_->show();
    if (focus && QApplication::focusWidget() != focus) focus->setFocus();
    return picture;
}

bool QHotImageCtrl::grabPictureView(const QString& path)
{
    const QImage picture = grabPicture();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    QImageWriter writer(&buffer, QFileInfo(path).suffix().toLatin1());
    return !picture.isNull() && buffer.open(QIODevice::WriteOnly) && writer.write(picture) &&
           AtomicFileWriter::replace(path, bytes) == 0;
}

void QHotImageCtrl::setReportExportSlots()
{
    settleHotImage();
    QVector<RuleTemperResult> rows;
    resultTable_->getResults(rows);
    const QPoint pixel = gridPixel_.value_or(QPoint());
    const ReportGridInfo grid{gridMode_ && gridPixel_.has_value(), gridTemper_, pixel.x(), pixel.y()};
    QReportExportDlg dlg(this);
    dlg.setResults(rows);
    dlg.setGridInfo(grid);
    dlg.exec();
}

void QHotImageCtrl::setHotImageFileExportSlots()
{
    settleHotImage();
    if (USBSDK_Connect() == 0) {
        UiPrompts::instance().notice(this, CameraRefusal::noCamera());
        return;
    }
    if (USBSDK_GetShutterStatus() != 0) {
        UiPrompts::instance().notice(this, tr("Shutter is acting."));
        return;
    }
    // The heat map replaces the open picture: unsaved work is settled before
    // the camera writes anything, so that Cancel leaves no file behind.
    if (!settleUnsavedChanges()) return;
    captureSettled_ = shownEditState();
    emit sendHeatMapExportSignal();
}

void QHotImageCtrl::setHeatMapExportRetSlot(QString strHeapMapDir)
{
    const std::optional<PictureEditState> settled = std::exchange(captureSettled_, std::nullopt);
    if (strHeapMapDir.isEmpty()) return;
    // Asked again only for changes made while the camera took the picture;
    // the snapshot stays on disk whatever the answer.
    if (settled != shownEditState() && !settleUnsavedChanges()) return;
    if (openPictureFile(strHeapMapDir)) UiPrompts::instance().notice(this, tr("Export heat map success"));
}
