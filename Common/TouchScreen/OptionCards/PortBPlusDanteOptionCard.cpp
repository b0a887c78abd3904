#include "Common/TouchScreen/OptionCards/PortBPlusDanteOptionCard.h"

cPortBPlusDanteOptionCard::cPortBPlusDanteOptionCard(nOptionCard::eType type, UBYTE cardID, UBYTE slot,
                                                     const char* name)
    : cOptionCard(type, cardID, name, 1, false), mSlot(slot)
{
}
