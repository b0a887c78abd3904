// The whole-set tests of the engine filter set and its fitting to a new
// mixer configuration.
#include "Common/StageBox/InputStereoConfiguration.h"
#include "Common/StageBox/SceneSafeMixWalk.h"
#include "Common/StageBox/StageBoxSceneSafesOrRecallFilter.h"

#include <algorithm>
#include <cstring>
#include <iterator>

using namespace nSceneSafeMixWalk;

namespace
{
using cFilter = cStageBoxSceneSafesOrRecallFilter;
using sInput = sInputSceneSafeRecallFilterBase;
using sMix = sMixSceneSafeRecallFilter;

// Inputs pair up as 0/1, 2/3 and so on, the odd one being the right side: input 5 is the right of
// pair 2. The input is not range checked here, so callers must keep it below the number of inputs.
bool IsRightOfStereoPair(UBYTE input, const sInputConfigurationSettings& inputs)
{
    return input % 2 == 1 && inputs.mIsStereo[input / 2];
}

bool IsStereoPair(UBYTE input, const sInputConfigurationSettings& inputs)
{
    return inputs.mIsStereo[input / 2];
}

// Calls f(input) for the tested inputs that carry a record of their own.
template <typename tFunction>
bool AllInputs(const sInputConfigurationSettings& inputs, tFunction f)
{
    // Stops at the first input for which f gives false. A caller looking for any match therefore
    // passes a negated test and reads a false result as "found".
    for (UBYTE input = 0; input < cFilter::kNumberOfTestedInputs; ++input)
    {
        if (!IsRightOfStereoPair(input, inputs) && !f(input))
        {
            return false;
        }
    }
    return true;
}

// Left sides of FX returns 1..12.
template <typename tFunction>
bool AllLeftFXReturns(tFunction f)
{
    // Returns lie as left and right records in turn, so the even records 0 to 22 are the twelve
    // left sides; right sides and records from 24 on are not visited.
    for (UBYTE record = 0; record <= 22; record += 2)
    {
        if (!f(record))
        {
            return false;
        }
    }
    return true;
}

template <typename tRecord>
bool AnyOfRecords(const tRecord* records, int count)
{
    // A count of 0 gives false, which is what a configuration without FX sends needs.
    return std::any_of(records, records + count, [](const tRecord& r) { return r.AreAnyFiltersSet(); });
}
} // namespace

bool cStageBoxSceneSafesOrRecallFilter::operator==(const cStageBoxSceneSafesOrRecallFilter& other) const
{
    const UBYTE* mine = GetBytes();
    const UBYTE* others = other.GetBytes();
    for (size_t index = 0; index < std::size(kSections); ++index)
    {
        const sSection& section = kSections[index];
        // The configuration's bytes are left out of the comparison; its own operator== decides on
        // it at the end, after the flag sections have matched.
        if (index != kMixerConfigurationSection &&
            std::memcmp(mine + section.mStart, others + section.mStart, section.mRecordSize * section.mCount) != 0)
        {
            return false;
        }
    }
    return mMixerConfiguration == other.mMixerConfiguration;
}

