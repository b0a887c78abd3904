// A stereo mix's two legs on the touch screen follow the engine's stereo blocks: with an odd number
// of mono buses before it, a block starts on an odd bus. In the editor's window in a real X server,
// an offline run is given each mixer layout of a table (plain ones, and ones with blocks of groups,
// auxes and matrices on odd buses); the left screen's Meters page, Mix tab, then draws one strip per
// mix on the block's first bus, named once, its right leg naming the same strip.
#include "Common/StageBoxDiscoveryObjectBase.h"
#include "Common/Discovery.h"
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/ChannelManager.h"
#include "Common/TouchScreen/UIManagers/MeteringFormBackend.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "tests/Editor/EditorTestMain.h"
#include "tests/Editor/EditorWindowItems.h"
#include "tests/Editor/OfflineLeftScreenFixture.h"
#include "tests/Support/EventLoopWait.h"
#include "tests/Support/ImageContent.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QQuickItem>

#include <map>
#include <string>
#include <vector>

namespace
{
using nEditorWindowItems::Collect;
using nEditorWindowItems::Named;
using nEditorWindowItems::Region;

struct sLayout
{
    const char* mName;
    UBYTE mMonoGroups, mStereoGroups, mMonoAuxes, mStereoAuxes, mMonoMatrices, mStereoMatrices;
};

// Buses in the engine's order: groups, auxes, mains, matrices (no FX sends here).
const sLayout kLayouts[] = {
    {"plain", 2, 2, 4, 2, 2, 1},
    {"one mono group before the stereo groups", 1, 2, 4, 2, 2, 1},
    {"three mono auxes before the stereo auxes", 2, 1, 3, 2, 1, 1},
    {"three mono matrices before the stereo matrix", 4, 0, 4, 0, 3, 1},
    {"every block on an odd bus", 1, 1, 1, 1, 1, 1},
    {"all stereo", 0, 2, 0, 2, 0, 2},
};

sMixerConfigurationSettings Settings(const sMixerConfigurationSettings& from, const sLayout& layout)
{
    sMixerConfigurationSettings settings = from;
    settings.mNumberOfMonoGroups = layout.mMonoGroups;
    settings.mNumberOfStereoGroups = layout.mStereoGroups;
    settings.mNumberOfMonoFXSends = 0;
    settings.mNumberOfStereoFXSends = 0;
    settings.mNumberOfMonoAuxes = layout.mMonoAuxes;
    settings.mNumberOfStereoAuxes = layout.mStereoAuxes;
    settings.mNumberOfMonoMatrices = layout.mMonoMatrices;
    settings.mNumberOfStereoMatrices = layout.mStereoMatrices;
    settings.mMainMixMode = nMixerConfig::LR;
    settings.mStereoLRChannels = true;
    settings.UpdateCache();
    return settings;
}

// The mix strips drawn below an item.
std::vector<QQuickItem*> DrawnStrips(QQuickItem* below)
{
    std::vector<QQuickItem*> found;
    Collect(below,
            [](QQuickItem* item) {
                return item->isVisible() && item->objectName().startsWith(QLatin1String("meterStrip "));
            },
            found);
    return found;
}

cChannel* ChannelOf(QQuickItem* strip)
{
    return qobject_cast<cChannel*>(strip->property("channel").value<QObject*>());
}

class cStereoSidesTest : public cOfflineLeftScreenTest
{
};

TEST_F(cStereoSidesTest, EachStereoMixIsDrawnOnceOnItsBlocksFirstBus)
{
    cUserInterfaceDialog* left = nullptr;
    QQuickItem* screen = nullptr;
    RunOfflineToTheLeftScreen(left, screen);
    if (HasFatalFailure())
    {
        return;
    }
    auto* const stageBox =
        dynamic_cast<cStageBoxDiscoveryObjectBase*>(cDiscovery::Instance()->GetStageBoxDiscoveryObject());
    ASSERT_NE(stageBox, nullptr);
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    cChannelManager* const channels = holder->GetChannelManager();
    auto* const backend = qobject_cast<cMeteringFormBackend*>(holder->meteringFormBackend());
    ASSERT_NE(channels, nullptr);
    ASSERT_NE(backend, nullptr);

    // The Meters page's Mix tab, as a user opens it.
    ASSERT_TRUE(Click(Named(screen, "tab1")));
    ASSERT_TRUE(WaitUntil([&] { return Named(screen, "meteringPage") != nullptr; }));
    QQuickItem* const page = Named(screen, "meteringPage");
    ASSERT_TRUE(Click(Named(page, "meteringTab2")));
    ASSERT_TRUE(WaitUntil([&] { return Named(page, "mixMeteringForm") != nullptr; }));
    QQuickItem* const mixes = Named(page, "mixMeteringForm");

    for (const sLayout& layout : kLayouts)
    {
        SCOPED_TRACE(layout.mName);
        const sMixerConfigurationSettings settings = Settings(stageBox->GetMixerConfiguration(), layout);
        ASSERT_TRUE(settings.IsValid());
        stageBox->SendMixerConfigurationSetMessage(&settings, false);
        ASSERT_TRUE(WaitUntil([&] { return channels->GetMixerConfiguration() == settings; }, 30000));
        // A strip for each mix strip of the layout, mono or stereo, the mains one strip.
        const int expected = layout.mMonoGroups + layout.mStereoGroups + layout.mMonoAuxes + layout.mStereoAuxes +
                             layout.mMonoMatrices + layout.mStereoMatrices + 1;
        ASSERT_TRUE(WaitUntil([&] { return int(DrawnStrips(mixes).size()) == expected; }))
            << DrawnStrips(mixes).size() << " strips, " << expected << " expected";

        std::map<std::string, int> drawn;
        for (QQuickItem* const strip : DrawnStrips(mixes))
        {
            cChannel* const channel = ChannelOf(strip);
            ASSERT_NE(channel, nullptr);
            const std::string name = strip->objectName().toStdString();
            ++drawn[name];
            const sChannelStripKey key = channel->GetKey();
            // The engine's bus of the strip: the first of its block.
            const UBYTE bus = settings.GetNumberOfMixChannel(key);
            EXPECT_EQ(int(channel->GetChannelNumber()), int(bus)) << name;
            EXPECT_TRUE(channel->LeftHandSide()) << name;
            if (!channel->IsStereo() || key.mChannelStripType == MAIN_CHANNEL)
            {
                continue;
            }
            EXPECT_TRUE(settings.IsMixChannelStereoLHS(bus)) << name;
            const cChannel* const right = channel->GetPairedChannel();
            ASSERT_NE(right, nullptr) << name;
            EXPECT_EQ(int(right->GetChannelNumber()), bus + 1) << name;
            EXPECT_FALSE(right->LeftHandSide()) << name;
            EXPECT_TRUE(IsSameStripKey(right->GetKey(), key)) << name;
            EXPECT_EQ(right->GetChannelNumberString(), channel->GetChannelNumberString()) << name;
            EXPECT_EQ(right->ShortName(), channel->ShortName()) << name;
            EXPECT_EQ(right->GetPart(), QStringLiteral("R")) << name;
            EXPECT_EQ(channel->GetPart(), QStringLiteral("L")) << name;
        }
        for (const auto& strip : drawn)
        {
            EXPECT_EQ(strip.second, 1) << strip.first << " drawn more than once";
        }

        QImage frame;
        ASSERT_TRUE(Frame(frame));
        const QImage region = Region(frame, page);
        EXPECT_GT(nImageContent::DistinctColours(region), 8);
        const QString folder = qEnvironmentVariableIsEmpty("OSTRAND_PAGE_SHOTS") ? EditorTestFolder()
                                                                                 : qEnvironmentVariable("OSTRAND_PAGE_SHOTS");
        region.save(folder + "/stereo-sides-" + QString::number(&layout - kLayouts) + ".png");
    }
}
} // namespace

int main(int argc, char** argv)
{
    return RunEditorTests(argc, argv);
}
