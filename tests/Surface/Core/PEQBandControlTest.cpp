// The PEQ rotary controls on a real registry and system builder: the control
// table (ranges, kinds, colours, the channel selector's parameters), which
// controls a band type leaves relevant, what the channel selector's messages
// and a turned rotary reach, the banks' twelve named controls each, and the
// refusal of short or impossible messages.
#include "Surface/Core/Bands/PEQBandControl.h"
#include "Surface/Core/BankSwitcher.h"
#include "Surface/Core/BankSwitcherManager.h"
#include "tests/Surface/Core/FullSurfaceBanks.h"
#include "tests/Support/RecordedMessages.h"
#include "tests/Support/SilentPublisher.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// Rows count from 0, so this is the fourth. The tests expect the PEQ function here and on no other
// row until they change a row themselves.
constexpr UBYTE kPEQRow = 3;
// Must reach past the highest method the tests look up. Methods start at 0x1000 = 4096, so 4172 is
// parameter 76 and needs a count of at least 77.
constexpr UWORD kSelectorParameters = 80;

// A rotary position that records what its controller tells it.
class cRecordingRotary : public cStripListenerRotary
{
public:
    explicit cRecordingRotary(cStripListenerRotaryInterface* controller)
        : cStripListenerRotary(0, controller, nullptr, nullptr)
    {
    }
    // One call as the rotary heard it. mState tells the two calls apart: true for a state, where
    // mValue is just 0, and false for a value, where mRotaryState is empty. An empty mRotaryState
    // with mState true is a real message: the row has nothing to show.
    struct sTold
    {
        UBYTE mRow;
        bool mState;
        tRotaryState mRotaryState;
        UWORD mValue;
        bool mDisplayOnly;
    };
    // Both overrides append to the same list, so a test sees states and values in the order they
    // came.
    void UpdateRotaryState(UBYTE row, tRotaryState state, bool displayOnly) override
    {
        mTold.push_back({row, true, state, 0, displayOnly});
    }
    void UpdateRotaryValue(UBYTE row, UWORD value, bool displayOnly) override
    {
        mTold.push_back({row, false, std::nullopt, value, displayOnly});
    }
    // Hands over what was told and leaves the list empty, so the next check sees only later calls.
    // Tests also call it right after binding, to drop anything told by then.
    std::vector<sTold> Take()
    {
        std::vector<sTold> told;
        told.swap(mTold);
        return told;
    }
    std::vector<sTold> mTold;
};

class cPEQBandControlTest : public cRegistryWithBuilderFixture
{
protected:
    void SetUp() override
    {
        cRegistryWithBuilderFixture::SetUp();
        gSystemBuilder->SetRetryTimeLimit(0);
        // The default rotary rows: row 3 is the PEQ controls' only row.
        mManager = std::make_unique<cBankSwitcherManager>();
        // A control built with selector 1 links to the first of these and one built with 2 to the
        // second, so the selector number is one more than the index in mSelectors.
        for (const char* name : {"Control Surface Channel Selector 01", "Control Surface Channel Selector 02"})
        {
            mSelectors.push_back(std::make_unique<cSilentPublisher>(name, kSelectorParameters));
        }
        DeliverAll();
    }
    // Each object goes before what it points at: rotaries hold their control, controls hold the
    // manager. The base class comes last, after every object made here is gone.
    void TearDown() override
    {
        mRotaries.clear();
        mControls.clear();
        mManager.reset();
        mSelectors.clear();
        cRegistryWithBuilderFixture::TearDown();
    }
    // The number in the name grows with the list, so a test's controls are called "PEQ Band
    // Control 100", 101 and so on and never share a name. The reference stays good when more
    // controls are added, because the vector moves the owning pointers and not the controls.
    cPEQBandControl& Control(UBYTE index, UBYTE selector = 1)
    {
        const std::string name = "PEQ Band Control " + std::to_string(mControls.size() + 100);
        mControls.push_back(std::make_unique<cPEQBandControl>(name.c_str(), selector, index, mManager.get()));
        return *mControls.back();
    }
    // Binds a new recorder to the control. One control may have several, as the test of a turned
    // rotary needs.
    cRecordingRotary& Rotary(cPEQBandControl& control)
    {
        mRotaries.push_back(std::make_unique<cRecordingRotary>(&control));
        return *mRotaries.back();
    }
    // Delivers straight to the control, so CreateAssignments need not have run. The sender is the
    // first selector whichever one the control was built with.
    void Send(cPEQBandControl& control, UWORD method, const QByteArray& data)
    {
        Deliver(kLocalConnection, mSelectors[0]->GetHandle(), control.GetHandle(), method, data);
    }

