#pragma once

// Shared by the tests of the surface's file-backed managers: a real registry
// and system builder, a temporary data folder, a client that records what the
// manager tells it, and plain reads and writes of the files. A read first waits
// for the writes the managers posted to the disk.
#include "JVNet/Core/Syscall.h"
#include "tests/Support/JVNetTestHelpers.h"
#include "tests/Support/PendingFilesWritten.h"
#include "tests/Support/RecordedMessages.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <memory>

class cFileManagerFixture : public cRegistryWithBuilderFixture
{
protected:
    static constexpr UWORD kOtherClient = 0x7777;

    void SetUp() override
    {
        cRegistryWithBuilderFixture::SetUp();
        ASSERT_TRUE(mFolder.isValid());
        mClient = MakeRecorder("Touch screen client");
        DeliverAll();
    }
    void TearDown() override
    {
        {
            cSyscallMessagesPollLocker pollLock;
            DestroyManager();
            mClient.reset();
        }
        // Nothing posted lands in the next test's folder.
        EXPECT_TRUE(PendingFilesWritten());
        cRegistryWithBuilderFixture::TearDown();
    }
    virtual void DestroyManager() = 0;

    QString Path(const QString& relative) const { return mFolder.filePath(relative); }
    static QByteArray ReadText(const QString& path)
    {
        EXPECT_TRUE(PendingFilesWritten());
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
    }
    static void WriteText(const QString& path, const QByteArray& text)
    {
        // Writes the managers posted before never land over the test's own.
        ASSERT_TRUE(PendingFilesWritten());
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
        file.write(text);
    }
    // A path that exists but cannot be opened as a file, even by root: a folder.
    static void MakeUnopenable(const QString& path)
    {
        ASSERT_TRUE(PendingFilesWritten());
        QFile::remove(path);
        ASSERT_TRUE(QDir().mkpath(path));
    }
    // What the client heard since the last look.
    std::vector<sReceivedMessage> Heard() { return TakeParameters(*mClient); }
    // Subscribes the client to count methods from first, each under its own method.
    void SubscribeClient(const cNetObject& manager, UWORD first, UWORD count, bool sync = false)
    {
        for (UWORD method = first; method < first + count; ++method)
        {
            Subscribe(manager, kLocalConnection, mClient->GetHandle(), method, method, sync);
        }
    }

    QTemporaryDir mFolder;
    std::unique_ptr<cRecordingObject> mClient;
};
