// The metering ballistics page's back end beside the in-process engine's real "Metering Repeater":
// the conversions between the repeater's rates and frame counts and the page's times, both ways,
// the repeater's values on the controls once they arrive, the controls' changes at the repeater,
// and what reaches the form from anything but the repeater.
#include "AES-Standards/GainConvert.h"
#include "Common/TouchScreenMeteringRepeater.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/Syscall.h"
#include "QtGUIComponents/ControlData.h"
#include "QtGUIComponents/Drivers/QtBooleanSwitchDriver.h"
#include "QtGUIComponents/Drivers/QtSignalSlotContinuousControllerDriver.h"
#include "TouchScreen/Forms/Setup/Audio/MeteringBallisticsForm.h"
#include "tests/Support/EventLoopWait.h"
#include "tests/Support/OfflineEngineFixture.h"
#include "tests/Support/PollLockWait.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>

#include <cmath>
#include <memory>

namespace
{
using tForm = cMeteringBallisticsForm;

// A time word's seconds, and the word of a time.
double Seconds(UWORD word)
{
    return UWORDToTime(word);
}

TEST(cMeteringBallisticsConversionTest, RatesAndTimesConvertEachIntoTheOther)
{
    // Both conversions are 0.2 divided by the argument: 10 dB takes 10 / rate frames of 0.02 s. So
    // 0.667 dB a frame is about 0.3 s, and 0.3 s leads back to 0.667.
    for (const double rate : {0.667, 1.0, 2.5, 10.0, 40.0})
    {
        EXPECT_NEAR(tForm::SecPer10DBToDBPerFrame(tForm::DBPerFRameToSecPer10DB(rate)), rate, 1e-9) << rate;
    }
    // 40 dB a 20 ms frame is 10 dB in 5 ms; 1 dB a frame is 10 dB in 0.2 s.
    EXPECT_NEAR(tForm::DBPerFRameToSecPer10DB(40.0), 0.005, 1e-12);
    EXPECT_NEAR(tForm::DBPerFRameToSecPer10DB(1.0), 0.2, 1e-12);
}

// A rate travels as a gain word, with 0 dB at 0x8000 and 256 steps to the dB: 0xA800 is 0x2800
// above that, 10240 steps or 40 dB. A larger rate means a shorter time, so the fastest rates land
// on the control's minimum.
TEST(cMeteringBallisticsConversionTest, RepeaterRatesBecomeAttackWordsInsideTheControlsRange)
{
    // Both words are UWORDs but are coded differently: mRate is a gain, mWord is a time.
    struct sCase
    {
        const char* mLabel;
        UWORD mRate;
        UWORD mWord;
    };
    const sCase cases[] = {
        {"40 dB a frame, the bottom", 0xA800, tForm::kAttackMinimum},
        {"faster still stays at the bottom", 0xB000, tForm::kAttackMinimum},
        {"the fastest word", 0xFFFF, tForm::kAttackMinimum},
        {"1 dB a frame", 0x8100, TimeToUWORD(0.2)},
        {"0 dB a frame, the slowest", 0x8000, tForm::kAttackMaximum},
        {"a falling rate, the slowest", 0x7000, tForm::kAttackMaximum},
        {"off, the slowest", 0x0000, tForm::kAttackMaximum},
        {"the lowest gain, the slowest", 0x0001, tForm::kAttackMaximum},
    };
    for (const sCase& c : cases)
    {
        // A rate of 0 dB or less would never climb 10 dB and has no finite time to show, so the
        // slowest word stands for it.
        EXPECT_EQ(tForm::AttackWordForRate(c.mRate), c.mWord) << c.mLabel;
    }
}

TEST(cMeteringBallisticsConversionTest, AttackWordsBecomeRepeaterRatesAndFrameCountsTheControlsValues)
{
    struct sCase
    {
        // The control's time word, and the time the rate is to be worked out from, which for 0 and
        // 0xFFFF is that of the nearer end of the range.
        UWORD mWord;
        double mSeconds;
    };
    // Words beyond the range count as its ends.
    const sCase cases[] = {{tForm::kAttackMinimum, Seconds(tForm::kAttackMinimum)},
                           {TimeToUWORD(0.1), Seconds(TimeToUWORD(0.1))},
                           {tForm::kAttackMaximum, Seconds(tForm::kAttackMaximum)},
                           {0, Seconds(tForm::kAttackMinimum)},
                           {0xFFFF, Seconds(tForm::kAttackMaximum)}};
    for (const sCase& c : cases)
    {
        // The product is cut to a whole step, not rounded. A word of about 0.1 s gives about 2 dB
        // a frame, or some 512 steps.
        const SWORD expected = SWORD(tForm::SecPer10DBToDBPerFrame(c.mSeconds) * 256.0);
        EXPECT_EQ(tForm::RateForAttackWord(c.mWord), GainToUWORD(expected)) << c.mWord;
    }
    struct sFrames
    {
        UWORD mFrames;
        UWORD mControl;
    };
    // The control shows frames less one, so 25 becomes 24. The top value, 500, has several
    // sources: 0 frames (hold for ever), 501, and anything longer. A control value of 500
    // therefore cannot be turned back into the frame count it came from.
    const sFrames frames[] = {{0, 500}, {1, 0}, {25, 24}, {500, 499}, {501, 500}, {0xFFFF, 500}};
    for (const sFrames& f : frames)
    {
        EXPECT_EQ(tForm::PeakHoldControlForFrames(f.mFrames), f.mControl) << f.mFrames;
    }
}

// Runs the form against a live repeater in the same process. Values cross by messages, so a test
// waits for a state instead of reading it straight after a change, and reads the repeater itself
// under the message-poll lock.
class cMeteringBallisticsFormTest : public cOfflineEngineFixture
{
protected:
    void SetUp() override
    {
        cOfflineEngineFixture::SetUp();
        // A failed assertion here skips the test's body but not TearDown(), which is why that
        // checks mForm for null.
        ASSERT_TRUE(StartEngine());
        ASSERT_TRUE(nVXBoxTest::IsRegistered(cTouchScreenMeteringRepeater::kName));
        {
            // The form is made under the lock, and the block lets the lock go before the waits
            // below, which need messages to move.
            cSyscallMessagesPollLocker pollLock;
            mForm = std::make_unique<tForm>(mScreen, nullptr);
        }
        ASSERT_TRUE(nVXBoxTest::WaitForLinks());
        // Waits for the attack and the hold, so tests can read those two at once. The release is
        // not covered and needs a wait of its own.
        ASSERT_TRUE(WaitUntil([&] { return mForm->HasAttackArrived() && mForm->HasPeakHoldArrived(); }));
    }
    void TearDown() override
    {
        if (mForm != nullptr)
        {
            // The drivers go before the form that owns them.
            mForm->DestroyDrivers();
            mForm.reset();
        }
        // Deletions put off with deleteLater() need an event pass, so they are run here while the
        // control data and the engine still exist.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        mScreen.DestroyControlData();
        cOfflineEngineFixture::TearDown();
    }

