// The tap-tempo key on a clock the test sets, through the real registry and
// system builder, with stand-ins of "FX Global Tap Tempo", one FX unit and the
// metering repeater: global and per-delay intervals, the link and lock
// switches, the over-range allowance, long gaps and the program changes that
// remake its links.
#include "Common/SoftControls/TapTempoSoftControl.h"
#include "Common/SoftSettings/TapTempoSoftSetting.h"
#include "tests/Common/SoftControls/SoftControlsTestSupport.h"

using namespace nSoftControlTest;

namespace
{
// Program numbers for the unit's method 0x1000. kRules gives delay methods and switches to
// kTapDelay only; kReverb serves as a program without a tap delay.
constexpr SLONG kTapDelay = 21;
constexpr SLONG kReverb = 3;
// The five methods run from 0x100C to 0x1010 on the FX unit and are what kRules returns for
// kTapDelay.
constexpr UWORD kLeftDelay = 0x1002 + 10;
constexpr UWORD kRightDelay = 0x1002 + 11;
constexpr UWORD kLinked = 0x1002 + 12;
constexpr UWORD kLocked = 0x1002 + 13;
constexpr UWORD kBPM = 0x1002 + 14;

// One tap-delay program whose switches are on for any value but 0; meters 0x1100 on.
const sTapTempoRules kRules = {
    [](UBYTE) -> UWORD { return 0x1000; },
    [](SLONG p, UBYTE, bool left) -> UWORD { return p == kTapDelay ? (left ? kLeftDelay : kRightDelay) : 0; },
    [](SLONG p, UBYTE) -> UWORD { return p == kTapDelay ? kLinked : 0; },
    [](SLONG p, UBYTE) -> UWORD { return p == kTapDelay ? kLocked : 0; },
    [](SLONG p, UBYTE) -> UWORD { return p == kTapDelay ? kBPM : 0; },
    [](SLONG p) { return p == kTapDelay; },
    [](SLONG p) { return p == kTapDelay; },
    [](SLONG, UWORD v) { return v != 0; },
    [](SLONG, UWORD v) { return v != 0; },
    [](SLONG, UWORD v) { return v != 0; },
    [](SLONG, bool) -> UWORD { return 5; },
    [](SLONG, bool) -> UWORD { return 2700; },
    [](SLONG) -> SWORD { return -1536; },
    [](UBYTE point, UBYTE unit) -> UWORD { return UWORD(0x1100 + point * 16 + unit); },
};

class cClockedTapTempo : public cTapTempoSoftControl
{
public:
    using cTapTempoSoftControl::cTapTempoSoftControl;
    // Replaces the clock the key measures with, so intervals are exact however slowly the test
    // runs.
    int64_t MonotonicMs() const override { return mNow; }
    int64_t mNow = 1000;
};

class cTapTempoTest : public cSoftControlTest
{
protected:
    void SetUp() override
    {
        // The rules go in before any key exists and come out in TearDown after the base has
        // deleted the keys, so no key outlives its rules.
        cTapTempoRules::Install(&kRules);
        cSoftControlTest::SetUp();
        mGlobal = &Engine("FX Global Tap Tempo", 4);
        mUnit = &Engine("FX Manager 03", 0x60);
        // Set before any key links, so the answer to a new link already names a tap-delay program.
        mUnit->mValues[0x1000] = Word(kTapDelay);
        mMeters = &Engine("Metering Repeater", 0x800);
    }
    void TearDown() override
    {
        cSoftControlTest::TearDown();
        cTapTempoRules::Install(nullptr);
    }

    // Constructs the key directly, since the factory would not make the clocked class. mControls
    // owns the result, and the pointer is valid until that is cleared. Unit 2 counts from zero and
    // so means "FX Manager 03".
    cClockedTapTempo* Key(bool global, bool left, bool isLED = false)
    {
        const cTapTempoSoftSetting setting(global, 2, left, RGB_LED_RED);
        auto* control = new cClockedTapTempo(isLED ? "Tap LED" : "Tap Switch", &setting, 0, isLED,
                                             isLED ? &mLEDs : nullptr, mHelpers.get());
        mControls.emplace_back(control);
        MakeLinks();
        return control;
    }
    // Presses at each of the given times.
    void TapAt(cClockedTapTempo* tap, std::initializer_list<int64_t> times)
    {
        // Times are absolute clock readings, not gaps. Press and release share one reading, so
        // {1000, 1500} measures 500.
        for (int64_t time : times)
        {
            tap->mNow = time;
            Press(tap, true);
            Press(tap, false);
        }
    }
    void Inform(cFakeEngineObject& object, UWORD method, UWORD value)
    {
        // Inform also stores the value, so a link made later is answered with it. The message
        // reaches its subscribers in DeliverAll.
        object.Inform(method, Word(value));
        DeliverAll();
    }

