/*
 * Keeps the shared state of a mixing surface (selected mix, PAFL number, rotary rows, GEQ page,
 * preferences) and passes changes on to its channel strips, bank switchers, GEQ bands and spill
 * manager. Requests arrive as messages in EntrypointMessage, where a Receive method checks the
 * payload, stores the value, applies it and usually informs the subscribers. ValueOf is the way
 * back: it turns current state into a payload for new links and for notifications. The banks,
 * channels and spill manager may be absent, so most paths test for them first. A configuration
 * change runs in a fixed order: unspill, release the GEQ bands, start the banks, rebuild the
 * channels, select the default mix, finish the banks.
 */
#include "Surface/Core/BankSwitcherManager.h"

#include "Common/Qt/NonVolatileStorageManager.h"
#include "Common/StageBoxDiscoveryObjectBase.h"
#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Convert.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"
#include "Surface/Core/Bands/GEQBandControl.h"
#include "Surface/Core/BankSwitcher.h"
#include "Surface/Core/Strips/ChannelStripControl.h"
#include "Surface/Core/SpillManager.h"
#include "Surface/Core/Strips/MixStrip.h"
#include "Surface/Core/SurfaceChannelColours.h"
#include "Surface/Core/SurfaceChannels.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace
{
// Three payload bytes: strip type, strip number, mix number. ReceiveSelectedMix reads them in this
// order and ValueOf writes them in the same one.
constexpr UWORD kSelectedMixLength = 3;
// The layer links of both banks and the no-sends-on-faders flag, which a touch screen follows.
constexpr UWORD kLayersLinkedParameter = 0x1010;
constexpr UWORD kNoSendsOnFadersParameter = 0x1011;

// The rows' functions until the stored settings come with the surface model.
constexpr cBankSwitcherManager::sRotaryRow kDefaultRotaryRows[kNumberOfRotaryRows] = {
    {nRotaryMode::GAIN_TRIM, {NO_CHANNEL, 0}},
    {nRotaryMode::PAN_BALANCE, {NO_CHANNEL, 0}},
    {nRotaryMode::SEND_ON_ROTARIES, {NO_CHANNEL, 0}},
    {nRotaryMode::PEQ_CONTROLS, {NO_CHANNEL, 0}},
    {nRotaryMode::SEND_LEVEL, {MONO_AUX_CHANNEL, 0}},
    {nRotaryMode::CHANNEL_LEVEL, {NO_CHANNEL, 0}},
};

// Queues a link between the engine's follow-pan settings and the surface's own object. The
// engine's object name is the prefix with "Follow Pan Settings" directly behind it, so a prefix
// must bring its own separator; a null prefix counts as empty.
void LinkFollowPan(const char* enginePrefix)
{
    const std::string engine = std::string(enginePrefix != nullptr ? enginePrefix : "") + "Follow Pan Settings";
    cAudioDriver::QueueLinkCommand(engine.c_str(), cSurfaceFollowPanSettings::kSettingsParameter,
                                   cSurfaceFollowPanSettings::kName, cSurfaceFollowPanSettings::kSettingsParameter,
                                   false, true, false);
}
} // namespace

// The short form creates no channels, banks, GEQ bands or spill manager. The methods below
// therefore test those pointers or loop over empty lists, and the settings that need mStored are
// refused.
cBankSwitcherManager::cBankSwitcherManager(const char* enginePrefix)
    : cNetObject(kName, kNumberOfParameters), mFollowPanSettings(std::make_unique<cSurfaceFollowPanSettings>())
{
    std::copy(std::begin(kDefaultRotaryRows), std::end(kDefaultRotaryRows), mRotaryRows);
    LinkFollowPan(enginePrefix);
}

cBankSwitcherManager::cBankSwitcherManager(cStageBoxDiscoveryObjectBase* engine, cSwitchLEDUSBDriver* switchLEDs,
                                           cDisplayADriver** displays, cKessrinStatusManager* expanders,
                                           cPortBSocketType** portBSocketTypes, cNonVolatileStorageManager& storage,
                                           cSurfaceHardwareDiscoveryBase* hardware, const char* prefix)
    : cNetObject(kName, kNumberOfParameters), mEngine(engine),
      mFollowPanSettings(std::make_unique<cSurfaceFollowPanSettings>())
{
    std::copy(std::begin(kDefaultRotaryRows), std::end(kDefaultRotaryRows), mRotaryRows);
    // The configuration is copied from the engine, and its cache has to be rebuilt after each
    // copy, as SetMixerConfiguration does too.
    if (mEngine != nullptr)
    {
        mMixerConfiguration = mEngine->GetMixerConfiguration();
        mMixerConfiguration.UpdateCache();
    }
    // With an engine its host prefix wins, and the argument is used only without one.
    // mOptionalPrefix keeps the argument alone, so the two differ when an engine reports another
    // prefix. Both must be set before CreateGEQBandControls, which hands mEnginePrefix to each
    // band.
    mEnginePrefix = mEngine != nullptr ? mEngine->GetHostPrefix() : (prefix != nullptr ? prefix : "");
    mOptionalPrefix = prefix != nullptr ? prefix : "";
    TakeStorage(storage);
    CreateGEQBandControls();
    mChannels = std::make_unique<cSurfaceChannels>(this, mEngine, mPAFLNumber, expanders, portBSocketTypes);
    CreateBankSwitchers(switchLEDs, displays, storage, hardware);
    CreateSpillManager(hardware);
    LinkFollowPan(mEnginePrefix.c_str());
    // The keys show the stored row at once, and a press there reaches the banks.
    cAudioDriver::QueueLinkCommand(kName, ACTIVE_ROTARY_FUNCTION_PARAMETER, kEncoderFunctionSwitchManagerName,
                                   PARAMETER_BASE, false, true, true);
}

