/*
 * Runs a two-page report export dialog: a parameters page (file name, folder, format, cover title
 * and author) and a progress page that shows the outcome. Pressing next checks the fields and the
 * folder, asks before replacing a report, makes the report's folders, grabs the picture from the
 * parent widget, and fills an ST_ReportParam. That request is emitted to a QReportExport worker
 * running on m_thread. The worker's result signal comes back to setReportExportResultSlots, which
 * records m_failure and m_writeError. Those fields, with m_reportDir and m_keptReport, are read
 * later by retranslation, the failure notice and the open-folder button.
 */
#include "QReportExportDlg.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMovie>
#include <QPixmap>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <utility>

#include "PictureGrabber.h"
#include "QReportExport.h"
#include "core/AppHelpers.h"
#include "core/ConfigManager.h"
#include "core/FolderCheck.h"
#include "core/ThermalImageData.h"
#include "core/StoreRefusal.h"
#include "core/WriteFailure.h"
#include "core/dialogs/DialogKeys.h"
#include "core/dialogs/UiPrompts.h"
#include "core/widgets/DialogParts.h"
#include "core/widgets/QSelLineEdit.h"
#include "core/widgets/QTimerMessageboxExWidget.h"

namespace {

// Fixed sizes in pixels, shared by the fields, captions and buttons so that both form blocks line
// up.
constexpr int kFieldWidth = 212;
constexpr int kFieldHeight = 32;
constexpr int kButtonWidth = 160;
// Upper limit, in bytes of the local 8-bit file name encoding, on a folder picked through the path
// selector.
constexpr int kMaxPathBytes = 100;
const QString kFullColon(QChar(0xFF1A));
const QString kDivider = QStringLiteral(":/Resource/Skin/window_Dividinglines_600.png");

// What stops a report going into the chosen folder; null when nothing does.
const char* folderProblem(FolderCheck::State state)
{
    // Each state reachable from FolderCheck maps to a translatable text, marked with
    // QT_TRANSLATE_NOOP so that tr() can find it later under this dialog's context.
    switch (state) {
        case FolderCheck::kReady:
            return nullptr;
        case FolderCheck::kMissing:
            return QT_TRANSLATE_NOOP("QReportExportDlg", "Report path does not exist");
        case FolderCheck::kNotFolder:
            return QT_TRANSLATE_NOOP("QReportExportDlg", "Report path is not a folder");
        case FolderCheck::kNotWritable:
            return QT_TRANSLATE_NOOP("QReportExportDlg", "Report folder cannot be written");
    }
    // Reached only for a value outside the listed states, which is then treated as no problem.
    return nullptr;
}

// What went wrong, told under "Export failed"; empty for a success.
const char* failureText(ReportFailure failure)
{
    // The returned text is untranslated; failureLine passes it through tr().
    switch (failure) {
        case ReportFailure::None:
            return "";
        case ReportFailure::Folder:
            // A folder failure reuses the not-writable wording, so both places show the same
            // sentence.
            return folderProblem(FolderCheck::kNotWritable);
        case ReportFailure::Picture:
            return QT_TRANSLATE_NOOP("QReportExportDlg", "Picture could not be saved in the Res folder");
        case ReportFailure::Report:
            return QT_TRANSLATE_NOOP("QReportExportDlg", "Report file could not be written");
    }
    return "";
}

// Every text field built here gets the shared style name, the fixed field size and its own length
// limit. Going past that limit raises inputRejected, which buildForm turns into a toast.
QLineEdit* lineEdit(QWidget* parent, int maxLength)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName("LineEdit_Style1");
    edit->setFixedSize(kFieldWidth, kFieldHeight);
    edit->setMaxLength(maxLength);
    return edit;
}

QLabel* label(QWidget* parent, const char* objectName)
{
    auto* l = new QLabel(parent);
    l->setObjectName(objectName);
    return l;
}

QPushButton* button(QWidget* parent, const char* objectName)
{
    auto* b = new QPushButton(parent);
    b->setObjectName(objectName);
    b->setFixedSize(kButtonWidth, kFieldHeight);
    return b;
}

// Gives every block the same spacing: 50 px between caption and field, 16 px between rows.
QFormLayout* formBlock()
{
    auto* form = new QFormLayout;
    form->setHorizontalSpacing(50);
    form->setVerticalSpacing(16);
    form->setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return form;
}

}  // namespace

