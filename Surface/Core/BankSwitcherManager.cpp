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
#include "Surface/Core/Strips/MixStrip.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace
{
constexpr UWORD kSelectedMixLength = 3;

// The rows' functions until the stored settings come with the surface model.
constexpr cBankSwitcherManager::sRotaryRow kDefaultRotaryRows[kNumberOfRotaryRows] = {
    {nRotaryMode::GAIN_TRIM, {NO_CHANNEL, 0}},
    {nRotaryMode::PAN_BALANCE, {NO_CHANNEL, 0}},
    {nRotaryMode::SEND_ON_ROTARIES, {NO_CHANNEL, 0}},
    {nRotaryMode::PEQ_CONTROLS, {NO_CHANNEL, 0}},
    {nRotaryMode::SEND_LEVEL, {MONO_AUX_CHANNEL, 0}},
    {nRotaryMode::CHANNEL_LEVEL, {NO_CHANNEL, 0}},
};

void LinkFollowPan(const char* enginePrefix)
{
    const std::string engine = std::string(enginePrefix != nullptr ? enginePrefix : "") + "Follow Pan Settings";
    cAudioDriver::QueueLinkCommand(engine.c_str(), cSurfaceFollowPanSettings::kSettingsParameter,
                                   cSurfaceFollowPanSettings::kName, cSurfaceFollowPanSettings::kSettingsParameter,
                                   false, true, false);
}
} // namespace

cBankSwitcherManager::cBankSwitcherManager(const char* enginePrefix)
    : cNetObject(kName, kNumberOfParameters), mFollowPanSettings(std::make_unique<cSurfaceFollowPanSettings>())
{
    std::copy(std::begin(kDefaultRotaryRows), std::end(kDefaultRotaryRows), mRotaryRows);
    LinkFollowPan(enginePrefix);
}

cBankSwitcherManager::cBankSwitcherManager(cStageBoxDiscoveryObjectBase* engine, cSwitchLEDUSBDriver* switchLEDs,
                                           cDisplayADriver** displays, cKessrinStatusManager*, cPortBSocketType**,
                                           cNonVolatileStorageManager& storage,
                                           cSurfaceHardwareDiscoveryBase* hardware, const char* prefix)
    : cNetObject(kName, kNumberOfParameters), mEngine(engine),
      mFollowPanSettings(std::make_unique<cSurfaceFollowPanSettings>())
{
    std::copy(std::begin(kDefaultRotaryRows), std::end(kDefaultRotaryRows), mRotaryRows);
    if (mEngine != nullptr)
    {
        mMixerConfiguration = mEngine->GetMixerConfiguration();
        mMixerConfiguration.UpdateCache();
    }
    mEnginePrefix = mEngine != nullptr ? mEngine->GetHostPrefix() : (prefix != nullptr ? prefix : "");
    mOptionalPrefix = prefix != nullptr ? prefix : "";
    TakeStorage(storage);
    CreateGEQBandControls();
    CreateBankSwitchers(switchLEDs, displays, storage, hardware);
    LinkFollowPan(mEnginePrefix.c_str());
}

cBankSwitcherManager::~cBankSwitcherManager()
{
    Unregister();
    mBankSwitchers.clear();
    mGEQBands.clear();
    if (mChannelMapper != nullptr)
    {
        mChannelMapper->SetStripLinks(nullptr);
    }
}

void cBankSwitcherManager::InitialEnquiryComplete(cHV5000ChannelMapperDiscovery* channelMapper)
{
    mChannelMapper = channelMapper;
    if (mChannelMapper != nullptr)
    {
        mChannelMapper->SetStripLinks(this);
        mChannelMapper->CreateAssignments();
    }
    // The unused strip has no graphic EQ: until the channel list gives it, none stands for it.
    PointGEQBandsAt(nullptr);
    for (const std::unique_ptr<cBankSwitcher>& switcher : mBankSwitchers)
    {
        switcher->InitialEnquiryComplete();
    }
}

void cBankSwitcherManager::LinkExternalInput(UBYTE mixNumber, UBYTE remove)
{
    for (cChannelStripControl* strip : mStrips)
    {
        if (auto* mix = dynamic_cast<cMixStrip*>(strip))
        {
            mix->LinkExternalInput(mixNumber, remove);
        }
    }
}

