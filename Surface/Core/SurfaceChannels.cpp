/*
 * Builds the surface's channel strips to match the engine's mixer configuration, finds them by
 * type and number, and passes changes on to them. The configurable strips are owned by mOwned; the
 * arrays by type, mMixStrips and mAllStrips hold plain pointers into it, so they are emptied and
 * refilled together with it. A new configuration runs DestroyChannels and then CreateChannels,
 * which reads the engine settings first because they decide which strips exist. The MIDI strips
 * and the unused strip are owned separately, outlast such a rebuild and are not reached by the
 * loops over mAllStrips.
 */
#include "Surface/Core/SurfaceChannels.h"

#include "JVNet/Core/SystemBuilder.h"
#include "JVNet/Core/Trace.h"
#include "Surface/Core/Strips/MixStrip.h"
#include "Common/StageBox/ChannelMapperBase.h"
#include "Surface/Core/Strips/StripAuxChannel.h"
#include "Surface/Core/Strips/StripFXReturn.h"
#include "Surface/Core/Strips/StripDCAChannel.h"
#include "Surface/Core/Strips/StripGroupChannel.h"
#include "Surface/Core/Strips/StripInputChannel.h"
#include "Surface/Core/Strips/StripMainChannel.h"
#include "Common/Surface/SceneManagement/SurfaceSceneSafesOrRecallFilter.h"
#include "Surface/Core/Strips/StripMIDIController.h"
#include "Surface/Core/Strips/StripMonitorChannel.h"
#include "Surface/Core/Strips/StripUnusedChannel.h"

#include <cstdio>
#include <string>
#include <unordered_set>

namespace
{
constexpr size_t kAllStripsCapacity = 234;
constexpr size_t kMixStripsCapacity = 72;

// Channel numbers count from 0 in the code and from 1 in names, so number 0 with "%02d" gives
// "01". The format must take a string and an integer when kind is given, and only an integer when
// it is null. A name longer than 95 characters is cut short.
std::string Named(const char* format, const char* kind, UBYTE number)
{
    char name[96];
    if (kind != nullptr)
    {
        std::snprintf(name, sizeof(name), format, kind, number + 1);
    }
    else
    {
        std::snprintf(name, sizeof(name), format, number + 1);
    }
    return name;
}
} // namespace

cSurfaceChannels::cSurfaceChannels(cBankSwitcherManager* manager, const cStageBoxDiscoveryObjectBase* discovery,
                                   UBYTE paflNumber, const cKessrinStatusManager* expanders,
                                   cPortBSocketType* const* portBSocketTypes)
    : mManager(manager), mDiscovery(discovery), mExpanders(expanders), mPortBSocketTypes(portBSocketTypes),
      mEngine(discovery), mPAFLNumber(paflNumber)
{
    mAllStrips.reserve(kAllStripsCapacity);
    mMixStrips.reserve(kMixStripsCapacity);
    // Kept out of mOwned, so DestroyChannels leaves it alone and GetChannel can return it for
    // NO_CHANNEL even while no configurable strips exist.
    mUnused = std::make_unique<cStripUnusedChannel>("Surface Strip, Unused Channel",
                                                    cStripUnusedChannel::kNumberOfParameters, sChannelStripKey{},
                                                    mManager, mEngine);
}

cSurfaceChannels::~cSurfaceChannels()
{
    DestroyChannels();
    for (std::unique_ptr<cStripMIDIController>& strip : mMIDIStrips)
    {
        strip.reset();
    }
}

void cSurfaceChannels::CreateMIDIStrips(cNonVolatileStorageManager& storage, const char* prefix, bool offline)
{
    // One call makes the whole set, so the first entry stands for all of them. A second call keeps
    // the existing strips and ignores its arguments.
    if (mMIDIStrips[0] != nullptr)
    {
        DEBUG_ERR_TRACE("The MIDI strips exist already");
        return;
    }
    for (UBYTE strip = 0; strip < kNumberOfMIDIStrips; ++strip)
    {
        mMIDIStrips[strip] = std::make_unique<cStripMIDIController>(
            Named(cStripMIDIController::kNameFormat, nullptr, strip).c_str(), prefix,
            sChannelStripKey{MIDI_CHANNEL, strip}, mManager, mEngine, storage, offline);
    }
}

