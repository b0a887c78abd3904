/*
 * Drives a playback manager from one transport key and shows the manager's state on the LED. The
 * setting's control picks one of two sets of links: record keys exchange recording messages, the
 * others playback messages. A press sends a request and leaves the stored state alone; that
 * changes when the manager reports back. Those reports also set the LED, and a paused track starts
 * a blink that ActionTick keeps going.
 */
#include "Common/SoftControls/USBMediaTransportSoftControl.h"

#include "Common/SoftControls/SoftControlAssignmentHelpers.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/Trace.h"

#include <cstdio>
#include <vector>

using tSetting = cUSBMediaTransportSoftSetting;
using namespace nPlaybackMessages;

namespace
{
// The control's own parameters.
constexpr UWORD kPlaybackStateIn = 0x1000;
constexpr UWORD kRecordStateIn = 0x1002;
constexpr UWORD kStartPlayingOut = 2;
constexpr UWORD kStateRequestOut = 3;
constexpr UWORD kStartRecordingOut = 4;
constexpr UWORD kStopRecordingOut = 5;
// The manager's request parameters that take them.
constexpr UWORD kManagerStartPlaying = 0x1008;
} // namespace

// A null setting is tolerated here and gives a stop key with an empty track name. The name is kept
// as UTF-8, the form in which it is sent and compared.
cUSBMediaTransportSoftControl::cUSBMediaTransportSoftControl(const char* name, const tSetting* setting, UWORD index,
                                                             bool isLED, cSoftLEDCallback* callback,
                                                             cSoftControlAssignmentHelpers* helpers)
    : cSoftControl(name, 6, isLED, setting, index, isLED, callback),
      mControl(setting != nullptr ? setting->GetControl() : tSetting::STOP),
      mTrackName(setting != nullptr ? setting->GetName().toUtf8() : QByteArray()),
      mFolder(setting != nullptr ? setting->GetDir() : AUDIO_DIRECTORY_TRACKS)
{
    CheckFunction(GetSetting() != nullptr && GetSetting()->GetFunction() == nSoftKey::USB_MEDIA_TRANSPORT_FUNCTION);
    MakeLinks(helpers != nullptr ? helpers->GetEnginePrefix() : "");
}

cUSBMediaTransportSoftControl::~cUSBMediaTransportSoftControl()
{
    // Done here, while this class's members still exist; the base destructor runs after they are
    // gone.
    UnregisterControl();
}

bool cUSBMediaTransportSoftControl::IsRecordControl() const
{
    return mControl == tSetting::STOP_RECORD || mControl == tSetting::RECORD;
}

void cUSBMediaTransportSoftControl::MakeLinks(const char* prefix)
{
    char manager[cSoftControlAssignmentHelpersBase::kNameLength];
    snprintf(manager, sizeof(manager), "%s%s", prefix, kPlaybackManagerName);
    if (IsRecordControl())
    {
        Link(manager, RECORDING_STATE, GetName(), kRecordStateIn, false, true);
        // A link names an outgoing parameter as 0x1000 plus its number, so parameter 4 is linked
        // as 0x1004 while SendBytes takes plain 4.
        Link(GetName(), UWORD(0x1000 + kStartRecordingOut), manager, START_RECORDING, false, false);
        Link(GetName(), UWORD(0x1000 + kStopRecordingOut), manager, STOP_RECORDING, false, false);
        return;
    }
    Link(manager, PLAYBACK_STATE, GetName(), kPlaybackStateIn, false, true);
    Link(GetName(), UWORD(0x1000 + kStartPlayingOut), manager, kManagerStartPlaying, false, false);
    Link(GetName(), UWORD(0x1000 + kStateRequestOut), manager, SLOT_STATE_REQUEST, false, false);
}

// ---------------------------------------------------------------- presses

