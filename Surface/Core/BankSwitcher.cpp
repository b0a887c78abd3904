/*
 * Keeps which strip sits at each layer and position of one bank, as a flat array of type and
 * number pairs, and decides what each position shows. Messages enter through EntrypointMessage,
 * are checked, change the array, layer, freezes or selection, and then reach the strips through
 * ReloadStrips or UpdateControllers and the subscribers through the Publish methods. A spill
 * overrides the freezes, and a freeze overrides the current layer. On a first start
 * InitialEnquiryComplete must run before the layout is handed out, since it writes the defaults;
 * it also makes the bank's links.
 */
#include "Surface/Core/BankSwitcher.h"

#include "Common/Qt/NonVolatileStorageManager.h"
#include "Common/StageBoxDiscoveryObjectBase.h"
#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Convert.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"
#include "Surface/Core/Bands/GateCompControl.h"
#include "Surface/Core/Bands/PEQBandControl.h"
#include "Surface/Core/BankSwitcherManager.h"
#include "Surface/Core/Strips/ChannelStripControl.h"

#include <algorithm>
#include <cstring>

namespace
{
constexpr UBYTE kLastDefaultInput = 63;
constexpr UBYTE kInputsPerPair = 2;
constexpr UWORD kSelectedChannelLength = 3;
// The far ends' parameters.
constexpr UWORD kRadioFirst = 0x1000;
constexpr UWORD kPeakLED = 0x1000;
// The two blocks start 16 apart (4356 - 4340), so more than 16 flags of one kind would run into
// the other.
constexpr UWORD kMapperFirstFXReturnShort = 4340;
constexpr UWORD kMapperFirstFXSendShort = 4356;
constexpr UWORD kSelectorSelectedChannel = 4314;

// How many strips of each type the surface has, by type value; 0 for a type without strips.
constexpr UBYTE kStripCounts[] = {
    1,  // none: number 0 only
    96, // inputs
    56, 28, 56, 28, // groups, auxes
    16, 16,         // FX sends
    6,              // mains
    56, 28,         // matrices
    16,             // FX returns
    16,             // DCAs
    56, 28,         // wedges, IEMs
    32,             // MIDI strips
};

// Right bank's first-start layout, by slot; later slots are none.
constexpr sChannelStripKey kRightBankDefaults[] = {
    {MONO_AUX_CHANNEL, 0}, {MONO_AUX_CHANNEL, 1}, {MONO_AUX_CHANNEL, 2}, {MONO_AUX_CHANNEL, 3},
    {NO_CHANNEL, 0}, {NO_CHANNEL, 0}, {NO_CHANNEL, 0}, {NO_CHANNEL, 0},
    {MAIN_CHANNEL, 0}, {MAIN_CHANNEL, 1}, {MAIN_CHANNEL, 2}, {NO_CHANNEL, 0},
    {MONO_GROUP_CHANNEL, 0}, {MONO_GROUP_CHANNEL, 1}, {MONO_GROUP_CHANNEL, 2}, {MONO_GROUP_CHANNEL, 3},
    {MONO_FX_SEND_CHANNEL, 0}, {MONO_FX_SEND_CHANNEL, 1}, {MONO_FX_SEND_CHANNEL, 2}, {MONO_FX_SEND_CHANNEL, 3},
    {FX_RETURN_CHANNEL, 0}, {FX_RETURN_CHANNEL, 1}, {FX_RETURN_CHANNEL, 2}, {FX_RETURN_CHANNEL, 3},
    {INPUT_CHANNEL, 63}, {NO_CHANNEL, 0}, {NO_CHANNEL, 0}, {NO_CHANNEL, 0},
    {STEREO_MATRIX_CHANNEL, 0}, {NO_CHANNEL, 0}, {MONO_WEDGE_CHANNEL, 0}, {STEREO_IEM_CHANNEL, 0},
};

void AppendKey(cJVNetMessage& message, const sChannelStripKey& key)
{
    // The type travels as the low byte of its 32-bit value.
    message.AppendDataBufferUBYTE(UBYTE(key.mChannelStripType));
    message.AppendDataBufferUBYTE(key.mChannelStripTypeNumber);
}

std::string Named(const char* switcher, const char* suffix)
{
    return std::string(switcher) + suffix;
}
} // namespace

// Checks a key that arrives in a message before it is cast to the enum. Type 1 has 96 strips, so
// number 95 is known and 96 is not; type 0 takes number 0 only.
bool cBankSwitcher::IsKnownKey(UBYTE type, UBYTE number)
{
    // sizeof gives the number of entries only because each is one byte. The type test must come
    // first, or the second test would read past the table.
    return type < sizeof(kStripCounts) && number < kStripCounts[type];
}

