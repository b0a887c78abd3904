/*
 * Keeps the surface's copy of the audio patch and answers which channels have a mic preamp, a trim
 * or a sample rate converter bypass. CreateAssignments queues links to the engine's mapper;
 * messages then enter at EntrypointMessage, are stored by ReadTable or ReceiveSetting and, if
 * accepted, are passed on to other objects. The tables are views of the object's own arrays, so a
 * list that is read in is at once what the queries see. Around each changed entry that has a patch
 * event, ReadTable calls one hook before the write and one after, and the derived class at the end
 * uses them to take down and remake preamp links.
 */
#include "Surface/Core/ChannelMapperDiscovery.h"

#include "Common/KessrinStatusManager.h"
#include "Common/Misc/ZerodBInput.h"
#include "Common/PortBSocketType.h"
#include "Common/StageBoxDiscoveryObjectBase.h"
#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/Trace.h"

#include <cstdio>

namespace
{
// This object's parameter and the engine mapper's, in the order the links are made.
struct sEngineLink
{
    // A link covers mCount consecutive parameters on both sides: {0x1004, 0x1006, 96} joins 0x1004
    // to 0x1063 here with 0x1006 to 0x1065 in the engine.
    UWORD mOwn;
    UWORD mEngine;
    UWORD mCount;
};
// The distance between the two numbers is not constant, so one can't be worked out from the other.
// The two runs of seven even cross over: 0x106C to 0x1072 take 0x1076 to 0x107C, and 0x1073 to
// 0x1079 take 0x106F to 0x1075.
constexpr sEngineLink kEngineLinks[] = {
    {0x1000, 0x1000, 1},  {0x1001, 0x1001, 1},  {0x1002, 0x1002, 1}, {0x1003, 0x1003, 1},
    {0x1004, 0x1006, 96}, {0x1064, 0x1066, 1},  {0x1066, 0x1069, 1}, {0x1067, 0x106A, 1},
    {0x1065, 0x1068, 1},  {0x106A, 0x106D, 1},  {0x106B, 0x106E, 1}, {0x106C, 0x1076, 7},
    {0x1073, 0x106F, 7},  {0x1068, 0x106B, 1},  {0x1069, 0x106C, 1},
};

// Local inputs 0 to 11 have a mic preamp; 12 and 13 have the sample rate converter bypass instead.
constexpr UBYTE kLocalMicPreInputs = 12;
constexpr UWORD kFirstLocalSRCInput = 12;
constexpr UWORD kLastLocalSRCInput = 13;
} // namespace

cChannelMapperDiscovery::cChannelMapperDiscovery(const char* name, cStageBoxDiscoveryObjectBase* engine,
                                                 const cKessrinStatusManager* expanders,
                                                 const cKessrinStatusManager* const* portBExpanders,
                                                 const cPortBSocketType* const* socketTypes)
    : cChannelMapperBase(name, kNumberOfParameters, false), mEngine(engine), mExpanders(expanders)
{
    // Both arrays are optional. A slot left null makes the preamp and bypass queries answer false
    // for that module's inputs.
    for (UBYTE slot = 0; slot < kNumberOfPortBSlots; ++slot)
    {
        mSocketTypes[slot] = socketTypes != nullptr ? socketTypes[slot] : nullptr;
        mPortBExpanders[slot] = portBExpanders != nullptr ? portBExpanders[slot] : nullptr;
    }
    for (UWORD output = 0; output < kNumberOfVirtualOutputs; ++output)
    {
        // Starts as a straight patch: virtual output 5 takes virtual sound check input 5.
        mVirtualOutputs[output] = MakeAudioSource(SOURCE_VIRTUAL_SOUND_CHECK_INPUT, output);
    }
    // Each input counts as active until the engine sends its flag.
    mVirtualInputActive.fill(true);
    if (mEngine != nullptr)
    {
        // These are copies taken once; the derived class refreshes them when it is told of a new
        // configuration.
        mMixerConfiguration = mEngine->GetMixerConfiguration();
        mInputStereoConfiguration = mEngine->GetInputConfiguration();
    }
    BuildTables();
}

cChannelMapperDiscovery::~cChannelMapperDiscovery()
{
    Unregister();
}

