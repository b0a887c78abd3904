#pragma once

// The back end of the Setup screen's "Mute Groups" tab: the tab bar of the console's eight mute
// groups, "1" to "8" (ids 0 to 7), of which the page shows one. Made on first use by the setup
// back end, its Qt child; GUI thread only, no lock of its own.
#include "TouchScreen/Core/Screen.h"
#include "TouchScreen/Forms/Setup/SetupTabBackend.h"

class cMuteGroupsFormBackend : public cSetupTabBackend
{
    Q_OBJECT
public:
    static constexpr int kNumberOfMuteGroups = 8;

    cMuteGroupsFormBackend(const cControlData& controlData, QObject* parent);

    // No screen state belongs to this tab.
    void SetScreenState(cScreen::eScreenState) {}
    void DestroyDrivers() {}
};
