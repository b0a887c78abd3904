// The south area's strip LCDs over a real registry delivered on the test's
// thread, the real UI manager holder and a screen's dialog: the value type,
// the band labels and gain texts as tables; the LCDs fed by the surface's own
// display drivers through the links they queue; the display-driver messages,
// short, bad and unknown ones among them; the bank switcher links of both
// screens and of the editor position; selection and the visible controls.
#include "TouchScreen/Core/SouthChannelStrips.h"

#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/ChannelManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/SystemBuilder.h"
#include "QtGUIComponents/Drivers/QtBooleanSwitchDriver.h"
#include "QtGUIComponents/ProjectCCFormat.h"
#include "Surface/Core/DisplayADriver.h"
#include "TouchScreen/Core/AMMMeterBackend.h"
#include "TouchScreen/Core/DisplayABackend.h"
#include "TouchScreen/Core/DisplayValue.h"
#include "TouchScreen/Core/GEQBandLabels.h"
#include "TouchScreen/Core/GEQFaderFlipState.h"
#include "TouchScreen/Core/HistogramBackend.h"
#include "TouchScreen/Core/HistogramManager.h"
#include "TouchScreen/Core/TouchScreenMetaTypes.h"
#include "TouchScreen/Core/UserInterfaceDialog.h"
#include "tests/Common/TouchScreen/UIManagers/HolderPhases.h"
#include "tests/Support/JVNetFixture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QPointer>
#include <QSignalSpy>
#include <QStandardPaths>

#include <memory>
#include <string>
#include <vector>

