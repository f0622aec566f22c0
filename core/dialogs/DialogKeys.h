// How every dialog of the program answers the keyboard. Installed once on a
// dialog (it becomes the dialog's child):
//  - when the dialog opens it is made the active window and its first field
//    (the first widget in the tab order that takes text or a choice, not a
//    button) has the focus; a dialog without a field focuses its main button;
//  - Return and Enter in a field press the main button: the one given, or the
//    first visible, enabled button drawn as main ("BtnStyle1"). A button the
//    user moved the focus to presses itself, as Qt's buttons do. Without a
//    main button the keys do nothing;
//  - the title bar's close button ("CloseBtn") is for the mouse: it never
//    takes the focus nor Return, Escape does its work (QDialog's reject);
//  - when the dialog closes, the window and the widget that had the focus
//    before it opened get it back.
// GUI thread only.
#pragma once

#include <QObject>
#include <QPointer>

class QDialog;
class QPushButton;
class QWidget;

class DialogKeys : public QObject {
    Q_OBJECT

public:
    // Installs the behaviour on `dialog` and returns it (owned by the dialog).
    static DialogKeys* install(QDialog* dialog);
    // The installed behaviour of `dialog`; null when none is.
    static DialogKeys* of(const QDialog* dialog);

    // Fixes the main button instead of the first visible "BtnStyle1" one.
    void setMainButton(QPushButton* button);
    // Fixes the field that has the focus when the dialog opens.
    void setFirstField(QWidget* field);

    // The button Return presses now: visible and enabled, or null.
    QPushButton* mainButton() const;
    // The widget that gets the focus when the dialog opens, or null.
    QWidget* firstField() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit DialogKeys(QDialog* dialog);

    void opening();
    void closed();
    void keepCloseButtonsOffTheKeyboard();

    QDialog* m_dialog;
    QPointer<QPushButton> m_main;
    QPointer<QWidget> m_first;
    QPointer<QWidget> m_returnTo;  // had the focus before the dialog opened
};
