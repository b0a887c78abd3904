// The three models' dynamic parameter groups: which method lands in which
// group, that empty groups take none, and the split of a per-layer group into
// layer and index without ever dividing by a count of 0.
#include "Common/SoftSettings/IPCtlrLayerDataModels.h"
#include "tests/Common/SoftSettings/SoftSettingsTestSupport.h"

namespace
{
using namespace nIPCtlrModel;

// Within a model the groups follow one another without gaps, so a start plus its size is the next
// start: 0x100B + 19 = 0x101E for the CY6. The per-layer groups hold one parameter per control and
// layer, such as 19 keys in 6 layers = 114. A changed size therefore moves each later group of
// that model.
struct sGroupCase
{
    eModel mModel;
    eParameterGroup mGroup;
    UWORD mFirst;
    UWORD mSize;
};

// Every group of every model: where it starts and how many parameters it holds.
const sGroupCase kGroups[] = {
    {CY6, SWITCH_STATE, 0x100B, 19},        {CY6, LED_STATE, 0x101E, 19},
    {CY6, SWITCH_SETTINGS, 0x1031, 114},    {CY6, LED_SETTINGS, 0x10A3, 114},
    {CY6, MULTI_CC_SWITCH, 0x1115, 6},      {CY6, LATCHING_SWITCH, 0x111B, 6},
    {CY6, CONTROLLER_VALUE, 0x1121, 12},    {CY6, CONTROLLER_ECHO, 0x112D, 12},
    {CY6, CONTROLLER_RANGE, 0x1139, 12},    {CY6, CONTROLLER_SETTINGS, 0x1145, 72},
    {CY8, SWITCH_STATE, 0x100B, 23},        {CY8, LED_STATE, 0x1022, 23},
    {CY8, SWITCH_SETTINGS, 0x1039, 138},    {CY8, LED_SETTINGS, 0x10C3, 138},
    {CY8, MULTI_CC_SWITCH, 0x114D, 0},      {CY8, LATCHING_SWITCH, 0x114D, 0},
    {CY8, CONTROLLER_VALUE, 0x114D, 8},     {CY8, CONTROLLER_ECHO, 0x1155, 8},
    {CY8, CONTROLLER_RANGE, 0x115D, 8},     {CY8, CONTROLLER_SETTINGS, 0x1165, 48},
    {CY1, SWITCH_STATE, 0x100B, 0},         {CY1, LED_STATE, 0x100B, 0},
    {CY1, SWITCH_SETTINGS, 0x100B, 0},      {CY1, LED_SETTINGS, 0x100B, 0},
    {CY1, MULTI_CC_SWITCH, 0x100B, 1},      {CY1, LATCHING_SWITCH, 0x100C, 1},
    {CY1, CONTROLLER_VALUE, 0x100D, 2},     {CY1, CONTROLLER_ECHO, 0x100F, 2},
    {CY1, CONTROLLER_RANGE, 0x1011, 2},     {CY1, CONTROLLER_SETTINGS, 0x1013, 2},
};

class cIPCtlrModelsTest : public cSoftSettingTest
{
};

TEST_F(cIPCtlrModelsTest, EveryMethodOfAGroupLandsInItAndEmptyGroupsTakeNone)
{
    for (const sGroupCase& c : kGroups)
    {
        SCOPED_TRACE(std::string(kModels[c.mModel].mModelText) + " group " + std::to_string(c.mGroup));
        const sModel& model = kModels[c.mModel];
        EXPECT_EQ(model.mGroupStart[c.mGroup], c.mFirst);
        for (UWORD offset = 0; offset < c.mSize; ++offset)
        {
            sParameterPlace place;
            // Walks the group from its first method to its last. ASSERT stops the test here if
            // nothing was found, before the place is read.
            ASSERT_TRUE(FindParameterGroup(model, UWORD(c.mFirst + offset), place));
            EXPECT_EQ(place.mGroup, c.mGroup);
            EXPECT_EQ(place.mOffset, offset);
        }
        if (c.mSize == 0)
        {
            // The method belongs to a later group, or to none.
            sParameterPlace place;
            // An empty group shares its start with the group after it, so the method must be given
            // to the next one that has parameters: 0x114D of the CY8 goes to CONTROLLER_VALUE. The
            // place is looked at just when the search succeeded.
            EXPECT_FALSE(FindParameterGroup(model, c.mFirst, place) && place.mGroup == c.mGroup);
        }
    }
}

TEST_F(cIPCtlrModelsTest, FixedParametersAndMethodsBeyondTheModelAreInNoGroup)
{
    // mEnd is the first method after the model's last group. For the CY6 that is 0x1145 + 72 =
    // 0x118D, which is 0x1000 + 397.
    const struct
    {
        eModel mModel;
        UWORD mEnd;
    } ends[] = {{CY6, 0x1000 + 397}, {CY8, 0x1000 + 405}, {CY1, 0x1000 + 21}};
    for (const auto& end : ends)
    {
        SCOPED_TRACE(kModels[end.mModel].mModelText);
        // 0x100A is the last method before the groups begin, so together with mEnd it checks both
        // edges from outside.
        for (const UWORD method : {UWORD(0x0000), UWORD(0x1000), UWORD(0x100A), end.mEnd, UWORD(0xFFFF)})
        {
            sParameterPlace place;
            EXPECT_FALSE(FindParameterGroup(kModels[end.mModel], method, place)) << method;
        }
        sParameterPlace last;
        // One method before the end still belongs to the last group, which shows that the end is
        // exact.
        ASSERT_TRUE(FindParameterGroup(kModels[end.mModel], UWORD(end.mEnd - 1), last));
        EXPECT_EQ(last.mGroup, CONTROLLER_SETTINGS);
    }
    // The CY1's first group method is its rotary push switch: its key groups are empty.
    sParameterPlace place;
    ASSERT_TRUE(FindParameterGroup(kModels[CY1], 0x100B, place));
    EXPECT_EQ(place.mGroup, MULTI_CC_SWITCH);
}

TEST_F(cIPCtlrModelsTest, PerLayerOffsetsSplitIntoLayerAndIndexWithinTheModel)
{
    struct sCase
    {
        eModel mModel;
        eParameterGroup mGroup;
        UWORD mOffset;
        bool mSplit;
        UBYTE mLayer;
        UWORD mIndex;
    };
    // The layer is the offset divided by the controls per layer, the index the remainder. Offset
    // 19 * 5 + 18 = 113 is the last of the CY6's 114 and gives layer 5, index 18. Offset 23 * 6 =
    // 138 would be layer 6 of the CY8, one past its last layer, and is refused.
    const sCase cases[] = {
        {CY6, SWITCH_SETTINGS, 0, true, 0, 0},
        {CY6, SWITCH_SETTINGS, 19 * 5 + 18, true, 5, 18},
        {CY6, LED_SETTINGS, 19 * 2 + 1, true, 2, 1},
        {CY6, CONTROLLER_SETTINGS, 12 * 3 + 11, true, 3, 11},
        {CY8, SWITCH_SETTINGS, 23 * 6, false, 0, 0},
        {CY8, CONTROLLER_SETTINGS, 8 * 6, false, 0, 0},
        {CY1, CONTROLLER_SETTINGS, 1, true, 0, 1},
        // The CY1 has one layer.
        {CY1, CONTROLLER_SETTINGS, 2, false, 0, 0},
        // No keys: nothing to split, nothing divided.
        {CY1, SWITCH_SETTINGS, 0, false, 0, 0},
        {CY1, LED_SETTINGS, 3, false, 0, 0},
        // Not a per-layer group.
        {CY6, CONTROLLER_VALUE, 1, false, 0, 0},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(std::string(kModels[c.mModel].mModelText) + " group " + std::to_string(c.mGroup) +
                     " offset " + std::to_string(c.mOffset));
        mTraces.Clear();
        // Values no successful case expects, so that a refused split can be shown to leave both
        // outputs alone.
        UBYTE layer = 0xEE;
        UWORD index = 0xEEEE;
        EXPECT_EQ(SplitLayerOffset(kModels[c.mModel], c.mGroup, c.mOffset, layer, index), c.mSplit);
        if (c.mSplit)
        {
            EXPECT_EQ(layer, c.mLayer);
            EXPECT_EQ(index, c.mIndex);
            EXPECT_EQ(mTraces.ErrorCount(), 0u);
        }
        else
        {
            EXPECT_EQ(layer, 0xEE);
            EXPECT_EQ(index, 0xEEEE);
            // Each refusal traces one error, whether the offset is too large, the model has no
            // such keys or the group has no layers.
            EXPECT_EQ(mTraces.ErrorCount(), 1u);
        }
    }
}

TEST_F(cIPCtlrModelsTest, OnlyControllerManagerTypesHaveAModel)
{
    // Compares addresses: the result points into the kModels table, so there is nothing for a
    // caller to free.
    EXPECT_EQ(FindModel(CY6), &kModels[CY6]);
    EXPECT_EQ(FindModel(CY1), &kModels[CY1]);
    // 3 is the first number after the three models. This call and the next each trace an error,
    // which makes the 2 counted below.
    EXPECT_EQ(FindModel(3), nullptr);
    EXPECT_EQ(FindModel(0xFF), nullptr);
    EXPECT_EQ(mTraces.CountErrors("Unknown Manager Type"), 2);
    EXPECT_STREQ(kModels[CY8].mModelText, "CY8 -");
    // The LCD view key is the last key of the model: index 18 of 19 on the CY6 and 22 of 23 on the
    // CY8. The CY1 has no keys in its layers, so it carries the marker for none.
    EXPECT_EQ(kModels[CY6].mLCDViewKeyIndex, 18);
    EXPECT_EQ(kModels[CY8].mLCDViewKeyIndex, 22);
    EXPECT_EQ(kModels[CY1].mLCDViewKeyIndex, kNoLCDViewKey);
}
} // namespace
