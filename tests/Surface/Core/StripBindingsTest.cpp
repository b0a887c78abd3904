// The bindings between the bank controls and what they show: a change on a
// controller reaches every binding that shows it (the originating one only
// updates its display), a control's action reaches the controller with its
// binding as origin, and a new controller's whole state is pulled at once.
// Banks talk to stand-ins for the surface's fader and rotary drivers, found
// by name through the registry and the system builder.
#include "JVNet/Core/FaderLookup.h"
#include "Surface/Core/Strips/BankControls.h"
#include "Surface/Core/Strips/ChannelStripControl.h"
#include "tests/Support/RecordedMessages.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
// A controller that behaves as a strip does: it stores what the controls do and fans it out.
class cFakeStrip : public cStripListenerRotaryInterface,
                   public cStripListenerSwitchesInterface,
                   public cStripListenerFaderInterface,
                   public cStripListenerChannelInterface
{
public:
    // Rows start out empty, so a binding that asks about a row no test has filled gets a state
    // with nothing in it. SetUp of the rotary fixture connects its bindings in exactly that
    // condition.
    tRotaryState GetRotaryState(UBYTE row) const override { return mRotaries[row]; }
    // The row's state is dereferenced without a check, so a test must fill the row before it
    // delivers a turn to it. The value is stored as received, with no clamping, so what a test
    // reads back from mRotaries is exactly what the bank worked out.
    void SurfaceRotaryValue(UBYTE row, UWORD value, cStripListenerRotary* origin) override
    {
        mRotaries[row]->mValue = value;
        UpdateRotaryValue(origin, row, value);
    }
    // A null origin spares no binding, so a mode change is shown by every rotary on that row,
    // unlike a turn.
    void NewRotaryMode(UBYTE row) override { UpdateRotaryState(nullptr, row, mRotaries[row]); }

    bool IsMuted() const override { return mMuted; }
    bool IsPAFLd() const override { return false; }
    bool IsMutedByDCA() const override { return false; }
    bool GetMixLEDOn() const override { return false; }
    bool IsStereo() const override { return false; }
    bool GetOnIcon() const override { return mOnIcon; }
    bool GetPreIcon() const override { return false; }
    bool GetInDCAGroup() const override { return false; }
    bool GetAMMInputActive() const override { return false; }
    bool GetSafeIcon() const override { return false; }
    // The origin is ignored and UpdateMuted takes none, so the binding that was pressed hears the
    // new mute as well. The switches test relies on this: the LED of the pressed position lights
    // through this fan-out.
    void SurfaceMute(bool on, cStripListenerSwitches*) override
    {
        mMuted = on;
        UpdateMuted(on);
    }
    void SurfacePAFL(bool, cStripListenerSwitches*) override {}
    void SurfaceMix(bool, cStripListenerSwitches*) override {}
    void SurfaceMixAssign(cStripListenerSwitches*) override {}

    tFaderState GetFaderState(eFaderType type) const override { return mFaders[type]; }
    // The move is only recorded and fanned out; mFaders keeps its old value. A binding that
    // connects after a move therefore pulls the original 0x8000 again, not the moved value.
    void SurfaceFader(eFaderType type, UWORD value, UWORD raw, cStripListenerFader* origin) override
    {
        mMoves.push_back({type, value, raw});
        UpdateFaderValue(origin, type, value, true);
    }
    void NoSendsOnFadersChanged(eFaderType type) override { UpdateFaderState(nullptr, type, mFaders[type]); }
    // The first number is the position for an upward reset, the second for a downward one. 196 is
    // also where the stored level of 0x8000 sits, so a reset upwards lands where connecting put
    // the fader.
    tResetValues ResetValues() const override { return sResetValues{196, 0}; }

    // The number 3 is what the connect test looks for on the display, to tell a pulled strip key
    // from a default one.
    sChannelStripKey GetChannelStrip() const override { return {MONO_GROUP_CHANNEL, 3}; }
    sChannelStripKey GetMixChannelStrip() const override { return {MAIN_CHANNEL, 0}; }
    // Left and right differ on purpose of the checks: a display with its left peak lit has been
    // given this strip's state.
    bool IsPeakingLeft() const override { return true; }
    bool IsPeakingRight() const override { return false; }
    bool IsPeaking() const override { return true; }
    void SelectMixChannel(sChannelStripKey, UBYTE) override {}

    // One call of SurfaceFader, holding both the value after the fader law and the raw position it
    // came from.
    struct sMove
    {
        eFaderType mType;
        UWORD mValue;
        UWORD mRaw;
    };
    tRotaryState mRotaries[kNumberOfRotaryRows] = {};
    // Indexed by eFaderType. The channel fader has a state whose third number, 0x8000, is the
    // level shown; the sends entry is empty, so unless a test fills it the channel fader is the
    // active one.
    tFaderState mFaders[2] = {sFaderState{0x5800, 0x8A00, 0x8000, true, true}, std::nullopt};
    bool mMuted = false;
    bool mOnIcon = true;
    std::vector<sMove> mMoves;
};

constexpr UWORD kDriverPosition = 0x1000;

