// Setup > Control > "Strip Assign" of an offline run, reached by touch on each screen of both unit
// types: a strip touched and then a slot; a block of eight marked with "Block Select" and dragged
// onto the ninth slot of layer A, running on into layer B; a block dropped near the end of layer F,
// of which the strips past it are told to be left out; a spacer; two slots swapped by a drag; a
// layer letter touched; and the master strips switched; and, past the rows shown, the last input on
// offer brought up by the bar and assigned. After each, the touch screen's bank
// switcher manager and the in-process surface's bank switcher hold the same strips. The page is
// judged as the page tour judges it, after the strips are on it.
#include "Common/TouchScreen/UIManagers/Bank.h"
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/UIBankSwitcherManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/Syscall.h"
#include "Surface/Core/BankSwitcher.h"
#include "Surface/Core/BankSwitcherManager.h"
#include "Surface/Core/Surface.h"
#include "tests/Editor/EditorTestMain.h"
#include "tests/Editor/PageTour.h"

#include <gtest/gtest.h>

#include <QQuickItem>

#include <vector>

namespace
{
using nEditorWindowItems::Named;

struct sScreenCase
{
    nPageTour::sOfflineScreen mOffline;
    // The page's button for the bank the case works, or none where the unit has one bank.
    const char* mBankButton;
    eBank mBank;
    // The bank whose last four strips are the master strips.
    bool mCarriesMasters;
};
const sScreenCase kTarquelLeft{nPageTour::kTarquelLeft, "Bank 0 Button", eBank(0), false};
const sScreenCase kTarquelRight{nPageTour::kTarquelRight, "Bank 1 Button", eBank(1), true};
const sScreenCase kPocraLeft{nPageTour::kPocraLeft, nullptr, eBank(0), true};

bool SameKey(const sChannelStripKey& a, const sChannelStripKey& b)
{
    return a.mChannelStripType == b.mChannelStripType && a.mChannelStripTypeNumber == b.mChannelStripTypeNumber;
}

std::string Describe(const sChannelStripKey& key)
{
    return std::to_string(int(key.mChannelStripType)) + "/" + std::to_string(int(key.mChannelStripTypeNumber));
}

class cStripAssignTest : public nPageTour::cPageTour
{
protected:
    ::testing::AssertionResult Press(const char* name) { return Touch(Await(mScreen, name)); }

    static cUIBankSwitcherManager* Manager() { return cUIManagerHolder::Instance()->bankSwitcher(); }

    // The key the surface's bank switcher holds at that layer and position.
    static sChannelStripKey SurfaceKey(eBank bank, int layer, int position)
    {
        cSyscallMessagesPollLocker pollLock;
        cSurface* const surface = cApplication::Instance()->GetSurface();
        cBankSwitcherManager* const manager = surface != nullptr ? surface->GetBankSwitcherManager() : nullptr;
        cBankSwitcher* const switcher = manager != nullptr ? manager->GetBankSwitcher(UBYTE(bank)) : nullptr;
        return switcher != nullptr ? switcher->GetKey(UBYTE(layer), UBYTE(position)) : sChannelStripKey{};
    }
    static bool SurfaceMasterStripsMode()
    {
        cSyscallMessagesPollLocker pollLock;
        cSurface* const surface = cApplication::Instance()->GetSurface();
        return surface != nullptr && surface->GetBankSwitcherManager()->GetMasterStripsMode();
    }
    static int SurfaceLayer(eBank bank)
    {
        cSyscallMessagesPollLocker pollLock;
        cSurface* const surface = cApplication::Instance()->GetSurface();
        cBankSwitcher* const switcher =
            surface != nullptr ? surface->GetBankSwitcherManager()->GetBankSwitcher(UBYTE(bank)) : nullptr;
        return switcher != nullptr ? switcher->GetEffectiveCurrentLayer() : -1;
    }

    // The slot's item: layer 0 to 5, position 0 to 11.
    QQuickItem* Slot(int layer, int position)
    {
        return Await(mScreen, QStringLiteral("slot%1%2").arg(QChar('A' + layer)).arg(position + 1).toLatin1().constData());
    }
    QPoint Centre(QQuickItem* item)
    {
        return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    }
    cChannel* Offered(int index)
    {
        QQuickItem* const tile = Await(mScreen, QStringLiteral("offered%1").arg(index).toLatin1().constData());
        return tile != nullptr ? qobject_cast<cChannel*>(tile->property("channel").value<QObject*>()) : nullptr;
    }
    // A kind of strips chosen, once the strips on offer are laid out in their rows: new ones come at
    // the row's start until the row places them.
    ::testing::AssertionResult Offer(const char* kind)
    {
        if (!Press(kind))
        {
            return ::testing::AssertionFailure() << kind << " not pressed";
        }
        QQuickItem* const first = Await(mScreen, "offered0");
        QQuickItem* const second = Await(mScreen, "offered1");
        if (first == nullptr || second == nullptr ||
            !WaitUntil([&] { return second->mapToScene(QPointF()).x() > first->mapToScene(QPointF()).x(); }))
        {
            return ::testing::AssertionFailure() << "the strips of " << kind << " are not laid out";
        }
        return ::testing::AssertionSuccess();
    }
    QString Hint() { return Named(mScreen, QStringLiteral("stripAssignHint"))->property("text").toString(); }

