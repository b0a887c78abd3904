// A screen's strip LCDs as another unit reaches them: the test host
// (tests/JVNet/QT/JVNetTestHost.cpp), a second process on 127.0.0.1, finds an
// LCD's back end and its drivers by name over TCP 51321 and sends it what a
// surface's display driver would; the LCD shows it on the GUI thread, and
// drops what is short or unknown. Once the screen's dialog is gone, the names
// answer no more.
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/EventLoggerInterface.h"
#include "JVNet/Core/SeekObject.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/SystemBuilder.h"
#include "JVNet/QT/ActionTickDriver.h"
#include "JVNet/QT/NetworkConnection.h"
#include "JVNet/QT/SyscallThread.h"
#include "TouchScreen/Core/DisplayABackend.h"
#include "TouchScreen/Core/SouthChannelStrips.h"
#include "TouchScreen/Core/TouchScreenMetaTypes.h"
#include "TouchScreen/Core/UserInterfaceDialog.h"
#include "tests/Support/ConnectionTableStart.h"
#include "tests/Support/EventLoopWait.h"
#include "tests/Support/SilentEventLogger.h"
#include "tests/Support/TestHostProcess.h"
#include "tests/TouchScreen/Core/DialogOverTCPFixture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QSignalSpy>
#include <QStandardPaths>

#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace
{
class cSouthOverTCPTest : public nDialogOverTCP::cDialogOverTCPFixture
{
protected:
    // What a display driver sends, in the host's two-byte form: a word, big-endian.
    void Send(unsigned connection, unsigned handle, UWORD method, unsigned word)
    {
        mHost.Send("SEND " + std::to_string(connection) + " " + std::to_string(handle) + " " +
                   std::to_string(method - 0x1000) + " " + std::to_string(word));
    }
};

TEST_F(cSouthOverTCPTest, AnLCDFoundByNameShowsWhatAPeerSendsAndItsNamesGoWithTheDialog)
{
    cSouthChannelStrips* const south = mDialog->GetSouthFormBackend();
    ASSERT_NE(south, nullptr);
    cDisplayABackend* const lcd = south->GetDisplays()->at(4);
    unsigned connection = 0;
    unsigned handle = 0;
    ASSERT_TRUE(Find("Le South LCD Display 4", connection, handle)) << mHost.Dump();
    // Its drivers answer by their own names.
    for (const char* driver : {"Channel LCD 4 Left Meter", "Channel LCD 4 Right Meter Peak LED", "Channel LCD 4 touch",
                               "Channel LCD 4 freeze", "Channel LCD 4 pre post toggle",
                               "Le South Channel LCDs Master Mode Driver", "Le South Channel LCDs Gate In Driver",
                               "Le South Channel LCDs Comp In Driver"})
    {
        unsigned driverConnection = 0;
        unsigned driverHandle = 0;
        EXPECT_TRUE(Find(driver, driverConnection, driverHandle)) << driver << " " << mHost.Dump();
    }

    QSignalSpy rotary(lcd, &cDisplayABackend::rotaryValueChanged);
    QSignalSpy colour(lcd, &cDisplayABackend::rotaryColourChanged);
    const struct
    {
        UWORD mMethod;
        unsigned mWord;
    } sent[] = {
        {0x1002, 0x0C80},  // a type-and-range cut to two bytes: dropped
        {0x1003, 0x0900},  // a colour beyond white: dropped
        {0x100E, 0x7000},  // the fader
        {0x1008, 0x0100},  // on
        {0x100B, 0x0100},  // DCA
        {0x100F, 0x1B00},  // band 27
        {0x1010, 0x0100},  // the fader value shown
        {0x100D, 0x9000},  // the rotary value, last
    };
    for (const auto& row : sent)
    {
        Send(connection, handle, row.mMethod, row.mWord);
    }
    ASSERT_TRUE(WaitUntil([&] { return lcd->GetRotaryValue().GetRawValue() == 0x9000; })) << mHost.Dump();
    EXPECT_EQ(lcd->GetFaderValue().GetRawValue(), 0x7000);
    EXPECT_TRUE(lcd->IsOn());
    EXPECT_TRUE(lcd->IsDCA());
    EXPECT_FALSE(lcd->IsPre());
    EXPECT_EQ(lcd->GetGEQBandText(), QStringLiteral(" 16k "));
    EXPECT_TRUE(lcd->IsFaderValueOverride());
    EXPECT_EQ(lcd->GetRotaryValue().GetType(), nChannelLCD::ROTARY_TYPE_NONE);
    EXPECT_EQ(lcd->GetRotaryValue().GetMinimum(), 0x8500);
    EXPECT_EQ(rotary.count(), 1);
    EXPECT_EQ(colour.count(), 0);
    // The other LCDs heard nothing.
    EXPECT_FALSE(south->GetDisplays()->at(3)->IsOn());

    // Stopped and gone: the names answer no more.
    mDialog->DestroyDrivers();
    delete mDialog;
    mDialog = nullptr;
    unsigned again = 0;
    unsigned againHandle = 0;
    EXPECT_FALSE(Find("Le South LCD Display 4", again, againHandle)) << mHost.Dump();
    EXPECT_FALSE(Find("Channel LCD 4 touch", again, againHandle)) << mHost.Dump();
}
} // namespace

// The font library keeps its caches, the offscreen platform its screen, for the process's life.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\nleak:libqoffscreen.so\n";
}
