#pragma once

// "Global Direct Outputs": the settings all 96 direct outputs share - the
// pick-off point and the follow-fader, follow-mute, preamp-tracking and
// follow-total-main-gain switches - kept in non-volatile storage and pushed
// to every "Direct Output, Input Channel %02d" through one-way links.
// Created once by the audio core under the message-poll lock and owned by
// it; syscall thread only; no lock. Unregisters itself when deleted.
#include "Common/Qt/GuardedStorageBlock.h"
#include "JVNet/Core/NetObject.h"
#include "StageBox/Core/CurrentStoreTracking.h"

class cJVNetMessage;
class cNonVolatileStorageManager;

class cDirectOutputGlobal : public cNetObject
{
public:
    static constexpr const char* kName = "Global Direct Outputs";
    static constexpr UWORD kNumberOfParameters = 5;
    static constexpr UWORD kSourceParameter = 0x1000;
    static constexpr UWORD kFollowFaderParameter = 0x1001;
    static constexpr UWORD kFollowMuteParameter = 0x1002;
    static constexpr UWORD kPreAmpTrackingParameter = 0x1003;
    static constexpr UWORD kFollowTotalMainGainParameter = 0x1004;
    static constexpr UBYTE GLOBAL_DIRECT_OUTPUT_VERSION_1 = 1; // without follow total main gain
    static constexpr UBYTE GLOBAL_DIRECT_OUTPUT_VERSION_2 = 2;
    static constexpr UWORD kStatusLength = 6;
    static constexpr UWORD SENTINEL_BEGINNING = 8861;
    static constexpr UWORD SENTINEL_END = 19742;
    static constexpr UBYTE kNumberOfInputs = 96;

    explicit cDirectOutputGlobal(cNonVolatileStorageManager& storage);
    ~cDirectOutputGlobal() override;

    void EntrypointMessage(cJVNetMessage& message) override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

    // Five one-way links to each direct output, the values sent at once.
    void CreateAssignments();
    // Stores the point and marks the change; true when it differed.
    bool SetGlobalSource(UBYTE point);

    // The value of parameter 0x1000 + item: the point, or 0 or 1.
    UBYTE GetValue(UBYTE item) const;
    bool IsTrackingChanges() const { return mStoreTracking.IsTrackingChanges(); }
    bool HasChanged() const { return mStoreTracking.HasChanged(); }

private:
    // Stores one value; true when it differed.
    bool StoreValue(UBYTE item, UBYTE value);
    void InformValue(UBYTE item);

    void SetFromMessage(const cJVNetMessage& message);
    void SetStatus(const cJVNetMessage& message);
    void AppendStatus(cJVNetMessage& reply) const;

    cCurrentStoreTracking mStoreTracking{false};
    // Point, follow mute, follow fader, preamp tracking, follow total main gain.
    cGuardedStorageBlock<sUnalignedValue<ULONG>, UBYTE, UBYTE, UBYTE, UBYTE> mStored;
};