// Sets up two views of the same arrays: mLists, and mTables, which ties each message parameter to
// its array, size and patch event. Both hold raw pointers into this object's storage and are good
// only while that storage stays where it is.
void cChannelMapperDiscovery::BuildTables()
{
    mLists.mInputChannels = mInputChannels.data();
    mLists.mVirtualInputs = mVirtualInputs.data();
    mLists.mVirtualOutputs = mVirtualOutputs.data();
    mLists.mVirtualInputActive = mVirtualInputActive.data();
    mLists.mInsertReturn1 = mInsertAReturns.data();
    mLists.mInsertReturn2 = mInsertBReturns.data();
    // Nothing checks next against the size of mTables, which must hold the nine fixed tables plus
    // two for each mix list. A new table needs room there as well.
    size_t next = 0;
    mTables[next++] = {INPUT_SOURCES, mInputChannels.data(), kNumberOfInputChannels, INPUT_SOURCE, NO_CHANNEL};
    mTables[next++] = {VIRTUAL_SOURCES, mVirtualInputs.data(), kNumberOfInputChannels, VIRTUAL_SOUND_CHECK_SOURCE,
                       NO_CHANNEL};
    mTables[next++] = {INSERT_A_RETURNS, mInsertAReturns.data(), kNumberOfInputChannels, INSERT_A_RETURN, NO_CHANNEL};
    mTables[next++] = {INSERT_B_RETURNS, mInsertBReturns.data(), kNumberOfInputChannels, INSERT_B_RETURN, NO_CHANNEL};
    mTables[next++] = {LOCAL_OUTPUT_PATCH, mLocalOutputs.data(), kLocalOutputs, LOCAL_OUTPUT, NO_CHANNEL};
    // NO_PATCH_EVENT makes ReadTable store the entries without calling the change hooks.
    mTables[next++] = {IO_MODULE_1_PATCH, mIOModuleOutputs[0].data(), kIOModuleOutputs, NO_PATCH_EVENT, NO_CHANNEL};
    mTables[next++] = {IO_MODULE_2_PATCH, mIOModuleOutputs[1].data(), kIOModuleOutputs, NO_PATCH_EVENT, NO_CHANNEL};
    mTables[next++] = {PZ_OUTPUT_PATCH, mPZOutputs.data(), kPZOutputs, PZ_OUTPUT, NO_CHANNEL};
    mTables[next++] = {ZY_OUTPUT_PATCH, mZYOutputs.data(), kZYOutputs, ZY_OUTPUT, NO_CHANNEL};
    for (size_t list = 0; list < kNumberOfMixLists; ++list)
    {
        mLists.mExternalInputs[list] = mExternalInputs[list].data();
        mLists.mMixInsertReturns[list] = mMixInsertReturns[list].data();
        // Each mix list has its own parameter, counted up from the first, and an entry's index is
        // relative to its kind of mix. The hooks therefore need the strip type along with the
        // index.
        mTables[next++] = {UWORD(FIRST_MIX_INSERT_RETURNS + list), mMixInsertReturns[list].data(),
                           kMixListSizes[list], MIX_INSERT_RETURN, kMixListKinds[list]};
        mTables[next++] = {UWORD(FIRST_MIX_EXTERNAL_INPUTS + list), mExternalInputs[list].data(),
                           kMixListSizes[list], MIX_EXTERNAL_INPUT, kMixListKinds[list]};
    }
    // Kept out of mTables, so FindTable can't return it and its parameter 0 is not matched against
    // messages. NewModMiniIOPortOutputPatch uses it directly.
    mMiniIOTable = {0, mMiniIOPortOutputs.data(), kMiniIOPortOutputs, NO_PATCH_EVENT, NO_CHANNEL};
}

// Queues one command for each single parameter, so a run of 96 makes 96 links. Without an engine
// the mapper's name goes out with no host prefix.
void cChannelMapperDiscovery::CreateAssignments()
{
    char engine[96];
    snprintf(engine, sizeof(engine), "%s%s", mEngine != nullptr ? mEngine->GetHostPrefix() : "", kEngineMapperName);
    for (const sEngineLink& link : kEngineLinks)
    {
        for (UWORD i = 0; i < link.mCount; ++i)
        {
            cAudioDriver::QueueLinkCommand(engine, UWORD(link.mEngine + i), GetName(), UWORD(link.mOwn + i), false,
                                           true, true);
        }
    }
}

// ---------------------------------------------------------------- messages