// Null for a number out of range, and also for a valid number before CreateMIDIStrips has run.
cStripMIDIController* cSurfaceChannels::GetMIDIStrip(UBYTE number) const
{
    return number < kNumberOfMIDIStrips ? mMIDIStrips[number].get() : nullptr;
}

void cSurfaceChannels::SetRecallFilters(const cSurfaceSceneSafesOrRecallFilter& filters)
{
    for (UBYTE strip = 0; strip < kNumberOfMIDIStrips; ++strip)
    {
        if (mMIDIStrips[strip] != nullptr)
        {
            mMIDIStrips[strip]->SetRecallFlag(filters.mMIDIStrips[strip].IsSet(0));
        }
    }
}

void cSurfaceChannels::InitialEnquiryComplete(const cChannelMapperBase* channelMapper)
{
    // Stored before the strips are made, because the input, mix and monitor strips take the mapper
    // in their constructors. RelinkSources does nothing until it is set.
    mChannelMapper = channelMapper;
    CreateChannels();
}

// With showRecall set, the old strips go at once but the new ones wait for NewInputConfiguration.
// In between, mAllStrips is empty and the lookups for configurable types find no strip, so callers
// must accept null.
void cSurfaceChannels::NewMixerConfiguration(bool showRecall)
{
    DestroyChannels();
    if (showRecall)
    {
        mConfigurationPending = true;
        return;
    }
    CreateChannels();
}

void cSurfaceChannels::NewInputConfiguration()
{
    mConfigurationPending = false;
    // After NewMixerConfiguration(true) this finds nothing left to destroy and returns early. It
    // is still needed when the input configuration changes by itself, since CreateChannels only
    // adds to mOwned and mMixStrips.
    DestroyChannels();
    CreateChannels();
}

void cSurfaceChannels::DestroyChannels()
{
    // The lists go first so nothing reached through them points at a strip being deleted.
    mAllStrips.clear();
    mMixStrips.clear();
    mInputs.fill(nullptr);
    mFXReturns.fill(nullptr);
    mMonoFXSends.fill(nullptr);
    mStereoFXSends.fill(nullptr);
    mDCAs.fill(nullptr);
    mMonoGroups.fill(nullptr);
    mStereoGroups.fill(nullptr);
    mMonoAuxes.fill(nullptr);
    mStereoAuxes.fill(nullptr);
    mMains.fill(nullptr);
    mMonoMatrices.fill(nullptr);
    mStereoMatrices.fill(nullptr);
    mMonoWedge = nullptr;
    mStereoIEM = nullptr;
    if (mOwned.empty())
    {
        return;
    }
    // The links still queued for these strips would otherwise be sought, and retried, after they have
    // gone; a rebuild that follows at once names the same strips again with links of its own.
    std::unordered_set<std::string> names;
    names.reserve(mOwned.size());
    for (const std::unique_ptr<cChannelStripControl>& strip : mOwned)
    {
        // The names are copied into the set while the strips are alive, because the links are
        // dropped only after mOwned.clear() has deleted the strips.
        names.emplace(strip->GetName());
    }
    mOwned.clear();
    if (gSystemBuilder != nullptr)
    {
        gSystemBuilder->DropLinksNaming(names);
    }
}

// Takes a new copy of the engine settings from the discovery object. Without one, the settings
// already held are kept and only their mixer cache is updated.
void cSurfaceChannels::ReadEngine()
{
    if (mDiscovery != nullptr)
    {
        mEngine = sStripEngine(mDiscovery);
    }
    mEngine.mMixer.UpdateCache();
}

