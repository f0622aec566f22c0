/*
 * Builds and runs a frameless correction panel for the connected camera: a live preview whose
 * QVideoPlay worker runs on videoThread_, shutterless, TEC and drift sections on the left, and the
 * reset wait, thermal balance, uniformity and two-blackbody NUC steps with their save records on
 * the right. Buttons emit request signals, and the camera's answers come back through the
 * ...RetSlot slots, which close the wait dialog the request opened, report refusals through
 * CameraRefusal and update labels and nucStep_. One method, applyLock, decides which controls may
 * be used, from the reset wait, nucStep_, gainMode_ and gear_, and every change of these calls it
 * again. showNUCDlg has to run each time the panel opens: it reads the camera's capabilities,
 * shows only the rows they provide and asks afresh for every value a Save depends on.
 */
#include "QNUCDlg.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include "NucCheckVerdict.h"
#include "VideoSurface.h"
#include "camsdk.h"
#include "core/CameraLoss.h"
#include "core/CameraRefusal.h"
#include "core/dialogs/QLoadingMsgDlg.h"
#include "core/dialogs/UiPrompts.h"
#include "core/widgets/QCustomLineEdit.h"
#include "video/QVideoPlay.h"
#include "video/QVideoWndWidget.h"
#include "calibration/StepOrderHint.h"

namespace {

// The reset countdown ticks once a second, and the automatic thermal balance check runs every five
// seconds while Auto is checked; the two toast values are the kind passed for a success and how
// long the toast stays.
constexpr int kCountdownMs = 1000;
constexpr int kBalanceMs = 5000;
constexpr int kToastSuccess = 0;
constexpr int kToastMs = 2000;
// The reset wait, minutes.
constexpr int kMinWaitMinutes = 5;
// The range messages in retranslateText and nucResetSlots spell out these bounds as literal text,
// so a change here has to be made there as well.
constexpr int kMaxWaitMinutes = 300;
// Labels are styled through their object name, so a stylesheet selector can match them; this is
// the default style name makeLabel gives.
const char kLabelStyle[] = "Label_FF_85_14";
const char kScrollStyle[] =
    "QScrollArea {background-color: transparent;border: none;}"
    "QScrollArea > QWidget > QWidget {background-color: transparent;}";

// One title per save row, indexed by LowRow and the rows after it; they are only marked for
// translation here, and showRowTitles runs them through tr at run time so a language change takes
// effect.
const char* const kRowTitles[QNUCDlg::kRows] = {QT_TRANSLATE_NOOP("QNUCDlg", "Low Temper"),
                                                QT_TRANSLATE_NOOP("QNUCDlg", "High Temper"),
                                                QT_TRANSLATE_NOOP("QNUCDlg", "Ultimate")};

// The style is set as the object name rather than as a stylesheet, so the application's stylesheet
// picks the look.
QLabel* makeLabel(QWidget* parent, const char* style = kLabelStyle)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(style));
    return label;
}

// Every action button of the panel shares one style and a fixed 80 by 32 size, so the rows line
// up.
QPushButton* makeButton(QWidget* parent)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(QStringLiteral("IconTextHBtn"));
    button->setFixedSize(80, 32);
    return button;
}

QRadioButton* makeRadio(QWidget* parent)
{
    auto* radio = new QRadioButton(parent);
    radio->setObjectName(QStringLiteral("RadioBtnStyle1"));
    return radio;
}

// A one pixel high label, drawn by the "Line1Label" style, serves as the rule between sections.
QLabel* makeDivider(QWidget* parent)
{
    QLabel* line = makeLabel(parent, "Line1Label");
    line->setFixedHeight(1);
    return line;
}

// No margins, so a row nested in a form layout or column lines up with the labels beside it; the
// layout has no parent until the caller adds it.
QHBoxLayout* makeRow(int spacing = 8)
{
    auto* row = new QHBoxLayout();
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(spacing);
    return row;
}

// The page is handed back through the out parameter so the caller can lay it out; widgetResizable
// makes the page follow the area's width, and with the horizontal bar off the content only ever
// scrolls vertically.
QScrollArea* makeScrollArea(QWidget* parent, QWidget** page)
{
    auto* area = new QScrollArea(parent);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setWidgetResizable(true);
    area->setStyleSheet(QLatin1String(kScrollStyle));
    *page = new QWidget();
    area->setWidget(*page);
    return area;
}

}  // namespace

// ---- Construction ------------------------------------------------------------

QNUCDlg::QNUCDlg(QWidget* parent)
    : QWidget(parent),
      balanceResultText_(NucCheckVerdict::text(NucCheckVerdict::Unknown)),
      uniformResultText_(NucCheckVerdict::text(NucCheckVerdict::Unknown))
{
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setObjectName(QStringLiteral("NUCDlg"));
    resize(1178, 825);
    // The order matters: applyLock reads the widgets initUI made, and initConnect connects to the
    // same widget pointers, so neither may run before initUI.
    initUI();
    applyLock();
    initConnect();
}

QNUCDlg::~QNUCDlg()
{
    // The preview worker stops its own frames when it is deleted on its
    // thread's finish; the camera stays with the live page.
    emit sendVideoStopPlaySignals();
    // quit ends the worker thread's loop, and wait blocks until it has ended, so the worker is not
    // left running on after this object is gone.
    videoThread_.quit();
    videoThread_.wait();
}

// The row's title and value are hidden or shown together; row must lie in 0 to kRows - 1.
void QNUCDlg::SaveRows::setRowVisible(int row, bool visible)
{
    rowTitle[row]->setVisible(visible);
    value[row]->setVisible(visible);
}

// Only the values are cleared; the titles stay, since they come from showRowTitles.
void QNUCDlg::SaveRows::reset()
{
    for (QLabel* v : value) v->clear();
}

