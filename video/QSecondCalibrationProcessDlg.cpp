/*
 * A frameless modal wait dialog with an animation, a "Please Wait" text and a Stop button that
 * emits sendStopProcessSignal. The calibration page shows and closes it through setShowStatus.
 */
#include "QSecondCalibrationProcessDlg.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMovie>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/widgets/DialogParts.h"
#include "core/dialogs/DialogKeys.h"

namespace {

// The face is drawn inside a transparent margin, as on the wait dialog.
constexpr int kMargin = 20;
const char* const kFaceColour = "#5f615a";

}  // namespace

QSecondCalibrationProcessDlg::QSecondCalibrationProcessDlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("QSecondCalibrationProcessDlg"));
    // Together with paintEvent, this keeps the kMargin border see-through; only the inner face is
    // painted.
    setAttribute(Qt::WA_TranslucentBackground);
    setModal(true);
    // The face drawn inside the 20-pixel margin comes to 450 by 190 pixels.
    setFixedSize(490, 230);

    QLabel* divider = makeDividerLabel(this, QStringLiteral(":/Resource/Skin/window_Dividinglines_480.png"));

    movie_ = new QMovie(QStringLiteral(":/Resource/Skin/loading.gif"), QByteArray(), this);
    auto* movieLabel = new QLabel(this);
    movieLabel->setAlignment(Qt::AlignCenter);
    movieLabel->setMovie(movie_);

    textLabel_ = new QLabel(this);
    textLabel_->setAlignment(Qt::AlignCenter);

    stopBtn_ = new QPushButton(this);
    stopBtn_->setObjectName(QStringLiteral("BtnStyle2"));
    stopBtn_->setFixedSize(64, 32);
    // The button keeps clear of the face's corner.
    auto* buttonRow = new QHBoxLayout;
    // The right and bottom padding keep the Stop button clear of the face's corner.
    buttonRow->setContentsMargins(0, 0, 10, 10);
    buttonRow->addStretch(1);
    buttonRow->addWidget(stopBtn_);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    layout->setSpacing(12);
    layout->addWidget(divider);
    layout->addWidget(movieLabel, 1);
    layout->addWidget(textLabel_);
    layout->addLayout(buttonRow);

    retranslate();
    connect(stopBtn_, &QPushButton::clicked, this, &QSecondCalibrationProcessDlg::setStopProcessSlot);
    // Installs the shared key handling for dialogs.
    DialogKeys::install(this);
}

QSecondCalibrationProcessDlg::~QSecondCalibrationProcessDlg() = default;

void QSecondCalibrationProcessDlg::setShowStatus(bool bShow)
{
    // show() returns at once, unlike exec(), so the page's poll timer keeps running while the
    // dialog is up.
    if (bShow) {
        movie_->start();
        show();
    } else {
        movie_->stop();
        close();
    }
}

void QSecondCalibrationProcessDlg::setStopProcessSlot()
{
    emit sendStopProcessSignal();
}

void QSecondCalibrationProcessDlg::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    // Painted before the base class so the child widgets draw over the face.
    painter.fillRect(rect().adjusted(kMargin, kMargin, -kMargin, -kMargin), QColor(kFaceColour));
    QDialog::paintEvent(event);
}

void QSecondCalibrationProcessDlg::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) retranslate();
    QDialog::changeEvent(event);
}

void QSecondCalibrationProcessDlg::retranslate()
{
    textLabel_->setText(tr("Please Wait"));
    stopBtn_->setText(tr("Stop"));
}
