// The picture analysis window: the form, its texts and their fitting, the
// wiring of its parts, and the Qt events.

#include "QHotImageCtrl.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QSpacerItem>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QVBoxLayout>

#include <algorithm>

#include "FitWidthComboBox.h"
#include "HotImageCtrlShared.h"
#include "QHotImageParamSet.h"
#include "QSceneViewCtrl.h"
#include "QTemperRangeAdjust.h"
#include "QTemperResult.h"
#include "QTemperShow.h"
#include "rulekit/RuleToolTips.h"
#include "rulekit/TemperValueText.h"
#include "camsdk.h"
#include "core/AppHelpers.h"
#include "core/CameraType.h"
#include "core/ConfigManager.h"
#include "core/widgets/QCustomLineEdit.h"
#include "core/widgets/QIconTextHBtn.h"
#include "core/widgets/QTemperScaleWidget.h"
#include "core/widgets/QUnitLabel.h"
#include "core/widgets/QUnitLineEdit.h"

using hotimage::kMarkerHeight;

namespace {

constexpr int kFormWidth = 1097;
constexpr int kFormHeight = 470;
constexpr int kToolBarHeight = 40;
constexpr int kToolButtonSide = 20;
constexpr int kIconTextBtnHeight = 30;
constexpr int kTemperShowComboWidth = 120;
constexpr int kComboMinWidth = 64;       // a combo squeezed by a narrow window, at least
constexpr int kComboTextMargin = 30;     // arrow and frame beside the widest text, at least
constexpr int kComboLabelMargin = 1;     // a combo's text stands this far inside its field
constexpr int kLineEditTextMargin = 10;  // the field's frame and text margins
constexpr int kExportReportWidth = 100;
constexpr int kExportReportHeight = 32;
constexpr int kColourColumnWidth = 50;
constexpr int kEndLabelMargin = 4;  // the colour bar's end labels beside their text
constexpr int kColourScaleWidth = 16;
constexpr int kModuleColumnWidth = 232;
constexpr int kGridRowHeight = 25;
constexpr int kGridTemperWidth = 80;
constexpr int kGridPosMinWidth = 26;
constexpr int kSwitchBtnWidth = 109;
constexpr int kSwitchBtnHeight = 24;
constexpr int kSwitchRowHeight = 56;

const char* const kContext = "QHotImageCtrl";

// One combo item: its text (translated in the window's context) and the
// value the rest of the program reads.
struct ComboItem {
    const char* text;
    int data;
};

const ComboItem kShowItems[] = {
    {QT_TRANSLATE_NOOP("QHotImageCtrl", "NotShow"), 0},
    {QT_TRANSLATE_NOOP("QHotImageCtrl", "LeftTop"), 1},
};
const ComboItem kPaletteItems[] = {
    {QT_TRANSLATE_NOOP("QHotImageCtrl", "White Hot"), 0},
    {QT_TRANSLATE_NOOP("QHotImageCtrl", "Black Hot"), 1},
    {QT_TRANSLATE_NOOP("QHotImageCtrl", "Rainbow"), 3},
    {QT_TRANSLATE_NOOP("QHotImageCtrl", "Golden-fall"), 4},
    {QT_TRANSLATE_NOOP("QHotImageCtrl", "Iron Red"), 6},
    {QT_TRANSLATE_NOOP("QHotImageCtrl", "Amber"), 7},
    {QT_TRANSLATE_NOOP("QHotImageCtrl", "Ice fire"), 10},
    {QT_TRANSLATE_NOOP("QHotImageCtrl", "Oil-Paint"), 11},
    {QT_TRANSLATE_NOOP("QHotImageCtrl", "Thermal Detection"), 20},
    {QT_TRANSLATE_NOOP("QHotImageCtrl", "Aurora"), 21},
};
const ComboItem kImageTypeItems[] = {
    {QT_TRANSLATE_NOOP("QHotImageCtrl", "ThermalImage"), 0},
};
const ComboItem kUnitItems[] = {
    {QT_TRANSLATE_NOOP("QHotImageCtrl", "Centigrade"), 0},
    {QT_TRANSLATE_NOOP("QHotImageCtrl", "Fahrenheit"), 1},
};

// The tool bar's small buttons: object name and draw kind (0: not a draw
// button of the group; the grid button works through its own slot).
struct ToolButtonSpec {
    const char* objectName;
    int drawKind;
};
const ToolButtonSpec kToolButtons[QHotImageCtrl::ToolButtonCount] = {
    {"PointBtn", 1},   {"LineBtn", 2}, {"RectBtn", 3},      {"EllipseBtn", 4},        {"CircularBtn", 5},
    {"PolygonBtn", 6}, {"GridBtn", 0}, {"RuleClearBtn", 0}, {"MaterialSaveAsBtn", 0}, {"MaterialSaveBtn", 0},
};
// The buttons that show the chosen drawing tool: the six rule kinds and grid.
constexpr int kDrawButtonCount = QHotImageCtrl::GridTool + 1;

// Written as rgb: Qt's style sheet parser warns at every use of "rgba" with
// three values.
const char* const kSelectedColour = "rgb(55, 60, 28)";
const char* const kFieldStyle = "QLineEdit{color:white}";

QString translated(const char* text)
{
    return QCoreApplication::translate(kContext, text);
}

template <size_t N>
void fillCombo(QComboBox* combo, const ComboItem (&items)[N])
{
    for (const ComboItem& item : items) combo->addItem(translated(item.text), item.data);
}

// Texts by row: the rows and their data stay as they are.
template <size_t N>
void retranslateCombo(QComboBox* combo, const ComboItem (&items)[N])
{
    for (int row = 0; row < int(N) && row < combo->count(); ++row) combo->setItemText(row, translated(items[row].text));
}

QComboBox* newListComboBox(QWidget* parent)
{
    auto* combo = new FitWidthComboBox(parent);
    combo->setObjectName(QStringLiteral("ComboBoxStyle1"));
    combo->setView(new QListView(combo));
    return combo;
}

QLabel* newLine(QWidget* parent, Qt::Orientation orientation)
{
    auto* line = new QLabel(parent);
    line->setObjectName(QStringLiteral("Line1Label"));
    if (orientation == Qt::Horizontal)
        line->setFixedHeight(1);
    else
        line->setFixedWidth(1);
    return line;
}

QLabel* newGridLabel(QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QStringLiteral("Label_FF_85_14"));
    label->setFixedHeight(kGridRowHeight);
    return label;
}

