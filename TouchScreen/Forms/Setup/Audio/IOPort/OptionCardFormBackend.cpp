/*
 * Turns the card found in a slot into the matching page object. The constructor looks the card up
 * through the UI managers, PageOf maps its type to a page kind by table, and MakePage builds that
 * page as a child of this object. After that the page pointer stays fixed, and releasing drivers
 * is passed on to it.
 */
#include "TouchScreen/Forms/Setup/Audio/IOPort/OptionCardFormBackend.h"

#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "Common/TouchScreen/UIManagers/UIOptionCardManager.h"
#include "TouchScreen/Forms/Setup/Audio/IOPort/AESXLROptionCardFormBackend.h"
#include "TouchScreen/Forms/Setup/Audio/IOPort/KQOptionCardFormBackend.h"
#include "TouchScreen/Forms/Setup/Audio/IOPort/MADIMk2OptionCardFormBackend.h"
#include "TouchScreen/Forms/Setup/Audio/IOPort/MADIOptionCardFormBackend.h"
#include "TouchScreen/Forms/Setup/Audio/IOPort/RUVOptionCardFormBackend.h"

namespace
{
struct sPageRow
{
    nOptionCard::eType mType;
    cOptionCardFormBackend::ePage mPage;
};
// Every type not here (empty slot, Waves, Dante, the gigabit RUVs...) has no page of its own.
constexpr sPageRow kPages[] = {
    {nOptionCard::RUV, cOptionCardFormBackend::RUV_PAGE},
    {nOptionCard::MADI, cOptionCardFormBackend::MADI_PAGE},
    {nOptionCard::AES_XLR_ZERO_IN_FIVE_OUT, cOptionCardFormBackend::AES_XLR_PAGE},
    {nOptionCard::AES_XLR_ONE_IN_FOUR_OUT, cOptionCardFormBackend::AES_XLR_PAGE},
    {nOptionCard::AES_XLR_TWO_IN_THREE_OUT, cOptionCardFormBackend::AES_XLR_PAGE},
    {nOptionCard::AES_XLR_THREE_IN_TWO_OUT, cOptionCardFormBackend::AES_XLR_PAGE},
    {nOptionCard::MADI_MK2, cOptionCardFormBackend::MADI_MK2_PAGE},
    {nOptionCard::PORTB_KQ_REDUNDANCY_LINK_CARD, cOptionCardFormBackend::KQ_PAGE},
};
} // namespace

// Several card types may share a page, as the four AES/XLR types do; a type without a row falls
// through to NO_PAGE.
cOptionCardFormBackend::ePage cOptionCardFormBackend::PageOf(nOptionCard::eType type)
{
    for (const sPageRow& row : kPages)
    {
        if (row.mType == type)
        {
            return row.mPage;
        }
    }
    return NO_PAGE;
}

cOptionCardFormBackend::cOptionCardFormBackend(int slot, const cControlData& controlData, QObject* parent)
    : QObject(parent), cControlData(controlData), mSlot(slot)
{
    // Holder, manager and card are each tested for null; if one is missing, mPage stays null and
    // the slot simply shows no page.
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    cUIOptionCardManager* const manager = holder != nullptr ? holder->GetOptionCardManager() : nullptr;
    cOptionCard* const card = manager != nullptr ? manager->GetOptionCard(UBYTE(slot)) : nullptr;
    if (card != nullptr)
    {
        mPage = MakePage(card);
    }
}

cOptionCardFormBackend::~cOptionCardFormBackend()
{
    // The page still exists here, because Qt deletes children in the QObject destructor, which
    // runs after this body.
    DestroyDrivers();
}

cOptionCardFormBackendBase* cOptionCardFormBackend::MakePage(cOptionCard* card)
{
    // Selects the cControlData base of this object, which is what the page constructors are given.
    const cControlData& data = *this;
    switch (PageOf(card->GetType()))
    {
    case RUV_PAGE:
        return new cRUVOptionCardFormBackend(mSlot, data, this);
    case AES_XLR_PAGE:
        return new cAESXLROptionCardFormBackend(mSlot, card, data, this);
    case KQ_PAGE:
        return new cKQOptionCardFormBackend(mSlot, data, this);
    case MADI_MK2_PAGE:
        return new cMADIMk2OptionCardFormBackend(UBYTE(mSlot), data, this);
    case MADI_PAGE:
        return new cMADIOptionCardFormBackend(UBYTE(mSlot), data, this);
    // Named instead of a default label, so a compiler that checks enum switches can point out a
    // page kind added without a case.
    case NO_PAGE:
        break;
    }
    return nullptr;
}

void cOptionCardFormBackend::DestroyDrivers()
{
    if (mPage != nullptr)
    {
        mPage->DestroyDrivers();
    }
}

// The header only forward-declares the page class; the conversion to QObject needs the full class,
// which is known here.
QObject* cOptionCardFormBackend::GetBackend() const
{
    return mPage;
}
