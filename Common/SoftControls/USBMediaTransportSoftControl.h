#pragma once

// A transport key of the USB player and recorder (code 36): stop, play/pause,
// record or stop recording on the engine's "Playback Manager". It follows the
// manager's playback or record state over a one-way link and sends its
// requests on its own parameters 2 and 3 (play keys) or 4 and 5 (record
// keys). The track name goes to the manager only as message data. A paused
// play key blinks, counted in action ticks. Owned by the key's owner; syscall
// thread only (messages and ticks).
#include "Common/PlaybackMessages.h"
#include "Common/SoftControls/SoftControl.h"
#include "Common/SoftSettings/USBMediaTransportSoftSetting.h"

#include <QByteArray>

class cSoftControlAssignmentHelpers;

class cUSBMediaTransportSoftControl : public cSoftControl
{
public:
    using eControl = cUSBMediaTransportSoftSetting::eUSBTransportControls;

    static constexpr const char* kPlaybackManagerName = "Playback Manager";
    // Half a blink, in 20 ms action ticks.
    static constexpr UWORD LED_PULSE_DURATION = 22;
    static constexpr eRGBLEDColours TRANSPORT_BUTTON_COLOUR_STOPPED = RGB_LED_BLUE;
    static constexpr eRGBLEDColours TRANSPORT_BUTTON_COLOUR_PLAYING = RGB_LED_GREEN;
    static constexpr eRGBLEDColours TRANSPORT_BUTTON_COLOUR_PAUSED = RGB_LED_GREEN;
    static constexpr eRGBLEDColours TRANSPORT_BUTTON_COLOUR_RECORDING = RGB_LED_RED;
    static constexpr SLONG kNoSlot = -1;

    cUSBMediaTransportSoftControl(const char* name, const cUSBMediaTransportSoftSetting* setting, UWORD index,
                                  bool isLED, cSoftLEDCallback* callback, cSoftControlAssignmentHelpers* helpers);
    ~cUSBMediaTransportSoftControl() override;

    void EntrypointMessage(cJVNetMessage& message) override;
    void ActionTick() override;
    void SwitchStateChangedAction(bool pressed) override;

    void SendStop();
    void SendPause();
    void SendPlay();
    void StartPlaying();
    void SendStartRecording();
    void SendStopRecording();
    void RequestStateChange(SLONG slot, cPlayback::ePlaybackState state);
    void SetUSBMediaTransportLEDState(cPlayback::ePlaybackState state);
    void UpdateLEDFlash();
    void HandleStateChanged(const cJVNetMessage& message);
    void HandleRecordStateChanged(const cJVNetMessage& message);

    SLONG GetSlot() const { return mSlot; }
    cPlayback::ePlaybackState GetPlaybackState() const { return mPlaybackState; }
    cPlayback::eRecordState GetRecordState() const { return mRecordState; }
    UWORD GetFlashCountdown() const { return mFlashCountdown; }
    bool IsStatusKnown() const { return mStatusKnown; }

private:
    bool IsRecordControl() const;
    void MakeLinks(const char* prefix);
    // One step of the blink: the phase turns, and a paused key shows it and counts again.
    void FlashStep();

    eControl mControl;
    QByteArray mTrackName;
    eAudioDirectories mFolder;
    SLONG mSlot = 0;
    cPlayback::ePlaybackState mPlaybackState = cPlayback::Idle;
    cPlayback::eRecordState mRecordState = cPlayback::Ready;
    UWORD mFlashCountdown = 0;
    bool mFlashPhase = false;
    bool mStatusKnown = false;
};
