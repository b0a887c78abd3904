/*
 * Sets up the Control tab's inner tab rows and keeps the pages of five of them in lazy holders, so
 * a page is built when its getter first resolves it. A screen state only moves the tab model's
 * current id and resolves no holder here. Teardown asks IsResolved before Resolve, so closing the
 * tab never constructs a page just to release its drivers.
 */
#include "TouchScreen/Forms/Setup/Control/ControlFormBackend.h"

#include "JVNet/Core/Trace.h"
#include "TouchScreen/Forms/Setup/Control/BrightnessSetupBackend.h"
#include "TouchScreen/Forms/Setup/Control/DCASpills/SpillsSetupForm.h"
#include "TouchScreen/Forms/Setup/Control/SoftKeys/SoftkeySetupFormBackend.h"
#include "TouchScreen/Forms/Setup/Control/SoftRotary/SoftRotarySetupBackend.h"
#include "TouchScreen/Forms/Setup/Control/SurfacePreferences/SurfacePreferencesForm.h"

namespace
{
constexpr nSetupTabs::sTabRow kTabs[] = {
    {"Strip Assign", cControlFormBackend::STRIP_ASSIGN, true},
    {"SoftKeys", cControlFormBackend::SOFTKEYS, true},
    {"Surface Prefs", cControlFormBackend::SURFACE_PREFS, true},
    {"Dimmer", cControlFormBackend::DIMMER, true},
    {"DCA Spills", cControlFormBackend::DCA_SPILLS, true},
    {"Custom Rotary", cControlFormBackend::CUSTOM_ROTARY, true},
};
} // namespace

cControlFormBackend::cControlFormBackend(const cControlData& controlData, QObject* parent)
    : cSetupTabBackend(controlData, parent, "ControlFormBackend", kTabs)
{
    // Refers to this object's own control data, which outlives the holders below; the
    // constructor's argument need not live beyond this call.
    const cControlData& data = *this;
    mBrightness = MakeLazy<cBrightnessSetupBackend, LazyQObjectWithNetObjects>(data, static_cast<QObject*>(this));
    mSpills = MakeLazy<cSpillsSetupForm, LazyQObjectWithNetObjects>(data, static_cast<QObject*>(this));
    mSoftKeys = MakeLazy<cSoftkeySetupFormBackend, LazyQObjectWithNetObjects>(data, static_cast<QObject*>(this));
    mSurfacePreferences =
        MakeLazy<cSurfacePreferencesForm, LazyQObjectWithNetObjects>(data, static_cast<QObject*>(this));
    mSoftRotary = MakeLazy<cSoftRotarySetupBackend, LazyQObject>(static_cast<QObject*>(this));
}

cControlFormBackend::~cControlFormBackend()
{
    // Has to run in the destructor's body: the holders are members and are gone before the QObject
    // base deletes the pages as its children.
    DestroyDrivers();
}

void cControlFormBackend::SetScreenState(cScreen::eScreenState state)
{
    switch (state)
    {
    case cScreen::TFT_BRIGHTNESS_SCREEN_STATE:
        GetTabModel()->setCurrentTabId(DIMMER);
        return;
    case cScreen::SURFACE_STRIP_ASSIGNS_STATE:
        GetTabModel()->setCurrentTabId(STRIP_ASSIGN);
        return;
    case cScreen::SURFACE_SOFT_KEY_STATE:
        GetTabModel()->setCurrentTabId(SOFTKEYS);
        return;
    default:
        break;
    }
    DEBUG_ERR_TRACE("Unhandled Screen State %s", nSetupTabs::ScreenStateName(state));
}

void cControlFormBackend::ConnectTouchScreenBacklightBrightnessControl()
{
    // The getter builds the dimmer page if need be. The binding itself is done by its
    // connectTouchScreenRotaryToHardwareControl, which the page calls when this signal arrives.
    emit GetBrightnessSetupBackend()->connectTouchScreenBacklightBrightnessControl();
}

void cControlFormBackend::DestroyDrivers()
{
    // Only what was built: IsResolved never builds.
    if (mBrightness.IsResolved())
    {
        mBrightness.Resolve()->DestroyDrivers();
    }
    if (mSpills.IsResolved())
    {
        mSpills.Resolve()->DestroyDrivers();
    }
    if (mSoftKeys.IsResolved())
    {
        mSoftKeys.Resolve()->DestroyDrivers();
    }
    if (mSurfacePreferences.IsResolved())
    {
        mSurfacePreferences.Resolve()->DestroyDrivers();
    }
}
