#pragma once

// The JVNet face of one expander driver, named with the driver's name: the
// link's local status and the status of its ten device positions as
// parameters the expander status managers link to, and the 20 stereo links
// of the personal-mixer channel pairs, kept in non-volatile storage across
// restarts, with the usual status, store and change-tracking methods.
// Created and owned by its driver under the message-poll lock. Messages and
// ticks on the syscall thread; the changed flags are set from the USB thread
// and are atomic.
#include "Common/KessrinDeviceManager.h"
#include "Common/Qt/GuardedStorageBlock.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"

#include <atomic>

class cKessrinDriverBase;

class cKessrinNetObject : public cNetObject
{
public:
    static constexpr UBYTE kNumberOfPairs = 20;
    static constexpr UWORD kNumberOfParameters = 31;
    static constexpr UWORD kLocalStatusMethod = PARAMETER_BASE + 0x14;
    static constexpr UWORD kFirstDeviceStatusMethod = PARAMETER_BASE + 0x15;
    static constexpr UWORD SENTINEL_BEGINNING = 0xAB56;
    static constexpr UWORD SENTINEL_END = 0x17E1;
    static constexpr UBYTE kStatusVersion = 1;
    static constexpr UBYTE kLocalStatusLength = 5;

    struct sStereoLinks
    {
        UBYTE mLinked[kNumberOfPairs];
    };

    cKessrinNetObject(cNonVolatileStorageManager& storage, cKessrinDriverBase* driver, const char* name);
    ~cKessrinNetObject() override;

    void EntrypointMessage(cJVNetMessage& message) override;
    void ActionTick() override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

    // Any thread: picked up by the next tick.
    void KessrinDeviceStatusChanged(UBYTE position);
    void KessrinLocalStatusChanged() { mLocalStatusChanged.store(true); }

    bool GetStereoLink(UBYTE pair) const;
    void SetStereoLink(UBYTE pair, bool linked);
    void ResetBatteryBackedMembers();
    // The details this system reports for a position: a KQ32 at each of 0..7, nothing at the hubs.
    static cKessrinDeviceManager::sDiscoveredSnakeDevice LoadDeviceDetailsFromSettings(UBYTE position);
    void BuildDeviceStatusMessage(UBYTE position, cJVNetMessage& message,
                                  const cKessrinDeviceManager::sDiscoveredSnakeDevice& details);
    void BuildLocalStatusMessage(cJVNetMessage& message) const;

private:
    void AppendStatus(cJVNetMessage& message) const;
    void AnswerWithStatus(const cJVNetMessage& request);
    void SetStatus(const cJVNetMessage& message);
    void ResetStatus();
    void UpdateCurrentStore(const cJVNetMessage& request);
    void InformStereoLink(UBYTE pair);

    cKessrinDriverBase* mDriver;
    cGuardedStorageBlock<sStereoLinks> mStored;
    std::atomic<bool> mDeviceChanged[cKessrinDeviceManager::kNumberOfDevices] = {};
    std::atomic<bool> mLocalStatusChanged{false};
    bool mStatusLocked = false;
    bool mTrackingChanges = false;
    bool mChangedSinceStore = true;
    cJVNetMessage mOutgoing;
};
