/*
 * Builds the fixed 480 x 240 frameless About dialog: a title row with a close button, a form of
 * four caption and value rows, and a Close button at the bottom. Every caption is set in
 * retranslate, which runs at construction and again on each LanguageChange. The name and version
 * values are fixed when the dialog is built and are never translated. Both buttons close the
 * dialog. Activating a link in the licence label opens it as a local path, and a message is shown
 * when that fails.
 */
#include "QAboutDlg.h"

#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/widgets/DialogParts.h"
#include "core/AppHelpers.h"
#include "core/dialogs/UiPrompts.h"
#include "core/dialogs/DialogKeys.h"

namespace {

QLabel* divider(QWidget* parent, const char* name)
{
    // The image divider drawn across the dialog; the object name lets each of the two lines be
    // addressed apart.
    QLabel* line = makeDividerLabel(parent, ":/Resource/Skin/window_Dividinglines_550.png");
    line->setObjectName(name);
    return line;
}

QLabel* caption(QWidget* parent, const QString& text = QString())
{
    // The text may be empty; retranslate fills the captions later.
    auto* label = new QLabel(text, parent);
    label->setObjectName("Label_FF_85");
    return label;
}

}  // namespace

QAboutDlg::QAboutDlg(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName("QAboutDlg");
    setFixedSize(480, 240);

    auto* verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName("verticalLayout");
    verticalLayout->setContentsMargins(0, 0, 0, 16);
    verticalLayout->setSpacing(0);

    auto* titleWidget = new QWidget(this);
    titleWidget->setObjectName("titleWidget");
    titleWidget->setFixedHeight(50);
    auto* titleRow = new QHBoxLayout(titleWidget);
    titleRow->setObjectName("horizontalLayout");
    titleRow->setContentsMargins(20, 0, 16, 0);
    titleLabel_ = new QLabel(titleWidget);
    titleLabel_->setObjectName("Label_F5_16");
    auto* closeBtn = new QPushButton(titleWidget);
    closeBtn->setObjectName("CloseBtn");
    closeBtn->setFixedSize(20, 20);
    titleRow->addWidget(titleLabel_);
    titleRow->addStretch(1);
    titleRow->addWidget(closeBtn);
    verticalLayout->addWidget(titleWidget);
    verticalLayout->addWidget(divider(this, "divideLine_1"));

    auto* body = new QVBoxLayout();
    body->setObjectName("verticalLayout_2");
    body->setContentsMargins(40, 16, 40, 16);
    auto* form = new QFormLayout();
    form->setObjectName("formLayout");
    form->setHorizontalSpacing(24);
    form->setVerticalSpacing(10);
    nameLabel_ = caption(this);
    nameValLabel_ = caption(this, QStringLiteral("Calidra"));
    versionLabel_ = caption(this);
    // Adjacent string literals join at compile time, so CALIDRA_VERSION must expand to a string
    // literal; the shown text is it prefixed with V.
    versionValLabel_ = caption(this, QStringLiteral("V" CALIDRA_VERSION));
    copyrightLabel_ = caption(this);
    copyrightValLabel_ = caption(this);
    openSourceInfoLabel_ = caption(this);
    openSourceValLabel_ = caption(this);
    form->addRow(nameLabel_, nameValLabel_);
    form->addRow(versionLabel_, versionValLabel_);
    form->addRow(copyrightLabel_, copyrightValLabel_);
    form->addRow(openSourceInfoLabel_, openSourceValLabel_);
    body->addLayout(form);
    body->addStretch(1);
    verticalLayout->addLayout(body, 1);
    verticalLayout->addWidget(divider(this, "divideLine_2"));

    auto* bottom = new QHBoxLayout();
    bottom->setObjectName("horizontalLayout_3");
    bottom->setContentsMargins(0, 12, 20, 0);
    closePushButton_ = new QPushButton(this);
    closePushButton_->setObjectName("BtnStyle2");
    closePushButton_->setFixedSize(64, 32);
    bottom->addStretch(1);
    bottom->addWidget(closePushButton_);
    verticalLayout->addLayout(bottom);

    connect(closeBtn, &QPushButton::clicked, this, &QAboutDlg::setWndCloseSlots);
    connect(closePushButton_, &QPushButton::clicked, this, &QAboutDlg::setWndCloseSlots);
    // linkActivated passes the activated link's target, which becomes the path opened below.
    connect(openSourceValLabel_, &QLabel::linkActivated, this, &QAboutDlg::setOpenSourceLicenseLinkSlots);
    // This runs after every label exists, because retranslate writes to all of them.
    retranslate();
    setObjectName("AboutDlg");
    DialogKeys::install(this);
}

void QAboutDlg::retranslate()
{
    titleLabel_->setText(tr("VersionInfo"));
    nameLabel_->setText(tr("Name"));
    versionLabel_->setText(tr("Version"));
    copyrightLabel_->setText(tr("CopyRight"));
    openSourceInfoLabel_->setText(tr("openSourceInfo"));
    openSourceValLabel_->setText(tr("Open Source License"));
    closePushButton_->setText(tr("Close"));
}

void QAboutDlg::setWndCloseSlots()
{
    close();
}

void QAboutDlg::setOpenSourceLicenseLinkSlots(QString qStrPath)
{
    // openLocalPath returning false leads to the failure message; otherwise nothing more happens.
    if (!UiPrompts::instance().openLocalPath(qStrPath)) ShowMessageBox(this, tr("Path open failed"), true);
}

void QAboutDlg::changeEvent(QEvent* event)
{
    // The texts are refreshed before the event goes on to QDialog.
    if (event->type() == QEvent::LanguageChange) retranslate();
    QDialog::changeEvent(event);
}