// The form is built first because the rest of the constructor and retranslate() use the widgets it
// creates.
QReportExportDlg::QReportExportDlg(QWidget* parent) : QDialog(parent)
{
    // Registration lets ST_ReportParam be copied through the queued connection to the worker's
    // thread.
    qRegisterMetaType<ST_ReportParam>();
    buildForm();
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(600, 640);
    setObjectName("ReportExportDlg");

    m_toast = new QTimerMessageboxExWidget(this);
    m_toast->hide();

    m_displayGroup = new QButtonGroup(this);
    // Non-exclusive, so each display box can be checked on its own.
    m_displayGroup->setExclusive(false);
    for (QCheckBox* box : {m_humidityBox, m_environmentBox, m_reflexBox, m_textNoteBox}) m_displayGroup->addButton(box);
    for (QWidget* w : std::initializer_list<QWidget*>{m_displayDataLabel, m_selectAllBox, m_humidityBox,
                                                      m_environmentBox, m_reflexBox, m_textNoteBox})
        w->hide();

    // The worker is created without a parent, because Qt only moves parentless objects to another
    // thread.
    m_worker = new QReportExport;
    m_worker->moveToThread(&m_thread);
    m_thread.start(QThread::InheritPriority);

    m_pathSel->setText(GetReportPath());
    m_selectAllBox->setTristate(false);
    // These hidden boxes fix the request's flags: humidity, environment and reflex temperatures
    // on, text note off.
    for (QCheckBox* box : {m_selectAllBox, m_humidityBox, m_environmentBox, m_reflexBox}) box->setChecked(true);
    m_textNoteBox->setChecked(false);

    retranslate();

    connect(m_closeBtn, &QPushButton::clicked, this, &QReportExportDlg::setWndCloseSlots);
    connect(m_nextBtn, &QPushButton::clicked, this, &QReportExportDlg::setNextStepSlots);
    connect(m_prevBtn, &QPushButton::clicked, this, &QReportExportDlg::setPrevStepSlots);
    connect(m_pathSel, &QSelLineEdit::sendSelBtnClickedSignals, this, &QReportExportDlg::setSavePathSelSlots);
    connect(m_openFolderBtn, &QPushButton::clicked, this, &QReportExportDlg::setOpenFolderSlots);
    // When the thread ends, the worker is deleted through deleteLater, so the dialog never deletes
    // it directly.
    connect(&m_thread, &QThread::finished, m_worker, &QObject::deleteLater);
    // The dialog and the worker live on different threads, so this signal and the result signal
    // are delivered queued.
    connect(this, &QReportExportDlg::sendReportExportSignals, m_worker, &QReportExport::setReportExportSlots);
    connect(m_worker, &QReportExport::sendReportExportResultSignals, this,
            &QReportExportDlg::setReportExportResultSlots);
    DialogKeys::install(this);
}

QReportExportDlg::~QReportExportDlg()
{
    // The quit is queued behind a request that may still be pending, so an
    // export the user started is written before the dialog goes.
    QThread* thread = &m_thread;
    // The lambda runs on the worker's thread only after any request already queued there has been
    // handled.
    QMetaObject::invokeMethod(m_worker, [thread] { thread->quit(); }, Qt::QueuedConnection);
    // Blocks until the thread has stopped, so the worker is gone before the dialog's members are
    // destroyed.
    m_thread.wait();
}

