#pragma once

// "Soft Rotaries Control Manager": the surface's keeper of what the touch
// screen's six assignable soft rotaries control (six blocks) and of the
// rotaries' time-out and three scene-list flags. It keeps them in the
// surface's non-volatile storage, hands them to the touch screen's east
// soft-rotary object through its parameters and takes part in surface scenes:
// a recall keeps the blocks its recall safes mark, a store keeps the present
// blocks the store filter marks (or, with change tracking on, those changed
// since tracking began). It drives no rotary itself. The surface makes and
// owns it under the message-poll lock at construction; messages reach it on
// the syscall thread. No lock.
#include "Common/Qt/GuardedStorageBlock.h"
#include "Common/Surface/SceneManagement/SurfaceSceneSafesOrRecallFilter.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"
#include "Surface/Core/SoftRotaries/SoftRotaryTypes.h"

class cNonVolatileStorageManager;

class cSoftRotaryControlManager : public cNetObject
{
public:
    static constexpr const char* kName = "Soft Rotaries Control Manager";
    static constexpr UWORD kNumberOfParameters = 5;
    static constexpr UWORD M_BLOCKS = PARAMETER_BASE + 0;
    static constexpr UWORD M_TIME_OUT = PARAMETER_BASE + 1;
    static constexpr UWORD M_FIRST_FLAG = PARAMETER_BASE + 2;  // the touch screen's left scene list
    static constexpr UWORD M_SECOND_FLAG = PARAMETER_BASE + 3; // its right scene list
    static constexpr UWORD M_THIRD_FLAG = PARAMETER_BASE + 4;  // its editor pop-out scene list
    static constexpr UWORD SENTINEL_BEGINNING = 23828;
    static constexpr UWORD SENTINEL_END = 10777;
    static constexpr UBYTE kStatusVersion = 2;
    static constexpr UWORD kStatusLength = 1 + nSoftRotary::kBlocksMessageLength;
    static constexpr UWORD kDefaultTimeOut = 512;
    static constexpr int kNumberOfFlags = 3;

    // storeFilter is the surface scene manager's, which outlives this object.
    cSoftRotaryControlManager(cNonVolatileStorageManager& storage,
                              const cSurfaceSceneSafesOrRecallFilter& storeFilter);
    ~cSoftRotaryControlManager() override;

    void EntrypointMessage(cJVNetMessage& message) override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

    // The defaults into the blocks, time-out and flags; every block counts as changed.
    void LoadDefaults();
    void InformObjectsOfNewSettings();
    void InformObjectsOfNewTimeOutSetting();
    // The surface writes these before every recall.
    void SetRecallSafe(int block, bool safe);

    const sSoftControlBlock& GetBlock(int block) const { return mBlocks[block]; }
    UWORD GetTimeOut() const { return mStored.Get<kTimeOutPiece>(); }
    bool GetFlag(int flag) const;
    bool IsChanged(int block) const { return mChanged.IsSet(block); }
    bool IsTrackingChanges() const { return mTrackingChanges; }

private:
    struct sBlockImages
    {
        UBYTE mBytes[nSoftRotary::kNumberOfRotaries][nSoftRotary::kBlockImageLength];
    };
    static constexpr size_t kImagesPiece = 0;
    static constexpr size_t kTimeOutPiece = 1;

    void SetSoftRotaryBlocks(const cJVNetMessage& message);
    void GetStatus(const cJVNetMessage& message, const tSoftControlBlocks& blocks);
    void SetStatus(const cJVNetMessage& message, bool storing, bool ignoreSafes, tSoftControlBlocks& blocks);
    void UpdateCurrentStore(const cJVNetMessage& message);
    void SetTrackingChanges(const cJVNetMessage& message);
    // The flags that keep a block: the recall safes, or when storing the changed flags (tracking on)
    // or the store filter's soft-rotary bytes.
    sSoftRotarySceneSafeRecallFilters GetSceneSafeRecallFilter(bool storing) const;

    // A status this object can read: false, with a trace, when it is too short.
    bool IsReadableStatus(const cJVNetMessage& message) const;
    // The parameters' messages, and the base methods of a net object.
    void ParameterMessage(cJVNetMessage& message);
    void SetTimeOut(const cJVNetMessage& message);
    void SetFlag(const cJVNetMessage& message);
    // Block i replaced, in memory and in storage.
    void StoreBlock(int block, const sSoftControlBlock& value);
    void PackBlocks(cJVNetMessage& message, const tSoftControlBlocks& blocks) const;
    UBYTE& Flag(int flag);
    const UBYTE& Flag(int flag) const;

    const cSurfaceSceneSafesOrRecallFilter& mStoreFilter;
    tSoftControlBlocks mBlocks;
    cGuardedStorageBlock<sBlockImages, UWORD, UBYTE, UBYTE, UBYTE> mStored;
    sSoftRotarySceneSafeRecallFilters mRecallSafes;
    sSoftRotarySceneSafeRecallFilters mChanged;
    bool mTrackingChanges = false;
};
