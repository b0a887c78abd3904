#pragma once

// The routing page's global settings of the input direct outputs: the
// pick-off point and whether direct outputs follow the fader, the mute and the
// total main gain, all linked to the engine's "Global Direct Outputs". Made by
// the routing page back end on the GUI thread, which calls DestroyDrivers
// before deleting it; no lock.
#include "JVNet/Core/Types.h"
#include "QtGUIComponents/ControlData.h"
#include "QtGUIComponents/Drivers/QtBooleanSwitchDriver.h"
#include "QtGUIComponents/Drivers/QtListBoxBackend.h"
#include "StageBox/Core/FPGAInputProc.h"

#include <QObject>

class cDirectOutSourceSelectMenu : public QObject, public cControlData
{
    Q_OBJECT
    Q_PROPERTY(cQtListBoxBackend<eInputChannelSourcePoint>* sourceSelectDriver READ GetSourceSelectDriver CONSTANT)
    Q_PROPERTY(cQtBooleanSwitchDriver* followFaderSwitchDriver READ GetFollowFaderDriver CONSTANT)
    Q_PROPERTY(cQtBooleanSwitchDriver* followMuteSwitchDriver READ GetFollowMuteDriver CONSTANT)
    Q_PROPERTY(cQtBooleanSwitchDriver* followTotalMainGainDriver READ GetFollowTotalMainGainDriver CONSTANT)
public:
    static constexpr const char* kObjectName = "Global Direct Outputs";
    static constexpr UWORD kSourceParameter = 0x1000;
    static constexpr UWORD kFollowFaderParameter = 0x1001;
    static constexpr UWORD kFollowMuteParameter = 0x1002;
    static constexpr UWORD kFollowTotalMainGainParameter = 0x1004;

    // Links the four drivers at once.
    cDirectOutSourceSelectMenu(const cControlData& controlData, QObject* parent);
    ~cDirectOutSourceSelectMenu() override;

    cQtListBoxBackend<eInputChannelSourcePoint>* GetSourceSelectDriver() const { return mSourceSelect; }
    cQtBooleanSwitchDriver* GetFollowFaderDriver() const { return mFollowFader; }
    cQtBooleanSwitchDriver* GetFollowMuteDriver() const { return mFollowMute; }
    cQtBooleanSwitchDriver* GetFollowTotalMainGainDriver() const { return mFollowTotalMainGain; }

    void CreateAssignments();
    void DestroyDrivers();

private:
    // Children of this object.
    cQtListBoxBackend<eInputChannelSourcePoint>* mSourceSelect = nullptr;
    cQtBooleanSwitchDriver* mFollowFader = nullptr;
    cQtBooleanSwitchDriver* mFollowMute = nullptr;
    cQtBooleanSwitchDriver* mFollowTotalMainGain = nullptr;
};
