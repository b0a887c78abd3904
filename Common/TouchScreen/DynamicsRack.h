#pragma once

// The touch screen's view of the engine's 32 insertable dynamics units: one
// cDynamicsUnitClient per unit, units 2k and 2k+1 paired for stereo inserts.
// Made by the UI manager holder on the GUI thread under the message-poll lock
// with the patching manager, pointed at the stage box after the login, told of
// configuration changes and torn down with DestroyDrivers. GUI thread; no lock
// of its own.
#include "JVNet/Core/Types.h"

#include <array>

class cAudioSendReceivePointManager;
class cDynamicsUnitClient;

class cDynamicsRack
{
public:
    static constexpr UBYTE kNumberOfUnits = 32;
    // FindFirstFreeUnit's answer when no unit (or no stereo pair) is free.
    static constexpr UBYTE kNoFreeUnit = 0xFF;

    explicit cDynamicsRack(cAudioSendReceivePointManager* manager);
    virtual ~cDynamicsRack();

    void DestroyDrivers();
    void SetTargetHostName(const char* prefix);
    // Null, with a trace, for a unit past the rack.
    cDynamicsUnitClient* GetDynamicsUnitClient(UBYTE unit) const;
    // A mono channel takes the lowest free unit, a stereo one the lowest free even unit whose odd
    // partner is free too; kNoFreeUnit when there is none.
    UBYTE FindFirstFreeUnit(bool mono) const;
    // Nothing while a show recall applies the configuration.
    void MixerConfigurationChanged(bool showRecall);
    void InputConfigurationChanged();

private:
    void RelinkInsertSwitches();

    std::array<cDynamicsUnitClient*, kNumberOfUnits> mUnits{};
};