// Two banks of two faders each, with a recorder in place of every motor. Recorders 0 and 1 belong
// to bank A and 2 and 3 to bank B, so fader f of bank B is recorder f + 2. All faders start on the
// placeholder controller until a test calls SetController.
class cStripBindingsTest : public cRegistryWithBuilderFixture
{
protected:
    void SetUp() override
    {
        cRegistryWithBuilderFixture::SetUp();
        for (int i = 0; i < 2; ++i)
        {
            mDisplaysA.push_back(std::make_unique<cDisplayADriver>("A"));
            mDisplaysB.push_back(std::make_unique<cDisplayADriver>("B"));
            mDisplayPointersA[i] = mDisplaysA.back().get();
            mDisplayPointersB[i] = mDisplaysB.back().get();
        }
        // Stand-ins for the motor fader drivers of positions 1, 2, 13 and 14.
        for (const char* name : {"Control Surface Motor Fader 01", "Control Surface Motor Fader 02",
                                 "Control Surface Motor Fader 13", "Control Surface Motor Fader 14"})
        {
            mDrivers.push_back(MakeRecorder(name, 1));
        }
        // The 0 here and the 12 for the other bank are offsets counted from zero, while driver
        // names count from one: offset 0 leads to faders 01 and 02, offset 12 to faders 13 and 14.
        mBankA = std::make_unique<cBankFader>("Test Left Bank Faders", LEFT_BANK, &mDummyFader, mDisplayPointersA,
                                              2, 0, 6, nullptr);
        mBankB = std::make_unique<cBankFader>("Test Right Bank Faders", RIGHT_BANK, &mDummyFader, mDisplayPointersB,
                                              2, 12, 6, nullptr);
        // The drivers are looked up by name, so the recorders above have to exist before the banks
        // make their assignments, and DeliverAll then lets the resulting messages arrive.
        mBankA->CreateAssignments();
        mBankB->CreateAssignments();
        DeliverAll();
        // Drops what the linking itself sent, so that the first PositionsAt in a test sees only
        // what that test caused.
        for (auto& driver : mDrivers)
        {
            TakeParameters(*driver);
        }
    }
    void TearDown() override
    {
        // The banks go first, while the drivers, the registry and mStrip are all still alive.
        // mStrip is the last member and so is destroyed first; a bank left to the destructor would
        // outlive the strip its bindings point to.
        mBankA.reset();
        mBankB.reset();
        mDrivers.clear();
        cRegistryWithBuilderFixture::TearDown();
    }
    // The positions a driver stand-in was sent since the last look.
    std::vector<UWORD> PositionsAt(size_t driver)
    {
        std::vector<UWORD> positions;
        // Taking the parameters also empties the recorder, which is why tests call PositionsAt and
        // ignore the result when they only want to forget earlier traffic.
        for (const QByteArray& data : DataOf(TakeParameters(*mDrivers[driver]), kDriverPosition))
        {
            // Positions arrive high byte first. The casts to UBYTE matter because char may be
            // signed: 196 comes as 00 C4, and C4 taken as a signed char would be -60 and spoil the
            // combined word.
            positions.push_back(UWORD((UBYTE(data[0]) << 8) | UBYTE(data[1])));
        }
        return positions;
    }
    // Plays the part of a motor driver reporting a movement by hand. The driver index picks only
    // the sender's handle; the fader index, counted within the bank, picks the method. The payload
    // is raw bytes so that malformed messages can be sent too.
    void MoveFader(size_t driver, const cBankFader& bank, UWORD fader, const QByteArray& data)
    {
        Deliver(kLocalConnection, mDrivers[driver]->GetHandle(), bank.GetHandle(), UWORD(kDriverPosition + fader),
                data);
    }

    cDummyFaderController mDummyFader;
    std::vector<std::unique_ptr<cDisplayADriver>> mDisplaysA;
    std::vector<std::unique_ptr<cDisplayADriver>> mDisplaysB;
    // Plain pointers into the vectors above, in the form the bank constructors take. The vectors
    // keep ownership, so the displays must live as long as the banks.
    cDisplayADriver* mDisplayPointersA[2] = {};
    cDisplayADriver* mDisplayPointersB[2] = {};
    std::vector<std::unique_ptr<cRecordingObject>> mDrivers;
    std::unique_ptr<cBankFader> mBankA;
    std::unique_ptr<cBankFader> mBankB;
    cFakeStrip mStrip;
};

TEST_F(cStripBindingsTest, AFaderMovedOnOneBankMovesTheOtherBankShowingTheSameStrip)
{
    mBankA->SetController(0, &mStrip);
    mBankB->SetController(0, &mStrip);
    // One binding from each bank; the second connection adds to the first rather than replacing
    // it.
    EXPECT_EQ(mStrip.GetNumberOfFaderBindings(), 2u);
    // Connecting pulled the state: 0 dB sits at the law's position 196 on both.
    EXPECT_EQ(PositionsAt(0), std::vector<UWORD>{196});
    EXPECT_EQ(PositionsAt(2), std::vector<UWORD>{196});

    // The whole round trip runs inside this call: bank A turns position 150 into a value through
    // the fader law, the strip records it and fans it out with bank A's binding as origin, and
    // bank B drives its motor.
    MoveFader(0, *mBankA, 0, Word(150));
    // Exactly one move: the position sent to the other bank's motor must not come back to the
    // strip as a second movement, or two linked banks would keep answering each other.
    ASSERT_EQ(mStrip.mMoves.size(), 1u);
    EXPECT_EQ(mStrip.mMoves[0].mType, CHANNEL_FADER);
    EXPECT_EQ(mStrip.mMoves[0].mValue, kFaderLaw.mEntries[150]);
    EXPECT_EQ(mStrip.mMoves[0].mRaw, 150);
    EXPECT_EQ(PositionsAt(2), std::vector<UWORD>{150}) << "the other bank follows";
    EXPECT_TRUE(PositionsAt(0).empty()) << "the moved fader is not driven back";
    // The origin skips only its motor. Its display must still follow, since the hand moved the
    // fader but nothing else tells the display the new level.
    EXPECT_EQ(mDisplaysA[0]->GetShown().mFaderValue, kFaderLaw.mEntries[150]);
    EXPECT_EQ(mDisplaysB[0]->GetShown().mFaderValue, kFaderLaw.mEntries[150]);
    EXPECT_TRUE(PositionsAt(1).empty() && PositionsAt(3).empty()) << "other positions untouched";
}

