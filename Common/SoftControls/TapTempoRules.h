#pragma once

// What a tap-tempo key needs to know of the FX engine's tap-delay programs:
// which FX-unit parameters carry the program type, delay times and switches,
// how to read the switches, the delay-time range and the tap meters. The FX
// engine lives in a layer above this one, so it installs its look-ups at
// start-up, before any key is built; read-only afterwards, from any thread.
// Without rules a key acts in global mode only and makes no FX-unit links.
#include "JVNet/Core/Types.h"

struct sTapTempoRules
{
    // Programs are the FX engine's program numbers (0 for none).
    UWORD (*mProgramTypeParameter)(UBYTE unit);
    UWORD (*mDelayParameter)(SLONG program, UBYTE unit, bool left);
    UWORD (*mLinkedParameter)(SLONG program, UBYTE unit);
    UWORD (*mLockedToGlobalParameter)(SLONG program, UBYTE unit);
    UWORD (*mBPMModeParameter)(SLONG program, UBYTE unit);
    bool (*mHasTapDelayParameter)(SLONG program);
    bool (*mHasTapDelayMeter)(SLONG program);
    bool (*mIsLinked)(SLONG program, UWORD value);
    bool (*mIsLockedToGlobal)(SLONG program, UWORD value);
    bool (*mIsBPMMode)(SLONG program, UWORD value);
    UWORD (*mDelayMinimum)(SLONG program, bool left);
    UWORD (*mDelayMaximum)(SLONG program, bool left);
    SWORD (*mMeterOnThreshold)(SLONG program);
    // The metering repeater's parameter of a meter point for a unit; 0 when there is none.
    UWORD (*mMeterParameter)(UBYTE point, UBYTE unit);
};

class cTapTempoRules
{
public:
    cTapTempoRules() = delete;

    // The rules stay the caller's and must outlive every key; null removes them.
    static void Install(const sTapTempoRules* rules);
    static const sTapTempoRules* Get();
};