void cSurfaceChannels::CreateChannels()
{
    // Must come first: the stereo flags, channel counts and main mix mode read here control the
    // creation calls below.
    ReadEngine();
    CreateInputs();
    CreateFXSends();
    for (UBYTE n = 0; n < kNumberOfFXReturns; ++n)
    {
        const std::string name = Named("Surface Strip, FX Return Channel %02d", nullptr, n);
        const sChannelStripKey key{FX_RETURN_CHANNEL, n};
        mFXReturns[n] = Keep(std::make_unique<cStripFXReturnChannel>(name.c_str(), key, mManager, mEngine));
    }
    CreateGroupsAndAuxes();
    CreateMains();
    CreateMatrices();
    CreateDCAsAndMonitors();
    // Needs every creation call above to have finished, since it collects the strips they left in
    // the arrays and in mMixStrips. The two loops below run over its result.
    RePopulateAllChannelStripsVector();
    for (cChannelStripControl* strip : mAllStrips)
    {
        // The selection is held in this class and not in the strips, so new strips are given the
        // mix that was selected before the rebuild.
        strip->SelectMixChannel(mSelectedMix, mSelectedMixNumber);
    }
    for (cChannelStripControl* strip : mAllStrips)
    {
        // Uses the number PAFLNumberChanged last stored, including one that came while no strips
        // existed.
        strip->CreatePAFLAssignments(0, mPAFLNumber);
    }
}

void cSurfaceChannels::CreateInputs()
{
    UBYTE input = 0;
    while (input < kNumberOfInputs)
    {
        const std::string name = Named("Surface Strip, Input Channel %02d", nullptr, input);
        mInputs[input] = Keep(std::make_unique<cStripInputChannel>(name.c_str(), sChannelStripKey{INPUT_CHANNEL, input},
                                                                   mManager, mEngine, mChannelMapper, mExpanders,
                                                                   mPortBSocketTypes));
        // A stereo pair has one strip, at its first input.
        input = UBYTE(input + (mEngine.mInput.mIsStereo[input / 2] ? 2 : 1));
    }
}

void cSurfaceChannels::CreateDCAsAndMonitors()
{
    // Each links itself to the engine as it is made.
    for (UBYTE n = 0; n < kNumberOfDCAs; ++n)
    {
        const std::string name = Named("Surface Strip, DCA Group %02d", nullptr, n);
        mDCAs[n] = Keep(std::make_unique<cStripDCAChannel>(name.c_str(), sChannelStripKey{DCA_CHANNEL, n}, mManager,
                                                           mEngine));
    }
    const char* format = "Surface Strip, Mix Channel %s %02d";
    // The monitor strips are stored through Keep, not KeepMix, so they are absent from mMixStrips
    // and LinkExternalInput does not reach them. RePopulateAllChannelStripsVector adds them by
    // name instead.
    mMonoWedge = Keep(std::make_unique<cStripMonitorChannel>(Named(format, "Mono Wedge", 0).c_str(),
                                                             sChannelStripKey{MONO_WEDGE_CHANNEL, 0}, mManager,
                                                             mEngine, mChannelMapper));
    mStereoIEM = Keep(std::make_unique<cStripMonitorChannel>(Named(format, "Stereo IEM", 0).c_str(),
                                                             sChannelStripKey{STEREO_IEM_CHANNEL, 0}, mManager,
                                                             mEngine, mChannelMapper));
}

// Takes ownership and returns a plain pointer for the arrays. The pointer is to the strip itself,
// not to the vector's element, so it stays valid when mOwned grows and ends only when mOwned is
// cleared.
cChannelStripControl* cSurfaceChannels::Keep(std::unique_ptr<cChannelStripControl> strip)
{
    mOwned.push_back(std::move(strip));
    return mOwned.back().get();
}