TEST_F(cStripBindingsTest, TheActiveFaderPrefersSendsUnlessHiddenAndIgnoresMovesWithNoState)
{
    // The two states offered by the strip, whether sends are hidden, and which fader should then
    // answer. mActive is not looked at when mHasActive is false.
    struct sCase
    {
        const char* mLabel;
        tFaderState mChannel;
        tFaderState mSend;
        bool mHide;
        bool mHasActive;
        eFaderType mActive;
    };
    const sFaderState level{0x5800, 0x8A00, 0x8000, true, true};
    const sFaderState send{0x5800, 0x8A00, 0x7000, true, true};
    const sCase cases[] = {
        {"a send is offered", level, send, false, true, SENDS_ON_FADER},
        {"sends hidden", level, send, true, true, CHANNEL_FADER},
        {"no send (a DCA)", level, std::nullopt, false, true, CHANNEL_FADER},
        {"no state (the strip with no type)", std::nullopt, std::nullopt, false, false, CHANNEL_FADER},
    };
    for (const sCase& c : cases)
    {
        cFakeStrip strip;
        strip.mFaders[CHANNEL_FADER] = c.mChannel;
        strip.mFaders[SENDS_ON_FADER] = c.mSend;
        mBankA->SetController(0, &strip);
        mBankA->GetBinding(0)->SetHideSendsOnFaders(c.mHide);
        EXPECT_EQ(mBankA->GetBinding(0)->HasActiveFader(), c.mHasActive) << c.mLabel;
        // Forgets the position that connecting sent, so the checks after the move see only the
        // answer to the move.
        PositionsAt(0);
        MoveFader(0, *mBankA, 0, Word(100));
        if (c.mHasActive)
        {
            EXPECT_EQ(mBankA->GetBinding(0)->GetActiveFaderType(), c.mActive) << c.mLabel;
            ASSERT_EQ(strip.mMoves.size(), 1u) << c.mLabel;
            EXPECT_EQ(strip.mMoves[0].mType, c.mActive) << c.mLabel;
            EXPECT_TRUE(PositionsAt(0).empty()) << c.mLabel << ": the moved fader is not driven back";
        }
        else
        {
            // With no state there is no fader to move, so the strip hears nothing and the display
            // stays at 0.
            EXPECT_TRUE(strip.mMoves.empty()) << c.mLabel;
            EXPECT_EQ(mDisplaysA[0]->GetShown().mFaderValue, 0) << c.mLabel;
            // Moving nothing, it goes back to rest.
            EXPECT_EQ(PositionsAt(0), std::vector<UWORD>{0}) << c.mLabel;
        }
        // The strip lives only for this pass of the loop, so the bank must let go of it before it
        // is destroyed. Clearing the hide flag as well gives the next case the same starting
        // point.
        mBankA->SetController(0, &mDummyFader);
        mBankA->GetBinding(0)->SetHideSendsOnFaders(false);
    }
}

TEST_F(cStripBindingsTest, TheResetKeySendsAMovedFaderToItsResetPositionInTheDirectionItMoved)
{
    mBankA->SetController(0, &mStrip);
    // Gives the reset a known position to compare with. Connecting left the fader at 196, and from
    // there the next move to 120 would count as downwards; from 100 it counts as upwards.
    MoveFader(0, *mBankA, 0, Word(100));
    PositionsAt(0);
    mBankA->ResetButtonPressed(true);
    MoveFader(0, *mBankA, 0, Word(120));
    EXPECT_EQ(PositionsAt(0), std::vector<UWORD>{196}) << "moved up";
    // The strip is told the reset position and not the 120 where the hand was, so the level and
    // the motor agree.
    EXPECT_EQ(mStrip.mMoves.back().mRaw, 196);
    // The fader now stands at 196, so 50 is a downward move and leads to the second reset
    // position, 0.
    MoveFader(0, *mBankA, 0, Word(50));
    EXPECT_EQ(PositionsAt(0), std::vector<UWORD>{0}) << "moved down";
    const size_t moves = mStrip.mMoves.size();
    // Once the key is released a move is an ordinary one again: 77 reaches the strip unchanged and
    // the motor is left alone.
    mBankA->ResetButtonPressed(false);
    MoveFader(0, *mBankA, 0, Word(77));
    EXPECT_TRUE(PositionsAt(0).empty());
    EXPECT_EQ(mStrip.mMoves.size(), moves + 1);
    EXPECT_EQ(mStrip.mMoves.back().mRaw, 77);
}

TEST_F(cStripBindingsTest, AShortOrOutOfRangeFaderMessageIsTracedAndDropped)
{
    mBankA->SetController(0, &mStrip);
    // A position needs two bytes, so one byte and none are both too short. The trace must name the
    // bank, which is how a maintainer finds the sender's target.
    const std::string errors = CaptureErrors([&] {
        MoveFader(0, *mBankA, 0, Bytes({7}));
        MoveFader(0, *mBankA, 0, QByteArray());
    });
    EXPECT_TRUE(mStrip.mMoves.empty());
    EXPECT_TRUE(Contains(errors, "Test Left Bank Faders")) << errors;
    // Fader 5 does not exist on a two-fader bank: no binding is reached.
    MoveFader(0, *mBankA, 5, Word(100));
    EXPECT_TRUE(mStrip.mMoves.empty());
    // Still the 196 pulled on connecting, so neither the short messages nor the one for a missing
    // fader touched the stored position.
    EXPECT_EQ(mBankA->GetCurrentFaderValue(0), 196);
}

