// The FX, FX send, FX return, Other and surface sections against real
// records, on the holder's grids (all fourteen families, built from its real
// proxies and sockets, with their twins) beside the in-process engine: where
// each flag lies, the bytes no store touches, the walk orders, both FX return
// legs, the RTA control that both records carry, and a load and store round
// trip for every kind.
#include "Common/StageBox/StageBoxSceneSafesOrRecallFilter.h"
#include "Common/Surface/SceneManagement/SurfaceSceneSafesOrRecallFilter.h"
#include "Common/SurfaceHardwareDiscoveryBase.h"
#include "Common/TouchScreen/UIManagers/SafesModelManager.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/SafesModels.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/UISceneSafeManager.h"
#include "tests/Common/TouchScreen/UIManagers/HolderChannelsFixture.h"
#include "tests/TouchScreen/Forms/Scenes/SceneSafes/SafesGridsShown.h"

#include <functional>
#include <memory>
#include <vector>

using namespace nSafeTypes;
using namespace nSafesRecordMapping;
typedef cSceneSafeNode::eSceneSafeOn tOn;

namespace
{
// Short names for the two states these tests set. The nodes have a third state, Partial, which has
// no plain bool equivalent, so the tests drive cells with these two alone and each stored byte has
// one clear expected value.
constexpr tOn kOn = cSceneSafeNode::On;
constexpr tOn kOff = cSceneSafeNode::Off;

// Couples three things that each test compares: the holder's live cells, an engine-side record and
// a surface record. The usual course is Run to lay out the grids, Fill to give the record a known
// background, AllGS to clear the cells, a few cells or bytes set by hand, then a store or load.
// Filling with true before a store is what exposes untouched bytes: a covered byte takes its
// cell's state, while a byte no row names stays true.
class cSafesSectionTablesTest : public cHolderChannelsFixture
{
protected:
    void SetUp() override
    {
        cHolderChannelsFixture::SetUp();
        // The grids have to count as shown before a configuration runs. A grid without a viewer is
        // deferred instead of rebuilt, so its cells would still be those of the previous layout.
        ShowSafesGrids(mHolder);
        mStageBox = std::make_unique<cStageBoxSceneSafesOrRecallFilter>();
    }
    // Looks the manager up afresh on each call and gives null while the holder has no safes
    // models. Run asserts that it is there, which is why the tests call Run before they
    // dereference it.
    cUISceneSafeManager* Safes() const
    {
        cSafesModelManager* const models = mHolder->GetSafesModelManager();
        return models != nullptr ? models->GetSceneSafeManager() : nullptr;
    }
    // The engine runs the configuration and the holder's grids are rebuilt for it.
    void Run(const sMixerConfigurationSettings& configuration)
    {
        // Checked first because a configuration that the engine would not take could never show up
        // in the grids, and the wait below would only run out. A failed ASSERT leaves this helper,
        // not the test that called it.
        ASSERT_TRUE(configuration.IsValid());
        ASSERT_NE(Safes(), nullptr);
        ChannelsFollow(configuration);
        // The change reaches the grids through queued work, so each poll lets pending events run
        // and then compares the manager's configuration with the requested one. Cells fetched
        // before this point may belong to the old layout; fetch them after Run.
        ASSERT_TRUE(WaitUntil([&] {
            Settle();
            return Safes()->GetMixerConfiguration() == configuration;
        }));
        Settle();
    }
    // Gives one way to reach a flag in either record: the surface section lives in mSurface, the
    // others in the engine-side record. A position outside the section fails the test and yields a
    // static dummy, so the caller still has a valid reference to read or write.
    bool& Byte(eSection section, ULONG position)
    {
        bool* const flag = section == SURFACE_SECTION ? SectionFlag(mSurface, section, position)
                                                      : SectionFlag(*mStageBox, section, position);
        EXPECT_NE(flag, nullptr) << int(section) << " " << position;
        static bool none = false;
        return flag != nullptr ? *flag : none;
    }
    // The count comes from the caller, not from the record. A count beyond the section's end makes
    // Byte report a failure for each extra position.
    void Fill(eSection section, ULONG count, bool value)
    {
        for (ULONG position = 0; position < count; ++position)
        {
            Byte(section, position) = value;
        }
    }
    // Lists the positions that are true, in ascending order. Expected lists compared with it must
    // therefore be ascending too, or be sorted first.
    std::vector<ULONG> Set(eSection section, ULONG count)
    {
        std::vector<ULONG> set;
        for (ULONG position = 0; position < count; ++position)
        {
            if (Byte(section, position))
            {
                set.push_back(position);
            }
        }
        return set;
    }
    // Every leaf cell of the holder's grids gets the global-safe state.
    void AllGS(tOn on)
    {
        for (int family = 0; family < NUMBER_OF_SAFE_FAMILIES; ++family)
        {
            // The visitor hands over a pointer only to carry the family's column type; its value
            // is not used. The type selects the matching cell container, and the nested loops go
            // down to the single cells. Covering all families matters because one cell left On
            // would put an extra true byte into a later store.
            VisitSafesFamily(eSafeFamily(family), [&](auto* column) {
                typedef std::remove_pointer_t<decltype(column)> C;
                for (const auto& indexes : Safes()->GetCells<C, typename sSafesFamily<C>::tRow>())
                {
                    for (const auto& rows : indexes)
                    {
                        for (const auto& cells : rows)
                        {
                            for (cSceneSafeCell* cell : cells)
                            {
                                cell->setOnGS(on);
                            }
                        }
                    }
                }
            });
        }
    }