    // Both the touch screen's manager and the surface hold the key at that layer and position, and
    // the slot shows the strip's short name.
    void ExpectAssigned(eBank bank, int layer, int position, const sChannelStripKey& key, const QString& shown)
    {
        EXPECT_TRUE(WaitUntil([&] { return SameKey(Manager()->GetAssignedChannelStripKey(bank, UBYTE(layer),
                                                                                         UBYTE(position)), key); }))
            << "layer " << layer << " position " << position << ": "
            << Describe(Manager()->GetAssignedChannelStripKey(bank, UBYTE(layer), UBYTE(position))) << " not "
            << Describe(key);
        EXPECT_TRUE(WaitUntil([&] { return SameKey(SurfaceKey(bank, layer, position), key); }))
            << "the surface's layer " << layer << " position " << position << ": "
            << Describe(SurfaceKey(bank, layer, position)) << " not " << Describe(key);
        QQuickItem* const number = Named(mScreen, Slot(layer, position)->objectName() + QStringLiteral("FaceNumber"));
        ASSERT_NE(number, nullptr);
        EXPECT_TRUE(WaitUntil([&] { return number->property("text").toString() == shown; }))
            << number->property("text").toString().toStdString() << " not " << shown.toStdString();
    }

    // Setup > Control > Strip Assign touched as a user reaches it: the page, or null.
    QQuickItem* OpenStripAssign()
    {
        for (const char* tab : {"tab6", "setupTab0", "controlTab0"})
        {
            if (!Press(tab))
            {
                ADD_FAILURE() << "no " << tab;
                return nullptr;
            }
            Settle();
        }
        return Await(mScreen, "stripAssignmentsForm");
    }