TEST_F(cStripBindingsTest, AGEQResetSendsTheFaderToItsDownResetPosition)
{
    mBankA->SetController(0, &mStrip);
    MoveFader(0, *mBankA, 0, Word(100));
    PositionsAt(0);
    // Works without the reset key and without a direction: it takes the downward position straight
    // away, drives the motor there and reports it to the strip as a move.
    mBankA->ResetGEQFader(0);
    EXPECT_EQ(PositionsAt(0), std::vector<UWORD>{0});
    EXPECT_EQ(mStrip.mMoves.back().mRaw, 0);
    EXPECT_EQ(mStrip.mMoves.back().mValue, kFaderLaw.mEntries[0]);
    EXPECT_EQ(mBankA->GetCurrentFaderValue(0), 0);

    // The placeholder has no reset positions: nothing moves.
    const UWORD before = mBankA->GetCurrentFaderValue(1);
    // Fader 1 was never given a strip, so it is still on the placeholder.
    mBankA->ResetGEQFader(1);
    EXPECT_TRUE(PositionsAt(1).empty());
    EXPECT_EQ(mBankA->GetCurrentFaderValue(1), before);
    const size_t moves = mStrip.mMoves.size();
    // Index 2 is one past the end of a two-fader bank; it must be traced and must not reach any
    // binding.
    const std::string errors = CaptureErrors([&] { mBankA->ResetGEQFader(2); });
    EXPECT_TRUE(Contains(errors, "Test Left Bank Faders")) << errors;
    EXPECT_EQ(mStrip.mMoves.size(), moves);
}

TEST_F(cStripBindingsTest, ANewSubscriberOfAFaderIsSentItsStoredPosition)
{
    // A bank not linked to its drivers yet: nothing has moved it.
    cBankFader bank("Test Unlinked Bank Faders", LEFT_BANK, &mDummyFader, mDisplayPointersA, 2, 0, 6, nullptr);
    auto newcomer = MakeRecorder("Test Fader Newcomer", cBankFader::kNumberOfParameters);
    const UWORD second = cBankFader::FIRST_POSITION_PARAMETER + 1;
    Subscribe(bank, kLocalConnection, newcomer->GetHandle(), second, second, true);
    // 0xFFFF marks a fader that has had no position yet, which keeps it apart from a real position
    // 0 at the bottom.
    EXPECT_EQ(DataOf(TakeParameters(*newcomer), second), std::vector<QByteArray>{Word(0xFFFF)})
        << "no movement yet";
    // The fader needs a controller with a state before it is moved, because a move with no state
    // is not kept but sends the fader back to rest.
    bank.SetController(1, &mStrip);
    MoveFader(1, bank, 1, Word(300));
    // A second, fresh recorder, so that the 300 it receives can only be the stored position sent
    // on subscribing and not the movement itself, which happened before it subscribed.
    auto later = MakeRecorder("Test Later Fader Newcomer", cBankFader::kNumberOfParameters);
    Subscribe(bank, kLocalConnection, later->GetHandle(), second, second, true);
    EXPECT_EQ(DataOf(TakeParameters(*later), second), std::vector<QByteArray>{Word(300)});
}

// ---- rotaries ----

class cRotaryBindingsTest : public cRegistryWithBuilderFixture
{
protected:
    // Sets up one bank of three rotaries, all on the same strip, with a recorder listening to
    // every method the bank has. Rotaries 0 and 1 share row 0 and rotary 2 shows row 1, which
    // gives each fan-out an origin, a neighbour and a bystander.
    void SetUp() override
    {
        cRegistryWithBuilderFixture::SetUp();
        for (int i = 0; i < 3; ++i)
        {
            mDisplays[i] = std::make_unique<cDisplayADriver>("D");
            mDisplayPointers[i] = mDisplays[i].get();
        }
        mBank = std::make_unique<cBankRotaries>("Test Bank Rotaries", mDisplayPointers, 3, 0, 6, nullptr, &mDummy);
        mRecorder = MakeRecorder("Test Rotary LEDs", cBankRotaries::kNumberOfParameters);
        for (UWORD method = 0x1000; method < 0x1000 + cBankRotaries::kNumberOfParameters; ++method)
        {
            Subscribe(*mBank, kLocalConnection, mRecorder->GetHandle(), method, method);
        }
        for (UBYTE r = 0; r < 3; ++r)
        {
            mBank->SetController(r, &mStrip);
        }
        // In order: minimum, maximum, value, level-type flag, delta-mode flag, colour and kind.
        // The states are written directly, with no fan-out, so the bindings learn of them from the
        // SetActiveRotary calls that follow.
        mStrip.mRotaries[0] = sRotaryState{0, 100, 10, false, false, RGB_LED_RED, nChannelLCD::ROTARY_TYPE_GAIN};
        mStrip.mRotaries[1] = sRotaryState{0, 74, 37, false, false, RGB_LED_YELLOW, nChannelLCD::ROTARY_TYPE_PAN};
        // Rotary 2 shows row 1; rotaries 0 and 1 show row 0.
        mBank->GetBinding(2)->SetActiveRotary(1);
        mBank->GetBinding(0)->SetActiveRotary(0);
        mBank->GetBinding(1)->SetActiveRotary(0);
        // Drops the messages of the set-up, so that the counts in a test start from zero.
        TakeParameters(*mRecorder);
    }
    void TearDown() override
    {
        // The bank is destroyed while its recorder, the registry and mStrip still exist; mStrip is
        // declared after it and would otherwise be gone first.
        mBank.reset();
        mRecorder.reset();
        cRegistryWithBuilderFixture::TearDown();
    }
    // Methods the bank sent for rotary r of 3 (value, range and colour), by kind.
    struct sSent
    {
        size_t mValues = 0;
        size_t mRanges = 0;
        size_t mColours = 0;
    };
    sSent SentFor(const std::vector<sReceivedMessage>& informs, UBYTE r)
    {
        sSent sent;
        for (const sReceivedMessage& m : informs)
        {
            // Offsets 0 to 71 are values and 84 to 155 ranges, both laid out row by row with three
            // rotaries to a row, so the remainder by 3 is the rotary. Offset 4 is row 1, rotary 1,
            // and offset 87 is the range of row 1, rotary 0. Colours start at 156 with one method
            // per rotary and no row.
            const UWORD offset = UWORD(m.mMethod - 0x1000);
            sent.mValues += offset < 72 && offset % 3 == r ? 1 : 0;
            sent.mRanges += offset >= 84 && offset < 156 && (offset - 84) % 3 == r ? 1 : 0;
            sent.mColours += offset == 156 + r ? 1 : 0;
        }
        return sent;
    }