// column has to be installed on a widget already, because its parentWidget becomes the parent of
// the hosts; the time and count tables end up side by side, 32 apart.
void QNUCDlg::addRecordTables(QVBoxLayout* column, SaveRows* time, SaveRows* count)
{
    QWidget* page = column->parentWidget();
    auto* records = makeRow(32);
    for (SaveRows* rows : {time, count}) {
        // Each table in a widget of its own, so its labels have a parent.
        auto* host = new QWidget(page);
        auto* table = new QVBoxLayout(host);
        table->setContentsMargins(0, 0, 0, 0);
        table->setSpacing(4);
        *rows = makeSaveRows(table);
        records->addWidget(host);
    }
    records->addStretch(1);
    column->addLayout(records);
}

// Builds a title over a form of kRows title and value pairs, indented by 16; like addRecordTables
// it needs column to have a parent widget.
QNUCDlg::SaveRows QNUCDlg::makeSaveRows(QVBoxLayout* column)
{
    QWidget* page = column->parentWidget();
    SaveRows rows;
    rows.title = makeLabel(page);
    auto* grid = new QFormLayout();
    grid->setContentsMargins(16, 0, 0, 0);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(4);
    for (int r = 0; r < kRows; ++r) {
        rows.rowTitle[r] = makeLabel(page);
        rows.value[r] = makeLabel(page);
        grid->addRow(rows.rowTitle[r], rows.value[r]);
    }
    column->addWidget(rows.title);
    column->addLayout(grid);
    rows.reset();
    return rows;
}

void QNUCDlg::initUI()
{
    auto* outer = new QHBoxLayout(this);
    outer->setObjectName(QStringLiteral("horizontalLayout"));
    outer->setSpacing(20);
    outer->setContentsMargins(16, 16, 16, 16);

    // Left: the preview over the shutterless, TEC and drift sections.
    auto* left = new QVBoxLayout();
    left->setObjectName(QStringLiteral("verticalLayout"));
    left->setSpacing(12);
    auto* previewRow = makeRow(0);
    previewRow->setObjectName(QStringLiteral("horizontalLayout_10"));
    // The worker gets no parent so it can be moved to videoThread_; its deletion comes from
    // deleteLater on the thread's finished signal, connected in initConnect.
    videoPlay_ = new QVideoPlay;
    videoPlay_->moveToThread(&videoThread_);
    videoWnd_ = new QVideoWndWidget(this);
    videoWnd_->setFixedSize(480, 360);
    // The window widget is told of the worker so it can hand over the window the frames are drawn
    // into, which showNUCDlg asks for with getVideoWnd.
    videoWnd_->setVideoPlay(videoPlay_);
    previewRow->insertWidget(0, videoWnd_);
    previewRow->addStretch(1);
    left->addLayout(previewRow);
    QWidget* leftPage = nullptr;
    leftScroll_ = makeScrollArea(this, &leftPage);
    leftScroll_->setObjectName(QStringLiteral("scrollArea_2"));
    leftPage->setObjectName(QStringLiteral("moduleWidget2"));
    auto* leftColumn = new QVBoxLayout(leftPage);
    leftColumn->setContentsMargins(0, 0, 8, 0);
    leftColumn->setSpacing(6);
    buildSffcSection(leftColumn);
    buildTecRow(leftColumn);
    buildDriftSection(leftColumn);
    leftColumn->addStretch(1);
    left->addWidget(leftScroll_, 1);
    outer->addLayout(left, 0);

    // Right: reset wait, balance, uniformity and the NUC steps.
    QWidget* rightPage = nullptr;
    rightScroll_ = makeScrollArea(this, &rightPage);
    rightScroll_->setObjectName(QStringLiteral("scrollArea"));
    rightPage->setObjectName(QStringLiteral("moduleWidget"));
    auto* rightColumn = new QVBoxLayout(rightPage);
    rightColumn->setContentsMargins(0, 0, 8, 0);
    rightColumn->setSpacing(10);
    buildNucColumn(rightColumn);
    rightColumn->addStretch(1);
    outer->addWidget(rightScroll_, 1);

    resetTimer_ = new QTimer(this);
    resetTimer_->setObjectName(QStringLiteral("resetTimer"));
    resetTimer_->setInterval(kCountdownMs);
    resetTimer_->setTimerType(Qt::CoarseTimer);
    balanceTimer_ = new QTimer(this);
    balanceTimer_->setObjectName(QStringLiteral("balanceTimer"));
    balanceTimer_->setInterval(kBalanceMs);
    balanceTimer_->setTimerType(Qt::CoarseTimer);

    // The one wait dialog that setWaiting opens and closes for every request sent to the camera.
    loadingDlg_ = new QLoadingMsgDlg(this);
    // A collection between its blackbodies ends with the camera; the
    // removal names it.
    connect(&CameraLoss::instance(), &CameraLoss::lost, this, [this] {
        // Only a collection that stands between its blackbodies is affected; setNucStep(0) also
        // reruns applyLock, so Stop goes disabled with it.
        if (nucStep_ == 0) return;
        setNucStep(0);
        CameraLoss::instance().ended(tr("the NUC collection"));
    });
    // Sets every text once before the first show; it needs all widgets built, the drift state
    // included.
    retranslateText();
    // The worker's thread starts last, after the preview window it will draw into exists.
    videoThread_.start(QThread::InheritPriority);
}