// Works from the set's own configuration (own) towards the current one, because the per-bus flags
// are numbered by the former while the question is about the latter. It returns early if an input
// has a flag; the other families follow in one short-circuit chain.
bool cStageBoxSceneSafesOrRecallFilter::AreAnyFiltersSet(const sMixerConfigurationSettings& current,
                                                         const sInputConfigurationSettings& inputs) const
{
    const sMixerConfigurationSettings& own = mMixerConfiguration;
    if (!AllInputs(inputs, [&](UBYTE i) {
            return !mInputSceneSafeRecallFilters[i].AreAnyFiltersSet(own, current, IsStereoPair(i, inputs));
        }))
    {
        return true;
    }
    bool found = false;
    ForEachStrip(own, kNumberOfTestedMixes, [&](UBYTE, sChannelStripKey key) {
        // The callback returns nothing and so cannot end the walk; once found is set, the
        // remaining strips are passed over and cannot overwrite it. The strip must exist in the
        // current configuration before its number is asked for.
        if (!found && current.DoesMixChannelExist(key))
        {
            const UBYTE mix = current.GetNumberOfMixChannel(key);
            found = mix < kNumberOfMixes && mMixSceneSafeRecallFilters[mix].AreAnyFiltersSet(key, own, current);
        }
    });
    // Mono and stereo sends take one record each: 4 mono and 2 stereo sends test records 0 to 5.
    // The cap at 16 keeps the scan inside mFXSends whatever the configuration says.
    const int fxSends = std::min<int>(kNumberOfFXSends, current.mNumberOfMonoFXSends + current.mNumberOfStereoFXSends);
    return found || AnyOfRecords(mFX, kNumberOfFXUnits) || AnyOfRecords(mFXSends, fxSends) ||
           std::any_of(std::begin(mFXReturns), std::end(mFXReturns),
                       [&](const sFXReturnSceneSafeRecallFilter& r) { return r.AreAnyFiltersSet(own, current); }) ||
           AnyOfRecords(mDCAs, kNumberOfDCAs) || mOther.AreAnyFiltersSet() ||
           AnyOfRecords(mLocalInputs, kNumberOfLocalInputs) || AnyOfRecords(mPZPort, kNumberOfExpanderSockets) ||
           AnyOfRecords(mPortB[0], kNumberOfExpanderSockets) || AnyOfRecords(mPortB[1], kNumberOfExpanderSockets) ||
           mDynamicsProcessors.AreAnyFiltersSet();
}

bool cStageBoxSceneSafesOrRecallFilter::GetInputSceneSafeAreAllFiltersSet(
    UBYTE input, const sMixerConfigurationSettings& current, const sInputConfigurationSettings& inputs) const
{
    // The range check comes first so that mIsStereo is not read for an input beyond 95; such an
    // input is then judged by record 0, as mono.
    const bool stereo = input < kNumberOfInputs && IsStereoPair(input, inputs);
    return GetInputSceneSafeRecallFilter(input).AreAllFiltersSet(mMixerConfiguration, current, stereo);
}

bool cStageBoxSceneSafesOrRecallFilter::GetFXReturnSceneSafeAreAllFiltersSet(
    UBYTE record, const sMixerConfigurationSettings& current) const
{
    return GetFXReturnSceneSafeRecallFilter(record).AreAllFiltersSet(mMixerConfiguration, current);
}

// True only if the mix's own record is fully set and every tested sender protects its sends to it.
// The strip is identified by its key, since its number may differ between the two configurations;
// a strip that the set's own configuration lacks gives false.
bool cStageBoxSceneSafesOrRecallFilter::GetMixSceneSafeAreAllFiltersSet(UBYTE mixNumber,
                                                                        const sMixerConfigurationSettings& current,
                                                                        const sInputConfigurationSettings& inputs) const
{
    const sMixerConfigurationSettings& own = mMixerConfiguration;
    const sChannelStripKey key = current.GetChannelStripKeyFromMixNumber(mixNumber);
    if (current.GetChannelStripTypeFromMixNumber(mixNumber) == NO_CHANNEL || !own.DoesMixChannelExist(key) ||
        !GetMixSceneSafeRecallFilter(mixNumber).AreAllFiltersSet(key, own, current))
    {
        return false;
    }
    // Input and FX return records share the base sInput, so one test serves both kinds of sender.
    const auto sendsIn = [&](const sInput& record) { return record.AreAllMixFiltersSet(mixNumber, own, current); };
    if (!AllInputs(inputs, [&](UBYTE i) { return sendsIn(mInputSceneSafeRecallFilters[i]); }) ||
        !AllLeftFXReturns([&](UBYTE r) { return sendsIn(mFXReturns[r]); }))
    {
        return false;
    }
    // Mixes as senders are tested last, by record number 0 to 41, with the key naming the strip
    // they send to.
    for (UBYTE sender = 0; sender < kNumberOfTestedMixes; ++sender)
    {
        if (!mMixSceneSafeRecallFilters[sender].AreAllMixFiltersSet(key, sender, own, current))
        {
            return false;
        }
    }
    return true;
}

