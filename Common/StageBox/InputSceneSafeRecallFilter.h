#pragma once

// The scene-safe and recall-filter flags of one input channel: a set flag keeps
// a scene recall away from that group of the channel's parameters. The engine
// mixers also keep one base record per channel as their change record, in
// which a set flag means "changed since tracking began". Plain values without
// a lock; every holder reads and writes its own copy on its own thread.
#include "JVNet/Core/Types.h"

// The flags of an input's (or an FX return's) mixer items.
struct sInputSceneSafeRecallFilterBase
{
    static constexpr int kNumberOfFlags = 422;
    static constexpr UBYTE kNumberOfMixes = 56;
    static constexpr UBYTE kNumberOfDCAs = 24;

    // Flag positions; the per-bus ones are followed by the bus's mix number,
    // the membership one by the DCA number.
    static constexpr UWORD LEVEL = 0; // main level, LFE send, non-LFE level
    static constexpr UWORD MUTE = 1;
    static constexpr UWORD PAN = 2;            // image controls, LCR mode, divergence
    static constexpr UWORD GROUP_ASSIGN = 3;   // + m
    static constexpr UWORD SEND_LEVEL = 59;    // + m: level and pre switch to an aux or FX send
    static constexpr UWORD SEND_ON = 115;      // + m
    static constexpr UWORD SEND_PAN = 171;     // + m
    static constexpr UWORD MATRIX_LEVEL = 227; // + m: level and pre switch to a matrix
    static constexpr UWORD MATRIX_ON = 283;    // + m
    static constexpr UWORD MATRIX_PAN = 339;   // + m
    static constexpr UWORD MAIN_ON = 395;      // main on and main mono on
    static constexpr UWORD WEDGE_IEM = 396;
    static constexpr UWORD DCA_MEMBERSHIP = 397; // + d
    static constexpr UWORD NAME_AND_COLOUR = 421;

    sInputSceneSafeRecallFilterBase() { Reset(); }

    void Reset();
    bool AreAnyFiltersSet() const;

    // A position beyond the last reads as clear.
    bool IsSet(int flag) const { return flag >= 0 && flag < kNumberOfFlags && mFlags[flag]; }

    bool mFlags[kNumberOfFlags];
};
static_assert(sizeof(sInputSceneSafeRecallFilterBase) == 422, "one byte per flag");

// An input channel's record: the mixer items and the flags of its processing
// blocks.
struct sInputSceneSafeRecallFilter : public sInputSceneSafeRecallFilterBase
{
    static constexpr int kNumberOfProcessingFlags = 10;
    // Positions of the processing flags, counted on from the mixer items.
    static constexpr UWORD TRIM = 422;
    static constexpr UWORD STEREO_IMAGE = 423;
    static constexpr UWORD PREAMP_MODEL = 424;
    static constexpr UWORD FILTERS = 425;
    static constexpr UWORD INSERTS = 426;
    static constexpr UWORD PARAMETRIC_EQ = 427;
    static constexpr UWORD GATE = 428;
    static constexpr UWORD COMPRESSOR = 429;
    static constexpr UWORD DELAY = 430;
    static constexpr UWORD DIRECT_OUTPUT = 431;

    sInputSceneSafeRecallFilter() { Reset(); }

    void Reset();

    bool mProcessingFlags[kNumberOfProcessingFlags];
};
static_assert(sizeof(sInputSceneSafeRecallFilter) == 432, "one byte per flag");
