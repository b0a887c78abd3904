#pragma once

// One start of the in-process engine for every test that puts objects beside
// it (engine box, surface strips, soft controls, copy and paste): the editor's
// offline application in a fresh data folder, the traces kept by a recording
// logger, and the sample mixer configuration applied as a remote unit would.
// Driven from the test's main thread; the engine runs on the syscall thread.
// A derived fixture deletes its own objects under the message-poll lock and
// then calls TearDown here, which stops the engine before the logger goes.
#include "Common/StageBoxDiscoveryObjectBase.h"
#include "JVNet/Core/EventLoggerInterface.h"
#include "StageBox/Core/AudioCoreDM.h"
#include "StageBox/Core/VXIdentification.h"
#include "tests/StageBox/Core/VXBoxTestSupport.h"
#include "tests/Support/PendingFilesWritten.h"
#include "tests/Support/PollLockWait.h"
#include "tests/Support/RecordingEventLogger.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>

#include <memory>

class cOfflineEngineFixture : public ::testing::Test
{
protected:
    // The application object, test locations, the data folder and the logger; no engine yet.
    void SetUp() override
    {
        nVXBoxTest::EnsureQtApplication();
        QStandardPaths::setTestModeEnabled(true);
        ASSERT_TRUE(mFolder.isValid());
        cEventLoggerInterface::SetInstance(&mLog);
    }
    void TearDown() override
    {
        mApplication.reset();
        // What the engine handed the pending-files worker (its user profiles, among others) lands
        // before the data folder goes: a write still under way there otherwise lost its file to the
        // folder's removal and traced its failed rename into the next case's log.
        EXPECT_TRUE(PendingFilesWritten());
        cEventLoggerInterface::SetInstance(nullptr);
    }

    // Starts the engine in the data folder; true once its links are made.
    bool StartEngine() { return StartEngine(mFolder.path()); }
    // The same in a folder of the test's choosing, for tests that keep other files beside the engine's.
    bool StartEngine(const QString& dataFolder)
    {
        mApplication = std::make_unique<nVXBoxTest::cOfflineEngineApplication>(dataFolder);
        mApplication->Start();
        return nVXBoxTest::WaitForLinks();
    }

    // Sends the sample mixer configuration to the engine's identification; true once the audio core
    // runs it and the links it rebuilt are made.
    bool ApplySampleMixerConfiguration() { return ApplyMixerConfiguration(nVXBoxTest::SampleMixerConfiguration()); }

    // The same for any mixer configuration.
    bool ApplyMixerConfiguration(const sMixerConfigurationSettings& configuration)
    {
        cJVNetMessage message(cStageBoxDiscoveryObjectBase::kMixerConfigurationMessageLength);
        configuration.PackJVNetMessage(message, 0);
        message.SetDataBufferUBYTE(0, sMixerConfigurationSettings::kJVNetMessageLength);
        if (!SendFromNowhere(cVXIdentification::kName, cVXIdentification::SET_MIXER_CONFIGURATION, message))
        {
            return false;
        }
        const cAudioCoreDM& core = *mApplication->GetBox()->GetAudioCore();
        return WaitUnderLock([&] { return core.GetMixerConfiguration() == configuration; }) &&
               nVXBoxTest::WaitForLinks();
    }

    // Sends a message to a local object from source (nowhere by default), as a remote unit's would
    // arrive; false, with a failure, when no object has that name.
    static bool SendFromNowhere(const char* name, UWORD method, cJVNetMessage& message, UWORD source = kNoHandle)
    {
        {
            cSyscallMessagesPollLocker pollLock;
            cNetObject* object = nVXBoxTest::FindLocal(name);
            if (object == nullptr)
            {
                ADD_FAILURE() << "no object " << name;
                return false;
            }
            message.mDestination = object->GetHandle();
        }
        message.mConnectionId = kLocalConnection;
        message.mSource = source;
        message.mMethod = method;
        SyscallSendMessage(message);
        return true;
    }
    static bool SendFromNowhere(const char* name, UWORD method, const QByteArray& data)
    {
        cJVNetMessage message;
        message.AppendDataBufferUBYTES(reinterpret_cast<const UBYTE*>(data.constData()), UWORD(data.size()));
        return SendFromNowhere(name, method, message);
    }

    QTemporaryDir mFolder;
    cRecordingEventLogger mLog;
    std::unique_ptr<nVXBoxTest::cOfflineEngineApplication> mApplication;
};