// The limits on strips and layers keep every slot index inside the kMaximumLayers *
// kLaidOutPositions keys that TakeStorage asks for. The bank's own links wait for
// InitialEnquiryComplete.
cBankSwitcher::cBankSwitcher(const char* name, cBankSwitcherManager* manager, cSwitchLEDUSBDriver*, eBank bank,
                             cDisplayADriver** displays, cNonVolatileStorageManager& storage, UBYTE numberOfStrips,
                             UBYTE firstStrip, UBYTE numberOfLayers, cSurfaceChannels* surfaceChannels,
                             UBYTE numberOfMasterStrips, bool masterStripsMode, bool carriesMasterStrips)
    : cNetObject(name, kNumberOfParameters, true), mManager(manager), mBank(bank),
      mNumberOfStrips(std::min(numberOfStrips, kLaidOutPositions)), mFirstStrip(firstStrip),
      mNumberOfLayers(std::min(numberOfLayers, kMaximumLayers)), mNumberOfMasterStrips(numberOfMasterStrips),
      mMasterStripsMode(masterStripsMode), mCarriesMasterStrips(carriesMasterStrips), mChannels(surfaceChannels)
{
    if (numberOfStrips > kLaidOutPositions || numberOfLayers > kMaximumLayers)
    {
        DEBUG_ERR_TRACE("%s: %d strips of %d layers asked, %d of %d kept", GetName(), numberOfStrips,
                        numberOfLayers, mNumberOfStrips, mNumberOfLayers);
    }
    cStageBoxDiscoveryObjectBase* engine = mManager != nullptr ? mManager->GetEngine() : nullptr;
    if (engine != nullptr)
    {
        mEngineUnitType = engine->GetUnitType();
        mInputConfiguration = engine->GetInputConfiguration();
    }
    if (mManager != nullptr)
    {
        SetMixerConfiguration(mManager->GetMixerConfiguration());
    }
    // From here on mSettings and mFreezeLayers point at memory, stored or not, so the parts built
    // below are given a bank whose keys can be read.
    mStorageInitialised = TakeStorage(storage);
    if (!mStorageInitialised)
    {
        ClearSettings();
    }
    char peqName[32];
    for (UBYTE index = 0; index < cPEQBandControl::kNumberOfControls; ++index)
    {
        // Names are numbered from firstStrip: with 12 they run from 12 to 23. Two banks therefore
        // need first strips at least 12 apart to have distinct names.
        snprintf(peqName, sizeof(peqName), cPEQBandControl::kNameFormat, int(firstStrip) + index);
        mPEQBands.push_back(
            std::make_unique<cPEQBandControl>(peqName, mBank == LEFT_BANK ? 1 : 2, index, mManager));
    }
    for (UBYTE index = 0; index < cGateCompControl::kNumberOfControls; ++index)
    {
        snprintf(peqName, sizeof(peqName), cGateCompControl::kNameFormat, int(firstStrip) + index);
        mGateComps.push_back(
            std::make_unique<cGateCompControl>(peqName, mBank == LEFT_BANK ? 1 : 2, index, mManager));
    }
    const std::string own = GetName();
    // The name is a temporary that ends with this statement, so whatever keeps it has to copy it.
    mRotaries = std::make_unique<cBankRotaries>(Named(own.c_str(), " Rotaries").c_str(), displays, mNumberOfStrips,
                                                firstStrip, mNumberOfLayers, surfaceChannels, &mDummyRotary);
    mSwitches = std::make_unique<cBankSwitches>(Named(own.c_str(), " Switches").c_str(), mManager, bank, this,
                                                &mDummySwitches, displays, mNumberOfStrips, firstStrip,
                                                mNumberOfLayers);
    mFader = std::make_unique<cBankFader>(Named(own.c_str(), " Fader").c_str(), bank, &mDummyFader, displays,
                                          mNumberOfStrips, firstStrip, mNumberOfLayers, surfaceChannels);
    for (UBYTE position = 0; position < mNumberOfStrips; ++position)
    {
        mChannelListeners.push_back(
            std::make_unique<cStripListenerChannel>(position, displays != nullptr ? displays[position] : nullptr));
    }
}

cBankSwitcher::~cBankSwitcher()
{
    // EntrypointMessage uses mFader, so the bank is unregistered before its parts go.
    Unregister();
    // First, while the rotary bindings that may show them are still here.
    mPEQBands.clear();
    mGateComps.clear();
    mChannelListeners.clear();
    mRotaries.reset();
    mSwitches.reset();
    mFader.reset();
}

cStripListenerChannel* cBankSwitcher::GetChannelListener(UBYTE position) const
{
    return position < mChannelListeners.size() ? mChannelListeners[position].get() : nullptr;
}

cPEQBandControl* cBankSwitcher::GetPEQBandControl(UBYTE index) const
{
    return index < mPEQBands.size() ? mPEQBands[index].get() : nullptr;
}

cGateCompControl* cBankSwitcher::GetGateCompControl(UBYTE index) const
{
    return index < mGateComps.size() ? mGateComps[index].get() : nullptr;
}

// Asks for the same four blocks in the same order whatever the bank's size, using the maximum
// layers and positions. True means that the sentinels were right and the stored keys are used;
// false means that a layout must still be made.
bool cBankSwitcher::TakeStorage(cNonVolatileStorageManager& storage)
{
    mStartSentinel = reinterpret_cast<UWORD*>(storage.AllocateBBSRAM(sizeof(UWORD)));
    mSettings = reinterpret_cast<sChannelStripKey*>(
        storage.AllocateBBSRAM(sizeof(sChannelStripKey) * kMaximumLayers * kLaidOutPositions));
    mFreezeLayers = storage.AllocateBBSRAM(kLaidOutPositions);
    mEndSentinel = reinterpret_cast<UWORD*>(storage.AllocateBBSRAM(sizeof(UWORD)));
    // One missing block is enough to give up all four. The settings then live in this object's
    // vectors and are lost with it, and the null sentinels keep InitialEnquiryComplete from
    // marking anything as stored.
    if (mStartSentinel == nullptr || mSettings == nullptr || mFreezeLayers == nullptr || mEndSentinel == nullptr)
    {
        DEBUG_ERR_TRACE("No storage for %s", GetName());
        mUnstoredSettings.assign(size_t(kMaximumLayers) * kLaidOutPositions, sChannelStripKey{});
        mUnstoredFreezeLayers.assign(kLaidOutPositions, kNotFrozen);
        // The pointers lead into the vectors, which must not be resized after this.
        mSettings = mUnstoredSettings.data();
        mFreezeLayers = mUnstoredFreezeLayers.data();
        mStartSentinel = nullptr;
        mEndSentinel = nullptr;
        return false;
    }
    return storage.AreSentinelsCorrect(mStartSentinel, SENTINEL_BEGINNING, mEndSentinel, SENTINEL_END, GetName());
}