    cFakeEngineObject* mGlobal = nullptr;
    cFakeEngineObject* mUnit = nullptr;
    cFakeEngineObject* mMeters = nullptr;
};

TEST_F(cTapTempoTest, GlobalKeySendsEachIntervalAfterTheFirstTap)
{
    cClockedTapTempo* tap = Key(true, true);
    EXPECT_EQ(tap->GetNumberOfInformListItems(0x1008), 1);
    TapAt(tap, {1000});
    EXPECT_TRUE(mGlobal->Sent(0x1000).empty());
    TapAt(tap, {1500, 2000});
    // Three taps give two intervals, each measured from the tap just before it.
    EXPECT_EQ(mGlobal->Sent(0x1000), (std::vector<QByteArray>{Word(500), Word(500)}));
}

TEST_F(cTapTempoTest, IntervalsOutsideTheRangeAfterTheAllowanceAreDropped)
{
    struct sCase
    {
        int64_t gap;
        int sent;
    };
    // Up to 3240, which is 2700 plus a fifth, a gap is sent as 2700; from 3241 it is dropped.
    // There is no such allowance below 5. Cut to 16 bits, 65536 + 500 would look like a valid 500.
    // In the second field, -1 means nothing is sent.
    const sCase cases[] = {
        {3000, 2700}, {3240, 2700}, {3241, -1}, {3300, -1}, {4, -1}, {5, 5}, {2700, 2700},
        // Two presses 65536 ms or more apart are never wrapped into range.
        {65536 + 500, -1}, {65536, -1}, {131072 + 1000, -1},
    };
    cClockedTapTempo* tap = Key(true, true);
    int64_t now = 1000;
    TapAt(tap, {now});
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.gap);
        const size_t before = mGlobal->Sent(0x1000).size();
        // A dropped tap still starts the next interval: after the refused gap of 4, the next case
        // sends 5, not 9.
        now += c.gap;
        TapAt(tap, {now});
        const std::vector<QByteArray> sent = mGlobal->Sent(0x1000);
        if (c.sent < 0)
        {
            EXPECT_EQ(sent.size(), before);
        }
        else
        {
            ASSERT_EQ(sent.size(), before + 1);
            EXPECT_EQ(sent.back(), Word(UWORD(c.sent)));
        }
    }
}

TEST_F(cTapTempoTest, DelayKeySendsOnItsSideAndOnTheLeftWhenLinkedOrInTempoMode)
{
    struct sCase
    {
        bool left;
        UWORD linked;
        UWORD bpm;
        UWORD locked;
        UWORD expectedMethod;
    };
    const sCase cases[] = {
        {true, 0, 0, 0, kLeftDelay},      {false, 0, 0, 0, kRightDelay}, {false, 1, 0, 0, kLeftDelay},
        {false, 0, 1, 0, kLeftDelay},     {false, 0, 0, 1, 0x1000},
    };
    for (const sCase& c : cases)
    {
        // The last digit shows the key's side, for example 41081 for a left key on 0x100C.
        SCOPED_TRACE(c.expectedMethod * 10 + c.left);
        // The switches are set before the key is built, because it learns them from the answers to
        // its new links.
        mUnit->mValues[kLinked] = Word(c.linked);
        mUnit->mValues[kBPM] = Word(c.bpm);
        mUnit->mValues[kLocked] = Word(c.locked);
        mUnit->mReceived.clear();
        mGlobal->mReceived.clear();
        cClockedTapTempo* tap = Key(false, c.left);
        EXPECT_EQ(tap->GetProgramType(), kTapDelay);
        TapAt(tap, {1000, 1400});
        // Method 0x1000 marks the locked case, where the interval goes to the global object
        // instead of the unit.
        cFakeEngineObject* target = c.expectedMethod == 0x1000 ? mGlobal : mUnit;
        EXPECT_EQ(target->Sent(c.expectedMethod), (std::vector<QByteArray>{Word(400)}));
        mControls.clear();
    }
}