void QNUCDlg::buildNucColumn(QVBoxLayout* column)
{
    QWidget* page = column->parentWidget();

    // Reset wait.
    nucSettingLabel_ = makeLabel(page);
    column->addWidget(nucSettingLabel_);
    auto* settings = new QFormLayout();
    settings->setObjectName(QStringLiteral("NUCSettingformLayout"));
    settings->setHorizontalSpacing(12);
    settings->setVerticalSpacing(8);
    remainTimeLabel_ = makeLabel(page);
    remainTimeText_ = makeLabel(page);
    // The starting text matches the 30 minutes the wait edit starts with, written as 00:30:00.
    remainTimeText_->setText(QStringLiteral("00:30:00"));
    remainTimeText_->setStyleSheet(QStringLiteral("color:green"));
    settings->addRow(remainTimeLabel_, remainTimeText_);
    enableLabel_ = makeLabel(page);
    enableCheck_ = new QCheckBox(page);
    enableCheck_->setChecked(true);
    settings->addRow(enableLabel_, enableCheck_);
    waitTimeLabel_ = makeLabel(page);
    auto* waitRow = makeRow();
    waitRow->setObjectName(QStringLiteral("horizontalLayout_12"));
    waitTimeEdit_ = new QCustomLineEdit(page);
    // Values outside 5 to 300 minutes are refused by the edit, and wait_.restart checks the range
    // once more in nucResetSlots.
    waitTimeEdit_->setIntRange(kMinWaitMinutes, kMaxWaitMinutes);
    waitTimeEdit_->setText(QStringLiteral("30"));
    waitTimeEdit_->setFixedSize(60, 28);
    minutesLabel_ = makeLabel(page);
    waitRow->insertWidget(0, waitTimeEdit_);
    waitRow->addWidget(minutesLabel_);
    waitRow->addStretch(1);
    settings->addRow(waitTimeLabel_, waitRow);
    resettingBtn_ = makeButton(page);
    settings->addRow(QString(), resettingBtn_);
    column->addLayout(settings);
    column->addWidget(makeDivider(page));

    // Thermal balance.
    hotBalanceLabel_ = makeLabel(page);
    column->addWidget(hotBalanceLabel_);
    auto* balance = new QFormLayout();
    balance->setObjectName(QStringLiteral("HotBalanceformLayout"));
    balance->setHorizontalSpacing(12);
    balance->setVerticalSpacing(8);
    hotBalResultLabel_ = makeLabel(page);
    hbResult_ = makeLabel(page);
    balance->addRow(hotBalResultLabel_, hbResult_);
    auto* balanceRow = makeRow(16);
    detectionBtn_ = makeButton(page);
    hotBalCheck_ = new QCheckBox(page);
    balanceRow->addWidget(detectionBtn_);
    balanceRow->addWidget(hotBalCheck_);
    balanceRow->addStretch(1);
    balance->addRow(QString(), balanceRow);
    column->addLayout(balance);
    column->addWidget(makeDivider(page));

    // Uniformity.
    uniformLabel_ = makeLabel(page);
    column->addWidget(uniformLabel_);
    auto* uniform = new QFormLayout();
    uniform->setObjectName(QStringLiteral("UniformformLayout"));
    uniform->setHorizontalSpacing(12);
    uniform->setVerticalSpacing(8);
    uniformResultLabel_ = makeLabel(page);
    uniResult_ = makeLabel(page);
    uniform->addRow(uniformResultLabel_, uniResult_);
    thresholdLabel_ = makeLabel(page);
    auto* thresholdRow = makeRow();
    thresholdRow->setObjectName(QStringLiteral("horizontalLayout_13"));
    uniformThresholdEdit_ = new QCustomLineEdit(page);
    uniformThresholdEdit_->setFloatRange(0, 1, 1);
    // The default threshold sits inside the 0 to 1 range the label beside the edit shows.
    uniformThresholdEdit_->setText(QStringLiteral("0.2"));
    uniformThresholdEdit_->setFixedSize(60, 28);
    thresholdValLabel_ = makeLabel(page);
    thresholdValLabel_->setText(QStringLiteral("(0-1)"));
    thresholdRow->insertWidget(0, uniformThresholdEdit_);
    thresholdRow->addWidget(thresholdValLabel_);
    thresholdRow->addStretch(1);
    uniform->addRow(thresholdLabel_, thresholdRow);
    uniDectBtn_ = makeButton(page);
    uniform->addRow(QString(), uniDectBtn_);
    column->addLayout(uniform);
    column->addWidget(makeDivider(page));

    // NUC steps and their records.
    auto* nuc = new QVBoxLayout();
    nuc->setObjectName(QStringLiteral("NUCVLayout_2"));
    nuc->setSpacing(8);
    nucTitleLabel_ = makeLabel(page);
    nuc->addWidget(nucTitleLabel_);
    auto* steps = makeRow(16);
    nucStartBtn_ = makeButton(page);
    nucStopBtn_ = makeButton(page);
    // Stop starts disabled; applyLock enables it only while a collection is between its steps.
    nucStopBtn_->setEnabled(false);
    steps->addWidget(nucStartBtn_);
    steps->addWidget(nucStopBtn_);
    steps->addStretch(1);
    nuc->addLayout(steps);
    auto* rate = makeRow();
    respateLabel_ = makeLabel(page);
    respateValue_ = makeLabel(page);
    respateUnit_ = makeLabel(page);
    respateUnit_->setText(QStringLiteral("(mv/k)"));
    rate->addWidget(respateLabel_);
    rate->addWidget(respateValue_);
    rate->addWidget(respateUnit_);
    rate->addStretch(1);
    nuc->addLayout(rate);
    column->addLayout(nuc);
    // The NUC time and count tables go under the steps, side by side.
    addRecordTables(column, &nucTime_, &nucCount_);
    nucSaveBtn_ = makeButton(page);
    column->addWidget(nucSaveBtn_);
}

