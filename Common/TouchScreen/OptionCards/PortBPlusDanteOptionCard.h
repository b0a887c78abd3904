#pragma once

// The touch screen's object of a Dante card in an I/O port slot. Its status
// links come with the Dante pages; here it is the card in the list. Threads
// and ownership as cOptionCard.
#include "Common/TouchScreen/OptionCards/OptionCard.h"

class cPortBPlusDanteOptionCard : public cOptionCard
{
    Q_OBJECT
public:
    cPortBPlusDanteOptionCard(nOptionCard::eType type, UBYTE cardID, UBYTE slot, const char* name);
    UBYTE GetSlot() const { return mSlot; }

private:
    const UBYTE mSlot;
};
