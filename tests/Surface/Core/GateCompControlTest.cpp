// The gate/compressor rotary controls on a real registry and system builder,
// against a scripted channel selector: which control each position takes for
// each gate and compressor type, the details of every control type, links
// that change only with the control type, values through the compressor
// models' lookups, and the bank's twelve named controls.
#include "Common/StageBox/PeakLimiter76InputLookup.h"
#include "Surface/Core/Bands/GateCompControl.h"
#include "Surface/Core/BankSwitcher.h"
#include "Surface/Core/BankSwitcherManager.h"
#include "tests/Surface/Core/FullSurfaceBanks.h"
#include "tests/Support/RecordedMessages.h"
#include "tests/Support/SilentPublisher.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace nGateComp;

namespace
{
// The row the fixture gives to GATE_COMP_CONTROLS. Any other row number in these tests stands for
// a row that does not belong to the controls.
constexpr UBYTE kRow = 2;
// Has to reach the highest selector method scanned below, 0x1074, which lies 116 above 0x1000.
constexpr UWORD kSelectorParameters = 200;

// Keeps each state and value update in arrival order with its row, so a test can check both what
// was shown and which rows were told. The last argument of both updates is dropped.
class cRecordingRotary : public cStripListenerRotary
{
public:
    explicit cRecordingRotary(cStripListenerRotaryInterface* controller)
        : cStripListenerRotary(0, controller, nullptr, nullptr)
    {
    }
    // An empty state is recorded as well, because a row being told it has no control is part of
    // what the tests check.
    void UpdateRotaryState(UBYTE row, tRotaryState state, bool) override { mStates.push_back({row, state}); }
    void UpdateRotaryValue(UBYTE row, UWORD value, bool) override { mValues.push_back({row, value}); }
    std::vector<std::pair<UBYTE, tRotaryState>> mStates;
    std::vector<std::pair<UBYTE, UWORD>> mValues;
};

class cGateCompControlTest : public cRegistryWithBuilderFixture
{
protected:
    // The base fixture goes first because gSystemBuilder is used right after it. The manager gets
    // its row function before a test builds any control, and the selector exists by then, so links
    // find their target on the first try.
    void SetUp() override
    {
        cRegistryWithBuilderFixture::SetUp();
        gSystemBuilder->SetRetryTimeLimit(0);
        mManager = std::make_unique<cBankSwitcherManager>();
        mManager->SetRotaryRow(kRow, nRotaryMode::GATE_COMP_CONTROLS, {});
        mSelector = std::make_unique<cSilentPublisher>("Control Surface Channel Selector 01", kSelectorParameters);
        DeliverAll();
    }
    // Tears down in reverse order of use: the rotaries hold pointers to the controls and the
    // controls a pointer to the manager, so each holder goes before what it points to. The base
    // fixture ends last.
    void TearDown() override
    {
        mRotaries.clear();
        mControls.clear();
        mManager.reset();
        mSelector.reset();
        cRegistryWithBuilderFixture::TearDown();
    }
    // Builds a control for one position and keeps it in mControls. The number in the name grows
    // with the count, 100 for the first and 101 for the second, so no two share a name. The
    // returned reference survives later calls, since a growing vector moves only the owning
    // pointers.
    cGateCompControl& Control(UBYTE position)
    {
        const std::string name = "Gate Comp Control " + std::to_string(mControls.size() + 100);
        mControls.push_back(std::make_unique<cGateCompControl>(name.c_str(), 1, position, mManager.get()));
        return *mControls.back();
    }
    cRecordingRotary& Rotary(cGateCompControl& control)
    {
        mRotaries.push_back(std::make_unique<cRecordingRotary>(&control));
        return *mRotaries.back();
    }
    // Plays a message from the selector straight into one control, then delivers everything that
    // follows from it, such as a changed link, so the caller can check the result at once.
    void Send(cGateCompControl& control, UWORD method, const QByteArray& data)
    {
        Deliver(kLocalConnection, mSelector->GetHandle(), control.GetHandle(), method, data);
        DeliverAll();
    }
    // The selector methods that have a subscriber, from those the details table names.
    std::vector<UWORD> LinkedMethods() const
    {
        std::vector<UWORD> linked;
        // Walks upwards, so the result is sorted and can be compared directly with an ascending
        // list. The bounds enclose the table's methods, which run from 0x1022 to 0x1074.
        for (UWORD method = 0x1020; method <= 0x1074; ++method)
        {
            // The two type methods are left out because their links do not depend on the control
            // type; only links that follow the type are wanted here.
            if (method != cGateCompControl::kSelectorGateTypeMethod &&
                method != cGateCompControl::kSelectorCompTypeMethod && mSelector->GetNumberOfInformListItems(method) > 0)
            {
                linked.push_back(method);
            }
        }
        return linked;
    }

