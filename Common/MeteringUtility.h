#pragma once

// Meter points: every meter of the system is a meter type and a number
// within it (an input, a mix, an FX unit, a dynamics unit ...). One table
// gives each type's count, the metering repeater's method of number 0, how
// the repeater treats it (smoothed or passed through) and its stereo partner;
// the display names are the pick-off points' descriptions. Every meter
// display asks here which repeater parameter carries its meter. Stateless:
// any thread.
#include "JVNet/Core/Types.h"

enum eMeterType : int
{
    METER_TYPE_NONE = 0,
    METER_INPUT_POST_DIGITAL_ATTENUATION = 1,
    METER_INPUT_POST_PREAMP = 2,
    METER_INPUT_POST_GATE_PEQ = 3,
    METER_INPUT_POST_COMPRESSOR = 4,
    METER_INPUT_POST_DELAY = 5,
    METER_INPUT_GATE_SIDECHAIN = 6,
    METER_INPUT_COMPRESSOR_SIDECHAIN = 7,
    METER_INPUT_GATE_GAIN_REDUCTION = 8,
    METER_INPUT_COMPRESSOR_GAIN_REDUCTION = 9,
    METER_MIX_POST_DIGITAL_ATTENUATION = 10,
    METER_MIX_POST_MIX_MATRIX = 11,
    METER_MIX_POST_PEQ = 12,
    METER_MIX_POST_GEQ = 13,
    METER_MIX_POST_COMPRESSOR = 14,
    METER_MIX_POST_FADER = 15,
    METER_MIX_POST_INSERT_RETURN = 16,
    METER_MIX_COMPRESSOR_SIDECHAIN = 17,
    METER_MIX_COMPRESSOR_GAIN_REDUCTION = 18,
    METER_IN_EAR_LEFT = 19,
    METER_IN_EAR_RIGHT = 20,
    METER_WEDGE = 21,
    METER_TALKBACK = 22,
    METER_SIGNAL_GENERATOR = 23,
    METER_FX_SEND_LEFT = 24,
    METER_FX_SEND_RIGHT = 25,
    METER_FX_SEND_MONO = 26,
    METER_FX_RETURN_PRE_EQ_LEFT = 27,
    METER_FX_RETURN_PRE_EQ_RIGHT = 28,
    METER_FX_RETURN_POST_EQ_LEFT = 29,
    METER_FX_RETURN_POST_EQ_RIGHT = 30,
    METER_FX_UNIT_OUTPUT_1 = 31,
    METER_FX_UNIT_OUTPUT_16 = 46,
    METER_TAP_TEMPO = 47,
    METER_DYNAMICS_FIRST = 48,
    METER_DYNAMICS_LAST = 65,
    METER_PAFL_LEFT = 66,
    METER_PAFL_RIGHT = 67,
    kNumberOfMeterTypes = 68,
};

// How the metering repeater treats a type's values.
enum eMeterKind : UBYTE
{
    METER_KIND_NONE = 0,
    METER_KIND_SMOOTHED = 1,     // ballistics and held peak; 4-byte payload
    METER_KIND_PASS_THROUGH = 2, // the value as it came; 3-byte payload
    METER_KIND_LEVEL_ONLY = 3,   // the last value, no ballistics
};

struct sMeterPoint
{
    eMeterType mType = METER_TYPE_NONE;
    UBYTE mNumber = 0;

    // The right-hand side of a stereo meter; (0, 0) with a trace for a type without one.
    sMeterPoint GetRHSMeterPoint() const;
    bool HasRHSMeterPoint() const;

    bool operator==(const sMeterPoint& other) const { return mType == other.mType && mNumber == other.mNumber; }
};

// One row of the meter-type table.
struct sMeterTypeInfo
{
    UBYTE mCount;
    UWORD mMethodOfNumberZero; // 0: none; the FX unit outputs and dynamics follow their own rule
    eMeterKind mKind;
    eMeterType mRightHandType; // METER_TYPE_NONE: no partner
    UBYTE mRightHandStep;      // added to the number for the partner
};

class cMeteringUtility
{
public:
    static constexpr UBYTE kNumberOfInputs = 96;
    static constexpr UBYTE kNumberOfMixes = 56;
    static constexpr UBYTE kNumberOfFXUnits = 16;
    static constexpr UBYTE kNumberOfDynamicsUnits = 32;
    static constexpr UWORD kFXUnitOutputBase = 0x1A39;
    static constexpr UWORD kDynamicsBase = 0x1664;

    // The table's row for a type; the row of type 0 for a type outside 0..67.
    static const sMeterTypeInfo& GetTypeInfo(eMeterType type);
    static UBYTE GetMaxNumberWithinType(eMeterType type);
    static eMeterKind GetKind(eMeterType type) { return GetTypeInfo(type).mKind; }

    // 0 for type 0 (no trace); otherwise GetParamPoint(type, number).
    static UWORD GetParamPoint(const sMeterPoint& point);
    // The repeater method of a meter point. A number beyond the type's count is traced and taken
    // as 0; a type that names no meter is traced and gives 0.
    static UWORD GetParamPoint(eMeterType type, UBYTE number);

    // Each gives the method of one group of types, or 0 with a trace for a type outside it.
    static UWORD GetInputParamPoint(eMeterType type, UBYTE input);
    static UWORD GetMixParamPoint(eMeterType type, UBYTE mix);
    static UWORD GetFXChannelProcessingParamPoint(eMeterType type, UBYTE unit);
    static UWORD GetFXUnitOutputParamPoint(UBYTE output, UBYTE unit);
    static UWORD GetMonitorProcParamPoint(eMeterType type, UBYTE number);
    static UWORD GetDynamcisParamPoint(eMeterType type, UBYTE unit);

    // The display name of a meter source type, untranslated; null for a type without one.
    static const char* GetMeterSourceName(eMeterType type);

private:
    static bool IsIn(eMeterType type, int first, int last) { return type >= first && type <= last; }
};