void cBankSwitcherManager::EntrypointMessage(cJVNetMessage& message)
{
    switch (message.mMethod)
    {
    case PAFL_NUMBER_PARAMETER:
    case SHOW_PEAK_BAND_PARAMETER:
        ReceiveValue(message);
        return;
    case SELECTED_MIX_PARAMETER:
        ReceiveSelectedMix(message);
        return;
    case SPILL_CHANNEL_PARAMETER:
        DEBUG_ERR_TRACE("Spill channel should not be set from outside BSM");
        return;
    case M_ALL_SET_CURRENT_STORE:
        SetStatus(message);
        return;
    case M_ALL_GET_CURRENT_STORE:
        Reply(message, true);
        return;
    default:
        cNetObject::EntrypointMessage(message);
        return;
    }
}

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
        // Only kept: over the two-way link, informing would send the number back to its setter.
        mPAFLNumber = message.GetDataBufferUBYTE(0);
        SetByte(B_PAFL_NUMBER, mPAFLNumber);
        return;
    }
    mShowPeakBand = UBYTEToBool(message.GetDataBufferUBYTE(0));
    SetByte(B_RTA_SHOW_PEAK_BAND, BoolToUBYTE(mShowPeakBand));
    InformOtherObjects(message);
}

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
    SpillDCA(key, message.GetDataBufferUBYTE(2), eBank(kNoBank), 0, 0);
}

bool cBankSwitcherManager::ValueOf(UWORD method, cJVNetMessage& value) const
{
    switch (method)
    {
    case PAFL_NUMBER_PARAMETER:
        value.SetLength(1);
        value.SetDataBufferUBYTE(mPAFLNumber, 0);
        return true;
    case SHOW_PEAK_BAND_PARAMETER:
        value.SetLength(1);
        value.SetDataBufferUBYTE(BoolToUBYTE(mShowPeakBand), 0);
        return true;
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

void cBankSwitcherManager::SelectMixChannel(sChannelStripKey key, UBYTE mixNumber)
{
    mSelectedMix = key;
    mSelectedMixNumber = mixNumber;
    // A copy: a strip's answer may add or remove strips.
    const std::vector<cChannelStripControl*> strips = mStrips;
    for (cChannelStripControl* strip : strips)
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

void cBankSwitcherManager::SelectDefaultMixChannel()
{
    // The default mix comes with the surface model's layouts: nothing selected.
    SelectMixChannel(sChannelStripKey{}, 0);
}

void cBankSwitcherManager::SendSpillChannelMessage()
{
    if (!HasSubscribers(SPILL_CHANNEL_PARAMETER))
    {
        return;
    }
    // No spill yet: no spill type, number 0.
    mInformMessage.SetLength(2);
    mInformMessage.SetDataBufferUBYTE(0, 0);
    mInformMessage.SetDataBufferUBYTE(0, 1);
    mInformMessage.mConnectionId = 0xFFFF;
    mInformMessage.mDestination = 0xFFFF;
    mInformMessage.mSource = GetHandle();
    mInformMessage.mMethod = SPILL_CHANNEL_PARAMETER;
    InformOtherObjects(mInformMessage);
}

void cBankSwitcherManager::SpillDCA(sChannelStripKey key, UBYTE mixNumber, eBank, UBYTE, UBYTE)
{
    // Spill mode comes with the spill manager; until then every key becomes the selected mix.
    SelectMixChannel(key, mixNumber);
}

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
    mRotaryRows[row] = {mode, target};
    const std::vector<cChannelStripControl*> strips = mStrips;
    for (cChannelStripControl* strip : strips)
    {
        strip->NewRotaryMode(row);
    }
}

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

void cBankSwitcherManager::NewMixerConfiguration(bool)
{
    if (mEngine != nullptr)
    {
        SetMixerConfiguration(mEngine->GetMixerConfiguration());
    }
    // The old mix may be gone: the bands leave it for the unused strip, which links nothing.
    PointGEQBandsAt(nullptr);
    SelectDefaultMixChannel();
}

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

void cBankSwitcherManager::AddStrip(cChannelStripControl* strip)
{
    mStrips.push_back(strip);
}

void cBankSwitcherManager::RemoveStrip(cChannelStripControl* strip)
{
    mStrips.erase(std::remove(mStrips.begin(), mStrips.end(), strip), mStrips.end());
    for (const std::unique_ptr<cGEQBandControl>& band : mGEQBands)
    {
        band->StripGone(strip);
    }
    if (mGEQChannel == strip)
    {
        mGEQChannel = nullptr;
    }
}