// Teardown starts with Unregister and then destroys the users before what they use: spill manager,
// banks and bands go before the channels whose strips they point at. A RemoveStrip call made while
// the channels are destroyed then finds the bank and band lists already empty.
cBankSwitcherManager::~cBankSwitcherManager()
{
    Unregister();
    mSpill.reset();
    mBankSwitchers.clear();
    mGEQBands.clear();
    mChannels.reset();
    mColours.reset();
    // The mapper is not owned here and may live on, so the pointer to this object that
    // InitialEnquiryComplete gave it is withdrawn.
    if (mChannelMapper != nullptr)
    {
        mChannelMapper->SetStripLinks(nullptr);
    }
}

// Second stage of the set-up, run once the channel mapper is known. The colours are created before
// the channels finish their enquiry, because GetChannelColour answers RGB_LED_OFF for as long as
// mColours is null. The default mix comes last, when channels and banks are both ready to show it.
void cBankSwitcherManager::InitialEnquiryComplete(cHV5000ChannelMapperDiscovery* channelMapper)
{
    mChannelMapper = channelMapper;
    if (mChannelMapper != nullptr)
    {
        mChannelMapper->SetStripLinks(this);
        mChannelMapper->CreateAssignments();
    }
    if (mChannels != nullptr)
    {
        mColours = std::make_unique<cSurfaceChannelColours>(this, mEnginePrefix);
        mChannels->InitialEnquiryComplete(channelMapper);
    }
    // The unused strip has no graphic EQ, so the bands link nothing until a channel is chosen.
    PointGEQBandsAt(UnusedChannel());
    for (const std::unique_ptr<cBankSwitcher>& switcher : mBankSwitchers)
    {
        switcher->InitialEnquiryComplete();
    }
    AssignDefaultMixChannel();
    SelectDefaultMixChannel();
}

// Lists the strips that registered through AddStrip but are not the ones mChannels returns for
// their key. Callers first tell mChannels and then these, so a strip held by mChannels is not told
// twice. Without mChannels every registered strip is in the list.
std::vector<cChannelStripControl*> cBankSwitcherManager::OtherLiveStrips() const
{
    // A copy: a strip's answer may add or remove strips.
    std::vector<cChannelStripControl*> others;
    for (cChannelStripControl* strip : mStrips)
    {
        if (mChannels == nullptr || mChannels->GetChannel(strip->GetChannelStrip()) != strip)
        {
            others.push_back(strip);
        }
    }
    return others;
}

void cBankSwitcherManager::LinkExternalInput(UBYTE mixNumber, UBYTE remove)
{
    if (mChannels != nullptr)
    {
        mChannels->LinkExternalInput(mixNumber, remove);
    }
    // Only mix strips have an external input to link, so the cast filters out the other strip
    // types.
    for (cChannelStripControl* strip : OtherLiveStrips())
    {
        if (auto* mix = dynamic_cast<cMixStrip*>(strip))
        {
            mix->LinkExternalInput(mixNumber, remove);
        }
    }
}

// Tells the strips first and the banks last, so that the banks work out their controllers from
// strips that already follow the new mode. The mode itself is not passed along, only the row;
// SetRotaryRow stores it before calling this.
void cBankSwitcherManager::NewRotaryMode(UBYTE row)
{
    if (mChannels != nullptr)
    {
        mChannels->NewRotaryMode(row);
    }
    for (cChannelStripControl* strip : OtherLiveStrips())
    {
        strip->NewRotaryMode(row);
    }
    // A row that now shows PEQ bands (or no longer does) changes what the rotaries control.
    for (const std::unique_ptr<cBankSwitcher>& bank : mBankSwitchers)
    {
        bank->UpdateControllers();
    }
}

void cBankSwitcherManager::LinkInputPreAmp(UBYTE input, UBYTE remove)
{
    if (mChannels != nullptr)
    {
        mChannels->LinkInputPreAmp(input, remove);
    }
}

void cBankSwitcherManager::UpdateInputPreAmps()
{
    if (mChannels != nullptr)
    {
        mChannels->UpdateInputPreAmps();
    }
}

void cBankSwitcherManager::UpdateInputPreAmp(UBYTE input)
{
    if (mChannels != nullptr)
    {
        mChannels->UpdateInputPreAmp(input);
    }
}

// Sorts incoming messages by method number. Each handler checks the payload length itself before
// reading, and decides itself whether subscribers are informed. Numbers not handled here go to
// cNetObject.
void cBankSwitcherManager::EntrypointMessage(cJVNetMessage& message)
{
    switch (message.mMethod)
    {
    case PAFL_NUMBER_PARAMETER:
    case SHOW_PEAK_BAND_PARAMETER:
        ReceiveValue(message);
        return;
    case HOME_KEY_PARAMETER:
        // Only a non-zero byte counts as a press; a zero byte, as for a release, does nothing.
        if (cAudioDriver::HasPayload(message, 1, GetName()) && message.GetDataBufferUBYTE(0) != 0)
        {
            HomeKeyPresssed();
        }
        return;
    case SPILL_MODE_ACTIVE_PARAMETER:
    case SPILL_ORDER_PARAMETER:
    case SPILL_LAYOUT_PARAMETER:
    case SPILL_BANK_LEFT_PARAMETER:
    case SPILL_BANK_RIGHT_PARAMETER:
    case SPILL_DIRECTION_PARAMETER:
    case SPILL_KEEP_FROZEN_PARAMETER:
    case SPILL_PLACE_SOFTKEY_DCA_PARAMETER:
        ReceiveSpillSetting(message);
        return;
    case SELECTED_MIX_PARAMETER:
        ReceiveSelectedMix(message);
        return;
    case FLIP_FADER_GEQ_PARAMETER:
        ReceiveFlipFaderGEQ(message);
        return;
    case ACTIVE_ROTARY_FUNCTION_PARAMETER:
        ReceiveActiveRotaryFunction(message);
        return;
    case MASTER_STRIPS_MODE_PARAMETER:
        ReceiveMasterStripsMode(message);
        return;
    case RESET_FREEZES_PARAMETER:
        for (const std::unique_ptr<cBankSwitcher>& bank : mBankSwitchers)
        {
            bank->ResetFreezes();
        }
        return;
    case LINK_PAFL_TO_SELECT_PARAMETER:
    case LINK_INPUT_PAFL_TO_MIX_PARAMETER:
    case LINK_MIX_PAFL_TO_MIX_PARAMETER:
        ReceivePAFLLink(message);
        return;
    // The spill channel is reported outwards only, by SendSpillChannelMessage and ValueOf; an
    // attempt to set it is traced and dropped.
    case SPILL_CHANNEL_PARAMETER:
        DEBUG_ERR_TRACE("Spill channel should not be set from outside BSM");
        return;
    case kNoSendsOnFadersParameter:
    case SINGLE_SELECT_PARAMETER:
    case PARAMETER_ON_LCD_PARAMETER:
    case FADER_TOUCH_ENABLE_PARAMETER:
        ReceivePreference(message);
        return;
    case M_ALL_SET_CURRENT_STORE:
        SetStatus(message);
        return;
    case M_ALL_GET_CURRENT_STORE:
        Reply(message, true);
        return;
    default:
        // The custom rotaries take a run of consecutive numbers, one for each rotary, so they are
        // matched as a range instead of by single cases.
        if (message.mMethod >= CUSTOM_ROTARY_PARAMETER &&
            message.mMethod < CUSTOM_ROTARY_PARAMETER + kNumberOfCustomRotaries)
        {
            ReceiveCustomRotary(message);
            return;
        }
        cNetObject::EntrypointMessage(message);
        return;
    }
}