    std::unique_ptr<cBankSwitcherManager> mManager;
    // Stand in for the channel selectors the controls follow.
    std::vector<std::unique_ptr<cSilentPublisher>> mSelectors;
    std::vector<std::unique_ptr<cPEQBandControl>> mControls;
    std::vector<std::unique_ptr<cRecordingRotary>> mRotaries;
};

TEST_F(cPEQBandControlTest, EachControlStartsAtItsTableRangeAndShowsItsKindOnlyOnPEQRows)
{
    struct sRow
    {
        UWORD mMinimum;
        UWORD mMaximum;
        nChannelLCD::eChannelRotaryType mType;
        eRGBLEDColours mColour;
    };
    constexpr auto G = nChannelLCD::ROTARY_TYPE_PEQ_BAND_GAIN;
    constexpr auto W = nChannelLCD::ROTARY_TYPE_PEQ_BAND_WIDTH;
    constexpr auto F = nChannelLCD::ROTARY_TYPE_PEQ_BAND_FREQUENCY;
    // Each line is a band and holds gain, width and frequency in that order, so index = band * 3 +
    // kind: index 7 is the width of the third band. The gain range lies evenly round 0x8000, with
    // 0xF00 on either side.
    const sRow table[12] = {
        {0x7100, 0x8F00, G, RGB_LED_RED}, {0, 6144, W, RGB_LED_YELLOW}, {10699, 26007, F, RGB_LED_GREEN},
        {0x7100, 0x8F00, G, RGB_LED_RED}, {0, 6144, W, RGB_LED_YELLOW}, {14420, 36707, F, RGB_LED_GREEN},
        {0x7100, 0x8F00, G, RGB_LED_RED}, {0, 6144, W, RGB_LED_YELLOW}, {32098, 54709, F, RGB_LED_GREEN},
        {0x7100, 0x8F00, G, RGB_LED_RED}, {0, 6144, W, RGB_LED_YELLOW}, {41314, 56622, F, RGB_LED_GREEN},
    };
    for (UBYTE index = 0; index < 12; ++index)
    {
        const cPEQBandControl& control = Control(index);
        const tRotaryState state = control.GetRotaryState(kPEQRow);
        ASSERT_TRUE(state.has_value()) << int(index);
        EXPECT_EQ(state->mMinimum, table[index].mMinimum) << int(index);
        EXPECT_EQ(state->mMaximum, table[index].mMaximum) << int(index);
        // The value starts at the bottom of the range and not in its middle: a gain begins at
        // 0x7100, not at 0x8000.
        EXPECT_EQ(state->mValue, table[index].mMinimum) << int(index);
        EXPECT_FALSE(state->mLevelType);
        EXPECT_FALSE(state->mDeltaMode);
        EXPECT_EQ(state->mColour, table[index].mColour) << int(index);
        EXPECT_EQ(state->mDisplayType, table[index].mType) << int(index);
        EXPECT_EQ(control.GetRotaryColour(kPEQRow), std::optional<eRGBLEDColours>(table[index].mColour));
        // Row 6 lies beyond the six rows a refresh covers, so this also checks that a row past the
        // end gives nothing.
        for (UBYTE row : {0, 1, 2, 4, 5, 6})
        {
            EXPECT_FALSE(control.GetRotaryState(row).has_value()) << int(index) << " row " << int(row);
            EXPECT_FALSE(control.GetRotaryColour(row).has_value()) << int(index) << " row " << int(row);
        }
    }
    // A row given the PEQ function shows the controls there too.
    mManager->SetRotaryRow(0, nRotaryMode::PEQ_CONTROLS, {});
    // The control made before the change answers for row 0 at once: the row's function is looked
    // up at each call and not kept from construction.
    EXPECT_TRUE(mControls[0]->GetRotaryState(0).has_value());
}