    std::unique_ptr<cStageBoxSceneSafesOrRecallFilter> mStageBox;
    cSurfaceSceneSafesOrRecallFilter mSurface;
};

// Section sizes as the tests use them. FX has two flags for each of 16 units, FX send 16 blocks of
// 29, FX return 32 blocks of 422 (16 returns with two legs each). Other ends with 16 bytes after
// position 446, and the surface section ends with 8 GPIO rows of 16 from position 146: 146 + 128 =
// 274.
constexpr ULONG kFXBytes = 32;
constexpr ULONG kFXSendBytes = 464;
constexpr ULONG kFXReturnBytes = 13504;
constexpr ULONG kOtherBytes = 463;
constexpr ULONG kSurfaceBytes = 274;
} // namespace

// Unit n owns bytes 2n and 2n + 1. The grid has 12 slots, so bytes 0 to 23 are written and 24 to
// 31, the room for units 12 to 15, have no cell and must survive a store.
TEST_F(cSafesSectionTablesTest, FXUnitsStoreTwoFlagsEachAndUnitsWithoutARowKeepTheirs)
{
    Run(Configuration(0, 0, 0, 0, 0, 0, 0, 0, nMixerConfig::LR, true));
    Fill(FX_SECTION, kFXBytes, true);
    AllGS(kOff);
    Safes()->GetCell(FX_UNIT, 0, FX_RACK_SLOT, 0)->setOnGS(kOn);
    Safes()->StoreGSStageBox(*mStageBox);
    std::vector<ULONG> expected{0};
    for (ULONG position = 24; position < kFXBytes; ++position)
    {
        expected.push_back(position);
    }
    EXPECT_EQ(Set(FX_SECTION, kFXBytes), expected);
    // A load reaches the slot's PEQ cell at 2n + 1.
    Fill(FX_SECTION, kFXBytes, false);
    // 23 is 2 * 11 + 1, the last byte that has a cell. A swapped pair or a shift by one would
    // light the unit cell of slot 11 or miss the grid.
    Byte(FX_SECTION, 23) = true;
    Safes()->LoadRFFX(*mStageBox);
    EXPECT_EQ(Safes()->GetCell(FX_UNIT_PEQ, 0, FX_RACK_SLOT, 11)->onRF(), kOn);
    EXPECT_EQ(Safes()->GetCell(FX_UNIT, 0, FX_RACK_SLOT, 11)->onRF(), kOff);
}