// ReceiveCustomRotary and ValueOf add a rotary's offset to kFirstCustomRotaryRow and index
// mRotaryRows with the sum. This check keeps the last custom rotary inside that array.
static_assert(cBankSwitcherManager::kFirstCustomRotaryRow + cBankSwitcherManager::kNumberOfCustomRotaries <=
                  kNumberOfRotaryRows,
              "the custom rotaries are rotary rows");

// Payload: mode, target strip type, target strip number, option value. Mode and type are checked
// against the last accepted enumerator before they are cast, so an unknown number never reaches
// the row table.
void cBankSwitcherManager::ReceiveCustomRotary(cJVNetMessage& message)
{
    if (!cAudioDriver::HasPayload(message, kCustomRotaryLength, GetName()))
    {
        return;
    }
    const UBYTE mode = message.GetDataBufferUBYTE(0);
    const UBYTE type = message.GetDataBufferUBYTE(1);
    if (mode > nRotaryMode::DIVERGENCE || type > UBYTE(STEREO_PAFL_CHANNEL))
    {
        DEBUG_ERR_TRACE("%s: custom rotary mode %d, target type %d from handle %d on connection %d; dropped",
                        GetName(), mode, type, message.mSource, message.mConnectionId);
        return;
    }
    // The offset from the first custom parameter is also the offset from the first custom row:
    // CUSTOM_ROTARY_PARAMETER + 2 sets row kFirstCustomRotaryRow + 2.
    const UBYTE row = UBYTE(kFirstCustomRotaryRow + (message.mMethod - CUSTOM_ROTARY_PARAMETER));
    if (mStored)
    {
        // Kept whole, option value included, as the status and the archive keep it.
        StoreRotaryFunction(row, {mode, type, message.GetDataBufferUBYTE(2), message.GetDataBufferUBYTE(3)});
    }
    else
    {
        // Without stored settings only the row in memory changes. A row holds a mode and a target,
        // so the option byte is not kept on this path.
        SetRotaryRow(row, nRotaryMode::eRotaryMode(mode), {eChannelStripType(type), message.GetDataBufferUBYTE(2)});
    }
    InformOtherObjects(message);
}

// Shared entry for two one-byte values, which rejects an empty message before either is read. The
// PAFL number leaves through its own method, as it also has to reach the channels.
void cBankSwitcherManager::ReceiveValue(cJVNetMessage& message)
{
    if (message.GetLength() < 1)
    {
        DEBUG_ERR_TRACE("%s: empty %s from handle %d on connection %d", GetName(),
                        message.mMethod == PAFL_NUMBER_PARAMETER ? "PAFL number" : "show-peak-band flag",
                        message.mSource, message.mConnectionId);
        return;
    }
    if (message.mMethod == PAFL_NUMBER_PARAMETER)
    {
        ReceivePAFLNumber(message);
        return;
    }
    mShowPeakBand = UBYTEToBool(message.GetDataBufferUBYTE(0));
    SetByte(B_RTA_SHOW_PEAK_BAND, BoolToUBYTE(mShowPeakBand));
    InformOtherObjects(message);
}

void cBankSwitcherManager::ReceiveFlipFaderGEQ(cJVNetMessage& message)
{
    constexpr UWORD kFlipLength = 3;
    if (!cAudioDriver::HasPayload(message, kFlipLength, GetName()))
    {
        return;
    }
    const UBYTE page = message.GetDataBufferUBYTE(0);
    // Page 0 means no flip, the value CancelFlipFaderGEQ sets, and real pages count from 1. The
    // test is therefore "greater than": a page equal to kNumberOfGEQPages is the last valid one.
    if (page > kNumberOfGEQPages)
    {
        DEBUG_ERR_TRACE("%s: no GEQ page %d from handle %d on connection %d", GetName(), page, message.mSource,
                        message.mConnectionId);
        return;
    }
    const sChannelStripKey key{eChannelStripType(message.GetDataBufferUBYTE(1)), message.GetDataBufferUBYTE(2)};
    FlipFaderGEQ(page, key);
    InformOtherObjects(message);
}

// An unknown key leaves the GEQ bands on the strip they had, but the banks still change page. The
// bands are moved before the page changes, so that the faders show the new strip's bands at once.
void cBankSwitcherManager::FlipFaderGEQ(UBYTE page, sChannelStripKey key)
{
    cChannelStripControl* strip = mChannels != nullptr ? mChannels->GetChannel(key) : nullptr;
    if (strip == nullptr)
    {
        DEBUG_ERR_TRACE("Attempt to select non-existant channel");
    }
    else
    {
        PointGEQBandsAt(strip);
    }
    for (const std::unique_ptr<cBankSwitcher>& bank : mBankSwitchers)
    {
        bank->SetGEQPage(page);
    }
}

