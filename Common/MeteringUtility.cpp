/*
 * Maps a meter type and a number within it to the repeater method that carries that meter, working
 * from one constant table indexed by type. A lookup enters at GetParamPoint, which checks the
 * number against the type's count and hands over to the function for that group of types. That
 * function adds the number to the type's first method, or computes the method from a fixed base.
 * The right-hand side of a stereo meter comes from the same table, as a partner type and a step
 * for the number. Type values are row indexes, so the enum and the row order must change together.
 */
#include "Common/MeteringUtility.h"

#include "Common/PickOffPointDescriptions.h"

#include "JVNet/Core/Trace.h"

namespace
{
constexpr eMeterKind S = METER_KIND_SMOOTHED;
constexpr eMeterKind P = METER_KIND_PASS_THROUGH;
constexpr eMeterType None = METER_TYPE_NONE;

// Indexed by type. The FX unit outputs (31 to 46) and the dynamics (48 to 65) take their
// methods from their own rules; their method column is that of their first type.
constexpr sMeterTypeInfo kMeterTypes[kNumberOfMeterTypes] = {
    {0, 0, METER_KIND_NONE, None, 0},
    {96, 0x106B, S, eMeterType(1), 1},
    {96, 0x100B, S, eMeterType(2), 1},
    {96, 0x10CB, S, eMeterType(3), 1},
    {96, 0x112B, S, eMeterType(4), 1},
    {96, 0x118B, S, eMeterType(5), 1},
    {96, 0x11EB, S, None, 0},
    {96, 0x124B, S, None, 0},
    {96, 0x12AB, P, None, 0},
    {96, 0x130B, P, None, 0},
    {56, 0x136B, S, eMeterType(10), 1},
    {56, 0x13A3, S, eMeterType(11), 1},
    {56, 0x13DB, S, eMeterType(12), 1},
    {56, 0x1413, S, eMeterType(13), 1},
    {56, 0x144B, S, eMeterType(14), 1},
    {56, 0x1483, S, eMeterType(15), 1},
    {56, 0x14BB, S, eMeterType(16), 1},
    {56, 0x14F3, S, None, 0},
    {56, 0x152B, P, None, 0},
    {2, 0x18C4, S, eMeterType(20), 0},
    {2, 0x18CC, S, None, 0},
    {2, 0x18BC, S, None, 0},
    {8, 0x18AC, S, None, 0},
    {8, 0x18A4, S, None, 0},
    {16, 0x19C9, S, eMeterType(25), 0},
    {16, 0x19D9, S, None, 0},
    // The mono FX send's partner is the stereo send's right side.
    {16, 0x19E9, S, eMeterType(25), 0},
    {16, 0x19F9, S, eMeterType(28), 0},
    {16, 0x1A09, S, None, 0},
    {16, 0x1A19, S, eMeterType(30), 0},
    {16, 0x1A29, S, None, 0},
    // FX unit outputs 1 to 8, then 9 to 16 with no meter points at all.
    {16, 0x1A39, P, None, 0},
    {16, 0x1A3A, P, None, 0},
    {16, 0x1A3B, P, None, 0},
    {16, 0x1A3C, P, None, 0},
    {16, 0x1A3D, P, None, 0},
    {16, 0x1A3E, P, None, 0},
    {16, 0x1A3F, P, None, 0},
    {16, 0x1A40, P, None, 0},
    {0, 0x1A41, P, None, 0},
    {0, 0x1A42, P, None, 0},
    {0, 0x1A43, P, None, 0},
    {0, 0x1A44, P, None, 0},
    {0, 0x1A45, P, None, 0},
    {0, 0x1A46, P, None, 0},
    {0, 0x1A47, P, None, 0},
    {0, 0x1A48, P, None, 0},
    {8, 0x18B4, METER_KIND_LEVEL_ONLY, None, 0},
    // Dynamics 48 to 65: 0x1664 + 32 x (type - 48) + unit.
    {32, 0x1664, S, None, 0},
    {32, 0x1684, S, None, 0},
    {32, 0x16A4, S, None, 0},
    {32, 0x16C4, S, None, 0},
    {32, 0x16E4, P, None, 0},
    {32, 0x1704, P, None, 0},
    {32, 0x1724, P, None, 0},
    {32, 0x1744, P, None, 0},
    {32, 0x1764, S, None, 0},
    {32, 0x1784, S, None, 0},
    {32, 0x17A4, S, None, 0},
    {32, 0x17C4, S, None, 0},
    {32, 0x17E4, P, None, 0},
    {32, 0x1804, P, None, 0},
    {32, 0x1824, P, None, 0},
    {32, 0x1844, P, None, 0},
    {32, 0x1864, S, eMeterType(64), 1},
    {32, 0x1884, S, eMeterType(65), 1},
    {8, 0x18D4, S, eMeterType(67), 0},
    {8, 0x18DC, S, None, 0},
};

// Compares each dynamics row with the formula at compile time, because GetDynamcisParamPoint
// computes from the formula and does not read the rows. Type 50, for example, must hold 0x1664 +
// 32 x 2 = 0x16A4.
constexpr bool DynamicsMethodsFollowTheirRule()
{
    for (int type = METER_DYNAMICS_FIRST; type <= METER_DYNAMICS_LAST; ++type)
    {
        if (kMeterTypes[type].mMethodOfNumberZero != 0x1664 + 32 * (type - METER_DYNAMICS_FIRST))
        {
            return false;
        }
    }
    return true;
}
static_assert(DynamicsMethodsFollowTheirRule(), "dynamics rows are 0x1664 + 32 x (type - 48)");
// A row left out further up would move every later row and leave the last one zero-filled, so
// checking the last row catches it.
static_assert(kMeterTypes[METER_PAFL_RIGHT].mMethodOfNumberZero == 0x18DC, "the table ends with type 67");
} // namespace