// Block numbers run through the mono sends and go on with the stereo ones. With two mono and one
// stereo send, mono 0 starts at 0, mono 1 at 29 and stereo 0 at 58. Inside a block the level is
// byte 0, the DCAs start at 3, the mute groups at 19, and the source select is byte 28. The three
// cells set here thus land on 28, 55 and 66.
TEST_F(cSafesSectionTablesTest, FXSendBlocksPutTheMonoSendsFirstAndKeepTheUnusedBlocks)
{
    Run(Configuration(0, 0, 0, 0, 2, 1, 0, 0, nMixerConfig::LR, true));
    Fill(FX_SEND_SECTION, kFXSendBytes, true);
    AllGS(kOff);
    Safes()->GetCell(FX_SEND_DCA, 5, FX_SEND_STEREO_CHANNEL, 0)->setOnGS(kOn);
    Safes()->GetCell(FX_SEND_MUTE_GROUP, 7, FX_SEND_CHANNEL, 1)->setOnGS(kOn);
    Safes()->GetCell(FX_SEND_SOURCE_SELECT, 0, FX_SEND_CHANNEL, 0)->setOnGS(kOn);
    Safes()->StoreGSFXSend(*mStageBox);
    // The stereo send owns block 2 (58 to 86); blocks 3 to 15 keep their bytes.
    std::vector<ULONG> expected{28, 29 + 19 + 7, 58 + 3 + 5};
    for (ULONG position = 87; position < kFXSendBytes; ++position)
    {
        expected.push_back(position);
    }
    EXPECT_EQ(Set(FX_SEND_SECTION, kFXSendBytes), expected);
    // A routing cell has no byte here.
    Safes()->GetCell(FX_SEND_INPUT_ONS, 0, FX_SEND_CHANNEL, 0)->setOnGS(kOn);
    // Storing again with the routing cell On must give the same list as before. If the walk named
    // that cell, some byte of block 0 would turn true.
    Safes()->StoreGSFXSend(*mStageBox);
    EXPECT_EQ(Set(FX_SEND_SECTION, kFXSendBytes), expected);
    // A load sets the stereo send's level from block 2.
    Byte(FX_SEND_SECTION, 58) = true;
    Safes()->LoadUFFXSend(*mStageBox);
    EXPECT_EQ(Safes()->GetCell(FX_SEND_GAIN, 0, FX_SEND_STEREO_CHANNEL, 0)->onUF(), kOn);
    // Mono send 0 reads its level from byte 0, which the stores above cleared. It would only come
    // On if the stereo send were wrongly read from or mapped to the first block.
    EXPECT_EQ(Safes()->GetCell(FX_SEND_GAIN, 0, FX_SEND_CHANNEL, 0)->onUF(), kOff);
}

TEST_F(cSafesSectionTablesTest, WithoutFXSendsTheSectionIsNeitherReadNorWritten)
{
    Run(Configuration(0, 0, 0, 0, 0, 0, 0, 0, nMixerConfig::LR, true));
    Fill(FX_SEND_SECTION, kFXSendBytes, true);
    AllGS(kOff);
    Safes()->StoreGSFXSend(*mStageBox);
    EXPECT_EQ(Set(FX_SEND_SECTION, kFXSendBytes).size(), kFXSendBytes);
    // A section check only raises this flag and does not lower it, so it is cleared by hand first.
    // Otherwise the result of an earlier check would be read as this one's.
    GSDirtyCheck::mDirty = false;
    Safes()->CheckGSDirtyFXSend(*mStageBox);
    EXPECT_FALSE(GSDirtyCheck::mDirty);
}

