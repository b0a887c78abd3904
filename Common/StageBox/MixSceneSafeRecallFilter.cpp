/*
 * Answers whether the parameters of a mix bus are protected, partly or wholly, and does the bulk
 * operations on its flags. The difficulty is that per-bus flags are stored by the mix numbers of
 * the configuration the record was made for (own), while the questions concern the one in force
 * (current). Strips are therefore matched between the two by key, and a mix number is used as a
 * flag offset only after it has been taken from own.
 */
#include "Common/StageBox/MixSceneSafeRecallFilter.h"

#include "Common/StageBox/EngineSceneSafeRecallFilters.h"
#include "Common/StageBox/SceneSafeMixWalk.h"

#include <cstring>

using namespace nSceneSafeMixWalk;

namespace
{
using sMix = sMixSceneSafeRecallFilter;

// The bus must be a mix number of the record's own configuration. The three constants are the
// starts of its flag ranges: bus 5 has its level flag at 13, its on flag at 69 and its pan flag at
// 125.
bool AnyAuxSend(const sMix& record, UBYTE bus, eChannelStripType target)
{
    return AnySend(record, sMix::SEND_LEVEL, sMix::SEND_ON, sMix::SEND_PAN, bus, target);
}
bool AnyMatrixSend(const sMix& record, UBYTE bus, eChannelStripType target)
{
    return AnySend(record, sMix::MATRIX_LEVEL, sMix::MATRIX_ON, sMix::MATRIX_PAN, bus, target);
}
bool AllAuxSend(const sMix& record, UBYTE bus, eChannelStripType target)
{
    return AllSend(record, sMix::SEND_LEVEL, sMix::SEND_ON, sMix::SEND_PAN, bus, target);
}
bool AllMatrixSend(const sMix& record, UBYTE bus, eChannelStripType target)
{
    return AllSend(record, sMix::MATRIX_LEVEL, sMix::MATRIX_ON, sMix::MATRIX_PAN, bus, target);
}

// Every target of the current configuration that passes isTarget must exist
// in the record's own configuration and have all its send flags set there.
template <typename tIsTarget, typename tAll>
bool AllTargets(const sMix& record, const sMixerConfigurationSettings& own,
                const sMixerConfigurationSettings& current, tIsTarget isTarget, tAll all)
{
    bool result = true;
    // The walk's own mix number is ignored because it belongs to current. An aux may be mix 6
    // there and mix 4 in own, and its level flag is then at 8 + 4 = 12.
    ForEachStrip(current, sMix::kNumberOfMixes, [&](UBYTE, sChannelStripKey key) {
        // Once one target has failed, the remaining ones are skipped and cannot turn the result
        // back.
        if (result && isTarget(key.mChannelStripType))
        {
            // Existence is tested first, since a strip missing from own has no mix number that
            // could serve as a flag offset.
            result = own.DoesMixChannelExist(key) &&
                     all(record, own.GetNumberOfMixChannel(key), key.mChannelStripType);
        }
    });
    return result;
}

// The flags that belong to neither a destination nor a DCA: these 13, the 6 * 56 per-bus flags and
// the 24 DCA flags make up the 373. A new single flag has to be added here too, or the test below
// overlooks it.
constexpr UWORD kOwnFlags[] = {sMix::EXTERNAL_INPUT_TRIM, sMix::INSERT,    sMix::PARAMETRIC_EQ,
                               sMix::COMPRESSOR,          sMix::GRAPHIC_EQ, sMix::LEVEL,
                               sMix::MUTE,                sMix::PAN,        sMix::MAIN_ON,
                               sMix::WEDGE_IEM,           sMix::DELAY,      sMix::NAME_AND_COLOUR,
                               sMix::SOURCE_POINT};
} // namespace

void sMixSceneSafeRecallFilter::Reset()
{
    std::memset(mFlags, 0, sizeof(mFlags));
}

bool sMixSceneSafeRecallFilter::AreAnyFiltersSet() const
{
    return nSceneSafeFlags::AnyOf(mFlags, kNumberOfFlags);
}

