// The safes families whose trees come from no channel: FX units, Other (by
// the surface's bank count and size, from real hardware descriptions of unit
// types 1 and 3 and from other counts), preamps, dynamics units, soft keys
// and controllers, with the GPIO cells the manager hides; and the FX send and
// MIDI grids before any channel is there.
#include "Common/SurfaceHardwareDiscoveryBase.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/SafesModels.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/UISceneSafeManager.h"
#include "tests/Support/RecordingEventLogger.h"
#include "tests/TouchScreen/Forms/Scenes/SceneSafes/SafesTreeText.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <functional>
#include <memory>

using namespace nSafeTypes;
using namespace nSafesTreeText;

namespace
{
QCoreApplication* Application()
{
    // Static because QCoreApplication keeps a reference to argc and uses argv for as long as it
    // lives. With locals of a plain call both would be gone after the return.
    static int argc = 1;
    static char name[] = "SafesFixedFamiliesTest";
    static char* argv[] = {name, nullptr};
    // Created at the first call only, and not at all if the process already has an application,
    // since Qt allows just one at a time.
    static QCoreApplication* application =
        QCoreApplication::instance() != nullptr ? QCoreApplication::instance() : new QCoreApplication(argc, argv);
    return application;
}

// The Other grid for a surface no real description gives.
class cOtherForSurface : public cOtherSafesModel
{
public:
    // The bank count and size are only stored here. They take effect when Rebuild asks for the
    // rows, after construction is complete and the override below can be reached.
    cOtherForSurface(cUISceneSafeManager* manager, UBYTE banks, bool fullSize)
        : cOtherSafesModel(manager, nullptr), mBanks(banks), mFullSize(fullSize)
    {
    }

protected:
    // Ignores the hardware description it is given, so any bank count can be combined with either
    // size, including pairs for which there is no unit type.
    cSceneSafeHeader* CreateRows(const cChannelProxyManager*, const cSurfaceHardwareDiscoveryBase*) override
    {
        return CreateRowsFor(mBanks, mFullSize);
    }

private:
    UBYTE mBanks;
    bool mFullSize;
};

// The manager and the logger are members, so they outlive the models, which the tests hold as
// locals and which point to the manager.
class cSafesFixedFamiliesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Application();
        cEventLoggerInterface::SetInstance(&mTraces);
    }
    void TearDown() override
    {
        // No event loop runs in these tests, so objects given to deleteLater() are freed here. It
        // is done while the logger is still set; the pointer is cleared afterwards because the
        // logger is a member that goes with the fixture.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        cEventLoggerInterface::SetInstance(nullptr);
    }
    template <class T>
    std::unique_ptr<T> Built(const cSurfaceHardwareDiscoveryBase* hardware = nullptr)
    {
        auto model = std::make_unique<T>(&mManager, nullptr);
        // A model has no trees until its first Rebuild. The first argument is the source of the
        // channels, null throughout these tests, so only what the family builds by itself appears.
        model->Rebuild(nullptr, hardware);
        return model;
    }
    std::unique_ptr<cOtherSafesModel> BuiltOther(UBYTE banks, bool fullSize)
    {
        auto model = std::make_unique<cOtherForSurface>(&mManager, banks, fullSize);
        model->Rebuild(nullptr, nullptr);
        return model;
    }

    cRecordingEventLogger mTraces;
    cUISceneSafeManager mManager;
};
} // namespace

TEST_F(cSafesFixedFamiliesTest, TheFXUnitGridIsTwelveSlotsByUnitAndPEQ)
{
    const auto model = Built<cFXUnitSafesModel>();
    EXPECT_EQ(model->name(), QStringLiteral("FX Units"));
    // Each leaf reads as its text, its type and its index within the type: "FX PEQ 1,0;" is column
    // type 1, index 0. Groups and roots have a text only.
    EXPECT_EQ(Tree(model->columns()),
              QStringList({"All Columns", "  Unit 0,0;", "  FX PEQ 1,0;"}));
    const QStringList rows = Tree(model->rows());
    // Twelve slots and the root line.
    ASSERT_EQ(rows.size(), 13);
    EXPECT_EQ(rows[1], QStringLiteral("  FX 1 0,0;"));
    EXPECT_EQ(rows[12], QStringLiteral("  FX 12 0,11;"));
    // Two columns on twelve rows make 24. With true, only the cells that exist are counted.
    EXPECT_EQ(LeafCells(*model, true), 24);
    EXPECT_NE(mManager.GetCell(FX_UNIT_PEQ, 0, FX_RACK_SLOT, 11), nullptr);
    EXPECT_EQ(mManager.GetCell(FX_UNIT, 0, FX_RACK_SLOT, 12), nullptr) << "units 13 to 16 have no row";
}

