#pragma once

// Model object of one insert point ("Insert 1, Input Channel %02d", "Insert
// 2, Input Channel %02d"): keeps bypass and operating-level mode in
// non-volatile storage and follows the channel mapper's patching (assigned,
// and whether the return is internal, which forces the digital level). Every
// change is applied under a muting phase - return and bypass silenced for
// three ticks, the new words on the fourth - so that switching paths does not
// click. A plain net object (it always informs). Syscall thread only (its
// messages, its ticks and the mapper's assignments); owned by its
// cInsertDriver, and it unregisters itself when deleted.
#include "Common/Qt/GuardedStorageBlock.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"
#include "StageBox/Core/CurrentStoreTracking.h"

class cInsertDriver;
class cJVNetMessage;

// Operating levels of an insert, as the insert form offers them: "Digital", "Analogue" and "-10 dBV".
enum eInsertLevelMode : ULONG
{
    INSERT_LEVEL_MODE_DIGITAL = 0,
    INSERT_LEVEL_MODE_ANALOGUE = 1,
    INSERT_LEVEL_MODE_MINUS_10_DBV = 2,
};

class cInsertNetObject : public cNetObject
{
public:
    static constexpr UWORD kNumberOfParameters = 3;
    static constexpr UWORD kAssignedParameter = 0x1000; // sent only: the channel mapper assigns
    static constexpr UWORD kBypassParameter = 0x1001;
    static constexpr UWORD kLevelModeParameter = 0x1002;

    static constexpr UBYTE NUMBER_OF_FRAMES_FOR_MUTING_PHASE = 3;
    static constexpr UBYTE INSERT_VERSION_1 = 1; // byte 2 a boolean: true for the digital level, false for -10 dBV
    static constexpr UBYTE INSERT_VERSION_2 = 2; // byte 2 the level mode
    static constexpr UBYTE INSERT_VERSION = INSERT_VERSION_2;
    static constexpr UWORD kStatusLength = 3; // version, bypass, level
    static constexpr UWORD SENTINEL_BEGINNING = 17553;
    static constexpr UWORD SENTINEL_END = 8997;
    // The level that silences return and bypass during the muting phase: -64 dB.
    static constexpr SWORD kMutingGain = -16384;

    enum eMutingState : ULONG
    {
        MUTING_STATE_IDLE = 0,
        MUTING_STATE_MUTING = 1,
        MUTING_STATE_APPLY = 2,
    };

    cInsertNetObject(const char* name, cInsertDriver* driver, cNonVolatileStorageManager& storage,
                     bool forceDefaults);
    ~cInsertNetObject() override;

    void EntrypointMessage(cJVNetMessage& message) override;
    void ActionTick() override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

    // From the channel mapper, through the channel: whether something is patched and whether it is internal.
    void SetAssigned(bool assigned, bool internal);
    // Not bypassed, digital level; tells the subscribers when that changed anything.
    void Reset();

    cInsertDriver* GetDriver() const { return mDriver; }
    bool IsAssigned() const { return mAssigned; }
    bool IsInternal() const { return mInternal; }
    bool IsBypassed() const;
    eInsertLevelMode GetLevelMode() const;
    eMutingState GetMutingState() const { return mMutingState; }
    UBYTE GetMutingCountdown() const { return mMutingCountdown; }
    bool IsTrackingChanges() const { return mStoreTracking.IsTrackingChanges(); }
    bool HasChanged() const { return mStoreTracking.HasChanged(); }

    // Set: scene recalls (method 14) leave the insert alone. Its owners set it directly.
    bool mRecallFilter = false;

private:
    void SetStatus(const cJVNetMessage& message);
    void InsertBypass(const cJVNetMessage& message);
    void InsertLevelMode(const cJVNetMessage& message);

    void StartMutingPhase();
    void StoreBypass(bool bypassed);
    void StoreLevelMode(ULONG mode);
    // Bypass, then level mode, to every subscriber.
    void InformSettings();
    void InformParameter(UWORD method, UBYTE value);
    void AppendStatus(cJVNetMessage& reply) const;

    cInsertDriver* mDriver;
    bool mAssigned = false;
    bool mInternal = false;
    eMutingState mMutingState = MUTING_STATE_IDLE;
    UBYTE mMutingCountdown = 0;
    cCurrentStoreTracking mStoreTracking{false};

    // Bypass, then the level mode (32 bits, not aligned: read and written byte-wise).
    enum eStoredPiece : size_t
    {
        STORED_BYPASS = 0,
        STORED_LEVEL_MODE = 1,
    };
    cGuardedStorageBlock<UBYTE, sUnalignedValue<ULONG>> mStored;
};