// Puts all banks back to page 0 but leaves the GEQ bands on their strip; callers that need the
// bands released call PointGEQBandsAt themselves, before this.
void cBankSwitcherManager::CancelFlipFaderGEQ()
{
    for (const std::unique_ptr<cBankSwitcher>& bank : mBankSwitchers)
    {
        bank->SetGEQPage(0);
    }
    // The surface also calls this when the logged-in user changes; the lock is recursive.
    cSyscallMessagesPollLocker pollLock;
    // mInformMessage is one message reused by several senders in this class. Each use has to set
    // the length, the payload and all address fields again, since the previous sender's values are
    // still in it.
    if (HasSubscribers(FLIP_FADER_GEQ_PARAMETER))
    {
        mInformMessage.SetLength(1);
        mInformMessage.SetDataBufferUBYTE(mBankSwitchers.empty() ? 0 : mBankSwitchers.front()->GetGEQPage(), 0);
        mInformMessage.mConnectionId = 0xFFFF;
        mInformMessage.mDestination = 0xFFFF;
        mInformMessage.mSource = GetHandle();
        mInformMessage.mMethod = FLIP_FADER_GEQ_PARAMETER;
        InformOtherObjects(mInformMessage);
    }
}

void cBankSwitcherManager::ReceiveActiveRotaryFunction(const cJVNetMessage& message)
{
    // Not passed on: over the two-way link it would go back to the key that sent it.
    if (cAudioDriver::HasPayload(message, 1, GetName()) && !SetActiveRotaryFunction(message.GetDataBufferUBYTE(0)))
    {
        DEBUG_ERR_TRACE("%s: from handle %d on connection %d", GetName(), message.mSource, message.mConnectionId);
    }
}

// The stored byte is checked on each read. A number outside the rotary rows reads as row 0, so
// callers can use the result as an index.
UBYTE cBankSwitcherManager::GetActiveRotaryFunction() const
{
    const UBYTE function = Byte(B_ACTIVE_ROTARY_FUNCTION);
    return function < kNumberOfRotaryRows ? function : 0;
}

// Returns false, with nothing stored or passed on, for a row that does not exist. The value is
// stored before the banks are told, so a bank that asks GetActiveRotaryFunction back gets the new
// row.
bool cBankSwitcherManager::SetActiveRotaryFunction(UBYTE function)
{
    if (function >= kNumberOfRotaryRows)
    {
        DEBUG_ERR_TRACE("Unknown active rotary function %d", function);
        return false;
    }
    SetByte(B_ACTIVE_ROTARY_FUNCTION, function);
    for (const std::unique_ptr<cBankSwitcher>& bank : mBankSwitchers)
    {
        bank->ActiveRotaryChange(function);
    }
    return true;
}

// Sends on faders are hidden for either of two reasons: the stored preference says so, or the
// active row already puts the sends on the rotaries. With the default rows, active function 2 is
// SEND_ON_ROTARIES, so the answer is true even while the preference is 0.
bool cBankSwitcherManager::SendsOnFadersHidden() const
{
    return Byte(B_NO_SENDS_ON_FADERS) != 0 ||
           GetRotaryMode(GetActiveRotaryFunction()) == nRotaryMode::SEND_ON_ROTARIES;
}

void cBankSwitcherManager::ApplyHideSendsOnFaders()
{
    const bool hidden = SendsOnFadersHidden();
    for (const std::unique_ptr<cBankSwitcher>& bank : mBankSwitchers)
    {
        bank->GetFader()->HideSendsOnFadersChanged(hidden);
    }
}

// Does not inform subscribers itself: SelectMixChannel does that when the mix really changes
// hands. A DCA key may toggle a spill instead, and then the selected mix stays as it was.
void cBankSwitcherManager::ReceiveSelectedMix(const cJVNetMessage& message)
{
    if (!cAudioDriver::HasPayload(message, kSelectedMixLength, GetName()))
    {
        return;
    }
    const UBYTE type = message.GetDataBufferUBYTE(0);
    if (type > STEREO_PAFL_CHANNEL)
    {
        DEBUG_ERR_TRACE("%s: no strip type %d to select, from handle %d on connection %d", GetName(), type,
                        message.mSource, message.mConnectionId);
        return;
    }
    const sChannelStripKey key{eChannelStripType(type), message.GetDataBufferUBYTE(1)};
    // The request comes from no particular strip position, so kNoBank with layer 0 and position 0
    // stands for its source.
    SpillDCA(key, message.GetDataBufferUBYTE(2), eBank(kNoBank), 0, 0);
}

void cBankSwitcherManager::ReceiveMasterStripsMode(cJVNetMessage& message)
{
    if (!cAudioDriver::HasPayload(message, 1, GetName()))
    {
        return;
    }
    if (!mStored)
    {
        DEBUG_ERR_TRACE("%s: no master-strips mode without stored settings", GetName());
        return;
    }
    ApplyMasterStripsMode(UBYTEToBool(message.GetDataBufferUBYTE(0)));
    InformOtherObjects(message);
}

// One handler for three flags. As the block is found by adding the parameter's offset to the first
// block, the three parameters and the three blocks must stay consecutive and in the same order;
// ValueOf lists the same pairs one by one.
void cBankSwitcherManager::ReceivePAFLLink(cJVNetMessage& message)
{
    if (!cAudioDriver::HasPayload(message, 1, GetName()))
    {
        return;
    }
    if (!mStored)
    {
        DEBUG_ERR_TRACE("%s: no PAFL link 0x%X without stored settings", GetName(), message.mMethod);
        return;
    }
    const eBlock block = eBlock(B_LINK_PAFL_TO_SELECT + (message.mMethod - LINK_PAFL_TO_SELECT_PARAMETER));
    SetByte(block, BoolToUBYTE(UBYTEToBool(message.GetDataBufferUBYTE(0))));
    ApplyStatusFlagsToBanks();
    InformOtherObjects(message);
}

