#pragma once

// The back end of the Setup screen's "Mute Groups" tab: the tab bar of the console's eight mute
// groups, "1" to "8" (ids 0 to 7), of which the page shows one, and the page's back end, the mute
// groups quick widget, built as its Qt child on first read. Made on first use by the setup back
// end, its Qt child; GUI thread only, no lock of its own.
#include "Common/TouchScreen/UIManagers/Lazy.h"
#include "TouchScreen/Core/Screen.h"
#include "TouchScreen/Forms/Setup/SetupTabBackend.h"

class cMuteGroupsQuickWidget;

class cMuteGroupsFormBackend : public cSetupTabBackend
{
    Q_OBJECT
    Q_PROPERTY(cMuteGroupsQuickWidget* muteGroupsQuickWidget READ GetMuteGroupsQuickWidget CONSTANT)
public:
    static constexpr int kNumberOfMuteGroups = 8;

    cMuteGroupsFormBackend(const cControlData& controlData, QObject* parent);

    // No screen state belongs to this tab.
    void SetScreenState(cScreen::eScreenState) {}
    // The quick widget keeps its drivers until it goes with this back end.
    void DestroyDrivers() {}

    cMuteGroupsQuickWidget* GetMuteGroupsQuickWidget() { return mQuickWidget.Resolve(); }
    bool IsQuickWidgetBuilt() const { return mQuickWidget.IsResolved(); }

private:
    Lazy<cMuteGroupsQuickWidget> mQuickWidget;
};