TEST_F(cPEQBandControlTest, TheBandTypeDecidesWhichControlsOfBandsOneAndFourAreRelevant)
{
    // Gain: all but the pass types 3 and 4; width: the bell 0 only; frequency: always.
    const bool gain[8] = {true, true, true, false, false, true, true, true};
    // Bands count from 0 here, so these are bands one and four, with control indexes 0 to 2 and 9
    // to 11.
    for (UBYTE band : {0, 3})
    {
        cPEQBandControl& gainControl = Control(UBYTE(band * 3));
        cPEQBandControl& widthControl = Control(UBYTE(band * 3 + 1));
        cPEQBandControl& frequencyControl = Control(UBYTE(band * 3 + 2));
        for (int type = 0; type < 8; ++type)
        {
            // Each control keeps its own band type, so all three have to be sent it.
            for (cPEQBandControl* control : {&gainControl, &widthControl, &frequencyControl})
            {
                Send(*control, cPEQBandControl::BAND_TYPE_PARAMETER, Bytes({type}));
                EXPECT_EQ(control->GetBandType(), type);
            }
            EXPECT_EQ(gainControl.BandIsRelevantToBandType(), gain[type]) << "type " << type;
            // An irrelevant control has no state even on a row with the PEQ function. For type 3
            // the gain shows nothing on row 3 while the frequency control is still relevant.
            EXPECT_EQ(gainControl.GetRotaryState(kPEQRow).has_value(), gain[type]) << "type " << type;
            EXPECT_EQ(widthControl.BandIsRelevantToBandType(), type == 0) << "type " << type;
            EXPECT_TRUE(frequencyControl.BandIsRelevantToBandType()) << "type " << type;
        }
    }
}

TEST_F(cPEQBandControlTest, TheLinksTakeTheSelectorsBandTypeRangeAndValueAndOnlyTheValueGoesBack)
{
    // A zero range or band type means the case expects no such link, and the check is skipped. In
    // these cases a range belongs to the frequency controls (indexes 2, 8 and 11), and a band type
    // to the controls of bands one (4171) and four (4172).
    struct sCase
    {
        UBYTE mIndex;
        UWORD mValue;
        UWORD mRange;
        UWORD mBandType;
    };
    const sCase cases[] = {{0, 4152, 0, 4171}, {2, 4151, 4153, 4171}, {4, 4155, 0, 0},
                           {8, 4161, 4163, 0}, {10, 4165, 0, 4172},   {11, 4166, 4168, 4172}};
    for (const sCase& c : cases)
    {
        cPEQBandControl& control = Control(c.mIndex, 2);
        control.CreateAssignments();
        DeliverAll();
        const cSilentPublisher& selector = *mSelectors[1];
        // Exactly one, since no two cases share a value method, although the controls of earlier
        // cases stay alive and linked.
        EXPECT_EQ(selector.GetNumberOfInformListItems(c.mValue), 1) << int(c.mIndex);
        if (c.mRange != 0)
        {
            EXPECT_EQ(selector.GetNumberOfInformListItems(c.mRange), 1) << int(c.mIndex);
        }
        if (c.mBandType != 0)
        {
            // At least one and not exactly one: indexes 0 and 2 both follow 4171, and 10 and 11
            // both follow 4172, so the second of each pair finds the first already listed.
            EXPECT_GE(selector.GetNumberOfInformListItems(c.mBandType), 1) << int(c.mIndex);
        }
        // The one subscriber is the selector, which takes turned values back. Range and band type
        // have none, so they flow from selector to control only.
        EXPECT_EQ(control.GetNumberOfInformListItems(cPEQBandControl::VALUE_PARAMETER), 1) << int(c.mIndex);
        EXPECT_EQ(control.GetNumberOfInformListItems(cPEQBandControl::RANGE_PARAMETER), 0) << int(c.mIndex);
        EXPECT_EQ(control.GetNumberOfInformListItems(cPEQBandControl::BAND_TYPE_PARAMETER), 0) << int(c.mIndex);
    }
    EXPECT_EQ(mSelectors[0]->GetNumberOfInformListItems(4152), 0) << "the other bank's selector is not linked";
}