void cUSBMediaTransportSoftControl::SwitchStateChangedAction(bool pressed)
{
    if (!pressed)
    {
        return;
    }
    switch (mControl)
    {
    case tSetting::STOP:
        SendStop();
        return;
    case tSetting::PLAY_PAUSE:
        // With no report yet, or with its track idle, the key starts the track by name. Otherwise
        // a slot is in use, and the key pauses or resumes that.
        if (!mStatusKnown || mPlaybackState == cPlayback::Idle)
        {
            StartPlaying();
        }
        else if (mPlaybackState == cPlayback::Playing)
        {
            SendPause();
        }
        else
        {
            SendPlay();
        }
        return;
    case tSetting::STOP_RECORD:
        SendStopRecording();
        return;
    case tSetting::RECORD:
        SendStartRecording();
        return;
    default:
        return;
    }
}

void cUSBMediaTransportSoftControl::SendStop()
{
    // Nothing is sent before the first report, nor when playback is already idle.
    if (mStatusKnown && mPlaybackState != cPlayback::Idle)
    {
        RequestStateChange(mSlot, cPlayback::Idle);
    }
}

void cUSBMediaTransportSoftControl::SendPause()
{
    RequestStateChange(mSlot, cPlayback::Paused);
}

void cUSBMediaTransportSoftControl::SendPlay()
{
    RequestStateChange(mSlot, cPlayback::Playing);
}

void cUSBMediaTransportSoftControl::StartPlaying()
{
    // 0, the folder, the name and its NUL, and one spare zero byte.
    std::vector<UBYTE> data(size_t(mTrackName.size()) + 4, 0);
    data[1] = UBYTE(mFolder);
    // The two bytes left after the name stay zero. A two-letter name makes six bytes: 0, the
    // folder, the two letters, 0, 0.
    std::copy(mTrackName.begin(), mTrackName.end(), data.begin() + 2);
    SendBytes(kStartPlayingOut, data.data(), UWORD(data.size()));
}

void cUSBMediaTransportSoftControl::SendStartRecording()
{
    // A key that has heard no report, or knows that recording is running, stays silent.
    // SendStopRecording mirrors this with the ready state.
    if (mStatusKnown && mRecordState != cPlayback::Recording)
    {
        SendBytes(kStartRecordingOut, nullptr, 0);
    }
}

void cUSBMediaTransportSoftControl::SendStopRecording()
{
    if (mStatusKnown && mRecordState != cPlayback::Ready)
    {
        SendBytes(kStopRecordingOut, nullptr, 0);
    }
}

void cUSBMediaTransportSoftControl::RequestStateChange(SLONG slot, cPlayback::ePlaybackState state)
{
    // The slot travels as one byte, so 0 to 255 pass unchanged.
    const UBYTE data[2] = {UBYTE(slot & 0xFF), UBYTE(state)};
    SendBytes(kStateRequestOut, data, 2);
}

// ---------------------------------------------------------------- what the manager reports

void cUSBMediaTransportSoftControl::EntrypointMessage(cJVNetMessage& message)
{
    switch (message.mMethod)
    {
    case kPlaybackStateIn:
        HandleStateChanged(message);
        return;
    case kRecordStateIn:
        HandleRecordStateChanged(message);
        return;
    default:
        cSoftControl::EntrypointMessage(message);
        return;
    }
}