bool cStageBoxSceneSafesOrRecallFilter::GetFXSendSceneSafeAreAllFiltersSet(
    UBYTE fxNumber, const sMixerConfigurationSettings& current, const sInputConfigurationSettings& inputs) const
{
    const sMixerConfigurationSettings& own = mMixerConfiguration;
    const sChannelStripKey key = current.GetChannelStripKeyFromFXNumber(fxNumber);
    // The type is checked first, so a number that carries no FX send gives false before any record
    // is looked up.
    if (!IsFXSend(key.mChannelStripType) || !own.DoesMixChannelExist(key) ||
        !GetFXSendSceneSafeRecallFilter(fxNumber).AreAllFiltersSet())
    {
        return false;
    }
    // Senders store their flags by bus and not by FX number, so the FX number is turned into the
    // mix number of the same strip.
    const UBYTE bus = current.GetNumberOfMixChannel(key);
    const auto sendsIn = [&](const sInput& record) { return record.AreAllMixFiltersSet(bus, own, current); };
    if (!AllInputs(inputs, [&](UBYTE i) { return sendsIn(mInputSceneSafeRecallFilters[i]); }) ||
        !AllLeftFXReturns([&](UBYTE r) { return sendsIn(mFXReturns[r]); }))
    {
        return false;
    }
    for (UBYTE sender = 0; sender < kNumberOfTestedMixes; ++sender)
    {
        if (!mMixSceneSafeRecallFilters[sender].AreAllMixFiltersSet(key, sender, own, current))
        {
            return false;
        }
    }
    return true;
}

bool cStageBoxSceneSafesOrRecallFilter::GetDCASceneSafeAreAllFiltersSet(UBYTE index,
                                                                        const sMixerConfigurationSettings& current,
                                                                        const sInputConfigurationSettings& inputs) const
{
    // The range check must come before the array access; a bad index gives false without a trace,
    // unlike the record accessors.
    if (index >= kNumberOfDCAs || !mDCAs[index].AreAllFiltersSet())
    {
        return false;
    }
    const sMixerConfigurationSettings& own = mMixerConfiguration;
    // Membership flags lie side by side in index order, so index 16, the first mute group, is flag
    // DCA_MEMBERSHIP + 16 in the input and FX return records.
    const UWORD member = UWORD(sInput::DCA_MEMBERSHIP + index);
    if (!AllInputs(inputs, [&](UBYTE i) { return mInputSceneSafeRecallFilters[i].IsSet(member); }) ||
        !AllLeftFXReturns([&](UBYTE r) { return mFXReturns[r].IsSet(member); }))
    {
        return false;
    }
    for (UBYTE fx = 0; fx < kNumberOfFXSends; ++fx)
    {
        const sChannelStripKey key = current.GetChannelStripKeyFromFXNumber(fx);
        // A send that is missing from the set's own configuration is passed over and does not make
        // the answer false. In these records membership starts at flag 3, so index 5 reads flag 8.
        if (IsFXSend(key.mChannelStripType) && own.DoesMixChannelExist(key) &&
            !mFXSends[own.GetFXNumberFromChannelStripKey(key)].IsSet(3 + index))
        {
            return false;
        }
    }
    for (UBYTE mix = 0; mix < kNumberOfTestedMixes; ++mix)
    {
        const eChannelStripType type = current.GetChannelStripTypeFromMixNumber(mix);
        const sChannelStripKey key = current.GetChannelStripKeyFromMixNumber(mix);
        // FX sends also occupy mix numbers but keep their membership in mFXSends, already tested
        // above, so they are left out here.
        if (type != NO_CHANNEL && !IsFXSend(type) && own.DoesMixChannelExist(key))
        {
            const UBYTE bus = own.GetNumberOfMixChannel(key);
            if (bus < kNumberOfMixes && !mMixSceneSafeRecallFilters[bus].IsSet(sMix::DCA_MEMBERSHIP + index))
            {
                return false;
            }
        }
    }
    return true;
}

