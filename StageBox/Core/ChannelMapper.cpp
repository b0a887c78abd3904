/*
 * Turns patch lists kept in non-volatile storage into a map of router entries, each naming a
 * source port, a source element, a mute and a coefficient index. A source passes a range check in
 * TranslateSource, is turned into port and element by FillEntry, and reaches the map through
 * SetChannelMap, which marks just the changed entries. Gains live in a separate table that the map
 * refers to by index, so a new gain needs no rerouting. The two tables have a recursive mutex and
 * a dirty flag each, and TakeDirtyEntries collects and clears the marks. The storage must be taken
 * before anything reads or writes a list, because the section pointers are set there.
 */
#include "StageBox/Core/ChannelMapper.h"

#include "Common/Misc/CoeffLookup.h"
#include "Common/Qt/NonVolatileStorageManager.h"
#include "JVNet/Core/Trace.h"
#include "StageBox/Core/AudioCoreDM.h"

#include <cstring>

using RouterStructures::sChannelMap;
using namespace nChannelMapperTables;

namespace
{
// Indexed by eSection, in the same order as the pointer list in PointAtSections. Both must change
// together, and no size may exceed the stored piece it describes, since loops over a list run to
// these sizes.
constexpr UWORD kSectionSizes[cChannelMapper::NUMBER_OF_SECTIONS] = {
    96, 96, 96, 96, 56, 28, 56, 28, 6, 56, 28, 56, 28, 56, 28, 6, 56, 28,
    16, 1,  32, 4,  128, 128, 128, 40, 128, 32, 4, 256};

// Evaluated at compile time for the assertion below. The sizes add up to 1797, and the flags of
// all sections share one array of that length.
constexpr UWORD SumOfSectionSizes()
{
    UWORD total = 0;
    for (UWORD size : kSectionSizes)
    {
        total = UWORD(total + size);
    }
    return total;
}
static_assert(SumOfSectionSizes() == cChannelMapper::kNumberOfSectionEntries, "one change flag per list entry");

// Gain pair bases of the expander locations: PZ port, port-B slot 0, port-B slot 1.
constexpr UWORD kExpanderGainBase[3] = {26, 282, 538};
// The gain table is laid out in pairs without gaps: 0 and 1 are unity for plain and inverted use,
// 2 to 25 the twelve local inputs, then 256 entries for each expander location from 26, 282 and
// 538, ending at 793. Moving one base means moving those after it.
constexpr UWORD kLocalInputGainBase = 2;
constexpr UBYTE kNumberOfLocalGainInputs = 12;
constexpr UWORD kInputsPerExpander = 128;

// A muted entry still carries a coefficient index, 0 for plain and 1 for inverted. A caller that
// later unmutes it without choosing a gain pair therefore keeps the requested polarity at unity
// gain.
sChannelMap Silence(bool invert)
{
    sChannelMap entry;
    entry.mCoefficientIndex = UWORD(invert ? 1 : 0);
    entry.mMute = 1;
    entry.mInvert = UBYTE(invert);
    entry.mSourcePort = PORT_SILENCE;
    entry.mSourceElement = 0;
    return entry;
}
} // namespace

// The order matters: mixer configuration, storage, polarity, then the routing built from all
// three. The audio core may be null, in which case the configuration members keep their initial
// values.
cChannelMapper::cChannelMapper(cNonVolatileStorageManager& storage, cAudioCoreDM* audioCore,
                               cKessrinStatusManager* pzStatus, cKessrinStatusManager** portBStatus,
                               const cStageBoxSceneSafesOrRecallFilter& sceneFilter)
    : cChannelMapperBase(kName, kNumberOfParameters, true), mAudioCore(audioCore), mPZStatus(pzStatus),
      mSceneFilter(sceneFilter)
{
    // A non-null array must hold two pointers, one for each port-B slot.
    if (portBStatus != nullptr)
    {
        mPortBStatus[0] = portBStatus[0];
        mPortBStatus[1] = portBStatus[1];
    }
    // Every entry starts muted on port 0 element 0 and clean (sChannelMap's defaults).
    BuildAddressArray();
    {
        std::lock_guard<std::recursive_mutex> gainLock(mGainMutex);
        for (sGainEntry& entry : mGainTable)
        {
            entry.mCoefficient = kUnityCoefficient;
            entry.mDirty = true;
        }
        // Entry 1 is the inverted partner of entry 0, the one Silence(true) points at. As a signed
        // value it is -134217728, which is minus one with 27 fraction bits.
        mGainTable[1].mCoefficient = SLONG(0xF8000000);
        mGainTableDirty.store(true);
    }
    // Before the storage: a blank store's default patch lays the local outputs over the engine's mixes.
    CopyConfigurationFromAudioCore();
    TakeStorage(storage);
    mOutputPolarity = std::make_unique<cOutputPolarity>(storage, this);
    CopyOutputPolarity();
    // The first ticks route every mix's external input.
    for (UBYTE mix = 0; mix < kNumberOfMixes; ++mix)
    {
        RequestExternalInputChange(mix);
    }
    // Runs on kept storage as well as on defaults, so a stored assignment above channel 63 is
    // overwritten before the routing is built.
    UnassignNonExistentInputs();
    ConfigureEverything();
    // Building the initial routing does not count as a change to the lists, so their flags are
    // cleared last. The gain table stays marked dirty, and the first TakeDirtyEntries therefore
    // takes all of it.
    mTrackingChanges = false;
    mSectionDirty.fill(false);
    mVirtualInputActiveDirty.fill(false);
}

