// The About box opened from the title bar: the program's name and version.
#pragma once

#include <QDialog>

// Forward declarations are enough because the class only holds pointers to these widgets.
class QLabel;
class QPushButton;

class QAboutDlg : public QDialog {
    Q_OBJECT
public:
    explicit QAboutDlg(QWidget* parent = nullptr);

    // The value labels are exposed as they stand; the name and version are set once and are not
    // retranslated.
    QLabel* nameValue() const { return nameValLabel_; }
    QLabel* versionValue() const { return versionValLabel_; }

public slots:
    void setWndCloseSlots();
    void setOpenSourceLicenseLinkSlots(QString qStrPath);

protected:
    void changeEvent(QEvent* event) override;

private:
    // Sets every translatable caption; it is called at construction and on LanguageChange.
    void retranslate();

    // Children of the dialog.
    QLabel* titleLabel_ = nullptr;
    QLabel* nameLabel_ = nullptr;
    QLabel* nameValLabel_ = nullptr;
    QLabel* versionLabel_ = nullptr;
    QLabel* versionValLabel_ = nullptr;
    QLabel* copyrightLabel_ = nullptr;
    QLabel* copyrightValLabel_ = nullptr;
    QLabel* openSourceInfoLabel_ = nullptr;
    QLabel* openSourceValLabel_ = nullptr;
    QPushButton* closePushButton_ = nullptr;
};