void cUSBMediaTransportSoftControl::HandleStateChanged(const cJVNetMessage& message)
{
    sPlaybackState state;
    if (!ReadPlaybackState(message, state))
    {
        return;
    }
    // Checked before anything is stored, because the value is cast to the enum below and compared
    // with its states. A refused report does not count as a known status either.
    if (state.mState > cPlayback::Idle)
    {
        DEBUG_ERR_TRACE("%s: playback state %d ignored", GetName(), int(state.mState));
        return;
    }
    // Set ahead of the filter below, so a report about another track still tells this key that the
    // manager is answering.
    mStatusKnown = true;
    // A stop key follows whichever track is reported, a play key just its own. A report for
    // another track leaves the play key's state, slot and LED as they were.
    if (mControl != tSetting::STOP && (mControl != tSetting::PLAY_PAUSE || state.mName.toUtf8() != mTrackName))
    {
        return;
    }
    mPlaybackState = cPlayback::ePlaybackState(state.mState);
    // A pause keeps the slot learnt while playing, so a later resume or stop addresses the same
    // one.
    if (mPlaybackState == cPlayback::Idle)
    {
        mSlot = kNoSlot;
    }
    else if (mPlaybackState == cPlayback::Playing)
    {
        mSlot = state.mSlot;
    }
    if (IsLED())
    {
        SetUSBMediaTransportLEDState(mPlaybackState);
    }
}

void cUSBMediaTransportSoftControl::HandleRecordStateChanged(const cJVNetMessage& message)
{
    UBYTE state = 0;
    if (!ReadByte(message, state))
    {
        return;
    }
    mStatusKnown = true;
    if (!IsRecordControl())
    {
        return;
    }
    // Any value other than recording counts as ready.
    mRecordState = state == cPlayback::Recording ? cPlayback::Recording : cPlayback::Ready;
    if (!IsLED())
    {
        return;
    }
    const bool recording = mRecordState == cPlayback::Recording;
    if (mControl == tSetting::RECORD)
    {
        // The colour is set before the state, so that the LED is switched with the right one.
        SetLEDColour(TRANSPORT_BUTTON_COLOUR_RECORDING);
        SetLEDState(recording);
        return;
    }
    SetLEDColour(TRANSPORT_BUTTON_COLOUR_STOPPED);
    // The stop-record key shows the opposite of the record key: lit while nothing is being
    // recorded.
    SetLEDState(!recording);
}

// ---------------------------------------------------------------- the LED

void cUSBMediaTransportSoftControl::SetUSBMediaTransportLEDState(cPlayback::ePlaybackState state)
{
    if (mControl == tSetting::STOP)
    {
        SetLEDColour(TRANSPORT_BUTTON_COLOUR_STOPPED);
        SetLEDState(state == cPlayback::Idle);
        return;
    }
    if (mControl != tSetting::PLAY_PAUSE)
    {
        return;
    }
    switch (state)
    {
    case cPlayback::Playing:
        SetLEDColour(TRANSPORT_BUTTON_COLOUR_PLAYING);
        SetLEDState(true);
        // Ends a blink left from a pause, so the steady light is not disturbed.
        mFlashCountdown = 0;
        return;
    case cPlayback::Paused:
        // The LED stays as it is until the first half of the blink has run out.
        SetLEDColour(TRANSPORT_BUTTON_COLOUR_PAUSED);
        // FlashStep flips the phase before using it, so starting from true makes the first step
        // dark.
        mFlashPhase = true;
        mFlashCountdown = LED_PULSE_DURATION;
        return;
    case cPlayback::Idle:
        SetLEDState(false);
        return;
    }
}

void cUSBMediaTransportSoftControl::ActionTick()
{
    // Zero means that no blink is running, and must be caught before the decrement below.
    if (mFlashCountdown == 0)
    {
        return;
    }
    if (--mFlashCountdown == 0)
    {
        FlashStep();
    }
}

void cUSBMediaTransportSoftControl::UpdateLEDFlash()
{
    // Steps the blink at once, without waiting for the countdown.
    FlashStep();
}

void cUSBMediaTransportSoftControl::FlashStep()
{
    mFlashPhase = !mFlashPhase;
    // The blink ends here once the track is no longer paused. Going idle leaves the countdown
    // running, and this test keeps its last step from lighting the LED again.
    if (mPlaybackState != cPlayback::Paused)
    {
        mFlashCountdown = 0;
        return;
    }
    SetLEDState(mFlashPhase);
    mFlashCountdown = LED_PULSE_DURATION;
}
