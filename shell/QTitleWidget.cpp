/*
 * Builds the title bar of a frameless window: a 32-pixel row with logo, program name and five 20 x
 * 20 icon buttons, over a divider image. Every button acts on the parent's top-level window
 * through hostWindow, which is null without a parent, so each window slot then does nothing. The
 * language and maximise buttons take their look from style sheet selectors (object name, the "max"
 * property), so after either changes, repolish has the sheet applied again. Dragging keeps the
 * press offset in mousePressEvent and moves the parent in mouseMoveEvent; under Wayland the
 * compositor's own move is asked for instead.
 */
#include "QTitleWidget.h"

#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>
#include <QWindow>

#include "core/widgets/DialogParts.h"
#include "core/ConfigManager.h"
#include "core/StoreRefusal.h"
#include "core/WriteFailure.h"
#include "core/dialogs/UiPrompts.h"
#include "QAboutDlg.h"
#include "core/widgets/StyledWidgetPaint.h"

namespace {

// A 20 x 20 button whose icon the style sheet gives by object name.
QPushButton* iconButton(QWidget* parent, const char* styleName)
{
    auto* b = new QPushButton(parent);
    b->setObjectName(styleName);
    b->setFixedSize(20, 20);
    // No focus, so clicking a title button leaves keyboard focus where it was in the page below.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

}  // namespace

QString QTitleWidget::programName()
{
    // Adjacent literals join at compile time, so CALIDRA_VERSION must be a string literal defined
    // by the build.
    return QStringLiteral("Calidra V" CALIDRA_VERSION);
}

QTitleWidget::QTitleWidget(QWidget* parent) : QWidget(parent)
{
    setObjectName("QTitleWidget");
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    // With zero margins and spacing, 34 leaves 2 pixels under the 32-pixel button row for the
    // divider line.
    setFixedHeight(34);

    auto* verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName("verticalLayout");
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    verticalLayout->setSpacing(0);

    auto* moduleWidget = new QWidget(this);
    moduleWidget->setObjectName("moduleWidget");
    moduleWidget->setFixedHeight(32);
    auto* horizontalLayout = new QHBoxLayout(moduleWidget);
    horizontalLayout->setObjectName("horizontalLayout");
    horizontalLayout->setContentsMargins(12, 0, 12, 0);
    horizontalLayout->setSpacing(8);

    logoLabel_ = new QLabel(moduleWidget);
    logoLabel_->setObjectName("neutral");
    logoLabel_->setFixedSize(22, 22);
    textLabel_ = new QLabel(programName(), moduleWidget);
    textLabel_->setObjectName("textLabel");
    textLabel_->setFixedSize(169, 22);
    horizontalLayout->addWidget(logoLabel_);
    horizontalLayout->addWidget(textLabel_);
    horizontalLayout->addStretch(1);

    auto* buttons = new QHBoxLayout();
    buttons->setObjectName("horizontalLayout_2");
    buttons->setSpacing(14);
    checkLangBtn_ = iconButton(moduleWidget, "checkLangBtn");
    language_ = ConfigManager::getInstance().getLanguage();
    // The icon follows the stored language: 1 shows "checkLangEnBtn", any other value
    // "checkLangChBtn". For example, a stored 1 shows the English icon, and the first press then
    // switches to 0.
    checkLangBtn_->setObjectName(language_ == 1 ? "checkLangEnBtn" : "checkLangChBtn");
    infoBtn_ = iconButton(moduleWidget, "InfoBtn");
    minBtn_ = iconButton(moduleWidget, "MinBtn");
    maxBtn_ = iconButton(moduleWidget, "ResizeBtn");
    // Starts as not maximised, so updateUI picks the "Max" tooltip and the sheet its matching
    // icon.
    maxBtn_->setProperty("max", false);
    closeBtn_ = iconButton(moduleWidget, "CloseBtn");
    // Left to right: language, about, minimise, maximise, close.
    for (QPushButton* b : {checkLangBtn_, infoBtn_, minBtn_, maxBtn_, closeBtn_}) buttons->addWidget(b);
    horizontalLayout->addLayout(buttons);
    verticalLayout->addWidget(moduleWidget);

    auto* dividerBox = new QHBoxLayout();
    dividerBox->setObjectName("horizontalLayout_3");
    dividerBox->setContentsMargins(0, 0, 0, 0);
    divideLine_ = makeDividerLabel(this, ":/Resource/Skin/window_Dividinglines_1360.png");
    divideLine_->setObjectName("divideLine");
    divideLine_->setAlignment(Qt::AlignBottom);
    dividerBox->addWidget(divideLine_);
    verticalLayout->addLayout(dividerBox);

    connect(minBtn_, &QPushButton::clicked, this, &QTitleWidget::setWndMinSlots);
    connect(maxBtn_, &QPushButton::clicked, this, &QTitleWidget::setWndMaxSlots);
    connect(closeBtn_, &QPushButton::clicked, this, &QTitleWidget::setWndCloseSlots);
    connect(infoBtn_, &QPushButton::clicked, this, &QTitleWidget::setInfoSlots);
    connect(checkLangBtn_, &QPushButton::clicked, this, &QTitleWidget::checkLanguageSlots);
    // Tooltips are set here once; changeEvent sets them again only when the language changes.
    updateUI();
    // The object name in force when the style sheet is applied is this last one, not the one set
    // at the top.
    setObjectName("TitleWidget");
}

QWidget* QTitleWidget::hostWindow() const
{
    // window() of the parent, so a title bar nested inside a container still acts on the whole
    // top-level window.
    return parentWidget() ? parentWidget()->window() : nullptr;
}

void QTitleWidget::repolish(QWidget* w)
{
    // A changed object name or dynamic property is not matched against the style sheet again by
    // itself; unpolish and polish make the new selector apply.
    w->style()->unpolish(w);
    w->style()->polish(w);
    w->update();
}

void QTitleWidget::showLanguage(int language)
{
    // Anything but 1 is taken as 0.
    language_ = language == 1 ? 1 : 0;
    checkLangBtn_->setObjectName(language_ == 1 ? "checkLangEnBtn" : "checkLangChBtn");
    repolish(checkLangBtn_);
}

void QTitleWidget::checkLanguageSlots()
{
    // From the window's language: Config.ini may hold another program's.
    const int next = language_ == 0 ? 1 : 0;
    showLanguage(next);
    emit sendLanguageChangedSignal(next);
    // The window runs in the new language either way; the user learns that
    // the next start will not (told in the new language, until read).
    const ConfigManager::Kept kept = ConfigManager::getInstance().keep(
        ConfigManager::kGroup, QStringLiteral("Language"), next, ConfigManager::Refused::kUseThisRun);
    if (!kept.stored)
        StoreRefusal::tell(
            hostWindow(),
            tr("Save failed") + QLatin1Char('\n') +
                tr("The language could not be stored in Config.ini. %1 The next start uses the earlier one.")
                    .arg(WriteFailure::cause(kept.error)));
}

void QTitleWidget::setWndMinSlots()
{
    if (QWidget* w = hostWindow()) w->showMinimized();
}

void QTitleWidget::setWndMaxSlots()
{
    QWidget* w = hostWindow();
    if (!w) return;
    if (w->isMaximized()) {
        // The tooltip names what the next click does: after restoring, the button offers "Max".
        maxBtn_->setToolTip(tr("Max"));
        w->showNormal();
    } else {
        maxBtn_->setToolTip(tr("Resize"));
        w->showMaximized();
    }
    // Mirrors the window's state for the sheet selector and for updateUI's choice of tooltip.
    maxBtn_->setProperty("max", w->isMaximized());
    repolish(maxBtn_);
}

void QTitleWidget::setWndCloseSlots()
{
    if (QWidget* w = hostWindow()) w->close();
}

void QTitleWidget::setInfoSlots()
{
    // Modal: blocks here until the dialog closes, then it is destroyed with the stack frame.
    QAboutDlg dialog(this);
    dialog.exec();
}

void QTitleWidget::updateUI()
{
    minBtn_->setToolTip(tr("Min"));
    maxBtn_->setToolTip(maxBtn_->property("max").toBool() ? tr("Resize") : tr("Max"));
    closeBtn_->setToolTip(tr("Close"));
    infoBtn_->setToolTip(tr("About"));
    checkLangBtn_->setToolTip(tr("checkLanguage"));
}

void QTitleWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        dragging_ = true;
        // Offset of the press from the parent's origin: the title's position plus the press point
        // within it. With the title at (0,0) and a press at (100,10), a cursor at global (600,310)
        // moves the parent to (500,300), keeping the grabbed point under the cursor.
        pressX_ = pos().x() + event->pos().x();
        pressY_ = pos().y() + event->pos().y();
        // Where windows may not place themselves (Wayland) the compositor
        // moves the window.
        QWidget* w = hostWindow();
        if (w && !w->isMaximized() && QGuiApplication::platformName() == "wayland" && w->windowHandle() &&
            w->windowHandle()->startSystemMove()) {
            // startSystemMove returned true, so the compositor moves the window; clearing the flag
            // keeps mouseMoveEvent from moving it as well.
            dragging_ = false;
            emit sendMainWndMoveSignals();
        }
    }
    QWidget::mousePressEvent(event);
}

void QTitleWidget::mouseMoveEvent(QMouseEvent* event)
{
    QWidget* w = hostWindow();
    // A maximised window is never dragged.
    if (w && dragging_ && !w->isMaximized()) {
        parentWidget()->move(event->globalPos() - QPoint(pressX_, pressY_));
        emit sendMainWndMoveSignals();
    }
    QWidget::mouseMoveEvent(event);
}

void QTitleWidget::mouseReleaseEvent(QMouseEvent* event)
{
    dragging_ = false;
    QWidget::mouseReleaseEvent(event);
}

// Empty and not passed on: a double-click on the title does nothing.
void QTitleWidget::mouseDoubleClickEvent(QMouseEvent*) {}

void QTitleWidget::paintEvent(QPaintEvent*)
{
    paintStyledWidget(this);
}

void QTitleWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) updateUI();
    QWidget::changeEvent(event);
}
