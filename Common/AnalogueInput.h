#pragma once

// One microphone preamp socket: gain, pad and phantom power, kept in
// non-volatile storage, answered for scenes and shows, told to subscribers
// (strips, pages, gain tracking) and handed to the input driver that owns it.
// A pad or phantom change runs a mute sequence over the 20 ms ticks so the
// switch is never heard. Created, unregistered and deleted by its driver;
// messages and ticks on the syscall thread only; no lock.
#include "Common/Qt/GuardedStorageBlock.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"

class cInputDriverBase;
class cNonVolatileStorageManager;

// The status record: version 1, the gain (1/256 dB, big-endian), pad, phantom power.
struct sAnalogueInputStatus
{
    static constexpr UBYTE kVersion = 1;
    static constexpr UWORD kLength = 5;

    SWORD mGain = 0;
    bool mPad = false;
    bool mPhantomPower = false;

    void Append(cJVNetMessage& message) const;
    // The record at offset; false, with a trace, when it is short or of another version.
    bool Read(const cJVNetMessage& message, int offset, const char* objectName);
};

class cAnalogueInput : public cNetObject
{
public:
    static constexpr UWORD kNumberOfParameters = 6;
    static constexpr UWORD PARAMETER_GAIN = 0x1001;
    static constexpr UWORD PARAMETER_GAIN_NO_TRACKING = 0x1002;
    static constexpr UWORD PARAMETER_PHANTOM_POWER = 0x1003;
    static constexpr UWORD PARAMETER_PAD = 0x1004;
    static constexpr UWORD PARAMETER_GAIN_TRACKING_DELTA = 0x1005;
    // Set status and then send the gain-tracking delta.
    static constexpr UWORD M_SET_STATUS_WITH_GAIN_TRACKING = 256;
    static constexpr SWORD kDefaultGain = 0x1B00;
    static constexpr SWORD kMinimumRelativeGain = 1280;
    static constexpr SWORD kMaximumRelativeGain = 15360;
    static constexpr UWORD SENTINEL_BEGINNING = 0x5A31;
    static constexpr UWORD SENTINEL_END = 0xA5C3;
    // Ticks of the mute sequence: muted this long before the switch, and this long after it.
    static constexpr UBYTE kTicksBeforeSwitch = 5;
    static constexpr UBYTE kTicksAfterSwitch = 20;

    enum eSequenceState : UBYTE
    {
        SEQUENCE_IDLE = 0,
        SEQUENCE_MUTING = 1,
        SEQUENCE_APPLYING = 2,
        SEQUENCE_WAITING_TO_UNMUTE = 3,
    };

    // Takes its storage, restores the defaults when the guards are wrong and tells the driver the
    // stored settings.
    cAnalogueInput(cNonVolatileStorageManager& storage, cInputDriverBase* driver, UWORD number, const char* name);
    ~cAnalogueInput() override;

    void EntrypointMessage(cJVNetMessage& message) override;
    void ActionTick() override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

    // Applies the record at offset to target (the stored settings unless parseOnly); the offset after
    // it, or 0 when the record is refused.
    int SetStatus(sAnalogueInputStatus& target, const cJVNetMessage& message, bool parseOnly, int offset);
    void GetStatus(const sAnalogueInputStatus& status, const cJVNetMessage& request);

    // From MIDI control, through the driver base.
    void SetGain(SWORD gain);
    void SetPad(bool pad);
    void SetPhPwr(bool phantomPower);
    // The gain from its wire form; with tracking the delta goes out first.
    void SetGain(UWORD wireGain, bool noTracking);

    void DoGainTrackingDelta();
    void SendNewGainDeltaForGainCompensation(SWORD delta);
    void InformOtherObjectsOfGainChange();
    void InformOtherObjectsOfPadChange();
    void InformOtherObjectsOfPhantomPowerChange();

    // true keeps a copy of the settings; false puts the copy back and tells subscribers, not the driver.
    void SetOffline(bool offline);
    void SetRecallFilter(bool filtered) { mRecallFilter = filtered; }
    static SWORD AddRelativeGain(SWORD from, SWORD to, int gain);

    SWORD GetGain() const { return mStore.Get<PIECE_GAIN>().Read(); }
    bool GetPad() const { return mStore.Get<PIECE_PAD>() != 0; }
    bool GetPhantomPower() const { return mStore.Get<PIECE_PHANTOM_POWER>() != 0; }
    UWORD GetNumber() const { return mNumber; }
    eSequenceState GetSequenceState() const { return mSequenceState; }
    bool IsChanged() const { return mChanged; }

private:
    enum ePiece : size_t
    {
        PIECE_GAIN = 0,
        PIECE_PAD,
        PIECE_PHANTOM_POWER,
    };

    sAnalogueInputStatus Current() const;
    void Store(const sAnalogueInputStatus& status);
    void StartMuteSequence();
    void Reset();
    void SetStatusMessage(cJVNetMessage& message, bool withDelta);
    void AbsoluteStore(const cJVNetMessage& request);
    void RelativeStore(const cJVNetMessage& request);
    void TrackChanges(const cJVNetMessage& message);
    void ReceiveGain(cJVNetMessage& message, bool tracking);
    void ReceiveSwitch(cJVNetMessage& message, UWORD piece);
    void SendWord(UWORD connectionId, UWORD handle, UWORD method, UWORD value);
    static UWORD WholeDecibels(SWORD gain) { return UWORD(UWORD(gain) & 0xFF00); }

    cInputDriverBase* mDriver;
    UWORD mNumber;
    eSequenceState mSequenceState = SEQUENCE_IDLE;
    UBYTE mCountdown = 0;
    UWORD mGainTrackingReference = 0;
    sAnalogueInputStatus mOffline;
    bool mRecallFilter = false;
    bool mTrackingChanges = false;
    bool mChanged = false;
    // Pad and phantom power as bytes, so a stray stored value reads as on rather than as no bool.
    cGuardedStorageBlock<sUnalignedValue<SWORD>, UBYTE, UBYTE> mStore;
};