void QReportExportDlg::buildForm()
{
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(6);
    layout->setContentsMargins(0, 9, 0, 9);

    QHBoxLayout* titleRow = makeTitleRow(this, &m_titleLabel, &m_closeBtn);
    titleRow->setSpacing(6);
    titleRow->setContentsMargins(16, 0, 16, 0);
    m_titleLabel->setObjectName("Label_F5_16");
    layout->addLayout(titleRow);
    layout->addWidget(makeDividerLabel(this, kDivider));

    auto* stepRow = new QHBoxLayout;
    stepRow->setSpacing(6);
    stepRow->setContentsMargins(0, 9, 0, 0);
    // The step labels start disabled for step 2 and get enabled by showProgress; the style sheet
    // presumably uses this to show which step is current.
    m_step1Label = label(this, "Step1Label");
    m_step1Label->setFixedSize(28, 28);
    m_paramSettingsLabel = label(this, "ParamSettingsLabel");
    auto* line = label(this, "Line1Label");
    line->setFixedSize(80, 1);
    m_step2Label = label(this, "Step2Label");
    m_step2Label->setFixedSize(28, 28);
    m_step2Label->setEnabled(false);
    m_completeLabel = label(this, "CompleteLabel");
    m_completeLabel->setEnabled(false);
    stepRow->addStretch(1);
    for (QWidget* w : std::initializer_list<QWidget*>{m_step1Label, m_paramSettingsLabel, line, m_step2Label,
                                                      m_completeLabel})
        stepRow->addWidget(w);
    stepRow->addStretch(1);
    layout->addLayout(stepRow);

    // Page 0 holds the parameters and page 1 the progress and result. showProgress and
    // setPrevStepSlots switch between them by index.
    m_stacked = new QStackedWidget(this);
    layout->addWidget(m_stacked, 1);

    // Parameters page.
    auto* paramPage = new QWidget(m_stacked);
    paramPage->setObjectName("paramSetPage");
    auto* paramLayout = new QVBoxLayout(paramPage);
    paramLayout->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(paramPage);
    scroll->setStyleSheet("QScrollArea{border: none;}");
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidgetResizable(true);
    auto* content = new QWidget(scroll);
    content->setObjectName("ParamSetScrollAreaWidget");
    content->setStyleSheet("QWidget#ParamSetScrollAreaWidget{background-color:#5F615a;}");
    auto* blocks = new QVBoxLayout(content);
    blocks->setSpacing(30);
    blocks->setContentsMargins(60, 30, 0, 30);

    m_basicInfoLabel = label(content, "Label_F5_16");
    m_fileNameLabel = label(content, "Label_FF_85");
    m_nameEdit = lineEdit(content, 50);
    m_nameEdit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^[^\\\\/:*?\"<>|]*$")), m_nameEdit));
    m_savePathLabel = label(content, "Label_FF_85");
    m_pathSel = new QSelLineEdit(content);
    m_pathSel->setFixedSize(kFieldWidth, kFieldHeight);
    m_pathSel->setLineEditStyleSheet("QLineEdit{border:1px solid #b0b0b0;}");
    m_pathSel->setButtonStyleSheet("QPushButton{border:1px solid #b0b0b0;}");
    m_formatLabel = label(content, "Label_FF_85");
    m_formatCombo = new QComboBox(content);
    m_formatCombo->setObjectName("ComboBox");
    m_formatCombo->setFixedSize(kFieldWidth, kFieldHeight);
    m_formatCombo->setView(new QListView(m_formatCombo));
    m_formatCombo->setStyleSheet("QComboBox{border:1px solid #b0b0b0;}");
    // The combo index becomes the request's format: 0 for ".doc", 1 for PDF.
    m_formatCombo->addItems({"doc", "pdf"});
    m_formatCombo->setCurrentIndex(0);
    QFormLayout* basic = formBlock();
    basic->addRow(m_basicInfoLabel);
    basic->addRow(m_fileNameLabel, m_nameEdit);
    basic->addRow(m_savePathLabel, m_pathSel);
    basic->addRow(m_formatLabel, m_formatCombo);
    blocks->addLayout(basic);

    m_coverPageLabel = label(content, "Label_F5_16");
    m_reportTitleLabel = label(content, "Label_FF_85");
    m_titleEdit = lineEdit(content, 50);
    m_authorLabel = label(content, "Label_FF_85");
    m_authorEdit = lineEdit(content, 30);
    // A keystroke or paste a field cannot take (a path character in the
    // name, text beyond the field's length) says what the field takes
    // rather than vanishing or being cut without a word.
    connect(m_nameEdit, &QLineEdit::inputRejected, this, [this] {
        UiPrompts::instance().toastToRead(
            tr("A file name takes at most %1 characters and none of \\ / : * ? \" < > |").arg(m_nameEdit->maxLength()),
            1);
    });
    // Each lambda captures its own edit and caption pointers by copy. The caption's text is read
    // when a rejection happens, so the toast follows the current language.
    const std::pair<QLineEdit*, QLabel*> captioned[] = {{m_titleEdit, m_reportTitleLabel},
                                                        {m_authorEdit, m_authorLabel}};
    for (const auto& [edit, caption] : captioned) {
        connect(edit, &QLineEdit::inputRejected, this, [edit = edit, caption = caption] {
            UiPrompts::instance().toastToRead(
                tr("%1 takes at most %2 characters").arg(caption->text()).arg(edit->maxLength()), 1);
        });
    }
    QFormLayout* cover = formBlock();
    cover->addRow(m_coverPageLabel);
    cover->addRow(m_reportTitleLabel, m_titleEdit);
    cover->addRow(m_authorLabel, m_authorEdit);
    blocks->addLayout(cover);

    // Never shown: the boxes only carry the request's flags.
    m_displayDataLabel = label(content, "Label_F5_16");
    m_selectAllBox = new QCheckBox(content);
    m_humidityBox = new QCheckBox(content);
    m_environmentBox = new QCheckBox(content);
    m_reflexBox = new QCheckBox(content);
    m_textNoteBox = new QCheckBox(content);
    QFormLayout* display = formBlock();
    display->addRow(m_displayDataLabel);
    for (QCheckBox* box : {m_selectAllBox, m_humidityBox, m_environmentBox, m_reflexBox, m_textNoteBox})
        display->addRow(box);
    blocks->addLayout(display);
    blocks->addStretch(1);
    scroll->setWidget(content);
    paramLayout->addWidget(scroll);
    m_stacked->addWidget(paramPage);

    // Progress page.
    auto* progressPage = new QWidget(m_stacked);
    progressPage->setObjectName("exportProgressPage");
    auto* progressLayout = new QVBoxLayout(progressPage);
    progressLayout->setSpacing(16);
    m_resultPicLabel = label(progressPage, "reportResultPicLabel");
    m_resultPicLabel->setAlignment(Qt::AlignCenter);
    m_resultPicLabel->hide();
    m_progressLabel = label(progressPage, "exportProgressLabel");
    m_progressLabel->setAlignment(Qt::AlignCenter);
    // The loading animation runs only between showProgress and showResult.
    m_movie = new QMovie(QStringLiteral(":/Resource/Skin/loading.gif"), QByteArray(), this);
    m_progressLabel->setMovie(m_movie);
    m_resultTextLabel = label(progressPage, "Label_FF_18");
    m_resultTextLabel->setAlignment(Qt::AlignCenter);
    m_resultTextLabel->hide();
    m_failureLabel = label(progressPage, "Label_FF_85_14");
    m_failureLabel->setAlignment(Qt::AlignCenter);
    m_failureLabel->hide();
    progressLayout->addStretch(1);
    for (QLabel* l : {m_resultPicLabel, m_progressLabel, m_resultTextLabel, m_failureLabel})
        progressLayout->addWidget(l, 0, Qt::AlignCenter);
    progressLayout->addStretch(1);
    m_stacked->addWidget(progressPage);
    m_stacked->setCurrentIndex(0);

    layout->addWidget(makeDividerLabel(this, kDivider));
    auto* buttonRow = new QHBoxLayout;
    buttonRow->setSpacing(6);
    buttonRow->setContentsMargins(16, 0, 16, 0);
    m_prevBtn = button(this, "BtnStyle2");
    m_prevBtn->hide();
    m_openFolderBtn = button(this, "BtnStyle1");
    m_openFolderBtn->hide();
    m_nextBtn = button(this, "BtnStyle1");
    buttonRow->addWidget(m_prevBtn);
    buttonRow->addStretch(1);
    buttonRow->addWidget(m_openFolderBtn);
    buttonRow->addWidget(m_nextBtn);
    layout->addLayout(buttonRow);
}