const sMeterTypeInfo& cMeteringUtility::GetTypeInfo(eMeterType type)
{
    // A type outside the table gets row 0, whose count, method and partner are all zero, so
    // callers can use the reference without a check.
    return type >= 0 && type < kNumberOfMeterTypes ? kMeterTypes[type] : kMeterTypes[0];
}

UBYTE cMeteringUtility::GetMaxNumberWithinType(eMeterType type)
{
    return GetTypeInfo(type).mCount;
}

UWORD cMeteringUtility::GetParamPoint(const sMeterPoint& point)
{
    // An unset point is an ordinary case here and returns before the range check, which would
    // trace it.
    return point.mType == METER_TYPE_NONE ? 0 : GetParamPoint(point.mType, point.mNumber);
}

// Corrects the number first, then picks the group's function by type. Type 47 has 8 entries, so
// number 9 is traced and becomes 0, giving 0x18B4.
UWORD cMeteringUtility::GetParamPoint(eMeterType type, UBYTE number)
{
    const UBYTE maximum = GetMaxNumberWithinType(type);
    // A type with a count of 0 always enters here, even for number 0. FX unit outputs 9 to 16 are
    // such types: type 39 is traced, yet still gives 0x1A39 + 8 = 0x1A41.
    if (number >= maximum)
    {
        DEBUG_ERR_TRACE("TypeNumber out of range, eMeterType:%d,  TypeNumber:%d,  Max:%d", int(type), number,
                        maximum);
        number = 0;
    }
    if (IsIn(type, 1, 9))
    {
        return GetInputParamPoint(type, number);
    }
    if (IsIn(type, 10, 18))
    {
        return GetMixParamPoint(type, number);
    }
    if (IsIn(type, 24, 30))
    {
        return GetFXChannelProcessingParamPoint(type, number);
    }
    if (IsIn(type, METER_FX_UNIT_OUTPUT_1, METER_FX_UNIT_OUTPUT_16))
    {
        // The function takes the output's index from 0, so type 31 becomes output 0 and type 46
        // output 15.
        return GetFXUnitOutputParamPoint(UBYTE(type - METER_FX_UNIT_OUTPUT_1), number);
    }
    if (IsIn(type, 19, 23) || type == METER_TAP_TEMPO || type == METER_PAFL_LEFT || type == METER_PAFL_RIGHT)
    {
        return GetMonitorProcParamPoint(type, number);
    }
    if (IsIn(type, METER_DYNAMICS_FIRST, METER_DYNAMICS_LAST))
    {
        return GetDynamcisParamPoint(type, number);
    }
    // Reached only by type 0 and by types outside 0 to 67, since the ranges above cover 1 to 67
    // without a gap. The range check has traced these types once already.
    DEBUG_ERR_TRACE("Unhandled eMeterType:%d, TypeNumber:%d", int(type), number);
    return 0;
}

