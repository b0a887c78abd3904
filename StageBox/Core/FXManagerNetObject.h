#pragma once

// "FX Manager %02d": one FX rack slot on the message system. It is the slot's
// cFXManager and owns its persistent status (program, name, wet and dry
// gains, 72 values) in non-volatile storage; it answers and takes whole
// statuses (scenes, and 0x1097 from other objects), single values, the name
// and the wet and dry gains, keeps values in range, tells every subscriber
// what changed, and follows the global tap tempo for the delay programs.
// Created and destroyed by its cFXManagerDriver under the message-poll lock;
// messages and ticks on the syscall thread; no lock. The tap tempo, monitor
// manager, FX DSP and storage outlive it.
#include "Common/Qt/GuardedStorageBlock.h"
#include "JVFXSystem/CPPHostCode/Manager/FXManager.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"
#include "StageBox/Core/FXManagerStatus.h"

#include <array>
#include <string>

class cFXGlobalTapTempo;
class cFXManagerDriver;
class cMonitorManager;
class cNonVolatileStorageManager;

class cFXManagerNetObject : public cFXManager, public cNetObject
{
public:
    static constexpr const char* kNameFormat = "FX Manager %02d";
    static constexpr UWORD kNumberOfParameters = 152;
    static constexpr UWORD SENTINEL_BEGINNING = 16673;
    static constexpr UWORD SENTINEL_END = 16952;
    static constexpr UBYTE kStatusVersion = sFXManagerStatus::kVersion;

    enum eParameter : UWORD
    {
        P_PROGRAM = 0x1000,
        P_NAME = 0x1001,
        P_VALUE = 0x1002,
        P_RANGE = 0x104A,
        P_WET = 0x1093,
        P_DRY = 0x1094,
        P_LISTEN_A = 0x1095,
        P_LISTEN_B = 0x1096,
        P_STATUS = 0x1097,
    };

    cFXManagerNetObject(const char* name, cFXManagerDriver* driver, UBYTE fxNumber, UBYTE absoluteFxNumber,
                        cFXGlobalTapTempo* tapTempo, cNonVolatileStorageManager& storage, cMonitorManager* monitor,
                        cTrelonFDSPFx* fxDsp);
    ~cFXManagerNetObject() override;

    void UpdateFXGlobalTapTempo(eJVFXProgramType program) override;
    void ClearFXMonitorListen() override;
    void InformOtherObjectsOfNewFXParameterSetting(UBYTE slot) override;

    void EntrypointMessage(cJVNetMessage& message) override;
    void ActionTick() override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

    void CreateAssignments();
    void CreateStatusMessage(cJVNetMessage& message) const;
    // A status shorter than its form, or of another version, is traced and changes nothing.
    void SetStatus(const cJVNetMessage& message, UWORD connection, UWORD source);

    void SetRecallFilter(bool filter) { mRecallFilter = filter; }
    bool GetRecallFilter() const { return mRecallFilter; }
    bool IsTrackingChanges() const { return mTrackingChanges; }
    bool HasChangedSinceTracking() const { return mChangedSinceTracking; }

    // ---- the stored status, for tests and the touch screen's back ends
    eJVFXProgramType GetStoredProgram() const { return eJVFXProgramType(mStored.Get<STORED_PROGRAM>()); }
    UWORD GetStoredValue(UBYTE slot) const;
    SWORD GetWetGain() const { return mStored.Get<STORED_WET>(); }
    SWORD GetDryGain() const { return mStored.Get<STORED_DRY>(); }
    // The name, at most 19 characters.
    std::string GetStoredName() const;

private:
    enum eStoredPiece : size_t
    {
        STORED_VERSION = 0,
        STORED_PROGRAM = 1,
        STORED_NAME = 2,
        STORED_WET = 3,
        STORED_DRY = 4,
        STORED_VALUES = 5,
    };
    struct sListenSource
    {
        ULONG mType = 0;
        UBYTE mNumber = 0;
    };

    void TakeStorage(cNonVolatileStorageManager& storage);
    void ReplyStatus(const cJVNetMessage& request);
    void SetName(cJVNetMessage& message);
    void SetValue(cJVNetMessage& message, UBYTE slot);
    void SetGain(cJVNetMessage& message, bool wet);
    void SetListenSource(const cJVNetMessage& message, sListenSource& source);
    bool CheckStatusVersions(const cJVNetMessage& message) const;
    void StoreStatusValues(const sFXManagerStatus& status);
    void InformStatus(const cJVNetMessage& message, UWORD connection, UWORD source);
    void FollowGlobalTempoAfterStatus(eJVFXProgramType program);

    cJVNetMessage Message(UWORD method, UWORD connection, UWORD destination) const;
    void AppendParameter(cJVNetMessage& message, UWORD method) const;
    bool IsParameterAnswered(UWORD method) const;
    void InformParameter(UWORD method, UWORD connection = 0xFFFF, UWORD source = 0xFFFF);

    cFXGlobalTapTempo* mTapTempo;
    cMonitorManager* mMonitor;
    cGuardedStorageBlock<UBYTE, ULONG, std::array<char, sFXManagerStatus::kNameLength>, SWORD, SWORD,
                         std::array<UWORD, kJVFXSlotsPerProgram>>
        mStored;
    UWORD mLastGlobalMs = 0;
    sListenSource mListenA;
    sListenSource mListenB;
    bool mRecallFilter = false;
    bool mTrackingChanges = false;
    bool mChangedSinceTracking = false;
};