    cDummyRotaryController mDummy;
    std::unique_ptr<cDisplayADriver> mDisplays[3];
    cDisplayADriver* mDisplayPointers[3] = {};
    std::unique_ptr<cBankRotaries> mBank;
    std::unique_ptr<cRecordingObject> mRecorder;
    cFakeStrip mStrip;
};

TEST_F(cRotaryBindingsTest, FanOutsReachTheRotariesOnTheirRowAndSpareTheOrigin)
{
    // The fan-outs are called on the strip directly with this binding as origin, as if rotary 0
    // had been turned.
    cStripListenerRotary* origin = mBank->GetBinding(0);
    struct sCase
    {
        const char* mLabel;
        std::function<void()> mChange;
        sSent mOrigin;
        sSent mOther;
        sSent mOtherRow;
    };
    const sCase cases[] = {
        {"value", [&] { mStrip.UpdateRotaryValue(origin, 0, 55); }, {0, 0, 0}, {1, 0, 0}, {0, 0, 0}},
        {"state", [&] { mStrip.UpdateRotaryState(origin, 0, mStrip.mRotaries[0]); }, {0, 0, 0}, {1, 1, 1}, {0, 0, 0}},
        {"colour", [&] { mStrip.UpdateRotaryColour(origin, 0, RGB_LED_BLUE); }, {0, 0, 0}, {0, 0, 1}, {0, 0, 0}},
    };
    for (const sCase& c : cases)
    {
        // Read before the change, because the colour case must show that the displays kept what
        // they had.
        const eRGBLEDColours originColour = mDisplays[0]->GetShown().mRotaryColour;
        const eRGBLEDColours otherColour = mDisplays[1]->GetShown().mRotaryColour;
        c.mChange();
        const std::vector<sReceivedMessage> informs = TakeParameters(*mRecorder);
        const sSent sent[3] = {SentFor(informs, 0), SentFor(informs, 1), SentFor(informs, 2)};
        // Rotary 0 is the origin, rotary 1 shares its row and rotary 2 is on the other row, so the
        // index of the rotary picks its expectation.
        const sSent* expected[3] = {&c.mOrigin, &c.mOther, &c.mOtherRow};
        for (int r = 0; r < 3; ++r)
        {
            EXPECT_EQ(sent[r].mValues, expected[r]->mValues) << c.mLabel << " rotary " << r;
            EXPECT_EQ(sent[r].mRanges, expected[r]->mRanges) << c.mLabel << " rotary " << r;
            EXPECT_EQ(sent[r].mColours, expected[r]->mColours) << c.mLabel << " rotary " << r;
        }
        // Only a value passes through to the origin's display; its LED ring gets no message, as
        // the zero count above requires, because the control already shows where it was turned to.
        if (std::string(c.mLabel) == "value")
        {
            EXPECT_EQ(mDisplays[0]->GetShown().mRotaryValue, 55) << "the origin's display follows";
            EXPECT_EQ(mDisplays[1]->GetShown().mRotaryValue, 55);
            EXPECT_EQ(mDisplays[2]->GetShown().mRotaryValue, 37) << "another row is not touched";
        }
        if (std::string(c.mLabel) == "colour")
        {
            EXPECT_EQ(mDisplays[0]->GetShown().mRotaryColour, originColour);
            EXPECT_EQ(mDisplays[1]->GetShown().mRotaryColour, otherColour) << "a colour reaches banks only";
        }
    }
}

TEST_F(cRotaryBindingsTest, ATurnReachesTheStripWithItsRowAndEchoesToTheOthers)
{
    // Offset 0 is the absolute value of row 0 on rotary 0, so 42 is taken as it is and not as a
    // number of steps.
    Deliver(kLocalConnection, mRecorder->GetHandle(), mBank->GetHandle(), UWORD(0x1000 + 0), Word(42));
    EXPECT_EQ(mStrip.mRotaries[0]->mValue, 42);
    const std::vector<sReceivedMessage> informs = TakeParameters(*mRecorder);
    EXPECT_EQ(SentFor(informs, 1).mValues, 1u);
    EXPECT_EQ(mDisplays[1]->GetShown().mRotaryValue, 42);
    // A delta of +300 steps by its low byte, 44, times the range's step of 1.
    Deliver(kLocalConnection, mRecorder->GetHandle(), mBank->GetHandle(), UWORD(0x1000 + 72 + 1), Word(300));
    EXPECT_EQ(mStrip.mRotaries[0]->mValue, 86);
    // A delta is a two-byte word, so a single byte cannot be read as one.
    const std::string errors = CaptureErrors(
        [&] { Deliver(kLocalConnection, mRecorder->GetHandle(), mBank->GetHandle(), UWORD(0x1000 + 72), Bytes({1})); });
    EXPECT_EQ(mStrip.mRotaries[0]->mValue, 86) << "a short delta is dropped";
    EXPECT_TRUE(Contains(errors, "Test Bank Rotaries")) << errors;
}

