#include "Surface/Core/Strips/StripMIDIController.h"

#include "Common/Qt/NonVolatileStorageManager.h"
#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Convert.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"

#include <algorithm>

namespace
{
constexpr UWORD kMatcherSettingBase = 0x1000;
constexpr UWORD kMatcherTriggerBase = 0x1000 + 320;
constexpr UWORD kNameColourBase = 0x1000 + 32;
constexpr UWORD kSceneSafeBase = 0x1000;
constexpr UWORD kOwnParserParameter = 0x1002;
constexpr UBYTE kOn = 127;
constexpr UBYTE kOff = 63;
constexpr UBYTE kValueMask = 0x7F;

} // namespace

cStripMIDIController::cStripMIDIController(const char* name, const char* prefix, sChannelStripKey key,
                                           cBankSwitcherManager* manager, const sStripEngine& engine,
                                           cNonVolatileStorageManager& storage, bool offline)
    : cChannelStripControl(name, kNumberOfParameters, true, key, manager, engine), mOwnName(name),
      mPrefix(prefix != nullptr ? prefix : "")
{
    mMixNumber = mKey.mChannelStripTypeNumber;
    const bool kept = mStored.Take(storage, kStartSentinel, kEndSentinel, name);
    PointAtStorage(std::make_index_sequence<kNumberOfMessages + kNumberOfKeys>());
    if (!kept)
    {
        InitialiseDefaultSettings();
        mStored.WriteGuards();
    }
    CreateAssignments(offline);
}

template <size_t... tIndices>
void cStripMIDIController::PointAtStorage(std::index_sequence<tIndices...>)
{
    auto point = [this](auto& piece, size_t index) {
        if constexpr (std::is_same_v<std::decay_t<decltype(piece)>, sCustomMIDIMessage>)
        {
            mMessages[index] = &piece;
        }
        else
        {
            mLocals[index - kNumberOfMessages] = &piece;
        }
    };
    (point(mStored.template Get<tIndices>(), tIndices), ...);
}

sCustomMIDIMessage cStripMIDIController::DefaultMessage(UBYTE message, UBYTE strip)
{
    // The fader is a controller on channel 2, the rotaries controllers on channel 3 (32 apart), the keys
    // notes on channel 2 whose velocity carries the value.
    static constexpr UBYTE kStatus[kNumberOfMessages] = {0xB1, 0xB2, 0xB2, 0xB2, 0xB2, 0xB2, 0xB2, 0x91, 0x91, 0x91};
    static constexpr UBYTE kOffset[kNumberOfMessages] = {0, 0, 32, 64, 96, 128, 160, 0, 64, 32};
    sCustomMIDIMessage value;
    if (message >= kNumberOfMessages)
    {
        return value;
    }
    value.mLength = 3;
    value.mBytes[0] = kStatus[message];
    value.mBytes[1] = UBYTE(strip + kOffset[message]);
    value.mBytes[2] = 0xFF;
    return value;
}

bool cStripMIDIController::GetSwitchOnOffFromMIDIValue(UBYTE value, bool current)
{
    if (value == 0 || value > 127)
    {
        return current;
    }
    return value >= 64;
}

void cStripMIDIController::InitialiseDefaultSettings()
{
    for (UBYTE message = 0; message < kNumberOfMessages; ++message)
    {
        *mMessages[message] = DefaultMessage(message, GetStripNumber());
    }
    for (UBYTE* local : mLocals)
    {
        *local = 0;
    }
}

// ---------------------------------------------------------------- links

void cStripMIDIController::CreateAssignments(bool offline)
{
    const UBYTE strip = GetStripNumber();
    const std::string colours = mPrefix + kNameColourManagerName;
    const std::string safes = mPrefix + kSceneSafeManagerName;
    // In process the surface may have no name and colour manager for its MIDI strips: a link to an object
    // that is not there keeps the builder retrying, so it is asked for only when the object exists.
    if (!mPrefix.empty() || gRegistryRouter->GetHandle(colours.c_str()) != kNoHandle)
    {
        cAudioDriver::QueueLinkCommand(colours.c_str(), UWORD(kNameColourBase + strip), mOwnName.c_str(), COLOUR,
                                       false, true, false);
    }
    cAudioDriver::QueueLinkCommand(safes.c_str(), UWORD(kSceneSafeBase + strip), mOwnName.c_str(), MAIN_SCENE_SAFE,
                                   false, true, true);
    if (offline)
    {
        const std::string manager = mPrefix + kSurfaceMIDIManagerName;
        cAudioDriver::QueueLinkCommand(mOwnName.c_str(), M_MIDI_OUT, manager.c_str(), kOwnParserParameter, false, false,
                                       false);
    }
    CreateMIDIStripMatcherAssignments();
}

