// The east soft-rotary blocks of an FX unit beside the in-process engine, labelled from the FX
// parameter names: six blocks on one unit follow it through every program, each naming the
// parameter its rotary takes from the soft-rotary map, hiding the values the names say to hide and
// formatting the value as the FX panels do (bare where the rotary shows no units).
#include "Common/TouchScreen/FXUnits/FXCCFormat.h"
#include "Common/TouchScreen/FXUnits/FXRack.h"
#include "Common/TouchScreen/FXUnits/FXUnit.h"
#include "tests/Common/TouchScreen/FXSoftRotaryMapCells.h"
#include "tests/TouchScreen/Forms/East/EastBlockFixture.h"

#include <gtest/gtest.h>

using namespace nSoftRotary;

namespace
{
class cEastFXLabelsTest : public cEastBlockFixture
{
};

TEST_F(cEastFXLabelsTest, SixBlocksOnAUnitNameTheParameterOfEveryProgramFromTheMap)
{
    cEastComponentBlock* blocks[6] = {};
    for (int rotary = 0; rotary < 6; ++rotary)
    {
        blocks[rotary] = Make(Block(eControlType(SRCT_FX_PARAMETER_0 + rotary), SRBB_LOCKED, {}, 3), UBYTE(rotary));
    }
    cFXUnit* const unit = mHolder->GetFXRack()->GetFXUnit(3);
    ASSERT_NE(unit, nullptr);
    for (int program = 1; program < 29; ++program)
    {
        unit->SetProgramType(ULONG(program));
        Links();
        for (int rotary = 0; rotary < 6; ++rotary)
        {
            SCOPED_TRACE(testing::Message() << "program " << program << " rotary " << rotary);
            const nFXSoftRotaryMapCells::sRotaryCell* const cell = nFXSoftRotaryMapCells::Cell(program, rotary);
            cEastComponentBlock* const block = blocks[rotary];
            if (cell == nullptr || cell->mName == nullptr)
            {
                EXPECT_TRUE(block->controlLabel().isEmpty());
                EXPECT_FALSE(block->hideFXValue());
                EXPECT_EQ(block->rotaryDriver(), nullptr);
                continue;
            }
            EXPECT_EQ(block->controlLabel().toStdString(), cell->mName);
            EXPECT_NE(block->rotaryDriver(), nullptr);
        }
    }
    unit->SetProgramType(0);
    Links();
}

TEST_F(cEastFXLabelsTest, HiddenValuesAndBareUnitsFollowTheParameter)
{
    const struct
    {
        int mProgram;
        int mRotary;
        bool mHidden;
        int mFormat;
        int mDecimals;
    } rows[] = {
        // "Left Frequency" in kilohertz with two decimals; "Left Reduction" hidden.
        {13, 0, false, cFXCCFormat::FX_FREQ_K_ONLY, 2},
        {13, 1, true, cFXCCFormat::FX_LINEAR_OFFSET, 0},
        // The chorus's autopan depth and the bucket brigade's level show no units.
        {7, 4, false, cFXCCFormat::FX_SUPPRESS_UNITS_AND_VALUES, 0},
        {21, 5, false, cFXCCFormat::FX_SUPPRESS_UNITS_AND_VALUES, 0},
        // The echo's volume, a plain offset; the symphonic's frequency hidden by its sub-type.
        {23, 5, false, cFXCCFormat::FX_LINEAR_OFFSET, 0},
        {9, 0, true, cFXCCFormat::FX_LINEAR_OFFSET, 0},
    };
    cFXUnit* const unit = mHolder->GetFXRack()->GetFXUnit(3);
    for (const auto& row : rows)
    {
        SCOPED_TRACE(testing::Message() << "program " << row.mProgram << " rotary " << row.mRotary);
        cEastComponentBlock* const block =
            Make(Block(eControlType(SRCT_FX_PARAMETER_0 + row.mRotary), SRBB_LOCKED, {}, 3), UBYTE(row.mRotary));
        unit->SetProgramType(ULONG(row.mProgram));
        Links();
        EXPECT_FALSE(block->controlLabel().isEmpty());
        EXPECT_EQ(block->hideFXValue(), row.mHidden);
        EXPECT_EQ(block->getCCFormatValue(), row.mFormat);
        EXPECT_EQ(block->getDecimalPlaces(), row.mDecimals);
        unit->SetProgramType(0);
        Links();
        Forget(block);
    }
}
} // namespace