TEST_F(cTapTempoTest, AProgramChangeRemakesTheLinksAndRestartsTheMeasurement)
{
    cClockedTapTempo* tap = Key(false, true);
    EXPECT_EQ(tap->GetNumberOfInformListItems(0x1002), 1);
    EXPECT_EQ(mUnit->GetNumberOfInformListItems(kLinked), 1);
    // Leaves a first tap pending, which the program change has to discard.
    TapAt(tap, {1000});
    Inform(*mUnit, 0x1000, UWORD(kReverb));
    EXPECT_EQ(tap->GetNumberOfInformListItems(0x1002), 0);
    EXPECT_EQ(mUnit->GetNumberOfInformListItems(kLinked), 0);
    // Without a tap delay a press does nothing.
    TapAt(tap, {1500, 2000});
    Inform(*mUnit, 0x1000, UWORD(kTapDelay));
    // Making links again takes the system builder several rounds, so the delivery in Inform is not
    // relied on here.
    MakeLinks();
    EXPECT_EQ(tap->GetNumberOfInformListItems(0x1002), 1);
    TapAt(tap, {3000});
    // Had an earlier press still counted, the tap at 3000 would have sent an interval: 2000 to
    // 3000 is 1000, well within range.
    EXPECT_TRUE(mUnit->Sent(kLeftDelay).empty());
    TapAt(tap, {3600});
    EXPECT_EQ(mUnit->Sent(kLeftDelay), (std::vector<QByteArray>{Word(600)}));
}

TEST_F(cTapTempoTest, TheLEDShowsTheMeterOfItsSideOrTheGlobalMeter)
{
    Key(false, true, true);
    // Meter methods are 0x1100 + point * 16 + unit. Point 31 is the left side and 32 the right, so
    // for unit 2 these are 0x12F2 and 0x1302.
    const UWORD left = UWORD(0x1100 + 31 * 16 + 2);
    const UWORD right = UWORD(0x1100 + 32 * 16 + 2);
    EXPECT_EQ(mMeters->GetNumberOfInformListItems(left), 1);
    // A right-side meter does not reach a left-side key's LED.
    Inform(*mMeters, right, UWORD(0x8000 - 3000));
    EXPECT_TRUE(mLEDs.mCalls.empty());
    // The meter is offset by 0x8000 and compared with the -1536 from kRules: at -1536 the LED is
    // lit, one step higher it is off. The right-side value of -3000 would have lit it too, had it
    // arrived.
    Inform(*mMeters, left, UWORD(0x8000 - 1536));
    EXPECT_EQ(mLEDs.Last(), RGB_LED_RED);
    Inform(*mMeters, left, UWORD(0x8000 - 1535));
    EXPECT_EQ(mLEDs.Last(), RGB_LED_OFF);
    // Controls are deleted before the calls are cleared, so nothing their deletion records is left
    // for the second half.
    mControls.clear();
    mLEDs.mCalls.clear();

    Key(true, true, true);
    // The global meter is point 47 with unit 0, although the key's setting names unit 2.
    const UWORD global = UWORD(0x1100 + 47 * 16);
    Inform(*mMeters, global, 0);
    EXPECT_EQ(mLEDs.Last(), RGB_LED_RED);
    // The global meter is tested against zero, not the threshold: 7 is far below 0x8000 - 1536 and
    // still switches the LED off.
    Inform(*mMeters, global, 7);
    EXPECT_EQ(mLEDs.Last(), RGB_LED_OFF);
}

TEST_F(cTapTempoTest, AnFXUnitOutOfRangeIsTracedAndGivesNoLinks)
{
    const cTapTempoSoftSetting setting(false, 16, true, RGB_LED_RED);
    const std::string traces = CaptureErrors([&] {
        // Built here because Key fixes the unit at 2. The control is still created, but without a
        // link to send its intervals.
        mControls.emplace_back(new cClockedTapTempo("Tap 16", &setting, 0, false, nullptr, mHelpers.get()));
        MakeLinks();
    });
    EXPECT_TRUE(Contains(traces, "FXUnit 16 is not valid")) << traces;
    EXPECT_EQ(mControls.back()->GetNumberOfInformListItems(0x1002), 0);
}
} // namespace