const cChannelMapperDiscovery::sTable* cChannelMapperDiscovery::FindTable(UWORD parameter) const
{
    for (const sTable& table : mTables)
    {
        if (table.mParameter == parameter)
        {
            return &table;
        }
    }
    return nullptr;
}

// The length is checked before anything is written, so a list that is too short leaves the table
// as it was. A longer one is accepted and its tail ignored.
bool cChannelMapperDiscovery::ReadTable(const sTable& table, const cJVNetMessage& message)
{
    if (message.GetLength() < table.mCount * kEntryBytes)
    {
        DEBUG_ERR_TRACE("A patch list of %d entries came with %d bytes: refused", int(table.mCount),
                        int(message.GetLength()));
        return false;
    }
    for (UWORD i = 0; i < table.mCount; ++i)
    {
        // Each entry is a type byte followed by a source number word, the layout
        // SetInputChannelSource writes.
        const sAudioSource source =
            MakeAudioSource(message.GetDataBufferUBYTE(i * kEntryBytes), message.GetDataBufferUWORD(i * kEntryBytes + 1));
        // Skipping equal entries means that a repeated list doesn't take down and remake links
        // that are already right.
        if (source == table.mEntries[i])
        {
            continue;
        }
        if (table.mEvent == NO_PATCH_EVENT)
        {
            table.mEntries[i] = source;
            continue;
        }
        // The order matters: the first hook must run while the table still holds the old source,
        // so that its links can be removed, and the second once the new one is in place.
        AboutToChangeSource(table.mEvent, i, table.mStripType);
        table.mEntries[i] = source;
        HaveChangedSource(table.mEvent, i, table.mStripType);
        // A new virtual source can change what feeds the input, so its preamp link is looked at
        // again after the write.
        if (table.mEvent == VIRTUAL_SOUND_CHECK_SOURCE)
        {
            VirtualSoundCheckUpdated(UBYTE(i));
        }
    }
    return true;
}

bool cChannelMapperDiscovery::NewIPChannelPatch(cJVNetMessage& message)
{
    // The result of FindTable is used without a null test here and in the handlers below, which
    // relies on BuildTables having entered these parameters.
    return ReadTable(*FindTable(INPUT_SOURCES), message);
}

bool cChannelMapperDiscovery::NewIOModule1Patch(cJVNetMessage& message)
{
    return ReadTable(*FindTable(IO_MODULE_1_PATCH), message);
}

bool cChannelMapperDiscovery::NewIOModule2Patch(cJVNetMessage& message)
{
    return ReadTable(*FindTable(IO_MODULE_2_PATCH), message);
}

bool cChannelMapperDiscovery::NewLocalOutputPatch(cJVNetMessage& message)
{
    return ReadTable(*FindTable(LOCAL_OUTPUT_PATCH), message);
}

bool cChannelMapperDiscovery::NewPZOutputPatch(cJVNetMessage& message)
{
    return ReadTable(*FindTable(PZ_OUTPUT_PATCH), message);
}

bool cChannelMapperDiscovery::NewZYOutputPatch(cJVNetMessage& message)
{
    return ReadTable(*FindTable(ZY_OUTPUT_PATCH), message);
}

bool cChannelMapperDiscovery::NewModMiniIOPortOutputPatch(cJVNetMessage& message)
{
    return ReadTable(mMiniIOTable, message);
}

// Takes the range, the mode and the flag of each input. Range and mode can affect many inputs and
// refresh them all, while a flag refreshes only its own input.
bool cChannelMapperDiscovery::ReceiveSetting(cJVNetMessage& message)
{
    const UWORD method = message.mMethod;
    const bool isWord = method == RANGE_START || method == RANGE_END;
    // The range limits are words and need two bytes; the other settings need one.
    if (message.GetLength() < (isWord ? 2 : 1))
    {
        DEBUG_ERR_TRACE("Virtual sound check setting 0x%X without its value: refused", unsigned(method));
        return false;
    }
    if (method == RANGE_START)
    {
        // The engine counts the range from 1; a start of 0 wraps as it does there.
        mRangeStart = UBYTE(message.GetDataBufferUWORD(0) - 1);
        VirtualSoundCheckUpdated();
    }
    else if (method == RANGE_END)
    {
        mRangeEnd = UBYTE(message.GetDataBufferUWORD(0));
        VirtualSoundCheckUpdated();
    }
    else if (method == VIRTUAL_MODE)
    {
        mVirtualMode = message.GetDataBufferUBYTE(0);
        VirtualSoundCheckUpdated();
    }
    else
    {
        // Any method not handled above ends up here and the index is not checked, so the caller
        // must pass only methods from the flag range, as EntrypointMessage does.
        const UBYTE input = UBYTE(method - FIRST_VIRTUAL_INPUT_ACTIVE);
        mVirtualInputActive[input] = message.GetDataBufferUBYTE(0) != 0;
        VirtualSoundCheckUpdated(input);
    }
    return true;
}