cChannelMapper::~cChannelMapper()
{
    // Unregistering comes first, while the polarity object and the other members still exist. The
    // polarity object was given a pointer to this mapper and is destroyed before the mapper's
    // remaining members.
    if (IsRegistered())
    {
        Unregister();
    }
    mOutputPolarity.reset();
}

void cChannelMapper::TakeStorage(cNonVolatileStorageManager& storage)
{
    // The result tells whether the stored content can be used as it is. If not, defaults are
    // written over it.
    const bool kept = mStore.Take(storage, SENTINEL_BEGINNING, SENTINEL_END, kName);
    // Must precede ConfigureDefaultMap, which writes through the section pointers set here.
    PointAtSections();
    if (!kept)
    {
        ConfigureDefaultMap();
        mStore.Get<kPieceTalkbackAssigns>().fill(false);
        mStore.Get<kPieceSignalGeneratorAssigns>().fill(false);
        // Written after the defaults, so the guards enclose content that is already complete.
        mStore.WriteGuards();
    }
}

void cChannelMapper::PointAtSections()
{
    // The position in this array is the section number, while the template argument is the piece
    // number in the store. They agree up to 25, then sections 26 to 29 use pieces 28, 34, 35 and
    // 36.
    sAudioSource* lists[NUMBER_OF_SECTIONS] = {
        mStore.Get<0>().data(),  mStore.Get<1>().data(),  mStore.Get<2>().data(),  mStore.Get<3>().data(),
        mStore.Get<4>().data(),  mStore.Get<5>().data(),  mStore.Get<6>().data(),  mStore.Get<7>().data(),
        mStore.Get<8>().data(),  mStore.Get<9>().data(),  mStore.Get<10>().data(), mStore.Get<11>().data(),
        mStore.Get<12>().data(), mStore.Get<13>().data(), mStore.Get<14>().data(), mStore.Get<15>().data(),
        mStore.Get<16>().data(), mStore.Get<17>().data(), mStore.Get<18>().data(), mStore.Get<19>().data(),
        mStore.Get<20>().data(), mStore.Get<21>().data(), mStore.Get<22>().data(), mStore.Get<23>().data(),
        mStore.Get<24>().data(), mStore.Get<25>().data(), mStore.Get<28>().data(), mStore.Get<34>().data(),
        mStore.Get<35>().data(), mStore.Get<36>().data()};
    size_t firstFlag = 0;
    for (size_t section = 0; section < NUMBER_OF_SECTIONS; ++section)
    {
        mSections[section].mList = lists[section];
        // Each section gets its own slice of the shared flag array. Section 0 starts at flag 0,
        // section 1 at 96, section 2 at 192, and section 5 at 384 + 56 = 440.
        mSections[section].mDirty = &mSectionDirty[firstFlag];
        firstFlag += kSectionSizes[section];
    }
    mLists.mInputChannels = mSections[SEC_INPUT_CHANNELS].mList;
    mLists.mVirtualInputs = mSections[SEC_VIRTUAL_INPUTS].mList;
    mLists.mVirtualOutputs = mSections[SEC_VIRTUAL_OUTPUTS].mList;
    mLists.mVirtualInputActive = mStore.Get<kPieceVirtualInputActive>().data();
    mLists.mInsertReturn1 = mSections[SEC_INSERT_RETURN_1].mList;
    mLists.mInsertReturn2 = mSections[SEC_INSERT_RETURN_2].mList;
    for (size_t kind = 0; kind < kNumberOfMixLists; ++kind)
    {
        // Relies on the external input sections being numbered consecutively, in the order of the
        // mix list kinds. The same holds for the mix insert returns on the next line.
        mLists.mExternalInputs[kind] = mSections[SEC_EXT_MONO_GROUP + kind].mList;
        mLists.mMixInsertReturns[kind] = mSections[SEC_INS_MONO_GROUP + kind].mList;
    }
}