void QNUCDlg::buildSffcSection(QVBoxLayout* column)
{
    QWidget* page = column->parentWidget();
    auto* head = makeRow(16);
    sffcLabel_ = makeLabel(page);
    // The SFFC title is not translated, so retranslateText leaves it alone.
    sffcLabel_->setText(QStringLiteral("SFFC"));
    sffcOpen_ = makeRadio(page);
    sffcClose_ = makeRadio(page);
    sffcGroup_ = new QButtonGroup(this);
    sffcGroup_->setExclusive(true);
    sffcGroup_->addButton(sffcOpen_);
    sffcGroup_->addButton(sffcClose_);
    // Open is checked until the camera's own switch state is read after sendGetSFFCEnableSignal.
    sffcOpen_->setChecked(true);
    head->addWidget(sffcLabel_);
    head->addWidget(sffcOpen_);
    head->addWidget(sffcClose_);
    head->addStretch(1);
    column->addLayout(head);

    auto* env = makeRow();
    envLabel_ = makeLabel(page);
    envValue_ = makeLabel(page);
    // The environment code is kept as a property so retranslateText can redraw its text in a new
    // language through showEnvironment; it starts as unknown.
    envValue_->setProperty(kValueProperty, correction::kUnknownEnvironment);
    envRefreshBtn_ = makeButton(page);
    // Shown for a camera with two environments.
    for (QWidget* w : std::initializer_list<QWidget*>{envLabel_, envValue_, envRefreshBtn_}) w->hide();
    env->addWidget(envLabel_);
    env->addWidget(envValue_);
    env->addWidget(envRefreshBtn_);
    env->addStretch(1);
    column->addLayout(env);

    addRecordTables(column, &sffcTime_, &sffcCount_);

    auto* actions = makeRow(16);
    sffcCollectBtn_ = makeButton(page);
    sffcSaveBtn_ = makeButton(page);
    actions->addWidget(sffcCollectBtn_);
    actions->addWidget(sffcSaveBtn_);
    actions->addStretch(1);
    column->addLayout(actions);
}

void QNUCDlg::buildTecRow(QVBoxLayout* column)
{
    QWidget* page = column->parentWidget();
    tecRow_ = new QWidget(page);
    auto* row = makeRow();
    row->setParent(nullptr);
    tecRow_->setLayout(row);
    tecLabel_ = makeLabel(tecRow_);
    tecEdit_ = new QCustomLineEdit(tecRow_);
    // The threshold shown at start, with the two decimals the range below allows.
    tecEdit_->setText(QStringLiteral("5.00"));
    tecEdit_->setFixedSize(60, 28);
    // As written: the dot matches any character.
    tecEdit_->setFloatRange(0.0f, 99.99f, 2);
    tecUnitLabel_ = makeLabel(tecRow_);
    tecBtn_ = makeButton(tecRow_);
    row->addWidget(tecLabel_);
    row->addWidget(tecEdit_);
    row->addWidget(tecUnitLabel_);
    row->addWidget(tecBtn_);
    row->addStretch(1);
    column->addWidget(tecRow_);
    // Built and wired, but not offered.
    tecRow_->hide();
}

void QNUCDlg::buildDriftSection(QVBoxLayout* column)
{
    QWidget* page = column->parentWidget();
    // The whole drift section sits in one widget, so getGainModeRetSlot can show or hide it as a
    // unit.
    driftSection_ = new QWidget(page);
    auto* drift = new QVBoxLayout(driftSection_);
    drift->setContentsMargins(0, 0, 0, 0);
    drift->setSpacing(6);
    drift->addWidget(makeDivider(driftSection_));

    auto* head = makeRow(16);
    temperDriftLabel_ = makeLabel(driftSection_);
    driftOpen_ = makeRadio(driftSection_);
    driftClose_ = makeRadio(driftSection_);
    driftGroup_ = new QButtonGroup(this);
    driftGroup_->setExclusive(true);
    driftGroup_->addButton(driftOpen_);
    driftGroup_->addButton(driftClose_);
    // Close is checked until the camera's drift switch is read.
    driftClose_->setChecked(true);
    head->addWidget(temperDriftLabel_);
    head->addWidget(driftOpen_);
    head->addWidget(driftClose_);
    head->addStretch(1);
    drift->addLayout(head);

    auto* gate = makeRow();
    gateHintLabel_ = makeLabel(driftSection_);
    gateEdit_ = new QCustomLineEdit(driftSection_);
    gateEdit_->setFixedSize(32, 32);
    // 1 to 10, the same range the hint label and the range message give.
    gateEdit_->setIntRange(1, 10);
    gateHint2Label_ = makeLabel(driftSection_, "Label_FF_85");
    gate->addWidget(gateHintLabel_);
    gate->addWidget(gateEdit_);
    gate->addWidget(gateHint2Label_);
    gate->addStretch(1);
    drift->addLayout(gate);

    auto* actions = makeRow(16);
    driftCollectBtn_ = makeButton(driftSection_);
    driftCheckBtn_ = makeButton(driftSection_);
    driftRefreshBtn_ = makeButton(driftSection_);
    actions->addWidget(driftCollectBtn_);
    actions->addWidget(driftCheckBtn_);
    actions->addWidget(driftRefreshBtn_);
    actions->addStretch(1);
    drift->addLayout(actions);

    auto* state = new QFormLayout();
    state->setHorizontalSpacing(12);
    state->setVerticalSpacing(3);
    tempRiseLabel_ = makeLabel(driftSection_);
    tempRiseVal_ = makeLabel(driftSection_);
    tempRiseVal_->setText(riseText(0));
    state->addRow(tempRiseLabel_, tempRiseVal_);
    curStateLabel_ = makeLabel(driftSection_);
    // A plain word-wrapped label, so a long state text wraps instead of widening the column.
    curStateVal_ = new QLabel(driftSection_);
    curStateVal_->setWordWrap(true);
    state->addRow(curStateLabel_, curStateVal_);
    saveCountLabel_ = makeLabel(driftSection_);
    saveCountVal_ = makeLabel(driftSection_);
    state->addRow(saveCountLabel_, saveCountVal_);
    lastSaveTimeLabel_ = makeLabel(driftSection_);
    lastSaveTimeVal_ = makeLabel(driftSection_);
    state->addRow(lastSaveTimeLabel_, lastSaveTimeVal_);
    drift->addLayout(state);
    driftSaveBtn_ = makeButton(driftSection_);
    drift->addWidget(driftSaveBtn_);

    column->addWidget(driftSection_);
    // The state starts as unknown until the camera tells it.
    setDriftState(correction::kDriftUnknown);
    // Offered once the camera told its gain mode; its buttons once the
    // switch was read as on.
    for (QPushButton* b : {driftCollectBtn_, driftCheckBtn_, driftRefreshBtn_, driftSaveBtn_}) b->setEnabled(false);
    driftSection_->hide();
}

