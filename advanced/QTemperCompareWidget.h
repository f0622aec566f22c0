// The temperature comparison at the foot of the factory settings page: the
// "Client" table (what the camera SDK computes on this computer from the
// live frames) beside the "Device" table (what the camera computes itself),
// each with the whole frame "G" and every rule drawn on the live view, and
// the two buttons that copy the live view's rules ("Set Rules") and its
// measuring distance ("Set Params") into the camera so both sides can be
// brought to agree. It also holds the isotherm limit block, built hidden.
//
// The page drives the refresh (setUpdateTemperSlot, once a second while it
// is shown) and clears the tables when it is shown again. Rows are keyed by
// the rule item's id (0 for "G"), updated in place and only added when new;
// a failed read shows "N/A" in its row and the camera's reason in the row's
// tooltip (CameraRefusal::markUnread), until the row's next answer.
//
// The per-second reads go to camsdk directly, the isotherm calls through
// the facade (a refused set reads the camera's block back); the
// rule and distance transfers leave as signals with their data by value,
// which the advanced page ties to its device-command worker. Texts are those
// of the factory page's catalogue (context QOtherSettings). GUI thread only.
#pragma once

#include <QString>
#include <QWidget>

#include <array>

#include "camsdk.h"
#include "core/PicRuleList.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QLoadingMsgDlg;
class QPushButton;
class QTableWidget;

class QTemperCompareWidget : public QWidget {
    Q_OBJECT
public:
    enum Column { KeyColumn = 0, NameColumn, MaxColumn, MinColumn, AvgColumn, ColumnCount };
    // Column 0 keeps the row key, columns 2-4 their value in Celsius.
    static constexpr int kDataRole = Qt::UserRole + 1;
    // The isotherm line edits, in the order of the camera's record.
    enum IsothermField { MinLimitField = 0, MediumField, MaxLimitField, SaturationField, IsothermFieldCount };

    // One row as the refresh hands it to the table.
    struct TemperRowInfo {
        QString name;  // "G" for the whole frame, else the rule's name
        float avg;     // Celsius
        float max;
        float min;
        quint32 key;  // rule item id; 0 for "G"
        bool showMin;
        bool showAvg;
        bool showMax;
    };

    explicit QTemperCompareWidget(QWidget* parent = nullptr);

    // Removes every row of both tables.
    void clearTables();
    // Whether whole live frames come: what this computer computes is of the
    // last whole frame, so while none comes the client values show "N/A"
    // (the names stay), until the next refresh after frames come again.
    void setFramesFlowing(bool flowing);
    bool framesFlowing() const { return framesFlowing_; }

    // The controls, for tests and the page.
    QTableWidget* clientTable() const { return clientTable_; }
    QTableWidget* deviceTable() const { return deviceTable_; }
    QLabel* clientCaption() const { return clientCaption_; }
    QLabel* deviceCaption() const { return deviceCaption_; }
    QPushButton* setParamsButton() const { return setParamsBtn_; }
    QPushButton* setRulesButton() const { return setRulesBtn_; }
    QCheckBox* isothermEnableCheckBox() const { return isothermEnable_; }
    QLineEdit* isothermEdit(IsothermField field) const { return isothermEdits_[size_t(field)]; }
    QPushButton* getIsothermButton() const { return getIsothermBtn_; }
    QPushButton* setIsothermButton() const { return setIsothermBtn_; }
    // Every widget of the isotherm block, the separator included.
    QList<QWidget*> isothermWidgets() const;
    QLoadingMsgDlg* waitDialog() const { return wait_; }

signals:
    void sendSetDeviceRulesSignal(USBSDK_Rules stRules);
    void sendSetDeviceParamsSignal(float nDist);

public slots:
    // One refresh of both tables: whole frame and rules, client then device.
    void setUpdateTemperSlot();
    // "Set Rules": the live rules to the camera; silent without any.
    void setCurRulesToDevSlot();
    // "Set Params": the live measuring distance to the camera; silent
    // without a live global block.
    void setCurParamsToDevSlot();
    // Worker answers: the wait dialog closed, then the success toast or the
    // camera's refusal.
    void setDeviceRulesRetSlot(bool bRet);
    void setDeviceParamsRetSlot(bool bRet);
    // The isotherm block's "Get" and "Set".
    void getIsothermValueSlot();
    void setIsothermValueSlot();

protected:
    void changeEvent(QEvent* event) override;

private:
    // How one side reads a rule's temperatures.
    using RuleRead = int (*)(int ruleId, USBSDK_ThermalRuleResult* out);

    void initUI();
    void initConnect();
    void retranslateText();

    void updateClientGlobalTemper();
    void showClientUnavailable();
    void updateDeviceGlobalTemper();
    // A row per rule of the list that the side answers for, in list order.
    void updateRuleTemper(QTableWidget* table, RuleRead read, const char* call, const PicRuleList& rules);
    // Rewrites the values of the row of info's key, or appends a row.
    void updateTemperRow(QTableWidget* table, const TemperRowInfo& info);
    // The row of info's key shows its shown values "N/A" and says why:
    // the read of what failed with code. Appended when new.
    void showUnreadRow(QTableWidget* table, const TemperRowInfo& info, const QString& what, const char* call,
                       int code);
    // The row of info's key; appended with its key and name when new.
    int rowFor(QTableWidget* table, const TemperRowInfo& info);
    // The shared answer of the worker's transfers: the success toast, or
    // failure (source text) told with the refusal of call.
    void endRequest(bool bRet, const char* failure, const char* call);
    // The camera's isotherm block into the check box and fields; false,
    // changing nothing, when it cannot be read.
    bool readIsothermValue();

    bool framesFlowing_ = true;
    QLabel* clientCaption_ = nullptr;       // child
    QTableWidget* clientTable_ = nullptr;   // child
    QLabel* deviceCaption_ = nullptr;       // child
    QTableWidget* deviceTable_ = nullptr;   // child
    QPushButton* setParamsBtn_ = nullptr;   // child
    QPushButton* setRulesBtn_ = nullptr;    // child
    QWidget* isothermBlock_ = nullptr;      // child; holds the isotherm widgets
    QLabel* isothermSetLabel_ = nullptr;    // child of isothermBlock_
    QLabel* isothermEnableLabel_ = nullptr; // child of isothermBlock_
    QCheckBox* isothermEnable_ = nullptr;   // child of isothermBlock_
    std::array<QLabel*, IsothermFieldCount> isothermLabels_{};   // children of isothermBlock_
    std::array<QLineEdit*, IsothermFieldCount> isothermEdits_{}; // children of isothermBlock_
    QPushButton* getIsothermBtn_ = nullptr; // child of isothermBlock_
    QPushButton* setIsothermBtn_ = nullptr; // child of isothermBlock_
    QLabel* separator_ = nullptr;           // child: lineLabel_2
    QLoadingMsgDlg* wait_ = nullptr;        // child
};