// Maps a preference parameter to its stored block. It writes to block only when it returns true,
// so the caller's start value survives an unknown parameter. ReceivePreference and ValueOf both
// use it, which keeps reading and writing on the same byte.
bool cBankSwitcherManager::PreferenceBlock(UWORD parameter, eBlock& block)
{
    switch (parameter)
    {
    case kNoSendsOnFadersParameter:
        block = B_NO_SENDS_ON_FADERS;
        return true;
    case SINGLE_SELECT_PARAMETER:
        block = B_SINGLE_CHANNEL_SELECT;
        return true;
    case PARAMETER_ON_LCD_PARAMETER:
        block = B_DISPLAY_PARAMETER_ON_LCD;
        return true;
    case FADER_TOUCH_ENABLE_PARAMETER:
        block = B_FADER_TOUCH_ENABLE;
        return true;
    default:
        return false;
    }
}

void cBankSwitcherManager::ReceivePreference(cJVNetMessage& message)
{
    eBlock block = B_END_SENTINEL;
    if (!PreferenceBlock(message.mMethod, block) || !cAudioDriver::HasPayload(message, 1, GetName()))
    {
        return;
    }
    if (!mStored)
    {
        DEBUG_ERR_TRACE("%s: no preference 0x%X without stored settings", GetName(), message.mMethod);
        return;
    }
    const UBYTE value = BoolToUBYTE(UBYTEToBool(message.GetDataBufferUBYTE(0)));
    // A value already stored ends here without informing anyone, so objects linked both ways do
    // not pass the same value round for ever.
    if (Byte(block) == value)
    {
        return;
    }
    SetByte(block, value);
    // Of the four preferences only this one is pushed to the faders here; the others are just
    // stored and reported.
    if (block == B_NO_SENDS_ON_FADERS)
    {
        ApplyHideSendsOnFaders();
    }
    InformOtherObjects(message);
}

// An unchanged number returns early, so neither the store nor the channels are touched again.
// mPAFLNumber is set before the channels are told, in case they read it back.
void cBankSwitcherManager::ReceivePAFLNumber(const cJVNetMessage& message)
{
    const UBYTE number = message.GetDataBufferUBYTE(0);
    if (number == mPAFLNumber)
    {
        return;
    }
    mPAFLNumber = number;
    SetByte(B_PAFL_NUMBER, mPAFLNumber);
    if (mChannels != nullptr)
    {
        mChannels->PAFLNumberChanged(number);
    }
    // The listen pages and switches follow the bus; informing skips the setter, so its two-way link
    // does not hear its own number back.
    InformOtherObjects(message);
}

// Passes the message to the spill manager, which may refuse it or store something other than was
// asked. Nothing is sent on when the setter returns false.
void cBankSwitcherManager::ReceiveSpillSetting(cJVNetMessage& message)
{
    if (mSpill == nullptr)
    {
        DEBUG_ERR_TRACE("%s: no spill settings without stored settings, parameter 0x%X", GetName(), message.mMethod);
        return;
    }
    typedef bool (cSpillManager::*tSetter)(const cJVNetMessage&);
    // Indexed by the distance from SPILL_MODE_ACTIVE_PARAMETER, so the entries must follow the
    // order of the parameter numbers. Left and right bank share SetSpillBank, which gets the whole
    // message and can tell them apart by its method. The null entry keeps the place of a number
    // without a setter, and the test below skips it.
    static constexpr tSetter kSetters[] = {
        &cSpillManager::SetSpillModeActive, &cSpillManager::SetSpillOrder,
        &cSpillManager::SetSpillLayout,     &cSpillManager::SetSpillBank,
        &cSpillManager::SetSpillBank,       nullptr,
        &cSpillManager::SetSpillDirection,  &cSpillManager::SetSpillKeepFrozenChannels,
        &cSpillManager::SetSpillPlaceSoftkeyActivatedDCAOnSurface,
    };
    const tSetter setter = kSetters[message.mMethod - SPILL_MODE_ACTIVE_PARAMETER];
    if (setter == nullptr || !(mSpill.get()->*setter)(message))
    {
        return;
    }
    // Subscribers hear the value now stored, which the half-size unit may have forced.
    cJVNetMessage stored(1);
    if (ValueOf(message.mMethod, stored))
    {
        const UBYTE value = stored.GetDataBufferUBYTE(0);
        // Compared before the payload is overwritten, as the request is lost after that. If 1 was
        // asked for and 0 was stored, forced is true, the message now carries 0 and the sender
        // hears it as well.
        const bool forced = message.GetDataBufferUBYTE(0) != value;
        message.SetLength(0);
        message.AppendDataBufferUBYTE(value);
        // A forced value goes back to its sender too, whose switch would go on showing the refused one.
        if (forced)
        {
            message.mConnectionId = kNoConnection;
        }
    }
    InformOtherObjects(message);
}

