/*
 * Builds the dynamics units, joins each even-indexed one with its right neighbour and keeps every
 * pair's stereo mode in step with the patched sources. A patch message carries no state that is
 * used here; it only triggers ValidateStereoStatus, which reads the sources from the mapper again.
 * The constructor's order matters: units exist before they are paired, and stereo modes are set
 * before settings are pushed.
 */
#include "StageBox/Core/DynamicsManager.h"

#include "Common/StageBox/EngineSceneSafeRecallFilters.h"
#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/Trace.h"
#include "StageBox/Core/ChannelMapper.h"
#include "StageBox/Core/DynamicsUnit.h"

#include <cstdio>

cDynamicsManager::cDynamicsManager(cFPGADynProc* processor, cChannelMapper* mapper,
                                   cNonVolatileStorageManager& storage)
    : cNetObject(kName, kNumberOfParameters), mMapper(mapper)
{
    if (!mStored.Take(storage, SENTINEL_BEGINNING, SENTINEL_END, GetName()))
    {
        // A block that Take does not accept is zeroed and given fresh guards.
        mStored->fill(0);
        mStored.WriteGuards();
    }
    for (UBYTE index = 0; index < kNumberOfUnits; ++index)
    {
        char name[32];
        // Indexes start at 0 but names at 1, so index 0 is "Dynamics Unit 01".
        snprintf(name, sizeof(name), kUnitNameFormat, int(index) + 1);
        mUnits[index] = std::make_unique<cDynamicsUnit>(index, name, processor, mapper, storage);
    }
    for (UBYTE left = 0; left < kNumberOfUnits; left = UBYTE(left + 2))
    {
        mUnits[left]->SetPairedUnit(mUnits[left + 1].get());
        mUnits[left + 1]->SetPairedUnit(mUnits[left].get());
    }
    ValidateStereoStatus();
    for (UBYTE left = 0; left < kNumberOfUnits; left = UBYTE(left + 2))
    {
        mUnits[left]->PushAllUnitSettings();
        // When the left unit is a leader, only its settings are pushed for the pair; otherwise the
        // right unit pushes its own too.
        if (!mUnits[left]->IsLeader())
        {
            mUnits[left + 1]->PushAllUnitSettings();
        }
    }
    CreateAssignments();
}

cDynamicsManager::~cDynamicsManager()
{
    // The manager unregisters before its units are deleted.
    Unregister();
    for (std::unique_ptr<cDynamicsUnit>& unit : mUnits)
    {
        unit.reset();
    }
}

void cDynamicsManager::EntrypointMessage(cJVNetMessage& message)
{
    if (message.mMethod == kPatchParameter)
    {
        ValidateStereoStatus();
        return;
    }
    // The remaining own parameters, 0x1001 to 0x1003, are accepted without effect and do not reach
    // the base class.
    if (message.mMethod > kPatchParameter && message.mMethod < kPatchParameter + kNumberOfParameters)
    {
        return;
    }
    cNetObject::EntrypointMessage(message);
}

void cDynamicsManager::CreateAssignments()
{
    // This link brings the mapper's patch changes in as kPatchParameter, which EntrypointMessage
    // answers with a new stereo check.
    cAudioDriver::QueueLinkCommand(cChannelMapper::kName, kMapperDynamicsPatchParameter, kName, kPatchParameter, false,
                                   true, false);
}

void cDynamicsManager::SetRecallFilter(const sDynamicsProcessorsSceneSafeRecallFilter& filter)
{
    for (UBYTE index = 0; index < kNumberOfUnits; ++index)
    {
        mUnits[index]->mRecallFilter = filter.IsSet(index);
    }
}

bool cDynamicsManager::IsStereoPair(const sAudioSource& a, const sAudioSource& b) const
{
    // Different source types never pair. Two muted sources with number 0 are turned away here too,
    // before the switch would trace them as unhandled.
    if (a.mSourceType != b.mSourceType || (a.mSourceType == SOURCE_MUTED_CHANNEL && a.mSourceNumber == 0))
    {
        return false;
    }
    // Pairs start on even numbers: 6 and 7 can pair, but 7 and 8 or 7 and 6 cannot.
    const bool even = a.mSourceNumber % 2 == 0;
    const bool next = b.mSourceNumber == a.mSourceNumber + 1;
    switch (a.mSourceType)
    {
    case SOURCE_INPUT_INSERT_SEND_1:
    case SOURCE_INPUT_INSERT_SEND_2:
        // A stored number past the inputs names no input pair.
        if (mMapper == nullptr || a.mSourceNumber >= cDynamicsUnit::kNoSourceNumber)
        {
            return false;
        }
        // Neighbouring inputs are not enough, the input pair must also be set to stereo: sources
        // 10 and 11 look up entry 5.
        return even && next && mMapper->GetInputStereoConfiguration().mIsStereo[a.mSourceNumber / 2];
    // These types need no configuration lookup; the position of the two numbers decides.
    case SOURCE_STEREO_GROUP_INSERT_SEND:
    case SOURCE_STEREO_AUX_INSERT_SEND:
    case SOURCE_STEREO_MATRIX_INSERT_SEND:
        return even && next;
    // Main sources need not start on an even number; the mixer configuration says whether the
    // channel of a is stereo.
    case SOURCE_MAIN_INSERT_SEND:
        return mMapper != nullptr && next &&
               mMapper->GetMixerConfiguration().IsMixChannelStereo(mMapper->GetNumberOfMixChannel(a));
    case SOURCE_MONO_GROUP_INSERT_SEND:
    case SOURCE_MONO_AUX_INSERT_SEND:
    case SOURCE_MONO_MATRIX_INSERT_SEND:
        return false;
    default:
        DEBUG_ERR_TRACE("Unhandled mSourceType %d", int(a.mSourceType));
        return false;
    }
}

void cDynamicsManager::ValidateStereoStatus()
{
    // Without a mapper there are no sources, so every pair falls to mono.
    const sAudioSource* sources = mMapper != nullptr ? mMapper->GetSection(cChannelMapper::SEC_DYNAMICS) : nullptr;
    for (UBYTE left = 0; left < kNumberOfUnits; left = UBYTE(left + 2))
    {
        const bool stereo = sources != nullptr && IsStereoPair(sources[left], sources[left + 1]);
        mUnits[left]->SetStereoMode(stereo);
        mUnits[left + 1]->SetStereoMode(stereo);
        // Both units have their new mode before any side chain is refreshed. In stereo the left
        // unit's refresh is the only one; in mono each unit does its own.
        mUnits[left]->RefreshSideChainSource();
        if (!stereo)
        {
            mUnits[left + 1]->RefreshSideChainSource();
        }
    }
}