cMixStrip* cSurfaceChannels::KeepMix(std::unique_ptr<cMixStrip> strip)
{
    // Taken before the move, which empties the unique_ptr. It also keeps the cMixStrip type, which
    // mOwned's elements no longer show.
    cMixStrip* made = strip.get();
    mOwned.push_back(std::move(strip));
    mMixStrips.push_back(made);
    return made;
}

// Makes both auxes and FX sends, told apart by fxSend and by the key's type. The FX send formats
// have no place for a string, so those callers pass a null kind.
cMixStrip* cSurfaceChannels::CreateAux(const char* format, const char* kind, sChannelStripKey key, bool fxSend)
{
    const std::string name = Named(format, kind, key.mChannelStripTypeNumber);
    return KeepMix(std::make_unique<cStripAuxChannel>(name.c_str(), key, mManager, mEngine, mChannelMapper, fxSend,
                                                      mExpanders, mPortBSocketTypes));
}

// Serves the groups, mains and matrices, whose strip classes take the same constructor arguments.
// The aux strips need the extra fxSend argument and so go through CreateAux.
template <typename tStrip>
cMixStrip* cSurfaceChannels::CreateMix(const char* kind, sChannelStripKey key)
{
    const std::string name = Named("Surface Strip, Mix Channel %s %02d", kind, key.mChannelStripTypeNumber);
    return KeepMix(
        std::make_unique<tStrip>(name.c_str(), key, mManager, mEngine, mChannelMapper, mExpanders, mPortBSocketTypes));
}

void cSurfaceChannels::CreateFXSends()
{
    const sMixerConfigurationSettings& mixer = mEngine.mMixer;
    // Each loop here and in the group, aux and matrix creation has two limits: the engine's count
    // decides how many strips are wanted, and the array size keeps a larger count from writing
    // past the end. Entries beyond the count stay null from DestroyChannels.
    for (UBYTE n = 0; n < mixer.mNumberOfMonoFXSends && n < kNumberOfFXSends; ++n)
    {
        mMonoFXSends[n] = CreateAux("Surface Strip, FX Send Mono Channel %02d", nullptr, {MONO_FX_SEND_CHANNEL, n}, true);
    }
    for (UBYTE n = 0; n < mixer.mNumberOfStereoFXSends && n < kNumberOfFXSends; ++n)
    {
        mStereoFXSends[n] =
            CreateAux("Surface Strip, FX Send Stereo Channel %02d", nullptr, {STEREO_FX_SEND_CHANNEL, n}, true);
    }
}

// The order of these calls matters beyond this method: KeepMix appends to mMixStrips, and
// mAllStrips later takes the mix strips over in that same order.
void cSurfaceChannels::CreateGroupsAndAuxes()
{
    const sMixerConfigurationSettings& mixer = mEngine.mMixer;
    for (UBYTE n = 0; n < mixer.mNumberOfMonoGroups && n < kNumberOfMonoMixes; ++n)
    {
        mMonoGroups[n] = CreateMix<cStripGroupChannel>("Mono Group", {MONO_GROUP_CHANNEL, n});
    }
    for (UBYTE n = 0; n < mixer.mNumberOfStereoGroups && n < kNumberOfStereoMixes; ++n)
    {
        mStereoGroups[n] = CreateMix<cStripGroupChannel>("Stereo Group", {STEREO_GROUP_CHANNEL, n});
    }
    const char* format = "Surface Strip, Mix Channel %s %02d";
    for (UBYTE n = 0; n < mixer.mNumberOfMonoAuxes && n < kNumberOfMonoMixes; ++n)
    {
        mMonoAuxes[n] = CreateAux(format, "Mono Aux", {MONO_AUX_CHANNEL, n}, false);
    }
    for (UBYTE n = 0; n < mixer.mNumberOfStereoAuxes && n < kNumberOfStereoMixes; ++n)
    {
        mStereoAuxes[n] = CreateAux(format, "Stereo Aux", {STEREO_AUX_CHANNEL, n}, false);
    }
}