// Writes the current value of a parameter into the message: length and payload only, the addresses
// being left to the caller. False means there is no value to give, because the parameter is
// unknown or its settings are not there, and the message should then not be sent.
bool cBankSwitcherManager::ValueOf(UWORD method, cJVNetMessage& value) const
{
    // Parameters whose payload is simply one stored byte. The two spill banks share one block,
    // left at offset 0 and right at offset 1. Without stored settings no entry matches, and the
    // switch below ends in false for these parameters.
    const struct
    {
        UWORD mMethod;
        eBlock mBlock;
        UBYTE mOffset;
    } kStoredBytes[] = {
        {LINK_PAFL_TO_SELECT_PARAMETER, B_LINK_PAFL_TO_SELECT, 0},
        {LINK_INPUT_PAFL_TO_MIX_PARAMETER, B_LINK_INPUT_PAFL_TO_MIX, 0},
        {LINK_MIX_PAFL_TO_MIX_PARAMETER, B_LINK_MIX_PAFL_TO_MIX, 0},
        {SPILL_MODE_ACTIVE_PARAMETER, B_SPILL_MODE_ACTIVE, 0},
        {SPILL_ORDER_PARAMETER, B_SPILL_ORDER, 0},
        {SPILL_LAYOUT_PARAMETER, B_SPILL_LAYOUT, 0},
        {SPILL_BANK_LEFT_PARAMETER, B_SPILL_BANKS, 0},
        {SPILL_BANK_RIGHT_PARAMETER, B_SPILL_BANKS, 1},
        {SPILL_DIRECTION_PARAMETER, B_SPILL_DIRECTION, 0},
        {SPILL_KEEP_FROZEN_PARAMETER, B_SPILL_KEEPS_FROZEN, 0},
        {SPILL_PLACE_SOFTKEY_DCA_PARAMETER, B_SPILL_PLACES_SOFTKEY_DCA, 0},
    };
    for (const auto& entry : kStoredBytes)
    {
        if (entry.mMethod == method && mStored)
        {
            value.SetLength(1);
            value.SetDataBufferUBYTE(Byte(entry.mBlock, entry.mOffset), 0);
            return true;
        }
    }
    switch (method)
    {
    case SPILL_CHANNEL_PARAMETER:
        if (mSpill == nullptr)
        {
            return false;
        }
        value.SetLength(2);
        value.SetDataBufferUBYTE(UBYTE(mSpill->GetSpillChannel().mChannelStripType), 0);
        value.SetDataBufferUBYTE(mSpill->GetSpillChannel().mChannelStripTypeNumber, 1);
        return true;
    case PAFL_NUMBER_PARAMETER:
        value.SetLength(1);
        value.SetDataBufferUBYTE(mPAFLNumber, 0);
        return true;
    case MASTER_STRIPS_MODE_PARAMETER:
        if (!mStored)
        {
            return false;
        }
        value.SetLength(1);
        value.SetDataBufferUBYTE(BoolToUBYTE(GetMasterStripsMode()), 0);
        return true;
    case SHOW_PEAK_BAND_PARAMETER:
        value.SetLength(1);
        value.SetDataBufferUBYTE(BoolToUBYTE(mShowPeakBand), 0);
        return true;
    case ACTIVE_ROTARY_FUNCTION_PARAMETER:
        if (!mStored)
        {
            return false;
        }
        value.SetLength(1);
        value.SetDataBufferUBYTE(GetActiveRotaryFunction(), 0);
        return true;
    // The cases are written out one by one, while EntrypointMessage accepts a range of
    // kNumberOfCustomRotaries. If that count changes, this list has to change with it.
    case CUSTOM_ROTARY_PARAMETER:
    case CUSTOM_ROTARY_PARAMETER + 1:
    case CUSTOM_ROTARY_PARAMETER + 2:
    {
        // Mode and target come from the row in memory, the option from RotaryOption, since the row
        // has no field for it. The four bytes are in the order ReceiveCustomRotary reads them.
        const sRotaryRow& row = mRotaryRows[kFirstCustomRotaryRow + (method - CUSTOM_ROTARY_PARAMETER)];
        value.SetLength(kCustomRotaryLength);
        value.SetDataBufferUBYTE(UBYTE(row.mMode), 0);
        value.SetDataBufferUBYTE(UBYTE(row.mTarget.mChannelStripType), 1);
        value.SetDataBufferUBYTE(row.mTarget.mChannelStripTypeNumber, 2);
        value.SetDataBufferUBYTE(RotaryOption(UBYTE(kFirstCustomRotaryRow + (method - CUSTOM_ROTARY_PARAMETER))), 3);
        return true;
    }
    case kLayersLinkedParameter:
        if (!mStored)
        {
            return false;
        }
        value.SetLength(2);
        value.SetDataBufferUBYTE(Byte(B_LAYER_LINKED, 0), 0);
        value.SetDataBufferUBYTE(Byte(B_LAYER_LINKED, 1), 1);
        return true;
    case kNoSendsOnFadersParameter:
    case SINGLE_SELECT_PARAMETER:
    case PARAMETER_ON_LCD_PARAMETER:
    case FADER_TOUCH_ENABLE_PARAMETER:
    {
        eBlock block = B_END_SENTINEL;
        if (!mStored || !PreferenceBlock(method, block))
        {
            return false;
        }
        value.SetLength(1);
        value.SetDataBufferUBYTE(Byte(block), 0);
        return true;
    }
    case SELECTED_MIX_PARAMETER:
        value.SetLength(kSelectedMixLength);
        value.SetDataBufferUBYTE(UBYTE(mSelectedMix.mChannelStripType), 0);
        value.SetDataBufferUBYTE(mSelectedMix.mChannelStripTypeNumber, 1);
        value.SetDataBufferUBYTE(mSelectedMixNumber, 2);
        return true;
    default:
        return false;
    }
}

// Gives a newly linked object the current value at once, addressed to that object alone.
// Parameters that ValueOf does not know, or cannot answer yet, are left to cNetObject.
void cBankSwitcherManager::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod,
                                           UWORD sourceMethod)
{
    cJVNetMessage message(1);
    if (!ValueOf(sourceMethod, message))
    {
        cNetObject::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
        return;
    }
    message.mConnectionId = connectionId;
    message.mDestination = handle;
    message.mSource = GetHandle();
    message.mMethod = destinationMethod;
    SyscallSendMessage(message);
}

// The selection is stored before anyone is told, because ValueOf builds the notification from
// these two members and a strip may ask for them. The strips of mChannels come first, then the
// remaining ones, then the subscribers.
void cBankSwitcherManager::SelectMixChannel(sChannelStripKey key, UBYTE mixNumber)
{
    mSelectedMix = key;
    mSelectedMixNumber = mixNumber;
    if (mChannels != nullptr)
    {
        mChannels->SelectMixChannel(key, mixNumber);
    }
    for (cChannelStripControl* strip : OtherLiveStrips())
    {
        strip->SelectMixChannel(key, mixNumber);
    }
    if (HasSubscribers(SELECTED_MIX_PARAMETER))
    {
        ValueOf(SELECTED_MIX_PARAMETER, mInformMessage);
        mInformMessage.mConnectionId = 0xFFFF;
        mInformMessage.mDestination = 0xFFFF;
        mInformMessage.mSource = GetHandle();
        mInformMessage.mMethod = SELECTED_MIX_PARAMETER;
        InformOtherObjects(mInformMessage);
    }
}