UWORD cChannelMapper::GetSectionSize(eSection section)
{
    return section < NUMBER_OF_SECTIONS ? kSectionSizes[section] : 0;
}

bool cChannelMapper::IsSectionEntryDirty(eSection section, UWORD entry) const
{
    // The section and entry checks must stay ahead of the array access. Anything out of range
    // reads as not dirty.
    return section < NUMBER_OF_SECTIONS && entry < kSectionSizes[section] && mSections[section].mDirty[entry];
}

void cChannelMapper::CopyConfigurationFromAudioCore()
{
    if (mAudioCore == nullptr)
    {
        return;
    }
    mMixerConfiguration = mAudioCore->GetMixerConfiguration();
    mInputStereoConfiguration = mAudioCore->GetInputStereoConfiguration();
}

void cChannelMapper::ConfigureDefaultMap()
{
    // Every list is muted first, so entries that the steps below do not reach still hold a defined
    // source.
    for (size_t section = 0; section < NUMBER_OF_SECTIONS; ++section)
    {
        for (UWORD i = 0; i < kSectionSizes[section]; ++i)
        {
            mSections[section].mList[i] = MakeAudioSource(SOURCE_MUTED_CHANNEL, 0);
        }
    }
    for (UWORD i = 0; i < 64; ++i)
    {
        // The 64 channels cycle through 14 local inputs: channel 13 gets input 13, channel 14
        // starts again at input 0, and channel 63 gets input 7.
        mSections[SEC_INPUT_CHANNELS].mList[i] = MakeAudioSource(SOURCE_LOCAL_INPUT, UWORD(i % 14));
    }
    for (UWORD i = 0; i < kNumberOfInputChannels; ++i)
    {
        mSections[SEC_VIRTUAL_INPUTS].mList[i] = MakeAudioSource(SOURCE_VIRTUAL_SOUND_CHECK, i);
    }
    mStore.Get<kPieceVirtualInputActive>().fill(true);
    for (UWORD i = 0; i < kNumberOfVirtualOutputs; ++i)
    {
        mSections[SEC_VIRTUAL_OUTPUTS].mList[i] = MakeAudioSource(SOURCE_VIRTUAL_SOUND_CHECK_INPUT, i);
    }
    mStore.Get<kPieceVirtualPort>() = 0;
    mStore.Get<kPieceRangeStart>() = 0;
    mStore.Get<kPieceRangeEnd>() = 128;
    const UWORD mixes = mMixerConfiguration.GetNumberOfMixes();
    // Stops at 16 outputs or at the number of configured mixes, whichever is smaller. Outputs
    // beyond the last mix keep the muted source set above.
    for (UBYTE i = 0; i < 16 && i < mixes; ++i)
    {
        const sChannelStripKey key = mMixerConfiguration.GetChannelStripKeyFromMixNumber(i);
        UWORD number = mMixerConfiguration.mMixNumberCache[i];
        if (mMixerConfiguration.IsMixChannelStereo(i))
        {
            // A stereo mix has one number for both sides, so it is doubled and the right side
            // takes the odd value. Number 3 gives 6 on the left and 7 on the right.
            number = UWORD((number * 2) | (mMixerConfiguration.IsMixChannelStereoLHS(i) ? 0 : 1));
        }
        // A bus without a source of its own (an FX send) is muted, with no number to force away.
        const UBYTE type = TranslateChannelStripTypeToAudioSourceType(key.mChannelStripType);
        mSections[SEC_LOCAL_OUTPUTS].mList[i] = MakeAudioSource(type, type == SOURCE_MUTED_CHANNEL ? 0 : number);
    }
    for (UWORD k = 0; k < kNumberOfFXUnits; ++k)
    {
        // Both entries of a pair name the same FX send: unit 3 fills entries 6 and 7 with send 3.
        // The list itself does not tell the two legs apart.
        mSections[SEC_RACK].mList[2 * k] = MakeAudioSource(SOURCE_FX_SEND, k);
        mSections[SEC_RACK].mList[2 * k + 1] = MakeAudioSource(SOURCE_FX_SEND, k);
    }
}