// Leaves the bank empty and unfrozen between construction and InitialEnquiryComplete.
void cBankSwitcher::ClearSettings()
{
    // The sentinels stay wrong: the first-start layout needs the engine's input configuration.
    std::fill(mSettings, mSettings + size_t(kMaximumLayers) * kLaidOutPositions, sChannelStripKey{});
    std::fill(mFreezeLayers, mFreezeLayers + kLaidOutPositions, kNotFrozen);
}

// For writing. There is no bounds check: a caller must stay below the maximum layers times
// positions.
sChannelStripKey& cBankSwitcher::Slot(UWORD slot)
{
    return mSettings[slot];
}

sChannelStripKey cBankSwitcher::SlotKey(UWORD slot) const
{
    sChannelStripKey key;
    // Copied out: the stored bytes are not trusted to hold a valid enumerator.
    memcpy(&key, &mSettings[slot], sizeof(key));
    return key;
}

void cBankSwitcher::SetMixerConfiguration(const sMixerConfigurationSettings& configuration)
{
    // UpdateCache runs on a copy, as the argument is const, and before the count is read.
    sMixerConfigurationSettings copy = configuration;
    copy.UpdateCache();
    // IsVisible needs this to find the flags of the stereo sends, which follow the mono ones.
    mNumberOfMonoFXSends = copy.GetNumberOfChannels(MONO_FX_SEND_CHANNEL);
}

// ---------------------------------------------------------------- layout

void cBankSwitcher::ResetChannelStripSettings()
{
    const UWORD count = NumberOfSlots();
    if (mBank == LEFT_BANK)
    {
        UWORD input = 0;
        // Inputs run on from slot to slot, and a stereo pair takes one slot under its first
        // number. With inputs 2 and 3 a stereo pair and the rest mono, the slots hold 0, 1, 2, 4,
        // 5 and so on. Past input 63 the slots are empty.
        for (UWORD slot = 0; slot < count; ++slot)
        {
            if (input > kLastDefaultInput)
            {
                Slot(slot) = sChannelStripKey{};
                continue;
            }
            Slot(slot) = sChannelStripKey{INPUT_CHANNEL, UBYTE(input)};
            // A mono pair adds 1 twice, so each pair is entered at its even input and the odd
            // input of a stereo pair is never reached.
            input += mInputConfiguration.mIsStereo[input / kInputsPerPair] ? kInputsPerPair : 1;
        }
    }
    else if (mBank == RIGHT_BANK)
    {
        // The 32 defaults go by flat slot, so where they land depends on the number of strips:
        // with 8 strips, slot 8, the first main, is position 0 of layer 1.
        for (UWORD slot = 0; slot < count; ++slot)
        {
            Slot(slot) = slot < std::size(kRightBankDefaults) ? kRightBankDefaults[slot] : sChannelStripKey{};
        }
    }
    std::fill(mFreezeLayers, mFreezeLayers + kLaidOutPositions, kNotFrozen);
}

void cBankSwitcher::InitialEnquiryComplete()
{
    if (!mStorageInitialised)
    {
        ResetChannelStripSettings();
        // The sentinels are written after the layout is whole, so a start broken off before this
        // finds them wrong next time and lays out the defaults again.
        if (mStartSentinel != nullptr)
        {
            *mStartSentinel = SENTINEL_BEGINNING;
            *mEndSentinel = SENTINEL_END;
            mStorageInitialised = true;
        }
    }
    CreateAssignments();
    for (const std::unique_ptr<cPEQBandControl>& band : mPEQBands)
    {
        band->CreateAssignments();
    }
    for (const std::unique_ptr<cGateCompControl>& control : mGateComps)
    {
        control->CreateAssignments();
    }
    mRotaries->CreateAssignments();
    mSwitches->CreateAssignments();
    mFader->CreateAssignments();
    // The keys are final by now, so the strips and the subscribers get the same layout.
    ReloadStrips();
    PublishSettings();
    mRotaries->ActiveRotaryChange(mManager != nullptr ? mManager->GetActiveRotaryFunction() : 0);
    mFader->HideSendsOnFadersChanged(mManager != nullptr && mManager->SendsOnFadersHidden());
}

void cBankSwitcher::ActiveRotaryChange(UBYTE function)
{
    UpdateControllers();
    mRotaries->ActiveRotaryChange(function);
    mFader->HideSendsOnFadersChanged(mManager != nullptr && mManager->SendsOnFadersHidden());
}

void cBankSwitcher::CreateAssignments()
{
    const std::string enginePrefix = mManager != nullptr ? mManager->GetEnginePrefix() : std::string();
    const std::string optionalPrefix = mManager != nullptr ? mManager->GetOptionalPrefix() : std::string();
    char name[96];
    // A bank without strips has no layer switches or peak LEDs to link, but still follows the
    // mapper's flags and the selector.
    if (mNumberOfStrips > 0)
    {
        snprintf(name, sizeof(name), "Control Surface Fader Bank %02d Radio Switch Manager", int(mBank) + 1);
        cAudioDriver::QueueLinkCommand(name, kRadioFirst, GetName(), CURRENT_LAYER_PARAMETER, false, true, true);
        cAudioDriver::QueueLinkCommand(name, kRadioFirst + 2, GetName(), GEQ_ON_FADERS_PARAMETER, false, true, true);
        cAudioDriver::QueueLinkCommand(name, kRadioFirst + 3, GetName(), LAYER_SWITCH_PARAMETER, false, false, true);
        for (UBYTE layer = 0; layer < mNumberOfLayers; ++layer)
        {
            snprintf(name, sizeof(name), "Control Surface Fader Bank %02d Layer %02d Peak LED", int(mBank) + 1,
                     layer + 1);
            // Here the bank is the source: ActionTick publishes each layer's flag, and
            // ReceiveRefused drops whatever comes the other way.
            cAudioDriver::QueueLinkCommand(GetName(), FIRST_PEAK_LED_PARAMETER + layer, name, kPeakLED, false, false,
                                           false);
        }
    }
    const std::string mapper = enginePrefix + "Channel Mapper";
    for (UBYTE n = 0; n < kNumberOfFXShortFlags; ++n)
    {
        cAudioDriver::QueueLinkCommand(mapper.c_str(), UWORD(kMapperFirstFXReturnShort + n), GetName(),
                                       UWORD(FIRST_FX_RETURN_SHORT_PARAMETER + n), false, true, false);
        cAudioDriver::QueueLinkCommand(mapper.c_str(), UWORD(kMapperFirstFXSendShort + n), GetName(),
                                       UWORD(FIRST_FX_SEND_SHORT_PARAMETER + n), false, true, false);
    }
    snprintf(name, sizeof(name), "%sControl Surface Channel Selector %02d", optionalPrefix.c_str(),
             mBank == LEFT_BANK ? 1 : 2);
    cAudioDriver::QueueLinkCommand(name, kSelectorSelectedChannel, GetName(), SELECTED_CHANNEL_PARAMETER, false, true, true);
}

