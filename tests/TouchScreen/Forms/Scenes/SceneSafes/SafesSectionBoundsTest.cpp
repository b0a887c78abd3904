// The FX send and FX return walks on configurations no valid stage box
// sends: more FX sends than the section has blocks, more mixes than there
// are buses. Every position stays inside its section and its block.
#include "TouchScreen/Forms/Scenes/SceneSafes/SafesSectionWalkers.h"
#include "tests/Support/RecordingEventLogger.h"

#include <gtest/gtest.h>

#include <set>

using namespace nSafesRecordMapping;

namespace
{
sMixerConfigurationSettings Oversized(UBYTE groups, UBYTE monoFX, UBYTE stereoFX, UBYTE matrices)
{
    sMixerConfigurationSettings configuration;
    configuration.mNumberOfMonoGroups = groups;
    configuration.mNumberOfMonoFXSends = monoFX;
    configuration.mNumberOfStereoFXSends = stereoFX;
    configuration.mNumberOfMonoMatrices = matrices;
    configuration.mMainMixMode = nMixerConfig::LR;
    configuration.UpdateCache();
    return configuration;
}
} // namespace

TEST(cSafesSectionBoundsTest, FXSendAndFXReturnWalksStayInsideTheirSectionsWhateverTheConfiguration)
{
    cRecordingEventLogger traces;
    cEventLoggerInterface::SetInstance(&traces);
    struct sCase
    {
        const char* mName;
        sMixerConfigurationSettings mConfiguration;
    };
    const sCase cases[] = {
        {"20 mono and 4 stereo FX sends", Oversized(0, 20, 4, 0)},
        {"60 groups", Oversized(60, 0, 0, 0)},
        {"40 groups, 20 matrices", Oversized(40, 0, 0, 20)},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mName);
        ASSERT_FALSE(c.mConfiguration.IsValid());
        ULONG last = 0;
        int rows = 0;
        WalkFXSendSection(c.mConfiguration, [&](const sCellFlag& row) {
            last = std::max(last, row.mPosition);
            ++rows;
        });
        EXPECT_LT(last, 464u);
        std::set<ULONG> inBlock;
        WalkFXReturnSection(c.mConfiguration, [&](const sCellFlag& row) {
            EXPECT_LT(row.mPosition, 422u * 24) << row.mPosition;
            inBlock.insert(row.mPosition % 422);
        });
        EXPECT_LT(*inBlock.rbegin(), 422u);
        // The fixed flags of every block are there whatever the buses.
        for (ULONG position : {0u, 1u, 2u, 395u, 396u, 421u})
        {
            EXPECT_EQ(inBlock.count(position), 1u) << position;
        }
    }
    // With 20 mono FX sends the walk fills the 16 blocks and stops.
    int monoRows = 0;
    WalkFXSendSection(Oversized(0, 20, 4, 0), [&](const sCellFlag&) { ++monoRows; });
    EXPECT_EQ(monoRows, 16 * 29);
    cEventLoggerInterface::SetInstance(nullptr);
}
