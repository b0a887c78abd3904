#pragma once

// This unit's real event log for the touch screen's event-log tests: a base
// event logger on its own thread, whose copy and archive answers the test
// scripts (the archive is a file the test made, bsdtar-made ones among them),
// under the real "Event Log Server" on a running syscall thread with ticks
// and the system builder. Its error traces are kept for the tests to read.
#include "Common/EventLogger.h"
#include "Common/Misc/FileLocations.h"
#include "Common/Qt/ApplicationBase.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/SystemBuilder.h"
#include "TouchScreen/Core/EventLogClient.h"
#include "tests/Support/EventLogApplication.h"
#include "tests/Support/EventLoopWait.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMutex>
#include <QMutexLocker>
#include <QStringList>

#include <atomic>
#include <memory>

namespace nEventLogTest
{
inline void EnsureQtApplication()
{
    if (QCoreApplication::instance() == nullptr)
    {
        static int argc = 1;
        static char name[] = "OstrandEventLogTest";
        static char* argv[] = {name, nullptr};
        new QCoreApplication(argc, argv);
    }
}

class cScriptedEventLogger : public cBaseEventLogger
{
public:
    void InitOnThread() override
    {
        cBaseEventLogger::InitOnThread();
        SetInitComplete();
    }
    void EventLoggerReportErrorEvent(const char* text) override
    {
        {
            QMutexLocker guard(&mLock);
            mErrors.append(QString::fromUtf8(text));
        }
        cBaseEventLogger::EventLoggerReportErrorEvent(text);
    }
    // A copy puts one file into this unit's export folder, as the file logger does, when answered.
    void CopyEventLogsSlot() override
    {
        if (!mAnswerCopies.load())
        {
            return;
        }
        QDir().mkpath(cFileLocations::EventExportDirectory());
        QFile file(QDir(cFileLocations::EventExportDirectory()).filePath("EventLog.txt"));
        const bool ok = file.open(QIODevice::WriteOnly) && file.write("copied log\n") > 0;
        file.close();
        emit EventLogsCopied(ok);
    }
    void ArchiveEventLogsSlot(QString archivePath) override
    {
        QString archive;
        {
            QMutexLocker guard(&mLock);
            archive = mArchive;
        }
        QFile::remove(archivePath);
        emit EventLogsArchived(!archive.isEmpty() && QFile::copy(archive, archivePath));
    }

    // An event of the stored logs (a negative number), in the list before anything asks for it.
    bool AddStoredEvent(const sTraceEvent& event)
    {
        std::atomic<bool> added{false};
        QMetaObject::invokeMethod(this, [this, event, &added] {
            InsertEventToList(event);
            added = true;
        });
        return WaitUntil([&] { return added.load(); });
    }
    void SetArchive(const QString& path)
    {
        QMutexLocker guard(&mLock);
        mArchive = path;
    }
    bool HasError(const QString& text)
    {
        QMutexLocker guard(&mLock);
        for (const QString& error : mErrors)
        {
            if (error.contains(text))
            {
                return true;
            }
        }
        return false;
    }

    std::atomic<bool> mAnswerCopies{true};

private:
    QMutex mLock;
    QString mArchive;
    QStringList mErrors;
};

class cEventLogFixture : public ::testing::Test
{
public:
    // The builder has sent every link queued so far (each object takes its link a moment later).
    static bool LinksDone()
    {
        return WaitUntil([] { return gSystemBuilder != nullptr && !gSystemBuilder->IsBusy() && gSystemBuilder->GetQueued() == 0; });
    }
    // The client's removal request, and with copyControls its copy request, reach the server: each
    // request has a link of its own, which the server may take after the prior events have come.
    static bool RequestsLinked(const cEventLogClient& client, bool copyControls)
    {
        return WaitUntil([&] {
            cSyscallMessagesPollLocker pollLock;
            return client.GetNumberOfInformListItems(cEventLogClient::REMOVE_ALL_LOGS) > 0 &&
                   (!copyControls || client.GetNumberOfInformListItems(cEventLogClient::COPY_LOGS) > 0);
        });
    }

protected:
    void SetUp() override
    {
        EnsureQtApplication();
        QDir(cFileLocations::EventExportParentDirectory()).removeRecursively();
        mLogger = new cScriptedEventLogger();
        mController.reset(cEventLoggerController::InitEventLogger(mLogger));
        ASSERT_NE(mController, nullptr);
        mApplication = std::make_unique<cEventLogApplication>();
        mApplication->Start();
    }
    void TearDown() override
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        mApplication.reset();
        mController.reset();
    }

    cScriptedEventLogger* mLogger = nullptr;
    std::unique_ptr<cEventLoggerController> mController;
    std::unique_ptr<cEventLogApplication> mApplication;
};
} // namespace nEventLogTest
