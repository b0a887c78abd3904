#pragma once

// The scene-safe and recall-filter flags of one input channel: a set flag keeps
// a scene recall away from that group of the channel's parameters. The engine
// mixers also keep one base record per channel as their change record, in
// which a set flag means "changed since tracking began". Plain values without
// a lock; every holder reads and writes its own copy on its own thread.
#include "JVNet/Core/Types.h"

struct sMixerConfigurationSettings;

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

    static constexpr UWORD kFirstMixDependentFlag = GROUP_ASSIGN;
    static constexpr UWORD kLastMixDependentFlag = MATRIX_PAN + kNumberOfMixes - 1;

    sInputSceneSafeRecallFilterBase() { Reset(); }

    void Reset();
    // Any of the 422 flags, whatever the configuration.
    bool AreAnyFiltersSet() const;
    // Whether anything is protected under the current configuration, reading
    // the per-bus flags by the mix numbers of the configuration the record was
    // made for (its set's).
    bool AreAnyFiltersSet(const sMixerConfigurationSettings& own, const sMixerConfigurationSettings& current) const;
    // Whether every parameter that exists under the current configuration is protected.
    bool AreAllFiltersSet(const sMixerConfigurationSettings& own, const sMixerConfigurationSettings& current) const;
    // Whether every send of this channel into the mix with that number in the
    // current configuration is protected; a mix unknown to the record's own
    // configuration needs nothing.
    bool AreAllMixFiltersSet(UBYTE mixNumber, const sMixerConfigurationSettings& own,
                             const sMixerConfigurationSettings& current) const;
    // Clears the per-bus flags (positions 3..394).
    void ResetMixDependentSafes();
    void Or(const sInputSceneSafeRecallFilterBase& other);
    bool operator==(const sInputSceneSafeRecallFilterBase& other) const;
    bool operator!=(const sInputSceneSafeRecallFilterBase& other) const { return !(*this == other); }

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

    static constexpr int kNumberOfAllFlags = kNumberOfFlags + kNumberOfProcessingFlags;

    sInputSceneSafeRecallFilter() { Reset(); }

    void Reset();
    using sInputSceneSafeRecallFilterBase::AreAnyFiltersSet;
    // The mixer items' test, or the trim, the stereo image while stereo, or any processing block.
    bool AreAnyFiltersSet(const sMixerConfigurationSettings& own, const sMixerConfigurationSettings& current,
                          bool stereo) const;
    // The mixer items' test and every processing flag; the stereo image only while stereo.
    bool AreAllFiltersSet(const sMixerConfigurationSettings& own, const sMixerConfigurationSettings& current,
                          bool stereo) const;
    void Or(const sInputSceneSafeRecallFilter& other);
    bool operator==(const sInputSceneSafeRecallFilter& other) const;
    bool operator!=(const sInputSceneSafeRecallFilter& other) const { return !(*this == other); }

    // Positions 0..431, the processing ones included; a position beyond reads as clear.
    bool IsSet(int flag) const { return flag >= 0 && flag < kNumberOfAllFlags && FlagAt(flag); }
    bool& FlagAt(int flag) { return flag < kNumberOfFlags ? mFlags[flag] : mProcessingFlags[flag - kNumberOfFlags]; }
    bool FlagAt(int flag) const
    {
        return flag < kNumberOfFlags ? mFlags[flag] : mProcessingFlags[flag - kNumberOfFlags];
    }

    bool mProcessingFlags[kNumberOfProcessingFlags];
};
static_assert(sizeof(sInputSceneSafeRecallFilter) == 432, "one byte per flag");
