/*
 * Wraps the settings panel in a frameless, margin-free layout and relays traffic between it and a
 * device-command worker. Panel requests and notices are re-emitted as module signals of the same
 * names, and worker answers reach the panel through module signals of the same names. The
 * constructor wires the panel side, and connectWorker wires the worker side, so a request goes
 * panel, module, worker, and its answer goes worker, module, panel. The queries only pass through
 * to the panel, which owns the state.
 */
#include "QSettingModule.h"

#include <QHBoxLayout>

#include "QSettingCtrl.h"
#include "core/QDevCommExec.h"
#include "SettingRelays.h"

QSettingModule::QSettingModule(QWidget* parent) : QWidget(parent)
{
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    ctrl_ = new QSettingCtrl(this);
    ctrl_->show();
    auto* layout = new QHBoxLayout();
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ctrl_);
    setLayout(layout);
    show();

    using M = QSettingModule;
    using C = QSettingCtrl;
    // These four are relayed through module slots that emit the module's own signal. USB update
    // visibility is the one notice that travels downward, from the module to the panel.
    connect(ctrl_, &C::sendTitleStatusChangeSignals, this, &M::setTitleStatusChangeSlots);
    connect(ctrl_, &C::ReconnectDeviceSignals, this, &M::ReconnectDeviceSlots);
    connect(ctrl_, &C::RestoreDeviceSignals, this, &M::RestoreDeviceSlots);
    connect(this, &M::sendUSBUpdateShowSignals, ctrl_, &C::setUSBUpdateShowSlots);
// Each request is connected signal to signal, so the module's signal fires as part of the panel's
// emit. Each answer is connected the other way, from the module's signal to the panel's signal of
// the same name. The name lists come from the macros in SettingRelays.h.
#define CALIDRA_RELAY_UP(name) connect(ctrl_, &C::name, this, &M::name);
#define CALIDRA_RELAY_DOWN(name, slot) connect(this, &M::name, ctrl_, &C::name);
    CALIDRA_SETTINGS_PAGE_REQUESTS(CALIDRA_RELAY_UP)
    CALIDRA_FOCUS_PAGE_REQUESTS(CALIDRA_RELAY_UP)
    CALIDRA_SETTINGS_PAGE_ANSWERS(CALIDRA_RELAY_DOWN)
    CALIDRA_FOCUS_PAGE_ANSWERS(CALIDRA_RELAY_DOWN)
#undef CALIDRA_RELAY_DOWN
#undef CALIDRA_RELAY_UP
}

void QSettingModule::connectWorker(QSettingModule* module, QDevCommExec* worker)
{
    using M = QSettingModule;
    using W = QDevCommExec;
    // The restore request arrives here via RestoreDeviceSlots, which re-emits the panel's notice.
    // Any other receiver connected to RestoreDeviceSignals, such as the live page, sees the same
    // emit.
    connect(module, &M::RestoreDeviceSignals, worker, &W::setRestoreDeviceSlot);
    connect(module, &M::sendShowCrossCursorSignal, worker, &W::setShowCrosslineSlot);
    connect(module, &M::sendGetCrossCursorSignal, worker, &W::getCrossCursorSlot);
    connect(module, &M::sendSetImageFlipModeSignal, worker, &W::setImageFlipModeSlot);
    connect(module, &M::sendGetImageFlipModeSignal, worker, &W::getImageFlipModeSlot);
    connect(module, &M::sendRebootDeviceSignal, worker, &W::setRebootDeviceSlot);
    connect(module, &M::sendOutputModeSwitchSignal, worker, &W::setOutputModeSwitchSlot);
    connect(module, &M::sendGetOutputModeSignal, worker, &W::getOutputModeSlot);
    connect(module, &M::sendSetSuperResolutionModeSignal, worker, &W::setSuperResolutionModeSlot);
    connect(module, &M::sendGetSuperResolutionModeSignal, worker, &W::getSuperResolutionModeSlot);
    connect(module, &M::sendGetFocusModeSignal, worker, &W::getFocusModeSlot);
    connect(module, &M::sendSetFocusModeSignal, worker, &W::setFocusModeSlot);
    connect(module, &M::sendSetAutoFocusSignal, worker, &W::setAutoFocusBtnSlot);
    connect(module, &M::sendZoomBtnClickedSignal, worker, &W::setZoomBtnClickedSlot);
    connect(module, &M::sendZoomBtnPressedSignal, worker, &W::setZoomBtnPressedSlot);
    connect(module, &M::sendFocusBtnClickedSignal, worker, &W::setFocusBtnClickedSlot);
    connect(module, &M::sendFocusBtnPressedSignal, worker, &W::setFocusBtnPressedSlot);
    connect(module, &M::sendSetThermalRawTypeSignal, worker, &W::setThermalRawTypeSlot);
    connect(module, &M::sendGetThermalRawTypeSignal, worker, &W::getThermalRawTypeSlot);
    // Worker answers are connected straight to module signals. Through the constructor's downward
    // relays, one worker emit reaches the panel's pages with no module code running in between.
    connect(worker, &W::sendRestoreDeviceRetSignal, module, &M::sendRestoreDeviceRetSignal);
    connect(worker, &W::sendGetCrossCursorRetSignal, module, &M::sendGetCrossCursorRetSignal);
    connect(worker, &W::sendSetCrossCursorRetSignal, module, &M::sendSetCrossCursorRetSignal);
    connect(worker, &W::sendSetImageFlipModeRetSignal, module, &M::sendSetImageFlipModeRetSignal);
    connect(worker, &W::sendGetImageFlipModeRetSignal, module, &M::sendGetImageFlipModeRetSignal);
    connect(worker, &W::sendRebootDeviceRetSignal, module, &M::sendRebootDeviceRetSignal);
    connect(worker, &W::sendOutputModeSwitchRetSignal, module, &M::sendOutputModeSwitchRetSignal);
    connect(worker, &W::sendGetOutputModeRetSignal, module, &M::sendGetOutputModeRetSignal);
    connect(worker, &W::sendSetSuperResolutionModeRetSignal, module, &M::sendSetSuperResolutionModeRetSignal);
    connect(worker, &W::sendGetSuperResolutionModeRetSignal, module, &M::sendGetSuperResolutionModeRetSignal);
    connect(worker, &W::sendGetFocusModeRetSignal, module, &M::sendGetFocusModeRetSignal);
    connect(worker, &W::sendSetFocusFuncRetSignal, module, &M::sendSetFocusFuncRetSignal);
    connect(worker, &W::sendSetThermalRawTypeRetSignal, module, &M::sendSetThermalRawTypeRetSignal);
    connect(worker, &W::sendGetThermalRawTypeRetSignal, module, &M::sendGetThermalRawTypeRetSignal);
}

// The panel decides whether the lens section is shown and refreshes its current page. The module
// only forwards the call.
void QSettingModule::updateFocusBtnVisible()
{
    ctrl_->updateFocusBtnVisible();
}

// The module keeps no update state of its own; the answer comes from the panel.
bool QSettingModule::isUpdating() const
{
    return ctrl_->isUpdating();
}

void QSettingModule::setTitleStatusChangeSlots()
{
    emit sendTitleStatusChangeSignals();
}

void QSettingModule::ReconnectDeviceSlots()
{
    emit ReconnectDeviceSignals();
}

void QSettingModule::RestoreDeviceSlots()
{
    emit RestoreDeviceSignals();
}

void QSettingModule::setUSBUpdateShowSlots(bool bShow)
{
    // This emit reaches the panel's setUSBUpdateShowSlots through the connection made in the
    // constructor.
    emit sendUSBUpdateShowSignals(bShow);
}
