// The I/O Port form and its card pages in a fresh registry with a system builder: the page chosen
// for every card type, the form's tabs, and the pages' bad input (a slot above 1, a card type
// outside the page's range) traced with the drivers that can be made made and released twice
// without harm.
#include "Common/TouchScreen/OptionCards/OptionCard.h"
#include "QtGUIComponents/Drivers/QtBooleanSwitchDriver.h"
#include "QtGUIComponents/Widgets/TabInfo.h"
#include "QtGUIComponents/Widgets/TabModel.h"
#include "TouchScreen/Forms/Setup/Audio/IOPort/AESXLROptionCardFormBackend.h"
#include "TouchScreen/Forms/Setup/Audio/IOPort/KQOptionCardFormBackend.h"
#include "TouchScreen/Forms/Setup/Audio/IOPort/MADIMk2OptionCardFormBackend.h"
#include "TouchScreen/Forms/Setup/Audio/IOPort/MADIOptionCardFormBackend.h"
#include "TouchScreen/Forms/Setup/Audio/IOPort/OptionCardFormBackend.h"
#include "TouchScreen/Forms/Setup/Audio/IOPort/OptionCardParentForm.h"
#include "tests/Support/JVNetTestHelpers.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
using tForm = cOptionCardFormBackend;

// Fixture for the I/O Port form and its pages. The tests hand the one mData to whatever they
// build, and Prefixed() takes its prefix from the same object's position, so the expected driver
// names follow the screen the drivers were made for. The base class supplies the registry and
// mErrors, the collected error traces, which a test empties with Take() before the step it wants
// to judge.
class cIOPortPagesTest : public cRegistryWithBuilderFixture
{
protected:
    // A driver's name on this screen.
    std::string Prefixed(const char* name) const { return cControlData::ApplyPrefix(mData.GetPosition(), name).Text(); }

    cControlData mData;
};

TEST_F(cIOPortPagesTest, EveryCardTypeGetsItsPageOrNone)
{
    // One card type and the page it must lead to. NO_PAGE is an ordinary answer here, given for
    // cards such as DANTE as well as for the two values cast from plain numbers, 18 and -1.
    struct sRow
    {
        nOptionCard::eType mType;
        tForm::ePage mPage;
    };
    const sRow rows[] = {
        {nOptionCard::NO_OPTION_CARD, tForm::NO_PAGE},
        {nOptionCard::ETHERSOUND, tForm::NO_PAGE},
        {nOptionCard::RUV, tForm::RUV_PAGE},
        {nOptionCard::MADI, tForm::MADI_PAGE},
        {nOptionCard::MINI_MULTI_OUT, tForm::NO_PAGE},
        {nOptionCard::DANTE, tForm::NO_PAGE},
        {nOptionCard::WAVES, tForm::NO_PAGE},
        {nOptionCard::GIGA_RUV, tForm::NO_PAGE},
        {nOptionCard::WAVES_3, tForm::NO_PAGE},
        {nOptionCard::FIBRE_RUV, tForm::NO_PAGE},
        {nOptionCard::AES_XLR_ZERO_IN_FIVE_OUT, tForm::AES_XLR_PAGE},
        {nOptionCard::AES_XLR_ONE_IN_FOUR_OUT, tForm::AES_XLR_PAGE},
        {nOptionCard::AES_XLR_TWO_IN_THREE_OUT, tForm::AES_XLR_PAGE},
        {nOptionCard::AES_XLR_THREE_IN_TWO_OUT, tForm::AES_XLR_PAGE},
        {nOptionCard::MADI_MK2, tForm::MADI_MK2_PAGE},
        {nOptionCard::PORTB_KQ_REDUNDANCY_LINK_CARD, tForm::KQ_PAGE},
        {nOptionCard::DANTE_128, tForm::NO_PAGE},
        {nOptionCard::DANTE_64, tForm::NO_PAGE},
        {nOptionCard::eType(18), tForm::NO_PAGE},
        {nOptionCard::eType(-1), tForm::NO_PAGE},
    };
    for (const sRow& row : rows)
    {
        // The type's number is streamed so that a failure names its row.
        EXPECT_EQ(tForm::PageOf(row.mType), row.mPage) << int(row.mType);
    }
    // The AES/XLR variants differ only in their inputs.
    for (int type = 0; type < 18; ++type)
    {
        // -1 means "no AES/XLR card", while 0 is a real answer: type 10 has no inputs, type 13 has
        // three, and types 9 and 14 give -1. A caller must not treat 0 as a refusal.
        const int inputs = cAESXLROptionCardFormBackend::InputsOf(type);
        EXPECT_EQ(inputs, type >= 10 && type <= 13 ? type - 10 : -1) << type;
    }
}

TEST_F(cIOPortPagesTest, TheFormHasATabPerSlotOrNone)
{
    // With false as its first argument the form builds its two slots; the form further down gets
    // true and has none.
    cOptionCardParentForm form(false, mData, nullptr);
    EXPECT_EQ(form.objectName(), QStringLiteral("OptionCardParentForm"));
    // These two counts are asserted, not just expected, because the loop indexes both lists with
    // at(slot).
    ASSERT_EQ(form.GetTabModel()->tabs()->count(), 2);
    ASSERT_EQ(form.GetIOPortBackends()->count(), 2);
    for (int slot = 0; slot < 2; ++slot)
    {
        const cTabInfo* const tab = form.GetTabModel()->tabs()->at(slot);
        // Only the text shown is counted from one: slot 0 reads "I/O Port 1" but keeps 0 as its
        // tab id and its slot.
        EXPECT_EQ(tab->name(), QStringLiteral("I/O Port %1").arg(slot + 1));
        EXPECT_EQ(tab->tabId(), slot);
        EXPECT_EQ(form.GetIOPortBackends()->at(slot)->GetSlot(), slot);
        // No card manager here: no card, no page, nothing to release.
        EXPECT_EQ(form.GetIOPortBackends()->at(slot)->GetBackend(), nullptr);
    }
    // Both calls run while the slots' page pointers are null, so releasing must cope with a slot
    // that never had a page.
    form.DestroyDrivers();
    form.DestroyDrivers();

    cOptionCardParentForm empty(true, mData, nullptr);
    EXPECT_EQ(empty.GetTabModel()->tabs()->count(), 0);
    EXPECT_EQ(empty.GetIOPortBackends()->count(), 0);
}

