// What a correction or calibration step needs first. The camera refuses a
// step of one of its procedures as out of order (USBSDK_ERR_BAD_STATE) when
// it holds no result of the step before: a NUC or shutterless save without
// a collection, a drift check before a finished collection, a drift save
// before a qualified check. It forgets those results with its session, so a
// restart or a reconnect between two steps ends the same way. A bare error
// code does not tell the operator what to do; the pages put the hint of the
// refused step under their failure text. GUI thread only: the camera's last
// error is read when the text is made.
#pragma once

#include <QCoreApplication>
#include <QString>

class QWidget;

class StepOrderHint {
    Q_DECLARE_TR_FUNCTIONS(StepOrderHint)
public:
    enum Step {
        NucBlackTwo,   // blackbody 2 before blackbody 1
        NucSave,       // NUC save without both blackbodies
        SffcSave,      // shutterless save without a collection
        DriftCollect,  // drift collection with the compensation off
        DriftCheck,    // drift check before a finished collection
        DriftSave,     // drift save before a qualified check
    };

    // The translated hint of a step.
    static QString text(Step step);
    // The hint of a step when the latest failure of the camera call named
    // call ("NUCBlackOperator") was the camera refusing it as out of order;
    // empty for any other failure.
    static QString ofRefusal(Step step, const char* call);
    // Whether the camera's last error says that a step came out of order.
    static bool isOutOfOrder();
    // failure, with hint on a second line when the camera refused the step
    // as out of order; an empty hint adds nothing.
    static QString explain(const QString& failure, const QString& hint);
    // failure + "," + errorCode + ":" + the camera's last error in decimal,
    // with the hint as explain() adds it.
    static QString explainWithCode(const QString& failure, const QString& errorCode, const QString& hint);
    // explainWithCode's text in the OK-only message box over page; true
    // when the hint was added.
    static bool reportWithCode(QWidget* page, const QString& failure, const QString& errorCode,
                               const QString& hint = QString());
};