    // The repeater's ballistics as it keeps them.
    template <typename tRead>
    static bool RepeaterHolds(tRead read)
    {
        // The repeater is looked up again on each try, under the lock, so no pointer is kept
        // between tries. While it is missing the condition is simply false.
        return WaitUnderLock([&] {
            auto* const repeater =
                dynamic_cast<cTouchScreenMeteringRepeater*>(nVXBoxTest::FindLocal(cTouchScreenMeteringRepeater::kName));
            return repeater != nullptr && read(*repeater);
        });
    }
    static SWORD Rise()
    {
        cSyscallMessagesPollLocker pollLock;
        auto* const repeater =
            dynamic_cast<cTouchScreenMeteringRepeater*>(nVXBoxTest::FindLocal(cTouchScreenMeteringRepeater::kName));
        // The fallback is a rise that no test expects, so a missing repeater shows up as a
        // mismatch and not as a plausible zero.
        return repeater != nullptr ? repeater->GetRiseStep() : SWORD(0x7FFF);
    }
    static UWORD PeakHold()
    {
        cSyscallMessagesPollLocker pollLock;
        auto* const repeater =
            dynamic_cast<cTouchScreenMeteringRepeater*>(nVXBoxTest::FindLocal(cTouchScreenMeteringRepeater::kName));
        // Zero would be a poor fallback here because it is a valid count, hold for ever; 0xDEAD is
        // not used by any case.
        return repeater != nullptr ? repeater->GetPeakHoldCount() : UWORD(0xDEAD);
    }
    // A value set at the repeater as another unit's page would set it.
    static bool SetAtRepeater(UWORD method, UWORD value)
    {
        // The payload is a single word, two bytes, written at offset 0.
        cJVNetMessage message(2);
        message.SetDataBufferUWORD(value, 0);
        return SendFromNowhere(cTouchScreenMeteringRepeater::kName, method, message);
    }
    // What the GUI thread has sent so far has reached the repeater: a release value sent after it,
    // a new one each time, has.
    bool Settled()
    {
        // Lets queued GUI work run first, so that anything it sends goes out ahead of the marker.
        QCoreApplication::processEvents();
        // The marker swaps between the two ends of the release range. Sending the same value twice
        // would let the wait below succeed on the old one, before the new message had arrived.
        mMarker = mMarker == tForm::kReleaseMinimum ? tForm::kReleaseMaximum : tForm::kReleaseMinimum;
        const UWORD marker = mMarker;
        // This overwrites the repeater's release, so a test that cares about the release must not
        // call Settled() before checking it.
        return SetAtRepeater(tForm::kRepeaterRelease, marker) &&
               RepeaterHolds([&](cTouchScreenMeteringRepeater& r) { return r.GetFallStep() == UWORDToGain(marker); });
    }