void QNUCDlg::initConnect()
{
    using D = QNUCDlg;
    // videoPlay_ lives on videoThread_, so these auto connections are queued and the slots run on
    // the worker's thread.
    connect(this, &D::sendVideoPlaySignals, videoPlay_, &QVideoPlay::setVideoPlaySlots);
    connect(this, &D::sendVideoStopPlaySignals, videoPlay_, &QVideoPlay::setVideoStopPlaySlot);
    // The worker is deleted on its own thread once that thread finishes, which the destructor
    // brings about with quit.
    connect(&videoThread_, &QThread::finished, videoPlay_, &QObject::deleteLater);
    connect(resetTimer_, &QTimer::timeout, this, &D::updateResetCountdown);
    connect(balanceTimer_, &QTimer::timeout, this, &D::balanceTick);

    connect(resettingBtn_, &QPushButton::clicked, this, &D::nucResetSlots);
    connect(detectionBtn_, &QPushButton::clicked, this, &D::thermalBalanceCheckSlots);
    connect(uniDectBtn_, &QPushButton::clicked, this, &D::uniformityCheckSlots);
    connect(tecBtn_, &QPushButton::clicked, this, &D::tecTemperatureCorrectSlots);
    connect(nucStartBtn_, &QPushButton::clicked, this, &D::setNUCOperateSlots);
    connect(nucStopBtn_, &QPushButton::clicked, this, &D::setStopNUCBtnSlots);
    connect(nucSaveBtn_, &QPushButton::clicked, this, &D::setNUCSaveSlots);
    connect(sffcCollectBtn_, &QPushButton::clicked, this, &D::setSFFCCollectSlots);
    connect(sffcSaveBtn_, &QPushButton::clicked, this, &D::setSFFCSaveSlots);
    connect(hotBalCheck_, &QCheckBox::toggled, this, &D::setThermalBalanceAutoSlots);
    connect(sffcOpen_, &QRadioButton::clicked, this, &D::setSFFCOpenSwitch);
    connect(sffcClose_, &QRadioButton::clicked, this, &D::setSFFCCloseSwitch);
    connect(driftOpen_, &QRadioButton::clicked, this, &D::setOpenTemperDriftSwitchSlot);
    connect(driftClose_, &QRadioButton::clicked, this, &D::setCloseTemperDriftSwitchSlot);
    connect(driftCollectBtn_, &QPushButton::clicked, this, &D::collectTemperDriftBtnSlot);
    connect(driftRefreshBtn_, &QPushButton::clicked, this, &D::refreshTemperDriftResultBtnSlot);
    connect(driftSaveBtn_, &QPushButton::clicked, this, &D::saveTemperDriftTimeAndCountBtnSlot);
    connect(driftCheckBtn_, &QPushButton::clicked, this, &D::checkTemperDriftResultBtnSlot);
    connect(envRefreshBtn_, &QPushButton::clicked, this, &D::setTwoSFFCEnvironmentRefreshBtnSlot);
}