TEST_F(cSafesFixedFamiliesTest, OtherRowsFollowTheSurfacesBanksAndSize)
{
    cSurfaceHardwareDiscoveryBase full;
    full.SetUnitType(TRELON_FULL);
    cSurfaceHardwareDiscoveryBase half;
    half.SetUnitType(TRELON_HALF);
    // The model comes from a function and not ready made, so each one is built in its own pass of
    // the loop and destroyed before the next one uses the same manager.
    struct sCase
    {
        const char* mName;
        std::function<std::unique_ptr<cOtherSafesModel>()> mMake;
        int mLeafRows;
        // The lines from "Strip Assigns" on, or from "Surface Illumination" without strip assigns.
        QStringList mTail;
    };
    const QStringList fullRotaries{"  Surface Illumination 8,0;", "  Soft Rotaries",   "    Left",
                                   "      Rotary 1 21,0;",        "      Rotary 2 21,1;", "      Rotary 3 21,2;",
                                   "    Right",                   "      Rotary 1 22,0;", "      Rotary 2 22,1;",
                                   "      Rotary 3 22,2;"};
    const QStringList pages{"  Surface Illumination 8,0;", "  Soft Rotaries", "    Page 1 21,0;", "    Page 2 21,1;",
                            "    Page 3 21,2;"};
    const QStringList leftRight = QStringList{"  Strip Assigns", "    Left 6,0;", "    Right 7,0;"} + fullRotaries;
    // All cases share 35 leaves before the tail: eight single rows and ports, 20 source selectors
    // and seven more. The tail adds the rest: Left and Right strip assigns, the illumination and
    // six rotaries make 9, so 44; one strip assign, the illumination and three pages make 5, so
    // 40. Two or three banks give Left and Right, none or four give no strip assigns, and the size
    // decides between rotaries and pages.
    const sCase cases[] = {
        {"unit type 1", [&] { return Built<cOtherSafesModel>(&full); }, 44, leftRight},
        {"unit type 3", [&] { return Built<cOtherSafesModel>(&half); }, 40,
         QStringList{"  Strip Assigns 6,0;"} + pages},
        {"no description", [&] { return Built<cOtherSafesModel>(); }, 44, leftRight},
        {"three banks, full size",
         [&] { return BuiltOther(3, true); }, 44, leftRight},
        {"no banks, full size", [&] { return BuiltOther(0, true); }, 42, fullRotaries},
        {"four banks, half size", [&] { return BuiltOther(4, false); }, 39, pages},
        {"two banks, half size", [&] { return BuiltOther(2, false); }, 41,
         QStringList{"  Strip Assigns", "    Left 6,0;", "    Right 7,0;"} + pages},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mName);
        const std::unique_ptr<cOtherSafesModel> model = c.mMake();
        EXPECT_EQ(model->name(), QStringLiteral("Other"));
        const QStringList rows = Tree(model->rows());
        EXPECT_EQ(Leaves(model->rows()).size(), c.mLeafRows);
        // From its first line on, the tail must match to the very end, so an extra row after the
        // rotaries fails as well.
        const int tail = rows.indexOf(c.mTail.front());
        ASSERT_GE(tail, 0);
        EXPECT_EQ(rows.mid(tail), c.mTail);
        // The grid has a single column, so it has as many existing cells as leaf rows.
        EXPECT_EQ(LeafCells(*model, true), c.mLeafRows);
        const bool right = c.mTail.contains(QStringLiteral("    Right 7,0;"));
        // The manager is shared by all the cases, so a null here also shows that the cells of an
        // earlier model with a right side went away with that model.
        EXPECT_EQ(mManager.GetCell(OTHER_PLACEHOLDER_COLUMN, 0, OTHER_BANK_SWITCHER_RIGHT, 0) != nullptr, right);
        const bool settings = c.mTail.contains(QStringLiteral("      Rotary 1 22,0;"));
        EXPECT_EQ(mManager.GetCell(OTHER_PLACEHOLDER_COLUMN, 0, OTHER_SOFT_ROTARY_SETTINGS, 0) != nullptr, settings);
    }
}