void cStripMIDIController::CreateMIDIStripMatcherAssignments()
{
    const std::string matcher = mPrefix + kMatcherName;
    for (UBYTE message = 0; message < kNumberOfMessages; ++message)
    {
        const UWORD identifier = UWORD(32 * message + GetStripNumber());
        // The matcher is sent the setting at once, so it knows every message as soon as the link stands.
        cAudioDriver::QueueLinkCommand(mOwnName.c_str(), UWORD(M_FIRST_SETTING + message), matcher.c_str(),
                                       UWORD(kMatcherSettingBase + identifier), false, true, false);
        cAudioDriver::QueueLinkCommand(matcher.c_str(), UWORD(kMatcherTriggerBase + identifier), mOwnName.c_str(),
                                       UWORD(M_FIRST_MIDI_VALUE + message), false, false, false);
    }
}

// ---------------------------------------------------------------- sending

void cStripMIDIController::InformBytes(UWORD method, const UBYTE* bytes, UWORD count)
{
    if (!HasSubscribers(method))
    {
        return;
    }
    mReplyMessage.SetLength(count);
    std::copy(bytes, bytes + count, mReplyMessage.GetDataBuffer());
    mReplyMessage.mConnectionId = 0xFFFF;
    mReplyMessage.mDestination = 0xFFFF;
    mReplyMessage.mMethod = method;
    InformOtherObjects(mReplyMessage);
}

void cStripMIDIController::SendMIDIMessage(sCustomMIDIMessage& message, UBYTE value)
{
    // A value byte of 0x80 or more would read as a status byte and break the stream.
    value = UBYTE(value & kValueMask);
    if (message.mLastValue == value)
    {
        return;
    }
    message.mLastValue = value;
    const UBYTE length = std::min(message.mLength, sCustomMIDIMessage::kMaximumLength);
    if (length == 0)
    {
        return;
    }
    UBYTE bytes[sCustomMIDIMessage::kMaximumLength];
    for (UBYTE i = 0; i < length; ++i)
    {
        bytes[i] = message.mBytes[i] == 0xFF ? value : message.mBytes[i];
    }
    InformBytes(M_MIDI_OUT, bytes, length);
}

// ---------------------------------------------------------------- the surface's controls

void cStripMIDIController::SurfaceFader(eFaderType, UWORD value, UWORD, cStripListenerFader* origin)
{
    SetFaderRawValue(value);
    UpdateFaderValue(origin, CHANNEL_FADER, value, false);
    InformWord(M_FADER_POSITION, value);
}

void cStripMIDIController::SetFaderRawValue(UWORD position)
{
    mFaderHoldOff = kFaderHoldOffTicks;
    SendMIDIMessage(*mMessages[FADER_MESSAGE], UBYTE((position & 0xFF) >> 1));
}

void cStripMIDIController::SurfaceRotaryValue(UBYTE row, UWORD value, cStripListenerRotary* origin)
{
    if (row >= kNumberOfRotaryRows)
    {
        return;
    }
    SetRotaryValue(row, value);
    UpdateRotaryValue(origin, row, value);
    InformWord(UWORD(M_FIRST_ROTARY_POSITION + row), value);
}

void cStripMIDIController::SetRotaryValue(UBYTE row, UWORD value)
{
    SendMIDIMessage(*mMessages[FIRST_ROTARY_MESSAGE + row], UBYTE(value & 0xFF));
}

void cStripMIDIController::SurfaceMute(bool on, cStripListenerSwitches* origin)
{
    SurfaceKey(MUTE_KEY, on, origin);
}

void cStripMIDIController::SurfacePAFL(bool on, cStripListenerSwitches* origin)
{
    SurfaceKey(PAFL_KEY, on, origin);
}

void cStripMIDIController::SurfaceMix(bool on, cStripListenerSwitches* origin)
{
    SurfaceKey(MIX_KEY, on, origin);
}

void cStripMIDIController::SurfaceKey(UBYTE key, bool on, cStripListenerSwitches* origin)
{
    InformBool(UWORD(KeyStateParameter(key) + 1), on);
    SurfaceKeyPressed(key, on, origin);
}

void cStripMIDIController::SurfaceKeyPressed(UBYTE key, bool on, cStripListenerSwitches* origin)
{
    sCustomMIDIMessage& message = *mMessages[MUTE_MESSAGE + key];
    if (GetLocal(key))
    {
        KeyState(key) = on;
        SendMIDIMessage(message, on ? kOn : kOff);
        UpdateKeyLED(key, on, nullptr);
        InformBool(KeyStateParameter(key), on);
        return;
    }
    // Not local: every press sends "on" and the key shows what the device answers, not the press.
    message.mLastValue = 0;
    SendMIDIMessage(message, kOn);
    if (origin != nullptr)
    {
        UpdateKeyLED(key, !on, origin);
    }
}

