// What a correction or calibration step needs first. The camera refuses a
// step of one of its procedures as out of order (USBSDK_ERR_BAD_STATE) when
// it holds no result of the step before: a NUC or shutterless save without
// a collection, a drift check before a finished collection, a drift save
// before a qualified check. It forgets those results with its session, so a
// restart or a reconnect between two steps ends the same way. A bare error
// code does not tell the operator what to do; the pages put the hint of the
// refused step under their failure text. GUI thread only.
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
};