QCustomLineEdit* newGridPosEdit(QWidget* parent)
{
    auto* edit = new QCustomLineEdit(parent);
    edit->setFixedHeight(kGridRowHeight);
    // Room for three digits; the captions beside it keep their text.
    edit->setMinimumWidth(kGridPosMinWidth);
    edit->setAlignment(Qt::AlignCenter);
    edit->setEnabled(false);
    edit->setStyleSheet(QLatin1String(kFieldStyle));
    return edit;
}

void setupIconTextButton(QIconTextHBtn* button, const char* image)
{
    button->setFixedHeight(kIconTextBtnHeight);
    button->setObjectName(QStringLiteral("IconTextHBtn"));
    const QString icon = QStringLiteral("url(:/Resource/Skin/%1);").arg(QLatin1String(image));
    button->setIconList({icon, icon, icon, icon});
    button->setBtnState(QIconTextHBtn::NormalState);
}

// What a combo box's frame, padding and arrow take beside its text field,
// in the style (sheet) it is drawn with.
int comboBesideField(const QComboBox* combo)
{
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = combo->isEditable();
    option.frame = combo->hasFrame();
    const QRect field =
        combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
    return option.rect.width() - field.width() + 2 * kComboLabelMargin;
}

// What a line edit's frame and its own margins take beside its text (its
// text margins, a unit field's unit, not included).
int fieldBesideText(const QLineEdit* edit)
{
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
    option.state |= QStyle::State_Sunken;
    const QRect contents = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
    constexpr int kSideMargin = 2;  // QLineEdit's own, inside its contents
    return option.rect.width() - contents.width() + 2 * kSideMargin;
}

}  // namespace

QHotImageCtrl::QHotImageCtrl(QWidget* parent) : QWidget(parent)
{
    buildForm();
    setObjectName(QStringLiteral("HotImageCtrl"));
    retranslate();
    initConnect();
}

QHotImageCtrl::~QHotImageCtrl()
{
    // Hiding the window on its way out hides the slider's handles, whose
    // markers would be hidden through a window already half destroyed.
    rangeAdjust_->setOwner(nullptr);
}

// ---- The form ---------------------------------------------------------------------------

void QHotImageCtrl::buildForm()
{
    setObjectName(QStringLiteral("QHotImageCtrl"));
    resize(kFormWidth, kFormHeight);

    auto* page = new QVBoxLayout(this);
    page->setSpacing(0);
    page->setContentsMargins(0, 0, 0, 0);
    buildToolBar(page);
    page->addWidget(newLine(this, Qt::Horizontal));

    auto* body = new QHBoxLayout;
    body->setObjectName(QStringLiteral("HBoxLayout_1"));
    body->setSpacing(0);
    body->setContentsMargins(0, 0, 0, 0);
    buildPictureArea(body);
    body->addWidget(newLine(this, Qt::Vertical));
    buildModuleColumn(body);
    page->addLayout(body, 1);

    // The markers float over everything, above the slider's handles.
    lowMarker_ = new QUnitLabel(this);
    highMarker_ = new QUnitLabel(this);
    for (QUnitLabel* marker : {lowMarker_, highMarker_}) {
        marker->setObjectName(QStringLiteral("RangeMarkerLabel"));
        marker->setAttribute(Qt::WA_StyledBackground);
        marker->setFixedHeight(kMarkerHeight);
        marker->setValueAndUnit(QStringLiteral("0.0"), GetTemperUnitSymbol());
        marker->hide();
    }
}