// Returns a mask in which bit n means that main n has a strip. With stereoLR, main 0 alone serves
// left and right, so bit 1 is clear. LCR gives 0x03 | 0x04 = 0x07, or 0x05 with stereoLR; SURR_5P1
// gives 0x3F, or 0x01 | 0x1C = 0x1D with stereoLR. Modes without a case of their own get just the
// left and right bits.
UBYTE cSurfaceChannels::MainStripsOf(nMixerConfig::eMainMixMode mode, bool stereoLR)
{
    if (mode == nMixerConfig::NONE)
    {
        return 0;
    }
    UBYTE mains = stereoLR ? 0x01 : 0x03;
    switch (mode)
    {
    case nMixerConfig::LRM_SUM:
    case nMixerConfig::LRM:
    case nMixerConfig::LCR:
    case nMixerConfig::LCR_PLUS:
        mains |= 0x04;
        break;
    case nMixerConfig::SURR_5P1:
        mains |= stereoLR ? 0x1C : 0x3C;
        break;
    default:
        break;
    }
    return mains;
}

void cSurfaceChannels::CreateMains()
{
    const UBYTE mains = MainStripsOf(mEngine.mMixer.mMainMixMode, mEngine.mMixer.mStereoLRChannels);
    for (UBYTE n = 0; n < kNumberOfMains; ++n)
    {
        // Mains keep their numbers when some are left out. Mask 0x05 makes mains 0 and 2 and
        // leaves mMains[1] null, so main 2 is still found under number 2.
        if ((mains & (1U << n)) != 0)
        {
            mMains[n] = CreateMix<cStripMainChannel>("Main", {MAIN_CHANNEL, n});
        }
    }
}

void cSurfaceChannels::CreateMatrices()
{
    const sMixerConfigurationSettings& mixer = mEngine.mMixer;
    for (UBYTE n = 0; n < mixer.mNumberOfMonoMatrices && n < kNumberOfMonoMixes; ++n)
    {
        mMonoMatrices[n] = CreateMix<cStripMatrixChannel>("Mono Matrix", {MONO_MATRIX_CHANNEL, n});
    }
    for (UBYTE n = 0; n < mixer.mNumberOfStereoMatrices && n < kNumberOfStereoMixes; ++n)
    {
        mStereoMatrices[n] = CreateMix<cStripMatrixChannel>("Stereo Matrix", {STEREO_MATRIX_CHANNEL, n});
    }
}

// Rebuilds the list behind the calls that go to all strips. Null entries, such as the second input
// of a stereo pair, are dropped here, which is why those loops use each pointer without a test.
// The strips are then called in this order: inputs, FX returns, DCAs, mixes and monitors.
void cSurfaceChannels::RePopulateAllChannelStripsVector()
{
    mAllStrips.clear();
    auto add = [this](cChannelStripControl* strip) {
        if (strip != nullptr)
        {
            mAllStrips.push_back(strip);
        }
    };
    for (cChannelStripControl* strip : mInputs)
    {
        add(strip);
    }
    for (cChannelStripControl* strip : mFXReturns)
    {
        add(strip);
    }
    for (cChannelStripControl* strip : mDCAs)
    {
        add(strip);
    }
    for (cMixStrip* strip : mMixStrips)
    {
        add(strip);
    }
    add(mMonoWedge);
    add(mStereoIEM);
}

cChannelStripControl* cSurfaceChannels::GetChannel(sChannelStripKey key) const
{
    return GetChannel(key.mChannelStripType, key.mChannelStripTypeNumber);
}

