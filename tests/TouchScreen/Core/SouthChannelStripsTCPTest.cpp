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
void EnsureWidgetApplication()
{
    if (QCoreApplication::instance() == nullptr)
    {
        static int argc = 1;
        static char name[] = "OstrandSouthTCPTest";
        static char* argv[] = {name, nullptr};
        new QApplication(argc, argv);
    }
}

// Opens the connection to the host by finding its fader.
class cOpener : public cSeekObject
{
public:
    cOpener() : cSeekObject("South Test Opener", 0, false, 0) {}
    ~cOpener() override { Unregister(); }
    void FoundObject(const char*, UWORD connectionId, UWORD handle) override
    {
        std::lock_guard<std::mutex> guard(mLock);
        mFound = connectionId != kNoConnection && handle != kNoHandle;
    }
    bool Found()
    {
        std::lock_guard<std::mutex> guard(mLock);
        return mFound;
    }

private:
    std::mutex mLock;
    bool mFound = false;
};

class cSouthOverTCPTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        EnsureWidgetApplication();
        QStandardPaths::setTestModeEnabled(true);
        static const bool registered = (RegisterTouchScreenMetaTypes(), true);
        (void)registered;
        cEventLoggerInterface::SetInstance(&mLogger);
        mTable = InitialiseSyscallWithConnectionTable(
            cConnectionTerminatedBehaviourDelegate::GIVE_UP_LINKS_TO_ENDED_UNIT, true);
        ASSERT_NE(mTable, nullptr);
        {
            cSyscallMessagesPollLocker pollLock;
            mSyscallThread = std::make_unique<cSyscallThread>();
            mOpener = std::make_unique<cOpener>();
            mTickDriver = std::make_unique<cActionTickDriver>(nullptr);
        }
        mSyscallThread->StartSyscall();
        SyscallSetStartTicks(true);
        mTickDriver->StartTimer();
        cUIManagerHolder::CreateInstance();
        ASSERT_TRUE(mHost.Start(QStringLiteral(JVNET_TEST_HOST_PATH))) << mHost.Dump();
        {
            cSyscallMessagesPollLocker pollLock;
            mOpener->SeekObject("127.0.0.1/Test Fader");
        }
        ASSERT_TRUE(WaitUntil([this] { return mOpener->Found(); })) << mHost.Dump();

        mDialog = new cUserInterfaceDialog(nTouchScreen::Left, cControlData::SHOW_LINKED_WHILE_TOUCHED, nullptr);
        mDialog->InitialEnquiryComplete();
        mDialog->UserProfileInquiryComplete();
    }
    void TearDown() override
    {
        if (mDialog != nullptr)
        {
            mDialog->DestroyDrivers();
            delete mDialog;
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        cUIManagerHolder::DeleteInstance();
        SyscallSetStartTicks(false);
        mTickDriver.reset();
        mSyscallThread->QuitSyscallAndWait();
        UninitialiseSyscallWithConnectionTable(mSyscallThread, [this] { mOpener.reset(); });
        cEventLoggerInterface::SetInstance(nullptr);
        mHost.Kill();
    }

    // The host's answer to a find: connection and handle, or false for none.
    bool Find(const std::string& name, unsigned& connection, unsigned& handle)
    {
        const std::string path = "127.0.0.1/" + name;
        const size_t before = Answers().size();
        mHost.Send("FIND " + path);
        if (!WaitUntil([&] { return Answers().size() > before; }))
        {
            ADD_FAILURE() << "no answer to the find of " << name << " " << mHost.Dump();
            return false;
        }
        const std::string answer = Answers().back();
        const std::string found = "FOUND " + path + " ";
        return answer.rfind(found, 0) == 0 &&
               sscanf(answer.c_str() + found.size(), "%u %u", &connection, &handle) == 2;
    }
    std::vector<std::string> Answers()
    {
        std::vector<std::string> answers;
        for (const std::string& line : mHost.Lines())
        {
            if (line.rfind("FOUND ", 0) == 0 || line.rfind("NOT FOUND ", 0) == 0)
            {
                answers.push_back(line);
            }
        }
        return answers;
    }
    // What a display driver sends, in the host's two-byte form: a word, big-endian.
    void Send(unsigned connection, unsigned handle, UWORD method, unsigned word)
    {
        mHost.Send("SEND " + std::to_string(connection) + " " + std::to_string(handle) + " " +
                   std::to_string(method - 0x1000) + " " + std::to_string(word));
    }

    cSilentEventLogger mLogger;
    cNetworkConnection* mTable = nullptr;
    std::unique_ptr<cSyscallThread> mSyscallThread;
    std::unique_ptr<cOpener> mOpener;
    std::unique_ptr<cActionTickDriver> mTickDriver;
    cTestHostProcess mHost;
    cUserInterfaceDialog* mDialog = nullptr;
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