// Rebuilds the routing from the current lists, so the section pointers, the mixer configuration
// and the output polarity must be in place first. Entries that come out unchanged are not marked
// dirty again by SetChannelMap.
void cChannelMapper::ConfigureEverything()
{
    ConfigureInputPatchBay();
    ConfigureInputInsertReturn1PatchBay();
    ConfigureInputInsertReturn2PatchBay();
    ConfigureStageBoxOutputPatchBay();
    ConfigureIOModule1OutputPatchBay();
    ConfigureIOModule2OutputPatchBay();
    ConfigurePZOutputPatchBay();
    ConfigureMixExternalInputPatchBay();
    ConfigureMixInsertReturnPatchBay();
    ConfigureModMiniIOPortOutputPatchBay();
    ConfigureRackInputPatchBay();
    ConfigurePatchBayForUSBSources();
    ConfigureFixedRouting();
    ConfigureMonitorProcessorInputs();
    CheckForLongReturnsSendsAndInsertedFX();
    ConfigureDynamicsInputs();
}

void cChannelMapper::UnassignNonExistentInputs()
{
    for (UWORD i = 64; i < kNumberOfInputChannels; ++i)
    {
        mSections[SEC_INPUT_CHANNELS].mList[i] = MakeAudioSource(SOURCE_MUTED_CHANNEL, 0);
    }
}

// ---------------------------------------------------------------- the channel map

void cChannelMapper::BuildAddressArray()
{
    // Addresses are laid down row by row, so a map index is the position in the sequence
    // definition. GetChannelMapIndex counts the same rows, and the two must agree on that order.
    UWORD written = 0;
    for (const sSequenceRow& row : mSequenceRAMDefinition)
    {
        for (UWORD k = 0; k < row.mNumberOfEntries; ++k)
        {
            if (written >= kChannelMapSize)
            {
                DEBUG_ERR_TRACE("ChannelMap size exceeded!: %d", int(written));
                // Goes on through the remaining rows rather than stopping, so each entry that does
                // not fit leaves its own trace.
                continue;
            }
            // A port covers 2048 addresses above 0x8000. Port 2, first element 0 and step 1 give
            // 0x9003 for k = 3.
            mRouterAddresses[written++] =
                UWORD(0x8000 + row.mPort * 2048 + row.mFirstElement + row.mStep * k);
        }
    }
}

// Adds up the entry counts of the rows ahead of the first one for this port. An unknown port is
// traced and yields the sum of all rows, so the result is no proof that the port exists.
UWORD cChannelMapper::GetChannelMapIndex(UBYTE port)
{
    UWORD index = 0;
    for (const sSequenceRow& row : mSequenceRAMDefinition)
    {
        if (row.mPort == port)
        {
            return index;
        }
        index = UWORD(index + row.mNumberOfEntries);
    }
    DEBUG_ERR_TRACE("ChannelMapperPort- %d, Not found!", int(port));
    return index;
}

UWORD cChannelMapper::GetRouterAddress(UWORD mapIndex) const
{
    return mapIndex < kChannelMapSize ? mRouterAddresses[mapIndex] : 0;
}

void cChannelMapper::SetChannelMap(UWORD index, const sChannelMap& entry)
{
    if (index >= kChannelMapSize)
    {
        DEBUG_ERR_TRACE("Channel map index %d out of range", int(index));
        return;
    }
    sChannelMap& held = mChannelMap[index];
    // An equal entry leaves the dirty marks as they are. This is what lets whole patch bays be
    // reconfigured freely while only real differences are handed on.
    if (held.SameValues(entry))
    {
        return;
    }
    std::lock_guard<std::recursive_mutex> mapLock(mMapMutex);
    // Copied field by field so that the caller's own dirty mark is not taken over. The entry and
    // the table are marked under the same lock, because TakeDirtyEntries looks at entries only
    // when the table flag is set.
    held.mCoefficientIndex = entry.mCoefficientIndex;
    held.mMute = entry.mMute;
    held.mInvert = entry.mInvert;
    held.mSourcePort = entry.mSourcePort;
    held.mSourceElement = entry.mSourceElement;
    held.mDirty = true;
    mChannelMapDirty.store(true);
}

sChannelMap cChannelMapper::GetChannelMap(UWORD index) const
{
    std::lock_guard<std::recursive_mutex> mapLock(mMapMutex);
    // An index out of range returns a default entry, which is muted. The result is a copy, so it
    // stays valid after the lock is released.
    return index < kChannelMapSize ? mChannelMap[index] : sChannelMap();
}