    void Work(const sScreenCase& screen)
    {
        RunOfflineTo(screen.mOffline);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_NE(OpenStripAssign(), nullptr);
        const eBank bank = screen.mBank;
        if (screen.mBankButton != nullptr)
        {
            // The screen's own bank comes first.
            EXPECT_TRUE(Await(mScreen, screen.mBankButton)->property("checked").toBool()) << screen.mBankButton;
            ASSERT_TRUE(Press(screen.mBankButton));
        }
        else
        {
            EXPECT_EQ(Named(mScreen, QStringLiteral("Bank 0 Button")), nullptr) << "one bank, no bank buttons";
        }

        // One by one: a mix touched, then the slot C3.
        ASSERT_TRUE(Offer("Offer Mixes"));
        cChannel* const mix = Offered(0);
        ASSERT_NE(mix, nullptr);
        ASSERT_TRUE(Touch(Await(mScreen, "offered0")));
        EXPECT_EQ(Hint(), QStringLiteral("Touch a slot to assign it"));
        ASSERT_TRUE(Touch(Slot(2, 2)));
        ExpectAssigned(bank, 2, 2, mix->GetKey(), mix->ShortName());

        // A block of DCAs 1 to 8, dragged by its second strip onto A9: four there, four on B1 to B4.
        ASSERT_TRUE(Press("Block Select Button"));
        ASSERT_TRUE(Offer("Offer DCAs"));
        std::vector<cChannel*> dcas;
        for (int index = 0; index < 16; ++index)
        {
            dcas.push_back(Offered(index));
            ASSERT_NE(dcas.back(), nullptr) << index;
        }
        ASSERT_TRUE(Touch(Await(mScreen, "offered0")));
        EXPECT_EQ(Hint(), QStringLiteral("Touch the last strip of the block"));
        ASSERT_TRUE(Touch(Await(mScreen, "offered7")));
        EXPECT_EQ(Hint(), QStringLiteral("8 strips: touch or drag to the first slot"));
        Drag(Centre(Await(mScreen, "offered1")), Centre(Slot(0, 8)), 12);
        for (int index = 0; index < 8; ++index)
        {
            const int slot = 8 + index;
            ExpectAssigned(bank, slot / 12, slot % 12, dcas[index]->GetKey(), dcas[index]->ShortName());
        }

        // DCAs 9 to 16 touched onto F8: five fit, three are told to be left out.
        ASSERT_TRUE(Touch(Await(mScreen, "offered8")));
        ASSERT_TRUE(Touch(Await(mScreen, "offered15")));
        ASSERT_TRUE(Touch(Slot(5, 7)));
        for (int index = 0; index < 5; ++index)
        {
            ExpectAssigned(bank, 5, 7 + index, dcas[8 + index]->GetKey(), dcas[8 + index]->ShortName());
        }
        EXPECT_EQ(Hint(), QStringLiteral("3 strips did not fit after layer F"));

        // A spacer clears C3; a drag of A9 onto B1 swaps the two.
        ASSERT_TRUE(Press("Block Select Button"));
        ASSERT_TRUE(Touch(Await(mScreen, "offeredSpacer")));
        ASSERT_TRUE(Touch(Slot(2, 2)));
        ExpectAssigned(bank, 2, 2, sChannelStripKey{}, QString());
        Drag(Centre(Slot(0, 8)), Centre(Slot(1, 0)), 12);
        ExpectAssigned(bank, 0, 8, dcas[4]->GetKey(), dcas[4]->ShortName());
        ExpectAssigned(bank, 1, 0, dcas[0]->GetKey(), dcas[0]->ShortName());

        // A layer letter takes the surface's bank there, and the letter follows the surface.
        ASSERT_TRUE(Press("layerC"));
        EXPECT_TRUE(WaitUntil([&] { return SurfaceLayer(bank) == 2; })) << SurfaceLayer(bank);
        cBank* const shownBank = Manager()->GetBank(bank);
        ASSERT_NE(shownBank, nullptr);
        EXPECT_TRUE(WaitUntil([&] { return shownBank->currentLayer() == 2; })) << shownBank->currentLayer();

        // The master strips: the button is the surface's mode; on the bank that carries them the last
        // four slots of layers B to F are drawn faint while it is on.
        QQuickItem* const masterButton = Await(mScreen, "Master Strips Button");
        ASSERT_NE(masterButton, nullptr);
        const bool before = SurfaceMasterStripsMode();
        EXPECT_TRUE(WaitUntil([&] { return masterButton->property("text").toString() == (before ? "ON" : "OFF"); }));
        for (const bool mode : {!before, before})
        {
            ASSERT_TRUE(Touch(masterButton));
            EXPECT_TRUE(WaitUntil([&] { return SurfaceMasterStripsMode() == mode; })) << mode;
            EXPECT_TRUE(WaitUntil([&] { return masterButton->property("text").toString() == (mode ? "ON" : "OFF"); }));
            QQuickItem* const face = Named(mScreen, QStringLiteral("slotB12Face"));
            ASSERT_NE(face, nullptr);
            const double faint = mode && screen.mCarriesMasters ? 0.4 : 1.0;
            EXPECT_TRUE(WaitUntil([&] { return qFuzzyCompare(face->property("opacity").toDouble(), faint); }))
                << mode << ": " << face->property("opacity").toDouble();
            EXPECT_DOUBLE_EQ(Named(mScreen, QStringLiteral("slotA12Face"))->property("opacity").toDouble(), 1.0);
            if (mode)
            {
                Settle();
                Judge(QStringList{"Setup", "Control", "Strip Assign"});
            }
        }
        Verdicts();
    }
};

// More inputs are on offer than the rows show: the bar, dragged by a finger to its foot, brings the
// last of them up, and a touch on it and then on slot A1 assigns it.
TEST_F(cStripAssignTest, TarquelLeftScreenTheBarBringsUpTheLastStripsOnOffer)
{
    RunOfflineTo(kTarquelLeft.mOffline);
    ASSERT_FALSE(HasFatalFailure());
    QQuickItem* const page = OpenStripAssign();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(Offer("Offer Inputs"));
    const int offered = page->property("offeredCount").toInt();
    QQuickItem* const area = Await(mScreen, "offeredStrips");
    QQuickItem* const bar = Await(mScreen, "offeredStripsScrollBar");
    ASSERT_NE(area, nullptr);
    ASSERT_NE(bar, nullptr);
    ASSERT_GT(area->property("contentHeight").toDouble(), area->height()) << offered << " inputs fit the rows";

    Drag(bar->mapToScene(QPointF(bar->width() / 2, 8)).toPoint(),
         bar->mapToScene(QPointF(bar->width() / 2, bar->height() - 2)).toPoint(), 12);
    const QByteArray lastName = QStringLiteral("offered%1").arg(offered - 1).toLatin1();
    QQuickItem* const last = Await(mScreen, lastName.constData());
    ASSERT_NE(last, nullptr) << lastName.constData();
    // Wholly inside the rows' window once the bar is down.
    EXPECT_TRUE(WaitUntil([&] {
        const QRectF inArea = last->mapRectToItem(area, QRectF(0, 0, last->width(), last->height()));
        return inArea.top() >= 0 && inArea.bottom() <= area->height();
    })) << last->mapRectToItem(area, QRectF(0, 0, last->width(), last->height())).top();
    cChannel* const input = Offered(offered - 1);
    ASSERT_NE(input, nullptr);
    ASSERT_TRUE(Touch(last));
    EXPECT_EQ(Hint(), QStringLiteral("Touch a slot to assign it"));
    ASSERT_TRUE(Touch(Slot(0, 0)));
    ExpectAssigned(kTarquelLeft.mBank, 0, 0, input->GetKey(), input->ShortName());
}

TEST_F(cStripAssignTest, TarquelLeftScreen)
{
    Work(kTarquelLeft);
}

TEST_F(cStripAssignTest, TarquelRightScreen)
{
    Work(kTarquelRight);
}

TEST_F(cStripAssignTest, TarquelPocraLeftScreen)
{
    Work(kPocraLeft);
}
} // namespace