void QHotImageCtrl::buildToolBar(QVBoxLayout* page)
{
    ctrlLayout_ = new QHBoxLayout;
    ctrlLayout_->setObjectName(QStringLiteral("ctrlHorizontalLayout"));
    ctrlLayout_->setSpacing(6);
    ctrlLayout_->setContentsMargins(6, 0, 6, 0);
    page->addLayout(ctrlLayout_);

    ctrlFrame_ = new QFrame(this);
    ctrlFrame_->setObjectName(QStringLiteral("ctrlFrame"));
    ctrlFrame_->setFrameShape(QFrame::StyledPanel);
    ctrlFrame_->setFrameShadow(QFrame::Raised);
    ctrlFrame_->setFixedHeight(kToolBarHeight);
    ctrlFrame_->setEnabled(false);
    ctrlLayout_->addWidget(ctrlFrame_);

    importBtn_ = new QIconTextHBtn(this);
    setupIconTextButton(importBtn_, "TEMPIcon_Import.png");
    exportBtn_ = new QIconTextHBtn(this);
    setupIconTextButton(exportBtn_, "TEMPIcon_Export.png");
    exportBtn_->hide();
    ctrlLayout_->insertWidget(0, importBtn_);
    ctrlLayout_->insertWidget(1, exportBtn_);

    auto* bar = new QHBoxLayout(ctrlFrame_);
    bar->setObjectName(QStringLiteral("horizontalLayout_3"));
    bar->setSpacing(6);
    bar->setContentsMargins(6, 0, 6, 0);
    drawGroup_ = new QButtonGroup(this);
    for (int i = 0; i < ToolButtonCount; ++i) {
        auto* button = new QPushButton(ctrlFrame_);
        button->setObjectName(QLatin1String(kToolButtons[i].objectName));
        button->setFixedSize(kToolButtonSide, kToolButtonSide);
        bar->addWidget(button);
        toolBtns_[i] = button;
        if (kToolButtons[i].drawKind != 0) drawGroup_->addButton(button, kToolButtons[i].drawKind);
    }
    toolBtns_[MaterialSaveAsTool]->hide();
    bar->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));

    temperUnitComboBox_ = newListComboBox(ctrlFrame_);
    fillCombo(temperUnitComboBox_, kUnitItems);
    temperUnitComboBox_->setCurrentIndex(
        comboIndexByData(temperUnitComboBox_, ConfigManager::getInstance().getTemperUnitCache()));
    bar->addWidget(temperUnitComboBox_);

    showComboBox_ = newListComboBox(ctrlFrame_);
    fillCombo(showComboBox_, kShowItems);
    showComboBox_->setCurrentIndex(1);
    bar->addWidget(showComboBox_);

    buildTemperShowComboBox();
    bar->addWidget(temperShowComboBox_);

    falseColorComboBox_ = newListComboBox(ctrlFrame_);
    fillCombo(falseColorComboBox_, kPaletteItems);
    bar->addWidget(falseColorComboBox_);

    imageTypeComboBox_ = newListComboBox(ctrlFrame_);
    fillCombo(imageTypeComboBox_, kImageTypeItems);
    imageTypeComboBox_->hide();
    bar->addWidget(imageTypeComboBox_);

    exportReportBtn_ = new QPushButton(ctrlFrame_);
    exportReportBtn_->setObjectName(QStringLiteral("BtnStyle1"));
    exportReportBtn_->setFixedSize(kExportReportWidth, kExportReportHeight);
    bar->addWidget(exportReportBtn_);
}