TEST_F(cRotaryBindingsTest, AnEncoderStepsByItsRangeWithinItsLimits)
{
    // One turn on rotary 0 with delta mode off: the range, whether 0 stands for the minimum, the
    // starting value, the delta and the value the strip should receive.
    struct sCase
    {
        UWORD mMinimum, mMaximum;
        bool mLevelType;
        UWORD mStart;
        SWORD mDelta;
        UWORD mSent;
    };
    const sCase cases[] = {
        {0, 100, false, 10, 1, 11},                // 100/256 x 3 + 0.5 truncates to 1
        {0, 100, false, 10, 300, 54},              // only the low byte counts: 44 steps
        {0, 65535, false, 1000, 1, 1256},          // the largest step, 256
        {0, 65535, false, 40000, -128, 7232},      // the most a byte turns down
        {0, 255, false, 10, 1, 13},                // 255/256 x 3 + 0.5 truncates to 3
        {0, 20, false, 5, 1, 6},                   // a step of 0 becomes 1
        {0, 100, false, 99, 5, 100},               // stops at the maximum
        {0, 100, false, 2, -5, 0},                 // stops at the minimum
        {0x5800, 0x8A00, true, 0, 1, 0x5800 + 150}, // a level-type 0 turns up from the minimum
        {0x5800, 0x8A00, true, 0x5801, -1, 0},     // down to the minimum, sent as 0
    };
    for (const sCase& c : cases)
    {
        mStrip.mRotaries[0] = sRotaryState{c.mMinimum, c.mMaximum, c.mStart, c.mLevelType, false, RGB_LED_RED,
                                           nChannelLCD::ROTARY_TYPE_GAIN};
        mBank->SetController(0, &mStrip);
        // A negative delta travels as its two's complement word: -5 is sent as FFFB, and its low
        // byte FB read as signed is -5 again. That is also why +300, or 012C, counts as 44.
        Deliver(kLocalConnection, mRecorder->GetHandle(), mBank->GetHandle(), UWORD(0x1000 + 72),
                Word(UWORD(c.mDelta)));
        EXPECT_EQ(mStrip.mRotaries[0]->mValue, c.mSent)
            << c.mMinimum << ".." << c.mMaximum << " from " << c.mStart << " by " << c.mDelta;
    }
}

TEST_F(cRotaryBindingsTest, InDeltaModeTheRangeScalesATurnAndARemainderIsCarried)
{
    // Offset 72 is the delta method of rotary 0, so each call is one report from that encoder.
    auto turn = [&](SWORD delta) {
        Deliver(kLocalConnection, mRecorder->GetHandle(), mBank->GetHandle(), UWORD(0x1000 + 72), Word(UWORD(delta)));
    };
    // Puts row 0 into the given state with the delta-mode flag always set, and drops the messages
    // this causes so that later counts belong to the turns alone.
    auto show = [&](UWORD minimum, UWORD maximum, UWORD value, bool levelType) {
        mStrip.mRotaries[0] =
            sRotaryState{minimum, maximum, value, levelType, true, RGB_LED_RED, nChannelLCD::ROTARY_TYPE_GAIN};
        mBank->SetController(0, &mStrip);
        TakeParameters(*mRecorder);
    };
    // A slow turn on a range of 100 needs three detents a step.
    show(0, 100, 50, false);
    turn(1);
    turn(1);
    EXPECT_EQ(mStrip.mRotaries[0]->mValue, 50);
    // The two detents so far are kept as a remainder inside the binding; until they make a whole
    // step there is nothing to show, so nothing is sent.
    EXPECT_EQ(SentFor(TakeParameters(*mRecorder), 0).mValues, 0u) << "no change, nothing sent";
    turn(1);
    EXPECT_EQ(mStrip.mRotaries[0]->mValue, 51);

    // A row change starts the count afresh.
    turn(1);
    turn(1);
    // Two detents are waiting when the row changes away and back. If they survived, the next turn
    // would already give 52; it stays at 51, and two further turns make up a new set of three.
    mBank->ActiveRotaryChange(1);
    mBank->ActiveRotaryChange(0);
    turn(1);
    EXPECT_EQ(mStrip.mRotaries[0]->mValue, 51);
    turn(1);
    turn(1);
    EXPECT_EQ(mStrip.mRotaries[0]->mValue, 52);

    // A large range moves by detents when slow and by a share of the range when fast.
    show(0, 65535, 1000, false);
    // Slowly turned, each detent is worth one, whatever the size of the range: 1000 becomes 1002.
    turn(2);
    EXPECT_EQ(mStrip.mRotaries[0]->mValue, 1002);
    // Ten detents in one report count as fast. They add 2621, which is 4 percent of 65535 (2621.4)
    // with the fraction dropped.
    turn(10);
    EXPECT_EQ(mStrip.mRotaries[0]->mValue, 1002 + 2621);

    // An empty range never moves.
    show(5, 5, 5, false);
    // The value is put outside the range of 5 to 5, so the test also shows that a turn on an empty
    // range does not pull it back to the limits.
    mStrip.mRotaries[0]->mValue = 77;
    turn(100);
    EXPECT_EQ(mStrip.mRotaries[0]->mValue, 77);

    // A level-type minimum is sent as 0 and turns up again from the minimum.
    show(0x5800, 0x8A00, 0x5801, true);
    // One detent takes 0x5801 to the minimum 0x5800, which leaves as 0. The next turn must count
    // from 0x5800 again and not from 0, or it would give 1.
    turn(-1);
    EXPECT_EQ(mStrip.mRotaries[0]->mValue, 0);
    turn(1);
    EXPECT_EQ(mStrip.mRotaries[0]->mValue, 0x5801);
}

TEST_F(cRotaryBindingsTest, ANewSubscriberIsSentTheValueRangeAndColourOfItsRotary)
{
    auto subscriber = MakeRecorder("Test Rotary Newcomer", cBankRotaries::kNumberOfParameters);
    struct sCase
    {
        UWORD mMethod;
        QByteArray mSent;
    };
    // Rotary 0 at row 0, rotary 1 at row 1 (value 37 of 0..74); the LED shows the active row's colour.
    const sCase cases[] = {
        {0x1000 + 0, Word(10)},
        {0x1000 + 1 + 1 * 3, Word(37)},
        {0x1000 + 84 + 1 * 3, Word(0) + Word(74) + Bytes({0})},
        {0x1000 + 156 + 0, Bytes({UBYTE(RGB_LED_RED)})},
    };
    // Each method is subscribed on its own and must bring exactly one message, so a subscription
    // does not also send the neighbouring methods.
    for (const sCase& c : cases)
    {
        Subscribe(*mBank, kLocalConnection, subscriber->GetHandle(), c.mMethod, c.mMethod, true);
        const std::vector<QByteArray> sent = DataOf(TakeParameters(*subscriber), c.mMethod);
        ASSERT_EQ(sent.size(), 1u) << std::hex << c.mMethod;
        EXPECT_EQ(sent[0].toHex(), c.mSent.toHex()) << std::hex << c.mMethod;
    }
    // 0x1048 is 0x1000 + 72, the first delta. The errors are captured only to keep them out of the
    // test output; the check is that nothing is sent.
    CaptureErrors([&] { Subscribe(*mBank, kLocalConnection, subscriber->GetHandle(), 0x1048, 0x1048, true); });
    EXPECT_TRUE(TakeParameters(*subscriber).empty()) << "a delta has no current value to send";
}