    // The controls are handed this as a raw pointer, so it has to outlive them.
    std::unique_ptr<cBankSwitcherManager> mManager;
    // Stands in for the channel selector the controls follow.
    std::unique_ptr<cSilentPublisher> mSelector;
    std::vector<std::unique_ptr<cGateCompControl>> mControls;
    std::vector<std::unique_ptr<cRecordingRotary>> mRotaries;
};

TEST(GateCompControlTables, EachPositionTakesItsControlForEachGateAndCompressorType)
{
    // One row per gate type and one column per position. Column 0 has no control in any type.
    const eControlType gate[4][6] = {
        {NO_CONTROL, GATE_THRESHOLD, GATE_DEPTH, GATE_ATTACK, GATE_HOLD, GATE_RELEASE},
        {NO_CONTROL, GATE_THRESHOLD, GATE_DEPTH, GATE_ATTACK, GATE_HOLD, GATE_RELEASE},
        {NO_CONTROL, GATE_UPPER_THRESHOLD, GATE_LOWER_THRESHOLD, GATE_DEPTH, GATE_ATTACK, GATE_RELEASE},
        {NO_CONTROL, GATE_SE_THRESHOLD, GATE_DEPTH, NO_CONTROL, NO_CONTROL, NO_CONTROL},
    };
    // One row per compressor type. Column 0 is position 6 of the bank, so column 2 is position 8.
    const eControlType comp[10][6] = {
        {NO_CONTROL, COMP_THRESHOLD, COMP_RATIO, COMP_GAIN_0_18, COMP_ATTACK, COMP_RELEASE},
        {NO_CONTROL, COMP_THRESHOLD, COMP_RATIO, COMP_GAIN_0_18, COMP_ATTACK, COMP_RELEASE},
        {NO_CONTROL, COMP_THRESHOLD, COMP_OPTO_RATIO, COMP_GAIN_18_18, NO_CONTROL, NO_CONTROL},
        {NO_CONTROL, COMP_16T_THRESHOLD, COMP_16T_RATIO, COMP_16T_GAIN, NO_CONTROL, NO_CONTROL},
        {NO_CONTROL, COMP_THRESHOLD, COMP_16VU_RATIO, COMP_GAIN_18_18, NO_CONTROL, NO_CONTROL},
        {NO_CONTROL, COMP_THRESHOLD, COMP_DEPTH, COMP_ATTACK, COMP_HOLD, COMP_RELEASE},
        {NO_CONTROL, COMP_A76_INPUT, NO_CONTROL, COMP_A76_OUTPUT, COMP_A76_ATTACK, COMP_A76_RELEASE},
        {NO_CONTROL, COMP_MIGHTY_THRESHOLD, COMP_MIGHTY_RELEASE, COMP_GAIN_18_18, NO_CONTROL, NO_CONTROL},
        {NO_CONTROL, COMP_LEVEL_AMP_GAIN, COMP_LEVEL_AMP_R37, COMP_LEVEL_AMP_PEAK, NO_CONTROL, NO_CONTROL},
        {NO_CONTROL, COMP_BUS_THRESHOLD, COMP_BUS_RATIO, COMP_BUS_ATTACK, COMP_BUS_RELEASE, COMP_BUS_GAIN},
    };
    // Type 6, for example, runs with gate type 6 % 4 = 2: position 1 gives GATE_UPPER_THRESHOLD
    // and position 7 gives COMP_A76_INPUT.
    for (UBYTE type = 0; type < 10; ++type)
    {
        for (UBYTE position = 0; position < 6; ++position)
        {
            // The other side's type never matters.
            EXPECT_EQ(ControlTypeFor(position, type % 4, type), gate[type % 4][position]) << int(type);
            // Positions 0 to 5 belong to the gate and 6 to 11 to the compressor, hence the offset
            // of 6.
            EXPECT_EQ(ControlTypeFor(UBYTE(position + 6), type % 4, type), comp[type][position]) << int(type);
        }
    }
    // Unknown types and positions have no control.
    EXPECT_EQ(ControlTypeFor(1, 4, 0), NO_CONTROL);
    // Ten is one past the last compressor type, and position 12 below is one past the last
    // position.
    EXPECT_EQ(ControlTypeFor(7, 0, 10), NO_CONTROL);
    EXPECT_EQ(ControlTypeFor(12, 0, 0), NO_CONTROL);
}

TEST(GateCompControlTables, EveryControlTypeHasItsMethodRangeColourAndStepKind)
{
    struct sRow
    {
        UWORD mMethod;
        UWORD mMinimum;
        UWORD mMaximum;
        eRGBLEDColours mColour;
        bool mDiscrete;
        bool mLookup;
    };
    constexpr auto M = RGB_LED_MAGENTA, G = RGB_LED_GREEN, C = RGB_LED_CYAN, Y = RGB_LED_YELLOW, R = RGB_LED_RED,
                   B = RGB_LED_BLUE;
    // The row index is the number of the control type, so a type inserted in the middle of the
    // enumeration shifts every row after it. Several types share a method, such as 0x1058 in rows
    // 11 to 14, so a method alone does not identify a type. For the rows with a lookup, the range
    // counts table indices and not selector values.
    const sRow table[36] = {
        {0, 0, 0xFFFF, RGB_LED_OFF, false, false},
        {0x1022, 0x278B, 0x7F79, M, false, false},  {0x1023, 0x5D18, 0x8BA3, G, false, false},
        {0x1028, 0x5D18, 0x9BE8, C, false, false},  {0x1024, 0x3800, 0x8C00, Y, false, false},
        {0x1027, 0x8000, 0xBC00, R, false, false},  {0x1025, 0x3A2C, 0x8C00, C, false, false},
        {0x1026, 0x3800, 0x89D4, B, false, false},  {0x1025, 0x4800, 0x8C00, C, false, false},
        {0x1051, 0x2261, 0x7F79, M, false, false},  {0x1052, 0x6D5C, 0x92A5, Y, false, false},
        {0x1058, 0, 40, C, true, false},            {0x1058, 0, 40, C, true, false},
        {0x1058, 0, 40, B, true, false},            {0x1058, 0, 40, C, true, false},
        {0x1056, 0x5200, 0x9200, G, false, false},  {0x105A, 0x8000, 0x9200, R, false, false},
        {0x105A, 0x6E00, 0x9200, R, false, false},  {0x1063, 0x5D18, 0x9BE8, C, false, false},
        {0x1062, 0x8000, 0xBC00, R, false, false},  {0x1056, 0x5200, 0x9200, R, false, false},
        {0x105A, 0x6E00, 0x9200, G, false, false},  {0x1068, 0, 126, Y, false, true},
        {0x1069, 0, 126, R, false, true},           {0x1065, 0, 126, M, false, true},
        {0x1066, 0, 126, Y, false, true},           {0x106B, 0, 120, G, false, true},
        {0x106C, 0, 126, Y, false, true},           {0x1070, 0, 100, R, false, false},
        {0x106F, 0, 100, G, false, false},          {0x106D, 0, 31, C, false, false},
        {0x1071, 0, 120, R, false, false},          {0x1074, 0, 3, C, true, false},
        {0x1072, 0, 5, M, true, false},             {0x1073, 0, 4, Y, true, false},
        {0x105A, 0x7B00, 0x8F00, G, false, false},
    };
    for (int type = 0; type < 36; ++type)
    {
        const sControlDetails details = cGateCompControl::GetControlDetails(eControlType(type));
        EXPECT_EQ(details.mControlType, eControlType(type));
        EXPECT_EQ(details.mMethod, table[type].mMethod) << type;
        EXPECT_EQ(details.mMinimum, table[type].mMinimum) << type;
        EXPECT_EQ(details.mMaximum, table[type].mMaximum) << type;
        EXPECT_EQ(details.mColour, table[type].mColour) << type;
        EXPECT_EQ(details.mDiscrete, table[type].mDiscrete) << type;
        // Only the presence of a lookup is checked here; the values that pass through one are
        // checked in the lookup test.
        EXPECT_EQ(details.mLookup != nullptr, table[type].mLookup) << type;
        // A new control starts at its minimum, which is why an untouched gate threshold reads
        // 0x3800 in later tests.
        EXPECT_EQ(details.mInitialValue, table[type].mMinimum) << type;
    }
    // A number past the last type falls back to the details of NO_CONTROL instead of reading
    // beyond the table.
    const sControlDetails outside = cGateCompControl::GetControlDetails(eControlType(36));
    EXPECT_EQ(outside.mControlType, NO_CONTROL);
    EXPECT_EQ(outside.mMaximum, 0xFFFF);
    EXPECT_EQ(outside.mMethod, 0);
}

TEST_F(cGateCompControlTest, LinksFollowTheControlTypeAndChangeOnlyWhenItDoes)
{
    struct sStep
    {
        const char* mLabel;
        UWORD mTypeParameter;
        UBYTE mType;
        std::vector<UWORD> mLinked;
    };
    // Position 8 is compressor column 2, the ratio for type 0. Positions 0 and 6 have no control
    // in any type, so they must never add a link.
    cGateCompControl& gateThreshold = Control(1);
    cGateCompControl& compRatio = Control(8);
    cGateCompControl& gateNone = Control(0);
    cGateCompControl& compNone = Control(6);
    DeliverAll();
    EXPECT_EQ(LinkedMethods(), (std::vector<UWORD>{0x1024, 0x1058})) << "built with gate and compressor type 0";

    // The steps build on each other: a step changes one type and the other keeps its last value.
    // In the third step the gate is still type 2, so 0x1025 stays while 0x1058 goes.
    const sStep steps[] = {
        {"gate to ducker keeps the threshold", cGateCompControl::GATE_TYPE_PARAMETER, 1, {0x1024, 0x1058}},
        {"dual expander: upper threshold", cGateCompControl::GATE_TYPE_PARAMETER, 2, {0x1025, 0x1058}},
        {"amplifier 76 leaves position 8 without control", cGateCompControl::COMP_TYPE_PARAMETER, 6, {0x1025}},
        {"opto: the ratio again", cGateCompControl::COMP_TYPE_PARAMETER, 2, {0x1025, 0x1058}},
        {"source expander shares the upper threshold's method", cGateCompControl::GATE_TYPE_PARAMETER, 3,
         {0x1025, 0x1058}},
    };
    for (const sStep& step : steps)
    {
        // CreateAssignments was not called on these controls, so a type is handed to each of them
        // by hand.
        for (cGateCompControl* control : {&gateThreshold, &compRatio, &gateNone, &compNone})
        {
            Send(*control, step.mTypeParameter, Bytes({step.mType}));
        }
        EXPECT_EQ(LinkedMethods(), step.mLinked) << step.mLabel;
        for (UWORD method : step.mLinked)
        {
            // Exactly one subscriber shows that a relink removes the old link and that an
            // unchanged method is not linked twice. The last step moves from 0x1025 to 0x1025 and
            // must still count one.
            EXPECT_EQ(mSelector->GetNumberOfInformListItems(method), 1) << step.mLabel << " " << method;
        }
    }
    // The method stayed the same in the last step, yet the control type still has to move on to
    // the new one.
    EXPECT_EQ(gateThreshold.GetDetails().mControlType, GATE_SE_THRESHOLD);
    EXPECT_EQ(gateNone.GetDetails().mControlType, NO_CONTROL);
    EXPECT_EQ(compNone.GetDetails().mControlType, NO_CONTROL);
    // Without a control there is no value link, so nothing subscribes to the control's own value
    // either.
    EXPECT_EQ(compNone.GetNumberOfInformListItems(cGateCompControl::VALUE_PARAMETER), 0);
}

TEST_F(cGateCompControlTest, ATypeChangeRefreshesEveryRowAndTheEnquiryLinksBothTypes)
{
    cGateCompControl& control = Control(9);
    // This is the call that links the types. Position 9 depends on the compressor type alone, but
    // both types are linked.
    control.CreateAssignments();
    DeliverAll();
    EXPECT_EQ(mSelector->GetNumberOfInformListItems(cGateCompControl::kSelectorGateTypeMethod), 1);
    EXPECT_EQ(mSelector->GetNumberOfInformListItems(cGateCompControl::kSelectorCompTypeMethod), 1);
    EXPECT_EQ(control.GetNumberOfInformListItems(cGateCompControl::GATE_TYPE_PARAMETER), 0) << "one way";

    cRecordingRotary& rotary = Rotary(control);
    // Drops whatever came when the rotary was attached, so the count below covers the type change
    // only.
    rotary.mStates.clear();
    // Position 9 is compressor column 3, which type 9 fills with COMP_BUS_ATTACK.
    Send(control, cGateCompControl::COMP_TYPE_PARAMETER, Bytes({9}));
    // An assertion, because the checks below index into the list.
    ASSERT_EQ(rotary.mStates.size(), 6u);
    for (UBYTE row = 0; row < 6; ++row)
    {
        EXPECT_EQ(rotary.mStates[row].first, row);
        // Rows with another function are told as well, but with an empty state.
        EXPECT_EQ(rotary.mStates[row].second.has_value(), row == kRow) << int(row);
    }
    const sRotaryState& state = *rotary.mStates[kRow].second;
    EXPECT_EQ(state.mMinimum, 0);
    EXPECT_EQ(state.mMaximum, 5);
    EXPECT_TRUE(state.mDeltaMode) << "a discrete control";
    EXPECT_EQ(state.mColour, RGB_LED_MAGENTA);
    // The display type is the first gate/compressor display plus the control type's number, so
    // both enumerations must keep the same order.
    EXPECT_EQ(state.mDisplayType, nChannelLCD::ROTARY_TYPE_GATE_COMP_FIRST + COMP_BUS_ATTACK);
}

TEST_F(cGateCompControlTest, LookupControlsShowIndicesAndSendTableEntriesClampedToTheLookupsEnd)
{
    const cPeakLimiter76InputLookup lookup;
    cGateCompControl& control = Control(7);
    Send(control, cGateCompControl::COMP_TYPE_PARAMETER, Bytes({6}));
    ASSERT_EQ(control.GetDetails().mControlType, COMP_A76_INPUT);
    // The turns below name no source rotary, so this listener stands for one that only follows the
    // control.
    cRecordingRotary& other = Rotary(control);

    // A selector value between two entries shows the index the lookup gives.
    const UWORD between = UWORD(lookup.GetEntry(40) + 1);
    Send(control, cGateCompControl::VALUE_PARAMETER, Word(between));
    // The expected index comes from the lookup itself, so the test does not fix which neighbour is
    // chosen.
    EXPECT_EQ(control.GetValue(), lookup.GetIndex(between));
    ASSERT_FALSE(other.mValues.empty());
    EXPECT_EQ(other.mValues.back(), std::make_pair(kRow, UWORD(lookup.GetIndex(between))));

    struct sTurn
    {
        UWORD mIndex;
        UWORD mShown;
    };
    // The last index is 126 and larger ones are clamped to it. 0x1234 shows that the clamp comes
    // before any narrowing to a byte: its low byte alone, 0x34, would give 52.
    const sTurn turns[] = {{0, 0}, {63, 63}, {126, 126}, {127, 126}, {255, 126}, {0x1234, 126}};
    for (const sTurn& turn : turns)
    {
        // Empties the selector's record, so the check below sees only this turn.
        TakeParameters(*mSelector);
        control.SurfaceRotaryValue(kRow, turn.mIndex, nullptr);
        DeliverAll();
        EXPECT_EQ(control.GetValue(), turn.mShown) << turn.mIndex;
        // One message goes out, holding the table entry of the clamped index. A turn to 127
        // therefore sends entry 126.
        EXPECT_EQ(DataOf(TakeParameters(*mSelector), 0x1068),
                  std::vector<QByteArray>{Word(lookup.GetEntry(UBYTE(turn.mShown)))})
            << turn.mIndex;
    }

    // A linear control sends the value itself.
    cGateCompControl& threshold = Control(1);
    DeliverAll();
    TakeParameters(*mSelector);
    // 0x5000 lies inside the gate threshold's range of 0x3800 to 0x8C00 and the type has no
    // lookup, so it passes through unchanged.
    threshold.SurfaceRotaryValue(kRow, 0x5000, nullptr);
    DeliverAll();
    EXPECT_EQ(DataOf(TakeParameters(*mSelector), 0x1024), std::vector<QByteArray>{Word(0x5000)});
}

TEST_F(cGateCompControlTest, TurnsOnRowsOfAnotherFunctionAndShortMessagesChangeNothing)
{
    cGateCompControl& control = Control(1);
    DeliverAll();
    TakeParameters(*mSelector);
    // Row 0 was not given the gate and compressor function, so the turn must neither change the
    // value nor send anything.
    control.SurfaceRotaryValue(0, 0x5000, nullptr);
    DeliverAll();
    EXPECT_EQ(control.GetValue(), 0x3800);
    EXPECT_TRUE(TakeParameters(*mSelector).empty());
    EXPECT_FALSE(control.GetRotaryState(0).has_value());
    EXPECT_FALSE(control.GetRotaryColour(0).has_value());
    EXPECT_EQ(control.GetRotaryColour(kRow), std::optional<eRGBLEDColours>(RGB_LED_YELLOW));

    struct sCase
    {
        UWORD mMethod;
        QByteArray mData;
    };
    // A value needs two bytes and gets one; a type needs one byte and gets none.
    const sCase cases[] = {{cGateCompControl::VALUE_PARAMETER, Bytes({0x50})},
                           {cGateCompControl::GATE_TYPE_PARAMETER, QByteArray()},
                           {cGateCompControl::COMP_TYPE_PARAMETER, QByteArray()}};
    for (const sCase& c : cases)
    {
        // The message has to be delivered inside the capture, because the error is traced when the
        // control handles it.
        const std::string errors = CaptureErrors([&] { Send(control, c.mMethod, c.mData); });
        EXPECT_TRUE(Contains(errors, "Short message")) << c.mMethod << ": " << errors;
        EXPECT_EQ(control.GetValue(), 0x3800);
        EXPECT_EQ(control.GetDetails().mControlType, GATE_THRESHOLD);
    }
}

TEST_F(cGateCompControlTest, EachBankMakesTwelveNamedControlsAndBindsThemToTheSelectedChannelsSide)
{
    // This surface brings its own manager, separate from the fixture's, while the selector its
    // controls link to is still the fixture's mSelector.
    cFullSurfaceBanks surface;
    ASSERT_TRUE(surface.mFolder.isValid());
    std::unique_ptr<cBankSwitcherManager>& manager = surface.mManager;
    for (UBYTE bank = 0; bank < 2; ++bank)
    {
        const cBankSwitcher& switcher = *manager->GetBankSwitcher(bank);
        for (UBYTE index = 0; index < 12; ++index)
        {
            ASSERT_NE(switcher.GetGateCompControl(index), nullptr);
            // The number is the bank's first strip plus the index, so it continues across a bank's
            // twelve controls.
            EXPECT_EQ(std::string(switcher.GetGateCompControl(index)->GetName()),
                      "Gate Comp Control " + std::to_string(switcher.GetFirstStrip() + index));
            EXPECT_EQ(switcher.GetGateCompControl(index)->GetPosition(), index);
        }
        EXPECT_EQ(switcher.GetGateCompControl(12), nullptr);
    }
    DeliverAll();
    // Building the banks links no types; that waits for the initial enquiry to complete.
    EXPECT_EQ(mSelector->GetNumberOfInformListItems(cGateCompControl::kSelectorGateTypeMethod), 0);
    manager->InitialEnquiryComplete(nullptr);
    DeliverAll();
    // Twelve controls of the left bank take both types; the gate threshold and compressor ratio of type 0 link.
    EXPECT_EQ(mSelector->GetNumberOfInformListItems(cGateCompControl::kSelectorGateTypeMethod), 12);
    EXPECT_EQ(mSelector->GetNumberOfInformListItems(cGateCompControl::kSelectorCompTypeMethod), 12);
    // Of the twelve positions only position 1 uses 0x1024 while the gate type is 0.
    EXPECT_EQ(mSelector->GetNumberOfInformListItems(0x1024), 1);
    // The name is a reference to surface.mManager, so this ends the surface's manager and its
    // controls ahead of the rest of the surface.
    manager.reset();
}
} // namespace
