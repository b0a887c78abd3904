#pragma once

// The scene-safe and recall-filter flags of one mix bus: a set flag keeps a
// scene recall away from that group of the bus's parameters. The mix mixer
// also keeps one record per bus as its change record, in which a set flag
// means "changed since tracking began". A stereo bus uses the record of its
// left mix number. Plain values without a lock, like the input records.
#include "JVNet/Core/Types.h"

struct sChannelStripKey;
struct sMixerConfigurationSettings;

struct sMixSceneSafeRecallFilter
{
    static constexpr int kNumberOfFlags = 373;
    static constexpr UBYTE kNumberOfMixes = 56;
    static constexpr UBYTE kNumberOfDCAs = 24;

    // Flag positions; the per-bus ones are followed by the destination's mix
    // number, the membership one by the DCA number.
    static constexpr UWORD EXTERNAL_INPUT_TRIM = 0;
    static constexpr UWORD INSERT = 1;
    static constexpr UWORD PARAMETRIC_EQ = 2;
    static constexpr UWORD COMPRESSOR = 3; // with its side-chain source
    static constexpr UWORD GRAPHIC_EQ = 4;
    static constexpr UWORD LEVEL = 5; // master level, LFE send, non-LFE level
    static constexpr UWORD MUTE = 6;
    static constexpr UWORD PAN = 7;            // image controls, LCR mode, divergence, output balance
    static constexpr UWORD SEND_LEVEL = 8;     // + m: level and pre switch to an aux or FX send
    static constexpr UWORD SEND_ON = 64;       // + m
    static constexpr UWORD SEND_PAN = 120;     // + m
    static constexpr UWORD MATRIX_LEVEL = 176; // + m: level and pre switch to a matrix
    static constexpr UWORD MATRIX_ON = 232;    // + m
    static constexpr UWORD MATRIX_PAN = 288;   // + m
    static constexpr UWORD MAIN_ON = 344;      // main on and main mono on
    static constexpr UWORD WEDGE_IEM = 345;
    static constexpr UWORD DCA_MEMBERSHIP = 346; // + d
    static constexpr UWORD DELAY = 370;
    static constexpr UWORD NAME_AND_COLOUR = 371;
    static constexpr UWORD SOURCE_POINT = 372;

    static constexpr UWORD kFirstMixDependentFlag = SEND_LEVEL;
    static constexpr UWORD kLastMixDependentFlag = MATRIX_PAN + kNumberOfMixes - 1;

    sMixSceneSafeRecallFilter() { Reset(); }

    void Reset();
    // Any of the 373 flags, whatever the configuration.
    bool AreAnyFiltersSet() const;
    // Whether anything of the mix with that key is protected under the current
    // configuration; per-bus flags are read by the record's own configuration.
    bool AreAnyFiltersSet(sChannelStripKey key, const sMixerConfigurationSettings& own,
                          const sMixerConfigurationSettings& current) const;
    bool AreAllFiltersSet(sChannelStripKey key, const sMixerConfigurationSettings& own,
                          const sMixerConfigurationSettings& current) const;
    // Asked of a sender's record: whether its sends into the target are all
    // protected; senders that cannot send there need nothing.
    bool AreAllMixFiltersSet(sChannelStripKey target, UBYTE senderMixNumber, const sMixerConfigurationSettings& own,
                             const sMixerConfigurationSettings& current) const;
    // Clears the per-bus flags (positions 8..343).
    void ResetMixDependentSafes();
    void Or(const sMixSceneSafeRecallFilter& other);
    bool operator==(const sMixSceneSafeRecallFilter& other) const;
    bool operator!=(const sMixSceneSafeRecallFilter& other) const { return !(*this == other); }

    // A position beyond the last reads as clear.
    bool IsSet(int flag) const { return flag >= 0 && flag < kNumberOfFlags && mFlags[flag]; }

    bool mFlags[kNumberOfFlags];
};
static_assert(sizeof(sMixSceneSafeRecallFilter) == 373, "one byte per flag");