// Every translated text is set here, at construction and on each language change.
void QNUCDlg::retranslateText()
{
    nucSettingLabel_->setText(tr("NUC Setting"));
    remainTimeLabel_->setText(tr("Remain Time"));
    enableLabel_->setText(tr("Enable"));
    waitTimeLabel_->setText(tr("Wait Time"));
    minutesLabel_->setText(tr("Minutes"));
    resettingBtn_->setText(tr("Reset"));
    hotBalanceLabel_->setText(tr("Hot Balance"));
    hotBalResultLabel_->setText(tr("Test result") + QStringLiteral(":"));
    uniformResultLabel_->setText(tr("Test result") + QStringLiteral(":"));
    hotBalCheck_->setText(tr("Auto"));
    for (QPushButton* b : {detectionBtn_, uniDectBtn_, driftCheckBtn_}) b->setText(tr("Detection"));
    uniformLabel_->setText(tr("Uniform"));
    thresholdLabel_->setText(tr("Threshold"));
    // The value name is taken from the label after the label has been set, so refusals from the
    // edit name the threshold in the current language.
    uniformThresholdEdit_->setValueName(thresholdLabel_->text());
    nucTitleLabel_->setText(tr("NUC Correct"));
    showNucStepText();
    nucStopBtn_->setText(tr("Stop"));
    respateLabel_->setText(tr("Response Rate") + QStringLiteral(": "));
    for (QPushButton* b : {nucSaveBtn_, sffcSaveBtn_, driftSaveBtn_}) b->setText(tr("Save"));
    for (SaveRows* rows : {&nucTime_, &sffcTime_}) rows->title->setText(tr("Save Time"));
    for (SaveRows* rows : {&nucCount_, &sffcCount_}) rows->title->setText(tr("Save Count"));
    showRowTitles();
    for (QRadioButton* r : {sffcOpen_, driftOpen_}) r->setText(tr("Open"));
    for (QRadioButton* r : {sffcClose_, driftClose_}) r->setText(tr("Close"));
    for (QPushButton* b : {sffcCollectBtn_, driftCollectBtn_}) b->setText(tr("Collect"));
    envLabel_->setText(tr("Current Environment") + QStringLiteral(":"));
    showEnvironment(envValue_->property(kValueProperty).toInt());
    for (QPushButton* b : {envRefreshBtn_, driftRefreshBtn_}) b->setText(tr("Refresh"));
    tecLabel_->setText(tr("Tec Temper Correct"));
    tecEdit_->setValueName(tecLabel_->text());
    waitTimeEdit_->setRangeMessage(tr("Waiting time is between[5, 300]"));
    gateEdit_->setRangeMessage(tr("DeltaB threshold is between [1, 10]"));
    tecBtn_->setText(tr("Threshold Set"));
    temperDriftLabel_->setText(tr("TemperDrift"));
    gateHintLabel_->setText(tr("Gate Threshold"));
    gateHint2Label_->setText(tr("[1-10] please sure cold device before correct"));
    tempRiseLabel_->setText(tr("TempRise"));
    curStateLabel_->setText(tr("Cur State:"));
    saveCountLabel_->setText(tr("Save Count:"));
    lastSaveTimeLabel_->setText(tr("Last Save Time:"));
    // The results are kept as untranslated source strings and translated only here, so a language
    // change shows them in the new language.
    hbResult_->setText(tr(balanceResultText_));
    uniResult_->setText(tr(uniformResultText_));
    updateDriftStateText();
}

// Runs again from showNUCDlg, because caps_ decides the shutterless low row's title.
void QNUCDlg::showRowTitles()
{
    for (SaveRows* rows : {&nucTime_, &nucCount_, &sffcTime_, &sffcCount_})
        for (int r = 0; r < kRows; ++r) rows->rowTitle[r]->setText(tr(kRowTitles[r]) + QStringLiteral(": "));
    // With two environments the shutterless low row is the normal one.
    if (caps_.twoEnvironments)
        for (SaveRows* rows : {&sffcTime_, &sffcCount_})
            rows->rowTitle[LowRow]->setText(tr("Normal Temper") + QStringLiteral(": "));
}

void QNUCDlg::changeEvent(QEvent* event)
{
    // The base class still handles the event after the texts are redone.
    if (event->type() == QEvent::LanguageChange) retranslateText();
    QWidget::changeEvent(event);
}

// ---- Shared ------------------------------------------------------------------

bool QNUCDlg::requireCamera()
{
    // A nonzero USBSDK_Connect counts as a connected camera; without one the user is told and the
    // action stops.
    if (USBSDK_Connect() != 0) return true;
    notice(CameraRefusal::noCamera());
    return false;
}

void QNUCDlg::notice(const QString& text)
{
    UiPrompts::instance().notice(this, text);
}

bool QNUCDlg::reportFailure(const char* operation, const char* call, const QString& outOfOrderHint)
{
    // The hint counts only when one was given and the failed call's code is USBSDK_ERR_BAD_STATE,
    // which marks a step done out of order; otherwise the plain failure is shown.
    const bool outOfOrder = !outOfOrderHint.isEmpty() && CameraRefusal::codeOf(call) == USBSDK_ERR_BAD_STATE;
    CameraRefusal::tell(this, tr(operation), call, outOfOrder ? outOfOrderHint : QString());
    // Callers use the result to step back, as setNUCBlackTwoOperationRetSlot does, returning to
    // blackbody 1 after a bad-state refusal.
    return outOfOrder;
}

void QNUCDlg::reportUnread(const char* what, const char* call)
{
    CameraRefusal::tellUnread(this, tr(what), call);
}

void QNUCDlg::toastSuccess()
{
    UiPrompts::instance().toast(tr("Operate succeed"), kToastSuccess, kToastMs);
}

void QNUCDlg::setWaiting(bool shown)
{
    UiPrompts::instance().waitStatus(loadingDlg_, shown);
}

void QNUCDlg::applyLock()
{
    // Balance and correction controls are gated apart, because the reset wait allows the two at
    // different times.
    const bool balance = wait_.balanceControlsEnabled();
    const bool corrections = wait_.correctionControlsEnabled();
    hotBalCheck_->setEnabled(balance);
    detectionBtn_->setEnabled(balance);
    for (QWidget* w : std::initializer_list<QWidget*>{uniDectBtn_, nucStartBtn_, sffcCollectBtn_, tecBtn_, sffcOpen_,
                                                      sffcClose_, uniformThresholdEdit_, tecEdit_})
        w->setEnabled(corrections);
    // Stop needs both free corrections and a running collection, step 1 or 2.
    nucStopBtn_->setEnabled(corrections && nucStep_ != 0);
    // A Save before the gain mode (and a two-gear camera's gear) is known
    // would pick its record blind.
    const bool saving = corrections && gainMode_ >= 0 && gear_ >= 0;
    nucSaveBtn_->setEnabled(saving);
    sffcSaveBtn_->setEnabled(saving);
}

// ---- Show and hide -------------------------------------------------------------