UWORD cMeteringUtility::GetInputParamPoint(eMeterType type, UBYTE input)
{
    if (!IsIn(type, 1, 9))
    {
        DEBUG_ERR_TRACE("Unhandled eMeterType:%d, InputChannel:%d", int(type), input);
        return 0;
    }
    // The input wraps at 96 instead of being refused: type 1 with input 100 gives 0x106B + 4 =
    // 0x106F.
    return UWORD(kMeterTypes[type].mMethodOfNumberZero + input % kNumberOfInputs);
}

UWORD cMeteringUtility::GetMixParamPoint(eMeterType type, UBYTE mix)
{
    if (!IsIn(type, 10, 18))
    {
        DEBUG_ERR_TRACE("Unhandled eMeterType:%d, MixNumber:%d", int(type), mix);
        return 0;
    }
    // The mix is added unchecked and must be below 56 on a direct call. The types lie back to
    // back, so 56 on type 10 gives 0x13A3, the first method of type 11.
    return UWORD(kMeterTypes[type].mMethodOfNumberZero + mix);
}

UWORD cMeteringUtility::GetFXChannelProcessingParamPoint(eMeterType type, UBYTE unit)
{
    if (!IsIn(type, 24, 30))
    {
        DEBUG_ERR_TRACE("Unhandled eMeterType:%d, MonitorNumber:%d", int(type), unit);
        return 0;
    }
    return UWORD(kMeterTypes[type].mMethodOfNumberZero + unit);
}

// Methods run through the 16 outputs of one unit before the next unit starts, unlike the other
// groups, where the numbers of one type are adjacent. Unit 2, output 3 is 0x1A39 + 32 + 3 =
// 0x1A5C. Only the unit is checked; an output above 15 would land in the next unit's methods.
UWORD cMeteringUtility::GetFXUnitOutputParamPoint(UBYTE output, UBYTE unit)
{
    if (unit >= kNumberOfFXUnits)
    {
        DEBUG_ERR_TRACE("FX Metering type out of range");
        return 0;
    }
    return UWORD(kFXUnitOutputBase + 16 * unit + output);
}

UWORD cMeteringUtility::GetMonitorProcParamPoint(eMeterType type, UBYTE number)
{
    if (!(IsIn(type, 19, 23) || type == METER_TAP_TEMPO || type == METER_PAFL_LEFT || type == METER_PAFL_RIGHT))
    {
        DEBUG_ERR_TRACE("Unhandled eMeterType:%d, MonitorNumber:%d", int(type), number);
        return 0;
    }
    return UWORD(kMeterTypes[type].mMethodOfNumberZero + number);
}

UWORD cMeteringUtility::GetDynamcisParamPoint(eMeterType type, UBYTE unit)
{
    if (!IsIn(type, METER_DYNAMICS_FIRST, METER_DYNAMICS_LAST))
    {
        DEBUG_ERR_TRACE("Unhandled eMeterType:%d, DynamicsUnit:%d", int(type), unit);
        return 0;
    }
    // Type 50, unit 5 gives 0x1664 + 64 + 5 = 0x16A9. The unit must stay below 32, the spacing
    // between types.
    return UWORD(kDynamicsBase + 32 * (type - METER_DYNAMICS_FIRST) + unit);
}

const char* cMeteringUtility::GetMeterSourceName(eMeterType type)
{
    const sDescribedValue<eMeterType>* const described = FindDescribedValue(PICK_OFF_POINT_DESCRIPTIONS, type);
    return described != nullptr ? described->mDescription.data() : nullptr;
}

// ---------------------------------------------------------------- sMeterPoint

bool sMeterPoint::HasRHSMeterPoint() const
{
    return cMeteringUtility::GetTypeInfo(mType).mRightHandType != METER_TYPE_NONE;
}

// Some pairs are neighbouring numbers of one type, others are two types sharing a number. Type 1,
// number 4 gives type 1, number 5 (step 1); type 27, number 3 gives type 28, number 3 (step 0).
sMeterPoint sMeterPoint::GetRHSMeterPoint() const
{
    const sMeterTypeInfo& info = cMeteringUtility::GetTypeInfo(mType);
    if (info.mRightHandType == METER_TYPE_NONE)
    {
        DEBUG_ERR_TRACE("Cant create a RHS Meter point for eMeterType:%d,  TypeNumber:%d", int(mType), mNumber);
        return sMeterPoint{};
    }
    return sMeterPoint{info.mRightHandType, UBYTE(mNumber + info.mRightHandStep)};
}
