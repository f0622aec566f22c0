// The "Expert Debugging" page of the advanced page: one raw command to the
// camera's module at a time (a one-byte command ID and up to 8192 data
// bytes, both typed in hexadecimal), and a list of every command and reply
// with a running number, the time taken, the direction, the ID, the length
// and the bytes. A failed reply tells its status; a command the camera
// refused has no reply and lists none; a successful restart command and a
// successful palette command are passed on to the live view.
// A button opens the video player window.
//
// The command leaves by value through sendProDebugCommandSignal to the
// advanced page's device-command worker; the completed record comes back
// into setSendProDebugCommandRetSlot. The parsing and the texts live in
// ProDebugExchange. GUI thread only.
#pragma once

#include <QWidget>

#include "core/ProDebugCmdInfo.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QLoadingMsgDlg;
class QPushButton;
class QRadioButton;
class QShowVideo;
class QTableWidget;

class QDebugWidget : public QWidget {
    Q_OBJECT
public:
    // The list's columns.
    enum Column { NoColumn, DurationColumn, DirectionColumn, CommandIdColumn, LengthColumn, DataColumn, ColumnCount };

    explicit QDebugWidget(QWidget* parent = nullptr);
    ~QDebugWidget() override;

    QComboBox* protocolComboBox() const { return protocolComboBox_; }
    QWidget* commandIdWidget() const { return commandIdWidget_; }
    QLineEdit* commandIdEdit() const { return commandIdEdit_; }
    QLineEdit* commandDataEdit() const { return commandDataEdit_; }
    QPushButton* sendButton() const { return sendBtn_; }
    QPushButton* videoPlayButton() const { return videoPlayBtn_; }
    QPushButton* clearListButton() const { return clearListBtn_; }
    QTableWidget* commandTable() const { return commandDataTableWidget_; }
    QLoadingMsgDlg* waitDialog() const { return waitDlg_; }
    QShowVideo* videoPlayer() const { return showVideo_; }
    // The number the next command gets.
    int rowCounter() const { return rowCounter_; }

signals:
    void sendProDebugCommandSignal(ProDebugCmdInfo stDebugInfo);
    void sendProDebugSetColorSignal(bool bRet, int nColor);
    void sendProDebugRebootSignal();

public slots:
    void setSendCommandSlots();
    void setClearCommandShowListSlots();
    void setProtocolCurIndexChangedSlots();
    void setPlayerVideoSlots();
    void setSendProDebugCommandRetSlot(ProDebugCmdInfo stDebugInfo);

protected:
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void initUI();
    void initConnect();
    void retranslateText();
    void addRow(const QString& duration, const QString& direction, const QString& commandId, int length,
                const QString& data);

    int rowCounter_ = 1;
    QLabel* protocolLabel_ = nullptr;                 // child
    QComboBox* protocolComboBox_ = nullptr;           // child
    QWidget* commandIdWidget_ = nullptr;              // child
    QLabel* commandIdLabel_ = nullptr;                // child
    QLineEdit* commandIdEdit_ = nullptr;              // child
    QLabel* dataTypeLabel_ = nullptr;                 // child
    QRadioButton* hexadecimalRadioBtn_ = nullptr;     // child
    QRadioButton* decimalRadioBtn_ = nullptr;         // child
    QLabel* commandDataLabel_ = nullptr;              // child
    QLineEdit* commandDataEdit_ = nullptr;            // child
    QPushButton* sendBtn_ = nullptr;                  // child
    QPushButton* videoPlayBtn_ = nullptr;             // child
    QPushButton* clearListBtn_ = nullptr;             // child
    QTableWidget* commandDataTableWidget_ = nullptr;  // child
    QLoadingMsgDlg* waitDlg_ = nullptr;               // child
    QShowVideo* showVideo_ = nullptr;                 // child window
};