UWORD cChannelMapper::CountDirtyMapEntries() const
{
    std::lock_guard<std::recursive_mutex> mapLock(mMapMutex);
    UWORD count = 0;
    for (const sChannelMap& entry : mChannelMap)
    {
        count = UWORD(count + (entry.mDirty ? 1 : 0));
    }
    return count;
}

void cChannelMapper::SetDirect(UWORD mapIndex, UBYTE port, UWORD element)
{
    sChannelMap entry;
    // Index 0 is unity gain without inversion, so a direct route bypasses input gains and
    // polarity.
    entry.mCoefficientIndex = 0;
    entry.mMute = 0;
    entry.mInvert = 0;
    entry.mSourcePort = port;
    entry.mSourceElement = element;
    SetChannelMap(mapIndex, entry);
}

void cChannelMapper::ConfigureFromInputSource(UWORD mapIndex, const RouterStructures::sInputSource& source,
                                              UWORD offset)
{
    // An offset out of range silences the destination. ConfigurePatchBay behaves differently:
    // there a refused source leaves the previous route standing.
    if (offset >= source.mNumberOfElements)
    {
        DEBUG_ERR_TRACE("Source number out of range, InputSource.mPortNumber = %d, i = %d, "
                        "InputSource.mNumberOfElements = %d",
                        int(source.mPortNumber), int(offset), int(source.mNumberOfElements));
        SetChannelMap(mapIndex, Silence(false));
        return;
    }
    SetDirect(mapIndex, source.mPortNumber, UWORD(source.mStartElement + offset));
}

// ---------------------------------------------------------------- translating a source

void cChannelMapper::ConfigurePatchBay(const sAudioSource& source, UWORD mapIndex, UBYTE legOffset, bool invert)
{
    sChannelMap entry;
    // Only a number out of range is refused, and the map entry then keeps what it had. A mix that
    // fails validation still counts as translated and arrives here as silence.
    if (TranslateSource(source, legOffset, invert, entry))
    {
        SetChannelMap(mapIndex, entry);
    }
}

// Routes a list to consecutive map entries, always as leg 0. A null flag array means no inversion,
// otherwise it needs one flag for each list entry.
void cChannelMapper::ConfigurePatchBay(const sAudioSource* list, UWORD count, UWORD firstIndex,
                                       const bool* invertFlags)
{
    for (UWORD i = 0; i < count; ++i)
    {
        ConfigurePatchBay(list[i], UWORD(firstIndex + i), 0, invertFlags != nullptr && invertFlags[i]);
    }
}

bool cChannelMapper::TranslateMixSource(const sAudioSource& source, UWORD number, bool insertSend,
                                        sChannelMap& entry) const
{
    // The number already includes the leg, so the leg is validated and mapped as a mix of its own.
    // On failure the entry is left untouched, which in FillEntry means it stays silent.
    const sAudioSource legSource = MakeAudioSource(source.mSourceType, number);
    if (!ValidateMixTypeAndNumber(legSource))
    {
        return false;
    }
    entry.mSourcePort = PORT_MIX_PROCESSOR;
    entry.mSourceElement =
        UWORD((insertSend ? MIX_PROCESSOR_INSERT_SEND : MIX_PROCESSOR_OUTPUTS).mStartElement +
              GetNumberOfMixChannel(legSource));
    entry.mMute = 0;
    return true;
}

UWORD cChannelMapper::SourceNumberAndRange(const sAudioSource& source, UBYTE legOffset, ULONG& n) const
{
    // Unknown types fall back to row 28 of the route table. TranslateSource makes the same
    // substitution, so range and route come from the same row.
    const UBYTE type = source.mSourceType < NUMBER_OF_AUDIO_SOURCE_TYPES ? source.mSourceType : UBYTE(28);
    const sSourceRoute& route = kSourceRoutes[type];
    // Wide, so that a number near 0xFFFF plus a leg does not wrap into range.
    n = ULONG(source.mSourceNumber) + legOffset;
    switch (route.mRoute)
    {
    case ROUTE_SIGNAL_GEN:
        // The leg is dropped here, so both legs of a stereo destination take the same generator
        // output.
        n = source.mSourceNumber;
        break;
    case ROUTE_MUTED:
        if (source.mSourceNumber != 0)
        {
            DEBUG_ERR_TRACE("Forcing Muted audio source to 0 from %d", int(source.mSourceNumber));
        }
        // Muted sources, like the unavailable types below, are forced to number 0. FillEntry has
        // no case for these routes, so they end up as the silence prepared by TranslateSource.
        n = 0;
        break;
    case ROUTE_NOT_YET:
        DEBUG_ERR_TRACE("Audio Source Type NYI - %d", int(type));
        n = 0;
        break;
    case ROUTE_OLD_SIG_GEN:
        DEBUG_ERR_TRACE("SOURCE_FPGA_SIG_GEN No longer available");
        n = 0;
        break;
    case ROUTE_SILENCE:
        n = 0;
        break;
    case ROUTE_PAFL:
        // The monitor processor's own PAFL outputs are not range checked.
        return type == SOURCE_PAFL && n < 4 ? UWORD(0xFFFF) : route.mCount;
    case ROUTE_VIRTUAL:
        // With a sound check port above 1 the range shrinks to one: number 0 passes and is left
        // silent by FillEntry, while higher numbers are refused.
        return GetVirtualSoundCheckPort() > 1 ? UWORD(1) : route.mCount;
    case ROUTE_IEM:
        // IEM legs are numbered 2k, 2k + 1: the range counts IEMs, not legs.
        return UWORD(route.mCount * 2);
    default:
        break;
    }
    return route.mCount;
}

