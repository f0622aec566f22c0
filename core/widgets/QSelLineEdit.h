// A read-only path field with a browse button beside it; the page answers the
// button with a folder or file picker and puts the result back with setText.
// A path longer than the field shows its end, cut at the start with "…"
// (never half a glyph); the whole path is in the tool tip.
#pragma once

#include <QWidget>

class QLineEdit;
class QPushButton;

class QSelLineEdit : public QWidget {
    Q_OBJECT
public:
    explicit QSelLineEdit(QWidget* parent = nullptr);

    QString text() const;
    void setText(const QString& text);
    void setLineEditStyleSheet(const QString& styleSheet);
    void setButtonStyleSheet(const QString& styleSheet);

signals:
    void sendSelBtnClickedSignals();

public slots:
    void setSelectPathSlots();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Shows the path elided to the field's width.
    void showPath();
    // The width the field draws its text in.
    int textRoom() const;

    QString path_;
    QLineEdit* lineEdit_;
    QPushButton* button_;
};