namespace
{
// For each mix number of the old configuration, the first bus of the same
// strip in the new one; 255 where the strip is gone or the number carries none.
struct sMixMap
{
    UBYTE mBus[cFilter::kNumberOfMixes];

    sMixMap(const sMixerConfigurationSettings& from, const sMixerConfigurationSettings& to)
    {
        // The walk below fills in only the numbers it visits, so all entries must start as "no
        // bus".
        std::fill(std::begin(mBus), std::end(mBus), sMixerConfigurationSettings::kNoMixNumber);
        ForEachStrip(from, cFilter::kNumberOfMixes, [&](UBYTE mix, sChannelStripKey key) {
            const UBYTE bus = to.DoesMixChannelExist(key) ? to.GetNumberOfMixChannel(key)
                                                          : sMixerConfigurationSettings::kNoMixNumber;
            // A bus of 56 or more is stored as "no bus" too, so an entry that passes IsValid can
            // index the records and per-bus flags directly.
            mBus[mix] = bus < cFilter::kNumberOfMixes ? bus : sMixerConfigurationSettings::kNoMixNumber;
        });
    }
    bool IsValid(UBYTE mix) const { return mBus[mix] != sMixerConfigurationSettings::kNoMixNumber; }
};

// level, on and pan are the first flags of three per-bus runs; a strip going from mix 10 to 14
// copies level + 10 to level + 14, and likewise for the other two. The two records must be
// distinct, or an earlier move could overwrite a flag that a later one still has to read.
template <typename tRecord>
void MoveSend(tRecord& to, const tRecord& from, UWORD level, UWORD on, UWORD pan, UBYTE newBus, UBYTE oldBus)
{
    to.mFlags[level + newBus] = from.mFlags[level + oldBus];
    to.mFlags[on + newBus] = from.mFlags[on + oldBus];
    to.mFlags[pan + newBus] = from.mFlags[pan + oldBus];
}

void FitInputRecord(sInput& record, const sMixMap& map, const sMixerConfigurationSettings& from)
{
    // Flags are read from this copy and written to the record, so buses that swap numbers do not
    // overwrite each other. It holds just the base part, which is where mFlags lies.
    const sInput old = record;
    // Without this, a flag left at an old bus number would then apply to whichever strip has that
    // number in the new configuration.
    record.ResetMixDependentSafes();
    for (UBYTE mix = 0; mix < cFilter::kNumberOfMixes; ++mix)
    {
        if (!map.IsValid(mix))
        {
            continue;
        }
        const UBYTE bus = map.mBus[mix];
        // mix is an old number, so its type has to come from the old configuration. The type
        // selects the one run of flags to move; a strip of no matching type moves nothing.
        const eChannelStripType type = from.GetChannelStripTypeFromMixNumber(mix);
        if (IsGroup(type))
        {
            record.mFlags[sInput::GROUP_ASSIGN + bus] = old.mFlags[sInput::GROUP_ASSIGN + mix];
        }
        else if (IsSend(type))
        {
            MoveSend(record, old, sInput::SEND_LEVEL, sInput::SEND_ON, sInput::SEND_PAN, bus, mix);
        }
        else if (IsMatrix(type))
        {
            MoveSend(record, old, sInput::MATRIX_LEVEL, sInput::MATRIX_ON, sInput::MATRIX_PAN, bus, mix);
        }
    }
}

// Renumbers twice: each record moves to its strip's new mix number, and the per-bus flags inside
// it move to the new numbers of their targets.
void FitMixRecords(sMix (&records)[cFilter::kNumberOfMixes], const sMixMap& map,
                   const sMixerConfigurationSettings& from)
{
    sMix old[cFilter::kNumberOfMixes];
    std::copy(std::begin(records), std::end(records), std::begin(old));
    // All records are reset first, so a new mix number that no old strip maps to does not keep the
    // record of its former strip.
    std::for_each(std::begin(records), std::end(records), [](sMix& r) { r.Reset(); });
    for (UBYTE mix = 0; mix < cFilter::kNumberOfMixes; ++mix)
    {
        if (!map.IsValid(mix))
        {
            continue;
        }
        sMix& record = records[map.mBus[mix]];
        // The whole record is copied to carry over the flags that do not depend on a bus; the
        // per-bus ones are then cleared and refilled from old[mix].
        record = old[mix];
        record.ResetMixDependentSafes();
        const bool group = IsGroup(from.GetChannelStripTypeFromMixNumber(mix));
        for (UBYTE target = 0; target < cFilter::kNumberOfMixes; ++target)
        {
            if (!map.IsValid(target))
            {
                continue;
            }
            const UBYTE bus = map.mBus[target];
            // Only a group's sends to send buses are carried over. With the group going from mix 2
            // to 5 and the target from 20 to 24, records[5] takes its flag SEND_LEVEL + 24 from
            // old[2] at SEND_LEVEL + 20.
            if (group && IsSend(from.GetChannelStripTypeFromMixNumber(target)))
            {
                MoveSend(record, old[mix], sMix::SEND_LEVEL, sMix::SEND_ON, sMix::SEND_PAN, bus, target);
            }
            MoveSend(record, old[mix], sMix::MATRIX_LEVEL, sMix::MATRIX_ON, sMix::MATRIX_PAN, bus, target);
        }
    }
}

// Mono sends come first and stereo sends follow, so each kind is matched by its position within
// the kind. Going from 4 mono and 2 stereo to 6 mono and 2 stereo, records 0 to 3 stay, 4 and 5
// end up reset, and the stereo records move from 4 and 5 to 6 and 7.
void FitFXSendRecords(sFXSendSceneSafeRecallFilter (&records)[cFilter::kNumberOfFXSends],
                      const sMixerConfigurationSettings& from, const sMixerConfigurationSettings& to)
{
    sFXSendSceneSafeRecallFilter old[cFilter::kNumberOfFXSends];
    std::copy(std::begin(records), std::end(records), std::begin(old));
    std::for_each(std::begin(records), std::end(records), [](sFXSendSceneSafeRecallFilter& r) { r.Reset(); });
    const int monos = std::min(from.mNumberOfMonoFXSends, to.mNumberOfMonoFXSends);
    for (int i = 0; i < monos && i < cFilter::kNumberOfFXSends; ++i)
    {
        records[i] = old[i];
    }
    const int stereos = std::min(from.mNumberOfStereoFXSends, to.mNumberOfStereoFXSends);
    for (int k = 0; k < stereos; ++k)
    {
        const int source = from.mNumberOfMonoFXSends + k;
        const int target = to.mNumberOfMonoFXSends + k;
        // The stereo offset can push either side past the last record: with 15 mono sends in the
        // new configuration the second stereo send would land on 16, so it is dropped.
        if (source < cFilter::kNumberOfFXSends && target < cFilter::kNumberOfFXSends)
        {
            records[target] = old[source];
        }
    }
}
} // namespace

void cStageBoxSceneSafesOrRecallFilter::FitFilterToMixerConfig(const sMixerConfigurationSettings& configuration)
{
    if (configuration == mMixerConfiguration)
    {
        return;
    }
    // The map and all the fitting steps need the old configuration, so mMixerConfiguration must
    // not be replaced until the end.
    const sMixMap map(mMixerConfiguration, configuration);
    for (sInputSceneSafeRecallFilter& record : mInputSceneSafeRecallFilters)
    {
        FitInputRecord(record, map, mMixerConfiguration);
    }
    // Right-side records are fitted as well as left ones, although the whole-channel tests read
    // only the left.
    for (sFXReturnSceneSafeRecallFilter& record : mFXReturns)
    {
        FitInputRecord(record, map, mMixerConfiguration);
    }
    FitMixRecords(mMixSceneSafeRecallFilters, map, mMixerConfiguration);
    FitFXSendRecords(mFXSends, mMixerConfiguration, configuration);
    // From here on the per-bus flags and the stored configuration agree again. The FX unit, DCA,
    // socket, dynamics and other records are not renumbered.
    mMixerConfiguration = configuration;
}