void QReportExportDlg::retranslate()
{
    m_titleLabel->setText(tr("ExportReport"));
    m_paramSettingsLabel->setText(tr("ParamSettings"));
    m_completeLabel->setText(tr("Complete"));
    m_basicInfoLabel->setText(tr("BasicInfo"));
    m_fileNameLabel->setText(tr("FileName"));
    m_savePathLabel->setText(tr("SavePath"));
    m_formatLabel->setText(tr("Format"));
    m_coverPageLabel->setText(tr("CoverPage"));
    m_reportTitleLabel->setText(tr("ReportTitle"));
    m_authorLabel->setText(tr("Author"));
    m_displayDataLabel->setText(tr("DisplayData"));
    m_selectAllBox->setText(tr("SelectAll"));
    m_humidityBox->setText(tr("Humidity"));
    m_environmentBox->setText(tr("EnvironmentTemper"));
    m_reflexBox->setText(tr("ReflexTemper"));
    m_textNoteBox->setText(tr("TextNote"));
    m_prevBtn->setText(tr("PrevStep"));
    m_openFolderBtn->setText(tr("Open Folder"));
    m_nextBtn->setText(tr("NextStep"));
    // One caption column for both blocks, so their fields line up.
    const QList<QLabel*> captions{m_fileNameLabel, m_savePathLabel, m_formatLabel, m_reportTitleLabel, m_authorLabel};
    int width = 0;
    for (QLabel* caption : captions) width = qMax(width, caption->sizeHint().width());
    for (QLabel* caption : captions) caption->setFixedSize(width, kFieldHeight);
    // The result line is set again only while it is shown, so a hidden label keeps no stale text.
    if (m_resultTextLabel->isVisibleTo(this))
        m_resultTextLabel->setText(m_resultOk ? tr("Export successful") : tr("Export failed"));
    // The failure line is always rebuilt from the stored failure and error, so a language change
    // retranslates it even while it is hidden.
    m_failureLabel->setText(failureLine());
}

