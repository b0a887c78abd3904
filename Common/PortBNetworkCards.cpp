/*
 * Sorts card IDs into three driver families and builds the matching driver. Both public functions
 * use the same tests, so an ID that IsPortBNetworkCard accepts also finds a branch in
 * CreatePortBNetworkCard; a new family has to be added to both.
 */
#include "Common/PortBNetworkCards.h"

#include "Common/PortBPlusDante.h"
#include "Common/PortBPlusGigaRUV.h"
#include "Common/PortBPlusMADIMk2.h"

#include <cstdio>

namespace
{
constexpr UBYTE kMADIMk2CardID = 26;

bool IsGigaRUV(UBYTE cardID)
{
    return cardID == 17 || cardID == 25;
}

// Asks the Dante driver itself, so the list of its IDs is kept in one place. The variant details
// are thrown away here.
bool IsDante(UBYTE cardID)
{
    bool channels128 = false;
    bool flag1 = false;
    bool flag2 = false;
    return cPortBPlusDante::VariantOf(cardID, channels128, flag1, flag2);
}
} // namespace

bool IsPortBNetworkCard(UBYTE cardID)
{
    return IsGigaRUV(cardID) || cardID == kMADIMk2CardID || IsDante(cardID);
}

std::unique_ptr<cOptionCardDriverBase> CreatePortBNetworkCard(UBYTE cardID, cUSBManager* usb, UBYTE programmingDevice,
                                                              UBYTE cardDevice, UBYTE slot, UBYTE firstSlotIndex,
                                                              cEthernetSwitchSetup* ethernetSwitch,
                                                              cPortBSocketType* socketType)
{
    // With a first slot index of 2, slot 1 is port 3, and its status name carries the number 4.
    const UBYTE port = UBYTE(firstSlotIndex + slot);
    char name[64];
    if (IsGigaRUV(cardID))
    {
        std::snprintf(name, sizeof(name), cPortBPlusGigaRUV::kStatusNameFormat, int(port) + 1);
        return std::make_unique<cPortBPlusGigaRUV>(usb, programmingDevice, cardDevice, port, name);
    }
    if (cardID == kMADIMk2CardID)
    {
        std::snprintf(name, sizeof(name), cPortBPlusMADIMk2Driver::kStatusNameFormat, int(port) + 1);
        return std::make_unique<cPortBPlusMADIMk2Driver>(usb, programmingDevice, cardDevice, port, name);
    }
    if (IsDante(cardID))
    {
        // Unlike the other two, this driver takes the manager-relative slot, and the card ID as
        // well.
        return std::make_unique<cPortBPlusDante>(usb, programmingDevice, cardDevice, ethernetSwitch, slot, socketType,
                                                 cardID);
    }
    return nullptr;
}