// A list of three check boxes as the combo's model and view; the combo's
// field is a read-only line edit that always reads "TemperShow" and opens
// the list when pressed.
void QHotImageCtrl::buildTemperShowComboBox()
{
    temperShowComboBox_ = new QComboBox(ctrlFrame_);
    temperShowComboBox_->setObjectName(QStringLiteral("ComboBoxStyle1"));
    temperShowComboBox_->setFixedWidth(kTemperShowComboWidth);
    temperShowList_ = new QListWidget(temperShowComboBox_);
    maxChkBox_ = new QCheckBox(temperShowList_);
    minChkBox_ = new QCheckBox(temperShowList_);
    avgChkBox_ = new QCheckBox(temperShowList_);
    for (QCheckBox* box : {maxChkBox_, minChkBox_, avgChkBox_}) {
        box->setObjectName(QStringLiteral("ChkComboBox"));
        box->setChecked(true);
        auto* item = new QListWidgetItem(temperShowList_);
        temperShowList_->setItemWidget(item, box);
    }
    temperShowComboBox_->setModel(temperShowList_->model());
    temperShowComboBox_->setView(temperShowList_);

    temperShowLineEdit_ = new QLineEdit(temperShowComboBox_);
    temperShowLineEdit_->setObjectName(QStringLiteral("TemperShowLineEdit"));
    temperShowLineEdit_->setReadOnly(true);
    temperShowComboBox_->setLineEdit(temperShowLineEdit_);
    // The field only names the list: Enter in it adds no row (a row without
    // its check box).
    temperShowComboBox_->setInsertPolicy(QComboBox::NoInsert);
    temperShowLineEdit_->setText(tr("TemperShow"));
    temperShowLineEdit_->installEventFilter(this);
}

void QHotImageCtrl::buildPictureArea(QHBoxLayout* body)
{
    auto* column = new QVBoxLayout;
    column->setObjectName(QStringLiteral("VBoxLayout_1"));
    column->setSpacing(0);
    column->setContentsMargins(0, 0, 0, 0);
    body->addLayout(column, 1);

    centerWidget_ = new QWidget(this);
    centerWidget_->setObjectName(QStringLiteral("CenterWidget"));
    centerWidget_->setAttribute(Qt::WA_StyledBackground);
    auto* row = new QHBoxLayout(centerWidget_);
    row->setObjectName(QStringLiteral("HBoxLayout_2"));
    row->setSpacing(6);
    row->setContentsMargins(14, 14, 10, 14);
    pictureLabel_ = new QLabel(centerWidget_);
    pictureLabel_->setObjectName(QStringLiteral("PictureLabel"));
    pictureLabel_->setMinimumSize(1, 1);
    pictureLabel_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    // Centred as the rule layer over it is.
    pictureLabel_->setAlignment(Qt::AlignCenter);
    // The picture and the rule layer follow the label whatever resizes it:
    // the window, or the column beside it after a unit or language change.
    pictureLabel_->installEventFilter(this);
    row->addWidget(pictureLabel_, 1);

    temperScaleWidget_ = new QWidget(centerWidget_);
    temperScaleWidget_->setObjectName(QStringLiteral("temperScaleWidget"));
    temperScaleWidget_->setFixedWidth(kColourColumnWidth);
    auto* scale = new QVBoxLayout(temperScaleWidget_);
    scale->setObjectName(QStringLiteral("VBoxLayout_2"));
    scale->setContentsMargins(0, 0, 0, 0);
    colorBarHighLabel_ = new QUnitLabel(temperScaleWidget_);
    colorScale_ = new QTemperScaleWidget(temperScaleWidget_);
    colorScale_->setFixedWidth(kColourScaleWidth);
    colorBarLowLabel_ = new QUnitLabel(temperScaleWidget_);
    scale->addWidget(colorBarHighLabel_, 0, Qt::AlignHCenter);
    scale->addWidget(colorScale_, 1, Qt::AlignHCenter);
    scale->addWidget(colorBarLowLabel_, 0, Qt::AlignHCenter);
    for (QUnitLabel* end : {colorBarHighLabel_, colorBarLowLabel_}) {
        end->setObjectName(QStringLiteral("ColorBarLabel"));
        end->setFontPx(12);
    }
    setColorBarVisible(false);
    row->addWidget(temperScaleWidget_);

    // Laid over the picture label by resizeImageView, not by the layout.
    sceneView_ = new QSceneViewCtrl(centerWidget_);
    sceneView_->hide();
    temperShow_ = new QTemperShow(centerWidget_);
    temperShow_->setRuleLookup(sceneView_);
    temperShow_->hide();
    column->addWidget(centerWidget_, 1);

    rangeAdjust_ = new QTemperRangeAdjust(this);
    rangeAdjust_->setOwner(this);
    rangeAdjust_->hide();
    column->addWidget(rangeAdjust_);
}