QString QReportExportDlg::failureLine() const
{
    // With no failure the text is empty, and the system cause is added only when the worker
    // reported an error number.
    QString line = tr(failureText(m_failure));
    if (m_failure != ReportFailure::None && m_writeError != 0)
        line += QLatin1Char('\n') + WriteFailure::cause(m_writeError);
    return line;
}

void QReportExportDlg::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) retranslate();
    QDialog::changeEvent(event);
}

void QReportExportDlg::setResults(QVector<RuleTemperResult> rows)
{
    // Forwarded straight to the worker; the header expects this to happen before any export.
    if (m_worker) m_worker->setResults(std::move(rows));
}

void QReportExportDlg::setGridInfo(ReportGridInfo grid)
{
    if (m_worker) m_worker->setGridInfo(grid);
}

void QReportExportDlg::setWndCloseSlots()
{
    close();
}

QLineEdit* QReportExportDlg::firstEmptyField() const
{
    // Checked in form order (name, title, author), so the toast points at the topmost empty field.
    for (QLineEdit* edit : {m_nameEdit, m_titleEdit, m_authorEdit})
        if (edit->text().isEmpty()) return edit;
    return nullptr;
}

void QReportExportDlg::setNextStepSlots()
{
    // The toast is placed 10 px right of the field's left edge and 10 px above its bottom edge, in
    // the dialog's coordinates, and stays 2000 ms.
    if (QLineEdit* empty = firstEmptyField()) {
        const QPoint at = m_stacked->mapToParent(empty->pos());
        m_toast->showMessage(tr("Cannot be empty"), QPoint(at.x() + 10, at.y() + empty->height() - 10), 2000);
        return;
    }
    // The chosen folder is checked (and made when missing) before anything
    // is asked: a folder that cannot take the report is told, to pick another.
    if (const char* problem = folderProblem(FolderCheck::prepare(m_pathSel->text(), m_pathSel->text()))) {
        UiPrompts::instance().notice(this, tr(problem));
        return;
    }
    // Combo index 1 gives ".pdf" and anything else ".doc".
    const QString fileName = m_nameEdit->text() + (m_formatCombo->currentIndex() == 1 ? ".pdf" : ".doc");
    // Each report gets a folder of its own, named like the file. For example, name "Site" with PDF
    // in folder "D:/R" gives the folder "D:/R/Site.pdf", holding "D:/R/Site.pdf/Site.pdf" and its
    // "Res" folder.
    const QString reportDir = m_pathSel->text() + "/" + fileName;
    // Asked only when there is a report to replace: the folders alone may be
    // what an export cut short left.
    if (QFileInfo::exists(reportDir + "/" + fileName) &&
        !UiPrompts::instance().question(this, QString(), tr("The file already exist,Replace it")))
        return;

    m_reportDir = reportDir;
    // Kept only when a report already exists there, so failureNotice can say that the earlier
    // report is still in place.
    m_keptReport = QFileInfo::exists(reportDir + "/" + fileName) ? reportDir + "/" + fileName : QString();
    showProgress();

    // An earlier report stays as it is until the new one is whole: only the
    // folders are made here, the worker writes the files.
    const QString resDir = reportDir + "/Res";
    QStringList made;
    // The && skips the Res folder when the report folder fails. Every folder either call makes is
    // added to made.
    const bool folders = FolderCheck::prepare(reportDir, m_pathSel->text(), &made) == FolderCheck::kReady &&
                         FolderCheck::prepare(resDir, m_pathSel->text(), &made) == FolderCheck::kReady;
    // With no PictureGrabber parent, or when the folders failed, the image stays null and the
    // export stops before the worker is asked.
    auto* grabber = dynamic_cast<PictureGrabber*>(parentWidget());
    const QImage picture = folders && grabber ? grabber->grabPicture() : QImage();
    if (picture.isNull()) {
        // Removes the folders this attempt made, if they are empty, so a failed start leaves the
        // chosen folder as it was.
        FolderCheck::removeEmpty(made);
        // A folder failure is reported first; a picture failure is reported only when both folders
        // were ready.
        setReportExportResultSlots(false, folders ? ReportFailure::Picture : ReportFailure::Folder);
        return;
    }
    fillRequest(reportDir + "/" + fileName, resDir);
    m_param.picture = picture;
    // The worker gets the list of folders made for this export together with the request.
    m_param.madeFolders = made;
    // The request is copied into the queued event, so editing the form afterwards does not change
    // the export in progress.
    emit sendReportExportSignals(m_param);
}

