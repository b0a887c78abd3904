#pragma once

// The smaller scene-safe and recall-filter records of the engine's filter set:
// one byte per flag, a set flag keeping a scene recall away from that part of
// the object. Plain values without a lock, like the input and mix records.
#include "Common/StageBox/InputSceneSafeRecallFilter.h"
#include "JVNet/Core/Types.h"

#include <cstring>

// Flag-wise operations shared by every record that is an array of flags.
namespace nSceneSafeFlags
{
inline bool AnyOf(const bool* flags, int count)
{
    for (int i = 0; i < count; ++i)
    {
        if (flags[i])
        {
            return true;
        }
    }
    return false;
}

inline bool AllOf(const bool* flags, int count)
{
    for (int i = 0; i < count; ++i)
    {
        if (!flags[i])
        {
            return false;
        }
    }
    return true;
}

// Never clears a flag.
inline void OrInto(bool* flags, const bool* others, int count)
{
    for (int i = 0; i < count; ++i)
    {
        flags[i] = flags[i] || others[i];
    }
}

inline bool Equal(const bool* flags, const bool* others, int count)
{
    for (int i = 0; i < count; ++i)
    {
        if (flags[i] != others[i])
        {
            return false;
        }
    }
    return true;
}
} // namespace nSceneSafeFlags

template <int tNumberOfFlags>
struct sSceneSafeFlagRecord
{
    static constexpr int kNumberOfFlags = tNumberOfFlags;

    void Reset() { std::memset(mFlags, 0, sizeof(mFlags)); }
    // A position beyond the last reads as clear.
    bool IsSet(int flag) const { return flag >= 0 && flag < kNumberOfFlags && mFlags[flag]; }

    bool AreAnyFiltersSet() const { return nSceneSafeFlags::AnyOf(mFlags, kNumberOfFlags); }
    bool AreAllFiltersSet() const { return nSceneSafeFlags::AllOf(mFlags, kNumberOfFlags); }
    void Or(const sSceneSafeFlagRecord& other) { nSceneSafeFlags::OrInto(mFlags, other.mFlags, kNumberOfFlags); }
    bool operator==(const sSceneSafeFlagRecord& other) const
    {
        return nSceneSafeFlags::Equal(mFlags, other.mFlags, kNumberOfFlags);
    }
    bool operator!=(const sSceneSafeFlagRecord& other) const { return !(*this == other); }

    bool mFlags[tNumberOfFlags] = {};
};

// An FX unit's record: its effect parameters, and the parametric EQ of its FX channel.
struct sFXSceneSafeRecallFilter : sSceneSafeFlagRecord<2>
{
    static constexpr UWORD FX_UNIT = 0;
    static constexpr UWORD FX_PEQ = 1;
};
static_assert(sizeof(sFXSceneSafeRecallFilter) == 2, "one byte per flag");

// An FX send's record.
struct sFXSendSceneSafeRecallFilter : sSceneSafeFlagRecord<29>
{
    static constexpr UWORD NAME_AND_COLOUR = 27;
    static constexpr UWORD SOURCE_POINT = 28;
};
static_assert(sizeof(sFXSendSceneSafeRecallFilter) == 29, "one byte per flag");

// A side of an FX return: the mixer items of an input, and nothing of its own.
struct sFXReturnSceneSafeRecallFilter : sInputSceneSafeRecallFilterBase
{
};
static_assert(sizeof(sFXReturnSceneSafeRecallFilter) == 422, "one byte per flag");

// A DCA group's record.
struct sDCASceneSafeRecallFilter : sSceneSafeFlagRecord<3>
{
    static constexpr UWORD LEVEL = 0;
    static constexpr UWORD MUTE = 1;
    static constexpr UWORD NAME_AND_COLOUR = 2;
};
static_assert(sizeof(sDCASceneSafeRecallFilter) == 3, "one byte per flag");

// The engine's global objects, by byte.
struct sStageBoxOtherSceneSafeRecallFilter : sSceneSafeFlagRecord<35>
{
    static constexpr UWORD CHANNEL_MAPPER = 0; // four bytes: input, insert and output patch bays, sound check
    static constexpr UWORD PORT_B_PLUS = 4;    // + slot 0..1
    static constexpr UWORD OUTPUT_POLARITY = 6;
    static constexpr UWORD TALKBACK_HIGH_PASS_FILTER = 7;
    static constexpr UWORD GANGING = 8;
    static constexpr UWORD EXPANDER_DEVICES = 9;
    static constexpr UWORD DIRECT_OUTPUT_GLOBAL = 10;
    static constexpr UWORD FX_TAP_TEMPO = 11;
    static constexpr UWORD PORT_B_DIGITAL_OUTPUTS = 12;
    static constexpr UWORD AUTOMATIC_MIC_MIXER = 13;
    static constexpr UWORD RTA = 14;
    static constexpr UWORD SOURCE_SELECT_CONTROLLERS = 15; // + controller 0..19
};
static_assert(sizeof(sStageBoxOtherSceneSafeRecallFilter) == 35, "one byte per flag");

// The preamp settings of one input socket: its one flag is both "any" and "all".
struct sIOSceneSafeRecallFilter : sSceneSafeFlagRecord<1>
{
};
static_assert(sizeof(sIOSceneSafeRecallFilter) == 1, "one byte per flag");

// The dynamics processors, one flag each.
struct sDynamicsProcessorsSceneSafeRecallFilter : sSceneSafeFlagRecord<32>
{
};
static_assert(sizeof(sDynamicsProcessorsSceneSafeRecallFilter) == 32, "one byte per flag");