void QNUCDlg::showNUCDlg()
{
    // Returns silently without a camera; showEvent tells the user.
    if (USBSDK_Connect() == 0) return;
    caps_ = CorrectionCaps::read();
    // A NUC row is shown when its record exists; a shutterless row is shown when any present
    // shutterless record maps to it.
    for (int r = 0; r < kRows; ++r) {
        const bool nucRow = correction::hasNucRecord(caps_, r);
        nucTime_.setRowVisible(r, nucRow);
        nucCount_.setRowVisible(r, nucRow);
        bool sffcRow = false;
        for (int record = 0; record < correction::kSffcRecords; ++record)
            sffcRow =
                sffcRow || (correction::hasSffcRecord(caps_, record) && correction::sffcDialogRow(caps_, record) == r);
        sffcTime_.setRowVisible(r, sffcRow);
        sffcCount_.setRowVisible(r, sffcRow);
    }
    // Values from an earlier camera or opening are cleared before the new replies come.
    for (SaveRows* rows : {&nucTime_, &nucCount_, &sffcTime_, &sffcCount_}) rows->reset();
    for (QWidget* w : std::initializer_list<QWidget*>{envLabel_, envValue_, envRefreshBtn_})
        w->setVisible(caps_.twoEnvironments);
    showRowTitles();

    // Everything a Save depends on is asked afresh; the NUC records come
    // last, their end closes the wait dialog.
    gainMode_ = -1;
    // A camera with a single gear needs no gear reply, so gear_ is 0 at once and only the gain
    // mode gates the Saves.
    gear_ = caps_.twoGears ? -1 : 0;
    applyLock();
    // The wait dialog stays up until getNUCBaiscParamsRetSlot closes it, after the last request
    // below.
    setWaiting(true);
    emit sendGetGainModeSignal();
    if (caps_.twoGears) emit sendGetLowTempTwoGearSignal();
    emit sendGetSFFCEnableSignal();
    emit sendGetSFFCSaveTimeAndCountSignal();
    if (caps_.twoEnvironments) emit sendGetTwoSFFCEnvironmentSignal();
    emit sendGetNUCBasicParamsSignal();

    // Stopped first, so an unchecked Auto leaves it stopped; start restarts it when checked.
    balanceTimer_->stop();
    if (hotBalCheck_->isChecked()) balanceTimer_->start();

    // The worker begins drawing into this panel's preview window, and the window's own view
    // updates are held back until hideEvent turns them on again.
    emit sendVideoPlaySignals(videoWnd_->getVideoWnd(), true);
    videoWnd_->setViewUpdatesEnabled(false);
}

void QNUCDlg::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (USBSDK_Connect() == 0) notice(CameraRefusal::noCamera());
}

void QNUCDlg::hideEvent(QHideEvent* event)
{
    // Hiding undoes what showNUCDlg started: the balance check, this panel's frames, the held view
    // updates and the preview's last picture.
    balanceTimer_->stop();
    // Only this dialog's frames stop; the live page keeps the camera.
    emit sendVideoStopPlaySignals();
    videoWnd_->setViewUpdatesEnabled(true);
    videoWnd_->getVideoWnd()->postClear();
    QWidget::hideEvent(event);
}

// ---- Reset wait ------------------------------------------------------------------

void QNUCDlg::nucResetSlots()
{
    // With the wait unchecked the countdown is skipped and stopped, and the lock is recomputed
    // from the skipped wait.
    if (!enableCheck_->isChecked()) {
        wait_.skip();
        resetTimer_->stop();
        applyLock();
        return;
    }
    // An empty or unreadable time is refused with the range, never run as 0.
    int minutes = 0;
    // readValueOrRefuse tells the user itself when the text is empty or unreadable, so nothing
    // more is needed here.
    if (!waitTimeEdit_->readValueOrRefuse(&minutes, this)) return;
    // A value outside 5 to 300 minutes is refused again by the wait itself, with the same range
    // message.
    if (!wait_.restart(minutes)) {
        notice(tr("Waiting time is between[5, 300]"));
        return;
    }
    remainTimeText_->setText(wait_.text());
    applyLock();
    resetTimer_->start();
}

void QNUCDlg::updateResetCountdown()
{
    // The timer stops on the tick that ends the wait; text and lock are still refreshed on that
    // tick, so the controls open the same second.
    if (wait_.tick()) resetTimer_->stop();
    remainTimeText_->setText(wait_.text());
    applyLock();
}

void QNUCDlg::setResetTimerRunning(bool running)
{
    // Always stopped first; with running true the wait resumes where it stood and the countdown
    // starts again.
    resetTimer_->stop();
    if (!running) return;
    wait_.resume();
    applyLock();
    resetTimer_->start();
}

bool QNUCDlg::isResetTimerRunning() const
{
    return resetTimer_->isActive();
}

// ---- NUC -------------------------------------------------------------------------

void QNUCDlg::showNucStepText()
{
    static const char* const kStepTexts[] = {QT_TR_NOOP("Start"), QT_TR_NOOP("Black1"), QT_TR_NOOP("Black2")};
    // A step outside 0 to 2 shows Start, so the text lookup never leaves the array.
    nucStartBtn_->setText(tr(kStepTexts[nucStep_ >= 0 && nucStep_ < 3 ? nucStep_ : 0]));
}

void QNUCDlg::setNucStep(int step)
{
    // The only place nucStep_ changes, keeping the button text and the lock in step with it.
    nucStep_ = step;
    showNucStepText();
    applyLock();
}

void QNUCDlg::setNUCOperateSlots()
{
    if (!requireCamera()) return;
    // Step 0 only arms the collection: the button becomes Black1 and nothing is sent to the camera
    // yet.
    if (nucStep_ == 0) {
        respateValue_->clear();  // the rate of this run comes with its second blackbody
        setNucStep(1);
    } else if (nucStep_ == 1) {
        // The first blackbody is collected without shutterless correction.
        sffcEnabled_ = false;
        showSffcSwitch(false);
        // The step stays at 1 until the reply; setNUCBlackOneOperationRetSlot moves it to 2 on
        // success.
        emit sendStartNUCCollectSignal(1);
        setWaiting(true);
    } else {
        // The step stays at 2 until setNUCBlackTwoOperationRetSlot ends the collection or sends it
        // back to blackbody 1.
        emit sendStartNUCCollectSignal(2);
        setWaiting(true);
    }
    update();
}

