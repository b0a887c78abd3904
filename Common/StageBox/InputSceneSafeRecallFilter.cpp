/*
 * Answers whether any or all scene-safe flags of an input are set, and merges, compares and clears
 * them. The per-bus flags are laid out by the bus numbers of the record's own mixer configuration,
 * while the current configuration decides which buses count. The queries therefore match strips by
 * key and look the flags up at the own bus number. The derived record adds the processing flags in
 * a second array and calls the base for the rest.
 */
#include "Common/StageBox/InputSceneSafeRecallFilter.h"

#include "Common/StageBox/EngineSceneSafeRecallFilters.h"
#include "Common/StageBox/SceneSafeMixWalk.h"

#include <cstring>

using namespace nSceneSafeMixWalk;

namespace
{
using sBase = sInputSceneSafeRecallFilterBase;

// The per-bus flags of one target, at bus b, by the target's type.
bool AnyTowards(const sBase& record, eChannelStripType type, UBYTE bus)
{
    // A group has a single assign flag per bus, so "any" and "all" agree for it; sends and
    // matrices have level, on and pan flags.
    if (IsGroup(type))
    {
        return record.IsSet(sBase::GROUP_ASSIGN + bus);
    }
    if (IsSend(type))
    {
        return AnySend(record, sBase::SEND_LEVEL, sBase::SEND_ON, sBase::SEND_PAN, bus, type);
    }
    if (IsMatrix(type))
    {
        return AnySend(record, sBase::MATRIX_LEVEL, sBase::MATRIX_ON, sBase::MATRIX_PAN, bus, type);
    }
    return false;
}

// Other types carry no per-bus flags, so they need nothing.
bool AllTowards(const sBase& record, eChannelStripType type, UBYTE bus)
{
    if (IsGroup(type))
    {
        return record.IsSet(sBase::GROUP_ASSIGN + bus);
    }
    if (IsSend(type))
    {
        return AllSend(record, sBase::SEND_LEVEL, sBase::SEND_ON, sBase::SEND_PAN, bus, type);
    }
    if (IsMatrix(type))
    {
        return AllSend(record, sBase::MATRIX_LEVEL, sBase::MATRIX_ON, sBase::MATRIX_PAN, bus, type);
    }
    return true;
}

// Lets AreAllFiltersSet pass over strips without per-bus flags before it asks whether the own
// configuration has them.
bool HasPerBusFlags(eChannelStripType type)
{
    return IsGroup(type) || IsSend(type) || IsMatrix(type);
}
} // namespace

void sInputSceneSafeRecallFilterBase::Reset()
{
    std::memset(mFlags, 0, sizeof(mFlags));
}

bool sInputSceneSafeRecallFilterBase::AreAnyFiltersSet() const
{
    return nSceneSafeFlags::AnyOf(mFlags, kNumberOfFlags);
}

bool sInputSceneSafeRecallFilterBase::AreAnyFiltersSet(const sMixerConfigurationSettings& own,
                                                       const sMixerConfigurationSettings& current) const
{
    if (IsSet(LEVEL) || IsSet(MUTE) || IsSet(PAN) || IsSet(MAIN_ON) || IsSet(WEDGE_IEM) || IsSet(NAME_AND_COLOUR))
    {
        return true;
    }
    bool found = false;
    ForEachStrip(own, kNumberOfMixes, [&](UBYTE mix, sChannelStripKey key) {
        // The walk goes over the own configuration, so mix is already the right flag position.
        // Flags of a strip that the current configuration lacks are ignored, even if set. Once
        // found is true, the remaining strips are not tested.
        found = found || (current.DoesMixChannelExist(key) && AnyTowards(*this, key.mChannelStripType, mix));
    });
    return found || nSceneSafeFlags::AnyOf(mFlags + DCA_MEMBERSHIP, kNumberOfDCAs);
}

bool sInputSceneSafeRecallFilterBase::AreAllFiltersSet(const sMixerConfigurationSettings& own,
                                                       const sMixerConfigurationSettings& current) const
{
    // The main assign flag is required only if the current configuration has a main mix; without
    // one, a clear MAIN_ON does not spoil the answer.
    if (!(IsSet(LEVEL) && IsSet(MUTE) && IsSet(PAN) && IsSet(WEDGE_IEM) && IsSet(NAME_AND_COLOUR)) ||
        (current.mMainMixMode != nMixerConfig::NONE && !IsSet(MAIN_ON)))
    {
        return false;
    }
    bool all = true;
    ForEachStrip(current, kNumberOfMixes, [&](UBYTE, sChannelStripKey key) {
        if (all && HasPerBusFlags(key.mChannelStripType))
        {
            // The walk now goes over the current configuration, so the bus number must be
            // translated. If a strip is bus 8 in own and bus 12 in current, its flags are at
            // offset 8. A strip that own lacks has no flags here and makes the answer false.
            all = own.DoesMixChannelExist(key) &&
                  AllTowards(*this, key.mChannelStripType, own.GetNumberOfMixChannel(key));
        }
    });
    return all && nSceneSafeFlags::AllOf(mFlags + DCA_MEMBERSHIP, kNumberOfDCAs);
}