bool& cStripMIDIController::KeyState(UBYTE key)
{
    switch (key)
    {
    case MUTE_KEY:
        return mMainMute;
    case PAFL_KEY:
        return mPAFL;
    default:
        return mMixLEDOn;
    }
}

void cStripMIDIController::UpdateKeyLED(UBYTE key, bool on, cStripListenerSwitches* origin)
{
    if (origin != nullptr)
    {
        switch (key)
        {
        case MUTE_KEY: origin->UpdateMuted(on); break;
        case PAFL_KEY: origin->UpdatePAFLd(on); break;
        default: origin->UpdateMixLEDOn(on); break;
        }
        return;
    }
    switch (key)
    {
    case MUTE_KEY: UpdateMuted(on); break;
    case PAFL_KEY: UpdatePAFLd(on); break;
    default: UpdateMixLEDOn(on); break;
    }
}

tRotaryState cStripMIDIController::GetRotaryState(UBYTE row) const
{
    if (row >= kNumberOfRotaryRows)
    {
        return std::nullopt;
    }
    sRotaryState state;
    state.mMinimum = 0;
    state.mMaximum = 127;
    state.mValue = mMessages[FIRST_ROTARY_MESSAGE + row]->mLastValue;
    state.mColour = RGB_LED_WHITE;
    state.mDisplayType = nChannelLCD::ROTARY_TYPE_MIDI;
    return state;
}

tFaderState cStripMIDIController::GetFaderState(eFaderType type) const
{
    if (type != CHANNEL_FADER)
    {
        return std::nullopt;
    }
    sFaderState state;
    state.mLow = 0;
    state.mHigh = 255;
    state.mValue = UWORD(2 * mMessages[FADER_MESSAGE]->mLastValue);
    state.mFaderLaw = false;
    return state;
}

// ---------------------------------------------------------------- values from the device

void cStripMIDIController::ReceivedMIDIValue(UBYTE message, UBYTE value)
{
    sCustomMIDIMessage& setting = *mMessages[message];
    if (message == FADER_MESSAGE)
    {
        if (mFaderHoldOff >= 0)
        {
            return; // the user's own move wins over the device's echo of it
        }
        setting.mLastValue = UBYTE(value & kValueMask);
        const UWORD position = UWORD(2 * setting.mLastValue);
        UpdateFaderValue(nullptr, CHANNEL_FADER, position, false);
        InformWord(M_FADER_POSITION, position);
        return;
    }
    if (message < MUTE_MESSAGE)
    {
        setting.mLastValue = UBYTE(value & kValueMask);
        UpdateRotaryValue(nullptr, UBYTE(message - FIRST_ROTARY_MESSAGE), setting.mLastValue);
        return;
    }
    const UBYTE key = UBYTE(message - MUTE_MESSAGE);
    setting.mLastValue = value;
    KeyState(key) = GetSwitchOnOffFromMIDIValue(value, KeyState(key));
    UpdateKeyLED(key, KeyState(key), nullptr);
    if (key == MUTE_KEY)
    {
        InformBool(M_MUTE_STATE, mMainMute);
    }
}

void cStripMIDIController::ActionTick()
{
    if (mFaderHoldOff >= 0)
    {
        --mFaderHoldOff;
    }
}

// ---------------------------------------------------------------- defaults

void cStripMIDIController::InitialiseDefaultValues()
{
    for (UBYTE key = 0; key < kNumberOfKeys; ++key)
    {
        sCustomMIDIMessage& message = *mMessages[MUTE_MESSAGE + key];
        KeyState(key) = false;
        message.mLastValue = 0;
        SendMIDIMessage(message, kOff);
        UpdateKeyLED(key, false, nullptr);
        InformBool(KeyStateParameter(key), false);
    }
    sCustomMIDIMessage& fader = *mMessages[FADER_MESSAGE];
    SendMIDIMessage(fader, 0);
    UpdateFaderValue(nullptr, CHANNEL_FADER, 0, false);
    InformWord(M_FADER_POSITION, UWORD(2 * fader.mLastValue));
    for (UBYTE row = 0; row < kNumberOfRotaryRows; ++row)
    {
        sCustomMIDIMessage& rotary = *mMessages[FIRST_ROTARY_MESSAGE + row];
        SendMIDIMessage(rotary, 0);
        UpdateRotaryState(nullptr, row, GetRotaryState(row));
        InformWord(UWORD(M_FIRST_ROTARY_POSITION + row), rotary.mLastValue);
    }
}
