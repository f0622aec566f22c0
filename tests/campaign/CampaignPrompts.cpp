/*
 * Stands in for the program's prompts during a campaign. The constructor installs it as the
 * UiPrompts implementation and the destructor removes it. Notices, questions, toasts, password
 * requests, picker calls, opened paths and in-place reasons are appended to messages_, and take()
 * hands them over and clears them. Yes/no answers, save choices, passwords and picked paths are
 * drawn from the Answers stream, so one seed gives one sequence of answers. Wait dialogs are shown
 * through the dialog itself and kept in waits_ with the time they first stood; openWaits() keeps
 * only those still visible.
 */
#include "CampaignPrompts.h"

#include "CampaignStreams.h"
#include "core/dialogs/QLoadingMsgDlg.h"

CampaignPrompts::CampaignPrompts(CampaignStreams& streams) : streams_(streams)
{
    // The clock starts before the install, so every time now() gives counts from the moment these
    // prompts exist.
    clock_.start();
    UiPrompts::install(this);
}

CampaignPrompts::~CampaignPrompts()
{
    // Undoes the install made in the constructor.
    UiPrompts::install(nullptr);
}

QVector<CampaignPrompts::Message> CampaignPrompts::take()
{
    QVector<Message> out;
    // Swapping leaves messages_ empty, so each message is handed out by exactly one take().
    out.swap(messages_);
    return out;
}

QVector<CampaignPrompts::Wait> CampaignPrompts::openWaits() const
{
    QVector<Wait> out;
    // A QPointer turns null once its dialog is destroyed, so a deleted dialog is dropped here as
    // well as a hidden one.
    for (const Wait& w : waits_)
        if (w.dialog && w.dialog->isVisible()) out.append(w);
    return out;
}

int CampaignPrompts::notice(QWidget*, const QString& text)
{
    messages_.append(Message{Notice, text});
    // Answers at once with the accepted result; nothing waits for a user.
    return 1;  // QDialog::Accepted
}

void CampaignPrompts::tell(QWidget*, const QString& text)
{
    messages_.append(Message{Notice, text});
}

bool CampaignPrompts::question(QWidget*, const QString& title, const QString& text)
{
    messages_.append(Message{Question, title + QLatin1Char('\n') + text});
    // Answers yes about 70% of the time.
    return streams_.chance(CampaignStreams::Answers, 0.7);
}

UiPrompts::SaveChoice CampaignPrompts::saveDiscardCancel(QWidget*, const QString& title, const QString& text)
{
    messages_.append(Message{Question, title + QLatin1Char('\n') + text});
    static const SaveChoice choices[] = {SaveChoice::Save, SaveChoice::Discard, SaveChoice::Cancel};
    // below(…, 3) gives 0, 1 or 2, each a valid index, so Save, Discard and Cancel come about
    // equally often.
    return choices[streams_.below(CampaignStreams::Answers, 3)];
}

void CampaignPrompts::withdraw(QWidget*) {}

bool CampaignPrompts::password(QWidget*, const QString& title, const QString&)
{
    messages_.append(Message{Password, title});
    // About 80% of password prompts count as entered.
    return streams_.chance(CampaignStreams::Answers, 0.8);
}

void CampaignPrompts::showWait(QLoadingMsgDlg* dialog, bool shown)
{
    // Shown again while it stands: it stands since its first showing.
    qint64 since = now();
    for (const Wait& w : waits_)
        if (w.dialog == dialog && dialog->isVisible()) since = w.shownAtMs;
    // The loop above reads isVisible(), so it has to run before the show status changes it.
    dialog->setShowStatus(shown);
    for (int i = waits_.size() - 1; i >= 0; --i)
        if (!waits_[i].dialog || waits_[i].dialog == dialog) waits_.remove(i);
    if (shown) waits_.append(Wait{dialog, since});
}

void CampaignPrompts::toast(const QString& text, int type, int)
{
    messages_.append(Message{Toast, text, type});
}

void CampaignPrompts::toastToRead(const QString& text, int type)
{
    messages_.append(Message{Toast, text, type});
}

QString CampaignPrompts::pickFrom(Kind kind, const QString& filter)
{
    messages_.append(Message{Picker, filter});
    // With no candidates function set, every picker is cancelled; otherwise 10% are. An empty
    // string stands for a cancel.
    if (!candidates || streams_.chance(CampaignStreams::Answers, 0.1)) return QString();
    // pick gives an empty string for an empty list, so a picker with no candidates also reads as
    // cancelled.
    return streams_.pick(CampaignStreams::Answers, candidates(kind, filter));
}

QString CampaignPrompts::pickExistingDirectory(QWidget*, const QString&, const QString&)
{
    // The filter text recorded in the message tells the pickers apart in the log.
    return pickFrom(Picker, QStringLiteral("folder"));
}

QString CampaignPrompts::pickOpenFile(QWidget*, const QString&, const QString&, const QString& filter)
{
    return pickFrom(Picker, QStringLiteral("open ") + filter);
}

QString CampaignPrompts::pickSaveFile(QWidget*, const QString&, const QString&, const QString& filter)
{
    return pickFrom(Picker, QStringLiteral("save ") + filter);
}

bool CampaignPrompts::openLocalPath(const QString& path)
{
    messages_.append(Message{Opened, path});
    // Reports success without opening anything.
    return true;
}

void CampaignPrompts::showUnreadInPlace(QWidget* where, int row, const QString& text)
{
    // The base implementation runs first so the reason still reaches the widget; then it is
    // recorded.
    UiPrompts::showUnreadInPlace(where, row, text);
    messages_.append(Message{InPlace, text});
}