// The default is main mix 0 when the configuration has at least one main mix, otherwise a default
// key. It depends on mMixerConfiguration, so it has to be worked out again after that changes, as
// NewMixerConfiguration does.
void cBankSwitcherManager::AssignDefaultMixChannel()
{
    mDefaultMix = mMixerConfiguration.GetNumberOfMainMixChannels() != 0 ? sChannelStripKey{MAIN_CHANNEL, 0}
                                                                        : sChannelStripKey{};
}

void cBankSwitcherManager::SelectDefaultMixChannel()
{
    SelectMixChannel(mDefaultMix, 0);
}

// Sends nothing when nobody subscribes or when there is no spill manager, in which case ValueOf
// returns false.
void cBankSwitcherManager::SendSpillChannelMessage()
{
    if (!HasSubscribers(SPILL_CHANNEL_PARAMETER) || !ValueOf(SPILL_CHANNEL_PARAMETER, mInformMessage))
    {
        return;
    }
    mInformMessage.mConnectionId = 0xFFFF;
    mInformMessage.mDestination = 0xFFFF;
    mInformMessage.mSource = GetHandle();
    mInformMessage.mMethod = SPILL_CHANNEL_PARAMETER;
    InformOtherObjects(mInformMessage);
}

// Decides between spilling a DCA and selecting a mix. The source of a DCA press is remembered even
// while spill mode is off. Only with spill mode on does the press toggle the spill and return; in
// all other cases, other strip types included, the key becomes the selected mix.
void cBankSwitcherManager::SpillDCA(sChannelStripKey key, UBYTE mixNumber, eBank bank, UBYTE layer,
                                    UBYTE position)
{
    if (key.mChannelStripType == DCA_CHANNEL && mSpill != nullptr)
    {
        const UBYTE dca = key.mChannelStripTypeNumber;
        mSpill->SetPreviousSpillEligibleMixSource(bank, layer, position, DCA_CHANNEL, dca);
        if (mSpill->IsSpillModeActive())
        {
            mSpill->ToggleSpill(bank, layer, position, DCA_CHANNEL, dca);
            return;
        }
    }
    SelectMixChannel(key, mixNumber);
}

void cBankSwitcherManager::InformDCAAssign(UBYTE dca)
{
    if (mSpill != nullptr)
    {
        mSpill->InformDCAAssign(dca);
    }
}

void cBankSwitcherManager::VisibleChannelStripSettingsUpdated()
{
    if (mSpill != nullptr)
    {
        mSpill->VisibleChannelStripSettingsUpdated();
    }
}

// Back to the start position: the spill is undone first, then the default mix is selected, and
// last each bank returns to layer 0.
void cBankSwitcherManager::HomeKeyPresssed()
{
    if (mSpill != nullptr)
    {
        mSpill->Unspill();
    }
    SelectDefaultMixChannel();
    for (const std::unique_ptr<cBankSwitcher>& switcher : mBankSwitchers)
    {
        switcher->SetCurrentLayer(0);
    }
}

eRGBLEDColours cBankSwitcherManager::GetChannelColour(sChannelStripKey key) const
{
    return mColours != nullptr ? mColours->GetChannelColour(key.mChannelStripType, key.mChannelStripTypeNumber)
                               : RGB_LED_OFF;
}

void cBankSwitcherManager::UpdateChannelColours()
{
    if (mChannels != nullptr)
    {
        mChannels->ChannelColoursChanged();
    }
}

// A row outside the table gives NONE, and GetRotaryTarget gives a default key, so callers need not
// check the row first.
nRotaryMode::eRotaryMode cBankSwitcherManager::GetRotaryMode(UBYTE row) const
{
    return row < kNumberOfRotaryRows ? mRotaryRows[row].mMode : nRotaryMode::NONE;
}

sChannelStripKey cBankSwitcherManager::GetRotaryTarget(UBYTE row) const
{
    return row < kNumberOfRotaryRows ? mRotaryRows[row].mTarget : sChannelStripKey{};
}

void cBankSwitcherManager::SetRotaryRow(UBYTE row, nRotaryMode::eRotaryMode mode, sChannelStripKey target)
{
    if (row >= kNumberOfRotaryRows)
    {
        DEBUG_ERR_TRACE("%s: no rotary row %d", GetName(), row);
        return;
    }
    // The row must be stored before NewRotaryMode runs, because that passes only the row number
    // and the strips have to look up the mode.
    mRotaryRows[row] = {mode, target};
    NewRotaryMode(row);
}

// Finds the mix number of each follow-pan entry through the current mixer configuration and
// compares it with the given one. A mix without an entry does not follow the pan.
bool cBankSwitcherManager::IsMixNumberFollowPanOn(UBYTE mix) const
{
    // The first entry on that bus decides.
    for (const sFollowPanSetting& setting : mFollowPanSettings->GetSettings())
    {
        if (mMixerConfiguration.GetNumberOfMixChannel(setting.mChannelStripKey) == mix)
        {
            return setting.mFollow;
        }
    }
    return false;
}

void cBankSwitcherManager::SendPanInhibitedNotificationMessage()
{
    // The notification has no payload, and the shared message may still hold bytes from the last
    // sender.
    mInformMessage.SetLength(0);
    mInformMessage.mConnectionId = 0xFFFF;
    mInformMessage.mDestination = 0xFFFF;
    mInformMessage.mSource = GetHandle();
    mInformMessage.mMethod = PAN_INHIBITED_PARAMETER;
    InformOtherObjects(mInformMessage);
}

void cBankSwitcherManager::SetMixerConfiguration(const sMixerConfigurationSettings& configuration)
{
    mMixerConfiguration = configuration;
    mMixerConfiguration.UpdateCache();
}

