#include "Common/TouchScreen/OptionCards/RUVOptionCard.h"

cRUVOptionCard::cRUVOptionCard(UBYTE cardID, UBYTE slot, const char* name)
    : cOptionCard(nOptionCard::RUV, cardID, name, 3, false), mSlot(slot)
{
}
