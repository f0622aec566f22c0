// The "Image mode" page of the image parameter panel, for cameras with the
// pseudo isotherm: switches it on or off with a lower and an upper limit in
// whole degrees Celsius, as the camera takes them. The fields take whole
// numbers within -999..999; a fraction is refused with the field's range at
// "Set", never rounded into another limit.
//
// The request leaves as a signal that the panel wires to the image
// parameter worker and its result comes back into a slot, one for each
// request, in order. The camera has no read of the band: the page keeps the
// form it last took, and puts it back when the camera refuses a later one.
// GUI thread only.
#pragma once

#include <QQueue>
#include <QString>
#include <QWidget>

class QCustomLineEdit;
class QLabel;
class QPushButton;
class SwitchButton;

class QImageModeWidget : public QWidget {
    Q_OBJECT
public:
    static constexpr int kLimitRange = 999;

    explicit QImageModeWidget(QWidget* parent = nullptr);

    SwitchButton* enableSwitch() const { return enable_; }
    QCustomLineEdit* maxLimitEdit() const { return maxEdit_; }
    QCustomLineEdit* minLimitEdit() const { return minEdit_; }
    QPushButton* setButton() const { return setBtn_; }

signals:
    void sendPseudoIsothermSignal(bool bEnable, short sMinLimit, short sMaxLimit);

public slots:
    // "Set" clicked.
    void setPseudoIsothermModeSlot();
    void setPseudoIsothermModeRetSlot(bool bRet);

protected:
    void changeEvent(QEvent* event) override;

private:
    void initUI();
    void initConnect();
    void retranslateTexts();

    // The form as it was sent: the switch and the limit fields' texts.
    struct Band {
        bool enabled = false;
        QString minText;
        QString maxText;
    };
    Band form() const;
    void showForm(const Band& band);

    QLabel* titleLabel_ = nullptr;     // child
    QLabel* enableLabel_ = nullptr;    // child
    SwitchButton* enable_ = nullptr;   // child
    QLabel* maxLabel_ = nullptr;       // child
    QCustomLineEdit* maxEdit_ = nullptr;  // child
    QLabel* minLabel_ = nullptr;       // child
    QCustomLineEdit* minEdit_ = nullptr;  // child
    QPushButton* setBtn_ = nullptr;    // child
    Band taken_;                       // the form the camera took last
    bool tookOne_ = false;             // whether the camera took a band since the page was made
    QQueue<Band> sent_;                // requests whose result has not come back, oldest first
};