void QHotImageCtrl::buildModuleColumn(QHBoxLayout* body)
{
    moduleWidget_ = new QWidget(this);
    moduleWidget_->setObjectName(QStringLiteral("moduleWidget"));
    moduleWidget_->setFixedWidth(kModuleColumnWidth);
    // Refitted whenever a panel in it asks for another size.
    moduleWidget_->installEventFilter(this);
    body->addWidget(moduleWidget_);
    auto* column = new QVBoxLayout(moduleWidget_);
    column->setObjectName(QStringLiteral("verticalLayout_2"));
    column->setSpacing(0);
    column->setContentsMargins(0, 0, 0, 0);

    auto* grid = new QVBoxLayout;
    grid->setObjectName(QStringLiteral("verticalLayout_4"));
    grid->setSpacing(6);
    grid->setContentsMargins(6, 6, 6, 0);
    column->addLayout(grid);
    gridInfoLabel_ = newGridLabel(moduleWidget_);
    grid->addWidget(gridInfoLabel_);

    auto* position = new QHBoxLayout;
    position->setObjectName(QStringLiteral("horizontalLayout_4"));
    position->setContentsMargins(6, 6, 6, 6);
    gridXPosLabel_ = newGridLabel(moduleWidget_);
    gridXEdit_ = newGridPosEdit(moduleWidget_);
    gridYPosLabel_ = newGridLabel(moduleWidget_);
    // The captions keep their text; the edits take what is left.
    for (QLabel* caption : {gridXPosLabel_, gridYPosLabel_})
        caption->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    gridYEdit_ = newGridPosEdit(moduleWidget_);
    drawPointBtn_ = new QPushButton(moduleWidget_);
    drawPointBtn_->setObjectName(QStringLiteral("DrawPointBtn"));
    drawPointBtn_->setFixedSize(kToolButtonSide, kToolButtonSide);
    drawPointBtn_->setEnabled(false);
    for (QWidget* w : {static_cast<QWidget*>(gridXPosLabel_), static_cast<QWidget*>(gridXEdit_),
                       static_cast<QWidget*>(gridYPosLabel_), static_cast<QWidget*>(gridYEdit_),
                       static_cast<QWidget*>(drawPointBtn_)})
        position->addWidget(w);
    grid->addLayout(position);

    auto* temper = new QHBoxLayout;
    temper->setObjectName(QStringLiteral("horizontalLayout_2"));
    temper->setContentsMargins(6, 6, 6, 6);
    gridTemperLabel_ = newGridLabel(moduleWidget_);
    gridTemperEdit_ = new QUnitLineEdit(moduleWidget_);
    gridTemperEdit_->setFixedSize(kGridTemperWidth, kGridRowHeight);
    gridTemperEdit_->setUnitText(GetTemperUnitSymbol());
    gridTemperEdit_->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^-?\\d+(\\.\\d{1})?$")), gridTemperEdit_));
    gridTemperEdit_->setEnabled(false);
    gridTemperEdit_->setStyleSheet(QLatin1String(kFieldStyle));
    temper->addWidget(gridTemperLabel_);
    temper->addWidget(gridTemperEdit_);
    temper->addStretch(1);
    grid->addLayout(temper);

    column->addWidget(newLine(moduleWidget_, Qt::Horizontal));

    auto* switchRow = new QWidget(moduleWidget_);
    switchRow->setObjectName(QStringLiteral("moduleSwitchBtnWidget"));
    switchRow->setFixedHeight(kSwitchRowHeight);
    auto* switches = new QHBoxLayout(switchRow);
    temperResultBtn_ = new QPushButton(switchRow);
    temperResultBtn_->setObjectName(QStringLiteral("TemperResultBtn"));
    temperResultBtn_->setFixedSize(kSwitchBtnWidth, kSwitchBtnHeight);
    temperResultBtn_->setEnabled(false);
    paramSetBtn_ = new QPushButton(switchRow);
    paramSetBtn_->setObjectName(QStringLiteral("ParamSetBtn"));
    paramSetBtn_->setFixedSize(kSwitchBtnWidth, kSwitchBtnHeight);
    imageInfoBtn_ = new QPushButton(switchRow);
    imageInfoBtn_->setObjectName(QStringLiteral("ImageInfoBtn"));
    imageInfoBtn_->setFixedHeight(kSwitchBtnHeight);
    imageInfoBtn_->hide();
    switches->addWidget(temperResultBtn_);
    switches->addWidget(paramSetBtn_);
    switches->addWidget(imageInfoBtn_);
    column->addWidget(switchRow);

    resultTable_ = new QTemperResult(moduleWidget_);
    resultTable_->setRuleLookup(sceneView_);
    paramSet_ = new QHotImageParamSet(moduleWidget_);
    paramSet_->hide();
    column->addWidget(resultTable_, 1);
    column->addWidget(paramSet_, 1);
}

