#pragma once

#include "JVNet/Core/Types.h"

#include <cstddef>

// The parameter points of a dynamics unit: one value each, the same numbering for
// the multiband compressors and the dynamic EQ.
enum eZezovuParamPoint : UBYTE
{
    ZEZOVU_PARAM_POINT_COUNT = 60,
    // Stands for no point at all; never a row of the point table.
    ZEZOVU_NO_PARAM_POINT = 60,
};

// What a point holds; each type has one row of the type table.
enum eZezovuParamType : ULONG
{
    ZEZOVU_PARAM_TYPE_COUNT = 21,
    // The answer for a point that has no type; never a row of the type table.
    ZEZOVU_NO_PARAM_TYPE = 21,
};

enum eZezovuMBCBandSubType : UBYTE
{
    ZEZOVU_MBC_BAND_0 = 0,
    ZEZOVU_MBC_BAND_1 = 1,
    ZEZOVU_MBC_BAND_2 = 2,
    ZEZOVU_MBC_BAND_3 = 3,
    ZEZOVU_MBC_BAND_COUNT = 4,
};

enum eZezovuDynEQBandSubType : UBYTE
{
    ZEZOVU_DYN_EQ_BAND_0 = 0,
    ZEZOVU_DYN_EQ_BAND_1 = 1,
    ZEZOVU_DYN_EQ_BAND_2 = 2,
    ZEZOVU_DYN_EQ_BAND_3 = 3,
    ZEZOVU_DYN_EQ_BAND_COUNT = 4,
};

// Which program a dynamics unit runs; its crossover and band defaults differ.
enum eDynamicsType : UBYTE
{
    DYNAMICS_MBC_FOUR_BAND = 0,
    DYNAMICS_MBC_THREE_BAND = 1,
};

// One row of the type table: the type's name and the raw range of its values.
struct sZezovuParameterType
{
    eZezovuParamType mType;
    char mName[12];
    UWORD mMinimum;
    UWORD mMaximum;
    ULONG mKind;
};
static_assert(sizeof(sZezovuParameterType) == 24, "type record is 24 bytes");
static_assert(offsetof(sZezovuParameterType, mType) == 0, "type number first");
static_assert(offsetof(sZezovuParameterType, mName) == 4, "name after the type number");
static_assert(offsetof(sZezovuParameterType, mMinimum) == 16, "minimum after the name");
static_assert(offsetof(sZezovuParameterType, mMaximum) == 18, "maximum after the minimum");
static_assert(offsetof(sZezovuParameterType, mKind) == 20, "kind last");

// The parameter map of the multiband dynamics programs, shared by the engine's
// dynamics units and the touch screen's dynamics pages. Stateless constant
// tables, so any thread may call it. A point, type or band outside its table is
// answered with a neutral value and an error trace.
class cDynamicsProgramDefines
{
public:
    cDynamicsProgramDefines() = delete;

    static eZezovuParamType GetParamType(eZezovuParamPoint point);
    static sZezovuParameterType GetParameterType(eZezovuParamType type);
    static sZezovuParameterType GetParameterTypeForParamPoint(eZezovuParamPoint point);
    static UWORD GetDefaultValueForParamPoint(eDynamicsType dynamicsType, eZezovuParamPoint point);

    // Band 0 for a point without a compressor band.
    static eZezovuMBCBandSubType GetMBCBandForParamPoint(eZezovuParamPoint point);
    // ZEZOVU_NO_PARAM_POINT for a type without compressor bands or a band past the last.
    static eZezovuParamPoint GetParamPointForMBCBand(eZezovuParamType type, eZezovuMBCBandSubType band);
    // Band 0 for a point without a dynamic-EQ band.
    static eZezovuDynEQBandSubType GetDynEQBandForParamPoint(eZezovuParamPoint point);
    // ZEZOVU_NO_PARAM_POINT for a type without dynamic-EQ bands or a band past the last.
    static eZezovuParamPoint GetParamPointForDynEQBand(eZezovuParamType type, eZezovuDynEQBandSubType band);

    // Raw values in 1/32 steps, rounded toward zero to halves.
    static double GetFromOffsetHalved(UWORD raw);
    // The reverse; a value with no raw form is held to the nearer end of the raw range.
    static UWORD GetToOffsetHalved(double value);

    static UWORD RangeLimitValue(int value, UWORD minimum, UWORD maximum);
};