bool sMixSceneSafeRecallFilter::AreAnyFiltersSet(sChannelStripKey key, const sMixerConfigurationSettings& own,
                                                 const sMixerConfigurationSettings& current) const
{
    if (IsFXSend(key.mChannelStripType) || key.mChannelStripType == FX_RETURN_CHANNEL)
    {
        return false;
    }
    for (UWORD flag : kOwnFlags)
    {
        if (IsSet(flag))
        {
            return true;
        }
    }
    bool found = false;
    ForEachStrip(own, kNumberOfMixes, [&](UBYTE mix, sChannelStripKey target) {
        // A destination that is gone from the current configuration does not count, even if its
        // flags are still set.
        if (found || !current.DoesMixChannelExist(target))
        {
            return;
        }
        const eChannelStripType type = target.mChannelStripType;
        found = (IsGroup(key.mChannelStripType) && IsSend(type) && AnyAuxSend(*this, mix, type)) ||
                (IsMatrix(type) && AnyMatrixSend(*this, mix, type));
    });
    return found || nSceneSafeFlags::AnyOf(mFlags + DCA_MEMBERSHIP, kNumberOfDCAs);
}

bool sMixSceneSafeRecallFilter::AreAllFiltersSet(sChannelStripKey key, const sMixerConfigurationSettings& own,
                                                 const sMixerConfigurationSettings& current) const
{
    const eChannelStripType type = key.mChannelStripType;
    const bool group = IsGroup(type);
    // The first test covers positions 0 to 6 as one run, from the external trim to the mute, so it
    // depends on their order. Pan is required of groups only, main on only of groups while there
    // is a main mix, and the source point only of sends.
    if (!nSceneSafeFlags::AllOf(mFlags + EXTERNAL_INPUT_TRIM, MUTE + 1) ||
        (group && !(IsSet(PAN) && (current.mMainMixMode == nMixerConfig::NONE || IsSet(MAIN_ON)))) ||
        !(IsSet(WEDGE_IEM) && IsSet(DELAY) && IsSet(NAME_AND_COLOUR)) || (IsSend(type) && !IsSet(SOURCE_POINT)))
    {
        return false;
    }
    if (group && !AllTargets(*this, own, current, IsSend, AllAuxSend))
    {
        return false;
    }
    if (!IsMatrix(type) && !AllTargets(*this, own, current, IsMatrix, AllMatrixSend))
    {
        return false;
    }
    return nSceneSafeFlags::AllOf(mFlags + DCA_MEMBERSHIP, kNumberOfDCAs);
}

bool sMixSceneSafeRecallFilter::AreAllMixFiltersSet(sChannelStripKey target, UBYTE senderMixNumber,
                                                    const sMixerConfigurationSettings& own,
                                                    const sMixerConfigurationSettings& current) const
{
    // The sender is numbered in the current configuration, so its key has to be found there before
    // own can be asked about it.
    const sChannelStripKey sender = current.GetChannelStripKeyFromMixNumber(senderMixNumber);
    const eChannelStripType senderType = current.GetChannelStripTypeFromMixNumber(senderMixNumber);
    const eChannelStripType type = target.mChannelStripType;
    if (senderType == NO_CHANNEL || !own.DoesMixChannelExist(sender) || !own.DoesMixChannelExist(target))
    {
        return true;
    }
    const UBYTE bus = own.GetNumberOfMixChannel(target);
    if (IsSend(type))
    {
        // Only groups feed auxes and FX sends; for other senders there is nothing to protect,
        // which counts as protected.
        return !IsGroup(senderType) || AllAuxSend(*this, bus, type);
    }
    if (IsMatrix(type))
    {
        return IsMatrix(senderType) || AllMatrixSend(*this, bus, type);
    }
    return true;
}

void sMixSceneSafeRecallFilter::ResetMixDependentSafes()
{
    // Clears 343 - 8 + 1 = 336 bytes in one run, which needs the six per-bus ranges to stay
    // adjacent.
    std::memset(mFlags + kFirstMixDependentFlag, 0, kLastMixDependentFlag - kFirstMixDependentFlag + 1);
}

void sMixSceneSafeRecallFilter::Or(const sMixSceneSafeRecallFilter& other)
{
    nSceneSafeFlags::OrInto(mFlags, other.mFlags, kNumberOfFlags);
}

bool sMixSceneSafeRecallFilter::operator==(const sMixSceneSafeRecallFilter& other) const
{
    return nSceneSafeFlags::Equal(mFlags, other.mFlags, kNumberOfFlags);
}
