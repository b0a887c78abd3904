// The simulator's screen and brightness drivers as the program runs them: the screen's parameter
// messages delivered to the real screen net object on a running syscall thread, the values reaching
// the properties only through the GUI thread's event loop, and drivers deleted while messages to
// them are still flowing.
#include "tests/Support/EventLoopWait.h"
#include "tests/Support/RecordingEventLogger.h"
#include "tests/Support/SyscallThreadFixture.h"

#include "TouchScreen/Forms/Setup/IPController/Sim/SimCommon/QtSignalSlotIPCtlrBrightnessDriver.h"
#include "TouchScreen/Forms/Setup/IPController/Sim/SimCommon/QtSignalSlotLCDScreenDriver.h"

#include "JVNet/Core/Syscall.h"

#include <QSignalSpy>

#include <memory>
#include <string>
#include <vector>

namespace
{
using tBytes = std::vector<UBYTE>;

// Texts travel with a closing NUL, which std::string's iterators leave out, so it is added here.
tBytes Text(const std::string& text)
{
    tBytes bytes(text.begin(), text.end());
    bytes.push_back(0);
    return bytes;
}

// The head is taken by value, so the caller's bytes are untouched and the grown copy is returned.
tBytes Concat(tBytes head, const tBytes& tail)
{
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

// The colour the screen shows before any value arrives, and also the answer for backlight codes
// without a colour.
const QColor kUnlit(30, 30, 30);

// Values cross two threads: Send queues a message, the syscall thread hands it to the net object,
// and the driver passes the value on to the GUI thread's event loop. Deliver carries it all the
// way; Flush alone stops half-way, which some tests use on purpose.
class LCDScreenDriverTest : public nSyscallTest::cSyscallThreadFixture
{
protected:
    void SetUp() override
    {
        cEventLoggerInterface::SetInstance(&mTraces);
        cSyscallThreadFixture::SetUp();
    }
    void TearDown() override
    {
        // The drivers go while the syscall thread still runs, which is the way the program deletes
        // them, so every test also exercises that path.
        DeleteDrivers();
        cSyscallThreadFixture::TearDown();
        cEventLoggerInterface::SetInstance(nullptr);
    }
    // Run by the base fixture during its SetUp, which is why the recorder is installed before that
    // call.
    void CreateNetObjects() override
    {
        mScreen = std::make_unique<cQtSignalSlotLCDScreenDriver>(nullptr, "Test IP Controller LCD Screen 01");
        mBrightness = std::make_unique<cQtSignalSlotIPCtlrBrightnessDriver>(nullptr, "Test Brightness Object");
    }
    // On the GUI thread while the syscall thread runs, as the simulator's strips delete them.
    void DeleteDrivers()
    {
        // Resetting an empty pointer does nothing, so a test may delete the screen itself and
        // leave TearDown to run this again.
        mScreen.reset();
        mBrightness.reset();
    }
    // A screen parameter is sent as method 0x1000 plus its number, so parameter 2 would go as
    // 0x1002. The handle is read at each call, so after the screen has been replaced the messages
    // go to the new one.
    void Send(UWORD parameter, const tBytes& data)
    {
        cJVNetMessage message = nSyscallTest::MakeMessage(mScreen->GetNetObject()->GetHandle(), 0x1000 + parameter, data);
        SyscallSendMessage(message);
    }
    // Delivered and handed over: the syscall thread is done, then the GUI thread's queue runs.
    void Deliver()
    {
        // The order matters: only when the syscall thread has worked off its messages are all the
        // values in the GUI thread's queue. Running the events first would leave them waiting
        // there. A failed flush ends this helper, not the calling test.
        ASSERT_TRUE(Flush());
        QCoreApplication::processEvents();
    }

    // Declared before the drivers, so that it is destroyed after them.
    cRecordingEventLogger mTraces;
    std::unique_ptr<cQtSignalSlotLCDScreenDriver> mScreen;
    std::unique_ptr<cQtSignalSlotIPCtlrBrightnessDriver> mBrightness;
};

TEST_F(LCDScreenDriverTest, StartsUnlitWithEmptyTexts)
{
    EXPECT_EQ(mScreen->GetBorderColour(), kUnlit);
    EXPECT_EQ(mScreen->GetMixSendColour(), kUnlit);
    // The text colour is the exception: it has no valid colour until a border colour arrives, as
    // the next test shows.
    EXPECT_FALSE(mScreen->GetTextColour().isValid());
    EXPECT_EQ(mScreen->GetNorthButtonWidgetOffColour(), kUnlit);
    EXPECT_EQ(mScreen->GetSouthButtonWidgetOnColour(), kUnlit);
    EXPECT_TRUE(mScreen->GetNorthText().isEmpty());
    EXPECT_EQ(mScreen->GetSouthPanWidgetValue(), 0.0);
    // One step lighter than the unlit colour of 30, 30, 30, so the two cannot stand in for each
    // other.
    EXPECT_EQ(mScreen->getLCDDefaultColour(), QColor(31, 31, 31));
}

// A value written on the syscall thread is not seen until the GUI thread's event loop takes it.
TEST_F(LCDScreenDriverTest, ValuesReachThePropertiesOnlyThroughTheGuiThreadsQueue)
{
    QSignalSpy border(mScreen.get(), &cQtSignalSlotLCDScreenDriver::BorderColourChanged);
    Send(nIPCtlrLCDScreen::BORDER_COLOUR, {2});
    Send(nIPCtlrLCDScreen::MID_AREA_TEXT_1, Text("Vocal 1"));
    // Flush and not Deliver: the messages have been handled on the syscall thread, but the GUI
    // thread's events have not run, so the old values must still show.
    ASSERT_TRUE(Flush());
    EXPECT_EQ(mScreen->GetBorderColour(), kUnlit);
    EXPECT_TRUE(mScreen->GetMidAreaText1().isEmpty());
    EXPECT_EQ(border.count(), 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(mScreen->GetBorderColour(), QColor(46, 204, 113));
    // No text colour was sent: it is set along with the border colour.
    EXPECT_EQ(mScreen->GetTextColour(), QColor(255, 255, 255));
    EXPECT_EQ(mScreen->GetMidAreaText1(), QString("Vocal 1"));
    EXPECT_EQ(border.count(), 1);
}

// A burst handed over in one go still brings every value, each with its signal, in the order sent.
TEST_F(LCDScreenDriverTest, EveryValueOfABurstIsAppliedAndAnnouncedInOrder)
{
    std::vector<double> meters;
    std::vector<QString> texts;
    // The value is read inside the slot, so the list holds what the property showed at each
    // signal. A burst folded into its last value would show up as repeats or missing entries. The
    // lambdas refer to locals while the screen lives on until TearDown, so nothing may be
    // announced once the test body has ended.
    QObject::connect(mScreen.get(), &cQtSignalSlotLCDScreenDriver::EastMeterWidgetValueChanged,
                     [&] { meters.push_back(mScreen->GetEastMeterWidgetValue()); });
    QObject::connect(mScreen.get(), &cQtSignalSlotLCDScreenDriver::MidAreaText2Changed,
                     [&] { texts.push_back(mScreen->GetMidAreaText2()); });
    // From 1: the screen starts at 0, which is not announced again.
    for (int i = 1; i <= 200; ++i)
    {
        Send(nIPCtlrLCDScreen::EAST_METER_VALUE, {UBYTE(i)});
        Send(nIPCtlrLCDScreen::MID_AREA_TEXT_2, Text(std::to_string(i)));
    }
    Deliver();
    // Fatal, because the loop below indexes both lists up to 199.
    ASSERT_EQ(meters.size(), 200u);
    ASSERT_EQ(texts.size(), 200u);
    for (int i = 1; i <= 200; ++i)
    {
        // A meter byte is scaled by 255, so the last value of the burst, 200, reads about 0.784.
        EXPECT_DOUBLE_EQ(meters[size_t(i - 1)], i / 255.0);
        EXPECT_EQ(texts[size_t(i - 1)], QString::number(i));
    }
    // What comes after the burst has been applied is handed over again.
    Send(nIPCtlrLCDScreen::EAST_METER_VALUE, {255});
    Deliver();
    EXPECT_EQ(meters.size(), 201u);
    EXPECT_DOUBLE_EQ(mScreen->GetEastMeterWidgetValue(), 1.0);
}

// The surface sends its values whether or not they changed: a value the screen shows already is
// stored but not announced again, whatever its kind, and a different one after it is.
TEST_F(LCDScreenDriverTest, AValueTheScreenShowsAlreadyIsNotAnnouncedAgain)
{
    // A parameter, two different values for it, and the signal that announces it. mValue has to
    // differ from what the screen starts with, or its first sending would not be announced.
    struct sCase
    {
        UWORD mParameter;
        tBytes mValue;
        tBytes mOther;
        void (cQtSignalSlotLCDScreenDriver::*mSignal)();
    };
    // The two north buttons differ only in their state byte, 1 against 0, so that row shows the
    // state being compared by itself within a widget message that carries more.
    const sCase cases[] = {
        {nIPCtlrLCDScreen::BORDER_COLOUR, {2}, {3}, &cQtSignalSlotLCDScreenDriver::BorderColourChanged},
        {nIPCtlrLCDScreen::MID_AREA_TEXT_2, Text("-10.0"), Text("-9.5"), &cQtSignalSlotLCDScreenDriver::MidAreaText2Changed},
        {nIPCtlrLCDScreen::EAST_WIDGET_TYPE, {3}, {1}, &cQtSignalSlotLCDScreenDriver::EastWidgetTypeChanged},
        {nIPCtlrLCDScreen::EAST_METER_VALUE, {200}, {201}, &cQtSignalSlotLCDScreenDriver::EastMeterWidgetValueChanged},
        {nIPCtlrLCDScreen::SOUTH_PAN_VALUE, {0x90}, {0x10}, &cQtSignalSlotLCDScreenDriver::SouthPanWidgetValueChanged},
        {nIPCtlrLCDScreen::NORTH_WIDGET, Concat({1, LCD_BUTTON_RED, LCD_BUTTON_GREEN, 1}, Text("Mute")),
         Concat({1, LCD_BUTTON_RED, LCD_BUTTON_GREEN, 0}, Text("Mute")),
         &cQtSignalSlotLCDScreenDriver::NorthButtonWidgetStateChanged},
    };
    for (const sCase& test : cases)
    {
        // A new spy for each row, so its count starts at 0 whatever the rows before it sent.
        QSignalSpy announced(mScreen.get(), test.mSignal);
        Send(test.mParameter, test.mValue);
        Deliver();
        ASSERT_EQ(announced.count(), 1) << "parameter " << test.mParameter;
        // Again, in a burst of its own and within one.
        Send(test.mParameter, test.mValue);
        Deliver();
        Send(test.mParameter, test.mValue);
        Send(test.mParameter, test.mValue);
        Deliver();
        EXPECT_EQ(announced.count(), 1) << "parameter " << test.mParameter;
        // Both go in one burst, which takes the count from 1 to 3. Each value therefore has to be
        // compared with the one before it in order: measured against what the screen showed before
        // the burst, the second would look unchanged, be dropped, and leave mOther on the screen.
        Send(test.mParameter, test.mOther);
        Send(test.mParameter, test.mValue);
        Deliver();
        EXPECT_EQ(announced.count(), 3) << "parameter " << test.mParameter;
    }
    EXPECT_EQ(mScreen->GetMidAreaText2(), QString("-10.0"));
    // The pan byte is signed: 0x90 is -112, so it lies left of the centre.
    EXPECT_LT(mScreen->GetSouthPanWidgetValue(), 0.0);
    EXPECT_TRUE(mScreen->GetNorthButtonWidgetState());
}

// The limits differ by field: the twelve characters of the north text are cut to 10, and the ten
// of the second middle text to 9. The first middle text gets eleven two-byte letters and keeps 10;
// a cut at ten bytes would have kept only five.
TEST_F(LCDScreenDriverTest, TextsAreCutToTheScreensWidthInCharacters)
{
    Send(nIPCtlrLCDScreen::NORTH_WIDGET, Concat({0}, Text("Twelve chars")));
    Send(nIPCtlrLCDScreen::MID_AREA_TEXT_2, Text("Ten chars!"));
    // Two bytes each in UTF-8: the cut counts characters.
    Send(nIPCtlrLCDScreen::MID_AREA_TEXT_1, Text("\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"
                                                 "\xC3\xA9\xC3\xA9\xC3\xA9"));
    Deliver();
    EXPECT_EQ(mScreen->GetNorthText(), QString("Twelve cha"));
    EXPECT_EQ(mScreen->GetMidAreaText2(), QString("Ten chars"));
    EXPECT_EQ(mScreen->GetMidAreaText1(), QString(10, QChar(0xE9)));
}

TEST_F(LCDScreenDriverTest, BarsAndFaderScaleTheirBytes)
{
    struct sCase
    {
        UWORD mParameter;
        UBYTE mByte;
        double (cQtSignalSlotLCDScreenDriver::*mRead)() const;
        double mExpected;
    };
    // The pan byte is signed and its two sides are scaled separately, as -128 gives exactly -1.0
    // and 127 exactly 1.0. The other bytes are unsigned and divided by 255, so 51 gives 0.2. The
    // pan value 0 comes after 127, so its 0.0 is a real change and not the starting value.
    const sCase cases[] = {
        {nIPCtlrLCDScreen::SOUTH_PAN_VALUE, 0x80, &cQtSignalSlotLCDScreenDriver::GetSouthPanWidgetValue, -1.0},
        {nIPCtlrLCDScreen::SOUTH_PAN_VALUE, 0x7F, &cQtSignalSlotLCDScreenDriver::GetSouthPanWidgetValue, 1.0},
        {nIPCtlrLCDScreen::SOUTH_PAN_VALUE, 0, &cQtSignalSlotLCDScreenDriver::GetSouthPanWidgetValue, 0.0},
        {nIPCtlrLCDScreen::EAST_FADER_VALUE, 255, &cQtSignalSlotLCDScreenDriver::GetEastFaderWidgetValue, 1.0},
        {nIPCtlrLCDScreen::EAST_METER_VALUE, 51, &cQtSignalSlotLCDScreenDriver::GetEastMeterWidgetValue, 0.2},
        {nIPCtlrLCDScreen::SOUTH_GAIN_VALUE, 0, &cQtSignalSlotLCDScreenDriver::GetSouthGainWidgetValue, 0.0},
    };
    for (const sCase& test : cases)
    {
        Send(test.mParameter, {test.mByte});
        Deliver();
        // A unique_ptr has no ->* operator, so the member function is called through the raw
        // pointer.
        EXPECT_DOUBLE_EQ((mScreen.get()->*test.mRead)(), test.mExpected)
            << "parameter " << test.mParameter << " byte " << int(test.mByte);
    }
}

TEST_F(LCDScreenDriverTest, BacklightCodesPastWhiteAreUnlitAndUnknownImagesAreTraced)
{
    EXPECT_EQ(mScreen->LCDBacklightColourToQColor(eIPCtlrLCDBacklightColours(0)), kUnlit);
    EXPECT_EQ(mScreen->LCDBacklightColourToQColor(eIPCtlrLCDBacklightColours(8)), kUnlit);
    EXPECT_EQ(mScreen->LCDBacklightColourToQColor(eIPCtlrLCDBacklightColours(7)), QColor(225, 225, 225));
    // Checked before the image codes are tried: a backlight code out of range is simply unlit and
    // no error, while an unknown image is traced and falls back to the same light grey as
    // backlight code 7.
    EXPECT_EQ(mTraces.ErrorCount(), 0u);
    EXPECT_EQ(mScreen->ButtonImageTypeToQColor(eLCDButtonImages(5)), QColor(225, 225, 225));
    EXPECT_EQ(mTraces.CountErrors("Unknown eLCDButtonImages type"), 1);
    EXPECT_EQ(mScreen->ButtonImageTypeToQColor(LCD_BUTTON_BLUE), QColor(0, 173, 238));
}

// Images, then state, then text, each announced, in the order the screen object calls them.
TEST_F(LCDScreenDriverTest, ANorthButtonSetsImagesStateAndTextInOrder)
{
    std::vector<std::string> order;
    // Makes one slot for each signal, which appends its own word. All of them share the one vector
    // by reference, so it ends up holding the order across the different signals.
    auto record = [&order](const char* what) { return [&order, what] { order.emplace_back(what); }; };
    QObject::connect(mScreen.get(), &cQtSignalSlotLCDScreenDriver::NorthWidgetTypeChanged, record("type"));
    QObject::connect(mScreen.get(), &cQtSignalSlotLCDScreenDriver::NorthButtonWidgetOffColourChanged, record("off"));
    QObject::connect(mScreen.get(), &cQtSignalSlotLCDScreenDriver::NorthButtonWidgetOnColourChanged, record("on"));
    QObject::connect(mScreen.get(), &cQtSignalSlotLCDScreenDriver::NorthButtonWidgetStateChanged, record("state"));
    QObject::connect(mScreen.get(), &cQtSignalSlotLCDScreenDriver::NorthTextChanged, record("text"));
    // The bytes of a button are its type 1, the image when off, the image when on, the state, and
    // then the text.
    Send(nIPCtlrLCDScreen::NORTH_WIDGET, Concat({1, LCD_BUTTON_RED, LCD_BUTTON_GREEN, 1}, Text("Mute")));
    Deliver();
    EXPECT_EQ(order, (std::vector<std::string>{"type", "off", "on", "state", "text"}));
    EXPECT_EQ(mScreen->GetNorthWidgetType(), 1);
    // The first image, red, is the off colour and the second, green, the on colour; swapping the
    // bytes would swap the two.
    EXPECT_EQ(mScreen->GetNorthButtonWidgetOffColour(), QColor(237, 28, 36));
    EXPECT_EQ(mScreen->GetNorthButtonWidgetOnColour(), QColor(140, 197, 64));
    EXPECT_TRUE(mScreen->GetNorthButtonWidgetState());
    EXPECT_EQ(mScreen->GetNorthText(), QString("Mute"));
}

TEST_F(LCDScreenDriverTest, ASouthTextWidgetSetsAlignmentAndText)
{
    // A south text widget has an alignment byte between its type 0 and its text. The north one has
    // none: its text follows the type directly.
    Send(nIPCtlrLCDScreen::SOUTH_WIDGET, Concat({0, TEXT_ALIGN_CENTRE}, Text("-12.5 dB")));
    Deliver();
    EXPECT_EQ(mScreen->GetSouthWidgetType(), 0);
    EXPECT_EQ(mScreen->GetSouthTextAlignment(), int(TEXT_ALIGN_CENTRE));
    EXPECT_EQ(mScreen->GetSouthText(), QString("-12.5 dB"));
}

TEST_F(LCDScreenDriverTest, AShortMessageIsTracedAndChangesNothing)
{
    // The message stops after the off image. Type and off image did arrive, yet neither may be
    // applied: a message is taken whole or not at all.
    Send(nIPCtlrLCDScreen::NORTH_WIDGET, {1, LCD_BUTTON_RED});
    Send(nIPCtlrLCDScreen::BORDER_COLOUR, {});
    Deliver();
    EXPECT_EQ(mScreen->GetNorthWidgetType(), 0);
    EXPECT_EQ(mScreen->GetNorthButtonWidgetOffColour(), kUnlit);
    EXPECT_EQ(mScreen->GetBorderColour(), kUnlit);
    // A lower bound, as one short message may trace more than one error.
    EXPECT_GE(mTraces.ErrorCount(), 2u);
}

TEST_F(LCDScreenDriverTest, TheBrightnessWordsReachTheGuiThreadQueued)
{
    QSignalSpy changed(mBrightness.get(), &cQtSignalSlotIPCtlrBrightnessDriver::BrightnessValueChanged);
    QByteArray words;
    for (UWORD word : {UWORD(0x1234), UWORD(0x0500), UWORD(0xFFFF)})
    {
        // The words travel high byte first, so 0x1234 is sent as 0x12 and then 0x34, and the three
        // words make six bytes.
        words.append(char(word >> 8));
        words.append(char(word & 0xFF));
    }
    cJVNetMessage message = nSyscallTest::MakeMessage(
        mBrightness->GetNetObject()->GetHandle(), 0x1000, tBytes(words.begin(), words.end()));
    SyscallSendMessage(message);
    // Three words in one message are announced by one signal, so a waiting reader gets them
    // together.
    ASSERT_TRUE(WaitUntil([&] { return changed.count() == 1; }));
    EXPECT_EQ(mBrightness->GetBrightnessWords(), (std::array<UWORD, 3>{0x1234, 0x0500, 0xFFFF}));
}

// Deleted on the GUI thread while the syscall thread is still delivering to it: the net object
// goes under the poll lock first, so nothing reaches the driver half-way through its destruction.
TEST_F(LCDScreenDriverTest, DeletingWhileMessagesFlowIsSafe)
{
    // Each round queues 400 messages and replaces the screen without a flush, so many of them are
    // still on their way to the old one.
    for (int round = 0; round < 20; ++round)
    {
        for (int i = 0; i < 200; ++i)
        {
            Send(nIPCtlrLCDScreen::EAST_METER_VALUE, {UBYTE(i)});
            Send(nIPCtlrLCDScreen::MID_AREA_TEXT_1, Text("Level " + std::to_string(i)));
        }
        // The new driver is constructed before the assignment deletes the old one, so both exist
        // for a moment and need different names. Round 0 takes 2, since the fixture's own screen
        // is 01.
        const std::string name = "Test IP Controller LCD Screen " + std::to_string(round + 2);
        {
            // The syscall thread is running, so the new net object is made under the poll lock,
            // and the assignment deletes the old driver while the lock is still held.
            cSyscallMessagesPollLocker pollLock;
            mScreen = std::make_unique<cQtSignalSlotLCDScreenDriver>(nullptr, name.c_str());
        }
    }
    // Works off what was left over from the rounds, including messages and queued values meant for
    // screens that are gone.
    Deliver();
    ASSERT_TRUE(mScreen->GetNetObject()->IsRegistered());
    mScreen.reset();
    // The syscall thread has to answer once more after the last screen is deleted, which shows
    // that the deletion left it running.
    ASSERT_TRUE(Flush());
}
} // namespace