// A binding that, as it is told a value, moves another binding to a new controller.
class cLeavingRotary : public cStripListenerRotary
{
public:
    // The other binding is held as a reference to the caller's pointer, so all three can be built
    // while it is still null and see it change at the same moment.
    cLeavingRotary(cStripListenerRotaryInterface* controller, cStripListenerRotary*& other,
                   cStripListenerRotaryInterface* elsewhere)
        : cStripListenerRotary(0, controller, nullptr, nullptr), mOther(other), mElsewhere(elsewhere)
    {
    }
    // Moves the other binding away before handling its own value, so the strip's list of bindings
    // changes while the strip is still going through it.
    void UpdateRotaryValue(UBYTE row, UWORD value, bool displayOnly) override
    {
        ++mCalls;
        if (mOther != nullptr)
        {
            mOther->SetController(mElsewhere);
        }
        cStripListenerRotary::UpdateRotaryValue(row, value, displayOnly);
    }
    cStripListenerRotary*& mOther;
    cStripListenerRotaryInterface* mElsewhere;
    int mCalls = 0;
};

TEST_F(cRotaryBindingsTest, ABindingLeavingDuringAFanOutDisturbsNoOther)
{
    // The strip and the second controller are declared before the bindings, so they are destroyed
    // after them and a binding never outlives its controller.
    cFakeStrip strip;
    cDummyRotaryController elsewhere;
    cStripListenerRotary* other = nullptr;
    cLeavingRotary first(&strip, other, &elsewhere);
    cLeavingRotary second(&strip, other, &elsewhere);
    cLeavingRotary third(&strip, other, &elsewhere);
    other = &second;
    // A null origin, so all three are told. The first call already takes the second binding off
    // the strip, and neither it nor the third may be skipped because of that.
    strip.UpdateRotaryValue(nullptr, 0, 9);
    EXPECT_EQ(first.mCalls, 1);
    EXPECT_EQ(second.mCalls, 1) << "the list copied at the start still reaches it";
    EXPECT_EQ(third.mCalls, 1);
    // The second binding has moved to the other controller; the first and the third remain.
    EXPECT_EQ(strip.GetNumberOfRotaryBindings(), 2u);
}

// ---- switches and channel displays ----

TEST(cStripBindingsConnectTest, SettingTheSameControllerAgainResendsOnFaderAndSwitchesOnly)
{
    // All four kinds of binding share one strip and one display, both declared first so that they
    // outlive the bindings.
    cFakeStrip strip;
    cDisplayADriver display("D");
    cStripListenerFader fader(0, &strip, &display, nullptr);
    cStripListenerSwitches switches(0, &strip, &display, nullptr, nullptr);
    cStripListenerRotary rotary(0, &strip, &display, nullptr);
    // This one takes no controller when it is built, so it is connected separately; the three
    // checks below show that connecting pulls the whole state.
    cStripListenerChannel channel(0, &display);
    channel.SetController(&strip);
    EXPECT_TRUE(display.GetShown().mOnIcon);
    EXPECT_TRUE(display.GetShown().mPeakLeft);
    EXPECT_EQ(display.GetShown().mChannelStrip.mChannelStripTypeNumber, 3);

    // The display is overwritten behind the bindings' backs. A binding that sends its state again
    // puts the strip's value back, and one that does not leaves these marks standing.
    display.SetFaderValue(1);
    display.SetOnIcon(false);
    display.SetRotaryValue(1);
    display.SetChannelPeakLEDLeft(false);
    // Row 0 now holds 5, so a rotary that did send again would show 5 in place of the 1 written
    // above.
    strip.mRotaries[0] = sRotaryState{0, 10, 5, false, false, RGB_LED_RED, nChannelLCD::ROTARY_TYPE_GAIN};
    fader.SetController(&strip);
    switches.SetController(&strip);
    rotary.SetController(&strip);
    channel.SetController(&strip);
    EXPECT_EQ(display.GetShown().mFaderValue, 0x8000) << "fader re-sent";
    EXPECT_TRUE(display.GetShown().mOnIcon) << "switches re-sent";
    EXPECT_EQ(display.GetShown().mRotaryValue, 1) << "rotary not re-sent";
    EXPECT_FALSE(display.GetShown().mPeakLeft) << "channel not re-sent";
    // Connecting to the same controller again must not register the binding twice, or each later
    // change would reach it twice.
    EXPECT_EQ(strip.GetNumberOfFaderBindings(), 1u);
    EXPECT_EQ(strip.GetNumberOfSwitchesBindings(), 1u);

    // UpdateStereo changes nothing on a binding.
    const cDisplayADriver::sShown before = display.GetShown();
    strip.UpdateStereo(true);
    const cDisplayADriver::sShown& after = display.GetShown();
    EXPECT_EQ(before.mOnIcon, after.mOnIcon);
    EXPECT_EQ(before.mPreIcon, after.mPreIcon);
    EXPECT_EQ(before.mDCA, after.mDCA);
    EXPECT_EQ(before.mSafe, after.mSafe);
    EXPECT_EQ(before.mFaderValue, after.mFaderValue);
}