TEST_F(cSafesFixedFamiliesTest, OtherRowsComeInTheirOrderWithNumberedSourceSelectors)
{
    const auto model = Built<cOtherSafesModel>();
    EXPECT_EQ(Tree(model->columns()), QStringList({"All Columns", "  Column 1 0,0;"}));
    const QStringList rows = Tree(model->rows());
    const QStringList head{"All Rows",
                           "  Input Patchbay 0,0;",
                           "  Insert Patchbay 1,0;",
                           "  Output Patchbay 2,0;",
                           "  Virtual SoundCheck 3,0;",
                           "  I/O Ports Setup",
                           "    I/O Port 1 4,0;",
                           "    I/O Port 2 5,0;",
                           "  Output Polarity 9,0;",
                           "  KQ Output Sample Rate 16,0;",
                           "  Source Selectors",
                           "    1 10,0;"};
    EXPECT_EQ(rows.mid(0, head.size()), head);
    // The head ends with selector 1, so selector 20 is 19 lines further on: with 12 lines in the
    // head that is index 30, and the next group starts at 31.
    EXPECT_EQ(rows[head.size() + 18], QStringLiteral("    20 10,19;"));
    // The order on display is not the order of the row types: 23 stands between 14 and 15 here,
    // and 16 comes before 10 in the head. Sorting the rows by type would therefore break the
    // layout.
    const QStringList middle{"  Talkback HPF 11,0;", "  Ganging 12,0;",   "  ZY Stereo 13,0;",
                             "  Global Direct Output Source 14,0;", "  AMM 23,0;", "  FX Global Tap 15,0;",
                             "  RTA Control 24,0;"};
    EXPECT_EQ(rows.mid(head.size() + 19, middle.size()), middle);
    // The declared values 17 to 20 have no row.
    for (const QString& line : rows)
    {
        // The space before the number makes the whole type match, so an ending such as "17,0;"
        // inside a longer number is not taken for type 17.
        for (int row = 17; row <= 20; ++row)
        {
            EXPECT_FALSE(line.endsWith(QStringLiteral(" %1,0;").arg(row))) << qPrintable(line);
        }
    }
}

TEST_F(cSafesFixedFamiliesTest, PreampDynamicsSoftKeyAndControllerGridsHaveTheirFixedCounts)
{
    const auto preamps = Built<cSocketSafesModel>();
    EXPECT_EQ(preamps->name(), QStringLiteral("Preamps"));
    // The grid is built in full but asks not to be shown, so its cells are there even though the
    // list of families leaves it out.
    EXPECT_FALSE(preamps->shouldShow());
    EXPECT_EQ(TopLevel(preamps->rows()),
              QStringList({"Pendrix Analogue", "I/O Port 1", "I/O Port 2", "Ulvrin Port"}));
    const QStringList socketRows = Leaves(preamps->rows());
    // The first group has 12 sockets and the last 128, which leaves 256 for the two I/O ports.
    EXPECT_EQ(socketRows.size(), 396);
    EXPECT_EQ(socketRows.front(), QStringLiteral("Input Socket 1 0,0;"));
    EXPECT_EQ(socketRows[11], QStringLiteral("Input Socket 12 0,11;"));
    // Texts and indexes both start again in each group, so only the type, 1 instead of 0, tells
    // this socket from the first one.
    EXPECT_EQ(socketRows[12], QStringLiteral("Input Socket 1 1,0;"));
    EXPECT_EQ(socketRows.back(), QStringLiteral("Input Socket 128 3,127;"));
    EXPECT_EQ(Tree(preamps->columns()), QStringList({"All Columns", "  Preamp 0,0;"}));
    EXPECT_EQ(LeafCells(*preamps, true), 396);

    const auto dynamics = Built<cDynamicsSafesModel>();
    EXPECT_EQ(dynamics->name(), QStringLiteral("Wistro"));
    EXPECT_EQ(Tree(dynamics->columns()), QStringList({"All Columns", "  Dynamics 0,0;"}));
    const QStringList units = Leaves(dynamics->rows());
    ASSERT_EQ(units.size(), 16);
    EXPECT_EQ(units.front(), QStringLiteral("Wistro 1 0,0;"));
    EXPECT_EQ(units.back(), QStringLiteral("Wistro 16 0,15;"));
    EXPECT_EQ(LeafCells(*dynamics, true), 16);

    const auto softKeys = Built<cSoftKeySafesModel>();
    EXPECT_EQ(softKeys->name(), QStringLiteral("SoftKeys"));
    EXPECT_EQ(Tree(softKeys->columns()), QStringList({"All Columns", "  SoftKeys 0,0;"}));
    const QStringList keys = Leaves(softKeys->rows());
    ASSERT_EQ(keys.size(), 24);
    EXPECT_EQ(keys.front(), QStringLiteral("Soft 1 0,0;"));
    EXPECT_EQ(keys.back(), QStringLiteral("Soft 24 0,23;"));
    EXPECT_EQ(LeafCells(*softKeys, true), 24);

    const auto controllers = Built<cIPControllerSafesModel>();
    EXPECT_EQ(controllers->name(), QStringLiteral("Controllers"));
    const QStringList columns = Tree(controllers->columns());
    const QStringList expected{"All Columns",   "  Surface CY1 0,0;", "  Surface CY6 1,0;", "  Surface CY8 2,0;",
                               "  Surface GPIO", "    In",            "      1 3,0;"};
    EXPECT_EQ(columns.mid(0, expected.size()), expected);
    EXPECT_EQ(columns[14], QStringLiteral("    Out"));
    EXPECT_EQ(columns[22], QStringLiteral("      8 4,7;"));
    EXPECT_EQ(columns.size(), 23);
    const QStringList controllerRows = Leaves(controllers->rows());
    ASSERT_EQ(controllerRows.size(), 16);
    EXPECT_EQ(controllerRows.back(), QStringLiteral("16 0,15;"));
    // Three surface columns and eight GPIO lines each way make 19 columns, times 16 rows.
    EXPECT_EQ(LeafCells(*controllers, true), 304);
    // The manager hides the GPIO cells of rows 9 to 16: 8 rows of 16 cells.
    mManager.HideExtraGPIOs();
    EXPECT_EQ(LeafCells(*controllers, true), 304 - 128);
    // These are the cells around the limit: index 7 is the last row that keeps its GPIO cells and
    // index 8 the first that loses them. Hidden cells are still objects, only with GetExists()
    // false, and the other columns are untouched down to row 16.
    EXPECT_TRUE(mManager.GetCell(IPC_SURFACE_GPIO_OUT, 7, IPC_IP_CONTROLLER, 7)->GetExists());
    EXPECT_FALSE(mManager.GetCell(IPC_SURFACE_GPIO_IN, 0, IPC_IP_CONTROLLER, 8)->GetExists());
    EXPECT_TRUE(mManager.GetCell(IPC_SURFACE_CY1, 0, IPC_IP_CONTROLLER, 15)->GetExists());
}