// The order matters. The spill is undone and the bands released while the old channels still
// exist, the banks are told to start before the channels change, and the default mix is worked out
// only from the new configuration. Without an engine the present configuration is kept.
void cBankSwitcherManager::NewMixerConfiguration(bool showRecall)
{
    if (mSpill != nullptr)
    {
        mSpill->Unspill();
    }
    if (mEngine != nullptr)
    {
        SetMixerConfiguration(mEngine->GetMixerConfiguration());
    }
    // The old mix may be gone: the bands leave it for the unused strip, which links nothing.
    PointGEQBandsAt(UnusedChannel());
    CancelFlipFaderGEQ();
    StartBanksConfigurationChange();
    if (mChannels != nullptr)
    {
        mChannels->NewMixerConfiguration(showRecall);
    }
    AssignDefaultMixChannel();
    SelectDefaultMixChannel();
    // If the channels report the change as still pending, the banks are left in their started
    // state when this returns, because finishing now would set them up on channels that are not
    // complete.
    if (mChannels == nullptr || !mChannels->IsConfigurationPending())
    {
        FinishBanksConfigurationChange();
    }
}

// Same sequence as for a new mixer configuration, with two differences: the default mix is
// selected again without being worked out anew, as the mixes have not changed, and the banks
// finish at once without asking for a pending state.
void cBankSwitcherManager::NewInputConfiguration()
{
    if (mSpill != nullptr)
    {
        mSpill->Unspill();
    }
    PointGEQBandsAt(UnusedChannel());
    CancelFlipFaderGEQ();
    StartBanksConfigurationChange();
    if (mChannels != nullptr)
    {
        mChannels->NewInputConfiguration();
    }
    SelectDefaultMixChannel();
    FinishBanksConfigurationChange();
}

void cBankSwitcherManager::UpdateSurfaceToNewLayer()
{
    for (const std::unique_ptr<cBankSwitcher>& switcher : mBankSwitchers)
    {
        switcher->UpdateControllers();
    }
}

void cBankSwitcherManager::ShowRecalling()
{
    if (mChannels != nullptr)
    {
        mChannels->ShowRecalling();
    }
}

cChannelStripControl* cBankSwitcherManager::UnusedChannel() const
{
    return mChannels != nullptr ? mChannels->GetUnusedChannel() : nullptr;
}

// The bands are added in ascending order, so a band's place in mGEQBands equals its number.
// GetGEQBandControl relies on this when it uses the band as an index.
void cBankSwitcherManager::CreateGEQBandControls()
{
    char name[32];
    for (UBYTE band = 0; band < nGEQBand::kNumberOfBands; ++band)
    {
        snprintf(name, sizeof(name), cGEQBandControl::kNameFormat, int(band));
        mGEQBands.push_back(std::make_unique<cGEQBandControl>(name, band, mEnginePrefix));
    }
}

cGEQBandControl* cBankSwitcherManager::GetGEQBandControl(UBYTE band) const
{
    return band < mGEQBands.size() ? mGEQBands[band].get() : nullptr;
}

// The entry for callers with a strip in hand: null is traced and the bands stay where they are.
// PointGEQBandsAt, in contrast, accepts null, which it gets from UnusedChannel when there are no
// channels.
void cBankSwitcherManager::SelectGEQChannel(cChannelStripControl* strip)
{
    if (strip == nullptr)
    {
        DEBUG_ERR_TRACE("Attempt to select non-existant channel");
        return;
    }
    PointGEQBandsAt(strip);
}

void cBankSwitcherManager::PointGEQBandsAt(cChannelStripControl* strip)
{
    mGEQChannel = strip;
    for (const std::unique_ptr<cGEQBandControl>& band : mGEQBands)
    {
        band->SetGEQChannel(strip);
    }
}

// Without a permissions object every permission is denied, not granted.
bool cBankSwitcherManager::GetCurrentUserPermission(nPermissions::eUserPermissions permission) const
{
    return mPermissions != nullptr && mPermissions->GetCurrentUserPermission(permission);
}

void cBankSwitcherManager::NotifyPermissionBlocked()
{
    if (mPermissions != nullptr)
    {
        mPermissions->NotifyPermissionBlocked();
    }
}

// Only the pointer is kept, not ownership. The strip must be taken out again with RemoveStrip
// before it is destroyed, since OtherLiveStrips calls into each entry.
void cBankSwitcherManager::AddStrip(cChannelStripControl* strip)
{
    mStrips.push_back(strip);
}

void cBankSwitcherManager::StartBanksConfigurationChange()
{
    for (const std::unique_ptr<cBankSwitcher>& bank : mBankSwitchers)
    {
        bank->StartConfigurationChange();
    }
}

// Each bank gets its configurations between start and finish, so finishing works with the new
// ones. The mixer configuration is this object's own copy, which must be updated beforehand; the
// input configuration is read fresh from the engine and skipped without one.
void cBankSwitcherManager::FinishBanksConfigurationChange()
{
    for (const std::unique_ptr<cBankSwitcher>& bank : mBankSwitchers)
    {
        if (mEngine != nullptr)
        {
            bank->SetInputConfiguration(mEngine->GetInputConfiguration());
        }
        bank->SetMixerConfiguration(mMixerConfiguration);
        bank->FinishConfigurationChange();
    }
}

// Clears each place here that may still point at the strip: the list, the banks, the GEQ bands and
// mGEQChannel. The list goes first, so a bank or band that calls back meanwhile no longer reaches
// the strip through OtherLiveStrips. A strip that was never added is harmless, and one added twice
// loses both entries.
void cBankSwitcherManager::RemoveStrip(cChannelStripControl* strip)
{
    mStrips.erase(std::remove(mStrips.begin(), mStrips.end(), strip), mStrips.end());
    for (const std::unique_ptr<cBankSwitcher>& bank : mBankSwitchers)
    {
        bank->StripGone(strip);
    }
    for (const std::unique_ptr<cGEQBandControl>& band : mGEQBands)
    {
        band->StripGone(strip);
    }
    if (mGEQChannel == strip)
    {
        mGEQChannel = nullptr;
    }
}