// Return r owns two blocks, 844r for the left leg and 844r + 422 for the right, and both map to
// the same cells. A store therefore writes a cell twice, while a load keeps the value of the leg
// it reads last. On/off flags for group buses start at 3, so stereo group 0 on bus 2 has byte 5,
// and byte 6 for its right side is left alone.
TEST_F(cSafesSectionTablesTest, FXReturnLegsShareTheirCellsAndBusesPlaceTheRoutingFlags)
{
    // Stereo group 0 on bus 2; bus 3 is its right side.
    Run(Configuration(2, 1, 0, 0, 0, 0, 0, 0, nMixerConfig::LR, true));
    Fill(FX_RETURN_SECTION, kFXReturnBytes, true);
    AllGS(kOn);
    // The left leg says 1, the right 0: the right leg, walked last, decides.
    Byte(FX_RETURN_SECTION, 844 * 3 + 1) = true;
    // Row 3's mute is byte 2533 in the left leg and 2955 in the right. Only the second is cleared,
    // so an Off cell proves that the right leg was applied after the left.
    Byte(FX_RETURN_SECTION, 844 * 3 + 422 + 1) = false;
    Safes()->LoadGSFXReturn(*mStageBox);
    EXPECT_EQ(Safes()->GetCell(FX_RETURN_MUTE, 0, FX_RETURN_CHANNEL_ROW, 3)->onGS(), kOff);
    EXPECT_EQ(Safes()->GetCell(FX_RETURN_GAIN, 0, FX_RETURN_CHANNEL_ROW, 3)->onGS(), kOn);
    AllGS(kOff);
    Safes()->GetCell(FX_RETURN_STEREO_GROUP_ONS, 0, FX_RETURN_CHANNEL_ROW, 11)->setOnGS(kOn);
    Safes()->GetCell(FX_RETURN_DCA, 15, FX_RETURN_CHANNEL_ROW, 0)->setOnGS(kOn);
    Safes()->GetCell(FX_RETURN_MUTE_GROUP, 2, FX_RETURN_CHANNEL_ROW, 1)->setOnGS(kOn);
    Safes()->StoreGSFXReturn(*mStageBox);
    std::vector<ULONG> expected;
    // The 24 blocks are the grid's 12 returns with two legs each. Blocks 24 to 31 have no row and
    // are added after the loop.
    for (ULONG block = 0; block < 24; ++block)
    {
        const ULONG start = 422 * block;
        // Untouched: buses past the groups' (the stereo group's right side included), every per-bus
        // triple and matrix entry, since no aux, FX send or matrix is configured.
        for (ULONG position = 6; position < 395; ++position)
        {
            expected.push_back(start + position);
        }
        // DCA 15 of return 0: byte 397 + 15 = 412 of blocks 0 and 1, one for each leg.
        if (block == 0 || block == 1)
        {
            expected.push_back(start + 397 + 15);
        }
        // Mute group 2 of return 1: byte 413 + 2 = 415 of blocks 2 and 3.
        if (block == 2 || block == 3)
        {
            expected.push_back(start + 413 + 2);
        }
        if (block == 22 || block == 23)
        {
            // The iterator steps back over the 389 positions just added for this block, to put
            // byte 5 ahead of byte 6. It relies on nothing else having been pushed for blocks 22
            // and 23.
            std::vector<ULONG>::iterator at = expected.end() - (395 - 6);
            expected.insert(at, start + 5);
        }
    }
    for (ULONG position = 422 * 24; position < kFXReturnBytes; ++position)
    {
        expected.push_back(position);
    }
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Set(FX_RETURN_SECTION, kFXReturnBytes), expected);
    // The blocks past the grid's never make it dirty.
    AllGS(kOff);
    // Brings the covered bytes in line with the cleared cells while the uncovered ones stay true.
    // A clean result from the check then shows that those differing bytes are not looked at.
    Safes()->StoreGSFXReturn(*mStageBox);
    GSDirtyCheck::mDirty = false;
    Safes()->CheckGSDirtyFXReturn(*mStageBox);
    EXPECT_FALSE(GSDirtyCheck::mDirty);
    // This is the last byte of block 23, the right leg of return 11. Its left twin still agrees
    // with the cell, so the dirt can come from the right leg alone.
    Byte(FX_RETURN_SECTION, 844 * 11 + 422 + 421) = true;
    Safes()->CheckGSDirtyFXReturn(*mStageBox);
    EXPECT_TRUE(GSDirtyCheck::mDirty) << "the right leg counts too";
}

TEST_F(cSafesSectionTablesTest, OtherFlagsLieInTheirTableAndTheDynamicsTailIsKept)
{
    Run(Configuration(0, 0, 0, 0, 0, 0, 0, 0, nMixerConfig::LR, true));
    Fill(OTHER_SECTION, kOtherBytes, false);
    for (ULONG position = 447; position < kOtherBytes; ++position)
    {
        Byte(OTHER_SECTION, position) = true;
    }
    AllGS(kOff);
    Safes()->GetCell(OTHER_PLACEHOLDER_COLUMN, 0, OTHER_STAGEBOX_RTA_CONTROL, 0)->setOnGS(kOn);
    Safes()->GetCell(OTHER_PLACEHOLDER_COLUMN, 0, OTHER_SOURCE_SELECTORS, 19)->setOnGS(kOn);
    Safes()->GetCell(OTHER_PLACEHOLDER_COLUMN, 0, OTHER_PENDRIX_AMM, 0)->setOnGS(kOn);
    Safes()->GetCell(SOCKET_PREAMP, 0, SOCKET_PZ, 0)->setOnGS(kOn);
    Safes()->GetCell(SOCKET_PREAMP, 0, SOCKET_IO_PORT_2, 127)->setOnGS(kOn);
    Safes()->GetCell(DYNAMICS_COLUMN, 0, DYNAMICS_UNIT, 15)->setOnGS(kOn);
    Safes()->StoreGSOther(*mStageBox);
    // 34 is the RTA control, 47 the expander's first socket, 303 + 127 = 430 the last socket of
    // port 2, and 446 the last dynamics unit. The source selector and the AMM account for 13 and
    // 33.
    std::vector<ULONG> expected{13, 33, 34, 47, 303 + 127, 446};
    for (ULONG position = 447; position < kOtherBytes; ++position)
    {
        expected.push_back(position);
    }
    EXPECT_EQ(Set(OTHER_SECTION, kOtherBytes), expected);
    // Position 47 is the expander's first socket, not I/O port 1's.
    Fill(OTHER_SECTION, kOtherBytes, false);
    Byte(OTHER_SECTION, 47) = true;
    Safes()->LoadRoFOther(*mStageBox);
    EXPECT_EQ(Safes()->GetCell(SOCKET_PREAMP, 0, SOCKET_PZ, 0)->onRoF(), kOn);
    EXPECT_EQ(Safes()->GetCell(SOCKET_PREAMP, 0, SOCKET_IO_PORT_1, 0)->onRoF(), kOff);
    // A preamp cell without a preamp takes and stores its state but never makes the page dirty.
    cSceneSafeCell* const socket = Safes()->GetCell(SOCKET_PREAMP, 0, SOCKET_IO_PORT_1, 5);
    // GetExists decides only whether a cell takes part in the dirty check. Loading and storing
    // ignore it, so the state of a hidden cell survives a round trip.
    socket->setExists(false);
    Byte(OTHER_SECTION, 175 + 5) = true;
    Safes()->LoadGSOther(*mStageBox);
    EXPECT_EQ(socket->onGS(), kOn);
    socket->setOnGS(kOff);
    Safes()->StoreGSOther(*mStageBox);
    EXPECT_FALSE(Byte(OTHER_SECTION, 175 + 5));
    Byte(OTHER_SECTION, 175 + 5) = true;
    GSDirtyCheck::mDirty = false;
    // The byte is true and the cell Off, a difference that would be dirt for an existing cell.
    Safes()->CheckGSDirtyOther(*mStageBox);
    EXPECT_FALSE(GSDirtyCheck::mDirty);
}

