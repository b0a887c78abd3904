#include "Common/PortBPlusDigiOutModeShowHelper.h"

#include "JVNet/Core/Trace.h"

cPortBPlusDigiOutModeShowHelper::cPortBPlusDigiOutModeShowHelper(bool defaultMode)
    : cDigiOutModeShowHelperBase(kName, kNumberOfSlots), mDefaultMode(defaultMode)
{
}

void cPortBPlusDigiOutModeShowHelper::RegisterCard(UBYTE slot, cPortBPlusAesXlr* card)
{
    if (slot >= kNumberOfSlots)
    {
        DEBUG_ERR_TRACE("Invalid SlotNumber = %d", int(slot));
        return;
    }
    mCards[slot] = card;
}

void cPortBPlusDigiOutModeShowHelper::SetMode(UBYTE slot, ePortBPlusAESXlrMode mode)
{
    if (slot < kNumberOfSlots && mCards[slot] != nullptr && mCards[slot]->GetDigiOutMode() != mode)
    {
        mCards[slot]->SetDigiOutMode(mode);
    }
}

UBYTE cPortBPlusDigiOutModeShowHelper::GetModeByte(UWORD slot) const
{
    const cPortBPlusAesXlr* card = mCards[slot];
    return card != nullptr ? UBYTE(card->GetDigiOutMode()) : UBYTE(mDefaultMode ? 1 : 0);
}

void cPortBPlusDigiOutModeShowHelper::RestoreMode(UWORD slot, UBYTE mode)
{
    SetMode(UBYTE(slot), ePortBPlusAESXlrMode(mode));
}
