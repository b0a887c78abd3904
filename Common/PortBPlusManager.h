#pragma once

// The port-B manager: learns the card ID of each port-B slot, builds the
// card driver for it, enables the slot and answers questions about the slots
// (card IDs, hardware failure, recall filters) for the rest of the engine; it
// also owns "Stagebox Option Card Discovery", which publishes the IDs. So far
// every slot is empty (ID 0): reading the IDs from the settings and the card
// drivers come with the option cards. A USB driver registered with its
// manager while it lives; with no device no request is ever written. Created
// by the audio core under the message-poll lock and owned by it; queries on
// the syscall thread; no lock of its own.
#include "Common/USBDriverBase.h"
#include "JVNet/Core/Types.h"

#include <memory>
#include <vector>

class cEthernetSwitchSetup;
class cNonVolatileStorageManager;
class cOptionCardDiscoveryNetObject;
class cPortBSocketType;
class cUSBManager;

class cPortBPlusManager : public cUSBDriverBase
{
public:
    static constexpr const char* kStageBoxDiscoveryName = "Stagebox Option Card Discovery";
    static constexpr UBYTE kUSBAddress = 21;

    // The engine passes 2, 0, 25, 49, 53, 26, 52, 7, 37, kStageBoxDiscoveryName, its Ethernet switch
    // set-up and its two port-B socket types.
    cPortBPlusManager(cUSBManager* usb, UBYTE slots, UBYTE firstSlotIndex, UBYTE sparePin, UBYTE releasePin,
                      UBYTE programmingDevice0, UBYTE cardDevice0, UBYTE programmingDevice1, UBYTE cardDevice1,
                      UBYTE buildPin, const char* discoveryName, cEthernetSwitchSetup* ethernetSwitchSetup,
                      cPortBSocketType** socketTypes);
    ~cPortBPlusManager() override;

    // No transaction to write: the card IDs come from the settings.
    bool USBSetup() override;

    // The slot's card ID (manager-relative slot); 0 and a trace for a slot beyond the manager's.
    UBYTE GetCardID(UBYTE slot) const;
    // The first hardware failure of the card drivers, 0 when none.
    UBYTE GetHardwareFailure() const;
    // The lower three bits of the presence status, which the engine reads as the port-B presence.
    UBYTE GetPortBPresence() const { return mPresenceLow; }
    // Each card driver's net objects; there are no card drivers yet.
    void CreateNetObjects(cNonVolatileStorageManager& storage);
    // The slot's card driver's recall filter; there are no card drivers yet.
    void SetRecallFilter(UBYTE slot, bool filter);

    cOptionCardDiscoveryNetObject* GetDiscoveryNetObject() const { return mDiscovery.get(); }

private:
    UBYTE mFirstSlotIndex;
    UBYTE mPresenceLow = 0;
    std::vector<UBYTE> mCardIDs;
    std::unique_ptr<cOptionCardDiscoveryNetObject> mDiscovery;
};