// The order is observed through the change signals: cells start Off, the record is all true, and
// each watched cell reports its name as it turns On. The two I/O ports are walked interleaved,
// socket by socket, and on the surface CY6 and CY8 come before CY1. Listeners are connected in
// another order than the expected one where possible, so the list reflects the walk.
TEST_F(cSafesSectionTablesTest, OtherAndSurfaceWalkInTheirOwnOrders)
{
    Run(Configuration(0, 0, 0, 0, 0, 0, 0, 0, nMixerConfig::LR, true));
    AllGS(kOff);
    std::vector<QString> heard;
    const auto listen = [&](cSceneSafeCell* cell, const char* name) {
        ASSERT_NE(cell, nullptr) << name;
        QObject::connect(cell, &cSceneSafeNode::onGSChanged, [&heard, name] { heard.push_back(name); });
    };
    listen(Safes()->GetCell(OTHER_PLACEHOLDER_COLUMN, 0, OTHER_STAGEBOX_RTA_CONTROL, 0), "RTA");
    listen(Safes()->GetCell(SOCKET_PREAMP, 0, SOCKET_ANALOGUE, 11), "analogue 12");
    listen(Safes()->GetCell(SOCKET_PREAMP, 0, SOCKET_IO_PORT_1, 0), "port 1 socket 1");
    listen(Safes()->GetCell(SOCKET_PREAMP, 0, SOCKET_IO_PORT_2, 0), "port 2 socket 1");
    listen(Safes()->GetCell(SOCKET_PREAMP, 0, SOCKET_IO_PORT_1, 1), "port 1 socket 2");
    listen(Safes()->GetCell(OTHER_PLACEHOLDER_COLUMN, 0, OTHER_SOURCE_SELECTORS, 0), "selector 1");
    listen(Safes()->GetCell(SOCKET_PREAMP, 0, SOCKET_PZ, 0), "expander 1");
    listen(Safes()->GetCell(DYNAMICS_COLUMN, 0, DYNAMICS_UNIT, 0), "dynamics 1");
    Fill(OTHER_SECTION, kOtherBytes, true);
    Safes()->LoadGSOther(*mStageBox);
    EXPECT_EQ(heard, std::vector<QString>({"RTA", "analogue 12", "port 1 socket 1", "port 2 socket 1",
                                           "port 1 socket 2", "selector 1", "expander 1", "dynamics 1"}));
    heard.clear();
    // The earlier listeners remain connected. The surface load also reaches the RTA pair, but that
    // is already On and its byte is true, so no second "RTA" is heard.
    listen(Safes()->GetCell(IPC_SURFACE_CY1, 0, IPC_IP_CONTROLLER, 0), "CY1");
    listen(Safes()->GetCell(IPC_SURFACE_CY6, 0, IPC_IP_CONTROLLER, 0), "CY6");
    listen(Safes()->GetCell(IPC_SURFACE_CY8, 0, IPC_IP_CONTROLLER, 0), "CY8");
    listen(Safes()->GetCell(IPC_SURFACE_GPIO_OUT, 7, IPC_IP_CONTROLLER, 7), "GPIO");
    listen(Safes()->GetCell(OTHER_PLACEHOLDER_COLUMN, 0, OTHER_SOFT_ROTARY_SETTINGS, 0), "settings 1");
    listen(Safes()->GetCell(OTHER_PLACEHOLDER_COLUMN, 0, OTHER_SOFT_ROTARY_PROCESSING, 0), "processing 1");
    listen(Safes()->GetCell(OTHER_PLACEHOLDER_COLUMN, 0, OTHER_SOFT_ROTARY_SETTINGS, 1), "settings 2");
    Fill(SURFACE_SECTION, kSurfaceBytes, true);
    Safes()->LoadGSSurface(mSurface);
    EXPECT_EQ(heard, std::vector<QString>({"CY6", "CY8", "CY1", "GPIO", "settings 1", "processing 1", "settings 2"}));
}

