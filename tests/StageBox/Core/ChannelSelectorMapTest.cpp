// The selector's parameter space: every per-channel parameter belongs to one
// control and channel, the edge parameters fall where the map puts them, and a
// new selector starts with nothing selected and its mirrors at their initial
// values.
#include "JVNet/Core/SystemBuilder.h"
#include "StageBox/Core/ChannelSelector.h"
#include "tests/Support/JVNetFixture.h"

#include <array>

namespace
{
using namespace nChannelSelectorMap;

TEST(cChannelSelectorMapTest, EveryPerChannelParameterBelongsToOneControlAndChannel)
{
    std::vector<int> claims(kNumberOfPerChannelParameters, 0);
    for (const sControl& control : kControls)
    {
        for (UBYTE type = 0; type < kNumberOfChannelTypes; ++type)
        {
            for (UBYTE channel = 0; channel < kChannelsOfType[type]; ++channel)
            {
                const UWORD parameter = PerChannelParameter(control, type, channel);
                if (parameter == kNoBase)
                {
                    continue;
                }
                ASSERT_TRUE(IsPerChannelParameter(parameter)) << control.mControl;
                ++claims[parameter - kFirstPerChannelParameter];
            }
        }
    }
    for (UWORD index = 0; index < kNumberOfPerChannelParameters; ++index)
    {
        const UWORD parameter = UWORD(kFirstPerChannelParameter + index);
        // Only the mix insert's three ranges are shared, by 0x1030-0x1032 and 0x1033-0x1035.
        const bool mixInsert = parameter >= 0x64B8 && parameter < 0x6560;
        ASSERT_EQ(claims[index], mixInsert ? 2 : 1) << std::hex << parameter;
        const sOwner& owner = OwnerOf(parameter);
        ASSERT_TRUE(owner.IsValid()) << std::hex << parameter;
        EXPECT_EQ(PerChannelParameter(kControls[owner.mControlIndex], owner.mChannelType, owner.mChannel), parameter);
    }
    EXPECT_FALSE(OwnerOf(0x10DF).IsValid());
    EXPECT_FALSE(OwnerOf(kPAFLClearParameter).IsValid());
    // Values from the mix insert belong to the first three controls.
    EXPECT_EQ(kControls[OwnerOf(0x64B8 + 4).mControlIndex].mControl, 0x1030);
    EXPECT_EQ(kControls[OwnerOf(0x6528 + 55).mControlIndex].mControl, 0x1032);
}

TEST(cChannelSelectorMapTest, EdgeParametersFallWhereTheMapPutsThem)
{
    const struct
    {
        UWORD mControl;
        UBYTE mType;
        UBYTE mChannel;
        UWORD mParameter;
    } cases[] = {
        {0x1000, 0, 95, 0x113F},          {0x1079 + 27, 2, 55, 0x5417},    {0x1036 + 19, 1, 15, 0x2DDF},
        {0x104D, 0, 0, 0x33D8},           {0x104D, 2, 0, 0x4458},          {0x1059, 2, 3, 0x46FB},
        {0x1098, 2, 10, 0x54CA},          {0x1099, 2, 55, 0x552F},         {0x109A, 2, 0, 0x5530},
        {0x10A6 + 11, 2, 1, 0x5530 + 60 + 56}, {0x10D9, 2, 55, 0x632F},    {0x1008, 2, 0, 0x6330},
        {0x104B, 1, 15, 0x3357},          {0x104C, 2, 55, 0x33D7},         {0x1029, 0, 0, 0x1E00},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(PerChannelParameter(ControlOf(c.mControl), c.mType, c.mChannel), c.mParameter)
            << std::hex << c.mControl;
    }
    // The kinds without a base have no parameter.
    EXPECT_EQ(PerChannelParameter(ControlOf(0x1003), 1, 0), kNoBase);
    EXPECT_EQ(PerChannelParameter(ControlOf(0x1079), 0, 0), kNoBase);
    EXPECT_EQ(PerChannelParameter(ControlOf(0x10DA), 0, 0), kNoBase);
}

// With the system builder, which takes the selector's link requests.
class cChannelSelectorStartTest : public cRegistryFixture
{
protected:
    void SetUp() override
    {
        cRegistryFixture::SetUp();
        InitialiseSyscall(cConnectionTerminatedBehaviourDelegate::GIVE_UP_LINKS_TO_ENDED_UNIT, true);
    }
};

TEST_F(cChannelSelectorStartTest, ANewSelectorHasNothingSelectedAndItsInitialMirrors)
{
    sMixerConfigurationSettings mixes;
    mixes.UpdateCache();
    cChannelSelector selector("Control Surface Channel Selector 01", "", sChannelSelectorNeighbours(), mixes,
                              sInputConfigurationSettings());
    gSystemBuilder->AbortAllLinksAndExitbusy();
    DeliverAll();
    EXPECT_EQ(selector.GetSelectedChannelType(), AUDIO_CHANNEL_TYPE_NONE);
    EXPECT_EQ(selector.GetNumberOfParameters(), 21857);
    const struct
    {
        UWORD mParameter;
        UWORD mFirst;
        UWORD mSecond;
    } mirrors[] = {
        {0x24C0 + 3, 10699, 26007},          {0x24C0 + 20 * 95 + 5 + 3, 14420, 36707},
        {0x2CA0 + 10 + 3, 32098, 54709},      {0x2DF0 + 20 * 55 + 15 + 3, 41314, 56622},
        {0x5530 + 60 * 7 + 5 * 11 + 3, 10699, 56622}, {0x1BC0 + 4, 3, 0}, {0x1C20 + 95, 4, 0},
        {0x3498, 3, 0},                      {0x4500 + 55, 4, 0},     {0x3858 + 9, 28160, 37376},
        {0x46F8 + 1, 28160, 37376},          {0x1200, 0, 0},          {0x6330 + 55, 0, 0},
    };
    for (const auto& mirror : mirrors)
    {
        EXPECT_EQ(selector.GetMirror(mirror.mParameter).mFirst, mirror.mFirst) << std::hex << mirror.mParameter;
        EXPECT_EQ(selector.GetMirror(mirror.mParameter).mSecond, mirror.mSecond) << std::hex << mirror.mParameter;
    }
    // No graph-band message yet: every band of every mix has a gain of one.
    const std::array<SLONG, 5> unity = {268435456, 0, 0, 0, 0};
    for (UBYTE mix = 0; mix < 56; ++mix)
    {
        for (UBYTE band = 0; band < 28; ++band)
        {
            ASSERT_EQ(selector.GetGraphEntry(mix, band).mWords, unity) << int(mix) << " " << int(band);
        }
    }
    // The highest parameter is 0x6560: a subscription beyond it is refused.
    EXPECT_TRUE(selector.AddObjectToInformList(kLocalConnection, 1, 0x6560, 0x6560, 0, 0, false));
    EXPECT_FALSE(selector.AddObjectToInformList(kLocalConnection, 1, 0x6561, 0x6561, 0, 0, false));
}
} // namespace