// ---------------------------------------------------------------- keys shown

sChannelStripKey cBankSwitcher::GetKey(UBYTE layer, UBYTE position) const
{
    // Both bounds matter, as the layers lie end to end. With 8 strips, layer 2 position 3 is slot
    // 19, while an unchecked position 8 of layer 0 would read slot 8, the first of layer 1.
    if (layer >= mNumberOfLayers || position >= mNumberOfStrips)
    {
        return {};
    }
    return SlotKey(UWORD(layer) * mNumberOfStrips + position);
}

bool cBankSwitcher::IsVisible(sChannelStripKey key) const
{
    // FX sends and returns show only while the engine marks them short; every other strip shows.
    const UBYTE number = key.mChannelStripTypeNumber;
    switch (key.mChannelStripType)
    {
    case MONO_FX_SEND_CHANNEL: return number < kNumberOfFXShortFlags && mFXSendShort[number];
    case STEREO_FX_SEND_CHANNEL:
    {
        // The sends share one list of flags, mono first: with 4 mono sends, stereo send 1 uses
        // flag 5.
        const UWORD flag = UWORD(number) + mNumberOfMonoFXSends;
        return flag < kNumberOfFXShortFlags && mFXSendShort[flag];
    }
    case FX_RETURN_CHANNEL: return number < kNumberOfFXShortFlags && mFXReturnShort[number];
    default: return true;
    }
}

sChannelStripKey cBankSwitcher::GetShownKey(UBYTE position) const
{
    if (position >= mNumberOfStrips)
    {
        return {};
    }
    // A spill has its own list and layer and ignores freezes and visibility. With 10 keys on 8
    // strips, spill layer 1 shows keys 8 and 9 and leaves the other six positions empty.
    if (!mSpill.empty())
    {
        const size_t slot = size_t(mSpillLayer) * mNumberOfStrips + position;
        return slot < mSpill.size() ? mSpill[slot] : sChannelStripKey{};
    }
    const UBYTE frozen = GetChannelStripFreezeLayer(position);
    const sChannelStripKey key = GetKey(frozen != kNotFrozen ? frozen : mCurrentLayer, position);
    // A hidden strip shows as empty, but its key stays in the slot and shows again when its flag
    // returns.
    return IsVisible(key) ? key : sChannelStripKey{};
}

UBYTE cBankSwitcher::GetChannelStripFreezeLayer(UBYTE position) const
{
    if (position >= mNumberOfStrips)
    {
        return kNotFrozen;
    }
    // Master strips count as frozen on layer 0 whatever mFreezeLayers holds, so ResetFreezes does
    // not release them while the mode is on.
    if (IsMasterStrip(position))
    {
        return 0;
    }
    const UBYTE layer = mFreezeLayers[position];
    // The byte may come from storage, so any value that is not a layer of this bank counts as not
    // frozen.
    return layer < mNumberOfLayers ? layer : kNotFrozen;
}

bool cBankSwitcher::IsMasterStrip(UBYTE position) const
{
    // The masters are the last positions: with 8 strips and 2 masters, 6 and 7. Adding instead of
    // subtracting avoids a negative bound when there are more masters than strips.
    return mCarriesMasterStrips && mMasterStripsMode && position < mNumberOfStrips &&
           position + mNumberOfMasterStrips >= mNumberOfStrips;
}

std::vector<sChannelStripKey> cBankSwitcher::GetStripConfigs() const
{
    std::vector<sChannelStripKey> keys;
    for (UWORD slot = 0; slot < NumberOfSlots(); ++slot)
    {
        keys.push_back(SlotKey(slot));
    }
    return keys;
}

// ---------------------------------------------------------------- changes

void cBankSwitcher::SetCurrentLayer(UBYTE layer)
{
    // Only an existing layer is taken. During a spill the spill's layer is the one that changes,
    // so mCurrentLayer is still there when the spill ends.
    if (layer >= mNumberOfLayers)
    {
        DEBUG_ERR_TRACE("%s: no layer %d", GetName(), layer);
        return;
    }
    (mSpill.empty() ? mCurrentLayer : mSpillLayer) = layer;
    UpdateControllers();
    PublishLayer();
}

void cBankSwitcher::SetFreezeStrip(UBYTE position, bool on)
{
    if (position >= mNumberOfStrips)
    {
        DEBUG_ERR_TRACE("%s: no position %d to freeze", GetName(), position);
        return;
    }
    // Freezing holds the position on the layer already in use, so nothing shown has to move;
    // releasing may bring up another layer's strip, hence the update below.
    mFreezeLayers[position] = on ? GetEffectiveCurrentLayer() : kNotFrozen;
    if (!on)
    {
        UpdateControllers();
    }
    PublishByte(UWORD(FIRST_FREEZE_PARAMETER + position), BoolToUBYTE(on));
    PublishVisibleSettings();
}

void cBankSwitcher::ResetFreezes()
{
    std::fill(mFreezeLayers, mFreezeLayers + kLaidOutPositions, kNotFrozen);
    ReloadStrips();
    PublishVisibleSettings();
}