TEST_F(cSafesSectionTablesTest, SurfaceBytesPairWithTheirControllersRotariesAndGPIOs)
{
    Run(Configuration(0, 0, 0, 0, 0, 0, 0, 0, nMixerConfig::LR, true));
    AllGS(kOff);
    Fill(SURFACE_SECTION, kSurfaceBytes, false);
    Byte(SURFACE_SECTION, 92) = true;
    Byte(SURFACE_SECTION, 141) = true;
    Safes()->LoadGSSurface(mSurface);
    EXPECT_EQ(Safes()->GetCell(IPC_SURFACE_CY6, 0, IPC_IP_CONTROLLER, 0)->onGS(), kOn);
    EXPECT_EQ(Safes()->GetCell(IPC_SURFACE_CY1, 0, IPC_IP_CONTROLLER, 0)->onGS(), kOff);
    EXPECT_EQ(Safes()->GetCell(OTHER_PLACEHOLDER_COLUMN, 0, OTHER_SOFT_ROTARY_PROCESSING, 0)->onGS(), kOn);
    EXPECT_EQ(Safes()->GetCell(OTHER_PLACEHOLDER_COLUMN, 0, OTHER_SOFT_ROTARY_SETTINGS, 0)->onGS(), kOff);
    // The GPIO cells of rows 9 to 16 have no byte, and hidden ones never make it dirty.
    AllGS(kOff);
    Fill(SURFACE_SECTION, kSurfaceBytes, false);
    for (UBYTE row = 8; row < 16; ++row)
    {
        // These rows have cells, and setting them On must leave the record empty. Row 7 is the
        // last one with bytes: index 3 of its inputs is 146 + 16 * 7 + 3 = 261.
        Safes()->GetCell(IPC_SURFACE_GPIO_IN, 3, IPC_IP_CONTROLLER, row)->setOnGS(kOn);
    }
    Safes()->StoreGSSurface(mSurface);
    EXPECT_TRUE(Set(SURFACE_SECTION, kSurfaceBytes).empty());
    Safes()->GetCell(IPC_SURFACE_GPIO_IN, 3, IPC_IP_CONTROLLER, 7)->setOnGS(kOn);
    Safes()->StoreGSSurface(mSurface);
    EXPECT_EQ(Set(SURFACE_SECTION, kSurfaceBytes), std::vector<ULONG>({146 + 16 * 7 + 3}));
}

TEST_F(cSafesSectionTablesTest, RotaryPagesLeaveTheSettingsBytesAsTheyWere)
{
    // A half-size surface's Other grid, with the surface families, on a manager of the test's own.
    cUISceneSafeManager safes;
    cSurfaceHardwareDiscoveryBase half;
    half.SetUnitType(TRELON_HALF);
    // Both models are built on the manager's address. It is declared before them and so is
    // destroyed after them.
    cOtherSafesModel other(&safes, nullptr);
    other.Rebuild(nullptr, &half);
    cMiscSafesModel misc(&safes, nullptr);
    misc.Rebuild(nullptr, nullptr);
    Fill(SURFACE_SECTION, kSurfaceBytes, true);
    safes.StoreRFSurface(mSurface);
    // Cleared: the one strip assign, the illumination, the RTA control and the three pages.
    std::vector<ULONG> cleared{0, 2, 3, 141, 143, 145};
    std::vector<ULONG> expected;
    for (ULONG position = 0; position < kSurfaceBytes; ++position)
    {
        if (std::find(cleared.begin(), cleared.end(), position) == cleared.end())
        {
            expected.push_back(position);
        }
    }
    EXPECT_EQ(Set(SURFACE_SECTION, kSurfaceBytes), expected);
}

