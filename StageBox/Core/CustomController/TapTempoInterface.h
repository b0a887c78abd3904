#pragma once

// "Custom Controller Tap Tempo Interface": what runners link their tap-tempo keys and lamps to.
// A tapped interval (milliseconds) is checked against the delay-time range of the FX unit's program,
// brought to that parameter's encoding and passed to the unit's FX manager; the global tap goes to
// "FX Global Tap Tempo" unchecked; the repeater's tap meters come back as a "lit" byte. It follows
// every FX unit's program and keeps a unit's links only while its program has a tap delay, telling
// the configuration manager of each program so local tap paths relink. Made and owned by that
// manager under the message-poll lock; messages on the syscall thread; no lock.
#include "JVFXSystem/CPPHostCode/Common/JVFXTypes.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"

#include <array>

namespace CustomController
{
class cConfigManagerQRM;

class cTapTempoInterface : public cNetObject
{
public:
    static constexpr UBYTE kNumberOfFXUnits = 16;
    static constexpr UWORD kNumberOfParameters = 82;
    enum eParameter : UWORD
    {
        P_LEFT_TAP = 0x1000,        // + unit, UWORD milliseconds
        P_RIGHT_TAP = 0x1010,       // + unit
        P_GLOBAL_TAP = 0x1020,      // UWORD milliseconds, passed on unchecked
        P_LEFT_TAP_METER = 0x1021,  // + unit, from the repeater; 0xFF to runners when lit
        P_RIGHT_TAP_METER = 0x1031, // + unit
        P_GLOBAL_TAP_METER = 0x1041,
        P_PROGRAM_TYPE = 0x1042, // + unit, UWORD, from the unit's FX manager
    };
    static constexpr UBYTE kLit = 0xFF;
    // A tap up to this much longer than the longest delay is taken as the longest delay.
    static constexpr double kSlowTapAllowance = 1.2;

    cTapTempoInterface(const char* name, cConfigManagerQRM* manager);
    ~cTapTempoInterface() override;

    void EntrypointMessage(cJVNetMessage& message) override;

    bool FXUnitHasTapTempoParam(UBYTE fxUnit) const;
    eJVFXProgramType GetFXProgramType(UBYTE fxUnit) const;

    // The tap (ms) in the encoding of the delay-time parameter of program; false when the
    // program's range, after the slow-tap allowance, does not hold it.
    static bool TapToParameterValue(eJVFXProgramType program, bool left, UWORD milliseconds, UWORD& value);
    // The same for a parameter of format (6: 0x8000 + 16 per ms, 12: logarithmic time, else plain
    // ms) whose limits are rawMin and rawMax in that encoding.
    static bool TapToParameterValue(UWORD rawMin, UWORD rawMax, SLONG format, UWORD milliseconds, UWORD& value);

private:
    void CreateStaticAssignments();
    // remove false makes the unit's four links, true removes them; nothing without a tap delay.
    void CreateRemoveDynamicAssignments(UBYTE fxUnit, bool remove);
    void TapMessageReceived(const cJVNetMessage& message, UBYTE fxUnit, bool left);
    void MeterMessageReceived(const cJVNetMessage& message, UBYTE fxUnit);
    void GlobalMeterMessageReceived(const cJVNetMessage& message);
    void FXProgramTypeChange(const cJVNetMessage& message, UBYTE fxUnit);
    // Lights the runners' lamp of method when level (repeater word) is at or below threshold.
    void InformLitWhenAtOrBelow(const cJVNetMessage& message, SWORD threshold);

    cConfigManagerQRM* mConfigManager;
    std::array<eJVFXProgramType, kNumberOfFXUnits> mFXProgramTypes;
};
} // namespace CustomController