void QHotImageCtrl::initConnect()
{
    connect(drawGroup_, &QButtonGroup::idClicked, this, &QHotImageCtrl::setTempRuleDrawBtnClickedSlots);
    connect(toolBtns_[RuleClearTool], &QPushButton::clicked, this, &QHotImageCtrl::setRuleClearBtnSlots);
    connect(toolBtns_[MaterialSaveTool], &QPushButton::clicked, this, &QHotImageCtrl::setMaterialSaveSlots);
    connect(falseColorComboBox_, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &QHotImageCtrl::setFalseColCurIndexChangedSlots);
    connect(imageTypeComboBox_, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &QHotImageCtrl::setImageTypeCurIndexChangedSlots);
    connect(sceneView_, &QSceneViewCtrl::sendAddItemSignals, this, &QHotImageCtrl::setAddItemSlots);
    connect(sceneView_, &QSceneViewCtrl::sendItemChangeSignals, this, &QHotImageCtrl::setItemChangeSlots);
    connect(sceneView_, &QSceneViewCtrl::sendItemDeleteSignals, resultTable_, &QTemperResult::setItemDeleteSlots);
    connect(sceneView_, &QSceneViewCtrl::sendItemDeleteSignals, temperShow_, &QTemperShow::setItemDeleteSlots);
    connect(sceneView_, &QSceneViewCtrl::sendItemDeleteSignals, paramSet_, &QHotImageParamSet::setItemDeleteSlots);
    connect(sceneView_, &QSceneViewCtrl::sendItemSelectSignals, resultTable_, &QTemperResult::setItemSelectSlots);
    connect(sceneView_, &QSceneViewCtrl::sendItemSelectSignals, paramSet_, &QHotImageParamSet::setItemSelectSlots);
    connect(sceneView_, &QSceneViewCtrl::sendMouseTransparentSignals, temperShow_,
            &QTemperShow::setMouseTransparentSlots);
    connect(sceneView_, &QSceneViewCtrl::sendRuleDrawCompleteSignals, this, &QHotImageCtrl::setRuleDrawCompleteSlots);
    connect(showComboBox_, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &QHotImageCtrl::setTemperShowMethodIndexChangedSlots);
    connect(maxChkBox_, &QCheckBox::stateChanged, this, &QHotImageCtrl::setMaxTemperChkBoxSlots);
    connect(minChkBox_, &QCheckBox::stateChanged, this, &QHotImageCtrl::setMinTemperChkBoxSlots);
    connect(avgChkBox_, &QCheckBox::stateChanged, this, &QHotImageCtrl::setAveTemperChkBoxSlots);
    connect(temperShowLineEdit_, &QLineEdit::textChanged, this, &QHotImageCtrl::setTemperShowTextChangedSlots);
    connect(exportReportBtn_, &QPushButton::clicked, this, &QHotImageCtrl::setReportExportSlots);
    connect(paramSet_, &QHotImageParamSet::sendUpdateTemperSignals, this, &QHotImageCtrl::setUpdateTemperSlots);
    connect(temperResultBtn_, &QPushButton::clicked, this, &QHotImageCtrl::setTemperResultDlgShowSlots);
    connect(paramSetBtn_, &QPushButton::clicked, this, &QHotImageCtrl::setParamSetDlgShowSlots);
    connect(imageInfoBtn_, &QPushButton::clicked, this, &QHotImageCtrl::setImageInfoDlgShowSlots);
    connect(importBtn_, &QPushButton::clicked, this, &QHotImageCtrl::setHotImageFileImportSlots);
    connect(exportBtn_, &QPushButton::clicked, this, &QHotImageCtrl::setHotImageFileExportSlots);
    connect(temperUnitComboBox_, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &QHotImageCtrl::onTemperUnitComboxSelectSlot);
    connect(toolBtns_[GridTool], &QPushButton::clicked, this, &QHotImageCtrl::setGridBtnSlot);
    connect(sceneView_, &QSceneViewCtrl::sendCalGridTemperSignal, this, &QHotImageCtrl::setCalGridTemperSlot);
    // A position is taken when its edit is committed (Return, Enter, focus
    // out): "1" on the way to "120" is no position to move to.
    connect(gridXEdit_, &QCustomLineEdit::sendCommitSignal, this, &QHotImageCtrl::setGridXPosChangedSlot);
    connect(gridYEdit_, &QCustomLineEdit::sendCommitSignal, this, &QHotImageCtrl::setGridYPosChangedSlot);
    connect(this, &QHotImageCtrl::sendGridPosChangedSignal, sceneView_, &QSceneViewCtrl::setGridPosChangedSlot);
    connect(sceneView_, &QSceneViewCtrl::sendQuitGridModeSignal, this, &QHotImageCtrl::setQuitGridModeSlot);
    connect(drawPointBtn_, &QPushButton::clicked, this, &QHotImageCtrl::setDrawGridPointSlot);
    connect(this, &QHotImageCtrl::sendDrawGridPointSignal, sceneView_, &QSceneViewCtrl::setGridDrawPointActSlot);
    connect(this, &QHotImageCtrl::sendMouseTransparentSignals, temperShow_, &QTemperShow::setMouseTransparentSlots);
    connect(resultTable_, &QTemperResult::sendSelectedItemSignal, sceneView_, &QSceneViewCtrl::setSelectedItemSlot);
}

