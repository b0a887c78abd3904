/*
 * Keeps the LED of one screen in step with that screen's external-controller manager. Construction
 * links the LED driver to the surface's object, subscribes to the manager's two signals and reads
 * the state once. From then on updateLED looks the manager up afresh on each call instead of
 * keeping a pointer. DestroyDrivers ends this by turning later updates into no-ops before it
 * destroys the two drivers.
 */
#include "QtGUIComponents/ExternalControl.h"

#include "Common/TouchScreen/UIManagers/DiscoveryPrefixes.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/ExternalControllerManagerBase.h"
#include "TouchScreen/Core/UserInterfaceDialog.h"

#include <string>

namespace
{
constexpr UBYTE kReadDivider = 50;

bool KnownPosition(nTouchScreen::ePosition position)
{
    return position == nTouchScreen::Left || position == nTouchScreen::Right;
}

// Null for a position without a rotary: no net object is made for it.
const char* ControlName(nTouchScreen::ePosition position)
{
    return position == nTouchScreen::Left    ? "Left External Control"
           : position == nTouchScreen::Right ? "Right External Control"
                                             : nullptr;
}

const char* LEDDriverName(nTouchScreen::ePosition position)
{
    return position == nTouchScreen::Left    ? "Left External Control LED Driver"
           : position == nTouchScreen::Right ? "Right External Control LED Driver"
                                             : nullptr;
}
} // namespace

cExternalControl::cExternalControl(nTouchScreen::ePosition position, QObject* parent)
    : cQtSignalSlotContinuousControllerDriver(parent, ControlName(position), 0, 0xFFFF, false, kReadDivider)
    , mPosition(position)
    , mLEDDriver(new cQtBooleanSwitchDriver(this, LEDDriverName(position), kReadDivider, true))
{
    // An unknown position still leaves an object with its LED driver made, but with null names, no
    // LED link and no subscription.
    if (!KnownPosition(position))
    {
        DEBUG_ERR_TRACE("External control for unknown screen position %d", int(position));
        return;
    }
    const std::string led =
        nDiscoveryPrefixes::Surface() + (position == nTouchScreen::Left ? kLeftLEDObject : kRightLEDObject);
    mLEDDriver->ReverseLink(led.c_str(), kLEDParameter, false, true, true);
    // Subscribing happens only here, so the manager must already exist for its signals to reach
    // the LED.
    if (cExternalControllerManagerBase* const manager = ScreenManager())
    {
        // The manager announces each binding and unbinding of its widget, the unbinding before it
        // lets the widget go: the LED is read once the manager is done.
        connect(manager, &cExternalControllerManagerBase::ConnectedToExternalControlSignal, this,
                &cExternalControl::updateLED, Qt::QueuedConnection);
        // Unbind emits this while mWidget is still set, so a direct call would read the old widget
        // and keep the LED on. On a rebind both queued calls run after the new widget is stored.
        connect(manager, &cExternalControllerManagerBase::DisconnectedFromExternalControlSignal, this,
                &cExternalControl::updateLED, Qt::QueuedConnection);
    }
    // The signals report changes only; a widget bound earlier is picked up by this first read.
    updateLED();
}

cExternalControllerManagerBase* cExternalControl::ScreenManager() const
{
    // Holder, dialog and manager may each be absent; updateLED shows that as off.
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    cUserInterfaceDialog* const dialog = holder != nullptr ? holder->userInterfaceDialog(mPosition) : nullptr;
    return dialog != nullptr ? dialog->GetExternalControllerManager() : nullptr;
}

void cExternalControl::DestroyDrivers()
{
    // Set first: queued updateLED calls can still arrive until this object is deleted, and they
    // must not reach a destroyed driver.
    mDestroyed = true;
    mLEDDriver->DestroyDriver();
    DestroyDriver();
}

void cExternalControl::connectControl(UWORD, UWORD, UWORD, bool, QJSValue)
{
    // This program's QML binds no control to the rotary.
}

void cExternalControl::connectDeltaControl(UWORD, UWORD, UWORD, bool, QJSValue)
{
}

void cExternalControl::disconnectControl()
{
}

void cExternalControl::updateLED()
{
    if (mDestroyed)
    {
        return;
    }
    const cExternalControllerManagerBase* const manager = ScreenManager();
    mLEDDriver->setValue(manager != nullptr && manager->GetWidget() != nullptr);
}