bool sInputSceneSafeRecallFilterBase::AreAllMixFiltersSet(UBYTE mixNumber, const sMixerConfigurationSettings& own,
                                                          const sMixerConfigurationSettings& current) const
{
    const sChannelStripKey key = current.GetChannelStripKeyFromMixNumber(mixNumber);
    // With no strip at this number, or one that own lacks, there is nothing to require and the
    // answer is true. AreAllFiltersSet, in contrast, answers false for a strip with per-bus flags
    // that own lacks.
    if (key.mChannelStripType == NO_CHANNEL || !own.DoesMixChannelExist(key))
    {
        return true;
    }
    return AllTowards(*this, key.mChannelStripType, own.GetNumberOfMixChannel(key));
}

void sInputSceneSafeRecallFilterBase::ResetMixDependentSafes()
{
    // Both ends of the range are included, hence the + 1. Flags outside it keep their values.
    std::memset(mFlags + kFirstMixDependentFlag, 0, kLastMixDependentFlag - kFirstMixDependentFlag + 1);
}

void sInputSceneSafeRecallFilterBase::Or(const sInputSceneSafeRecallFilterBase& other)
{
    nSceneSafeFlags::OrInto(mFlags, other.mFlags, kNumberOfFlags);
}

bool sInputSceneSafeRecallFilterBase::operator==(const sInputSceneSafeRecallFilterBase& other) const
{
    return nSceneSafeFlags::Equal(mFlags, other.mFlags, kNumberOfFlags);
}

void sInputSceneSafeRecallFilter::Reset()
{
    // The base clears only mFlags, so the processing flags need their own memset.
    sInputSceneSafeRecallFilterBase::Reset();
    std::memset(mProcessingFlags, 0, sizeof(mProcessingFlags));
}

bool sInputSceneSafeRecallFilter::AreAnyFiltersSet(const sMixerConfigurationSettings& own,
                                                   const sMixerConfigurationSettings& current, bool stereo) const
{
    // Processing flag numbers continue after those of the base, so kNumberOfFlags is subtracted to
    // index mProcessingFlags. The stereo image flag counts only for a stereo input.
    return sInputSceneSafeRecallFilterBase::AreAnyFiltersSet(own, current) || IsSet(TRIM) ||
           (stereo && IsSet(STEREO_IMAGE)) ||
           nSceneSafeFlags::AnyOf(mProcessingFlags + (PREAMP_MODEL - kNumberOfFlags), DIRECT_OUTPUT - PREAMP_MODEL + 1);
}

bool sInputSceneSafeRecallFilter::AreAllFiltersSet(const sMixerConfigurationSettings& own,
                                                   const sMixerConfigurationSettings& current, bool stereo) const
{
    // For a mono input the stereo image flag is not required, so leaving it clear does not prevent
    // a true answer.
    return sInputSceneSafeRecallFilterBase::AreAllFiltersSet(own, current) && IsSet(TRIM) &&
           (!stereo || IsSet(STEREO_IMAGE)) &&
           nSceneSafeFlags::AllOf(mProcessingFlags + (PREAMP_MODEL - kNumberOfFlags), DIRECT_OUTPUT - PREAMP_MODEL + 1);
}

void sInputSceneSafeRecallFilter::Or(const sInputSceneSafeRecallFilter& other)
{
    sInputSceneSafeRecallFilterBase::Or(other);
    nSceneSafeFlags::OrInto(mProcessingFlags, other.mProcessingFlags, kNumberOfProcessingFlags);
}

bool sInputSceneSafeRecallFilter::operator==(const sInputSceneSafeRecallFilter& other) const
{
    // Compares the raw flags without a configuration, so two records differ even if the only
    // difference is a flag for a bus not in use.
    return sInputSceneSafeRecallFilterBase::operator==(other) &&
           nSceneSafeFlags::Equal(mProcessingFlags, other.mProcessingFlags, kNumberOfProcessingFlags);
}
