// The program's own frameless message box: title, information icon,
// message, OK and Cancel. exec() returns Accepted after OK, Rejected after
// Cancel or the close button. As the question before work would be lost it
// offers Save, Discard and Cancel instead (setSaveDiscardButtons).
//
// The box grows with its message up to the height of the screen; a message
// longer than that scrolls.
#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;
class QScrollArea;

class QMessageboxDlg : public QDialog {
    Q_OBJECT

public:
    // exec()'s result after Discard.
    static constexpr int Discarded = 2;

    explicit QMessageboxDlg(QWidget* parent = nullptr);

    void setTitleText(const QString& text);
    void setMessageText(const QString& text);
    void setIconShow(bool show);
    // true: a plain notice with OK only (icon and Cancel hidden).
    void setIconAndCancelHide(bool hide);
    // true: the buttons read Save, Discard and Cancel; Save accepts,
    // Discard ends the box with Discarded.
    void setSaveDiscardButtons(bool on);

public slots:
    void setWndCloseSlots();
    void setOkBtnSlots();
    void setDiscardBtnSlots();

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void retranslateUi();
    // The height that shows the whole message, within the screen.
    void fitMessage();

    QLabel* m_titleLabel = nullptr;
    QPushButton* m_closeBtn = nullptr;
    QLabel* m_iconLabel = nullptr;
    QLabel* m_messageLabel = nullptr;
    QScrollArea* m_messageScroll = nullptr;  // holds m_messageLabel
    QPushButton* m_okBtn = nullptr;
    QPushButton* m_cancelBtn = nullptr;
    QPushButton* m_discardBtn = nullptr;  // between OK and Cancel
    bool m_saveDiscard = false;           // Save, Discard, Cancel in place of OK, Cancel
    QString m_title;                      // the caller's title; empty: "Notice"
};