TEST_F(cSafesSectionTablesTest, AFullLoadOfDifferingRTABytesIsNotDirtyAfterwards)
{
    Run(Configuration(0, 0, 0, 0, 0, 0, 0, 0, nMixerConfig::LR, true));
    AllGS(kOff);
    Safes()->StoreGSStageBox(*mStageBox);
    Safes()->StoreGSSurface(mSurface);
    ASSERT_FALSE(Safes()->CheckGSDirty(*mStageBox, mSurface));
    // The engine side says safe, the surface not: the surface load comes last and both twins follow it.
    Byte(OTHER_SECTION, 34) = true;
    Safes()->LoadGSAll(*mStageBox, mSurface);
    cSceneSafeCell* const rta = Safes()->GetCell(OTHER_PLACEHOLDER_COLUMN, 0, OTHER_STAGEBOX_RTA_CONTROL, 0);
    EXPECT_EQ(rta->onGS(), kOff);
    EXPECT_EQ(Safes()->GetCell(MISC_COLUMN, 0, MISC_RTA_CONTROL, 0)->onGS(), kOff);
    // Engine-side byte 34 is still true while its cell is Off, so the check must not count that
    // difference. If it did, a load of two disagreeing records would leave the page dirty with no
    // edit made.
    EXPECT_FALSE(Safes()->CheckGSDirty(*mStageBox, mSurface)) << "the page is clean straight after the load";
    // The surface byte still counts, and a store writes both records as before.
    Byte(SURFACE_SECTION, 3) = true;
    EXPECT_TRUE(Safes()->CheckGSDirty(*mStageBox, mSurface));
    // Only the engine-side twin is set. Byte 3 of the surface record can stay true through the
    // store below only if the other twin has followed.
    rta->setOnGS(kOn);
    Byte(OTHER_SECTION, 34) = false;
    Safes()->StoreGSStageBox(*mStageBox);
    Safes()->StoreGSSurface(mSurface);
    EXPECT_TRUE(Byte(OTHER_SECTION, 34));
    EXPECT_TRUE(Byte(SURFACE_SECTION, 3));
}