TEST_F(cPEQBandControlTest, SelectorMessagesReachTheBindingsOnPEQRowsAndTheValueIsKeptAsReceived)
{
    cPEQBandControl& control = Control(2);
    cRecordingRotary& rotary = Rotary(control);
    rotary.Take();

    // Index 2 starts with the range 10699 to 26007, so 60000 is well above its maximum.
    Send(control, cPEQBandControl::VALUE_PARAMETER, Word(60000));
    EXPECT_EQ(control.GetValue(), 60000) << "not clamped to the range";
    std::vector<cRecordingRotary::sTold> told = rotary.Take();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].mRow, kPEQRow);
    EXPECT_FALSE(told[0].mState);
    EXPECT_EQ(told[0].mValue, 60000);

    // Two words, minimum first and then maximum.
    Send(control, cPEQBandControl::RANGE_PARAMETER, Word(11000) + Word(25000));
    EXPECT_EQ(control.GetRangeMinimum(), 11000);
    EXPECT_EQ(control.GetRangeMaximum(), 25000);
    told = rotary.Take();
    ASSERT_EQ(told.size(), 6u) << "every row is refreshed";
    for (UBYTE row = 0; row < 6; ++row)
    {
        EXPECT_EQ(told[row].mRow, row);
        EXPECT_TRUE(told[row].mState);
        // The other five rows are told an empty state, so a rotary there learns that it has
        // nothing to show.
        EXPECT_EQ(told[row].mRotaryState.has_value(), row == kPEQRow);
    }
    EXPECT_EQ(told[kPEQRow].mRotaryState->mMinimum, 11000);

    // Away from the PEQ function the value is still kept, and shown nowhere.
    mManager->SetRotaryRow(kPEQRow, nRotaryMode::PAN_BALANCE, {});
    Send(control, cPEQBandControl::VALUE_PARAMETER, Word(12345));
    EXPECT_EQ(control.GetValue(), 12345);
    // Covers the row change as well as the value: neither of them tells the rotary anything.
    EXPECT_TRUE(rotary.Take().empty());
}

TEST_F(cPEQBandControlTest, ATurnOnARelevantPEQRowGoesToTheSelectorAndTheOtherBindings)
{
    cPEQBandControl& gain = Control(0);
    cPEQBandControl& frequency = Control(2);
    gain.CreateAssignments();
    frequency.CreateAssignments();
    DeliverAll();
    cRecordingRotary& moved = Rotary(gain);
    cRecordingRotary& other = Rotary(gain);
    moved.Take();
    other.Take();
    // Drops what linking and binding sent to the selector, so the next take holds just the effect
    // of the turn.
    TakeParameters(*mSelectors[0]);

    // The turned rotary is passed along so that the control can tell it from its other bindings.
    // It gets a display-only update, while the other gets a full one with the same value.
    gain.SurfaceRotaryValue(kPEQRow, 0x8200, &moved);
    EXPECT_EQ(gain.GetValue(), 0x8200);
    EXPECT_EQ(DataOf(TakeParameters(*mSelectors[0]), 4152), std::vector<QByteArray>{Word(0x8200)});
    std::vector<cRecordingRotary::sTold> told = moved.Take();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_TRUE(told[0].mDisplayOnly) << "the turned rotary only updates its display";
    told = other.Take();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_FALSE(told[0].mDisplayOnly);
    EXPECT_EQ(told[0].mValue, 0x8200);

    // A turn on a row of another function sends nothing.
    gain.SurfaceRotaryValue(0, 0x7800, &moved);
    // The old value shows that the turn was refused altogether, not merely kept from the selector.
    EXPECT_EQ(gain.GetValue(), 0x8200);
    EXPECT_TRUE(TakeParameters(*mSelectors[0]).empty());

    // A low-pass band 1: its gain takes no turn, its frequency still does.
    Send(gain, cPEQBandControl::BAND_TYPE_PARAMETER, Bytes({3}));
    Send(frequency, cPEQBandControl::BAND_TYPE_PARAMETER, Bytes({3}));
    TakeParameters(*mSelectors[0]);
    gain.SurfaceRotaryValue(kPEQRow, 0x7800, &moved);
    EXPECT_EQ(gain.GetValue(), 0x8200);
    // A turn may come without a rotary to name as its source. 20000 lies inside the frequency
    // range of 10699 to 26007.
    frequency.SurfaceRotaryValue(kPEQRow, 20000, nullptr);
    EXPECT_EQ(DataOf(TakeParameters(*mSelectors[0]), 4151), std::vector<QByteArray>{Word(20000)});
}

