// The "Other Settings" page of the advanced tools: the camera's factory and
// test switches in one scrolling column. Factory mode, the device part
// (read and written) and the materials part number (read only), the thermal
// log, the live page's Y-histogram window, the analogue video's hot and cold
// spot markers, a NUC backup into a folder the user picks, the live page's
// automatic recording hours, the export of live frames into files, and the
// client and camera temperatures side by side, refreshed every second while
// the page shows with a camera.
//
// Reads and writes that take the camera's time leave as request signals,
// which the advanced page ties to its own device-command worker; the answers
// come back into the result slots. Factory mode and the thermal log are
// short switches the page sets on the camera itself; the box of the log
// follows a log that went off by itself (checkThermalLogSlot). Nothing is
// kept across a restart. GUI thread only.
#pragma once

#include <QByteArray>
#include <QString>
#include <QWidget>

#include <array>

#include "NucBackupFile.h"
#include "camsdk.h"
#include "core/DeviceInformation.h"

class QCheckBox;
class QComboBox;
class QDateTime;
class QFrameExportWidget;
class QTemperCompareWidget;
class QTimer;
class QLabel;
class QLineEdit;
class QLoadingMsgDlg;
class QPushButton;
class QScrollArea;
class QSelLineEdit;

class QOtherSettings : public QWidget {
    Q_OBJECT
public:
    // The camera's device part field, in bytes.
    static constexpr int kDevicePartSize = 32;
    // The factory mode the Switch button asks for.
    static constexpr int kFactoryMode = 18;
    // CVBS spot types.
    static constexpr int kHotSpot = 0;
    static constexpr int kColdSpot = 1;

    explicit QOtherSettings(QWidget* parent = nullptr);
    // A thermal log still on is switched off: once the page is gone nobody
    // would tell that it stopped, and the next page starts with its box off.
    ~QOtherSettings() override;

    // The request for a device part text: its UTF-8 bytes in a zero-filled
    // block of kDevicePartSize bytes, with nLen set to the byte count. An
    // empty block (nLen 0) when the text is empty or its UTF-8 form does not
    // fit the field: such a text is not sent.
    static QByteArray devicePartBlock(const QString& text, int* nLen);
    // Where a NUC backup made at when goes in folder.
    static QString nucBackupFilePath(const QString& folder, const QDateTime& when);

