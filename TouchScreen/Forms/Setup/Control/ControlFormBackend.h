#pragma once

// The back end of the Setup screen's "Control" tab: its inner tabs (strip assignment, soft keys,
// surface preferences, dimmer, DCA spills, custom rotary), chosen by the screen states that belong
// to it. Made on first use by the setup back end, its Qt child; GUI thread only, no lock of its own.
// The pages behind the tabs come on first read, each a Qt child: the dimmer and DCA spills pages; a
// request to connect the touch-screen backlight control goes to the dimmer page, built for it.
#include "Common/TouchScreen/UIManagers/Lazy.h"
#include "TouchScreen/Core/Screen.h"
#include "TouchScreen/Forms/Setup/SetupTabBackend.h"

class cBrightnessSetupBackend;
class cSoftkeySetupFormBackend;
class cSoftRotarySetupBackend;
class cSpillsSetupForm;
class cSurfacePreferencesForm;

class cControlFormBackend : public cSetupTabBackend
{
    Q_OBJECT
    Q_PROPERTY(cBrightnessSetupBackend* brightnessSetupBackend READ GetBrightnessSetupBackend CONSTANT)
    Q_PROPERTY(cSpillsSetupForm* dcaSpillsSetupBackend READ GetDCASpillsSetupBackend CONSTANT)
    Q_PROPERTY(cSoftkeySetupFormBackend* softKeySetupBackend READ GetSoftKeySetupBackend CONSTANT)
    Q_PROPERTY(cSurfacePreferencesForm* surfacePreferencesFormBackend READ GetSurfacePreferencesBackend CONSTANT)
    Q_PROPERTY(cSoftRotarySetupBackend* softRotarySetupBackend READ GetSoftRotarySetupBackend CONSTANT)
public:
    enum eControlTabs
    {
        STRIP_ASSIGN = 0,
        SOFTKEYS = 1,
        SURFACE_PREFS = 2,
        DIMMER = 3,
        DCA_SPILLS = 4,
        CUSTOM_ROTARY = 5,
    };
    Q_ENUM(eControlTabs)

    cControlFormBackend(const cControlData& controlData, QObject* parent);
    ~cControlFormBackend() override;

    // 1 selects "Dimmer", 9 "Strip Assign", 13 "SoftKeys"; any other state is traced and changes nothing.
    void SetScreenState(cScreen::eScreenState state);
    void ConnectTouchScreenBacklightBrightnessControl();
    // The built pages' drivers; harmless to repeat.
    void DestroyDrivers();

    cBrightnessSetupBackend* GetBrightnessSetupBackend() { return mBrightness.Resolve(); }
    cSpillsSetupForm* GetDCASpillsSetupBackend() { return mSpills.Resolve(); }
    bool IsBrightnessSetupBuilt() const { return mBrightness.IsResolved(); }
    bool IsDCASpillsSetupBuilt() const { return mSpills.IsResolved(); }
    cSoftkeySetupFormBackend* GetSoftKeySetupBackend() { return mSoftKeys.Resolve(); }
    cSurfacePreferencesForm* GetSurfacePreferencesBackend() { return mSurfacePreferences.Resolve(); }
    bool IsSoftKeySetupBuilt() const { return mSoftKeys.IsResolved(); }
    bool IsSurfacePreferencesBuilt() const { return mSurfacePreferences.IsResolved(); }
    // The custom-rotary page has no drivers of its own: DestroyDrivers leaves it.
    cSoftRotarySetupBackend* GetSoftRotarySetupBackend() { return mSoftRotary.Resolve(); }
    bool IsSoftRotarySetupBuilt() const { return mSoftRotary.IsResolved(); }

private:
    Lazy<cBrightnessSetupBackend> mBrightness;
    Lazy<cSpillsSetupForm> mSpills;
    Lazy<cSoftkeySetupFormBackend> mSoftKeys;
    Lazy<cSurfacePreferencesForm> mSurfacePreferences;
    Lazy<cSoftRotarySetupBackend> mSoftRotary;
};