void cBankSwitcher::SetMasterStripsMode(bool on)
{
    mMasterStripsMode = on;
    // The size test keeps the subtraction below from going negative and wrapping in a UBYTE.
    if (mCarriesMasterStrips && mNumberOfStrips >= mNumberOfMasterStrips)
    {
        for (UBYTE position = mNumberOfStrips - mNumberOfMasterStrips; position < mNumberOfStrips; ++position)
        {
            // Turning the mode off releases these positions; a freeze they had before the mode is
            // not brought back.
            mFreezeLayers[position] = on ? 0 : kNotFrozen;
            PublishByte(UWORD(FIRST_FREEZE_PARAMETER + position), BoolToUBYTE(on));
        }
    }
    UpdateControllers();
    PublishVisibleSettings();
}

void cBankSwitcher::SetPAFLLinks(bool toSelect, bool inputToMix, bool mixToMix)
{
    mPAFLToSelect = toSelect;
    mInputPAFLToMix = inputToMix;
    mMixPAFLToMix = mixToMix;
    // The flags are kept even while there is no switches object to pass them to.
    if (mSwitches != nullptr)
    {
        mSwitches->SetPAFLLinks(toSelect, inputToMix, mixToMix);
    }
}

void cBankSwitcher::SelectChannel(sChannelStripKey key, UBYTE mixNumber)
{
    // This ends the round between banks in single select mode: ReceiveSelectedChannel calls every
    // bank, its own included, and one that already has the key publishes nothing.
    if (IsSameStripKey(key, mSelectedChannel))
    {
        return;
    }
    mSelectedChannel = key;
    mSelectedMixNumber = mixNumber;
    UpdateControllers();
    if (HasSubscribers(SELECTED_CHANNEL_PARAMETER))
    {
        // The publishing methods share mInformMessage, so each has to set its length before
        // filling it.
        mInformMessage.SetLength(0);
        mInformMessage.AppendDataBufferUBYTE(UBYTE(key.mChannelStripType));
        mInformMessage.AppendDataBufferUBYTE(key.mChannelStripTypeNumber);
        mInformMessage.AppendDataBufferUBYTE(mixNumber);
        Publish(SELECTED_CHANNEL_PARAMETER, mInformMessage);
    }
}

void cBankSwitcher::SetGEQPage(UBYTE page)
{
    const bool wasOn = mGEQPage != 0;
    mGEQPage = page;
    UpdateControllers();
    // Subscribers learn only whether the GEQ is on the faders: page 0 to 1 publishes, while page 1
    // to 2 updates the controllers and publishes nothing.
    if (wasOn != (page != 0))
    {
        PublishByte(GEQ_ON_FADERS_PARAMETER, BoolToUBYTE(page != 0));
    }
}

void cBankSwitcher::UseSpillConfig(const std::vector<sChannelStripKey>& keys)
{
    // The sizes are compared first because std::equal reads as many keys from mSpill as the new
    // list has.
    if (keys.size() == mSpill.size() && std::equal(keys.begin(), keys.end(), mSpill.begin(), IsSameStripKey))
    {
        return;
    }
    // Read before mSpill is replaced, to find out below whether the layer in use has moved.
    const UBYTE before = GetEffectiveCurrentLayer();
    // Only a new spill starts at layer 0; a list that changes during a spill keeps the spill
    // layer.
    if (mSpill.empty())
    {
        mSpillLayer = 0;
    }
    mSpill = keys;
    if (GetEffectiveCurrentLayer() != before && mGEQPage == 0)
    {
        UpdateControllers();
        PublishLayer();
    }
    ReloadStrips();
    PublishSpill();
}

void cBankSwitcher::SpillDCA(sChannelStripKey key, UBYTE mixNumber, UBYTE position)
{
    if (mManager != nullptr)
    {
        mManager->SpillDCA(key, mixNumber, mBank, GetEffectiveCurrentLayer(), position);
    }
}

// ---------------------------------------------------------------- status

void cBankSwitcher::FillStatus(cJVNetMessage& message) const
{
    message.SetLength(0);
    message.AppendDataBufferUBYTE(BANK_SWITCHER_VERSION);
    message.AppendDataBufferUBYTE(kLaidOutPositions);
    // Covers kLaidOutPositions per layer rather than the bank's strips, so the length is 2 + 2 *
    // layers * kLaidOutPositions bytes, which SetStatus requires as a minimum.
    for (UWORD slot = 0; slot < UWORD(mNumberOfLayers) * kLaidOutPositions; ++slot)
    {
        AppendKey(message, SlotKey(slot));
    }
}

// Reads count keys of two bytes each from offset and ignores bytes after them. When the answer is
// false, keys may be stale or hold only the first part, so a caller must not use it.
bool cBankSwitcher::ReadKeys(const cJVNetMessage& message, int offset, UWORD count,
                             std::vector<sChannelStripKey>& keys) const
{
    // Keys carry no count of their own: a message shorter than its keys is refused whole.
    if (message.GetLength() < offset + 2 * count)
    {
        DEBUG_ERR_TRACE("%s: %d bytes from handle %d on connection %d hold fewer than %d keys", GetName(),
                        message.GetLength(), message.mSource, message.mConnectionId, count);
        return false;
    }
    keys.clear();
    for (UWORD i = 0; i < count; ++i)
    {
        // With offset 2, key 5 is read from bytes 12 and 13.
        const UBYTE type = message.GetDataBufferUBYTE(offset + 2 * i);
        const UBYTE number = message.GetDataBufferUBYTE(offset + 2 * i + 1);
        if (!IsKnownKey(type, number))
        {
            DEBUG_ERR_TRACE("%s: no strip of type %d number %d (key %d) from handle %d on connection %d", GetName(),
                            type, number, i, message.mSource, message.mConnectionId);
            return false;
        }
        keys.push_back(sChannelStripKey{eChannelStripType(type), number});
    }
    return true;
}

