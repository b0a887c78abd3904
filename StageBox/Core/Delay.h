#pragma once

// Model object of a channel's delay ("Delay, Input Channel %02d", "Mix Delay,
// %s Channel %02d %s"): the length in samples and the bypass kept in
// non-volatile storage, and a mute-on-change switch. A change reaches the
// driver on the action tick: on the second tick after it was made, or, with
// mute-on-change, muted on the first and written and unmuted on the fourth.
// Answers the status methods of scenes and shows. An audio object, so its
// informing can be switched off (the right input of a stereo pair). Syscall
// thread only, no lock; created and deleted by its cDelayDriver, and it
// unregisters itself when deleted.
#include "Common/Qt/GuardedStorageBlock.h"
#include "StageBox/Core/AudioObject.h"
#include "StageBox/Core/CurrentStoreTracking.h"

class cDelayDriver;
class cJVNetMessage;
class cNonVolatileStorageManager;

class cDelay : public cAudioObject
{
public:
    static constexpr UWORD kNumberOfParameters = 3;
    static constexpr UWORD kLengthParameter = 0x1000;
    static constexpr UWORD kBypassParameter = 0x1001;
    static constexpr UWORD kMuteOnChangeParameter = 0x1002;
    static constexpr UBYTE DELAY_VERSION_1 = 1;
    static constexpr UWORD kStatusLength = 4;
    static constexpr UWORD SENTINEL_BEGINNING = 21873;
    static constexpr UWORD SENTINEL_END = 9382;
    // The level a mute-on-change asks of the driver.
    static constexpr SWORD kChangeMuteGain = -16384;
    static constexpr UBYTE kMuteTicks = 3;

    enum eApplyState : UBYTE
    {
        APPLY_IDLE = 0,
        APPLY_PENDING = 1,
        APPLY_NOW = 2,
    };

    cDelay(const char* name, cDelayDriver* driver, cNonVolatileStorageManager& storage, bool forceDefaults);
    ~cDelay() override;

    void EntrypointMessage(cJVNetMessage& message) override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;
    void ActionTick() override;

    // Record a change for the next ticks; the AndInformOthers forms also tell the subscribers.
    void SetDelay(UWORD samples);
    void SetBypass(bool bypassed);
    void SetDelayAndInformOthers(UWORD samples);
    void SetBypassAndInformOthers(bool bypassed);
    // Length 0, bypass off, both told even when they were so already.
    void LoadDefaults();

    cDelayDriver* GetDriver() const { return mDriver; }
    UWORD GetLength() const { return mStored.Get<STORED_LENGTH>().Read(); }
    bool IsBypassed() const { return mStored.Get<STORED_BYPASS>() != 0; }
    bool IsMuteOnChange() const { return mMuteOnChange; }
    eApplyState GetApplyState() const { return mApplyState; }
    bool IsTrackingChanges() const { return mStoreTracking.IsTrackingChanges(); }
    bool HasChanged() const { return mStoreTracking.HasChanged(); }

    // Set: scene recalls (method 14) leave the delay alone. Its driver sets it.
    bool mRecallFilter = false;

private:
    enum eStoredPiece : size_t
    {
        STORED_LENGTH = 0,
        STORED_BYPASS,
    };

    void RecordLength(UWORD samples);
    void RecordBypass(bool bypassed);
    void Pend();
    void InformLength();
    void InformBypass();

    void SetValue(const cJVNetMessage& message);
    void SetStatus(const cJVNetMessage& message);
    void AppendStatus(cJVNetMessage& reply) const;

    cDelayDriver* mDriver;
    bool mDelayChanged = true;
    bool mBypassChanged = false;
    bool mMuteOnChange = false;
    eApplyState mApplyState = APPLY_PENDING;
    UBYTE mMuteCountdown = kMuteTicks;
    cCurrentStoreTracking mStoreTracking{false};
    cGuardedStorageBlock<sUnalignedValue<UWORD>, UBYTE> mStored;
};
