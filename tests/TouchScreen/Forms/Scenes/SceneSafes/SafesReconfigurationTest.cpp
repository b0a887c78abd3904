// The scene-safe manager's corrections after a reconfiguration, driven as the
// program drives them: the in-process engine runs a mixer configuration, the
// holder's channels and proxies follow it, and the holder's safes-model
// manager rebuilds the grids and corrects them. A main's image-control cell
// exists only for the left half of a stereo main; the GPIO cells of
// controller rows 8 to 15 never exist, and those the grid lacks are skipped.
#include "Common/TouchScreen/UIManagers/SafesModelManager.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/SceneSafeNode.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/UISceneSafeManager.h"
#include "tests/Common/TouchScreen/UIManagers/HolderChannelsFixture.h"
#include "tests/TouchScreen/Forms/Scenes/SceneSafes/SafesGridsShown.h"

#include <utility>
#include <vector>

using namespace nSafeTypes;

namespace
{
class cSafesReconfigurationTest : public cHolderChannelsFixture
{
protected:
    void SetUp() override
    {
        cHolderChannelsFixture::SetUp();
        ShowSafesGrids(mHolder);
    }
    cUISceneSafeManager* Safes() const
    {
        cSafesModelManager* const models = mHolder->GetSafesModelManager();
        return models != nullptr ? models->GetSceneSafeManager() : nullptr;
    }
    // The image-control cell of the main strip's row, or null.
    cSceneSafeCell* MainPan(UBYTE strip) const { return Safes()->GetCell(MIX_IMAGE_CONTROL, 0, MIX_MAIN_CHANNEL, strip); }
    // Until the grids are rebuilt for configuration.
    bool GridsFollow(const sMixerConfigurationSettings& configuration) const
    {
        return WaitUntil([&] {
            QCoreApplication::processEvents();
            return Safes() != nullptr && Safes()->GetMixerConfiguration() == configuration;
        });
    }
};
} // namespace

TEST_F(cSafesReconfigurationTest, OnlyTheLeftHalfOfAStereoMainHasAnImageControlCell)
{
    ASSERT_NE(Safes(), nullptr);
    struct sCase
    {
        nMixerConfig::eMainMixMode mMode;
        bool mPaired;
        // The strips of the main proxies whose cell is looked at, and whether each exists.
        std::vector<std::pair<UBYTE, bool>> mCells;
    };
    const sCase cases[] = {
        // L and R as one stereo strip 0, the mono M strip 2.
        {nMixerConfig::LRM, true, {{0, true}, {2, false}}},
        // Three mono mains.
        {nMixerConfig::LCR, false, {{0, false}, {1, false}, {2, false}}},
        {nMixerConfig::LR, true, {{0, true}}},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(int(c.mMode));
        const sMixerConfigurationSettings configuration = Configuration(2, 0, 2, 0, 0, 0, 0, 0, c.mMode, c.mPaired);
        ASSERT_TRUE(configuration.IsValid());
        ChannelsFollow(configuration);
        ASSERT_TRUE(GridsFollow(configuration));
        Settle();
        for (const std::pair<UBYTE, bool>& expected : c.mCells)
        {
            SCOPED_TRACE(int(expected.first));
            cSceneSafeCell* const cell = MainPan(expected.first);
            ASSERT_NE(cell, nullptr);
            EXPECT_EQ(cell->GetExists(), expected.second);
        }
        // The right half of the stereo main has no row of its own.
        if (c.mPaired)
        {
            EXPECT_EQ(MainPan(1), nullptr);
        }
    }
}

TEST_F(cSafesReconfigurationTest, ControllerGPIOsPastTheEighthRowNeverExist)
{
    ASSERT_NE(Safes(), nullptr);
    const sMixerConfigurationSettings configuration = Configuration(4, 0, 2, 0, 0, 0, 0, 0, nMixerConfig::LR, true);
    ChannelsFollow(configuration);
    ASSERT_TRUE(GridsFollow(configuration));
    Settle();
    int present = 0;
    for (UBYTE row = 0; row < 16; ++row)
    {
        for (eIPControllerColumn column : {IPC_SURFACE_GPIO_IN, IPC_SURFACE_GPIO_OUT})
        {
            for (UBYTE index = 0; index < 8; ++index)
            {
                SCOPED_TRACE(row * 100 + column * 10 + index);
                cSceneSafeCell* const cell = Safes()->GetCell(column, index, IPC_IP_CONTROLLER, row);
                if (row < 8)
                {
                    // The family's own flag stays.
                    ASSERT_NE(cell, nullptr);
                    EXPECT_TRUE(cell->GetExists());
                    ++present;
                }
                else if (cell != nullptr)
                {
                    EXPECT_FALSE(cell->GetExists());
                }
            }
        }
    }
    EXPECT_EQ(present, 128);
}