bool cBankSwitcher::SetStatus(const cJVNetMessage& message, bool force)
{
    if (message.GetLength() < 2 || message.GetDataBufferUBYTE(0) != BANK_SWITCHER_VERSION ||
        message.GetDataBufferUBYTE(1) != kLaidOutPositions)
    {
        DEBUG_ERR_TRACE("Bank switcher versions mismatch");
        return false;
    }
    std::vector<sChannelStripKey> keys;
    if (!ReadKeys(message, 2, UWORD(mNumberOfLayers) * kLaidOutPositions, keys))
    {
        return false;
    }
    const bool keepMasters = !force && mCarriesMasterStrips && mMasterStripsMode;
    bool changed = false;
    for (UWORD slot = 0; slot < keys.size(); ++slot)
    {
        // Only slots of layer 0 count, as the masters are frozen there: with 8 strips and 2
        // masters, slots 6 and 7 are kept.
        const bool master = slot < mNumberOfStrips && slot + mNumberOfMasterStrips >= mNumberOfStrips;
        if (IsSameStripKey(SlotKey(slot), keys[slot]) || (keepMasters && master))
        {
            continue;
        }
        Slot(slot) = keys[slot];
        changed = true;
    }
    // Set even when every key was equal, so an accepted store always counts as a change.
    mChanged = true;
    if (changed)
    {
        ReloadStrips();
        PublishSettings();
        PublishVisibleSettings();
    }
    return true;
}

void cBankSwitcher::Reply(const cJVNetMessage& request, UWORD method, bool withStatus)
{
    cJVNetMessage reply;
    if (withStatus)
    {
        FillStatus(reply);
    }
    reply.mConnectionId = request.mConnectionId;
    reply.mDestination = request.mSource;
    reply.mSource = GetHandle();
    reply.mMethod = method;
    SyscallSendMessage(reply);
}

void cBankSwitcher::ReceiveStatusMethod(cJVNetMessage& message)
{
    switch (message.mMethod)
    {
    case M_ALL_SET_CURRENT_STORE: SetStatus(message, true); return;
    case M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED:
        // Strip assignments of these banks are safe from recalls while the filter holds them.
        if (!mRecallFilter)
        {
            SetStatus(message, false);
        }
        return;
    case M_ALL_GET_CURRENT_STORE: Reply(message, M_REPLY_OK, true); return;
    case M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE:
        // While changes are tracked, the status is refused until something has set mChanged;
        // without tracking it is sent every time. Replying leaves mChanged as it is.
        if (mTrackingChanges && !mChanged)
        {
            Reply(message, M_REPLY_FAIL, false);
            return;
        }
        Reply(message, M_REPLY_OK, true);
        return;
    default:
        // Reached for M_CURRENT_STORE_TRACKING_CHANGES, the one other method EntrypointMessage
        // passes on. An empty message turns tracking off, and either way the count of changes
        // starts afresh.
        mTrackingChanges = message.GetLength() > 0 && message.GetDataBufferUBYTE(0) != 0;
        mChanged = false;
        return;
    }
}

// ---------------------------------------------------------------- messages

bool cBankSwitcher::ValidPosition(UWORD method, UWORD first, UBYTE& position) const
{
    // position is written even when the answer is false, so it may be used only after a true one.
    position = UBYTE(method - first);
    return position < mNumberOfStrips;
}

// True means that the message is dropped and EntrypointMessage goes no further. The peak LED range
// spans kMaximumLayers, not just the layers this bank has.
bool cBankSwitcher::ReceiveRefused(const cJVNetMessage& message)
{
    switch (message.mMethod)
    {
    case SETTINGS_WITH_FREEZE_PARAMETER: DEBUG_ERR_TRACE("Channel Strip Settings with Freeze is read only"); return true;
    case SPILT_PARAMETER:
    case SPILL_CONFIGURATION_PARAMETER: DEBUG_ERR_TRACE("This should not be set externally"); return true;
    case GEQ_ON_FADERS_PARAMETER: return true;
    default:
        return message.mMethod >= FIRST_PEAK_LED_PARAMETER &&
               message.mMethod < FIRST_PEAK_LED_PARAMETER + kMaximumLayers;
    }
}

void cBankSwitcher::EntrypointMessage(cJVNetMessage& message)
{
    const UWORD method = message.mMethod;
    UBYTE position = 0;
    // Refusals come first, so that these methods do not fall through to cNetObject below.
    if (ReceiveRefused(message))
    {
        return;
    }
    switch (method)
    {
    case M_ALL_SET_CURRENT_STORE:
    case M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED:
    case M_ALL_GET_CURRENT_STORE:
    case M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE:
    case M_CURRENT_STORE_TRACKING_CHANGES: ReceiveStatusMethod(message); return;
    case CHANNEL_STRIP_SETTINGS_PARAMETER: ReceiveChannelStripSettings(message); return;
    case CURRENT_LAYER_PARAMETER: ReceiveLayer(message); return;
    case LAYER_SWITCH_PARAMETER: InformOtherObjects(message); return;
    case SELECTED_CHANNEL_PARAMETER: ReceiveSelectedChannel(message); return;
    default: break;
    }
    // One test covers both blocks, so no other parameter may be numbered between them.
    // ReceiveFXShort indexes its arrays without a check and relies on this range.
    if (method >= FIRST_FX_RETURN_SHORT_PARAMETER && method < FIRST_FX_SEND_SHORT_PARAMETER + kNumberOfFXShortFlags)
    {
        ReceiveFXShort(message, method >= FIRST_FX_SEND_SHORT_PARAMETER);
        return;
    }
    // These tests rest on the numbering: freezes end where pre/post begins, pre/post ends at
    // SETTINGS_WITH_FREEZE_PARAMETER, and the GEQ resets end at SPILT_PARAMETER. A parameter
    // numbered inside a block would be taken for a position.
    const bool freeze = method >= FIRST_FREEZE_PARAMETER && method < FIRST_PRE_POST_PARAMETER;
    const bool prePost = method >= FIRST_PRE_POST_PARAMETER && method < SETTINGS_WITH_FREEZE_PARAMETER;
    const bool resetGEQ = method >= FIRST_RESET_GEQ_FADER_PARAMETER && method < SPILT_PARAMETER;
    if (!freeze && !prePost && !resetGEQ)
    {
        cNetObject::EntrypointMessage(message);
        return;
    }
    const UWORD first = freeze ? FIRST_FREEZE_PARAMETER : prePost ? FIRST_PRE_POST_PARAMETER
                                                                  : FIRST_RESET_GEQ_FADER_PARAMETER;
    if (!ValidPosition(method, first, position))
    {
        DEBUG_ERR_TRACE("%s: no position %d for method 0x%X from handle %d on connection %d", GetName(),
                        method - first, method, message.mSource, message.mConnectionId);
        return;
    }
    if (freeze && cAudioDriver::HasPayload(message, 1, GetName()))
    {
        SetFreezeStrip(position, UBYTEToBool(message.GetDataBufferUBYTE(0)));
    }
    if (resetGEQ)
    {
        mFader->ResetGEQFader(position);
    }
    // Every message toggles, whatever it holds: the strip of the layer in use at that position.
    if (prePost)
    {
        cChannelStripControl* const strip = GetLoadedStrip(GetEffectiveCurrentLayer(), position);
        if (strip == nullptr)
        {
            DEBUG_ERR_TRACE("%s: no strip list for the pre/post toggle of position %d", GetName(), position);
            return;
        }
        strip->TogglePre();
    }
}