bool cChannelMapper::TranslateSource(const sAudioSource& source, UBYTE legOffset, bool invert,
                                     sChannelMap& entry) const
{
    const UBYTE type = source.mSourceType < NUMBER_OF_AUDIO_SOURCE_TYPES ? source.mSourceType : UBYTE(28);
    const sSourceRoute& route = kSourceRoutes[type];
    ULONG wide = 0;
    const UWORD count = SourceNumberAndRange(source, legOffset, wide);
    if (wide >= count)
    {
        DEBUG_ERR_TRACE("Source number out of range, AudioSource.mSourceType = %d, InputSource.mPortNumber = %d, "
                        "AudioSource.mSourceNumber = %d, InputSource.mNumberOfElements = %d",
                        int(type), int(route.mPort), int(wide), int(route.mRoute == ROUTE_IEM ? count / 2 : count));
        return false;
    }
    // Narrowing cannot lose anything here, since the value is below a 16-bit count.
    const UWORD n = UWORD(wide);
    // FillEntry changes just the fields its route needs, so the mute, the silent port and the
    // unity index of the right polarity must be in place before it runs.
    entry = Silence(invert);
    FillEntry(route, type, source, n, legOffset, invert, entry);
    return true;
}

void cChannelMapper::FillEntry(const sSourceRoute& route, UBYTE type, const sAudioSource& source, UWORD n,
                               UBYTE legOffset, bool invert, sChannelMap& entry) const
{
    switch (route.mRoute)
    {
    case ROUTE_DIRECT:
        entry.mSourcePort = route.mPort;
        entry.mSourceElement = UWORD(route.mFirstElement + n);
        entry.mMute = 0;
        // A gain base of 0 means the route has no input gain, and the unity index stays. Otherwise
        // each input owns two entries: base 26, input 5, inverted gives 26 + 10 + 1 = 37.
        if (route.mGainBase != 0)
        {
            entry.mCoefficientIndex = UWORD(route.mGainBase + 2 * n + (invert ? 1 : 0));
        }
        break;
    case ROUTE_LOCAL_INPUT:
        entry.mMute = 0;
        entry.mSourcePort = n < 12 ? PORT_CONSOLE_INPUTS : PORT_LOCAL_IO;
        // Elements 6 and 7 of the console port are skipped. Inputs 0 to 5 map to elements 0 to 5,
        // inputs 6 to 11 to elements 8 to 13, and inputs 12 and up to the local I/O port from
        // element 0.
        entry.mSourceElement = n < 6 ? n : (n < 12 ? UWORD(n + 2) : UWORD(n - 12));
        // Inputs from 12 up have no pair in the gain table and stay at unity. Input 7 uses entry
        // 16, or 17 when inverted.
        if (n < kNumberOfLocalGainInputs)
        {
            entry.mCoefficientIndex = UWORD(kLocalInputGainBase + 2 * n + (invert ? 1 : 0));
        }
        break;
    case ROUTE_MIX_OUTPUT:
    case ROUTE_MIX_INSERT:
        TranslateMixSource(source, n, route.mRoute == ROUTE_MIX_INSERT, entry);
        break;
    case ROUTE_PAFL:
        if (type == SOURCE_PAFL && n < 4)
        {
            entry.mMute = 0;
            entry.mSourcePort = PORT_MONITOR_PROCESSOR;
            // The second leg sits eight elements above the first, and each pair moves up by one.
            // Numbers 0, 1, 2 and 3 become elements 16, 24, 17 and 25.
            entry.mSourceElement = UWORD(16 + (n & 1) * 8 + (n >> 1));
        }
        else
        {
            TranslateMixSource(source, n, false, entry);
        }
        break;
    case ROUTE_FX_SEND:
        if (ValidateMixTypeAndNumber(source))
        {
            entry.mMute = 0;
            entry.mSourcePort = PORT_MIXER;
            // Here the leg is added after the mix lookup, so the source is validated by its own
            // number. The mix routes above add the leg before the lookup instead.
            entry.mSourceElement = UWORD(GetNumberOfMixChannel(source) + legOffset);
        }
        break;
    case ROUTE_IEM:
        entry.mMute = 0;
        entry.mSourcePort = PORT_MONITOR_PROCESSOR;
        // Uses the same spacing as PAFL: number 3 is the right leg of IEM 1 and lands at the first
        // element + 8 + 1.
        entry.mSourceElement = UWORD(route.mFirstElement + (n & 1) * 8 + (n >> 1));
        break;
    case ROUTE_VIRTUAL:
        if (GetVirtualSoundCheckPort() <= 1)
        {
            entry.mMute = 0;
            entry.mSourcePort = GetVirtualSoundCheckPort() == 0 ? PORT_IO_MODULE_1 : PORT_IO_MODULE_2;
            entry.mSourceElement = n;
        }
        break;
    case ROUTE_SIGNAL_GEN:
        entry.mMute = 0;
        entry.mSourcePort = route.mPort;
        entry.mSourceElement = n;
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------- input gains

SLONG cChannelMapper::GetGainCoefficient(UWORD entry) const
{
    std::lock_guard<std::recursive_mutex> gainLock(mGainMutex);
    // An entry out of range reads as coefficient 0, not as unity.
    return entry < kNumberOfGainEntries ? mGainTable[entry].mCoefficient : 0;
}

bool cChannelMapper::IsGainEntryDirty(UWORD entry) const
{
    std::lock_guard<std::recursive_mutex> gainLock(mGainMutex);
    return entry < kNumberOfGainEntries && mGainTable[entry].mDirty;
}

namespace
{
// Stores a pair (gain, its negation) when the gain differs; the caller holds the gain mutex.
template <typename tTable>
void StorePair(tTable& table, std::atomic<bool>& tableDirty, UWORD base, SLONG coefficient, bool always)
{
    // With always set, both halves are rewritten and marked dirty even when the plain gain already
    // has this value.
    if (!always && table[base].mCoefficient == coefficient)
    {
        return;
    }
    table[base].mCoefficient = coefficient;
    table[base + 1].mCoefficient = SLONG(-coefficient);
    table[base].mDirty = true;
    table[base + 1].mDirty = true;
    tableDirty.store(true);
}
} // namespace

void cChannelMapper::SetStageBoxInputGain(UBYTE input, SWORD gain)
{
    if (input >= kNumberOfLocalGainInputs)
    {
        DEBUG_ERR_TRACE("Local input %d has no gain", int(input));
        return;
    }
    std::lock_guard<std::recursive_mutex> gainLock(mGainMutex);
    // The pair position must match the index FillEntry computes for the same input. Input 3 writes
    // entries 8 and 9, which are the ones its map entry points at.
    StorePair(mGainTable, mGainTableDirty, UWORD(kLocalInputGainBase + 2 * input),
              COEFF_LOOKUP.GetCoeffS4d27(gain, 0, 0), false);
}

void cChannelMapper::SetPZInputGain(UWORD input, SWORD gain)
{
    if (input >= kInputsPerExpander)
    {
        DEBUG_ERR_TRACE("PZ input %d out of range", int(input));
        return;
    }
    std::lock_guard<std::recursive_mutex> gainLock(mGainMutex);
    StorePair(mGainTable, mGainTableDirty, UWORD(kExpanderGainBase[0] + 2 * input),
              COEFF_LOOKUP.GetCoeffS4d27(gain, 0, 0), false);
}

void cChannelMapper::SetPortBKessrinInputGain(UWORD input, SWORD gain)
{
    // Inputs 0 to 127 belong to slot 0 and 128 to 255 to slot 1. Input 130 gives 282 + 260 = 542,
    // which is the pair of input 2 in slot 1.
    if (input >= 2 * kInputsPerExpander)
    {
        DEBUG_ERR_TRACE("Port B input %d out of range", int(input));
        return;
    }
    // Slot 1's inputs follow slot 0's in the table, so one base serves both.
    std::lock_guard<std::recursive_mutex> gainLock(mGainMutex);
    StorePair(mGainTable, mGainTableDirty, UWORD(kExpanderGainBase[1] + 2 * input),
              COEFF_LOOKUP.GetCoeffS4d27(gain, 0, 0), false);
}

void cChannelMapper::KessrinDeviceStatusChanged(cKessrinStatusManager::eKessrinLocation location,
                                                const cKessrinStatusManager::sKessrinDeviceStatus& status)
{
    ResetGainsOfCardsWithoutDigitalGain(location, status,
                                        cKessrinStatusManager::GetNumberOfInputsPerCard(status.mProductType),
                                        cKessrinStatusManager::GetNumberOfCards(status.mProductType));
}

void cChannelMapper::ResetGainsOfCardsWithoutDigitalGain(cKessrinStatusManager::eKessrinLocation location,
                                                         const cKessrinStatusManager::sKessrinDeviceStatus& status,
                                                         UBYTE inputsPerCard, UBYTE cards)
{
    std::lock_guard<std::recursive_mutex> gainLock(mGainMutex);
    // This is a size in bytes, so it equals the number of card slots only while mCardType has
    // one-byte elements.
    const UBYTE cardSlots = UBYTE(sizeof(status.mCardType));
    for (UBYTE card = 0; card < cards; ++card)
    {
        // A card beyond the reported slots has no known type and is handled like one without
        // digital assistance, so its gains are reset too.
        if (card < cardSlots && cKessrinStatusManager::CardHasDigitalAssistance(status.mCardType[card]))
        {
            continue;
        }
        if (location < 0 || location > 2)
        {
            DEBUG_ERR_TRACE("Unhandled KessrinLocation %d", int(location));
            // Leaves the whole function, so the output patch bays below are not rebuilt for an
            // unknown location.
            return;
        }
        const SLONG unity = COEFF_LOOKUP.GetCoeffS4d27(0, 0, 0);
        for (UBYTE j = 0; j < inputsPerCard; ++j)
        {
            // Cards occupy consecutive blocks of inputs. With first input 16 and 8 inputs per
            // card, input 3 of card 2 is 16 + 16 + 3 = 35, and at location 1 its pair starts at
            // 282 + 70 = 352.
            const UWORD n = UWORD((status.mFirstInputPortNumber + card * inputsPerCard + j) % 256);
            // A wrapped or large index would land in the next location's gains.
            if (n >= kInputsPerExpander)
            {
                DEBUG_ERR_TRACE("Expander input %d beyond the location's %d gains: skipped", int(n),
                                int(kInputsPerExpander));
                continue;
            }
            // Passing true marks the pair dirty even when it already holds unity, so a status
            // change leads to these gains being taken again.
            StorePair(mGainTable, mGainTableDirty, UWORD(kExpanderGainBase[location] + 2 * n), unity, true);
        }
    }
    // The gain mutex is still held here, so a map lock taken during these calls nests inside it.
    // Code that needs both locks must take the gain mutex first.
    ConfigurePZOutputPatchBay();
    ConfigureIOModule1OutputPatchBay();
    ConfigureIOModule2OutputPatchBay();
}

// ---------------------------------------------------------------- the driver cycle

UWORD cChannelMapper::TakeDirtyEntries()
{
    // Counts and clears the marks of both tables. A gain set through StorePair counts twice, once
    // for each polarity.
    UWORD taken = 0;
    {
        // Each table is handled in its own scope, so the two mutexes are not held together by this
        // function. A change made between the two scopes is either taken now or stays marked for
        // the next call.
        std::lock_guard<std::recursive_mutex> gainLock(mGainMutex);
        if (mGainTableDirty.load())
        {
            for (sGainEntry& entry : mGainTable)
            {
                taken = UWORD(taken + (entry.mDirty ? 1 : 0));
                entry.mDirty = false;
            }
            // Cleared under the same lock as the entry marks. A writer waiting for the mutex sets
            // both again afterwards, so its change is not lost.
            mGainTableDirty.store(false);
        }
    }
    {
        std::lock_guard<std::recursive_mutex> mapLock(mMapMutex);
        if (mChannelMapDirty.load())
        {
            for (sChannelMap& entry : mChannelMap)
            {
                taken = UWORD(taken + (entry.mDirty ? 1 : 0));
                entry.mDirty = false;
            }
            mChannelMapDirty.store(false);
        }
    }
    return taken;
}