TEST_F(cIOPortPagesTest, TheAESXLRPageMakesTheInputsOfItsCardAndRefusesOthers)
{
    // The range 10 to 13 is taken with one type on either side, so refusal is seen at both ends.
    for (int type = 9; type <= 14; ++type)
    {
        SCOPED_TRACE(type);
        std::unique_ptr<cOptionCard> card;
        {
            // The lock covers just the making of the card. The pointer is declared outside this
            // block so that the card outlives the lock and the page is built without it.
            cSyscallMessagesPollLocker pollLock;
            card = std::make_unique<cOptionCard>(nOptionCard::eType(type), 0, "Test Card", 1, false);
        }
        // Drops whatever making the card traced, so the next Take() holds the page's own errors.
        mErrors.Take();
        auto page = std::make_unique<cAESXLROptionCardFormBackend>(0, card.get(), mData, nullptr);
        const bool aes = type >= 10 && type <= 13;
        // Compares two truths: the error must be there for types 9 and 14 and must be absent for
        // 10 to 13.
        EXPECT_EQ(mErrors.Take().find("Invalid option card type") != std::string::npos, !aes);
        // Type 12 gives two bypass switches. Type 10 gives none although it is accepted, so the
        // two driver checks below are what tell it from a refused card.
        EXPECT_EQ(page->GetSRCBypasses()->count(), aes ? type - 10 : 0);
        EXPECT_EQ(page->GetSampleRateDriver() != nullptr, aes);
        EXPECT_EQ(page->GetModeDriver() != nullptr, aes);
        // The set-up object's name comes from the slot, not the card type, so a page that refused
        // its card has it too: slot 0 gives "01".
        EXPECT_EQ(page->GetCardObjectName(), "Port B Plus AES Option Card, 01");
        for (int input = 0; input < page->GetSRCBypasses()->count(); ++input)
        {
            // Named with the slot index, not the port number.
            const std::string name = "AES XLR Port 0 In " + std::to_string(input + 1) + " Src Bypass Switch";
            EXPECT_EQ(std::string(page->GetSRCBypasses()->at(input)->GetObjectName()), Prefixed(name.c_str()));
        }
        page->DestroyDrivers();
        page->DestroyDrivers();
        // The page was given a bare pointer to the card, so it goes first and the card after it.
        page.reset();
        // The card is destroyed under the lock, as it was made. The explicit reset below matters:
        // this lock is declared after the card and would be let go before the card's own
        // destructor ran at the end of the loop body.
        cSyscallMessagesPollLocker pollLock;
        card->DestroyDrivers();
        card.reset();
    }
}

TEST_F(cIOPortPagesTest, PagesForASlotAboveOneTraceAndLinkNothing)
{
    mErrors.Take();
    {
        // Slot 2 is the first one refused. The page still makes its redundancy driver, with the
        // slot plus one in its name, but has no card object to link to.
        cKQOptionCardFormBackend kq(2, mData, nullptr);
        EXPECT_TRUE(kq.GetCardObjectName().empty());
        EXPECT_EQ(std::string(kq.GetRedundancyDriver()->GetObjectName()),
                  Prefixed("Port B Plus KQ Link Option Card Dual Redundancy Switch, 3"));
        kq.DestroyDrivers();
    }
    // Take() also empties the log, so each page below has to produce its own trace.
    EXPECT_NE(mErrors.Take().find("Unexpected port number"), std::string::npos);
    {
        // Two faults at once, the slot and a null card; the page must trace both and still be
        // built.
        cAESXLROptionCardFormBackend aes(2, nullptr, mData, nullptr);
        EXPECT_TRUE(aes.GetCardObjectName().empty());
    }
    // Kept in a string because two texts are looked for and a second Take() would find the log
    // empty.
    const std::string aesErrors = mErrors.Take();
    EXPECT_NE(aesErrors.find("Unexpected port number"), std::string::npos);
    EXPECT_NE(aesErrors.find("Invalid option card type"), std::string::npos);
    {
        cMADIMk2OptionCardFormBackend mk2(2, mData, nullptr);
        EXPECT_TRUE(mk2.GetCardObjectName().empty());
        mk2.DestroyDrivers();
        mk2.DestroyDrivers();
    }
    EXPECT_NE(mErrors.Take().find("Unexpected port number"), std::string::npos);
    {
        // The MADI card's set-up object is the surface's above slot 2 and none above 4.
        cMADIOptionCardFormBackend madi(5, mData, nullptr);
        EXPECT_TRUE(madi.GetSetupObjectName().empty());
        cMADIOptionCardFormBackend surface(3, mData, nullptr);
        // Slot 3 is above the card slots but still gets a name, counted from one and padded to two
        // digits: "04".
        EXPECT_EQ(surface.GetSetupObjectName(), "MADI Set-up Option Card, 04");
    }
}
} // namespace