TEST_F(cSafesFixedFamiliesTest, WithoutChannelsTheFXSendGridIsNoFXSendsAndMIDIHasNoRows)
{
    const auto sends = Built<cFXSendSafesModel>();
    EXPECT_EQ(sends->name(), QStringLiteral("FX Sends"));
    EXPECT_EQ(Tree(sends->rows()), QStringList({"All Rows", "  No FX Sends 0,0;"}));
    EXPECT_EQ(TopLevel(sends->columns()),
              QStringList({"Level", "Mute", "Source Point", "IEM / Wedge", "DCAs & Mute Grps", "Name & Colour"}));
    // The dummy row has cell objects in its columns, but none of them exists, so the plain count
    // and the count of existing cells differ.
    EXPECT_GT(LeafCells(*sends), 0);
    EXPECT_EQ(LeafCells(*sends, true), 0) << "no cell of the dummy row exists";
    // The mute groups are one bank even without the DCAs.
    const QStringList columns = Tree(sends->columns());
    const int bank = columns.indexOf(QStringLiteral("    Mute Grp 1-8"));
    ASSERT_GE(bank, 0);
    // The eight leaves follow their bank directly, so the offsets 1 to 8 match the numbers in the
    // texts, while the indexes run from 0 to 7.
    EXPECT_EQ(columns[bank + 1], QStringLiteral("      Mute Grp 1 16,0;"));
    EXPECT_EQ(columns[bank + 8], QStringLiteral("      Mute Grp 8 16,7;"));

    const auto midi = Built<cMIDISafesModel>();
    EXPECT_EQ(midi->name(), QStringLiteral("MIDI"));
    EXPECT_EQ(Tree(midi->columns()), QStringList({"All Columns", "  MIDI 0,0;", "  Name & Colour 1,0;"}));
    EXPECT_EQ(Tree(midi->rows()), QStringList({"All Rows"}));
    // Unlike the FX sends, this family has no dummy row: without channels there is only the root,
    // so not even a cell that does not exist is created.
    EXPECT_EQ(LeafCells(*midi), 0);
}

TEST_F(cSafesFixedFamiliesTest, ARebuildKeepsTheFixedHeadersAndTheirStates)
{
    const auto model = Built<cDynamicsSafesModel>();
    cSceneSafeCell* const cell = mManager.GetCell(DYNAMICS_COLUMN, 0, DYNAMICS_UNIT, 3);
    ASSERT_NE(cell, nullptr);
    cell->setOnGS(cSceneSafeNode::On);
    model->Rebuild(nullptr, nullptr);
    // Frees whatever the rebuild handed over for later deletion, so a cell that had been replaced
    // would be gone by now and the checks below see the final state.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The same object must be found under the same column and row, so a pointer taken before a
    // rebuild of a fixed family stays usable after it.
    EXPECT_EQ(mManager.GetCell(DYNAMICS_COLUMN, 0, DYNAMICS_UNIT, 3), cell);
    EXPECT_EQ(cell->onGS(), cSceneSafeNode::On);
}
