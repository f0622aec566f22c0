// The program-wide toast: one frameless notice with an icon and a text,
// centred over the main window, that hides itself after a given time.
// GUI thread only.
#pragma once

#include <QString>
#include <QWidget>

class QLabel;

class QTimerMessageboxWidget : public QWidget {
    Q_OBJECT

public:
    // Stores the parent of the toast; an existing toast moves to it.
    static void setMainWindow(QWidget* mainWindow);
    // The single toast, created on the first call as a child of the stored
    // main window. It dies with that window; the next call makes a new one.
    static QTimerMessageboxWidget* getInstance();

    // type: 0 success, 1 failure, 3 information icon; any other keeps the
    // current icon. Each call starts its own timer; the earliest one hides.
    void showMessage(const QString& text, int type, int msec);
    // showMessage for a message the user must read: the timers of earlier
    // showings are dropped, so it stays its whole msec.
    void showMessageToRead(const QString& text, int type, int msec);

    // Resource path of the icon currently shown.
    QString iconPath() const { return m_iconPath; }
    // The text shown.
    QString text() const;

public slots:
    void setHideWndTimer();

protected:
    void paintEvent(QPaintEvent* event) override;
    // A toast on the screen at a language switch is told again in the new
    // language.
    void changeEvent(QEvent* event) override;

private:
    explicit QTimerMessageboxWidget(QWidget* parent);
    void setIcon(const QString& path);
    void setText(const QString& text);

    QLabel* m_iconLabel = nullptr;
    QLabel* m_textLabel = nullptr;
    QString m_iconPath;
};
