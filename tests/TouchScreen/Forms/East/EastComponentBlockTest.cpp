// The east soft-rotary blocks beside the in-process engine: the setup's
// look-ups and the texts and colours as tables; drivers, links and
// visibility per control type against the engine's gate and compressor
// intermediates, the automatic mic mixer and the surface stand-ins; the
// compressor remapping; the permission of a restricted user; bad behaviours
// and types; the bounded wait for a busy builder.
#include "Common/TouchScreen/FXUnits/FXRack.h"
#include "Common/TouchScreen/FXUnits/FXSoftRotaryUtility.h"
#include "Common/TouchScreen/FXUnits/FXUnit.h"
#include "QtGUIComponents/Drivers/QtBooleanSwitchDriver.h"
#include "QtGUIComponents/ProjectUIUtility.h"
#include "JVFXSystem/CPPHostCode/Common/FXProgramDefine.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/ParameterLinkingCommand.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/SystemBuilder.h"
#include "StageBox/Core/CompressorIntermediate.h"
#include "StageBox/Core/GateIntermediate.h"
#include "Common/TouchScreen/UIManagers/RoutingManager.h"
#include "TouchScreen/Forms/Routing/RoutingSendData.h"
#include "TouchScreen/Forms/Setup/SoftRotaryFunctionLookup.h"
#include "tests/TouchScreen/Forms/East/EastBlockFixture.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QSignalSpy>

#include <cstdio>
#include <memory>

using namespace nSoftRotary;