// Parameters with a handler of their own go through the switch. The default branch tries the input
// flags, then the tables, which covers the virtual sources, insert returns and mix lists. What is
// still unknown goes to cNetObject and is not passed on from here.
void cChannelMapperDiscovery::EntrypointMessage(cJVNetMessage& message)
{
    const UWORD method = message.mMethod;
    bool accepted = false;
    switch (method)
    {
    case INPUT_SOURCES: accepted = NewIPChannelPatch(message); break;
    case IO_MODULE_1_PATCH: accepted = NewIOModule1Patch(message); break;
    case IO_MODULE_2_PATCH: accepted = NewIOModule2Patch(message); break;
    case LOCAL_OUTPUT_PATCH: accepted = NewLocalOutputPatch(message); break;
    case PZ_OUTPUT_PATCH: accepted = NewPZOutputPatch(message); break;
    case ZY_OUTPUT_PATCH: accepted = NewZYOutputPatch(message); break;
    case RANGE_START:
    case RANGE_END:
    case VIRTUAL_MODE: accepted = ReceiveSetting(message); break;
    default:
        if (method >= FIRST_VIRTUAL_INPUT_ACTIVE && method < FIRST_VIRTUAL_INPUT_ACTIVE + kNumberOfInputChannels)
        {
            accepted = ReceiveSetting(message);
        }
        else if (const sTable* table = FindTable(method))
        {
            accepted = ReadTable(*table, message);
        }
        else
        {
            cNetObject::EntrypointMessage(message);
            return;
        }
    }
    // A refused message is not passed on, so subscribers don't get a list that this object didn't
    // store.
    if (accepted)
    {
        InformOtherObjects(message);
    }
}

// ---------------------------------------------------------------- queries

sAudioSource cChannelMapperDiscovery::InputFeed(UBYTE input) const
{
    // The index is not checked here; HasChannelGotTrim tests it before calling.
    return VirtualInputActive(input) ? mVirtualInputs[input] : mInputChannels[input];
}

// An input on its virtual feed has no mic preamp, whatever is patched to it. For a mix the number
// is a mix number and the external input's source decides; other channel types get false.
bool cChannelMapperDiscovery::HasChannelGotMicPre(eAudioChannelType type, UBYTE number) const
{
    if (type == INPUT_AUDIO_CHANNEL)
    {
        return number < kNumberOfInputChannels && !VirtualInputActive(number) &&
               HasAudioSourceGotMicPre(mInputChannels[number]);
    }
    return type == MIX_AUDIO_CHANNEL && HasAudioSourceGotMicPre(GetExternalAudioSourceFromMixNumber(number));
}

bool cChannelMapperDiscovery::HasChannelGotTrim(eAudioChannelType type, UBYTE number) const
{
    if (type == INPUT_AUDIO_CHANNEL)
    {
        return number < kNumberOfInputChannels && HasAudioSourceGotTrim(InputFeed(number));
    }
    return type == MIX_AUDIO_CHANNEL && HasAudioSourceGotTrim(GetExternalAudioSourceFromMixNumber(number));
}

bool cChannelMapperDiscovery::HasChannelGotSRCBypass(eAudioChannelType type, UBYTE number) const
{
    if (type == INPUT_AUDIO_CHANNEL)
    {
        // Asks the patched source even while the virtual feed is active, unlike the preamp and
        // trim queries.
        return number < kNumberOfInputChannels && HasAudioSourceGotSRCBypass(mInputChannels[number]);
    }
    return type == MIX_AUDIO_CHANNEL && HasAudioSourceGotSRCBypass(GetExternalAudioSourceFromMixNumber(number));
}