TEST_F(cPEQBandControlTest, ShortOrImpossibleSelectorMessagesAreTracedAndChangeNothing)
{
    struct sCase
    {
        const char* mLabel;
        UWORD mMethod;
        QByteArray mData;
        const char* mTrace;
    };
    // The first three are each too short: one byte of a two-byte value, three bytes of a four-byte
    // range, and no byte for the band type. The last two are long enough but impossible: a minimum
    // above its maximum, and type 8, one past the highest type, 7.
    const sCase cases[] = {
        {"short value", cPEQBandControl::VALUE_PARAMETER, Bytes({0x80}), "Short message 0x1000"},
        {"short range", cPEQBandControl::RANGE_PARAMETER, Bytes({0, 1, 2}), "Short message 0x1001"},
        {"empty band type", cPEQBandControl::BAND_TYPE_PARAMETER, QByteArray(), "Short message 0x1002"},
        {"range upside down", cPEQBandControl::RANGE_PARAMETER, Word(30000) + Word(20000), "range 30000 to 20000"},
        {"no such band type", cPEQBandControl::BAND_TYPE_PARAMETER, Bytes({8}), "band type 8 refused"},
    };
    cPEQBandControl& control = Control(2);
    cRecordingRotary& rotary = Rotary(control);
    rotary.Take();
    for (const sCase& c : cases)
    {
        const std::string errors = CaptureErrors([&] { Send(control, c.mMethod, c.mData); });
        EXPECT_TRUE(Contains(errors, c.mTrace)) << c.mLabel << ": " << errors;
        // These are the starting values of index 2. One control serves all the cases, so a change
        // let through by one of them would show in the later ones too.
        EXPECT_EQ(control.GetValue(), 10699) << c.mLabel;
        EXPECT_EQ(control.GetRangeMinimum(), 10699) << c.mLabel;
        EXPECT_EQ(control.GetRangeMaximum(), 26007) << c.mLabel;
        EXPECT_EQ(control.GetBandType(), 0) << c.mLabel;
        EXPECT_TRUE(rotary.Take().empty()) << c.mLabel;
    }
}

TEST_F(cPEQBandControlTest, EachBankMakesTwelveControlsNumberedFromItsFirstStripAndLinksThemAtTheEnquiry)
{
    cFullSurfaceBanks surface;
    ASSERT_TRUE(surface.mFolder.isValid());
    // A reference to the surface's own manager, not the fixture's mManager, so the reset at the
    // end destroys the one that owns these banks.
    std::unique_ptr<cBankSwitcherManager>& manager = surface.mManager;
    for (UBYTE bank = 0; bank < 2; ++bank)
    {
        const cBankSwitcher& switcher = *manager->GetBankSwitcher(bank);
        for (UBYTE index = 0; index < 12; ++index)
        {
            // The number is the bank's first strip plus the index: with a first strip of 13, index
            // 4 would be "PEQ Band Control 17".
            EXPECT_EQ(std::string(switcher.GetPEQBandControl(index)->GetName()),
                      "PEQ Band Control " + std::to_string(switcher.GetFirstStrip() + index));
            EXPECT_EQ(switcher.GetPEQBandControl(index)->GetIndex(), index);
        }
        // Index 12 is one past the last control and gives null.
        EXPECT_EQ(switcher.GetPEQBandControl(12), nullptr);
    }
    DeliverAll();
    EXPECT_EQ(mSelectors[1]->GetNumberOfInformListItems(4152), 0) << "no link before the enquiry";
    manager->InitialEnquiryComplete(nullptr);
    DeliverAll();
    // Methods from the first, second and fourth bands. One subscriber on each selector means that
    // each bank follows its own: had both banks linked to the same selector, it would count two
    // and the other none.
    for (const UWORD method : {4150, 4151, 4152, 4155, 4166, 4167, 4168})
    {
        EXPECT_EQ(mSelectors[0]->GetNumberOfInformListItems(method), 1) << method;
        EXPECT_EQ(mSelectors[1]->GetNumberOfInformListItems(method), 1) << method;
    }
    // Takes the banks and their controls down while the selectors they are linked to still exist.
    manager.reset();
}
} // namespace