void QNUCDlg::setStopNUCBtnSlots()
{
    if (!requireCamera()) return;
    setNucStep(0);
}

void QNUCDlg::setNUCBlackOneOperationRetSlot(bool bRet)
{
    setWaiting(false);
    // The step stays at 1, so pressing the button again repeats blackbody 1.
    if (!bRet) {
        // The switch was shown off for the collection: it shows the camera's again.
        if (USBSDK_Connect() != 0) emit sendGetSFFCEnableSignal();
        reportFailure(QT_TR_NOOP("NUC_BLACK1 failed"), "NUCBlackOperator");
        return;
    }
    setNucStep(2);
}

void QNUCDlg::setNUCBlackTwoOperationRetSlot(bool bRet, int nRespate)
{
    setWaiting(false);
    // Any other failure keeps step 2, so the button repeats blackbody 2.
    if (!bRet) {
        // The camera lost blackbody 1: the collection goes on from there.
        if (reportFailure(QT_TR_NOOP("NUC_BLACK2 failed"), "NUCBlackOperator",
                          StepOrderHint::text(StepOrderHint::NucBlackTwo)))
            setNucStep(1);
        return;
    }
    // The camera gives the rate in thousandths: 12345 becomes 12.345 and is shown with up to six
    // significant digits.
    const float rate = float(nRespate * 0.001);
    respateValue_->setText(QString::number(double(rate), 'g', 6));
    setNucStep(0);
    toastSuccess();
}

void QNUCDlg::setNUCSaveSlots()
{
    if (!requireCamera()) return;
    // applyLock keeps the button disabled until both are known; this guards a call while they are
    // still unread.
    if (gainMode_ < 0 || gear_ < 0) return;  // the button waits for them
    // The record is chosen from the capabilities, gain mode and gear, and its dialog row supplies
    // the current count the next one is computed from.
    const int record = correction::nucSaveRecord(caps_, gainMode_, gear_);
    const int row = correction::nucDialogRow(record);
    if (row == correction::kNoRow) {
        // The second gear's count is not shown here, so the next one cannot
        // be told.
        notice(tr("The record of the current gain mode is not shown here"));
        return;
    }
    // The record is kept so the reply, which does not name it, can be written into the right row.
    pendingNucRecord_ = record;
    emit sendSetNUCSaveTimeAndCountSignal(correction::saveTimeNow(),
                                          correction::nextSaveCount(nucCount_.value[row]->text()), record);
    setWaiting(true);
}

void QNUCDlg::setNUCSaveTimeAndCountRetSlot(bool bRet, uint unTime, uint unCount)
{
    setWaiting(false);
    const int row = correction::nucDialogRow(pendingNucRecord_);
    // Cleared at once, so the pending record belongs to one reply only.
    pendingNucRecord_ = correction::kNoRecord;
    if (!bRet) {
        reportFailure(QT_TR_NOOP("NUC Save failed"), "SetNUCSaveCountAndTime",
                      StepOrderHint::text(StepOrderHint::NucSave));
        return;
    }
    // Success is still toasted when the record has no row here; only the labels are skipped.
    if (row != correction::kNoRow) {
        nucTime_.value[row]->setText(correction::formatSaveTime(unTime));
        nucCount_.value[row]->setText(QString::number(unCount));
    }
    toastSuccess();
}

void QNUCDlg::getNUCBaiscParamsRetSlot()
{
    // This reply is the last one showNUCDlg asks for, so it closes the wait dialog the opening
    // raised.
    setWaiting(false);
}

void QNUCDlg::getNUCSaveTimeAndCountRetSlot(bool bRet, uint unTime, uint unCount, int nGainMode)
{
    // A failed read is reported, but the row's labels keep whatever they showed; the wait dialog
    // is left to the basic parameters reply.
    if (!bRet) {
        reportUnread(QT_TR_NOOP("The NUC save record"), "GetNUCSaveCountAndTime");
        return;
    }
    // nGainMode is the record read; the second gear's has no row here.
    const int row = correction::nucDialogRow(nGainMode);
    if (row == correction::kNoRow) return;
    nucTime_.value[row]->setText(correction::formatSaveTime(unTime));
    nucCount_.value[row]->setText(QString::number(unCount));
}

void QNUCDlg::getLowTempTwoGearRetSlot(bool bRet, int nAuto, int nGear)
{
    Q_UNUSED(nAuto);
    // A failed read sets gear_ to -1, which keeps both Saves disabled; nAuto is not used here.
    gear_ = bRet ? nGear : -1;
    applyLock();
    if (!bRet) reportUnread(QT_TR_NOOP("The low temperature gear"), "GetLowTemperatureTwoGear");
}

void QNUCDlg::getGainModeRetSlot(bool bRet, int nGainMode)
{
    // On failure gainMode_ keeps the -1 showNUCDlg set, so the Saves stay disabled and the drift
    // section stays as it was.
    if (!bRet) {
        reportUnread(QT_TR_NOOP("The gain mode"), "GetGainMode");
        return;
    }
    gainMode_ = nGainMode;
    applyLock();
    // Drift compensation is not offered in the high gain mode.
    const bool offered = USBSDK_IsSupportDeltaB() != 0 && nGainMode != correction::kHighTemper;
    driftSection_->setVisible(offered);
    if (offered && USBSDK_Connect() != 0) emit sendGetTemperDriftSwitchSignal();
}