bool cChannelMapperDiscovery::HasAudioSourceGotMicPre(const sAudioSource& source) const
{
    switch (source.mSourceType)
    {
    case SOURCE_LOCAL_INPUT: return source.mSourceNumber < kLocalMicPreInputs;
    case SOURCE_IO_MODULE_1_INPUT:
    case SOURCE_IO_MODULE_2_INPUT:
    {
        // Turns the source type into a slot, 0 for module 1 and 1 for module 2, which needs the
        // two enum values to stay next to each other.
        const cPortBSocketType* sockets = mSocketTypes[source.mSourceType - SOURCE_IO_MODULE_1_INPUT];
        if (sockets == nullptr || source.mSourceNumber >= cPortBSocketType::kNumberOfInputs)
        {
            return false;
        }
        const eInputSocketType socket = sockets->GetInputSocketType(UBYTE(source.mSourceNumber));
        return socket == INPUT_SOCKET_REMOTE_PREAMP || socket == INPUT_SOCKET_DELUXE_MIC_PREAMP;
    }
    case SOURCE_PZ_INPUT: return mExpanders != nullptr && mExpanders->IsAnalogueInputCard(source);
    default: return false;
    }
}

// Everything but a muted source counts, including types the other two queries don't list.
bool cChannelMapperDiscovery::HasAudioSourceGotTrim(const sAudioSource& source) const
{
    return source.mSourceType != SOURCE_MUTED_CHANNEL;
}

bool cChannelMapperDiscovery::HasAudioSourceGotSRCBypass(const sAudioSource& source) const
{
    switch (source.mSourceType)
    {
    case SOURCE_LOCAL_INPUT:
        // Both ends are included, so local inputs 12 and 13 qualify and 11 and 14 don't.
        return source.mSourceNumber >= kFirstLocalSRCInput && source.mSourceNumber <= kLastLocalSRCInput;
    case SOURCE_IO_MODULE_1_INPUT:
    case SOURCE_IO_MODULE_2_INPUT:
    {
        const cPortBSocketType* sockets = mSocketTypes[source.mSourceType - SOURCE_IO_MODULE_1_INPUT];
        return sockets != nullptr && source.mSourceNumber < cPortBSocketType::kNumberOfInputs &&
               sockets->GetInputSocketType(UBYTE(source.mSourceNumber)) == INPUT_SOCKET_DIGITAL_INPUT;
    }
    case SOURCE_PZ_INPUT: return mExpanders != nullptr && mExpanders->IsDigitalInputCard(source);
    default: return false;
    }
}

// Stores one entry but sends the complete list, because INPUT_SOURCES carries all inputs and
// ReadTable refuses a shorter message. False means only that the input number is out of range.
bool cChannelMapperDiscovery::SetInputChannelSource(UBYTE input, const sAudioSource& source)
{
    if (input >= kNumberOfInputChannels)
    {
        DEBUG_ERR_TRACE("No input channel %d to patch", int(input));
        return false;
    }
    mInputChannels[input] = source;
    cJVNetMessage list(UWORD(kNumberOfInputChannels * kEntryBytes));
    for (UWORD i = 0; i < kNumberOfInputChannels; ++i)
    {
        list.SetDataBufferUBYTE(mInputChannels[i].mSourceType, i * kEntryBytes);
        list.SetDataBufferUWORD(mInputChannels[i].mSourceNumber, i * kEntryBytes + 1);
    }
    // From nobody, so every subscriber (the engine's mapper among them) hears it.
    list.mConnectionId = 0xFFFF;
    list.mSource = 0xFFFF;
    list.mMethod = INPUT_SOURCES;
    InformOtherObjects(list);
    return true;
}

const sAudioSource& cChannelMapperDiscovery::GetIOModuleOutput(UBYTE module, UWORD output) const
{
    // Indexes wrap instead of failing: module 2 reads module 0. The reference points into the
    // table, so its value changes when a later list arrives.
    return mIOModuleOutputs[module % 2][output % kIOModuleOutputs];
}

// ---------------------------------------------------------------- the surface's form

cHV5000ChannelMapperDiscovery::cHV5000ChannelMapperDiscovery(const char* name, cStageBoxDiscoveryObjectBase* engine,
                                                             const cKessrinStatusManager* expanders,
                                                             const cKessrinStatusManager* const* portBExpanders,
                                                             const cPortBSocketType* const* socketTypes)
    : cChannelMapperDiscovery(name, engine, expanders, portBExpanders, socketTypes),
      mZerodBInput(std::make_unique<cZerodBInput>(kZerodBInputName))
{
}