// Adds nothing to the base fixture; it gives the switches tests their own suite with the registry
// set up, which the bank and the recorder need.
class cSwitchesBindingsTest : public cRegistryWithBuilderFixture
{
};

TEST_F(cSwitchesBindingsTest, APressOnThePlaceholderShowsItsUnchangedStateAgain)
{
    cDummySwitchesController dummy;
    cFakeStrip strip;
    cDisplayADriver display("D");
    // Both positions may share one display because this test looks only at the LED messages.
    cDisplayADriver* displays[2] = {&display, &display};
    cBankSwitches switches("Test Left Bank Switches", nullptr, LEFT_BANK, nullptr, &dummy, displays, 2, 0, 6);
    auto recorder = MakeRecorder("Test Mute LEDs", 100);
    Subscribe(switches, kLocalConnection, recorder->GetHandle(), cBankSwitches::FIRST_MUTE_PARAMETER,
              cBankSwitches::FIRST_MUTE_PARAMETER);
    Subscribe(switches, kLocalConnection, recorder->GetHandle(), cBankSwitches::FIRST_MUTE_PARAMETER + 1,
              cBankSwitches::FIRST_MUTE_PARAMETER + 1);
    TakeParameters(*recorder);
    // Position 0 is pressed, but both positions hang on the same placeholder, so its answer goes
    // to both: the press asks for 1 and each LED is sent 0, which clears a lamp that the key may
    // have lit.
    Deliver(kLocalConnection, recorder->GetHandle(), switches.GetHandle(), cBankSwitches::FIRST_MUTE_PARAMETER,
            Bytes({1}));
    const std::vector<sReceivedMessage> shown = TakeParameters(*recorder);
    EXPECT_EQ(DataOf(shown, cBankSwitches::FIRST_MUTE_PARAMETER), std::vector<QByteArray>{Bytes({0})});
    EXPECT_EQ(DataOf(shown, cBankSwitches::FIRST_MUTE_PARAMETER + 1), std::vector<QByteArray>{Bytes({0})})
        << "every position on the placeholder shows its unchanged mute";

    // Only position 1 moves to a real strip; the state this sends is dropped before the press.
    switches.SetController(1, &strip);
    TakeParameters(*recorder);
    Deliver(kLocalConnection, recorder->GetHandle(), switches.GetHandle(), cBankSwitches::FIRST_MUTE_PARAMETER + 1,
            Bytes({1}));
    EXPECT_TRUE(strip.mMuted);
    EXPECT_EQ(DataOf(TakeParameters(*recorder), cBankSwitches::FIRST_MUTE_PARAMETER + 1),
              std::vector<QByteArray>{Bytes({1})});
    // The mute payload is one byte, so an empty message carries no on or off. It must leave the
    // strip muted and trace the bank's name.
    const std::string errors = CaptureErrors([&] {
        Deliver(kLocalConnection, recorder->GetHandle(), switches.GetHandle(), cBankSwitches::FIRST_MUTE_PARAMETER + 1,
                QByteArray());
    });
    EXPECT_TRUE(strip.mMuted) << "an empty press is dropped";
    EXPECT_TRUE(Contains(errors, "Test Left Bank Switches")) << errors;
}

// ---- pan kinds ----

TEST(cStripPanTypeTest, EachStripTypeAdjustsThePanItsSelectionNames)
{
    using namespace nPanTypes;
    // Selected types 0..11 across, then one above 11.
    struct sRow
    {
        // The strip being adjusted, whether it is stereo, and the expected pan for each selected
        // type, with the type's number as the index.
        eChannelStripType mStrip;
        bool mStereo;
        ePanType mPans[13];
    };
    // Read a column as the number of the selected type: with type 5 selected an input strip gives
    // Aux, and with type 2 it gives None where a mono group gives Main. MAIN_CHANNEL appears twice
    // because stereo changes its answer: with type 0 selected the stereo one gives Main and the
    // mono one None.
    const sRow rows[] = {
        {INPUT_CHANNEL, false, {Main, Main, None, Main, None, Aux, None, Aux, Main, None, StereoMatrix, Main, None}},
        {FX_RETURN_CHANNEL, true, {Main, Main, None, Main, None, Aux, None, Aux, Main, None, StereoMatrix, Main, None}},
        {MONO_GROUP_CHANNEL, false, {Main, Main, Main, Main, None, Aux, None, Aux, Main, None, StereoMatrix, Main, None}},
        {STEREO_AUX_CHANNEL, true, {None, Input, Group, Group, None, None, None, None, None, None, StereoMatrix, FXReturn, None}},
        {MONO_AUX_CHANNEL, false, {None, None, None, None, None, None, None, None, None, None, StereoMatrix, None, None}},
        {STEREO_FX_SEND_CHANNEL, true, {None, Input, Group, Group, None, None, None, None, None, None, None, FXReturn, None}},
        {MAIN_CHANNEL, true, {Main, Main, Main, Main, Main, Main, Main, Main, Main, None, StereoMatrix, Main, None}},
        {MAIN_CHANNEL, false, {None, None, None, None, None, None, None, None, None, None, StereoMatrix, None, None}},
        {STEREO_MATRIX_CHANNEL, true, {None, None, None, None, None, None, None, None, None, None, None, None, None}},
        {DCA_CHANNEL, false, {None, None, None, None, None, None, None, None, None, None, None, None, None}},
    };
    for (const sRow& row : rows)
    {
        // Runs to 12 inclusive, so the last pass asks for a number above the listed types and
        // expects None from every strip.
        for (int selected = 0; selected <= 12; ++selected)
        {
            EXPECT_EQ(GetStripPanType(row.mStrip, row.mStereo, eChannelStripType(selected)), row.mPans[selected])
                << "strip " << row.mStrip << (row.mStereo ? " stereo" : " mono") << ", selected " << selected;
        }
    }
}
} // namespace
