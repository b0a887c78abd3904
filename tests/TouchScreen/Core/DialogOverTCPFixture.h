/*
 * Runs a real dialog in this process against a host in a second one, with the syscall thread
 * delivering messages between them. SetUp() builds the layers from the bottom up: connection
 * table, syscall thread, ticks, UI manager holder and channels, host, open connection, and the
 * dialog last. TearDown() takes the dialog down first and kills the host last. Tests then ask the
 * host through Find() for an object's connection and handle, which it reports as lines of text.
 */
#pragma once

// A screen's left user-interface dialog beside the test host
// (tests/JVNet/QT/JVNetTestHost.cpp), a second process on 127.0.0.1 that finds
// the dialog's objects by name over TCP 51321 and sends them what other units
// would. The connection is open before the dialog is made.
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/EventLoggerInterface.h"
#include "JVNet/Core/SeekObject.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/SystemBuilder.h"
#include "JVNet/QT/ActionTickDriver.h"
#include "JVNet/QT/NetworkConnection.h"
#include "JVNet/QT/SyscallThread.h"
#include "TouchScreen/Core/TouchScreenMetaTypes.h"
#include "TouchScreen/Core/UserInterfaceDialog.h"
#include "tests/Common/TouchScreen/UIManagers/HolderPhases.h"
#include "tests/Support/ConnectionTableStart.h"
#include "tests/Support/EventLoopWait.h"
#include "tests/Support/SilentEventLogger.h"
#include "tests/Support/TestHostProcess.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QStandardPaths>

#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace nDialogOverTCP
{
// The dialog hosts QWidget forms: a widget application, offscreen, as the program has one.
inline void EnsureWidgetApplication()
{
    // Qt allows one application object per process, so later tests reuse the first. This has to
    // run before anything makes a plain QCoreApplication, which would be kept and cannot host
    // widgets.
    if (QCoreApplication::instance() == nullptr)
    {
        // QApplication keeps a reference to argc and uses argv for as long as it lives, so they
        // are static. The application itself is never deleted.
        static int argc = 1;
        static char name[] = "OstrandDialogOverTCPTest";
        static char* argv[] = {name, nullptr};
        new QApplication(argc, argv);
    }
}

// Opens the connection to the host by finding its fader.
class cOpener : public cSeekObject
{
public:
    cOpener() : cSeekObject("Dialog Over TCP Test Opener", 0, false, 0) {}
    // Unregistered here, while mLock and the FoundObject() override still exist; by the base
    // destructor both are gone.
    ~cOpener() override { Unregister(); }
    void FoundObject(const char*, UWORD connectionId, UWORD handle) override
    {
        std::lock_guard<std::mutex> guard(mLock);
        // Holds the latest answer only: a find that comes back without a connection or a handle
        // sets it to false again.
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

class cDialogOverTCPFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        EnsureWidgetApplication();
        QStandardPaths::setTestModeEnabled(true);
        // A static initialiser runs once per process, so the types are registered for the first
        // test and not again.
        static const bool registered = (RegisterTouchScreenMetaTypes(), true);
        (void)registered;
        cEventLoggerInterface::SetInstance(&mLogger);
        mTable = InitialiseSyscallWithConnectionTable(
            cConnectionTerminatedBehaviourDelegate::GIVE_UP_LINKS_TO_ENDED_UNIT, true);
        ASSERT_NE(mTable, nullptr);
        {
            // The lock covers the making of these objects; the thread is started only after the
            // block, when all of them exist.
            cSyscallMessagesPollLocker pollLock;
            mSyscallThread = std::make_unique<cSyscallThread>();
            mOpener = std::make_unique<cOpener>();
            mTickDriver = std::make_unique<cActionTickDriver>(nullptr);
        }
        mSyscallThread->StartSyscall();
        SyscallSetStartTicks(true);
        mTickDriver->StartTimer();
        cUIManagerHolder::CreateInstance();
        // The channels alone, made before the enquiry as the dialog's strips read them, and the
        // user profiles the holder's enquiry makes, which the dialog follows.
        mGivenChannels = std::make_unique<nHolderPhases::cGivenChannelManager>();
        nHolderPhases::Enquire();
        ASSERT_TRUE(mHost.Start(QStringLiteral(JVNET_TEST_HOST_PATH))) << mHost.Dump();
        {
            cSyscallMessagesPollLocker pollLock;
            // The block ends before the wait below, so the poll lock is not held while the answer
            // is awaited.
            mOpener->SeekObject("127.0.0.1/Test Fader");
        }
        ASSERT_TRUE(WaitUntil([this] { return mOpener->Found(); })) << mHost.Dump();

        mDialog = new cUserInterfaceDialog(nTouchScreen::Left, cControlData::SHOW_LINKED_WHILE_TOUCHED, nullptr);
        // No start-up sequence runs here, so the fixture itself reports both enquiries as
        // complete.
        mDialog->InitialEnquiryComplete();
        mDialog->UserProfileInquiryComplete();
    }
    void TearDown() override
    {
        // Null when an assertion in SetUp() failed before the dialog was made.
        if (mDialog != nullptr)
        {
            mDialog->DestroyDrivers();
            delete mDialog;
        }
        // No event loop runs between tests, so objects left to deleteLater() are destroyed here,
        // while the channels and the holder still exist.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        mGivenChannels.reset();
        cUIManagerHolder::DeleteInstance();
        SyscallSetStartTicks(false);
        mTickDriver.reset();
        mSyscallThread->QuitSyscallAndWait();
        UninitialiseSyscallWithConnectionTable(mSyscallThread, [this] { mOpener.reset(); });
        // The logger is a member of this fixture, so the global pointer must be cleared before the
        // fixture goes.
        cEventLoggerInterface::SetInstance(nullptr);
        mHost.Kill();
    }

    // The host's answer to a find: connection and handle, or false for none.
    bool Find(const std::string& name, unsigned& connection, unsigned& handle)
    {
        const std::string path = "127.0.0.1/" + name;
        // The host's lines pile up, so a new answer is recognised by the count growing. Only one
        // find may be waiting at a time.
        const size_t before = Answers().size();
        mHost.Send("FIND " + path);
        if (!WaitUntil([&] { return Answers().size() > before; }))
        {
            // A missing answer fails the test, while an answer of not found just returns false.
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
            // rfind() with position 0 matches at the start of the line only, so "NOT FOUND " needs
            // its own test.
            if (line.rfind("FOUND ", 0) == 0 || line.rfind("NOT FOUND ", 0) == 0)
            {
                answers.push_back(line);
            }
        }
        return answers;
    }

    cSilentEventLogger mLogger;
    cNetworkConnection* mTable = nullptr;
    std::unique_ptr<cSyscallThread> mSyscallThread;
    std::unique_ptr<cOpener> mOpener;
    std::unique_ptr<cActionTickDriver> mTickDriver;
    cTestHostProcess mHost;
    std::unique_ptr<nHolderPhases::cGivenChannelManager> mGivenChannels;
    // Owned by the fixture through a raw pointer and deleted in TearDown() after its drivers.
    cUserInterfaceDialog* mDialog = nullptr;
};
} // namespace nDialogOverTCP
