#include "TouchScreen/Forms/Setup/Control/ControlFormBackend.h"

#include "JVNet/Core/Trace.h"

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
}

cControlFormBackend::~cControlFormBackend()
{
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
    emit connectTouchScreenBacklightBrightnessControl();
}

void cControlFormBackend::DestroyDrivers()
{
}