    // Declared before mForm, which is built on it, so that it is also destroyed after the form.
    cControlData mScreen{new cControlData::cControlDataInternal(nullptr, {}, nTouchScreen::Left, nullptr, nullptr)};
    std::unique_ptr<tForm> mForm;
    UWORD mMarker = 0;
};

TEST_F(cMeteringBallisticsFormTest, TheRepeatersValuesShowOnTheControlsOnceTheyArrive)
{
    EXPECT_EQ(mForm->GetRepeaterName(), std::string("Metering Repeater"));
    EXPECT_EQ(mForm->objectName(), QStringLiteral("MeteringBallisticsForm"));
    EXPECT_STREQ(mForm->GetName(), "Le Metering Ballistics Form");
    // The defaults: 40 dB a frame, -1.5 dB a frame, 25 frames.
    EXPECT_EQ(mForm->GetLastAttack(), 0xA800);
    EXPECT_TRUE(WaitUntil([&] { return mForm->GetAttackValueDriver()->GetNetworkValue() == tForm::kAttackMinimum; }));
    // 25 frames show as 24, the control being one less than the count.
    EXPECT_TRUE(WaitUntil([&] { return mForm->GetPeakHoldValueDriver()->GetNetworkValue() == 24; }));
    // The release control takes the gain word without conversion: -1.5 dB times 256 is -384.
    EXPECT_TRUE(WaitUntil([&] { return mForm->GetReleaseValueDriver()->GetNetworkValue() == GainToUWORD(-384); }));
    EXPECT_STREQ(mForm->GetAttackValueDriver()->GetObjectName(), "Le Metering Attack Control");
    EXPECT_STREQ(mForm->GetPeakHoldResetSwitchDriver()->GetObjectName(), "Le Metering Peak Hold Release Control");
    // The library pop-up came once the maker let the message-poll lock go.
    ASSERT_NE(mForm->GetLibraryPopupBackend(), nullptr);
}

TEST_F(cMeteringBallisticsFormTest, TheControlsSetTheRepeater)
{
    cQtSignalSlotContinuousControllerDriver* const attack = mForm->GetAttackValueDriver();
    cQtSignalSlotContinuousControllerDriver* const hold = mForm->GetPeakHoldValueDriver();
    // Neighbouring values differ, and the first differs from the default, so a wait cannot be met
    // by what was there before. For 0.3 s the rate is about 0.667 dB a frame, some 170 steps.
    for (const UWORD word : {TimeToUWORD(0.1), TimeToUWORD(0.3), tForm::kAttackMinimum, TimeToUWORD(0.02)})
    {
        attack->setNetworkValue(word);
        const SWORD expected = SWORD(tForm::SecPer10DBToDBPerFrame(Seconds(word)) * 256.0);
        // Rise() is called just for the failure text; on success the streamed part is not
        // evaluated.
        EXPECT_TRUE(RepeaterHolds([&](cTouchScreenMeteringRepeater& r) { return r.GetRiseStep() == expected; }))
            << word << ": " << Rise() << " not " << expected;
    }
    struct sHold
    {
        int mControl;
        UWORD mFrames;
    };
    // The top of the control holds for ever.
    const sHold holds[] = {{500, 0}, {9, 10}, {0, 1}, {499, 500}};
    // The control's value plus one is the frame count, 9 giving 10, except at the top: 500 is sent
    // as 0.
    for (const sHold& h : holds)
    {
        hold->setNetworkValue(h.mControl);
        EXPECT_TRUE(RepeaterHolds([&](cTouchScreenMeteringRepeater& r) { return r.GetPeakHoldCount() == h.mFrames; }))
            << h.mControl << ": " << PeakHold();
    }
    // The word is compared as a gain directly, since the release needs no change between time and
    // rate.
    mForm->GetReleaseValueDriver()->setNetworkValue(tForm::kReleaseMinimum);
    EXPECT_TRUE(RepeaterHolds(
        [&](cTouchScreenMeteringRepeater& r) { return r.GetFallStep() == UWORDToGain(tForm::kReleaseMinimum); }));
    // The reset has no fixed "pressed" value: a touch flips the switch, so the test compares with
    // the state before it.
    const bool reset = mForm->GetPeakHoldResetSwitchDriver()->GetValue();
    mForm->buttonPeakHoldResetTouched();
    EXPECT_NE(mForm->GetPeakHoldResetSwitchDriver()->GetValue(), reset);
}

TEST_F(cMeteringBallisticsFormTest, RepeaterValuesOutsideTheControlsShowAtTheirEndsAndAreNotSentBack)
{
    // mValue is what the repeater is given and mShown what the control makes of it. The two differ
    // in coding as well as in range.
    struct sCase
    {
        const char* mLabel;
        UWORD mMethod;
        UWORD mValue;
        cQtSignalSlotContinuousControllerDriver* mDriver;
        int mShown;
    };
    const sCase cases[] = {
        {"an attack of 0 dB a frame: the slowest", tForm::kRepeaterAttack, 0x8000, mForm->GetAttackValueDriver(),
         tForm::kAttackMaximum},
        {"a falling attack: the slowest", tForm::kRepeaterAttack, 0x7F00, mForm->GetAttackValueDriver(),
         tForm::kAttackMaximum},
        {"a faster attack than the control: the fastest", tForm::kRepeaterAttack, 0xB000,
         mForm->GetAttackValueDriver(), tForm::kAttackMinimum},
        {"1 dB a frame", tForm::kRepeaterAttack, 0x8100, mForm->GetAttackValueDriver(), TimeToUWORD(0.2)},
        {"a hold of 50 frames", tForm::kRepeaterPeakHold, 50, mForm->GetPeakHoldValueDriver(), 49},
        {"a hold beyond the control: its top", tForm::kRepeaterPeakHold, 900, mForm->GetPeakHoldValueDriver(), 500},
        {"a hold of 0: for ever", tForm::kRepeaterPeakHold, 0, mForm->GetPeakHoldValueDriver(), 500},
    };
    for (const sCase& c : cases)
    {
        ASSERT_TRUE(SetAtRepeater(c.mMethod, c.mValue)) << c.mLabel;
        const bool attack = c.mMethod == tForm::kRepeaterAttack;
        // Waits on the raw value the form last received, since the control may show the same end
        // for several different values.
        ASSERT_TRUE(WaitUntil(
            [&] { return (attack ? mForm->GetLastAttack() : mForm->GetLastPeakHold()) == c.mValue; }))
            << c.mLabel;
        EXPECT_EQ(c.mDriver->GetNetworkValue(), c.mShown) << c.mLabel;
        // Gives a value wrongly sent back time to reach the repeater; without this the checks
        // below could pass too early.
        ASSERT_TRUE(Settled());
        // The control showing the value is no change of the user's: the repeater keeps its own.
        if (attack)
        {
            // An echo would be visible here: 0xB000 is 48 dB a frame, but the control stops at 40
            // dB, and sending that back would slow the repeater down.
            EXPECT_EQ(Rise(), UWORDToGain(c.mValue)) << c.mLabel;
            EXPECT_EQ(mForm->GetLastAttack(), c.mValue) << c.mLabel;
        }
        else
        {
            // For 900 frames the control shows 500, which would go back as 0 and turn a long hold
            // into an endless one.
            EXPECT_EQ(PeakHold(), c.mValue) << c.mLabel;
            EXPECT_EQ(mForm->GetLastPeakHold(), c.mValue) << c.mLabel;
        }
    }
    // Then a change of the user's is sent as usual.
    mForm->GetPeakHoldValueDriver()->setNetworkValue(19);
    // Shows that holding back the echo does not also swallow the next real change: 19 on the
    // control is 20 frames.
    EXPECT_TRUE(RepeaterHolds([&](cTouchScreenMeteringRepeater& r) { return r.GetPeakHoldCount() == 20; }));
}

// Messages sent straight to the form's own parameters must be traced and dropped. The two
// well-formed ones carry values that would move the controls: 0x8000 to the slowest attack, 0
// frames to the top of the hold.
TEST_F(cMeteringBallisticsFormTest, OnlyTheRepeaterSetsTheFormsParameters)
{
    const int attackBefore = mForm->GetAttackValueDriver()->GetNetworkValue();
    const int holdBefore = mForm->GetPeakHoldValueDriver()->GetNetworkValue();
    struct sCase
    {
        const char* mLabel;
        UWORD mMethod;
        QByteArray mPayload;
        const char* mTrace;
    };
    // Expected for payloads of the right size; the two of the wrong size are recognised by their
    // byte count in the trace.
    const char* const kNotLinked = "which no link put here (not Metering Repeater)";
    const sCase cases[] = {
        {"an attack from nowhere", tForm::ATTACK, QByteArray::fromHex("8000"), kNotLinked},
        {"a hold from nowhere", tForm::PEAK_HOLD_FRAMES, QByteArray::fromHex("0000"), kNotLinked},
        {"a short attack", tForm::ATTACK, QByteArray::fromHex("80"), "of 1 bytes"},
        {"an empty hold", tForm::PEAK_HOLD_FRAMES, QByteArray(), "of 0 bytes"},
    };
    for (const sCase& c : cases)
    {
        // The first two cases share a trace text, so the test waits for the count to grow and not
        // just for the text to be present.
        const size_t before = mLog.Count(c.mTrace);
        ASSERT_TRUE(SendFromNowhere("Le Metering Ballistics Form", c.mMethod, c.mPayload)) << c.mLabel;
        EXPECT_TRUE(WaitUntil([&] { return mLog.Count(c.mTrace) > before; })) << c.mLabel;
    }
    // The repeater is read after this so that a value wrongly passed on by the form would have
    // arrived.
    ASSERT_TRUE(Settled());
    EXPECT_EQ(mForm->GetAttackValueDriver()->GetNetworkValue(), attackBefore);
    EXPECT_EQ(mForm->GetPeakHoldValueDriver()->GetNetworkValue(), holdBefore);
    EXPECT_EQ(mForm->GetLastAttack(), 0xA800);
    // The attack is checked at three places, the control, the form's last received word and the
    // repeater, since a stray value could have stuck at any of them.
    EXPECT_EQ(Rise(), cMeteringRepeater::kDefaultRiseStep);
}
} // namespace