// Looks a strip up in the array for its type. NO_CHANNEL gives the unused strip and not null,
// while a type that has an array gives null where the current configuration has no strip. The
// wedge and IEM exist once each, so number is ignored for them. An unknown type is traced.
cChannelStripControl* cSurfaceChannels::GetChannel(eChannelStripType type, UBYTE number) const
{
    switch (type)
    {
    case NO_CHANNEL:
        return mUnused.get();
    case INPUT_CHANNEL:
        return At(mInputs, number);
    case MONO_GROUP_CHANNEL:
        return At(mMonoGroups, number);
    case STEREO_GROUP_CHANNEL:
        return At(mStereoGroups, number);
    case MONO_AUX_CHANNEL:
        return At(mMonoAuxes, number);
    case STEREO_AUX_CHANNEL:
        return At(mStereoAuxes, number);
    case MONO_FX_SEND_CHANNEL:
        return At(mMonoFXSends, number);
    case STEREO_FX_SEND_CHANNEL:
        return At(mStereoFXSends, number);
    case MAIN_CHANNEL:
        return At(mMains, number);
    case MONO_MATRIX_CHANNEL:
        return At(mMonoMatrices, number);
    case STEREO_MATRIX_CHANNEL:
        return At(mStereoMatrices, number);
    case FX_RETURN_CHANNEL:
        return At(mFXReturns, number);
    case DCA_CHANNEL:
        return At(mDCAs, number);
    case MONO_WEDGE_CHANNEL:
        return mMonoWedge;
    case STEREO_IEM_CHANNEL:
        return mStereoIEM;
    case MIDI_CHANNEL:
        return GetMIDIStrip(number);
    default:
        DEBUG_ERR_TRACE("Unknown eChannelStripType 0x%X", unsigned(type));
        return nullptr;
    }
}

cMixStrip* cSurfaceChannels::GetFXSendChannelForFXReturn(UBYTE index) const
{
    // FX returns are matched to the mono sends first and then to the stereo ones. With 4 mono and
    // 3 stereo sends, return 5 belongs to stereo send 1, and return 7 has no send and gives null.
    const UBYTE mono = mEngine.mMixer.mNumberOfMonoFXSends;
    const UBYTE stereo = mEngine.mMixer.mNumberOfStereoFXSends;
    if (index < mono)
    {
        return At(mMonoFXSends, index);
    }
    if (index < mono + stereo)
    {
        return At(mStereoFXSends, UBYTE(index - mono));
    }
    return nullptr;
}

void cSurfaceChannels::SelectMixChannel(sChannelStripKey key, UBYTE mixNumber)
{
    // Remembered before the strips are told, so a selection made while mAllStrips is empty still
    // takes effect: CreateChannels passes it to the new strips.
    mSelectedMix = key;
    mSelectedMixNumber = mixNumber;
    for (cChannelStripControl* strip : mAllStrips)
    {
        strip->SelectMixChannel(key, mixNumber);
    }
}

void cSurfaceChannels::NewRotaryMode(UBYTE row)
{
    for (cChannelStripControl* strip : mAllStrips)
    {
        strip->NewRotaryMode(row);
    }
}

void cSurfaceChannels::ChannelColoursChanged()
{
    for (cChannelStripControl* strip : mAllStrips)
    {
        strip->ChannelColoursChanged();
    }
}

void cSurfaceChannels::PAFLNumberChanged(UBYTE newNumber)
{
    // With no strips there are no assignments to change, so the number is only noted and
    // CreateChannels uses it later.
    if (mConfigurationPending || mAllStrips.empty())
    {
        mPAFLNumber = newNumber;
        return;
    }
    for (cChannelStripControl* strip : mAllStrips)
    {
        // This pass needs the old number, so mPAFLNumber may only be overwritten after it. All
        // strips finish with the old number before the next pass starts on the new one.
        strip->CreatePAFLAssignments(1, mPAFLNumber);
    }
    mPAFLNumber = newNumber;
    for (cChannelStripControl* strip : mAllStrips)
    {
        strip->CreatePAFLAssignments(0, mPAFLNumber);
    }
}