void QHotImageCtrl::retranslate()
{
    setWindowTitle(tr("QHotImageCtrl"));
    importBtn_->setText(tr("MapImport"));
    exportBtn_->setText(tr("MapExport"));
    retranslateCombo(showComboBox_, kShowItems);
    maxChkBox_->setText(tr("Max Temp"));
    minChkBox_->setText(tr("Min Temp"));
    avgChkBox_->setText(tr("AVG Temp"));
    const QString temperShow = tr("TemperShow");
    temperShowLineEdit_->setText(temperShow);
    temperShowLineEdit_->setFixedWidth(QFontMetrics(temperShowLineEdit_->font()).horizontalAdvance(temperShow) +
                                       kLineEditTextMargin);
    retranslateCombo(falseColorComboBox_, kPaletteItems);
    retranslateCombo(imageTypeComboBox_, kImageTypeItems);
    exportReportBtn_->setText(tr("ExportReport"));
    gridInfoLabel_->setText(tr("Grid thermal info"));
    gridXPosLabel_->setText(tr("X position"));
    gridYPosLabel_->setText(tr("Y position"));
    gridTemperLabel_->setText(tr("Temperature"));
    gridXEdit_->setValueName(gridXPosLabel_->text());
    gridYEdit_->setValueName(gridYPosLabel_->text());
    gridTemperEdit_->setValueName(gridTemperLabel_->text());
    drawPointBtn_->setToolTip(tr("Set the positioning point as a point rule"));
    for (int i = 0; i < ToolButtonCount; ++i)
        if (kToolButtons[i].drawKind != 0) toolBtns_[i]->setToolTip(RuleToolTips::forKind(kToolButtons[i].drawKind));
    toolBtns_[GridTool]->setToolTip(tr("Grid temperature"));
    toolBtns_[RuleClearTool]->setToolTip(RuleToolTips::clearRules());
    toolBtns_[MaterialSaveAsTool]->setToolTip(tr("Save as"));
    toolBtns_[MaterialSaveTool]->setToolTip(tr("Save"));
    retranslateCombo(temperUnitComboBox_, kUnitItems);
    fitComboWidth(showComboBox_);
    fitComboWidth(falseColorComboBox_);
    fitComboWidth(temperUnitComboBox_);
    fitTemperShowComboBox();
}

// ---- Small helpers ----------------------------------------------------------------------

int QHotImageCtrl::comboIndexByData(const QComboBox* combo, int value)
{
    if (!combo) return 0;
    for (int row = 0; row < combo->count(); ++row)
        if (combo->itemData(row).toInt() == value) return row;
    return 0;
}

void QHotImageCtrl::fitComboWidth(QComboBox* combo)
{
    // Measured in the font, the padding and the arrow the style sheet gives
    // the combo.
    combo->ensurePolished();
    const QFontMetrics metrics(combo->font());
    int widest = 0;
    for (int row = 0; row < combo->count(); ++row)
        widest = std::max(widest, metrics.horizontalAdvance(combo->itemText(row)));
    const int fit = widest + std::max(kComboTextMargin, comboBesideField(combo));
    // As wide as its widest row where the bar has room; on a narrow screen
    // (1024 px) the bar has not, and there the combo gives way down to a
    // floor while its list still opens wide enough for every row.
    if (auto* fitting = qobject_cast<FitWidthComboBox*>(combo))
        fitting->setFitWidth(fit, kComboMinWidth);
    else
        combo->setFixedWidth(fit);
    combo->view()->setMinimumWidth(fit);
}

void QHotImageCtrl::fitTemperShowComboBox()
{
    // The list's rows as tall and wide as their check boxes ask, so the
    // popup shows each whole; the combo, and with it the popup, at least as
    // wide as the widest box and as its field's text.
    int widest = 0;
    int rows = 0;
    for (int row = 0; row < temperShowList_->count(); ++row) {
        QListWidgetItem* item = temperShowList_->item(row);
        QWidget* box = temperShowList_->itemWidget(item);
        box->ensurePolished();
        const QSize hint = box->sizeHint();
        if (item->sizeHint() != hint) item->setSizeHint(hint);
        widest = std::max(widest, hint.width());
        rows += hint.height();
    }
    // A row's new size makes the combo write the row's (empty) text into
    // its field, which always reads "TemperShow".
    temperShowLineEdit_->setText(tr("TemperShow"));
    temperShowList_->ensurePolished();
    temperShowComboBox_->ensurePolished();
    const int list = widest + 2 * temperShowList_->frameWidth();
    // The popup holds the list at this size at least, whatever frame it
    // draws around it.
    temperShowList_->setMinimumSize(list, rows + 2 * temperShowList_->frameWidth());
    const int field = temperShowLineEdit_->width() + comboBesideField(temperShowComboBox_);
    temperShowComboBox_->setFixedWidth(std::max({kTemperShowComboWidth, list, field}));
}

