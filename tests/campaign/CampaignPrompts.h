// The prompt seam as the campaign installs it: every message the program
// gives is recorded with the step it came in; questions, the password and
// the pickers are answered from the seed's streams; the wait dialogs are the
// program's own, shown and closed as the program asks, and tracked so the
// campaign knows which stand open and since when. Nothing blocks.
#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

#include "core/dialogs/UiPrompts.h"

class CampaignStreams;

class CampaignPrompts : public UiPrompts {
public:
    // InPlace: a failed read's reason said where its value stands
    // unavailable (a tooltip), once while it lasts.
    enum Kind { Notice, Question, Toast, Password, Picker, Opened, InPlace };

    struct Message {
        Kind kind;
        QString text;
        int type = -1;  // toast: 0 success, 1 failure, 3 information
    };

    struct Wait {
        QPointer<QLoadingMsgDlg> dialog;
        qint64 shownAtMs;
    };

    explicit CampaignPrompts(CampaignStreams& streams);
    ~CampaignPrompts() override;

    // The paths a picker may answer: drawn among them, or cancelled. Set by
    // the campaign before each step from the files it made and the folders
    // it knows.
    std::function<QStringList(Kind, const QString& filter)> candidates;

    // The messages since the last take.
    QVector<Message> take();
    // The wait dialogs standing open now.
    QVector<Wait> openWaits() const;
    // Milliseconds of the campaign's clock.
    qint64 now() const { return clock_.elapsed(); }

    int notice(QWidget* parent, const QString& text) override;
    void tell(QWidget* parent, const QString& text) override;
    bool question(QWidget* parent, const QString& title, const QString& text) override;
    SaveChoice saveDiscardCancel(QWidget* parent, const QString& title, const QString& text) override;
    void withdraw(QWidget* parent) override;
    bool password(QWidget* parent, const QString& title, const QString& text) override;
    void showWait(QLoadingMsgDlg* dialog, bool shown) override;
    void toast(const QString& text, int type, int msec) override;
    void toastToRead(const QString& text, int type) override;
    QString pickExistingDirectory(QWidget* parent, const QString& caption, const QString& dir) override;
    QString pickOpenFile(QWidget* parent, const QString& caption, const QString& dir, const QString& filter) override;
    QString pickSaveFile(QWidget* parent, const QString& caption, const QString& dir, const QString& filter) override;
    bool openLocalPath(const QString& path) override;
    void showUnreadInPlace(QWidget* where, int row, const QString& text) override;

private:
    QString pickFrom(Kind kind, const QString& filter);

    CampaignStreams& streams_;
    QVector<Message> messages_;
    QVector<Wait> waits_;
    QElapsedTimer clock_;
};
