/*
 * Checks the label table, indexed by position, against a local list of expected texts, comparing
 * case as well as spelling.
 */
#include "Common/TouchScreen/UIManagers/MainMixPositionLabels.h"

#include <gtest/gtest.h>

namespace
{
// The labels are stored texts of main channels: their spelling and case are kept exactly.
TEST(MainMixPositionLabelsTest, EachPositionHasItsFixedLabel)
{
    const struct
    {
        eMainMixPosition mPosition;
        const char* mLabel;
    } kLabels[] = {
        {MAIN_MIX_POSITION_LR, "LR"},    {MAIN_MIX_POSITION_L, "L"},     {MAIN_MIX_POSITION_R, "R"},
        {MAIN_MIX_POSITION_M, "M"},      {MAIN_MIX_POSITION_MSUM, "Msum"}, {MAIN_MIX_POSITION_C, "C"},
        {MAIN_MIX_POSITION_LFE, "LFE"},  {MAIN_MIX_POSITION_SLR, "sLR"}, {MAIN_MIX_POSITION_SL, "sL"},
        {MAIN_MIX_POSITION_SR, "sR"},
    };
    // Ties the list to the enum's count, so a position added there without a row here stops the
    // build instead of being skipped by the loop.
    static_assert(sizeof(kLabels) / sizeof(kLabels[0]) == NUMBER_OF_MAIN_MIX_POSITIONS);
    for (const auto& entry : kLabels)
    {
        EXPECT_EQ(MainMixPositionLabels[entry.mPosition], QLatin1String(entry.mLabel));
    }
    EXPECT_NE(MainMixPositionLabels[MAIN_MIX_POSITION_MSUM], QStringLiteral("MSum"));
}
} // namespace
