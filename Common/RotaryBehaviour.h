#pragma once

// How an endless encoder's detent counts move a 16-bit control value between
// a minimum and a maximum: the number of value steps a movement is worth
// follows the size of the range and the speed of the turn, the fraction of a
// step left over is carried to the next movement in a remainder the caller
// keeps (one per encoder), and a level-type control's minimum travels as 0.
// Stateless; any thread.
#include "JVNet/Core/Types.h"

class cRotaryBehaviour
{
public:
    // One movement's worth: the delta given, the value steps (never negative), the remainder left and
    // whether the caller moves the value at all.
    struct sDeltaResult
    {
        SWORD mDelta = 0;
        SLONG mSteps = 0;
        SWORD mRemainder = 0;
        bool mApply = false;
    };
    // A new value, or none (0) when the movement changes nothing.
    struct sAdjusted
    {
        UWORD mValue = 0;
        bool mChanged = false;
    };

    static constexpr UWORD kSmallRangeTop = 135;
    static constexpr UWORD kMidRangeTop = 511;

    static sDeltaResult ApplyDelta(SWORD delta, UWORD range, SWORD remainder, bool useMidRange, bool slowTurnFine);
    static sDeltaResult ApplyDeltaForSmallRange(SWORD delta, UWORD range, SWORD remainder, bool slowTurnFine);
    static sDeltaResult ApplyDeltaForMidRange(SWORD delta, UWORD range, SWORD remainder);
    static sDeltaResult ApplyDeltaForLargeRange(UWORD range, SWORD delta);
    // Moves value by steps in the direction of delta within [minimum, maximum], at least one step
    // unless the value already sits at the limit it moves towards.
    static UWORD ApplyRawModifierInt(SWORD delta, SLONG steps, UWORD value, UWORD minimum, UWORD maximum);
    // The whole encoder tick; remainder is carried through.
    static sAdjusted AdjustDeltaValue(UWORD value, SBYTE delta, UWORD minimum, UWORD maximum, SWORD& remainder,
                                      bool levelType);
    // When enabled and delta is not 0, value moves by delta times step within [minimum, maximum].
    // Returns the encoded value.
    static UWORD AdjustValue(UWORD& value, bool enabled, UWORD minimum, UWORD maximum, SBYTE delta, UWORD step,
                             bool levelType);
    static UWORD EncodeLevelTypeValue(UWORD value, UWORD minimum, bool levelType)
    {
        return levelType && value == minimum ? 0 : value;
    }
    static UWORD DecodeLevelTypeValue(UWORD value, UWORD minimum, bool levelType)
    {
        return levelType && value == 0 ? minimum : value;
    }
};