void cBankSwitcher::ReceiveChannelStripSettings(cJVNetMessage& message)
{
    std::vector<sChannelStripKey> keys;
    // Unlike a status, this message has no version bytes. The layout stays untouched unless there
    // is a known key for every slot.
    if (!ReadKeys(message, 0, NumberOfSlots(), keys))
    {
        return;
    }
    for (UWORD slot = 0; slot < keys.size(); ++slot)
    {
        Slot(slot) = keys[slot];
    }
    mChanged = true;
    ReloadStrips();
    PublishVisibleSettings();
    // The received message itself goes on to the subscribers, as its keys are now the layout.
    InformOtherObjects(message);
}

void cBankSwitcher::ReceiveLayer(cJVNetMessage& message)
{
    if (!cAudioDriver::HasPayload(message, 1, GetName()))
    {
        return;
    }
    const UBYTE layer = message.GetDataBufferUBYTE(0);
    if (layer >= mNumberOfLayers)
    {
        DEBUG_ERR_TRACE("%s: no layer %d from handle %d on connection %d", GetName(), layer, message.mSource,
                        message.mConnectionId);
        return;
    }
    // Passed on before the comparison, so subscribers also hear a repeat of the current layer.
    InformOtherObjects(message);
    if (layer == GetEffectiveCurrentLayer())
    {
        return;
    }
    SetCurrentLayer(layer);
    if (mManager != nullptr)
    {
        // SetCurrentLayer does not tell the manager, so a layer that arrives by message is
        // reported here.
        mManager->BankLayerChanged(mBank);
    }
}

void cBankSwitcher::ReceiveFXShort(const cJVNetMessage& message, bool send)
{
    if (!cAudioDriver::HasPayload(message, 1, GetName()))
    {
        return;
    }
    const UBYTE n = UBYTE(message.mMethod - (send ? FIRST_FX_SEND_SHORT_PARAMETER : FIRST_FX_RETURN_SHORT_PARAMETER));
    const bool flag = UBYTEToBool(message.GetDataBufferUBYTE(0));
    (send ? mFXSendShort : mFXReturnShort)[n] = flag;
    const eChannelStripType type = mSelectedChannel.mChannelStripType;
    const bool selectedKind = send ? (type == MONO_FX_SEND_CHANNEL || type == STEREO_FX_SEND_CHANNEL)
                                   : type == FX_RETURN_CHANNEL;
    // The flag may belong to another strip, so the selection goes only if the selected strip is
    // itself hidden now. With 4 mono sends, clearing send flag 5 hides stereo send 1 and leaves a
    // selected mono send alone.
    if (!flag && selectedKind && !IsVisible(mSelectedChannel))
    {
        // A hidden strip cannot stay selected.
        mSelectedChannel = sChannelStripKey{};
        mSelectedMixNumber = 0;
    }
    UpdateControllers();
    PublishVisibleSettings();
}

void cBankSwitcher::ReceiveSelectedChannel(const cJVNetMessage& message)
{
    if (!cAudioDriver::HasPayload(message, kSelectedChannelLength, GetName()))
    {
        return;
    }
    const UBYTE type = message.GetDataBufferUBYTE(0);
    const UBYTE number = message.GetDataBufferUBYTE(1);
    if (!IsKnownKey(type, number))
    {
        DEBUG_ERR_TRACE("%s: no strip of type %d number %d to select, from handle %d on connection %d", GetName(),
                        type, number, message.mSource, message.mConnectionId);
        return;
    }
    const sChannelStripKey key{eChannelStripType(type), number};
    const UBYTE mixNumber = message.GetDataBufferUBYTE(2);
    mSelectedChannel = key;
    mSelectedMixNumber = mixNumber;
    UpdateControllers();
    // One channel for every bank: the others take it and tell their own selectors (this one has it
    // already, so it publishes nothing back).
    if (mManager != nullptr && mManager->GetSingleChannelSelectMode())
    {
        for (UBYTE bank = 0; bank < mManager->GetNumberOfBankSwitchers(); ++bank)
        {
            if (cBankSwitcher* const other = mManager->GetBankSwitcher(bank))
            {
                other->SelectChannel(key, mixNumber);
            }
        }
    }
}

// ---------------------------------------------------------------- publishing