    // The controls, for tests.
    QScrollArea* scrollArea() const { return scroll_; }
    QPushButton* factoryButton() const { return factoryBtn_; }
    QLineEdit* devicePartEdit() const { return devPartEdit_; }
    QPushButton* devicePartButton() const { return setDevPartBtn_; }
    QCheckBox* thermalLogCheckBox() const { return thermalLogCheck_; }
    QPushButton* histogramButton() const { return histogramBtn_; }
    QLineEdit* partNumberEdit() const { return partNumberEdit_; }
    QCheckBox* spotCheckBox(int nType) const { return nType == kHotSpot ? hotSpotCheck_ : coldSpotCheck_; }
    QSelLineEdit* nucBackupPathEdit() const { return nucBackupPathEdit_; }
    QPushButton* nucBackupButton() const { return nucBackupBtn_; }
    QComboBox* startTimeComboBox() const { return startTimeCombo_; }
    QComboBox* finishTimeComboBox() const { return finishTimeCombo_; }
    QPushButton* autoRecordSetButton() const { return autoRecordSetBtn_; }
    QPushButton* autoRecordStopButton() const { return autoRecordStopBtn_; }
    QLoadingMsgDlg* waitDialog() const { return wait_; }
    QFrameExportWidget* frameExportWidget() const { return frameExport_; }
    QTemperCompareWidget* temperCompareWidget() const { return temperCompare_; }
    QTimer* temperUpdateTimer() const { return temperTimer_; }

signals:
    // baPartNum holds nLen bytes of text (kDevicePartSize at most).
    void sendSetPartNumberSignal(QByteArray baPartNum, int nLen);
    // Tied to the worker's part number read; the page itself reads the part
    // through the device information.
    void sendGetPartNumberSignal();
    void sendGetDeviceInformationSignal();
    void sendSetCVBSSpotsSignal(int nType, int nSwitch);
    void sendGetCVBSSpotsSignal();
    void sendNUCBackupSignal(QString strFilePath);
    void sendShowHistogramSignal();
    // From the temperature comparison: the live rules and distance.
    void sendSetDeviceRulesSignal(USBSDK_Rules stRules);
    void sendSetDeviceParamsSignal(float nDist);

public slots:
    // Answers of the worker's writes: the wait dialog closed, then a
    // success toast or the camera's refusal. A refused device part is read
    // back from the camera; its message quotes the text the camera refused.
    void setPartNumberRetSlot(bool bRet);
    // The backup takes its name only on the camera's yes.
    void setNUCBackupRetSlot(bool bRet);
    // The spot request opens no wait dialog; a refusal reads the boxes back.
    void setCVBSSpotsRetSlot(bool bRet);
    // Answers to the comparison's transfers, handed to it.
    void setDeviceRulesRetSlot(bool bRet);
    void setDeviceParamsRetSlot(bool bRet);
    // The device part as the camera holds it; a failed read leaves the
    // field empty and is told.
    void getPartNumberRetSlot(bool bRet, QByteArray baPartNumber);
    void getDeviceInformationRetSlot(bool bRet, DeviceInformation stDeviceInfo);
    // One answer per spot type; a failed read clears that type's box.
    void getCVBSSpotsRetSlot(bool bRet, int nType, int nSwitch);
    // The thermal log goes off by itself when a line of it cannot be
    // written. Looked at after each refresh of temperatures (whose reads
    // write its lines): a log that stopped is told once, with its folder and
    // the disk's cause, and its box unticked. A log the box says is off has
    // nothing to tell; a refused look is looked again at the next refresh.
    void checkThermalLogSlot();

private slots:
    void setFactoryModeSlot();
    void setDevicePartSlot();
    void setThermalLogEnableSlot(bool bEnable);
    void setHistogramShowSlot();
    void setHotPointCheckSlot(bool bCheck);
    void setColdPointCheckSlot(bool bCheck);
    void browseNUCBackupPathBtnSlot();
    void setNUCBackupBtnSlot();
    void setAutoRecordBtnSlot();
    void stopAutoRecordBtnSlot();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The row labels, top to bottom.
    enum Label {
        FactoryLabel,
        DevPartLabel,
        ThermalLogLabel,
        HistogramLabel,
        PartNumberLabel,
        CvbsSpotsLabel,
        NucBackupLabel,
        AutoRecordLabel,
        LabelCount
    };

    void initUI();
    void initConnect();
    void retranslateText();
    // The shared answer of the worker's writes.
    void endRequest(bool bRet);

    QScrollArea* scroll_ = nullptr;                 // child
    QWidget* moduleWidget_ = nullptr;               // owned by scroll_
    std::array<QLabel*, LabelCount> labels_{};      // children of moduleWidget_
    QPushButton* factoryBtn_ = nullptr;             // child of moduleWidget_
    QLineEdit* devPartEdit_ = nullptr;              // child of moduleWidget_
    QPushButton* setDevPartBtn_ = nullptr;          // child of moduleWidget_
    QCheckBox* thermalLogCheck_ = nullptr;          // child of moduleWidget_
    QPushButton* histogramBtn_ = nullptr;           // child of moduleWidget_
    QLineEdit* partNumberEdit_ = nullptr;           // child of moduleWidget_
    QCheckBox* hotSpotCheck_ = nullptr;             // child of moduleWidget_
    QCheckBox* coldSpotCheck_ = nullptr;            // child of moduleWidget_
    QSelLineEdit* nucBackupPathEdit_ = nullptr;     // child of moduleWidget_
    QPushButton* nucBackupBtn_ = nullptr;           // child of moduleWidget_
    QComboBox* startTimeCombo_ = nullptr;           // child of moduleWidget_
    QLabel* toLabel_ = nullptr;                     // child of moduleWidget_
    QComboBox* finishTimeCombo_ = nullptr;          // child of moduleWidget_
    QPushButton* autoRecordSetBtn_ = nullptr;       // child of moduleWidget_
    QPushButton* autoRecordStopBtn_ = nullptr;      // child of moduleWidget_
    std::array<QLabel*, 4> separators_{};           // children of moduleWidget_
    QFrameExportWidget* frameExport_ = nullptr;     // child of moduleWidget_
    QTemperCompareWidget* temperCompare_ = nullptr; // child of moduleWidget_
    QTimer* temperTimer_ = nullptr;                 // child
    QLoadingMsgDlg* wait_ = nullptr;                // child
    QString sentPart_;                              // the device part text of the request out
    NucBackupFile backup_;                          // the backup the camera is writing
};