void QReportExportDlg::fillRequest(const QString& reportFile, const QString& resDir)
{
    // Starting from a default request means rules, note text and other fields from an earlier
    // export never carry over.
    m_param = ST_ReportParam();
    m_param.outPath = reportFile;
    m_param.resDir = resDir;
    // The cover lines join caption, full-width colon and text. For example, with the caption
    // "ReportTitle" and text "Bridge" this gives "ReportTitle：Bridge".
    m_param.title = m_reportTitleLabel->text() + kFullColon + m_titleEdit->text();
    m_param.author = m_authorLabel->text() + kFullColon + m_authorEdit->text();
    m_param.humidity = m_humidityBox->isChecked();
    m_param.environmentTemper = m_environmentBox->isChecked();
    m_param.reflexTemper = m_reflexBox->isChecked();
    m_param.textNote = m_textNoteBox->isChecked();
    m_param.format = m_formatCombo->currentIndex();

    // The worker gets copies: the store and the unit cache belong to this
    // thread.
    ThermalImageData& store = ThermalImageData::getInstance();
    // When the store has no global configuration, the request keeps the default-constructed value.
    if (const USBSDK_GlobalTemperParam* global = store.getPicGlobalRuleConfig()) m_param.globalParam = *global;
    if (const PicRuleList* list = store.getPicRuleList()) {
        QVector<PicRuleConfig> rules;
        // Only the rule part of each of the list's size() records is copied.
        for (int i = 0; i < list->size(); ++i) rules.append(list->records[i].rule);
        m_param.rules = rules;
    }
    // The read's result is not looked at: a picture without a note leaves
    // the buffer zeroed, an empty note.
    if (m_param.textNote) {
        // The buffer is zeroed to its full fixed size first, so whatever is read in stays
        // zero-terminated unless it fills the whole buffer.
        m_param.textNoteBuffer.fill('\0', ST_ReportParam::kTextNoteBufferSize);
        store.getSetText(m_param.textNoteBuffer.data(), m_param.textNoteBuffer.size(), 0);
    }
    // Unit settings are taken on this thread at request time, so the worker never reads the
    // configuration itself.
    m_param.temperUnit = ConfigManager::getInstance().getTemperUnitCache();
    m_param.temperSymbol = GetTemperUnitSymbol();
    m_param.distanceUnit = GetDistanceUnit();
    m_param.distanceText = GetDistanceUnitText();
}

void QReportExportDlg::showProgress()
{
    // The controls for the outcome stay hidden until showResult; only the animation shows while
    // the worker runs.
    m_step2Label->setEnabled(true);
    m_completeLabel->setEnabled(true);
    m_nextBtn->hide();
    m_openFolderBtn->show();
    m_progressLabel->show();
    m_resultPicLabel->hide();
    m_resultTextLabel->hide();
    m_failureLabel->hide();
    m_movie->start();
    m_stacked->setCurrentIndex(1);
}