void cBankSwitcher::Publish(UWORD method, cJVNetMessage& message)
{
    // Every address field is filled in anew, as mInformMessage is used for one parameter after
    // another.
    message.mConnectionId = 0xFFFF;
    message.mDestination = 0xFFFF;
    message.mSource = GetHandle();
    message.mMethod = method;
    InformOtherObjects(message);
}

void cBankSwitcher::PublishByte(UWORD method, UBYTE value)
{
    if (!HasSubscribers(method))
    {
        return;
    }
    mInformMessage.SetLength(1);
    mInformMessage.SetDataBufferUBYTE(value, 0);
    Publish(method, mInformMessage);
}

void cBankSwitcher::FillSettings(cJVNetMessage& message) const
{
    message.SetLength(0);
    for (UWORD slot = 0; slot < NumberOfSlots(); ++slot)
    {
        AppendKey(message, SlotKey(slot));
    }
}

// A frozen position repeats the key of its frozen layer in each layer, and a hidden strip becomes
// an empty key, so there are always layers times strips keys. A spill is not reflected here.
void cBankSwitcher::FillVisibleSettings(cJVNetMessage& message) const
{
    message.SetLength(0);
    for (UBYTE layer = 0; layer < mNumberOfLayers; ++layer)
    {
        for (UBYTE position = 0; position < mNumberOfStrips; ++position)
        {
            const UBYTE frozen = GetChannelStripFreezeLayer(position);
            const sChannelStripKey key = GetKey(frozen != kNotFrozen ? frozen : layer, position);
            AppendKey(message, IsVisible(key) ? key : sChannelStripKey{});
        }
    }
}

void cBankSwitcher::PublishSettings()
{
    if (HasSubscribers(CHANNEL_STRIP_SETTINGS_PARAMETER))
    {
        FillSettings(mInformMessage);
        Publish(CHANNEL_STRIP_SETTINGS_PARAMETER, mInformMessage);
    }
}

void cBankSwitcher::PublishVisibleSettings()
{
    if (HasSubscribers(SETTINGS_WITH_FREEZE_PARAMETER))
    {
        FillVisibleSettings(mInformMessage);
        Publish(SETTINGS_WITH_FREEZE_PARAMETER, mInformMessage);
    }
}

// When a spill ends, the flag goes out as false and the list as an empty message.
void cBankSwitcher::PublishSpill()
{
    PublishByte(SPILT_PARAMETER, BoolToUBYTE(!mSpill.empty()));
    if (HasSubscribers(SPILL_CONFIGURATION_PARAMETER))
    {
        mInformMessage.SetLength(0);
        for (const sChannelStripKey& key : mSpill)
        {
            AppendKey(mInformMessage, key);
        }
        Publish(SPILL_CONFIGURATION_PARAMETER, mInformMessage);
    }
}

void cBankSwitcher::ActionTick()
{
    // The LEDs are refreshed every tick.
    for (UBYTE layer = 0; layer < mNumberOfLayers; ++layer)
    {
        // The scan is an argument, so it runs for each layer on each tick even when nobody
        // subscribes.
        PublishByte(UWORD(FIRST_PEAK_LED_PARAMETER + layer), BoolToUBYTE(ScanPeaks(layer)));
    }
}

// The bytes must match what the publishing methods send for the same parameter, since a subscriber
// gets both. False means that there is no value to read here, as for the pre/post toggles or a
// freeze position past the strips.
bool cBankSwitcher::ValueOf(UWORD method, cJVNetMessage& value) const
{
    UBYTE position = 0;
    switch (method)
    {
    case CHANNEL_STRIP_SETTINGS_PARAMETER: FillSettings(value); return true;
    case SETTINGS_WITH_FREEZE_PARAMETER: FillVisibleSettings(value); return true;
    case CURRENT_LAYER_PARAMETER: value.SetLength(0); value.AppendDataBufferUBYTE(GetEffectiveCurrentLayer()); return true;
    case GEQ_ON_FADERS_PARAMETER: value.SetLength(0); value.AppendDataBufferUBYTE(BoolToUBYTE(mGEQPage != 0)); return true;
    case SPILT_PARAMETER: value.SetLength(0); value.AppendDataBufferUBYTE(BoolToUBYTE(!mSpill.empty())); return true;
    case SPILL_CONFIGURATION_PARAMETER:
        value.SetLength(0);
        for (const sChannelStripKey& key : mSpill)
        {
            AppendKey(value, key);
        }
        return true;
    default: break;
    }
    if (method >= FIRST_FREEZE_PARAMETER && method < FIRST_PRE_POST_PARAMETER &&
        ValidPosition(method, FIRST_FREEZE_PARAMETER, position))
    {
        value.SetLength(0);
        value.AppendDataBufferUBYTE(BoolToUBYTE(IsFrozen(position)));
        return true;
    }
    return false;
}

void cBankSwitcher::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod)
{
    const bool settings =
        sourceMethod == CHANNEL_STRIP_SETTINGS_PARAMETER || sourceMethod == SETTINGS_WITH_FREEZE_PARAMETER;
    // Until the layout is made the slots hold only blanks; InitialEnquiryComplete publishes the
    // real ones.
    if (settings && !mStorageInitialised)
    {
        DEBUG_ERR_TRACE("Cannot get channel strip settings yet!");
        return;
    }
    cJVNetMessage message;
    if (!ValueOf(sourceMethod, message))
    {
        // Methods below PARAMETER_BASE are left to the base class; the bank's own without a value
        // get no answer.
        if (sourceMethod >= PARAMETER_BASE)
        {
            DEBUG_ERR_TRACE("Method undefined at this level - SourceMethod = 0x%X", sourceMethod);
            return;
        }
        cNetObject::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
        return;
    }
    message.mConnectionId = connectionId;
    message.mDestination = handle;
    message.mSource = GetHandle();
    message.mMethod = destinationMethod;
    SyscallSendMessage(message);
}