namespace
{
// ---------------------------------------------------------------- value type, labels, texts

TEST(DisplayValue, NormalisedValueIsTheFractionOfTheRangeAndZeroBelowItOrForAnEmptyRange)
{
    // The expected fraction is (value - minimum) / (maximum - minimum). For the third row that is
    // 0x1900 / 0x3200 = 0.5. The result is held at 0 from below but not at 1 from above, so a
    // caller that draws a bar from it must expect values such as 0x0200 / 0x0100 = 2.
    const struct
    {
        UWORD mMinimum;
        UWORD mMaximum;
        UWORD mValue;
        float mFraction;
    } rows[] = {
        {0x8500, 0xBC00, 0x8500, 0.0f},  {0x8500, 0xBC00, 0xBC00, 1.0f}, {0x5800, 0x8A00, 0x7100, 0.5f},
        {0x8500, 0xBC00, 0x8400, 0.0f},  // below the minimum
        {0x8000, 0x8000, 0x9000, 0.0f},  // no range
        {0x0000, 0x0100, 0x0200, 2.0f},  // above the maximum: beyond 1
        {0x0000, 0xFFFF, 0xFFFF, 1.0f},
    };
    for (const auto& row : rows)
    {
        EXPECT_FLOAT_EQ(cDisplayValue::CCValueToFloat(row.mMinimum, row.mMaximum, row.mValue), row.mFraction)
            << std::hex << row.mMinimum << " " << row.mMaximum << " " << row.mValue;
        // The same row goes through an object as well, so the static conversion and the getter
        // can't drift apart. The rotary type given here has no part in the fraction.
        const cDisplayValue value(nChannelLCD::ROTARY_TYPE_GAIN, row.mMinimum, row.mMaximum, row.mValue);
        EXPECT_FLOAT_EQ(value.GetNormalisedValue(), row.mFraction);
    }
}

TEST(DisplayValue, EveryRotaryTypeHasItsValueTypeDecimalPlacesAndDelta)
{
    // The value type of each rotary type 0 to 54.
    const int ccTypes[] = {15, 1,  1,  33, 33, 1,  9,  1,  1,  1,  1,  15, 1,  32, 9,  15, 6,  6,  6,
                           1,  1,  1,  1,  1,  6,  6,  36, 38, 39, 40, 1,  1,  1,  6,  1,  1,  1,  43,
                           43, 44, 44, 41, 42, 37, 37, 37, 48, 45, 46, 47, 1,  51, 52, 37, 37};
    // The index into the table is the rotary type itself, so an entry added or moved in the middle
    // shifts the expectation of each type after it. The bound comes from the table's own size.
    for (int type = 0; type < int(sizeof(ccTypes) / sizeof(ccTypes[0])); ++type)
    {
        EXPECT_EQ(cDisplayValue::CCTypeOf(type), ccTypes[type]) << type;
        // Each digit of the string is the expected decimal places for one type, starting at type
        // 2: type 2 reads '1', type 3 reads '0', type 12 reads the eleventh digit, '1'. The range
        // test comes first because an index outside 2 to 12 would leave the string; those types
        // expect 0.
        const int places = type >= 2 && type <= 12 ? int("10010111101"[type - 2] - '0') : 0;
        EXPECT_EQ(int(cDisplayValue::DecimalPlacesOf(type)), places) << type;
        // The delta types are two separate runs, 26 to 29 and 47 to 49, so a single range
        // comparison would not do.
        const bool delta = type == 26 || type == 27 || type == 28 || type == 29 || type == 47 || type == 48 ||
                           type == 49;
        EXPECT_EQ(cDisplayValue::IsDeltaType(type), delta) << type;
    }
    // A type outside the table, on either side, gets value type 37, the same one that types 43 to
    // 45, 53 and 54 have inside it. An unknown type byte therefore still yields a usable value
    // type instead of an index out of range.
    EXPECT_EQ(cDisplayValue::CCTypeOf(-1), 37);
    EXPECT_EQ(cDisplayValue::CCTypeOf(255), 37);

    // The variant carries the base type for the base values and the project's type above them.
    const cDisplayValue gain(nChannelLCD::ROTARY_TYPE_GAIN, 0, 1, 0);
    EXPECT_EQ(gain.GetCCType().value<cJVCCFormat::eJVCCType>(), cJVCCFormat::GAIN_OFFSET_DB);
    const cDisplayValue pan(nChannelLCD::ROTARY_TYPE_PAN, 0, 1, 0);
    EXPECT_EQ(pan.GetCCType().value<cProjectCCFormat::eProjectCCType>(), cProjectCCFormat::PAN);
    EXPECT_TRUE(cDisplayValue(nChannelLCD::eChannelRotaryType(47), 0, 1, 0).IsDelta());
}

TEST(GEQBandLabels, TwentyEightFiveCharacterLabelsAndNoneAboveTheLastBand)
{
    // An ASSERT, since the lookups below name the last band by number: 27 is the last label only
    // while the table holds 28.
    ASSERT_EQ(GEQ_BAND_LABELS.size(), 28);
    for (const QString& label : GEQ_BAND_LABELS)
    {
        // The padding spaces count towards the five characters, so a label such as " 1k  " must
        // keep both of its trailing spaces.
        EXPECT_EQ(label.size(), 5) << label.toStdString();
    }
    EXPECT_EQ(nGEQBandLabels::LabelOf(0), QStringLiteral(" 31  "));
    EXPECT_EQ(nGEQBandLabels::LabelOf(15), QStringLiteral(" 1k  "));
    EXPECT_EQ(nGEQBandLabels::LabelOf(27), QStringLiteral(" 16k "));
    // 28 is one past the last band and is also the band an LCD holds when it shows none, so an
    // empty text here is what leaves the label off the LCD.
    EXPECT_TRUE(nGEQBandLabels::LabelOf(28).isEmpty());
    EXPECT_TRUE(nGEQBandLabels::LabelOf(255).isEmpty());
    EXPECT_TRUE(nGEQBandLabels::LabelOf(-1).isEmpty());
}

TEST(DisplayABackendText, GainToStringTruncatesToOneDecimalAndReadsTheSmallestStepsAsUnity)
{
    // The word is an offset from 0x8000 with 256 steps to the dB: 0x8A00 is 0x0A00 / 256 = 10.0.
    // The tenths are cut, not rounded: 0x0001 is -32767 / 256 = -127.996 and reads -127.9. 26
    // steps are 0.10 dB and read as 0.0, while 52 steps are 0.20 dB and read as 0.2. Word 0 is a
    // case of its own, with a trailing space in its text.
    const struct
    {
        UWORD mWord;
        const char* mText;
    } rows[] = {
        {0x0000, "-Inf "}, {0x8000, "0.0"},          {UWORD(0x8000 - 26), "0.0"}, {UWORD(0x8000 - 52), "-0.2"},
        {UWORD(0x8000 + 26), "0.0"}, // +0.1 dB: still unity
        {UWORD(0x8000 + 52), "0.2"},  {0x8A00, "10.0"}, {0x5800, "-40.0"},            {UWORD(0x8000 + 0x0280), "2.5"},
        {UWORD(0x8000 - 0x0280), "-2.5"}, {0x0001, "-127.9"}, {0xFFFF, "127.9"},
    };
    for (const auto& row : rows)
    {
        EXPECT_EQ(cDisplayABackend::GainToString(row.mWord).toStdString(), row.mText) << std::hex << row.mWord;
    }
}

TEST(DisplayABackendLinks, BothScreensAddressTheSameStripRelativeParametersAndTheEditorNone)
{
    // The arguments are the screen, the display number across both screens and the struct to fill.
    // Display 0 on screen 0 and display 12 on screen 1 are both the first strip of their bank, so
    // the two must give equal parameters and differ in the switcher's name alone.
    cDisplayABackend::sBankLinks left{};
    cDisplayABackend::sBankLinks right{};
    ASSERT_TRUE(cDisplayABackend::BankLinksOf(0, 0, left));
    ASSERT_TRUE(cDisplayABackend::BankLinksOf(1, 12, right));
    EXPECT_STREQ(left.mSwitcher, "Channel Left Bank Switcher");
    EXPECT_STREQ(right.mSwitcher, "Channel Right Bank Switcher");
    for (const cDisplayABackend::sBankLinks& links : {left, right})
    {
        EXPECT_EQ(links.mFreeze, 0x1028);
        EXPECT_EQ(links.mPrePostToggle, 0x1034);
        EXPECT_EQ(links.mGEQFaderReset, 0x1041);
    }
    // Display 23 is strip 23 - 12 = 11 of the right bank, so its reset parameter is 0x1041 + 11 =
    // 0x104C. Adding the display number without taking off the bank's first display would give
    // 0x1058.
    ASSERT_TRUE(cDisplayABackend::BankLinksOf(1, 23, right));
    EXPECT_EQ(right.mGEQFaderReset, 0x1041 + 11);
    cDisplayABackend::sBankLinks none{};
    // A screen number other than 0 or 1 is answered by the return value. Callers have to test it
    // before they use the switcher's name in the struct.
    EXPECT_FALSE(cDisplayABackend::BankLinksOf(2, 0, none));
    EXPECT_FALSE(cDisplayABackend::BankLinksOf(-1, 0, none));
}

// ---------------------------------------------------------------- the south area of a screen

void EnsureWidgetApplication()
{
    // Qt allows one application object per process, and the tests here share it, so it is made on
    // the first call and later calls find it.
    if (QCoreApplication::instance() == nullptr)
    {
        // QApplication keeps references to argc and argv for as long as it lives, so both are
        // static; as locals they would dangle once this function returned. The object is left
        // undeleted on purpose of lifetime: it has to outlast each fixture.
        static int argc = 1;
        static char name[] = "OstrandSouthTest";
        static char* argv[] = {name, nullptr};
        new QApplication(argc, argv);
    }
}

// A display-driver message with its payload, as the link delivers it.
cJVNetMessage Message(UWORD method, const std::vector<UBYTE>& payload)
{
    // The payload goes in byte by byte, which lets a test cut a message at any length. Words are
    // written high byte first: {0x70, 0x00} is read back by an LCD as 0x7000.
    cJVNetMessage message;
    message.mMethod = method;
    for (UBYTE byte : payload)
    {
        message.AppendDataBufferUBYTE(byte);
    }
    return message;
}

// The fixture runs both ends on one thread: the surface's drivers and recording objects on one
// side, a dialog with its strip LCDs on the other. A test calls MakeSurface first if it needs
// links to have a far end, then MakeSouth, and after each change Settle or processEvents before it
// looks at the result. At most one dialog exists at a time, in mDialog.
class cSouthTest : public cRegistryFixture
{
protected:
    void SetUp() override
    {
        EnsureWidgetApplication();
        // The comma expression runs the registration for its effect and yields true, and the
        // static makes that happen once per process, however many tests set up.
        static const bool registered = (RegisterTouchScreenMetaTypes(), true);
        (void)registered;
        // Qt then resolves its standard paths to test locations, which keeps what the tests write
        // away from the user's own settings.
        QStandardPaths::setTestModeEnabled(true);
        InitialiseSyscall(cConnectionTerminatedBehaviourDelegate::GIVE_UP_LINKS_TO_ENDED_UNIT, true);
        gRegistryRouter->SetSyscallPollCanRun(true);
        // The instance has to exist before Instance() is read, and the channel manager below is
        // given that pointer. TearDown undoes the two in the opposite order.
        cUIManagerHolder::CreateInstance();
        mHolder = cUIManagerHolder::Instance();
        // The strips read the channels the holder's login makes; here the channels alone.
        mGivenChannels = std::make_unique<nHolderPhases::cGivenChannelManager>(mHolder);
    }
    void TearDown() override
    {
        // A test that deletes its dialog itself sets the pointer to null. What is left to do here
        // is the dialog of a test that ended with it alive, including one that returned early from
        // a failed ASSERT.
        if (mDialog != nullptr)
        {
            mDialog->DestroyDrivers();
            delete mDialog;
            mDialog = nullptr;
        }
        // Messages and deferred deletions left by the dialog are worked off while the surface's
        // objects and the holder still exist. The lock below is taken after this and released at
        // its closing brace, before the holder goes.
        Settle();
        {
            cSyscallMessagesPollLocker pollLock;
            mSurfaceDisplays.clear();
            mSurfaceObjects.clear();
        }
        // The channels were built on the holder, so they go before it.
        mGivenChannels.reset();
        cUIManagerHolder::DeleteInstance();
        cRegistryFixture::TearDown();
    }
    // The surface's display drivers of one bank, and stand-ins for the objects the switches link to.
    void MakeSurface(int firstDisplay)
    {
        // The lock covers the creation of the whole bank and ends with the function. Callers run
        // Settle afterwards, without it.
        cSyscallMessagesPollLocker pollLock;
        for (int n = firstDisplay; n < firstDisplay + 12; ++n)
        {
            const std::string name = "LCD Driver NetObject " + std::to_string(n);
            mSurfaceDisplays.push_back(std::make_unique<cDisplayADriver>(name.c_str()));
            // Displays are numbered from 0 and motor faders from 1 with two digits: display 0 goes
            // with fader 01, display 12 with fader 13.
            const std::string fader = QString::asprintf("Control Surface Motor Fader %02d", n + 1).toStdString();
            mSurfaceObjects.push_back(std::make_unique<cRecordingObject>(fader.c_str(), 2));
        }
        // Both banks' switchers and both selectors are made whichever bank is asked for, so that a
        // test can also show that the other screen's objects were left unlinked. A second call
        // would make these names twice.
        for (const char* name : {"Channel Left Bank Switcher", "Channel Right Bank Switcher", "Bank Switcher Manager",
                                 "Control Surface Channel Selector 01", "Control Surface Channel Selector 02"})
        {
            mSurfaceObjects.push_back(std::make_unique<cRecordingObject>(name, 0x100));
        }
    }
    // Returns null for a name that was not made. The tests use the result without a check, so the
    // name has to be one from MakeSurface or from the test's own additions. The comparison goes
    // through std::string to compare the characters and not the pointers.
    cRecordingObject* SurfaceObject(const char* name) const
    {
        for (const auto& object : mSurfaceObjects)
        {
            if (std::string(object->GetName()) == name)
            {
                return object.get();
            }
        }
        return nullptr;
    }
    cSouthChannelStrips* MakeSouth(nTouchScreen::ePosition position)
    {
        // The previous pointer is overwritten, so a test that makes several dialogs must destroy
        // each one before it calls this again. The two completion calls come before the strips are
        // read, in the same order as where a test builds its dialog by hand.
        mDialog = new cUserInterfaceDialog(position, cControlData::SHOW_LINKED_WHILE_TOUCHED, nullptr);
        mDialog->InitialEnquiryComplete();
        mDialog->UserProfileInquiryComplete();
        cSouthChannelStrips* const south = mDialog->GetSouthFormBackend();
        // Without this the links would still be in progress and the LCDs would show their initial
        // values. The strips may be null, which is why each caller asserts the result before use;
        // the caller doesn't delete them.
        Settle();
        return south;
    }
    // Delivers, lets the builder finish its links and the GUI thread take the queued values.
    static void Settle()
    {
        // Links are finished in steps that each queue further work, so one pass isn't enough. At
        // least six rounds run before the builder's idle state is believed, because it may be idle
        // simply for not having been given its work yet. The limit of 400 keeps a builder that
        // stays busy from hanging the run.
        for (int round = 0; round < 400; ++round)
        {
            DeliverAll();
            // processEvents alone doesn't carry out deleteLater when no event loop is running, as
            // here, so deferred deletions are asked for by type.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
            if (round > 4 && !gSystemBuilder->IsBusy())
            {
                // The last links may have put values in flight while the builder went idle; one
                // more delivery and one more event pass bring them to the LCDs.
                DeliverAll();
                QCoreApplication::processEvents();
                return;
            }
        }
    }
    // On the syscall thread's side: the surface's driver sets its value.
    template <class tSet>
    void Surface(int index, tSet set)
    {
        {
            // The index is the position in mSurfaceDisplays, which equals the display number as
            // long as the first bank made was the one starting at 0. The inner block releases the
            // lock before Settle delivers what the change sent.
            cSyscallMessagesPollLocker pollLock;
            set(*mSurfaceDisplays[size_t(index)]);
        }
        Settle();
    }
    cChannel* Channel(eChannelStripType type, UBYTE number) const
    {
        return mHolder->GetChannelManager()->GetChannel(type, number);
    }
    static bool IsKey(const cChannel* channel, eChannelStripType type, UBYTE number)
    {
        // Null counts as a mismatch, so a strip without a channel fails the expectation instead of
        // crashing the test.
        return channel != nullptr && channel->GetKey().mChannelStripType == type &&
               channel->GetKey().mChannelStripTypeNumber == number;
    }

