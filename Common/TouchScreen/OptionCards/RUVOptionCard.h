#pragma once

// The touch screen's object of an RUV card in an I/O port slot (type RUV).
// Its mode pages come later; here it is the card in the list. Threads and
// ownership as cOptionCard.
#include "Common/TouchScreen/OptionCards/OptionCard.h"

class cRUVOptionCard : public cOptionCard
{
    Q_OBJECT
public:
    cRUVOptionCard(UBYTE cardID, UBYTE slot, const char* name);
    UBYTE GetSlot() const { return mSlot; }

private:
    const UBYTE mSlot;
};
