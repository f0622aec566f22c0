// The gain-mode and low-temperature two-gear group that the NUC and the
// shutterless pages both carry: the buttons "Low Temper" (with two gears
// "Low Temper" "First"), "Low Temper Second", "High Temper" and "Ultimate",
// and the two-gear row "Switch Gear" with "Auto", "Manual" and its refresh
// button; the gain mode and gear last reported; the requests the buttons
// send and what the broadcast answers do to the buttons.
//
// Each page owns one group. The group makes its widgets with the page as
// parent and leaves their layout to the page; wire() connects each button's
// clicked() to the page's slot of the group's name, which calls the matching
// press...() here, and forwards the group's signals as the page's own.
// The busy dialog is the page's. GUI thread only.
#pragma once

#include <QObject>
#include <QPushButton>
#include <QQueue>

#include "CorrectionRules.h"

class QIconTextFuncBtn;
class QLabel;
class QLoadingMsgDlg;
class QWidget;

class CorrectionGainControls : public QObject {
    Q_OBJECT
public:
    // A button in the group's look (grey mark, green when chosen), normal,
    // child of parent; the shutterless page's environment sub-headers too.
    static QIconTextFuncBtn* makeMarkButton(QWidget* parent);
    // The correction pages' "Save" button: the disk icon, disabled until
    // there is something to save.
    static QIconTextFuncBtn* makeSaveButton(QWidget* parent);

    // context: the page's translation context ("QNUCWidget", "QSFFCWidget").
    CorrectionGainControls(QWidget* page, QLoadingMsgDlg* busy, const char* context);

    QIconTextFuncBtn* lowTempButton() const { return lowTemp_; }
    QIconTextFuncBtn* secondGearButton() const { return secondGear_; }
    QIconTextFuncBtn* highTempButton() const { return highTemp_; }
    QIconTextFuncBtn* ultimateButton() const { return ultimate_; }
    QLabel* twoGearLabel() const { return twoGearLabel_; }
    QIconTextFuncBtn* autoButton() const { return autoGear_; }
    QIconTextFuncBtn* manualButton() const { return manualGear_; }
    QPushButton* refreshButton() const { return refresh_; }

    // The buttons to the page's slots (setLowTempBtnSlot() and the rest) and
    // the group's requests to the page's signals of the same names.
    template <typename Page>
    void wire(Page* page)
    {
        connect(lowTemp_, &QPushButton::clicked, page, &Page::setLowTempBtnSlot);
        connect(secondGear_, &QPushButton::clicked, page, &Page::setLowTempSecGearBtnSlot);
        connect(highTemp_, &QPushButton::clicked, page, &Page::setHighTempBtnSlot);
        connect(ultimate_, &QPushButton::clicked, page, &Page::setUltimateBtnSlot);
        connect(autoGear_, &QPushButton::clicked, page, &Page::setLowTempAutoGearBtnSlot);
        connect(manualGear_, &QPushButton::clicked, page, &Page::setLowTempManualGearBtnSlot);
        connect(refresh_, &QPushButton::clicked, page, &Page::setRefreshLowTempTwoGearBtnSlot);
        connect(this, &CorrectionGainControls::sendSetGainModeSignal, page, &Page::sendSetGainModeSignal);
        connect(this, &CorrectionGainControls::sendGetLowTempTwoGearSignal, page, &Page::sendGetLowTempTwoGearSignal);
        connect(this, &CorrectionGainControls::sendSetLowTempTwoGearSignal, page, &Page::sendSetLowTempTwoGearSignal);
    }

    int gainMode() const { return gainMode_; }
    int gear() const { return gear_; }

    // The page's refresh with a camera: which buttons the camera has and
    // the low-temperature text. Records the capabilities for the requests.
    void showForCamera(const CorrectionCaps& caps);
    // The page's refresh without one: the four gain buttons, "Auto",
    // "Manual" and the refresh button disabled.
    void showNoCamera();
    // The texts again, after a language change.
    void retranslate();

    // The buttons, run by the page's slots of the same names.
    void pressLowTemp();
    void pressSecondGear();
    void pressHighTemp();
    void pressUltimate();
    void pressAutoGear();
    void pressManualGear();
    void pressRefresh();

    // The answers. A gain read returns whether it succeeded (the pages
    // differ on a failure); the rest act as the group's rules say. The
    // answers reach every page that carries a group and other pages that
    // set the gain: a refusal is told by the group that asked, once, and
    // the buttons stay on what the camera last said it runs.
    bool takeGainMode(bool bRet, int nGainMode);
    void takeSetGainMode(bool bRet, int nMode);
    void takeTwoGear(bool bRet, int nAuto, int nGear);
    void takeSetTwoGear(bool bRet);

signals:
    void sendSetGainModeSignal(int nMode);
    void sendGetLowTempTwoGearSignal();
    void sendSetLowTempTwoGearSignal(int nAuto, int nGear);

private:
    void wait(bool shown);
    void requestGainMode(int mode);
    void requestTwoGear(int nAuto, int nGear);
    void selectGainButton();
    void showTwoGearRow(bool shown);
    QString text(const char* source) const;

    QWidget* page_;          // not owned; parent of every widget below
    QLoadingMsgDlg* busy_;   // the page's
    const char* context_;
    QIconTextFuncBtn* lowTemp_;
    QIconTextFuncBtn* secondGear_;
    QIconTextFuncBtn* highTemp_;
    QIconTextFuncBtn* ultimate_;
    QLabel* twoGearLabel_;
    QIconTextFuncBtn* autoGear_;
    QIconTextFuncBtn* manualGear_;
    QPushButton* refresh_;
    bool twoGears_ = false;  // of the camera at the last refresh
    int gainMode_ = correction::kLowTemper;
    int gear_ = 0;
    // The group's own requests not answered yet, oldest first: the modes
    // asked for, and the number of two-gear sets.
    QQueue<int> askedModes_;
    int askedGears_ = 0;
    // The gear reads this group asked for, in order: true for the user's
    // refresh, whose failure is told; false for the read after a refused
    // Set, which that refusal's message already covers.
    QQueue<bool> askedGearReads_;
};