    // Borrowed from the singleton; DeleteInstance in TearDown ends its life.
    cUIManagerHolder* mHolder = nullptr;
    std::unique_ptr<nHolderPhases::cGivenChannelManager> mGivenChannels;
    // Owned by hand, as the order matters: DestroyDrivers, delete, then null, so that TearDown
    // doesn't release it a second time.
    cUserInterfaceDialog* mDialog = nullptr;
    std::vector<std::unique_ptr<cDisplayADriver>> mSurfaceDisplays;
    std::vector<std::unique_ptr<cRecordingObject>> mSurfaceObjects;
};

TEST_F(cSouthTest, TwelveLCDsPerScreenNamedByPositionWithTheirInitialValues)
{
    // The editor position numbers its displays from 0 like the left screen, so the prefix of the
    // name is what tells the two apart in the registry.
    const struct
    {
        nTouchScreen::ePosition mPosition;
        int mFirstDisplay;
        const char* mFirstName;
    } rows[] = {{nTouchScreen::Left, 0, "Le South LCD Display 0"},
                {nTouchScreen::Right, 12, "Ri South LCD Display 12"},
                {nTouchScreen::Other, 0, "Ed South LCD Display 0"}};
    for (const auto& row : rows)
    {
        cSouthChannelStrips* const south = MakeSouth(row.mPosition);
        ASSERT_NE(south, nullptr);
        // Checked with an ASSERT before any index is used, as the loop below reads all twelve.
        ASSERT_EQ(south->GetDisplays()->count(), 12);
        cDisplayABackend* const first = south->GetDisplays()->at(0);
        EXPECT_STREQ(first->GetName(), row.mFirstName);
        EXPECT_EQ(first->parent(), south);
        for (int i = 0; i < 12; ++i)
        {
            EXPECT_EQ(south->GetDisplays()->at(i)->GetDisplayNumber(), row.mFirstDisplay + i);
        }
        // Until the surface says otherwise.
        EXPECT_EQ(first->GetChannel(), nullptr);
        // Both values start at their range's minimum, so their normalised value is 0. The fader's
        // range, 0x5800 to 0x8A00, is -40.0 to 10.0 when read as a gain text.
        EXPECT_EQ(first->GetRotaryValue(), cDisplayValue(nChannelLCD::ROTARY_TYPE_NONE, 0x8500, 0xBC00, 0x8500));
        EXPECT_EQ(first->GetFaderValue(), cDisplayValue(nChannelLCD::ROTARY_TYPE_LEVEL, 0x5800, 0x8A00, 0x5800));
        EXPECT_EQ(first->GetGEQBand(), 28);
        EXPECT_TRUE(first->GetGEQBandText().isEmpty());
        EXPECT_FALSE(first->IsOn() || first->IsPre() || first->IsSafe() || first->IsDCA() || first->IsAMMActive());
        EXPECT_TRUE(first->GetOverrideText().isEmpty());
        EXPECT_EQ(first->GetFaderTouchDriverDebug(), nullptr);
        EXPECT_NE(first->GetStripBackend(), nullptr);
        EXPECT_EQ(south->GetStripBackends(), nullptr);
        EXPECT_FALSE(south->GetPEQControlsVisible());
        EXPECT_FALSE(south->GetGateCompControlsVisible());
        EXPECT_FALSE(south->GetGEQFadersActive());
        // Each row leaves nothing behind: the dialog is released and its deletions settled before
        // the next position registers its names.
        mDialog->DestroyDrivers();
        delete mDialog;
        mDialog = nullptr;
        Settle();
    }
}

TEST_F(cSouthTest, LCDsShowWhatTheSurfaceDisplayDriversHoldAndFollowTheirChanges)
{
    // The surface comes first in this test, so that its values are already set when the LCDs link
    // to it. No change is sent after linking, so what the LCD shows up to the spy below can't have
    // come from a later update.
    MakeSurface(0);
    // Before the south area exists: the links ask for the current values.
    Surface(0, [](cDisplayADriver& lcd) {
        lcd.SetChannelStrip(sChannelStripKey{INPUT_CHANNEL, 3});
        lcd.SetRotaryTypeAndRange(nChannelLCD::ROTARY_TYPE_PAN, 0x0000, 0x0100);
        lcd.SetRotaryValue(0x0080);
        lcd.SetFaderValue(0x8000);
        lcd.SetRotaryColour(RGB_LED_GREEN);
        lcd.SetOnIcon(true);
        lcd.SetGEQBand(27);
    });
    cSouthChannelStrips* const south = MakeSouth(nTouchScreen::Left);
    ASSERT_NE(south, nullptr);
    cDisplayABackend* const lcd = south->GetDisplays()->at(0);
    EXPECT_TRUE(IsKey(lcd->GetChannel(), INPUT_CHANNEL, 3));
    EXPECT_EQ(lcd->GetRotaryValue().GetType(), nChannelLCD::ROTARY_TYPE_PAN);
    EXPECT_EQ(lcd->GetRotaryValue().GetRawValue(), 0x0080);
    // 0x0080 in the range 0x0000 to 0x0100 is 0x80 / 0x100 = 0.5, which also shows that the range
    // arrived with the value.
    EXPECT_FLOAT_EQ(lcd->GetRotaryValue().GetNormalisedValue(), 0.5f);
    EXPECT_EQ(lcd->GetFaderValue().GetRawValue(), 0x8000);
    EXPECT_TRUE(lcd->IsOn());
    EXPECT_EQ(lcd->GetGEQBandText(), QStringLiteral(" 16k "));
    EXPECT_NE(lcd->GetStripBackend(), nullptr);

    // Later changes arrive as they are made; the next display is its own.
    QSignalSpy channel(lcd, &cDisplayABackend::channelChanged);
    Surface(0, [](cDisplayADriver& lcd) {
        lcd.SetChannelStrip(sChannelStripKey{INPUT_CHANNEL, 5});
        lcd.SetSafe(true);
        lcd.SetDCA(true);
        lcd.SetAMMInputActive(true);
        lcd.SetPreIcon(true);
        lcd.SetGEQBand(28);
    });
    // A fader value on the second display must leave the first LCD at 0x8000; a link to the wrong
    // display number would show in the last two checks.
    Surface(1, [](cDisplayADriver& lcd) { lcd.SetFaderValue(0x7000); });
    EXPECT_TRUE(IsKey(lcd->GetChannel(), INPUT_CHANNEL, 5));
    EXPECT_EQ(channel.count(), 1);
    EXPECT_TRUE(lcd->IsSafe() && lcd->IsDCA() && lcd->IsAMMActive() && lcd->IsPre());
    EXPECT_TRUE(lcd->GetGEQBandText().isEmpty());
    EXPECT_EQ(south->GetDisplays()->at(1)->GetFaderValue().GetRawValue(), 0x7000);
    EXPECT_EQ(lcd->GetFaderValue().GetRawValue(), 0x8000);
}

TEST_F(cSouthTest, MessagesReachTheGUIThreadQueuedAndShortBadOrUnknownOnesChangeNothing)
{
    cSouthChannelStrips* const south = MakeSouth(nTouchScreen::Left);
    ASSERT_NE(south, nullptr);
    cDisplayABackend* const lcd = south->GetDisplays()->at(3);
    // The spies are in place before the first message, and their counts run on through the whole
    // test, so each later expectation builds on the ones before it.
    QSignalSpy rotary(lcd, &cDisplayABackend::rotaryValueChanged);
    QSignalSpy type(lcd, &cDisplayABackend::rotaryTypeChanged);
    QSignalSpy fader(lcd, &cDisplayABackend::faderValueChanged);
    QSignalSpy on(lcd, &cDisplayABackend::onChanged);
    QSignalSpy colour(lcd, &cDisplayABackend::rotaryColourChanged);
    QSignalSpy band(lcd, &cDisplayABackend::geqBandChanged);
    QSignalSpy override(lcd, &cDisplayABackend::faderValueOverrideChanged);

    // Handled where the message arrives, applied only once the GUI thread's loop runs.
    cJVNetMessage range = Message(0x1002, {12, 0x80, 0x00, 0x90, 0x00, 0x88, 0x00});
    // The seven bytes are the type, then minimum, maximum and value as words: 12, 0x8000, 0x9000,
    // 0x8800. The call returns with the old type still in place, since the new one waits in the
    // event queue.
    lcd->EntrypointMessage(range);
    EXPECT_EQ(lcd->GetRotaryValue().GetType(), nChannelLCD::ROTARY_TYPE_NONE);
    QCoreApplication::processEvents();
    EXPECT_EQ(lcd->GetRotaryValue(), cDisplayValue(nChannelLCD::ROTARY_TYPE_PEQ_BAND_GAIN, 0x8000, 0x9000, 0x8800));
    // The same range again is told again.
    lcd->EntrypointMessage(range);
    QCoreApplication::processEvents();
    EXPECT_EQ(rotary.count(), 2);
    EXPECT_EQ(type.count(), 2);

    // The short rows carry one byte less than their method needs, or none at all, so they sit
    // right at the length check. The others have enough bytes but a value or method number that is
    // not accepted.
    const struct
    {
        const char* mWhat;
        UWORD mMethod;
        std::vector<UBYTE> mPayload;
    } dropped[] = {
        {"short range", 0x1002, {9, 0x80, 0x00, 0x90, 0x00, 0x88}},
        {"empty on", 0x1008, {}},
        {"short rotary value", 0x100D, {0x81}},
        {"short fader value", 0x100E, {0x70}},
        {"short key", 0x1000, {1}},
        {"empty band", 0x100F, {}},
        {"empty override", 0x1010, {}},
        {"colour beyond white", 0x1003, {8}},
        {"unknown method", 0x1012, {1, 2, 3}},
        {"unknown low method", 0x0FFF, {1}},
        {"meter, not this object's", 0x1004, {0x00, 0x10, 0x00, 0x10}},
    };
    for (const auto& row : dropped)
    {
        cJVNetMessage message = Message(row.mMethod, row.mPayload);
        lcd->EntrypointMessage(message);
        QCoreApplication::processEvents();
        // 2 is the count left by the range sent twice above; a dropped message must not add to it.
        EXPECT_EQ(rotary.count(), 2) << row.mWhat;
        EXPECT_EQ(fader.count(), 0) << row.mWhat;
        EXPECT_EQ(on.count(), 0) << row.mWhat;
        EXPECT_EQ(colour.count(), 0) << row.mWhat;
        EXPECT_EQ(band.count(), 0) << row.mWhat;
        EXPECT_EQ(override.count(), 0) << row.mWhat;
        EXPECT_EQ(lcd->GetChannel(), nullptr) << row.mWhat;
    }
    EXPECT_EQ(lcd->GetRotaryValue(), cDisplayValue(nChannelLCD::ROTARY_TYPE_PEQ_BAND_GAIN, 0x8000, 0x9000, 0x8800));

    // Each kept value, and which repeat is told again.
    const struct
    {
        // The counts are totals after the same message has been sent twice. On, fader, band and
        // override skip a repeat and end at 1. Colour reports both, so 2. The rotary also reports
        // both, on top of the 2 from the range messages, so 4.
        UWORD mMethod;
        std::vector<UBYTE> mPayload;
        QSignalSpy* mSpy;
        int mCountAfterTwice;
    } kept[] = {
        {0x1008, {1}, &on, 1},    {0x100E, {0x70, 0x00}, &fader, 1}, {0x100D, {0x84, 0x00}, &rotary, 4},
        {0x1003, {2}, &colour, 2}, {0x100F, {4}, &band, 1},          {0x1010, {1}, &override, 1},
    };
    for (const auto& row : kept)
    {
        for (int twice = 0; twice < 2; ++twice)
        {
            cJVNetMessage message = Message(row.mMethod, row.mPayload);
            lcd->EntrypointMessage(message);
        }
        QCoreApplication::processEvents();
        EXPECT_EQ(row.mSpy->count(), row.mCountAfterTwice) << std::hex << row.mMethod;
    }
    EXPECT_TRUE(lcd->IsOn());
    EXPECT_EQ(lcd->GetFaderValue().GetRawValue(), 0x7000);
    EXPECT_EQ(lcd->GetRotaryValue().GetRawValue(), 0x8400);
    EXPECT_EQ(lcd->GetGEQBandText(), QStringLiteral(" 80  "));
    EXPECT_TRUE(lcd->IsFaderValueOverride());
    // Longer payloads than needed are read by their first bytes.
    cJVNetMessage longOff = Message(0x1008, {0, 7, 7});
    // The first byte, 0, turns the LCD off although nonzero bytes follow. That also sets up the
    // next step, where a queued "on" must not come through.
    lcd->EntrypointMessage(longOff);
    QCoreApplication::processEvents();
    EXPECT_FALSE(lcd->IsOn());
    // Released with a value still queued: it is not shown, and once gone it does no harm.
    cJVNetMessage late = Message(0x1008, {1});
    lcd->EntrypointMessage(late);
    cJVNetMessage lateKey = Message(0x1000, {UBYTE(INPUT_CHANNEL), 1});
    lcd->EntrypointMessage(lateKey);
    // The release falls between queueing and the event pass. The two queued values are then met by
    // an LCD that has already let go of its drivers, and it stays off and without a channel.
    lcd->DestroyDrivers();
    QCoreApplication::processEvents();
    EXPECT_FALSE(lcd->IsOn());
    EXPECT_EQ(lcd->GetChannel(), nullptr);
    late = Message(0x1008, {1});
    // Sent after the release, and no events are run before the dialog is deleted, so anything this
    // queues has to cope with its target being gone when Settle runs.
    lcd->EntrypointMessage(late);
    mDialog->DestroyDrivers();
    delete mDialog;
    mDialog = nullptr;
    Settle();
}

TEST_F(cSouthTest, TheChannelKeyPicksTheChannelItsFaderTypeAndStripBackEnd)
{
    cSouthChannelStrips* const south = MakeSouth(nTouchScreen::Left);
    ASSERT_NE(south, nullptr);
    cDisplayABackend* const lcd = south->GetDisplays()->at(0);
    QSignalSpy channel(lcd, &cDisplayABackend::channelChanged);
    QSignalSpy fader(lcd, &cDisplayABackend::faderValueChanged);
    QSignalSpy mix(lcd, &cDisplayABackend::mixChannelChanged);
    // The order of rows matters. The unknown type 99 follows the MIDI key, which shows that a key
    // without a channel drops the old channel and puts the fader type back to level. The last row
    // shows that the LCD recovers from it.
    const struct
    {
        eChannelStripType mType;
        UBYTE mNumber;
        bool mChannel;
        nChannelLCD::eChannelRotaryType mFaderType;
    } rows[] = {
        {INPUT_CHANNEL, 2, true, nChannelLCD::ROTARY_TYPE_LEVEL},
        {MIDI_CHANNEL, 1, true, nChannelLCD::FADER_TYPE_MIDI},
        {eChannelStripType(99), 1, false, nChannelLCD::ROTARY_TYPE_LEVEL},
        {INPUT_CHANNEL, 7, true, nChannelLCD::ROTARY_TYPE_LEVEL},
    };
    int changes = 0;
    for (const auto& row : rows)
    {
        cJVNetMessage key = Message(0x1000, {UBYTE(row.mType), row.mNumber});
        lcd->EntrypointMessage(key);
        QCoreApplication::processEvents();
        ++changes;
        EXPECT_EQ(lcd->GetChannel() != nullptr, row.mChannel) << int(row.mType);
        if (row.mChannel)
        {
            EXPECT_TRUE(IsKey(lcd->GetChannel(), row.mType, row.mNumber));
            EXPECT_EQ(lcd->GetAMMMeterBackend()->GetChannel(), lcd->GetChannel());
        }
        EXPECT_EQ(lcd->GetFaderValue().GetType(), row.mFaderType) << int(row.mType);
        EXPECT_NE(lcd->GetStripBackend(), nullptr);
        // Each row is a new key, so the channel is reported once per row, even for the key that
        // finds no channel. The fader value is reported along with it because its type depends on
        // the channel.
        EXPECT_EQ(channel.count(), changes);
        EXPECT_EQ(fader.count(), changes);
    }
    // The same key again changes nothing; a configuration change resolves the same key again.
    cJVNetMessage again = Message(0x1000, {UBYTE(INPUT_CHANNEL), 7});
    lcd->EntrypointMessage(again);
    QCoreApplication::processEvents();
    // Emitted directly, in place of a real configuration change. The key resolves to the channel
    // already shown, so the count must stay where it was.
    emit mHolder->inputConfigurationChanged();
    EXPECT_EQ(channel.count(), changes);
    EXPECT_TRUE(IsKey(lcd->GetChannel(), INPUT_CHANNEL, 7));

    // The mix channel: told once per change.
    for (int twice = 0; twice < 2; ++twice)
    {
        cJVNetMessage message = Message(0x1001, {UBYTE(INPUT_CHANNEL), 4});
        lcd->EntrypointMessage(message);
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(mix.count(), 1);
    EXPECT_TRUE(IsKey(lcd->GetMixChannel(), INPUT_CHANNEL, 4));

    // A touch on the LCD selects its channel on the dialog, a second one selects none.
    lcd->select();
    EXPECT_EQ(mDialog->GetSelectedChannel(), lcd->GetChannel());
    EXPECT_EQ(south->GetSelectedChannel(), lcd->GetChannel());
    lcd->select();
    EXPECT_EQ(mDialog->GetSelectedChannel(), nullptr);
    EXPECT_EQ(south->GetSelectedChannel(), nullptr);
}

TEST_F(cSouthTest, ExtraControlsShowOnlyWithASelectedChannelAndAMatchingRotary)
{
    cSouthChannelStrips* const south = MakeSouth(nTouchScreen::Left);
    ASSERT_NE(south, nullptr);
    QSignalSpy visible(south, &cSouthChannelStrips::controlsVisibleChanged);
    // With a channel selected, types 12 to 14 bring up the PEQ controls, and 15 and 50 those for
    // gate and compressor. 11 and 51 lie just outside and bring up neither. The first two rows
    // have no selection, so even the matching type 12 shows nothing.
    const struct
    {
        UBYTE mRotaryType;
        bool mSelected;
        bool mPEQ;
        bool mGateComp;
    } rows[] = {
        {12, false, false, false}, {20, false, false, false}, {12, true, true, false}, {14, true, true, false},
        {13, true, true, false},   {15, true, false, true},   {50, true, false, true}, {51, true, false, false},
        {11, true, false, false},  {0, true, false, false},
    };
    cDisplayABackend* const lcd = south->GetDisplays()->at(11);
    for (const auto& row : rows)
    {
        // Requesting the channel that is already selected keeps it, unlike a second select() on an
        // LCD, so consecutive rows can share one channel. The count is read after this call, so
        // that a notification caused by the selection isn't taken for one caused by the message.
        mDialog->RequestChannelChange(row.mSelected ? Channel(INPUT_CHANNEL, 1) : nullptr);
        const int before = visible.count();
        cJVNetMessage message = Message(0x1002, {row.mRotaryType, 0, 0, 0, 1, 0, 0});
        lcd->EntrypointMessage(message);
        QCoreApplication::processEvents();
        EXPECT_EQ(visible.count(), before + 1) << int(row.mRotaryType);
        EXPECT_EQ(south->GetPEQControlsVisible(), row.mPEQ) << int(row.mRotaryType) << row.mSelected;
        EXPECT_EQ(south->GetGateCompControlsVisible(), row.mGateComp) << int(row.mRotaryType) << row.mSelected;
    }
}

TEST_F(cSouthTest, EachBankLinksItsOwnSwitcherAndTheEditorPositionNone)
{
    MakeSurface(0);
    {
        cSyscallMessagesPollLocker pollLock;
        // The second bank is added here and not with MakeSurface(12), which would also create the
        // switchers, the manager and the selectors again under the same names.
        for (int n = 12; n < 24; ++n)
        {
            const std::string name = "LCD Driver NetObject " + std::to_string(n);
            mSurfaceDisplays.push_back(std::make_unique<cDisplayADriver>(name.c_str()));
            const std::string fader = QString::asprintf("Control Surface Motor Fader %02d", n + 1).toStdString();
            mSurfaceObjects.push_back(std::make_unique<cRecordingObject>(fader.c_str(), 2));
        }
    }
    // The first strip of the right screen is display 12, hence fader 13. The editor position uses
    // the faders from 01 like the left screen but has no switcher and no selector.
    const struct
    {
        nTouchScreen::ePosition mPosition;
        const char* mSwitcher; // null: no switcher is linked
        const char* mSelector;
        const char* mFader;
    } rows[] = {
        {nTouchScreen::Left, "Channel Left Bank Switcher", "Control Surface Channel Selector 01",
         "Control Surface Motor Fader 01"},
        {nTouchScreen::Right, "Channel Right Bank Switcher", "Control Surface Channel Selector 02",
         "Control Surface Motor Fader 13"},
        {nTouchScreen::Other, nullptr, nullptr, "Control Surface Motor Fader 01"},
    };
    const char* const switchers[] = {"Channel Left Bank Switcher", "Channel Right Bank Switcher"};
    const char* const selectors[] = {"Control Surface Channel Selector 01", "Control Surface Channel Selector 02"};
    for (const auto& row : rows)
    {
        cSouthChannelStrips* const south = MakeSouth(row.mPosition);
        ASSERT_NE(south, nullptr);
        cDisplayABackend* const lcd = south->GetDisplays()->at(0);
        // Freeze from the strip's switcher, touch from its motor fader, master mode and the fader-value
        // preference from the manager, the gate and compressor in-switches from the screen's selector.
        for (const char* switcher : switchers)
        {
            // A null switcher has to be tested first, as a comparison with a null char pointer is
            // undefined. Each row checks both switchers, so a link to the wrong bank fails as well
            // as a missing one.
            const bool linked = row.mSwitcher != nullptr && std::string(switcher) == row.mSwitcher;
            // Twelve strips' freezes, from the same strip-relative parameters on either bank.
            for (UWORD freeze = 0x1028; freeze < 0x1028 + 12; ++freeze)
            {
                EXPECT_EQ(SurfaceObject(switcher)->GetNumberOfInformListItems(freeze) > 0, linked) << switcher;
            }
            // 0x1027 and 0x1034 are the parameters on either side of the twelve freezes, 0x1028 to
            // 0x1033, so a strip counted one too low or too high would show up here. 0x1034 is
            // also where the pre/post toggles begin.
            EXPECT_EQ(SurfaceObject(switcher)->GetNumberOfInformListItems(0x1027), 0u) << switcher;
            EXPECT_EQ(SurfaceObject(switcher)->GetNumberOfInformListItems(0x1034), 0u) << switcher;
        }
        for (const char* selector : selectors)
        {
            const bool linked = row.mSelector != nullptr && std::string(selector) == row.mSelector;
            EXPECT_EQ(SurfaceObject(selector)->GetNumberOfInformListItems(0x102D) > 0, linked) << selector;
            EXPECT_EQ(SurfaceObject(selector)->GetNumberOfInformListItems(0x105B) > 0, linked) << selector;
        }
        EXPECT_GT(SurfaceObject(row.mFader)->GetNumberOfInformListItems(0x1001), 0u) << row.mFader;
        EXPECT_GT(SurfaceObject("Bank Switcher Manager")->GetNumberOfInformListItems(0x101E), 0u);
        EXPECT_GT(SurfaceObject("Bank Switcher Manager")->GetNumberOfInformListItems(0x1020), 0u);

        // The GEQ reset goes to the strip's own parameter of its bank's switcher, from the GUI thread.
        EXPECT_EQ(lcd->GetNumberOfInformListItems(0x1011), row.mSwitcher != nullptr ? 1u : 0u);
        std::vector<cRecordingObject*> recorders;
        for (const char* switcher : switchers)
        {
            // Linking and the rows before may have left messages in the recorders. They are
            // emptied so that the count below covers this one reset.
            SurfaceObject(switcher)->mReceived.clear();
        }
        lcd->resetGEQ();
        Settle();
        for (const char* switcher : switchers)
        {
            const bool linked = row.mSwitcher != nullptr && std::string(switcher) == row.mSwitcher;
            int resets = 0;
            for (const sReceivedMessage& received : SurfaceObject(switcher)->mReceived)
            {
                // The comparison adds 1 or 0. Display 12 on the right screen must also arrive as
                // 0x1041, being strip 0 of its bank, and the reset carries no payload.
                resets += received.mMethod == 0x1041 && received.mData.isEmpty();
            }
            EXPECT_EQ(resets, linked ? 1 : 0) << switcher;
        }
        // The release is part of the test: the manager and the fader outlive the dialog, and an
        // entry left on their lists would make the next row's link checks pass on old links.
        mDialog->DestroyDrivers();
        delete mDialog;
        mDialog = nullptr;
        Settle();
        // The links went with the drivers.
        EXPECT_EQ(SurfaceObject("Bank Switcher Manager")->GetNumberOfInformListItems(0x101E), 0u);
        EXPECT_EQ(SurfaceObject(row.mFader)->GetNumberOfInformListItems(0x1001), 0u);
    }
}

TEST_F(cSouthTest, TheHistogramsFollowTheSelectedChannelsDrivers)
{
    // The strips are handed a plain pointer and the test keeps ownership, so the manager must
    // outlive the dialog. At the end the pointer is set back to null before the manager is
    // destroyed.
    auto manager = std::make_unique<cHistogramManager>();
    cSouthChannelStrips::SetHistogramManager(manager.get());
    cChannel* const input = Channel(INPUT_CHANNEL, 2);
    ASSERT_NE(input, nullptr);
    // Selected before the strips are read: they start on it.
    mDialog = new cUserInterfaceDialog(nTouchScreen::Left, cControlData::SHOW_LINKED_WHILE_TOUCHED, nullptr);
    mDialog->InitialEnquiryComplete();
    mDialog->UserProfileInquiryComplete();
    // MakeSouth can't be used here, because it reads the strips at once and the selection has to
    // come before that first read.
    mDialog->RequestChannelChange(input);
    cSouthChannelStrips* const south = mDialog->GetSouthFormBackend();
    ASSERT_NE(south, nullptr);
    EXPECT_EQ(south->GetSelectedChannel(), input);
    EXPECT_EQ(south->GetGateHistogramBackend()->GetSource(), manager->GetInputGateDriver(2));
    EXPECT_EQ(south->GetCompHistogramBackend()->GetSource(), manager->GetInputCompDriver(2));
    // Without this the two comparisons above would also pass if both sides were null.
    EXPECT_NE(south->GetGateHistogramBackend()->GetSource(), nullptr);

    QSignalSpy selected(south, &cSouthChannelStrips::selectedChannelChanged);
    mDialog->RequestChannelChange(Channel(INPUT_CHANNEL, 5));
    EXPECT_EQ(south->GetGateHistogramBackend()->GetSource(), manager->GetInputGateDriver(5));
    EXPECT_EQ(south->GetCompHistogramBackend()->GetSource(), manager->GetInputCompDriver(5));
    mDialog->RequestChannelChange(nullptr);
    EXPECT_EQ(south->GetSelectedChannel(), nullptr);
    // The spy was created after the first selection, so the two reports are the change to input 5
    // and the change to no channel.
    EXPECT_EQ(selected.count(), 2);

    mDialog->DestroyDrivers();
    delete mDialog;
    mDialog = nullptr;
    Settle();
    cSouthChannelStrips::SetHistogramManager(nullptr);
    manager.reset();
    Settle();
}

// A flip manager as the holder may hold one: the state and highlights as properties with their signals.
class cFakeFlipManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int state READ GetState NOTIFY stateChanged)
    Q_PROPERTY(bool showHighlights READ GetShowHighlights NOTIFY showHighlightsChanged)
public:
    int GetState() const { return mState; }
    bool GetShowHighlights() const { return mShowHighlights; }
    // Both values are stored before either signal goes out, so a receiver that reads the
    // properties back sees the new pair. The signals are sent even when nothing has changed, which
    // lets a test repeat a report.
    void Set(int state, bool highlights)
    {
        mState = state;
        mShowHighlights = highlights;
        emit stateChanged(state);
        emit showHighlightsChanged(highlights);
    }
signals:
    void stateChanged(int state);
    void showHighlightsChanged(bool show);

private:
    int mState = 0;
    bool mShowHighlights = false;
};

