#pragma once

// The vocabulary of the soft rotaries: the functions a rotary can be given,
// grouped as the setup page offers them, each function's wording and LED
// colour, the parameters of each effect a rotary can drive, and the control of
// one compressor model that stands for a generic compressor control. Constant
// tables, filled before any page exists; static members only, any thread.
#include "Common/StageBox/RGBLEDColours.h"
#include "Common/TouchScreen/FXUnits/FXUnitTypes.h"
#include "Surface/Core/SoftRotaries/SoftRotaryTypes.h"

#include <QString>

// One function a rotary can be given, as a list offers it.
struct sRotaryFunctionEntry
{
    const char* mDescription;
    nSoftRotary::eControlType mControlType;
};

// A constant list of functions, in the order it is offered.
struct sRotaryFunctionTable
{
    const sRotaryFunctionEntry* mEntries;
    int mCount;

    const sRotaryFunctionEntry* begin() const { return mEntries; }
    const sRotaryFunctionEntry* end() const { return mEntries + mCount; }
};

class cSoftRotaryFunctionLookup
{
public:
    // The compressor models, in the numbering the channel selector and the intermediates report.
    static constexpr int kNumberOfCompressorTypes = 10;
    // The effect types 1..19 may have a list of rotary parameters.
    static constexpr int kNumberOfFXLists = 19;

    static const sRotaryFunctionTable mMiscFunctionLookup;
    static const sRotaryFunctionTable mPreampFunctionLookpup;
    static const sRotaryFunctionTable mFilterFunctionLookpup;
    static const sRotaryFunctionTable mGateFunctionLookup;
    static const sRotaryFunctionTable mComp16TLookup;
    static const sRotaryFunctionTable mComp16VULookup;
    static const sRotaryFunctionTable mDuckerLookup;
    static const sRotaryFunctionTable mManPeakRMSLookup;
    static const sRotaryFunctionTable mCompMightyLookup;
    static const sRotaryFunctionTable mOptoLookup;
    static const sRotaryFunctionTable mSelvundLookup;
    static const sRotaryFunctionTable m1176Lookup;
    static const sRotaryFunctionTable mBUSLookup;
    // One per effect; each entry an FX parameter slot (SRCT_FX_PARAMETER_0..5).
    static const sRotaryFunctionTable mSMRFunctionLookup;
    static const sRotaryFunctionTable mStereoTapDelay;
    static const sRotaryFunctionTable mFlanger;
    static const sRotaryFunctionTable mChorus;
    static const sRotaryFunctionTable mDoubler;
    static const sRotaryFunctionTable mSymph;
    static const sRotaryFunctionTable mSubHarmonicSynth;
    static const sRotaryFunctionTable mGatedVerb;
    static const sRotaryFunctionTable mPhaser;
    static const sRotaryFunctionTable mDeeser;
    static const sRotaryFunctionTable mTransientController;
    static const sRotaryFunctionTable mBBDelay;
    static const sRotaryFunctionTable mEcho;
    // An empty rack's one entry: no wording, unused.
    static const sRotaryFunctionTable mNone;

    // The row of generic functions (attack, release, ratio, threshold, gain) that holds the type
    // gives that row's control for the model; a type in no row comes back unchanged, traced. A
    // model outside 0..9 has no control: 0 (a model number is a byte from the network).
    static nSoftRotary::eControlType GetCompressorControl(int compressorType, nSoftRotary::eControlType type);
    // Off for any type outside 1..53.
    static eRGBLEDColours GetColourFromControlType(nSoftRotary::eControlType type);
    // The wording of the first list that holds the type, the effect's list last; empty when none
    // does (the effect type chooses which effect's parameter an FX slot names).
    static QString GetDescriptionFromControlType(nSoftRotary::eControlType type, eFXUnitType fxUnitType);
    // The six FX parameter slots, 48..53.
    static bool IsFXType(nSoftRotary::eControlType type);
    // The effect's rotary parameters; null outside 1..19 and for the effects without any (10..15).
    static const sRotaryFunctionTable* GetFXList(eFXUnitType fxUnitType);
};
