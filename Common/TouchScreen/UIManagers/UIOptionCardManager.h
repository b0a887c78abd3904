#pragma once

// The touch screen's view of the option cards in the port-B slots, as far as
// the expander status needs it yet: the card type of each slot and the
// signal that a slot's card ID has arrived. GUI thread only; no lock.
#include "JVNet/Core/Types.h"

#include <QObject>

namespace nOptionCard
{
// The card types the touch screen tells apart; the others come with the option-card pages.
enum eType : int
{
    NONE = 0,
    KQ_LINK = 15,
};
} // namespace nOptionCard

class cUIOptionCardManager : public QObject
{
    Q_OBJECT
public:
    static constexpr UBYTE kNumberOfSlots = 2;

    explicit cUIOptionCardManager(QObject* parent = nullptr);

    // Slot 0 or 1; 0 for any other slot or an empty one.
    nOptionCard::eType GetOptionCardType(UBYTE slot) const;
    // Stores the slot's card type and announces the slot's card ID.
    void SetOptionCardType(UBYTE slot, nOptionCard::eType type);

signals:
    void PortBCardIDDiscovered(UBYTE slot);

private:
    nOptionCard::eType mTypes[kNumberOfSlots] = {nOptionCard::NONE, nOptionCard::NONE};
};
