#include "Common/TouchScreen/UIManagers/UIOptionCardManager.h"

#include "JVNet/Core/Trace.h"

cUIOptionCardManager::cUIOptionCardManager(QObject* parent) : QObject(parent) {}

nOptionCard::eType cUIOptionCardManager::GetOptionCardType(UBYTE slot) const
{
    return slot < kNumberOfSlots ? mTypes[slot] : nOptionCard::NONE;
}

void cUIOptionCardManager::SetOptionCardType(UBYTE slot, nOptionCard::eType type)
{
    if (slot >= kNumberOfSlots)
    {
        DEBUG_ERR_TRACE("Invalid SlotNumber = %d", int(slot));
        return;
    }
    mTypes[slot] = type;
    emit PortBCardIDDiscovered(slot);
}
