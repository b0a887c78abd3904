// Small files written whole by the process's pending-files worker, into a temporary folder.
#include "JVNet/Core/JVNetPendingFiles.h"
#include "tests/Support/HoldGate.h"
#include "tests/Support/PendingFilesWritten.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <atomic>
#include <thread>
#include <vector>

namespace
{
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
}

// Threads that give one path its bytes at the same moment: the bytes the path reads as once all
// are given are the ones the disk ends with. The worker is held until every write is given, so
// that the order the worker runs them in is the only thing that can differ.
TEST(cJVNetPendingFilesTest, ConcurrentWritesOfAPathLeaveTheLastGivenOnTheDisk)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = QDir(folder.path()).filePath("profile.dat");
    const QString holder = QDir(folder.path()).filePath("holder.dat");
    constexpr int kThreads = 8;
    constexpr int kRounds = 200;
    int wrong = 0;
    for (int round = 0; round < kRounds; ++round)
    {
        cHoldGate gate;
        cJVNetPendingFiles::Write(holder, "held", 0644, [&gate] { gate.Pass(); });
        ASSERT_TRUE(gate.WaitForHeld(1));
        std::atomic<int> ready{0};
        std::vector<std::thread> threads;
        for (int i = 0; i < kThreads; ++i)
        {
            threads.emplace_back(
                [&, i]
                {
                    ++ready;
                    while (ready.load() < kThreads)
                    {
                        std::this_thread::yield();
                    }
                    cJVNetPendingFiles::Write(path, QByteArray::number(round * kThreads + i));
                });
        }
        for (std::thread& thread : threads)
        {
            thread.join();
        }
        QByteArray last;
        ASSERT_EQ(cJVNetPendingFiles::Pending(path, &last), cJVNetPendingFiles::WRITE_PENDING);
        gate.Open();
        ASSERT_TRUE(PendingFilesWritten());
        if (ReadAll(path) != last)
        {
            ++wrong;
        }
    }
    EXPECT_EQ(wrong, 0) << "rounds of " << kRounds << " that ended with older bytes";
}
} // namespace
