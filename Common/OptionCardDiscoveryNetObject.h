#pragma once

// The net object that publishes the card ID of each port-B slot ("Stagebox
// Option Card Discovery" on the engine): a request for parameter 0 is
// answered with the number of slots and, per slot, its port index and card
// ID. The IDs cannot be set. Created and owned by the port-B manager under
// the message-poll lock; syscall thread only; no lock.
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"

#include <vector>

class cOptionCardDiscoveryNetObject : public cNetObject
{
public:
    static constexpr UWORD kNumberOfParameters = 1;

    // Copies the IDs of slots 0 to slots - 1.
    cOptionCardDiscoveryNetObject(const char* name, UBYTE numberOfSlots, UBYTE firstSlotIndex, const UBYTE* cardIDs);
    ~cOptionCardDiscoveryNetObject() override;

    void EntrypointMessage(cJVNetMessage& message) override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

    UBYTE GetFirstSlotIndex() const { return mFirstSlotIndex; }
    const std::vector<UBYTE>& GetCardIDs() const { return mCardIDs; }

private:
    UBYTE mFirstSlotIndex;
    std::vector<UBYTE> mCardIDs;
};
