// A QCustomLineEdit with its unit shown inside the right end of the field
// (within its frame and padding) and explicit commit signals: one per edit,
// when the field loses focus or Return or Enter is pressed.
#pragma once

#include "QCustomLineEdit.h"

class QLabel;

class QUnitLineEdit : public QCustomLineEdit {
    Q_OBJECT
public:
    explicit QUnitLineEdit(QWidget* parent = nullptr);

    // Shows the unit and keeps typed text clear of it.
    void setUnitText(const QString& text);

signals:
    void focusOutSignals();
    void keyEnterSignals();

public slots:
    // Connected to the field's own textEdited: the next commit is reported.
    void setTextEditedSlots();

protected:
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // Puts the unit inside the frame and keeps the typed text clear of it.
    void placeUnit();

    QLabel* unitLabel_;
    bool committed_ = true;
};
