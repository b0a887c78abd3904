// The copy/paste/reset manager beside the engine box on one registry and
// syscall thread: a copy of one input's processing finds each of the engine's
// block objects by name and keeps its status, a paste makes another input's
// blocks report the same, and a reset returns a block to its defaults.
#include "tests/StageBox/Core/VXBoxTestSupport.h"
#include "tests/Support/JVNetFixture.h"
#include "tests/Support/JVNetTestHelpers.h"
#include "tests/Support/PollLockWait.h"
#include "tests/Support/RecordingEventLogger.h"
#include "tests/Surface/Core/CopyPasteReset/CopyPasteResetTestSupport.h"

#include "JVNet/Core/EventLoggerInterface.h"
#include "StageBox/Core/Gate.h"
#include "Surface/Core/CopyPasteReset/CopyPasteResetManager.h"

#include <gtest/gtest.h>

#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>
#include <string>

using namespace nCopyPasteReset;
using nVXBoxTest::FindLocal;
using nVXBoxTest::SampleMixerConfiguration;
using nVXBoxTest::WaitForLinks;
using nCPRTest::kInputProcessingNames;
using nCPRTest::Named;
using cCPR = cCopyPasteResetManager;

namespace
{
class cCopyPasteResetEngineTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        nVXBoxTest::EnsureQtApplication();
        QStandardPaths::setTestModeEnabled(true);
        ASSERT_TRUE(mFolder.isValid());
        cEventLoggerInterface::SetInstance(&mLog);
        mApplication = std::make_unique<nVXBoxTest::cOfflineEngineApplication>(mFolder.path());
        mApplication->Start();
        ASSERT_TRUE(WaitForLinks());
        cSyscallMessagesPollLocker pollLock;
        mMapper = std::make_unique<nCPRTest::cCPRTestMapper>(SampleMixerConfiguration());
        mScope = std::make_unique<nCPRTest::cHelpersScope>(mMapper.get());
        mManager = std::make_unique<cCPR>(&mPermissions);
        mProbe = std::make_unique<cRecordingObject>("Copy Paste Reset Engine Probe", 0x10);
        mProbe->mPassToBase = false;
        mManager->AddObjectToInformList(kLocalConnection, mProbe->GetHandle(), cCPR::TASK_FINISHED_PARAMETER,
                                        cCPR::TASK_FINISHED_PARAMETER, 0, 0, false);
    }
    void TearDown() override
    {
        {
            cSyscallMessagesPollLocker pollLock;
            mProbe.reset();
            mManager.reset();
            mScope.reset();
            mMapper.reset();
        }
        mApplication.reset();
        cEventLoggerInterface::SetInstance(nullptr);
    }

    // Sends from the probe to a local object and waits until the probe has heard count messages of method.
    void SendTo(const std::string& object, UWORD method, const QByteArray& data)
    {
        cSyscallMessagesPollLocker pollLock;
        cNetObject* destination = FindLocal(object);
        ASSERT_NE(destination, nullptr) << object;
        mProbe->Send(kLocalConnection, destination->GetHandle(), method, data);
    }
    size_t Heard(UWORD method) const
    {
        size_t count = 0;
        for (const sReceivedMessage& message : mProbe->mReceived)
        {
            count += message.mMethod == method ? 1 : 0;
        }
        return count;
    }
    // The request, and the wait for its task-finished message.
    bool Request(UWORD method, UBYTE target, UBYTE input)
    {
        size_t before = 0;
        {
            cSyscallMessagesPollLocker pollLock;
            before = Heard(cCPR::TASK_FINISHED_PARAMETER);
            mProbe->Send(kLocalConnection, mManager->GetHandle(), method, Bytes({target, INPUT_CHANNEL, input}));
        }
        return WaitUnderLock([&] { return Heard(cCPR::TASK_FINISHED_PARAMETER) > before; });
    }
    // An engine object's whole status, as it reports it.
    QByteArray Status(const std::string& object)
    {
        size_t before = 0;
        {
            cSyscallMessagesPollLocker pollLock;
            before = mProbe->mReceived.size();
        }
        SendTo(object, M_ALL_GET_CURRENT_STORE, QByteArray());
        QByteArray status;
        const bool answered = WaitUnderLock([&] {
            for (size_t i = before; i < mProbe->mReceived.size(); ++i)
            {
                if (mProbe->mReceived[i].mMethod == M_REPLY_OK || mProbe->mReceived[i].mMethod == M_REPLY_FAIL)
                {
                    status = mProbe->mReceived[i].mData;
                    return true;
                }
            }
            return false;
        });
        EXPECT_TRUE(answered) << object;
        return status;
    }
    std::vector<std::string> FindFailures() const
    {
        std::vector<std::string> failures;
        for (const std::string& error : mLog.Errors())
        {
            if (error.find("Failed to find object") != std::string::npos)
            {
                failures.push_back(error);
            }
        }
        return failures;
    }

    QTemporaryDir mFolder;
    cRecordingEventLogger mLog;
    nCPRTest::cFakePermissions mPermissions;
    std::unique_ptr<nVXBoxTest::cOfflineEngineApplication> mApplication;
    std::unique_ptr<nCPRTest::cCPRTestMapper> mMapper;
    std::unique_ptr<nCPRTest::cHelpersScope> mScope;
    std::unique_ptr<cCPR> mManager;
    std::unique_ptr<cRecordingObject> mProbe;
};

TEST_F(cCopyPasteResetEngineTest, APastedInputProcessingMakesTheEnginesBlocksReportTheCopiedState)
{
    // Input 1's gate is switched in; input 2's is at its defaults.
    SendTo("Gate, Input Channel 01", cGate::kInParameter, Bytes({1}));
    const QByteArray defaults = Status("Gate, Input Channel 02");
    // Messages reach an object in the order they are sent: the status asked for next is the new one.
    ASSERT_NE(Status("Gate, Input Channel 01"), defaults);

    ASSERT_TRUE(Request(cCPR::COPY_PARAMETER, INPUT_CHANNEL_PROCESSING_TARGET, 0));
    ASSERT_TRUE(Request(cCPR::PASTE_PARAMETER, INPUT_CHANNEL_PROCESSING_TARGET, 1));
    for (const char* format : kInputProcessingNames)
    {
        const QByteArray copied = Status(Named(format, 1));
        EXPECT_FALSE(copied.isEmpty()) << Named(format, 1);
        EXPECT_EQ(Status(Named(format, 2)), copied) << Named(format, 2);
    }
    EXPECT_TRUE(FindFailures().empty()) << FindFailures().front();

    // A reset of the pasted gate returns it to the defaults; input 1's keeps its state.
    ASSERT_TRUE(Request(cCPR::RESET_PARAMETER, GATE_TARGET, 1));
    EXPECT_EQ(Status("Gate, Input Channel 02"), defaults);
    EXPECT_NE(Status("Gate, Input Channel 01"), defaults);
}
} // namespace