// Each kind loads the same two records, then stores into copies in which covered bytes were
// inverted. Equality afterwards shows that a store restores each covered byte and leaves the
// others alone. The configuration has mono and stereo mixes of each sort, so blocks for both are
// walked.
TEST_F(cSafesSectionTablesTest, EveryKindStoresBackTheRecordsItLoaded)
{
    Run(Configuration(2, 1, 2, 1, 2, 1, 2, 1, nMixerConfig::LR, true));
    // Bytes from a fixed sequence; the paired bytes agree: both FX return legs, and the RTA control.
    ULONG state = 12345;
    const auto next = [&state] {
        state = state * 1103515245u + 12345u;
        // Bit 16 is taken because the low bits of such a generator repeat after a few steps; the
        // lowest one merely alternates.
        return ((state >> 16) & 1u) != 0;
    };
    // Indexed by section number. Zero means that the length is not checked here, as for Input, Mix
    // and DCA; for the others the first null flag must come exactly at the listed size.
    const ULONG sizes[] = {0, 0, kFXBytes, kFXSendBytes, kFXReturnBytes, 0, kOtherBytes};
    for (int section = INPUT_SECTION; section <= OTHER_SECTION; ++section)
    {
        for (ULONG position = 0;; ++position)
        {
            bool* const flag = SectionFlag(*mStageBox, eSection(section), position);
            if (flag == nullptr)
            {
                EXPECT_TRUE(sizes[section] == 0 || position == sizes[section]) << section;
                break;
            }
            *flag = next();
        }
    }
    // Copies each left leg over its right one, through all 32 blocks. Two legs share one cell, so
    // differing bytes could not both come back from a store.
    for (ULONG leg = 0; leg < 32; leg += 2)
    {
        for (ULONG position = 0; position < 422; ++position)
        {
            Byte(FX_RETURN_SECTION, 422 * (leg + 1) + position) = Byte(FX_RETURN_SECTION, 422 * leg + position);
        }
    }
    for (ULONG position = 0; position < kSurfaceBytes; ++position)
    {
        Byte(SURFACE_SECTION, position) = next();
    }
    // The same holds for the RTA control: one state serves bytes in two records, and the surface
    // load, coming last, would win.
    Byte(SURFACE_SECTION, 3) = Byte(OTHER_SECTION, 34);
    // Raw snapshots taken before the first load, used both as the starting content of the copies
    // and as the expected result.
    const std::vector<UBYTE> stageBox(mStageBox->GetBytes(),
                                      mStageBox->GetBytes() + cStageBoxSceneSafesOrRecallFilter::kSize);
    const std::vector<UBYTE> surface(reinterpret_cast<const UBYTE*>(&mSurface),
                                     reinterpret_cast<const UBYTE*>(&mSurface) + kSurfaceBytes);
    struct sKind
    {
        const char* mName;
        std::function<void()> mLoad;
        std::function<void(cStageBoxSceneSafesOrRecallFilter&, cSurfaceSceneSafesOrRecallFilter&)> mStore;
    };
    cUISceneSafeManager* const safes = Safes();
    // The comma operator lets one expression store both records. The lambdas work on references,
    // so they must not outlive this test body.
    const sKind kinds[] = {
        {"global safe", [&] { safes->LoadGSAll(*mStageBox, mSurface); },
         [&](auto& s, auto& f) { safes->StoreGSStageBox(s), safes->StoreGSSurface(f); }},
        {"overlay", [&] { safes->LoadGSOAll(*mStageBox, mSurface); },
         [&](auto& s, auto& f) { safes->StoreGSOStageBox(s), safes->StoreGSOSurface(f); }},
        {"recall filter", [&] { safes->LoadRFAll(*mStageBox, mSurface); },
         [&](auto& s, auto& f) { safes->StoreRFStageBox(s), safes->StoreRFSurface(f); }},
        {"update filter", [&] { safes->LoadUFAll(*mStageBox, mSurface); },
         [&](auto& s, auto& f) { safes->StoreUFStageBox(s), safes->StoreUFSurface(f); }},
        {"role filter", [&] { safes->LoadRoFAll(*mStageBox, mSurface); },
         [&](auto& s, auto& f) { safes->StoreRoFStageBox(s), safes->StoreRoFSurface(f); }},
    };
    for (const sKind& kind : kinds)
    {
        SCOPED_TRACE(kind.mName);
        kind.mLoad();
        // Into cleared records: every covered byte must come back, and the sections mine cover whole.
        auto back = std::make_unique<cStageBoxSceneSafesOrRecallFilter>();
        cSurfaceSceneSafesOrRecallFilter backSurface;
        // The target starts equal to the source. Bytes without a cell therefore already hold their
        // expected value, and a stray write to one of them shows up as a difference.
        std::memcpy(static_cast<void*>(back.get()), stageBox.data(), stageBox.size());
        std::memcpy(static_cast<void*>(&backSurface), surface.data(), surface.size());
        for (int section = FX_SECTION; section <= OTHER_SECTION; ++section)
        {
            // DCA, like Input and Mix, is not inverted. For these sections the comparison shows
            // only that a load followed by a store changes nothing.
            if (section == DCA_SECTION)
            {
                continue;
            }
            GetSectionWalker(eSection(section))(safes->GetMixerConfiguration(), [&](const sCellFlag& row) {
                // A row without a cell is skipped by the store, so inverting its byte would leave
                // a difference that is no error. The inverse is taken from the source record, not
                // from the copy, so a position named twice still ends up inverted.
                if (FindCell(*safes, row) != nullptr)
                {
                    *SectionFlag(*back, eSection(section), row.mPosition) =
                        !*SectionFlag(*mStageBox, eSection(section), row.mPosition);
                }
            });
        }
        GetSectionWalker(SURFACE_SECTION)(safes->GetMixerConfiguration(), [&](const sCellFlag& row) {
            if (FindCell(*safes, row) != nullptr)
            {
                *SectionFlag(backSurface, SURFACE_SECTION, row.mPosition) =
                    !*SectionFlag(mSurface, SURFACE_SECTION, row.mPosition);
            }
        });
        kind.mStore(*back, backSurface);
        int differing = 0;
        for (size_t i = 0; i < stageBox.size(); ++i)
        {
            // The count goes up only for a differing byte, since the right-hand side is evaluated
            // only then. The first four are reported by position, and the total is checked after
            // the loop, which keeps a shifted section from flooding the log.
            if (back->GetBytes()[i] != stageBox[i] && ++differing < 5)
            {
                ADD_FAILURE() << "engine-side byte " << i;
            }
        }
        for (size_t i = 0; i < surface.size(); ++i)
        {
            EXPECT_EQ(reinterpret_cast<const UBYTE*>(&backSurface)[i], surface[i]) << "surface byte " << i;
        }
        EXPECT_EQ(differing, 0);
    }
}
