#pragma once

// Builds the driver of a port-B network card (gigabit RUV, MADI Mk2, Dante)
// from its card ID, as the port-B manager does for each slot. Called under
// the message-poll lock while the engine is built.
#include "Common/OptionCardDriverBase.h"
#include "JVNet/Core/Types.h"

#include <memory>

class cEthernetSwitchSetup;
class cPortBSocketType;
class cUSBManager;

// True for the card IDs CreatePortBNetworkCard builds.
bool IsPortBNetworkCard(UBYTE cardID);

// slot is manager-relative; the card's engine port is firstSlotIndex + slot. socketType is the
// slot's socket-type object (the Dante card sets it). Null for an ID that is not a network card.
std::unique_ptr<cOptionCardDriverBase> CreatePortBNetworkCard(UBYTE cardID, cUSBManager* usb, UBYTE programmingDevice,
                                                              UBYTE cardDevice, UBYTE slot, UBYTE firstSlotIndex,
                                                              cEthernetSwitchSetup* ethernetSwitch,
                                                              cPortBSocketType* socketType);