// The mix number is handed to every mix strip except the FX sends; it is not used here to pick one
// out.
void cSurfaceChannels::LinkExternalInput(UBYTE mixNumber, UBYTE remove)
{
    for (cMixStrip* strip : mMixStrips)
    {
        const eChannelStripType type = strip->GetChannelStrip().mChannelStripType;
        if (type != MONO_FX_SEND_CHANNEL && type != STEREO_FX_SEND_CHANNEL)
        {
            strip->LinkExternalInput(mixNumber, remove);
        }
    }
}

void cSurfaceChannels::LinkInputPreAmp(UBYTE input, UBYTE remove)
{
    // A dynamic_cast of a null pointer gives null, so an input without a strip, such as the second
    // of a stereo pair, is passed over without a separate test.
    if (auto* strip = dynamic_cast<cInputPreAmpLinksInterface*>(At(mInputs, input)))
    {
        strip->LinkInputPreAmp(remove);
    }
}

void cSurfaceChannels::UpdateInputPreAmps()
{
    for (UBYTE input = 0; input < kNumberOfInputs; ++input)
    {
        UpdateInputPreAmp(input);
    }
}

void cSurfaceChannels::UpdateInputPreAmp(UBYTE input)
{
    // The same cast as in LinkInputPreAmp lets UpdateInputPreAmps run through all input numbers,
    // whether or not each has a strip.
    if (auto* strip = dynamic_cast<cInputPreAmpLinksInterface*>(At(mInputs, input)))
    {
        strip->VirtualSoundCheckActiveChanged();
    }
}

// Finds what is fed by a given audio source and makes or removes its links. The test sourced
// decides for each input and each mix; remove is passed on unchanged. Without a channel mapper the
// sources can't be looked up, so nothing happens.
template <typename tTest>
void cSurfaceChannels::RelinkSources(tTest sourced, UBYTE remove)
{
    if (mChannelMapper == nullptr)
    {
        return;
    }
    for (UBYTE input = 0; input < kNumberOfInputs; ++input)
    {
        // The strip is tested first, so the mapper is not asked about inputs that have none.
        if (mInputs[input] != nullptr && sourced(mChannelMapper->GetInputChannelSource(input)))
        {
            LinkInputPreAmp(input, remove);
        }
    }
    // The mixes are asked about by number alone, whether or not a strip exists. LinkExternalInput
    // goes through the strips there are, so a number without one is harmless here.
    for (UBYTE mix = 0; mix < kNumberOfMonoMixes; ++mix)
    {
        if (sourced(mChannelMapper->GetExternalAudioSourceFromMixNumber(mix)))
        {
            LinkExternalInput(mix, remove);
        }
    }
}

void cSurfaceChannels::CreateKessrinAssignments(cKessrinStatusManager::eKessrinLocation location, UBYTE remove)
{
    RelinkSources(
        [location](const sAudioSource& source) {
            return cKessrinStatusManager::IsAudioSourcedFromKessrinLocation(location, source);
        },
        remove);
}

// Relinks whatever is fed by one port-B socket. The slot and socket are captured by value and
// compared with each source that RelinkSources reads from the mapper.
void cSurfaceChannels::CreatePortBAssignments(UBYTE slot, UBYTE socket, UBYTE remove)
{
    RelinkSources([slot, socket](const sAudioSource& source) { return IsAudioSourcedFromPortB(slot, socket, source); },
                  remove);
}

bool cSurfaceChannels::IsAudioSourcedFromPortB(UBYTE slot, UBYTE socket, const sAudioSource& source)
{
    // Source type 1 is port-B slot 0, type 2 slot 1; the number is the socket.
    const UBYTE type = slot == 0 ? 1 : (slot == 1 ? 2 : 0);
    // Slot 1 with socket 4 matches only a source of type 2 and number 4. Any slot other than 0 or
    // 1 gives type 0, and the first test then keeps it from matching a source whose own type is 0.
    return type != 0 && source.mSourceType == type && source.mSourceNumber == socket;
}