namespace
{
// Channel keys count from 0 while these engine names count from 01, so a block made for
// {INPUT_CHANNEL, 0} is checked against the objects of "Input Channel 01".
const std::string kGate1 = "Gate, Input Channel 01 - Intermediate";
const std::string kComp1 = "Compressor, Input Channel 01 - Intermediate";

// ---------------------------------------------------------------- look-ups, texts and colours

TEST(SoftRotaryFunctionLookup, GenericCompressorControlsMapToEachModelAndUnknownModelsToNone)
{
    // Rows attack, release, ratio, threshold, gain; columns the models 0..9.
    const struct
    {
        // The control as the block stores it; a row gives what each compressor model turns it
        // into.
        eControlType mType;
        // Expected eControlType values as plain integers, indexed by the model byte. A 0 is
        // SRCT_UNUSED: the model has no such control. For example, SRCT_COMP_THRESHOLD under model
        // 3 becomes 46, and under model 8 it becomes 0.
        int mByModel[10];
    } rows[] = {
        {SRCT_COMP_ATTACK, {6, 6, 0, 0, 0, 6, 17, 0, 0, 26}},
        {SRCT_COMP_RELEASE, {7, 7, 0, 0, 0, 7, 18, 20, 0, 27}},
        {SRCT_COMP_RATIO, {8, 8, 8, 45, 8, 0, 0, 0, 22, 25}},
        {SRCT_COMP_THRESHOLD, {9, 9, 9, 46, 9, 9, 15, 19, 0, 24}},
        {SRCT_COMP_GAIN, {10, 10, 10, 47, 10, 0, 16, 10, 21, 10}},
        // A model's own control maps through the first row that holds it.
        {SRCT_COMP_BUS_RATIO, {8, 8, 8, 45, 8, 0, 0, 0, 22, 25}},
        {SRCT_COMP_A76_INPUT, {9, 9, 9, 46, 9, 9, 15, 19, 0, 24}},
    };
    for (const auto& row : rows)
    {
        for (int model = 0; model < 10; ++model)
        {
            EXPECT_EQ(int(cSoftRotaryFunctionLookup::GetCompressorControl(model, row.mType)), row.mByModel[model])
                << int(row.mType) << " model " << model;
        }
        // Before the first report (255) and for a model byte beyond the ten: no control.
        for (const int unknown : {10, 11, 255, -1})
        {
            // 10 is the first index past the ten columns and -1 the one before them, so both ends
            // of the range check are covered, besides the 255 a block holds until it has heard a
            // model.
            EXPECT_EQ(cSoftRotaryFunctionLookup::GetCompressorControl(unknown, row.mType), SRCT_UNUSED) << unknown;
        }
    }
    // A type in no row comes back unchanged.
    EXPECT_EQ(cSoftRotaryFunctionLookup::GetCompressorControl(9, SRCT_COMP_HOLD), SRCT_COMP_HOLD);
    // An unknown model does not blank a control that has nothing to do with compressor models: the
    // gate depth passes through even at 255.
    EXPECT_EQ(cSoftRotaryFunctionLookup::GetCompressorControl(255, SRCT_GATE_DEPTH), SRCT_GATE_DEPTH);
}

TEST(SoftRotaryFunctionLookup, EveryControlTypeHasItsLEDColourAndOthersAreOff)
{
    // One letter per control type, placed at the type's value; the letter's place in the second
    // string is the LED colour's value. Type 12, the send, has B here, and B stands at 4 in the
    // letters, so colour 4 is expected. A control type added or moved has to be matched here.
    const char* const colours = "-MGCYRMYCGR-BCRYRMYGYRGCGCMYRYBGYRGWRGW---CRRBRGCYRBMG";
    // Stops the test before the loop can read past the end of the string, should a letter be lost
    // in an edit.
    ASSERT_EQ(strlen(colours), 54u);
    const std::string letters = "-RGYBMCW";
    for (int type = 0; type < 54; ++type)
    {
        // A letter missing from the list would make find return npos, which equals no colour, so a
        // typing slip in the table shows up as a failure.
        EXPECT_EQ(int(cSoftRotaryFunctionLookup::GetColourFromControlType(eControlType(type))),
                  int(letters.find(colours[type])))
            << type;
    }
    for (const int outside : {54, 99, -1})
    {
        EXPECT_EQ(cSoftRotaryFunctionLookup::GetColourFromControlType(eControlType(outside)), RGB_LED_OFF);
    }
}

TEST(EastComponentBlockTexts, TitlesByStoredTypeAndArcColoursByLEDColour)
{
    // The ranges are inclusive and together cover 0 to 60 once each. The gaps, such as 11 and 33
    // to 41, are listed with an empty title, and 54 to 60 lie beyond the last known type.
    const struct
    {
        int mFirst;
        int mLast;
        const char* mTitle;
    } titles[] = {{1, 5, "Gate"},   {6, 10, "Comp"},     {12, 12, "Send"},         {13, 27, "Comp"},
                  {28, 30, "Preamp"}, {31, 32, "Filter"}, {42, 42, "AMM Priority"}, {43, 44, "Monitor"},
                  {45, 47, "Comp"},   {48, 53, "FX"},     {0, 0, ""},               {11, 11, ""},
                  {33, 41, ""},       {54, 60, ""}};
    for (const auto& row : titles)
    {
        for (int type = row.mFirst; type <= row.mLast; ++type)
        {
            EXPECT_EQ(cEastComponentBlock::GetTitle(eControlType(type)), QString::fromLatin1(row.mTitle)) << type;
        }
    }
    // Colours 0 to 7 have an opaque arc. 8 is the first value outside them and 200 is far outside;
    // both must give a transparent arc instead of a leftover colour.
    const struct
    {
        int mColour;
        QColor mArc;
    } arcs[] = {{0, QColor(0, 0, 0)},         {1, QColor(237, 28, 36)},  {2, QColor(140, 197, 64)},
                {3, QColor(249, 237, 50)},    {4, QColor(15, 15, 200)},  {5, QColor(200, 80, 200)},
                {6, QColor(0, 255, 255)},     {7, QColor(255, 255, 255)}, {8, QColor(Qt::transparent)},
                {200, QColor(Qt::transparent)}};
    for (const auto& row : arcs)
    {
        const QColor arc = cEastComponentBlock::EnumToColour(eRGBLEDColours(row.mColour));
        EXPECT_EQ(arc, row.mArc) << row.mColour;
        // Off is opaque black and an unknown colour is transparent black. They differ in alpha
        // alone, so alpha is stated on its own as well.
        EXPECT_EQ(arc.alpha(), row.mColour <= 7 ? 255 : 0) << row.mColour;
    }
}

// ---------------------------------------------------------------- blocks beside the engine

class cEastComponentBlockTest : public cEastBlockFixture
{
};

TEST_F(cEastComponentBlockTest, ALockedGateBlockDrivesTheEngineGateAndTheFirstSurfaceRotary)
{
    // Index 0 shows up in two ways: the QObject name keeps the 0, while the net objects' names
    // below count from 1.
    cEastComponentBlock* const block = Make(Block(SRCT_GATE_THRESHOLD, SRBB_LOCKED, {INPUT_CHANNEL, 0}));
    EXPECT_EQ(block->objectName(), QStringLiteral("EastComponent0"));
    ASSERT_NE(block->rotaryDriver(), nullptr);
    cQtSignalSlotContinuousControllerDriver* const driver = block->rotaryDriver()->GetLinearDriver();
    ASSERT_NE(driver, nullptr);
    EXPECT_EQ(block->rotaryDriver()->netObjectName(), QStringLiteral("Le East Rotary Driver 1"));
    EXPECT_EQ(driver->GetMinimumValue(), 0x3800);
    EXPECT_EQ(driver->GetMaximumValue(), 0x8C00);
    EXPECT_TRUE(block->permitted());
    EXPECT_TRUE(block->controlVisible());
    EXPECT_EQ(block->colourDriver()->GetIntegerValue(), int(RGB_LED_YELLOW));
    EXPECT_EQ(block->rotaryColour(), QColor(249, 237, 50));
    EXPECT_EQ(block->title(), QStringLiteral("Gate"));
    EXPECT_EQ(block->controlLabel(), QStringLiteral("Thres"));
    EXPECT_EQ(block->getCCFormatValue(), 1);
    EXPECT_EQ(block->channelName(), Channel(INPUT_CHANNEL, 0)->GetName());
    EXPECT_FALSE(block->channelInfo().isEmpty());
    ASSERT_NE(block->GetGateTypeWatcher(), nullptr);
    // At least one instead of exactly one, as the block need not be the parameter's only
    // subscriber.
    EXPECT_GE(Subscribers(kGate1, 0x1001), 1);

    // A turn on the page reaches the engine's gate.
    driver->setNetworkValue(0x6000);
    // The lock is taken anew in each try and released between tries, because the syscall thread
    // delivers nothing while it is held. The gate is also looked up each time, so its pointer is
    // not used outside the lock.
    ASSERT_TRUE(WaitUntil([&] {
        cSyscallMessagesPollLocker pollLock;
        auto* const gate = dynamic_cast<cGateIntermediate*>(nVXBoxTest::FindLocal(kGate1));
        return gate != nullptr && gate->GetValue(0x1001) == 0x6000;
    }));

    // The surface's first soft rotary got the range and the value, its LED the colour.
    ASSERT_TRUE(WaitUntil([&] { return !Received(mRotaries, 1, 0x1002).empty(); }));
    ASSERT_TRUE(WaitUntil([&] { return !Received(mLEDs, 1, 0x1000).empty(); }));
    // The last message counts: the LED may have been sent another colour before the block's final
    // one.
    EXPECT_EQ(UBYTE(Received(mLEDs, 1, 0x1000).back().at(0)), UBYTE(RGB_LED_YELLOW));
    // Rotary 4 belongs to the first block of the other screens, so a block on the left screen must
    // leave it alone.
    EXPECT_TRUE(Received(mRotaries, 4, 0x1002).empty());

    // The block stays in mBlocks, so TearDown calls DestroyDriver on it a second time.
    // DestroyDriver therefore has to bear being repeated, and must by itself remove the net
    // objects checked below, before the block is deleted.
    block->DestroyDriver();
    Settle();
    EXPECT_FALSE(Exists("Le East Rotary Driver 1"));
    EXPECT_FALSE(Exists("Le East Rotary Colour Driver 1"));
    EXPECT_FALSE(Exists("Le East Page 1 Gate Type Watcher"));
}

TEST_F(cEastComponentBlockTest, DriversVisibilityAndColoursPerControlType)
{
    // Visible and permitted are separate columns because they fail separately: the width is
    // permitted but hidden on a mono input, and the placeholders are visible but not permitted.
    // The range is compared just in the rows that expect a driver.
    const struct
    {
        eControlType mType;
        bool mDriver;
        int mMinimum;
        int mMaximum;
        bool mVisible;
        bool mPermitted;
        int mFormat;
        const char* mLabel;
    } rows[] = {
        {SRCT_GATE_ATTACK, true, 10123, 32633, true, true, 6, "Attack"},
        {SRCT_GATE_RELEASE, true, 23832, 35747, true, true, 6, "Release"},
        {SRCT_GATE_HOLD, true, 23832, 39912, true, true, 6, "Hold"},
        {SRCT_GATE_DEPTH, true, 0x8000, 0xBC00, true, true, 1, "Depth"},
        {SRCT_PRE_TRIM, true, 0x6800, 0x9800, true, true, 1, "Trim"},
        {SRCT_HPF_FREQ, true, 10699, 41314, true, true, 9, "HPF Freq"},
        {SRCT_LPF_FREQ, true, 10699, 56622, true, true, 9, "LPF Freq"},
        // A mono input has no stereo image.
        {SRCT_PRE_WIDTH, true, 0, 100, false, true, 34, "Width"},
        {SRCT_UNUSED, false, 0, 0, false, false, 0, ""},
        {SRCT_FX_NOTUSED, false, 0, 0, true, false, 0, ""},
        // The placeholders: never permitted, no driver, always connectable, LED off.
        {SRCT_GATE_LPF, false, 0, 0, true, false, 0, ""},
        {SRCT_COMP_WET, false, 0, 0, true, false, 0, ""},
        {SRCT_DIRECT_OUT, false, 0, 0, true, false, 0, ""},
    };
    for (const auto& row : rows)
    {
        // Make has waited for the links when it returns, so the properties below are read in their
        // settled state.
        cEastComponentBlock* const block = Make(Block(row.mType, SRBB_LOCKED, {INPUT_CHANNEL, 0}));
        EXPECT_EQ(block->rotaryDriver() != nullptr, row.mDriver) << int(row.mType);
        // The pointer is tested again because EXPECT_EQ lets the test go on after a failure; a
        // missing driver is then reported without being dereferenced.
        if (row.mDriver && block->rotaryDriver() != nullptr)
        {
            EXPECT_EQ(block->rotaryDriver()->GetLinearDriver()->GetMinimumValue(), row.mMinimum) << int(row.mType);
            EXPECT_EQ(block->rotaryDriver()->GetLinearDriver()->GetMaximumValue(), row.mMaximum) << int(row.mType);
        }
        EXPECT_EQ(block->controlVisible(), row.mVisible) << int(row.mType);
        EXPECT_EQ(block->permitted(), row.mPermitted) << int(row.mType);
        // The LED is lit when the control is both visible and permitted. SRCT_PRE_WIDTH has a
        // colour in the look-up, yet 0 is expected here because it is hidden.
        const int colour = row.mVisible && row.mPermitted
                               ? int(cSoftRotaryFunctionLookup::GetColourFromControlType(row.mType))
                               : 0;
        EXPECT_EQ(block->colourDriver()->GetIntegerValue(), colour) << int(row.mType);
        EXPECT_EQ(block->getCCFormatValue(), row.mFormat) << int(row.mType);
        EXPECT_EQ(block->controlLabel(), QString::fromLatin1(row.mLabel)) << int(row.mType);
        EXPECT_EQ(block->getDecimalPlaces(), row.mType == SRCT_PRE_TRIM ? 1 : 0) << int(row.mType);
        // Every row uses index 0 and so the same net object names. The block is destroyed, and
        // that has settled, before the next row makes its own.
        Forget(block);
    }
}

// Six blocks live at once here. Their net objects are told apart by the screen's prefix, "Le" or
// "Ri", together with the index, so equal indices on two screens do not clash.
TEST_F(cEastComponentBlockTest, LeftBlocksDriveSurfaceRotariesOneToThreeAndEveryOtherScreenFourToSix)
{
    cUserInterfaceDialog* const right = MakeDialog(nTouchScreen::Right);
    for (UBYTE index = 0; index < 3; ++index)
    {
        cEastComponentBlock* const left = Make(Block(SRCT_GATE_ATTACK, SRBB_LOCKED), index);
        cEastComponentBlock* const other = Make(Block(SRCT_GATE_ATTACK, SRBB_LOCKED), index, right);
        // Index 2 gives surface rotary 3 on the left screen and 6 on the right, while the driver's
        // own name ends in 3 on both: the offset of three applies to the surface and not to the
        // names.
        EXPECT_EQ(left->GetSurfaceRotaryNumber(), index + 1);
        EXPECT_EQ(other->GetSurfaceRotaryNumber(), index + 4);
        EXPECT_EQ(other->rotaryDriver()->netObjectName(), QString::asprintf("Ri East Rotary Driver %d", index + 1));
        ASSERT_TRUE(WaitUntil([&] { return !Received(mRotaries, index + 1, 0x1002).empty(); })) << int(index);
        ASSERT_TRUE(WaitUntil([&] { return !Received(mRotaries, index + 4, 0x1002).empty(); })) << int(index);
        ASSERT_TRUE(WaitUntil([&] { return !Received(mLEDs, index + 4, 0x1000).empty(); })) << int(index);
    }
}

// The model travels from the engine's compressor intermediate through a link to the block's
// watcher. The block then maps its stored ratio control to that model's own and replaces its
// driver, so label, format, range, link and colour all have to change together.
TEST_F(cEastComponentBlockTest, ACompressorBlockFollowsTheModelOfItsChannel)
{
    cEastComponentBlock* const block = Make(Block(SRCT_COMP_RATIO, SRBB_LOCKED, {INPUT_CHANNEL, 0}));
    ASSERT_NE(block->GetCompTypeWatcher(), nullptr);
    EXPECT_GE(Subscribers(kComp1, 0x1009), 1);
    // The intermediate's current model came back through the watcher's link.
    ASSERT_TRUE(WaitUntil([&] { return block->GetCompressorType() != 255; }));
    // Kept for the failure message alone. The test does not presume which model the intermediate
    // starts with, merely that one is reported in place of 255.
    const int first = block->GetCompressorType();
    // The model's driver is made as the model is heard, on the GUI thread.
    ASSERT_TRUE(WaitUntil([&] { return block->rotaryDriver() != nullptr; })) << first;

    // The order matters: each row's model differs from that of the row before, so every step is a
    // real change. The row without a driver comes last, after rows that had one, which shows that
    // an existing driver is taken away.
    const struct
    {
        int mModel;
        bool mDriver;
        int mMaximum;
        cQtContinuousControlDriverWrapper::eDeltaControl mDelta;
        UWORD mLinked;
        const char* mLabel;
        int mFormat;
        bool mVisible;
    } rows[] = {
        {9, true, 3, cQtContinuousControlDriverWrapper::DELTA_CONTROL, 0x1020, "Ratio", 45, true},
        {4, true, 40, cQtContinuousControlDriverWrapper::DELTA_CONTROL, 0x1002, "Compression", 40, true},
        {2, true, 40, cQtContinuousControlDriverWrapper::DELTA_CONTROL, 0x1002, "Ratio", 38, true},
        {3, true, 40, cQtContinuousControlDriverWrapper::DELTA_CONTROL, 0x1002, "Ratio", 39, true},
        // The ducker has no ratio: no driver, hidden, LED off.
        {5, false, 0, cQtContinuousControlDriverWrapper::DELTA_CONTROL, 0, "", 0, false},
    };
    for (const auto& row : rows)
    {
        // Connected before the model is sent, so a change that arrives quickly is counted too.
        QSignalSpy drivers(block, &cEastComponentBlock::rotaryDriverChanged);
        SendToEngine(kComp1, 0x1009, {UBYTE(row.mModel)});
        ASSERT_TRUE(WaitUntil([&] { return block->GetCompressorType() == row.mModel; })) << row.mModel;
        // Hearing the model is just the first half: the new driver's links are asked of the
        // builder afterwards. Without this second wait the subscriber count below could be read
        // too early.
        Links();
        EXPECT_GE(drivers.count(), 1) << row.mModel;
        EXPECT_EQ(block->rotaryDriver() != nullptr, row.mDriver) << row.mModel;
        if (row.mDriver && block->rotaryDriver() != nullptr)
        {
            EXPECT_EQ(block->rotaryDriver()->GetLinearDriver()->GetMaximumValue(), row.mMaximum) << row.mModel;
            EXPECT_EQ(block->rotaryDriver()->GetDeltaControl(), row.mDelta) << row.mModel;
            // The linked parameter depends on the model as well: model 9 has its ratio on 0x1020,
            // the other models with a ratio here on 0x1002.
            EXPECT_GE(Subscribers(kComp1, row.mLinked), 1) << row.mModel;
        }
        EXPECT_EQ(block->controlLabel(), QString::fromLatin1(row.mLabel)) << row.mModel;
        EXPECT_EQ(block->getCCFormatValue(), row.mFormat) << row.mModel;
        EXPECT_EQ(block->controlVisible(), row.mVisible) << row.mModel;
        // The colour goes by the mapped control and not by the stored one. Under model 3 the ratio
        // maps to 45, which is blue, whereas the stored ratio, 8, would be cyan.
        const int colour =
            row.mVisible ? int(cSoftRotaryFunctionLookup::GetColourFromControlType(block->GetEffectiveControl())) : 0;
        EXPECT_EQ(block->colourDriver()->GetIntegerValue(), colour) << row.mModel;
    }

    // The same model twice changes nothing the second time.
    SendToEngine(kComp1, 0x1009, {9});
    ASSERT_TRUE(WaitUntil([&] { return block->GetCompressorType() == 9; }));
    Links();
    // Made once the first 9 has been fully dealt with, so it counts what the repeated message
    // causes and nothing else.
    QSignalSpy again(block, &cEastComponentBlock::rotaryDriverChanged);
    SendToEngine(kComp1, 0x1009, {9});
    Links();
    EXPECT_EQ(again.count(), 0);

    // A model byte beyond the ten, as a peer may send it to the watcher, maps to no control.
    block->GetCompTypeWatcher()->setValue(12);
    // The watcher was set directly on this thread, so the results can be read at once, without
    // waiting. The raw byte is kept as it came, and the mapping alone turns it into no control.
    EXPECT_EQ(block->GetCompressorType(), 12);
    EXPECT_EQ(block->GetEffectiveControl(), SRCT_UNUSED);
    EXPECT_EQ(block->rotaryDriver(), nullptr);
    EXPECT_FALSE(block->controlVisible());
    EXPECT_EQ(block->colourDriver()->GetIntegerValue(), 0);
}

// The two blocks are hidden for different reasons. Attack maps to no control under model 2, while
// hold is in no row of the look-up and passes through it unchanged, so the block itself has to tie
// hold to model 5.
TEST_F(cEastComponentBlockTest, AnAttackBlockUnderTheOptoModelAndHoldOutsideTheDuckerAreHidden)
{
    cEastComponentBlock* const attack = Make(Block(SRCT_COMP_ATTACK, SRBB_LOCKED, {INPUT_CHANNEL, 0}));
    cEastComponentBlock* const hold = Make(Block(SRCT_COMP_HOLD, SRBB_LOCKED, {INPUT_CHANNEL, 0}), 1);
    SendToEngine(kComp1, 0x1009, {2});
    // Each block has a watcher of its own, and the two may hear the model at different moments, so
    // both are waited for.
    ASSERT_TRUE(WaitUntil([&] { return attack->GetCompressorType() == 2 && hold->GetCompressorType() == 2; }));
    Links();
    EXPECT_EQ(attack->GetEffectiveControl(), SRCT_UNUSED);
    EXPECT_EQ(attack->rotaryDriver(), nullptr);
    EXPECT_FALSE(attack->controlVisible());
    EXPECT_FALSE(hold->controlVisible());

    SendToEngine(kComp1, 0x1009, {5});
    ASSERT_TRUE(WaitUntil([&] { return hold->GetCompressorType() == 5; }));
    Links();
    EXPECT_TRUE(hold->controlVisible());
    ASSERT_NE(hold->rotaryDriver(), nullptr);
    EXPECT_EQ(hold->controlLabel(), QStringLiteral("Hold"));
    // Attack was hidden under model 2 and comes back under model 5, which maps it to 6, the plain
    // attack control. A hidden block must keep its stored type for this to work.
    EXPECT_TRUE(attack->controlVisible());
    EXPECT_EQ(attack->controlLabel(), QStringLiteral("Attack"));
}

TEST_F(cEastComponentBlockTest, CompressorBlocksThatCannotWatchTheirModelStayUnlinked)
{
    // Follow mix: no watcher link, so no model is ever reported.
    cEastComponentBlock* const mixed = Make(Block(SRCT_COMP_THRESHOLD, SRBB_FOLLOW_MIX));
    // Make has already waited for all links, so 255 here means that no model is coming, not that
    // it is merely late.
    EXPECT_EQ(mixed->GetCompressorType(), 255);
    EXPECT_EQ(mixed->rotaryDriver(), nullptr);

    // An FX return has no compressor intermediate: nothing links and the trace says why.
    ChannelsFollow(Configuration(2, 1, 2, 1, 1, 1, 1, 1, nMixerConfig::eMainMixMode(0)));
    // Locked, unlike the block above, so the behaviour is one that can be linked; what stops it is
    // the channel type alone.
    cEastComponentBlock* const fxReturn = Make(Block(SRCT_COMP_THRESHOLD, SRBB_LOCKED, {FX_RETURN_CHANNEL, 0}));
    EXPECT_EQ(fxReturn->GetCompressorType(), 255);
    EXPECT_EQ(fxReturn->rotaryDriver(), nullptr);
    EXPECT_FALSE(fxReturn->controlVisible());
}

TEST_F(cEastComponentBlockTest, AGateBlockOnAMixChannelIsTracedAndLinksNothing)
{
    ChannelsFollow(Configuration(2, 1, 2, 1, 1, 1, 1, 1, nMixerConfig::eMainMixMode(0)));
    cEastComponentBlock* const block = Make(Block(SRCT_GATE_ATTACK, SRBB_LOCKED, {MONO_AUX_CHANNEL, 0}));
    // The text holds enumerator values: 1 is SRCT_GATE_ATTACK and 4 is MONO_AUX_CHANNEL.
    // Renumbering either enumeration changes this message. The control's own link and the gate
    // type watcher's fail separately, and each leaves its own trace.
    EXPECT_TRUE(mLog.HasErrorContaining("SoftRotaryControlType: 1  for ChannelStripType: 4 cant be linked"));
    EXPECT_TRUE(mLog.HasErrorContaining("Failed to link Gate Type Watcher: \"Le East Page 1 Gate Type Watcher\""));
    EXPECT_FALSE(block->controlVisible());
}

TEST_F(cEastComponentBlockTest, UnknownBehavioursAndControlTypesAreTracedAndLinkNothing)
{
    // Taken before the block is made, because other objects may subscribe to the gate's attack as
    // well; what matters is that the block adds nothing.
    const UWORD attackSubscribers = Subscribers(kGate1, 0x1004);
    cEastComponentBlock* const behaviour = Make(Block(SRCT_GATE_ATTACK, eBlockBehaviour(7)));
    EXPECT_TRUE(mLog.HasErrorContaining("AttemptToLink Unknown behaviour: 7"));
    EXPECT_EQ(Subscribers(kGate1, 0x1004), attackSubscribers);
    EXPECT_FALSE(behaviour->controlVisible());
    EXPECT_EQ(behaviour->colourDriver()->GetIntegerValue(), 0);

    // Index 1, as the first block still lives at index 0. Casting a number outside the enumeration
    // stands for a setup that holds a type this code does not know.
    cEastComponentBlock* const type = Make(Block(eControlType(99), SRBB_LOCKED), 1);
    EXPECT_TRUE(mLog.HasErrorContaining("Unknown soft rotary control type 99: nothing linked"));
    EXPECT_EQ(type->rotaryDriver(), nullptr);
    EXPECT_FALSE(type->permitted());
    EXPECT_EQ(type->colourDriver()->GetIntegerValue(), 0);
    EXPECT_TRUE(type->title().isEmpty());

    // A compressor block links its type watcher by behaviour too, so an unknown behaviour leaves
    // it without a model, and without a model it has no driver.
    cEastComponentBlock* const compressor = Make(Block(SRCT_COMP_GAIN, eBlockBehaviour(9)), 2);
    EXPECT_EQ(compressor->rotaryDriver(), nullptr);
    EXPECT_EQ(compressor->GetCompressorType(), 255);
}

TEST_F(cEastComponentBlockTest, APriorityBlockMovesItsLinkWithTheSelectionAndDropsItForAChannelThatCannotTakeIt)
{
    ChannelsFollow(Configuration(2, 1, 2, 1, 1, 1, 1, 1, nMixerConfig::eMainMixMode(0)));
    // The touch screen's own mixer manager subscribes to every priority as well: an input no block
    // links tells how many subscribers it keeps.
    const auto priority = [](int input) { return Subscribers("AutoMicMixer", UWORD(0x1066 + input)); };
    // A function and not a stored number, so the base count is read afresh at each comparison and
    // stays right if the other subscribers change along the way.
    const auto others = [&] { return priority(10); };
    // Selected before the block is made, so the block has to pick up the current selection by
    // itself, with no change signal to prompt it.
    mDialog->ChangeChannel(Channel(INPUT_CHANNEL, 2));
    cEastComponentBlock* const block = Make(Block(SRCT_AMM_PRIORITY, SRBB_FOLLOW_SEL));
    ASSERT_NE(block->rotaryDriver(), nullptr);
    EXPECT_TRUE(block->IsAMMLinked());
    // The parameter is the base plus the channel's number counted from 0: number 2 gives 0x1068.
    EXPECT_EQ(block->GetAMMParameter(), 0x1066 + 2);
    EXPECT_EQ(priority(2), others() + 1);
    EXPECT_EQ(block->title(), QStringLiteral("AMM Priority"));

    mDialog->ChangeChannel(Channel(INPUT_CHANNEL, 5));
    Links();
    EXPECT_TRUE(block->IsAMMLinked());
    EXPECT_EQ(block->GetAMMParameter(), 0x1066 + 5);
    // Both counts are needed. The new input gains one subscriber and the old one falls back to the
    // base; a link left behind would let one rotary move two inputs' priorities.
    EXPECT_EQ(priority(5), others() + 1);
    EXPECT_EQ(priority(2), others());

    // A mix cannot take a priority: the old link goes, nothing new is made.
    mDialog->ChangeChannel(Channel(MONO_AUX_CHANNEL, 0));
    Links();
    EXPECT_FALSE(block->IsAMMLinked());
    EXPECT_EQ(priority(5), others());
    EXPECT_FALSE(block->controlVisible());
    // The name still follows the selection although the control is hidden and unlinked.
    EXPECT_EQ(block->channelName(), Channel(MONO_AUX_CHANNEL, 0)->GetName());

    // Starts from the unlinked state, with no old link to remove, unlike the move from input 2 to
    // input 5.
    mDialog->ChangeChannel(Channel(INPUT_CHANNEL, 1));
    Links();
    EXPECT_TRUE(block->IsAMMLinked());
    EXPECT_EQ(block->GetAMMParameter(), 0x1066 + 1);
    EXPECT_EQ(priority(1), others() + 1);
}

// Losing the permission has to act in three places: the LED goes dark, the surface rotary stops
// being told values, and a write from the page is refused before it reaches the engine. Giving the
// permission back must undo this on the same block, without making it anew.
TEST_F(cEastComponentBlockTest, ARestrictedUserLosesTheLEDTheSurfaceRotaryAndTheRightToWrite)
{
    cEastComponentBlock* const block = Make(Block(SRCT_GATE_THRESHOLD, SRBB_LOCKED));
    cQtSignalSlotContinuousControllerDriver* const driver = block->rotaryDriver()->GetLinearDriver();
    // Sets a known value while writing is still allowed. It differs from the 0x7000 tried later,
    // so a refused write can be told from one that went through.
    driver->setNetworkValue(0x5000);
    ASSERT_TRUE(WaitUntil([&] {
        cSyscallMessagesPollLocker pollLock;
        auto* const gate = dynamic_cast<cGateIntermediate*>(nVXBoxTest::FindLocal(kGate1));
        return gate != nullptr && gate->GetValue(0x1001) == 0x5000;
    }));
    ASSERT_TRUE(WaitUntil([&] { return !Received(mRotaries, 1, 0x1002).empty(); }));

    // Another permission's change keeps the block as it is.
    QSignalSpy permitted(block, &cEastComponentBlock::permittedChanged);
    QSignalSpy colours(block, &cEastComponentBlock::rotaryColourChanged);
    Profiles()->SetCurrentUserPermission(nPermissions::INPUT_FILTERING, false);
    // Read without waiting: the permission change is signalled on this thread, so any reaction
    // would already have been counted.
    EXPECT_EQ(permitted.count(), 0);
    EXPECT_EQ(colours.count(), 0);

    Profiles()->SetCurrentUserPermission(nPermissions::INPUT_DYNAMICS, false);
    EXPECT_EQ(permitted.count(), 1);
    EXPECT_FALSE(block->permitted());
    EXPECT_EQ(block->colourDriver()->GetIntegerValue(), 0);
    // The order matters. Messages still under way are delivered first and then cleared; cleared
    // straight away, a late message about 0x5000 could arrive afterwards and look like a leak.
    Links();
    ClearReceived();
    // Remembered because the profile manager counts blocked actions for all its users; the write
    // below must add exactly one.
    const int blocked = Profiles()->GetNumberOfBlockedActions();
    driver->setNetworkValue(0x7000);
    EXPECT_EQ(driver->GetNetworkValue(), 0x5000);
    EXPECT_EQ(Profiles()->GetNumberOfBlockedActions(), blocked + 1);
    // Gives a message that should not have been sent the time to arrive. Without this wait the
    // checks for nothing received would pass too easily.
    Links();
    {
        cSyscallMessagesPollLocker pollLock;
        auto* const gate = dynamic_cast<cGateIntermediate*>(nVXBoxTest::FindLocal(kGate1));
        ASSERT_NE(gate, nullptr);
        EXPECT_EQ(gate->GetValue(0x1001), 0x5000u);
    }
    // The surface rotary is no longer told the value.
    EXPECT_TRUE(Received(mRotaries, 1, 0x1000).empty());

    Profiles()->SetCurrentUserPermission(nPermissions::INPUT_DYNAMICS, true);
    EXPECT_TRUE(block->permitted());
    EXPECT_EQ(block->colourDriver()->GetIntegerValue(), int(RGB_LED_YELLOW));
    // The same driver object as before the restriction: the permission is looked up at each write,
    // so the driver need not be made again for writing to work.
    driver->setNetworkValue(0x7000);
    EXPECT_EQ(driver->GetNetworkValue(), 0x7000);
    Profiles()->SetCurrentUserPermission(nPermissions::INPUT_FILTERING, true);
}

TEST_F(cEastComponentBlockTest, ASendBlockToAStereoAuxLabelsItAndFollowsItsName)
{
    ChannelsFollow(Configuration(2, 1, 2, 2, 1, 1, 1, 1, nMixerConfig::eMainMixMode(0)));
    cChannel* const aux = Channel(STEREO_AUX_CHANNEL, 0);
    ASSERT_NE(aux, nullptr);
    ASSERT_EQ(aux->GetChannelStripType(), STEREO_AUX_CHANNEL);
    // The arguments are source, FX unit and destination: input 1 sends to the first stereo aux,
    // and the unit's 0 plays no part in a send.
    cEastComponentBlock* const block =
        Make(Block(SRCT_SEND_LEVELS, SRBB_LOCKED, {INPUT_CHANNEL, 0}, 0, {STEREO_AUX_CHANNEL, 0}));
    ASSERT_NE(block->rotaryDriver(), nullptr);
    ASSERT_NE(block->GetSendData(), nullptr);
    EXPECT_TRUE(block->IsSendLinked());
    EXPECT_TRUE(block->controlVisible());
    EXPECT_TRUE(block->permitted());
    EXPECT_EQ(block->title(), QStringLiteral("Send"));
    // The key names one leg; the pair's first carries the name and takes the sends.
    cChannel* const first = aux->LeftHandSide() ? aux : aux->GetPairedChannel();
    ASSERT_NE(first, nullptr);
    // The label takes its number from the leg the key names, while the second label takes the name
    // from the pair's first leg. The two may be different channel objects.
    EXPECT_EQ(block->controlLabel(), cProjectUIUtility::GetChannelTypeShortName(STEREO_AUX_CHANNEL, true) +
                                         QLatin1Char(' ') + aux->GetChannelNumberString());
    EXPECT_EQ(block->controlLabel2(), first->GetName());
    // Asks the routing manager for the route to the first leg, with the main mix mode of the
    // current configuration, so the test does not repeat any parameter number.
    const sRoutingParams route = cRoutingManager::GetRoutingInfo(Channel(INPUT_CHANNEL, 0), first,
                                                                 mChannels->GetMixerConfiguration().mMainMixMode);
    // Zero would mean that there is no such send, and the subscriber check below would then look
    // at a meaningless parameter.
    ASSERT_NE(route.mLevelParam, 0);
    EXPECT_GE(Subscribers("Input Mixer", route.mLevelParam), 1);

    QSignalSpy labels(block, &cEastComponentBlock::controlLabel2Changed);
    first->SetName(QStringLiteral("Drums"));
    ASSERT_TRUE(WaitUntil([&] { return block->controlLabel2() == QStringLiteral("Drums"); }));
    EXPECT_GE(labels.count(), 1);
}

// Goes from aux to MIDI and back, since hiding is just half of it: the block must also link itself
// again when a usable mix returns, with nothing made anew by the test.
TEST_F(cEastComponentBlockTest, AFollowMixSendIsHiddenAndUnlinkedWhileTheMixIsAMIDIStrip)
{
    ChannelsFollow(Configuration(2, 1, 2, 1, 1, 1, 2, 1, nMixerConfig::eMainMixMode(0)));
    cChannel* const aux = Channel(MONO_AUX_CHANNEL, 0);
    cChannel* const midi = Channel(MIDI_CHANNEL, 0);
    ASSERT_NE(aux, nullptr);
    ASSERT_NE(midi, nullptr);
    // The source key is left at its default because a follow-mix block takes its channel from the
    // mix selection. The key given last is the send's destination.
    cEastComponentBlock* const block =
        Make(Block(SRCT_SEND_LEVELS, SRBB_FOLLOW_MIX, {}, 0, {MONO_MATRIX_CHANNEL, 0}));
    ASSERT_NE(block->GetSendData(), nullptr);

    // The holder's signal is emitted directly in place of a mix selection made on a screen.
    emit mHolder->MixChannelChanged(aux);
    Links();
    EXPECT_EQ(block->GetMixChannel(), aux);
    EXPECT_TRUE(block->IsSendLinked());
    EXPECT_TRUE(block->controlVisible());
    EXPECT_EQ(block->channelName(), aux->GetName());

    emit mHolder->MixChannelChanged(midi);
    Links();
    EXPECT_FALSE(block->IsSendLinked());
    EXPECT_FALSE(block->controlVisible());
    EXPECT_EQ(block->colourDriver()->GetIntegerValue(), 0);

    emit mHolder->MixChannelChanged(aux);
    Links();
    EXPECT_TRUE(block->IsSendLinked());
    EXPECT_TRUE(block->controlVisible());
    // The send is control type 12, whose colour is blue. The LED had been off, so this shows the
    // colour being restored along with the link.
    EXPECT_EQ(block->colourDriver()->GetIntegerValue(), int(RGB_LED_BLUE));
}

TEST_F(cEastComponentBlockTest, AFollowSelectedGateBlockShowsTheSelectedChannelsNameAndHearsOnlyItsRenames)
{
    cChannel* const second = Channel(INPUT_CHANNEL, 1);
    cChannel* const third = Channel(INPUT_CHANNEL, 2);
    mDialog->ChangeChannel(second);
    cEastComponentBlock* const block = Make(Block(SRCT_GATE_HOLD, SRBB_FOLLOW_SEL));
    EXPECT_EQ(block->GetSelectedChannel(), second);
    EXPECT_EQ(block->channelName(), second->GetName());
    EXPECT_TRUE(block->controlVisible());
    EXPECT_GE(Subscribers(kGate1, 0x1000), 1) << "the gate type watcher follows the selector";

    // A rename as the name manager tells a channel of it.
    const auto rename = [](cChannel* channel, const char* name) {
        // Passes the channel's own key, so the name is meant for this very channel. The call runs
        // on this thread, and the block's name can be read right after it.
        channel->UpdateName(channel->GetKey(), QString::fromLatin1(name));
    };
    rename(second, "Kick");
    EXPECT_EQ(block->channelName(), QStringLiteral("Kick"));
    // The third channel is not selected yet, so its new name must not show on the block.
    rename(third, "Snare");
    EXPECT_EQ(block->channelName(), QStringLiteral("Kick"));

    mDialog->ChangeChannel(third);
    Settle();
    EXPECT_EQ(block->GetSelectedChannel(), third);
    EXPECT_EQ(block->channelName(), third->GetName());
    // The channel that was left is renamed: had the block kept listening to it after the selection
    // moved, it would now show "Kick 2".
    rename(second, "Kick 2");
    EXPECT_EQ(block->channelName(), third->GetName());
    rename(third, "Snare 2");
    EXPECT_EQ(block->channelName(), QStringLiteral("Snare 2"));
}

TEST_F(cEastComponentBlockTest, APreampGainBlockSwitchesItsFormatWithThePad)
{
    cEastComponentBlock* const block = Make(Block(SRCT_PRE_GAIN, SRBB_FOLLOW_SEL));
    ASSERT_NE(block->GetPadListener(), nullptr);
    EXPECT_EQ(block->getCCFormatValue(), 1);
    QSignalSpy formats(block, &cEastComponentBlock::valueFormatChanged);
    // The listener is set by hand instead of through the engine's pad, so the change comes at once
    // and exactly one signal is expected.
    block->GetPadListener()->setValue(true);
    EXPECT_EQ(formats.count(), 1);
    EXPECT_EQ(block->getCCFormatValue(), 2);
    block->GetPadListener()->setValue(false);
    // Checked in both directions: the block goes back to format 1 when the pad is off, so the
    // format follows the pad's state and does not merely switch once.
    EXPECT_EQ(block->getCCFormatValue(), 1);
    EXPECT_EQ(block->controlLabel(), QStringLiteral("Gain"));
}

TEST_F(cEastComponentBlockTest, AnFXBlockIsTitledByItsUnitAndFollowsOnlyItsOwnUnit)
{
    // The unit counts from 0: 3 is titled "FX 4" here, is GetFXUnit(3) in the rack, and is "FX
    // Manager 04" in the engine.
    cEastComponentBlock* const block = Make(Block(SRCT_FX_PARAMETER_2, SRBB_LOCKED, {}, 3));
    EXPECT_EQ(block->title(), QStringLiteral("FX 4"));
    EXPECT_TRUE(block->isFXControl());
    // The empty rack uses no slot: empty label, value shown, hidden.
    EXPECT_TRUE(block->controlLabel().isEmpty());
    EXPECT_FALSE(block->hideFXValue());
    EXPECT_FALSE(block->controlVisible());
    EXPECT_EQ(block->rotaryDriver(), nullptr);

    cFXRack* const rack = mHolder->GetFXRack();
    ASSERT_NE(rack, nullptr);
    QSignalSpy drivers(block, &cEastComponentBlock::rotaryDriverChanged);
    // Whatever name the engine's slot gave its unit at the link, another unit changes nothing.
    const QString ownName = block->channelInfo();
    rack->GetFXUnit(1)->SetProgramType(3);
    rack->GetFXUnit(1)->SetProgramName(QStringLiteral("Other"));
    // Unit 1 changed both its program and its name, and the block of unit 3 must not have rebuilt
    // anything.
    EXPECT_EQ(drivers.count(), 0);
    EXPECT_EQ(block->channelInfo(), ownName);

    rack->GetFXUnit(3)->SetProgramName(QStringLiteral("Plate"));
    EXPECT_EQ(block->channelInfo(), QStringLiteral("Plate"));
    rack->GetFXUnit(3)->SetProgramType(3);
    Links();
    EXPECT_EQ(drivers.count(), 1);
    EXPECT_EQ(block->GetFXProgramType(), 3u);
    // The third slot of program 3, on the engine's fourth FX slot.
    const sJVFXCCParameter parameter = cFXSoftRotaryUtility::GetSoftRotaryFXParameter(3, 2);
    // Makes sure that program 3 really uses this slot. Otherwise the block would rightly have no
    // driver, and the checks below would fail for a misleading reason.
    ASSERT_TRUE(cFXSoftRotaryUtility::ParameterExists(parameter));
    ASSERT_NE(block->rotaryDriver(), nullptr);
    EXPECT_TRUE(block->controlVisible());
    EXPECT_FALSE(block->controlLabel().isEmpty());
    // The FX controls are types 48 to 53, each with a colour of its own. This third one is 50,
    // which is red.
    EXPECT_EQ(block->colourDriver()->GetIntegerValue(), int(RGB_LED_RED));
    // The same index is added to two bases: 0x1002 for the parameter's value and 0x104A for its
    // range, so one control needs two links to the slot.
    const UWORD index =
        cFXProgramDefine::GetParameterIndex(eJVFXProgramType(3), parameter.mType, parameter.mSubType);
    EXPECT_GE(Subscribers("FX Manager 04", UWORD(0x1002 + index)), 1);
    // The range then follows the engine's slot (which runs no program here), through the range link.
    EXPECT_GE(Subscribers("FX Manager 04", UWORD(0x104A + index)), 1);
    rack->GetFXUnit(3)->SetProgramType(0);
    Links();
    EXPECT_EQ(block->rotaryDriver(), nullptr);
    EXPECT_FALSE(block->controlVisible());

    // A destroyed block makes no driver on a later change.
    block->DestroyDriver();
    // Made after DestroyDriver, so signals from the destruction itself are not counted. The block
    // object still exists and may still hear the rack; it must just not build a driver any more.
    QSignalSpy after(block, &cEastComponentBlock::rotaryDriverChanged);
    rack->GetFXUnit(3)->SetProgramType(5);
    EXPECT_EQ(after.count(), 0);
    rack->GetFXUnit(3)->SetProgramType(0);
}

// A net object that only ends a link.
class cLinkEnd : public cNetObject
{
public:
    explicit cLinkEnd(const char* name) : cNetObject(name, 1) {}
    // Takes the object out of the registry before the base class is destroyed. The test for
    // IsRegistered lets an object that is already unregistered be destroyed too.
    ~cLinkEnd() override
    {
        if (IsRegistered())
        {
            Unregister();
        }
    }
};

TEST_F(cEastComponentBlockTest, ABuilderThatStaysBusyDelaysTheBlockOnlyABoundedTime)
{
    // Both ends and the block pointer are declared outside the locked scope, because the link is
    // completed, and then checked, only after the lock has been released.
    std::unique_ptr<cLinkEnd> source;
    std::unique_ptr<cLinkEnd> destination;
    cEastComponentBlock* block = nullptr;
    qint64 waited = 0;
    {
        // While this thread holds the message-poll lock the syscall thread delivers nothing, so the
        // builder's link under way waits for its find's answer and stays busy, as behind a peer that
        // never answers.
        cSyscallMessagesPollLocker pollLock;
        source = std::make_unique<cLinkEnd>("Busy Builder Link Source");
        destination = std::make_unique<cLinkEnd>("Busy Builder Link Destination");
        sParameterLinkingCommand command;
        // The paths are arrays of fixed size; snprintf cuts a name that is too long and always
        // ends it with a zero.
        std::snprintf(command.mSourcePath, sizeof(command.mSourcePath), "%s", source->GetName());
        std::snprintf(command.mDestinationPath, sizeof(command.mDestinationPath), "%s", destination->GetName());
        command.mSourceParameter = 0x1000;
        command.mDestinationParameter = 0x1000;
        ASSERT_TRUE(gSystemBuilder->AddLinkCommandToList(command, false));
        // The precondition of the whole test: with an idle builder the constructor would have
        // nothing to wait for, and the times below would mean nothing.
        ASSERT_TRUE(gSystemBuilder->IsBusy());
        QElapsedTimer elapsed;
        elapsed.start();
        // Made with new instead of Make, which ends by waiting for all links. Under the lock held
        // here the builder cannot go on, so that wait could not succeed.
        block = new cEastComponentBlock(0, *mDialog, Block(SRCT_GATE_DEPTH, SRBB_LOCKED), nullptr);
        waited = elapsed.elapsed();
    }
    // Make was bypassed, so the block is entered by hand; TearDown then destroys its driver and
    // deletes it.
    mBlocks.push_back(block);
    // The 50 ms below the limit allow for coarse timers. The upper bound of five times the limit
    // is wide enough for a loaded machine, yet still shows that the constructor gives up waiting.
    EXPECT_GE(waited, cEastComponentBlock::kBuilderWaitMilliseconds - 50);
    EXPECT_LT(waited, cEastComponentBlock::kBuilderWaitMilliseconds * 5);
    // Noted, and no error: the block's links are made in their turn.
    EXPECT_EQ(mLog.Count("System builder still busy after"), 1u);
    EXPECT_FALSE(mLog.HasErrorContaining("System builder still busy after"));
    Links();
    EXPECT_TRUE(block->controlVisible());
    EXPECT_EQ(source->GetNumberOfInformListItems(0x1000), 1) << "the link under way is made once the builder goes on";
    // Held while the two ends unregister. The explicit resets are needed: this lock is declared
    // last and so is destroyed first, and without them the ends would be destroyed after it had
    // been released.
    cSyscallMessagesPollLocker pollLock;
    source.reset();
    destination.reset();
}
} // namespace