void QHotImageCtrl::fitTextColumns()
{
    if (!resultTable_ || !paramSet_) return;  // the column is still being built
    // Every value is given the room of the widest of any unit, so that a
    // unit change leaves the picture as large as it was.
    // The colour bar's end labels: number and unit in one font.
    const QLabel* endValue = colorBarHighLabel_->valueLabel();
    colorBarHighLabel_->ensurePolished();
    temperScaleWidget_->setFixedWidth(
        std::max(kColourColumnWidth, TemperValueTextWidthOfAnyUnit(endValue->fontMetrics()) + kEndLabelMargin));
    // The grid reading: the widest number beside the unit.
    gridTemperEdit_->ensurePolished();
    gridTemperEdit_->setFixedWidth(
        std::max(kGridTemperWidth, TemperValueNumberWidthOfAnyUnit(gridTemperEdit_->fontMetrics()) +
                                       gridTemperEdit_->textMargins().right() + fieldBesideText(gridTemperEdit_)));
    // The column: its form's width, or what its widest panel and rows need.
    moduleWidget_->ensurePolished();
    int column = kModuleColumnWidth;
    for (const QWidget* panel : {static_cast<const QWidget*>(resultTable_), static_cast<const QWidget*>(paramSet_)})
        column = std::max(column, std::max(panel->minimumSizeHint().width(), panel->minimumWidth()));
    // A child whose size hint changed has marked the layout dirty already,
    // and minimumSize() lays it out again; invalidating it here would post
    // the next layout request, and the filter would answer it for ever.
    if (const QLayout* rows = moduleWidget_->layout()) column = std::max(column, rows->minimumSize().width());
    moduleWidget_->setFixedWidth(column);
}

void QHotImageCtrl::setDrawBtnCheckedStyle(int kind)
{
    const QString plain = QStringLiteral("QPushButton{background-color:") + QStringLiteral("transparent") +
                          QStringLiteral(";}") + QStringLiteral("QPushButton:hover{background-color:") +
                          QLatin1String(kSelectedColour) + QStringLiteral(";}");
    const QString selected =
        QStringLiteral("QPushButton{background-color:") + QLatin1String(kSelectedColour) + QStringLiteral(";}");
    QAbstractButton* chosen = nullptr;
    if (kind >= 1 && kind <= 6)
        chosen = drawGroup_->button(kind);
    else if (kind == kGridKind)
        chosen = toolBtns_[GridTool];
    // A sheet set again restyles the button all the same (every opened
    // picture sets them all plain): only a changed one is set.
    for (int i = 0; i < kDrawButtonCount; ++i) {
        const QString& sheet = toolBtns_[i] == chosen ? selected : plain;
        if (toolBtns_[i]->styleSheet() != sheet) toolBtns_[i]->setStyleSheet(sheet);
    }
}

// ---- Qt events --------------------------------------------------------------------------

void QHotImageCtrl::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) retranslate();
    QWidget::changeEvent(event);
}

bool QHotImageCtrl::event(QEvent* event)
{
    const bool handled = QWidget::event(event);
    // The children take a language change after the window: the column is
    // fitted to their new texts once they all have them.
    if (event->type() == QEvent::LanguageChange) fitTextColumns();
    return handled;
}

bool QHotImageCtrl::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == pictureLabel_ && event->type() == QEvent::Resize) resizeImageView();
    if (watched == moduleWidget_ && event->type() == QEvent::LayoutRequest) fitTextColumns();
    // The list opens when the click ends: opened on the press, it would take
    // the release, outside its rows, as a click away and close again.
    if (watched == temperShowLineEdit_ && event->type() == QEvent::MouseButtonRelease &&
        temperShowComboBox_->isEnabled() &&
        temperShowLineEdit_->rect().contains(static_cast<QMouseEvent*>(event)->pos()))
        temperShowComboBox_->showPopup();
    return QWidget::eventFilter(watched, event);
}

void QHotImageCtrl::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    resizeImageView();
}

void QHotImageCtrl::showEvent(QShowEvent* event)
{
    // Only a connected camera can take a heat map.
    // The type kept for the camera: a failed type query hides nothing.
    exportBtn_->setVisible(CameraType::measures());
    fitTextColumns();
    resizeImageView();
    QWidget::showEvent(event);
}