TEST_F(cSouthTest, TheFlipManagerTurningOffClearsTheBandAndItsPropertiesAreReadByName)
{
    cSouthChannelStrips* const south = MakeSouth(nTouchScreen::Left);
    ASSERT_NE(south, nullptr);
    cDisplayABackend* const lcd = south->GetDisplays()->at(2);
    cFakeFlipManager flip;
    // Signal and receiver method are given by name and matched at run time, so a misspelt name is
    // no compile error; it shows in the return value. A null source is refused in the same way.
    ASSERT_TRUE(nGEQFaderFlipState::Connect(&flip, "stateChanged", lcd, "GEQFaderFlipStateChanged"));
    EXPECT_FALSE(nGEQFaderFlipState::Connect(&flip, "noSuchSignal", lcd, "GEQFaderFlipStateChanged"));
    EXPECT_FALSE(nGEQFaderFlipState::Connect(nullptr, "stateChanged", lcd, "GEQFaderFlipStateChanged"));
    const int states[] = {0, 1, 2, 3};
    const bool active[] = {false, true, true, false};
    for (int state : states)
    {
        // The LCD is connected already and hears these reports too. It holds no band yet, so they
        // have nothing to clear.
        flip.Set(state, state != 0);
        EXPECT_EQ(nGEQFaderFlipState::StateOf(&flip), state);
        EXPECT_EQ(nGEQFaderFlipState::ShowsHighlights(&flip), state != 0);
        EXPECT_EQ(state == 1 || state == 2, active[state]);
    }
    EXPECT_EQ(nGEQFaderFlipState::StateOf(nullptr), 0);

    // Set before the spy is created, so that the count below holds the clearing alone and not this
    // change.
    lcd->SetGEQBand(6);
    QSignalSpy band(lcd, &cDisplayABackend::geqBandChanged);
    // The holder holds no manager here: read as off, so any flip-state report clears the band.
    flip.Set(0, false);
    EXPECT_EQ(lcd->GetGEQBand(), 28);
    EXPECT_TRUE(lcd->GetGEQBandText().isEmpty());
    EXPECT_EQ(band.count(), 1);
    flip.Set(0, false);
    // The band is at 28 already, so a second report of the same state must not be announced again.
    EXPECT_EQ(band.count(), 1);
    EXPECT_FALSE(south->GetShowGEQHighlights());
    EXPECT_FALSE(south->GetGEQFadersActive());

    // The strips pass the manager's signals on as their own properties' notifications.
    ASSERT_TRUE(nGEQFaderFlipState::Connect(&flip, "stateChanged", south, "geqFadersActiveChanged"));
    // The receiving member here is itself a signal, so the manager's report is passed straight on
    // without a slot in between. One Set emits each signal once, hence a count of 1 for both
    // below.
    ASSERT_TRUE(nGEQFaderFlipState::Connect(&flip, "showHighlightsChanged", south, "showGEQHighlightsChanged"));
    QSignalSpy fadersActive(south, &cSouthChannelStrips::geqFadersActiveChanged);
    QSignalSpy highlights(south, &cSouthChannelStrips::showGEQHighlightsChanged);
    flip.Set(2, true);
    EXPECT_EQ(fadersActive.count(), 1);
    EXPECT_EQ(highlights.count(), 1);
}

