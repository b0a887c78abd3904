/*
 * Sits between controller keys and lamps and the FX units, translating taps one way and meter
 * levels the other. The constructor queues the fixed links; each unit's program then arrives in
 * FXProgramTypeChange, which swaps that unit's own links. EntrypointMessage sorts messages by
 * parameter range into taps, meters and programs. The programs kept in mFXProgramTypes decide the
 * link targets, the accepted tap range and the lamp threshold, so that array must change only
 * between removing the old links and making the new ones.
 */
#include "StageBox/Core/CustomController/TapTempoInterface.h"

#include "AES-Standards/GainConvert.h"
#include "Common/MeteringUtility.h"
#include "JVFXSystem/CPPHostCode/Manager/FXTapUtility.h"
#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Convert.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/SystemBuilder.h"
#include "StageBox/Core/CustomController/ConfigManagerQRM.h"
#include "StageBox/Core/FXGlobalTapTempo.h"
#include "StageBox/Core/FXManagerNetObject.h"
#include "StageBox/Core/FXTapParameters.h"

#include <cstdio>

namespace CustomController
{
namespace
{
constexpr const char* kMeteringRepeater = "Metering Repeater";
// Delay-time encodings: 0x8000 + 16 per millisecond, or a time on the logarithmic scale.
constexpr SLONG kFormatSixteenthsOfMs = 6;
constexpr SLONG kFormatLogTime = 12;
constexpr UWORD kNoProgramType = 0;

struct sFXManagerName
{
    char mText[32];
    explicit sFXManagerName(UBYTE fxUnit)
    {
        // Manager names count units from 1 while the code counts from 0, so unit 0 asks for number
        // 1. snprintf cuts a longer name to 31 characters and a NUL.
        snprintf(mText, sizeof(mText), cFXManagerNetObject::kNameFormat, fxUnit + 1);
    }
};

SLONG ToMilliseconds(UWORD raw, SLONG format)
{
    if (format == kFormatSixteenthsOfMs)
    {
        // Widened to SLONG before subtracting. 0x8640 is 0x640 (1600) above 0x8000, which gives
        // 100 ms; a fraction of a millisecond is cut off.
        return (SLONG(raw) - 0x8000) / 16;
    }
    if (format == kFormatLogTime)
    {
        // UWORDToTime works in seconds, hence the factor of 1000.
        return SLONG(UWORDToTime(raw) * 1000.0);
    }
    return raw;
}
} // namespace

cTapTempoInterface::cTapTempoInterface(const char* name, cConfigManagerQRM* manager)
    : cNetObject(name, kNumberOfParameters, false, false), mConfigManager(manager)
{
    // FXProgramTypeChange reads the previous entry before storing the first program, so the array
    // needs a defined value from the start.
    mFXProgramTypes.fill(eJVFXProgramType(kNoProgramType));
    CreateStaticAssignments();
}

cTapTempoInterface::~cTapTempoInterface()
{
    // A link still queued would be made to whatever next takes the name.
    if (gSystemBuilder != nullptr)
    {
        gSystemBuilder->DropLinksNaming({GetName()});
    }
    if (IsRegistered())
    {
        Unregister();
    }
}

bool cTapTempoInterface::FXUnitHasTapTempoParam(UBYTE fxUnit) const
{
    // The range test comes first because it guards the array read; a unit of 16 or more simply has
    // no tap tempo.
    return fxUnit < kNumberOfFXUnits && cFXTapUtility::HasTapDelayParameter(mFXProgramTypes[fxUnit]);
}

eJVFXProgramType cTapTempoInterface::GetFXProgramType(UBYTE fxUnit) const
{
    return fxUnit < kNumberOfFXUnits ? mFXProgramTypes[fxUnit] : eJVFXProgramType(kNoProgramType);
}

void cTapTempoInterface::CreateStaticAssignments()
{
    // Every unit's program now and at each change.
    for (UBYTE unit = 0; unit < kNumberOfFXUnits; ++unit)
    {
        cAudioDriver::QueueLinkCommand(sFXManagerName(unit).mText, cFXManagerNetObject::P_PROGRAM, GetName(),
                                       UWORD(P_PROGRAM_TYPE + unit), false, true, false);
    }
    cAudioDriver::QueueLinkCommand(GetName(), P_GLOBAL_TAP, cFXGlobalTapTempo::kName, cFXGlobalTapTempo::P_GLOBAL_MS,
                                   false, false, false);
    cAudioDriver::QueueLinkCommand(kMeteringRepeater, cMeteringUtility::GetParamPoint(METER_TAP_TEMPO, 0), GetName(),
                                   P_GLOBAL_TAP_METER, false, false, false);
}

void cTapTempoInterface::CreateRemoveDynamicAssignments(UBYTE fxUnit, bool remove)
{
    // Works from the stored program, for removal as well. The parameter numbers depend on it, so
    // links can only be removed while the program they were made for is still stored.
    const eJVFXProgramType program = mFXProgramTypes[fxUnit];
    if (!cFXTapUtility::HasTapDelayParameter(program))
    {
        return;
    }
    const sFXManagerName manager(fxUnit);
    cAudioDriver::QueueLinkCommand(GetName(), UWORD(P_LEFT_TAP + fxUnit), manager.mText,
                                   cFXTapParameters::GetTapDelayParameter(program, fxUnit, true), remove, false, false);
    cAudioDriver::QueueLinkCommand(GetName(), UWORD(P_RIGHT_TAP + fxUnit), manager.mText,
                                   cFXTapParameters::GetTapDelayParameter(program, fxUnit, false), remove, false,
                                   false);
    // The unit's first two outputs meter its left and right taps.
    cAudioDriver::QueueLinkCommand(kMeteringRepeater, cMeteringUtility::GetParamPoint(METER_FX_UNIT_OUTPUT_1, fxUnit),
                                   GetName(), UWORD(P_LEFT_TAP_METER + fxUnit), remove, false, false);
    // Relies on the second output's meter type being numbered directly after the first.
    cAudioDriver::QueueLinkCommand(kMeteringRepeater,
                                   cMeteringUtility::GetParamPoint(eMeterType(METER_FX_UNIT_OUTPUT_1 + 1), fxUnit),
                                   GetName(), UWORD(P_RIGHT_TAP_METER + fxUnit), remove, false, false);
}

void cTapTempoInterface::EntrypointMessage(cJVNetMessage& message)
{
    const UWORD method = message.mMethod;
    if (method >= P_LEFT_TAP && method < P_GLOBAL_TAP)
    {
        const bool left = method < P_RIGHT_TAP;
        // Left and right taps are adjacent blocks of 16, so the remainder gives the unit on either
        // side: 0x1013 is not below P_RIGHT_TAP, hence right, and 0x13 % 16 is unit 3.
        TapMessageReceived(message, UBYTE((method - P_LEFT_TAP) % kNumberOfFXUnits), left);
    }
    else if (method == P_GLOBAL_TAP)
    {
        InformOtherObjects(message);
    }
    else if (method >= P_LEFT_TAP_METER && method < P_GLOBAL_TAP_METER)
    {
        // The side is not passed on, as both sides share the program's threshold and the reply
        // keeps the method number. 0x1035 is 20 past the start, so unit 4, right side.
        MeterMessageReceived(message, UBYTE((method - P_LEFT_TAP_METER) % kNumberOfFXUnits));
    }
    else if (method == P_GLOBAL_TAP_METER)
    {
        GlobalMeterMessageReceived(message);
    }
    else if (method >= P_PROGRAM_TYPE && method < P_PROGRAM_TYPE + kNumberOfFXUnits)
    {
        FXProgramTypeChange(message, UBYTE(method - P_PROGRAM_TYPE));
    }
    else
    {
        cNetObject::EntrypointMessage(message);
    }
}

bool cTapTempoInterface::TapToParameterValue(eJVFXProgramType program, bool left, UWORD milliseconds, UWORD& value)
{
    return TapToParameterValue(cFXTapUtility::GetTapDelayParameterMin(program, left),
                               cFXTapUtility::GetTapDelayParameterMax(program, left),
                               cFXTapUtility::GetTapDelayParameterFormat(program, left), milliseconds, value);
}

bool cTapTempoInterface::TapToParameterValue(UWORD rawMin, UWORD rawMax, SLONG format, UWORD milliseconds,
                                             UWORD& value)
{
    const UWORD min = UWORD(ToMilliseconds(rawMin, format));
    const UWORD max = UWORD(ToMilliseconds(rawMax, format));
    UWORD tap = milliseconds;
    // Forgives a slightly slow tap: with a maximum of 1000 ms, 1150 becomes 1000, while 1250 stays
    // as it is and is refused below. There is no such allowance for a tap below the minimum.
    if (tap > max && double(tap) <= double(max) * kSlowTapAllowance)
    {
        tap = max;
    }
    if (tap < min || tap > max)
    {
        // The caller's value is left unwritten, so it may be used only after a true result.
        return false;
    }
    if (format == kFormatSixteenthsOfMs)
    {
        // With limits of 0x8000 or more, tap is at most 2047, so tap * 16 stays below 0x8000 and
        // the exclusive or acts as an addition: 100 ms gives 0x640, then 0x8640.
        value = UWORD((tap * 16) ^ 0x8000);
    }
    else if (format == kFormatLogTime)
    {
        value = TimeToUWORD(double(tap) / 1000.0);
    }
    else
    {
        value = tap;
    }
    return true;
}

void cTapTempoInterface::TapMessageReceived(const cJVNetMessage& message, UBYTE fxUnit, bool left)
{
    if (!cAudioDriver::HasPayload(message, 2, GetName()))
    {
        return;
    }
    UWORD value = 0;
    // A refused tap ends here and nothing is passed to the unit.
    if (!TapToParameterValue(mFXProgramTypes[fxUnit], left, message.GetDataBufferUWORD(0), value))
    {
        return;
    }
    // Needs a new message because the incoming one carries milliseconds. It keeps the method
    // number, since the links to the FX manager start from that same parameter.
    cJVNetMessage tap;
    tap.mConnectionId = 0xFFFF;
    tap.mDestination = 0xFFFF;
    tap.mMethod = message.mMethod;
    tap.AppendDataBufferUWORD(value);
    InformOtherObjects(tap);
}

void cTapTempoInterface::InformLitWhenAtOrBelow(const cJVNetMessage& message, SWORD threshold)
{
    if (!cAudioDriver::HasPayload(message, 2, GetName()))
    {
        return;
    }
    // Both sides of the comparison must be on the scale UWORDToGain returns. Above the threshold
    // nothing is sent, so runners get no "dark" message from here.
    if (UWORDToGain(message.GetDataBufferUWORD(0)) > threshold)
    {
        return;
    }
    cJVNetMessage lit;
    lit.mConnectionId = 0xFFFF;
    lit.mDestination = 0xFFFF;
    lit.mMethod = message.mMethod;
    lit.AppendDataBufferUBYTE(kLit);
    InformOtherObjects(lit);
}

void cTapTempoInterface::MeterMessageReceived(const cJVNetMessage& message, UBYTE fxUnit)
{
    InformLitWhenAtOrBelow(message, cFXTapUtility::GetTapDelayMeterOnThreshold(mFXProgramTypes[fxUnit]));
}

void cTapTempoInterface::GlobalMeterMessageReceived(const cJVNetMessage& message)
{
    InformLitWhenAtOrBelow(message, cFXTapUtility::GetGlobalTapMeterOnThreshold());
}

void cTapTempoInterface::FXProgramTypeChange(const cJVNetMessage& message, UBYTE fxUnit)
{
    if (!cAudioDriver::HasPayload(message, 2, GetName()))
    {
        return;
    }
    // The old links must go before the entry is overwritten; afterwards their parameter numbers
    // could no longer be worked out. A repeated program takes the same path, with its links
    // removed and made again.
    CreateRemoveDynamicAssignments(fxUnit, true);
    mFXProgramTypes[fxUnit] = eJVFXProgramType(message.GetDataBufferUWORD(0));
    CreateRemoveDynamicAssignments(fxUnit, false);
    if (mConfigManager != nullptr)
    {
        // Told last, so that a call back to GetFXProgramType or FXUnitHasTapTempoParam already
        // sees the new program.
        mConfigManager->NewFXUnitConfiguration(fxUnit);
    }
}
} // namespace CustomController