// Unregisters before letting go of mZerodBInput. The base destructor then calls Unregister a
// second time.
cHV5000ChannelMapperDiscovery::~cHV5000ChannelMapperDiscovery()
{
    Unregister();
    mZerodBInput.reset();
}

// RelinkSource turns list indexes into mix numbers with this copy, so it must be renewed when the
// engine's configuration changes. Without an engine the old copy stays.
void cHV5000ChannelMapperDiscovery::NewMixerConfiguration()
{
    if (mEngine != nullptr)
    {
        mMixerConfiguration = mEngine->GetMixerConfiguration();
    }
}

void cHV5000ChannelMapperDiscovery::NewInputStereoConfiguration()
{
    if (mEngine != nullptr)
    {
        mInputStereoConfiguration = mEngine->GetInputConfiguration();
    }
}

// A remove of 1 takes the link down and 0 makes it. The strips and the channel selector have
// separate links, and the selector's are touched only when its manager is set as well.
void cHV5000ChannelMapperDiscovery::LinkInputMicPre(UBYTE input, UBYTE remove)
{
    if (mStripLinks != nullptr)
    {
        mStripLinks->LinkInputPreAmp(input, remove);
    }
    if (mChannelSelectorManager != nullptr && mSelectorLinks != nullptr)
    {
        mSelectorLinks->LinkInputPreAmp(input, remove);
    }
}

void cHV5000ChannelMapperDiscovery::LinkExternalInput(UBYTE mixNumber, UBYTE remove)
{
    if (mStripLinks != nullptr)
    {
        mStripLinks->LinkExternalInput(mixNumber, remove);
    }
    if (mChannelSelectorManager != nullptr && mSelectorLinks != nullptr)
    {
        mSelectorLinks->LinkExternalInput(mixNumber, remove);
    }
}

// Reaches the strips' links only; the selector's are left as they are.
void cHV5000ChannelMapperDiscovery::VirtualSoundCheckUpdated()
{
    if (mStripLinks != nullptr)
    {
        mStripLinks->UpdateInputPreAmps();
    }
}

void cHV5000ChannelMapperDiscovery::VirtualSoundCheckUpdated(UBYTE input)
{
    if (mStripLinks != nullptr)
    {
        mStripLinks->UpdateInputPreAmp(input);
    }
}

void cHV5000ChannelMapperDiscovery::AboutToChangeSource(ePatchEvent event, UWORD index, eChannelStripType type)
{
    // Relies on the enum's order: events after ZY_OUTPUT are refused here and in
    // HaveChangedSource.
    if (event > ZY_OUTPUT)
    {
        DEBUG_ERR_TRACE("Unknown patching event!");
        return;
    }
    // The table still holds the old source at this point, so the link being removed is the one
    // that was made for it.
    RelinkSource(event, index, type, 1);
}

void cHV5000ChannelMapperDiscovery::HaveChangedSource(ePatchEvent event, UWORD index, eChannelStripType type)
{
    if (event > ZY_OUTPUT)
    {
        DEBUG_ERR_TRACE("Unknown patching event! Event = %d", int(event));
        return;
    }
    RelinkSource(event, index, type, 0);
}

// Only input sources and external mix inputs have links to move; other events end here without
// effect.
void cHV5000ChannelMapperDiscovery::RelinkSource(ePatchEvent event, UWORD index, eChannelStripType type, UBYTE remove)
{
    if (event == INPUT_SOURCE)
    {
        LinkInputMicPre(UBYTE(index), remove);
        return;
    }
    if (event != MIX_EXTERNAL_INPUT)
    {
        return;
    }
    const UBYTE mix = mMixerConfiguration.GetNumberOfMixChannel(type, UBYTE(index));
    // An index with no mix in the current configuration has nothing to link.
    if (mix == sMixerConfigurationSettings::kNoMixNumber)
    {
        return;
    }
    LinkExternalInput(mix, remove);
    // A stereo mix takes two neighbouring numbers, so if mix 6 is stereo, both 6 and 7 are linked
    // or unlinked.
    if (mMixerConfiguration.IsMixChannelStereo(mix))
    {
        LinkExternalInput(UBYTE(mix + 1), remove);
    }
}