TEST_F(cSouthTest, AReleaseUnregistersEveryLCDAndTheNextReadBuildsAfresh)
{
    cSouthChannelStrips* const south = MakeSouth(nTouchScreen::Left);
    ASSERT_NE(south, nullptr);
    // A QPointer turns null when its object is destroyed, which lets the test ask about objects it
    // no longer controls. The raw pointer must not be used after the release.
    QPointer<cSouthChannelStrips> held = south;
    std::vector<QPointer<cDisplayABackend>> displays;
    for (int i = 0; i < 12; ++i)
    {
        displays.emplace_back(south->GetDisplays()->at(i));
        EXPECT_TRUE(displays.back()->IsRegistered());
    }
    // Being unregistered must hold as soon as this call returns, before any events run, while the
    // deletion itself may wait. The loop therefore accepts a display that is gone or one that
    // still exists but is unregistered, and tests for null before it touches the object.
    mHolder->EnactRecallingShowSlot();
    for (const QPointer<cDisplayABackend>& display : displays)
    {
        EXPECT_TRUE(display.isNull() || !display->IsRegistered());
    }
    Settle();
    // The strips are checked after Settle, as a deferred deletion needs the event pass.
    EXPECT_TRUE(held.isNull());
    mHolder->RecallShowFinished();
    cSouthChannelStrips* const again = mDialog->GetSouthFormBackend();
    ASSERT_NE(again, nullptr);
    // The new LCD registers under the same name as the old one, which has to be free by then. The
    // dialog itself stayed alive throughout, and TearDown releases it.
    EXPECT_TRUE(again->GetDisplays()->at(0)->IsRegistered());
    EXPECT_STREQ(again->GetDisplays()->at(0)->GetName(), "Le South LCD Display 0");
}
} // namespace

#include "SouthChannelStripsTest.moc"