void QReportExportDlg::showResult(bool ok, ReportFailure failure, int error)
{
    // On success the failure and error are forced to None and 0, so neither the failure line nor
    // the notice appears.
    m_resultOk = ok;
    m_failure = ok ? ReportFailure::None : failure;
    m_writeError = ok ? 0 : error;
    m_movie->stop();
    m_progressLabel->hide();
    m_resultPicLabel->setPixmap(
        QPixmap(ok ? ":/Resource/Skin/export_succeed.png" : ":/Resource/Skin/export_fail.png"));
    m_resultPicLabel->show();
    m_resultTextLabel->setText(ok ? tr("Export successful") : tr("Export failed"));
    m_resultTextLabel->show();
    m_failureLabel->setText(failureLine());
    // The failure label is shown only for a failure, even when the text is empty.
    m_failureLabel->setVisible(m_failure != ReportFailure::None);
}

void QReportExportDlg::setReportExportResultSlots(bool bFlag, ReportFailure failure, int error)
{
    // Called both by the worker's queued signal and directly from setNextStepSlots when the export
    // stops early.
    showResult(bFlag, failure, error);
    // The previous-step button appears only once there is an outcome, so no new request can be
    // started while one is running.
    m_prevBtn->show();
    // The result page goes with the dialog: a part not written is told in
    // a message too, with where it was to go and why.
    if (m_failure != ReportFailure::None) UiPrompts::instance().notice(this, failureNotice());
}

QString QReportExportDlg::failureNotice() const
{
    // The picture goes into the report folder's "Res" subfolder, the same one setNextStepSlots
    // prepared.
    const QString res = m_reportDir + QStringLiteral("/Res");
    QString where;
    // A cause of 0 from the worker is replaced by a probe of the folder that failed, so the
    // message still gives a reason when one can be found.
    int cause = m_writeError;
    switch (m_failure) {
        case ReportFailure::None:
            return QString();
        case ReportFailure::Folder:
            where = tr("The report's folder %1 cannot be written.").arg(QDir::toNativeSeparators(m_reportDir));
            if (!cause) cause = FolderCheck::refusalCause(m_reportDir);
            break;
        case ReportFailure::Picture:
            where = tr("The report's picture could not be saved in %1.").arg(QDir::toNativeSeparators(res));
            if (!cause) cause = FolderCheck::writeCause(res);
            break;
        case ReportFailure::Report:
            where = tr("The report could not be written to %1.").arg(QDir::toNativeSeparators(m_reportDir));
            if (!cause) cause = FolderCheck::writeCause(m_reportDir);
            break;
    }
    QString text = tr("Export failed") + QLatin1Char('\n') + where + QLatin1Char(' ') + WriteFailure::cause(cause);
    // A report is replaced only whole: the one it was to replace is there.
    if (!m_keptReport.isEmpty() && QFileInfo::exists(m_keptReport))
        text += QLatin1Char('\n') +
                tr("The earlier report %1 is kept as it was.").arg(QDir::toNativeSeparators(m_keptReport));
    return text;
}

void QReportExportDlg::setPrevStepSlots()
{
    // Returns to the form with its values intact; the result widgets stay as they are until the
    // next showProgress hides them.
    m_step2Label->setEnabled(false);
    m_completeLabel->setEnabled(false);
    m_nextBtn->show();
    m_openFolderBtn->hide();
    m_prevBtn->hide();
    m_stacked->setCurrentIndex(0);
}

void QReportExportDlg::setSavePathSelSlots()
{
    // An empty path means the picker was cancelled, and the current folder stays.
    const QString path = UiPrompts::instance().pickExistingDirectory(this, QString(), m_pathSel->text());
    if (path.isEmpty()) return;
    // The limit is counted in encoded bytes, not characters, so a path with multi-byte characters
    // reaches the limit sooner.
    if (QFile::encodeName(path).size() > kMaxPathBytes) {
        UiPrompts::instance().notice(this, tr("The file path is too long"));
        return;
    }
    m_pathSel->setText(path);
    // The folder serves this report whatever Config.ini takes; one the file
    // refused is not kept for the next, which is told.
    const ConfigManager::Kept kept =
        ConfigManager::getInstance().keep(ConfigManager::kGroup, "ReportPath", path, ConfigManager::Refused::kDrop);
    if (!kept.stored)
        StoreRefusal::tell(
            this, tr("Save failed") + QLatin1Char('\n') +
                      tr("The report folder could not be stored in Config.ini. %1 The next report starts in %2 again.")
                          .arg(WriteFailure::cause(kept.error), GetReportPath()));
}

void QReportExportDlg::setOpenFolderSlots()
{
    // The button is shown only after showProgress, which always follows setting m_reportDir, so it
    // opens the folder of this report.
    UiPrompts::instance().openLocalPath(m_reportDir);
}
