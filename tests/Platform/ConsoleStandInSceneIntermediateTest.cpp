// The console stand-in serves its surface's scene manager intermediate by name over
// TCP 51321: this process, a second unit on 127.0.0.1, sets and reads the
// working cue list and finds the file in the stand-in's scenes folder; pairing
// traffic from this unit, which the stand-in has not paired with, is ignored.
// The stand-in process and the helpers to reach it are those of the other
// console stand-in tests.
#include "Common/ApplicationStageboxInterface.h"
#include "Common/ApplicationSurfaceInterface.h"
#include "Common/EventRecord.h"
#include "Common/StageBoxDiscoveryObject.h"
#include "Common/SurfaceDiscoveryObject.h"
#include "JVNet/Core/EventLoggerInterface.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/NetworkTransport.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/SeekObject.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/SystemBuilder.h"
#include "JVNet/QT/ActionTickDriver.h"
#include "JVNet/QT/NetworkConnection.h"
#include "JVNet/QT/SyscallThread.h"
#include "Surface/Core/LibraryFileManager.h"
#include "tests/Platform/ConsoleStandInHarness.h"
#include "tests/Support/ConnectionTableStart.h"
#include "tests/Support/EventLoopWait.h"
#include "tests/Support/JVNetTestHelpers.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QHostAddress>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QUdpSocket>

#include <signal.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>
#include <vector>

namespace
{

class cConsoleStandInTest : public cConsoleStandInHarness
{
};


constexpr const char* kIntermediatePath = "127.0.0.1/Scene Manager Intermediate";

QByteArray CueListBytes(const std::vector<UWORD>& entries)
{
    QByteArray bytes;
    for (size_t slot = 0; slot < 500; ++slot)
    {
        const UWORD entry = slot < entries.size() ? entries[slot] : 0xFFFF;
        bytes.append(char(entry >> 8));
        bytes.append(char(entry & 0xFF));
    }
    return bytes;
}

class cConsoleStandInSceneIntermediateTest : public cConsoleStandInTest
{
protected:
    bool ServesIntermediate()
    {
        {
            cSyscallMessagesPollLocker pollLock;
            mFinder->SeekObject("127.0.0.1/Surface Scene Manager");
        }
        std::pair<UWORD, UWORD> found{kNoConnection, kNoHandle};
        EXPECT_TRUE(WaitUntil([&] { return mFinder->Answered("127.0.0.1/Surface Scene Manager", found); }));
        return found.second != kNoHandle;
    }
};

TEST_F(cConsoleStandInSceneIntermediateTest, ItsSceneManagerIntermediateKeepsTheWorkingCueListInItsScenesFolder)
{
    ASSERT_TRUE(StartStandIn());
    // The surface makes its intermediate once it has the surface scene manager it links to.
    if (!ServesIntermediate())
    {
        GTEST_SKIP() << "the stand-in's surface has no surface scene manager, so no intermediate";
    }
    const sRemote intermediate = Find(kIntermediatePath);
    ASSERT_NE(intermediate.mHandle, kNoHandle);
    EXPECT_EQ(Subscribe(intermediate, 0x1003), CueListBytes({}));
    EXPECT_EQ(Subscribe(intermediate, 0x1001), Bytes({0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Subscribe(intermediate, 0x100D), QByteArray(21, '\0'));

    Send(intermediate, 266, CueListBytes({12, 3}));
    EXPECT_EQ(Next(intermediate, 0x1003, 1), CueListBytes({12, 3}));
    const QString working = QDir(DataFolder()).filePath("Scenes/Cuelist.dat");
    EXPECT_TRUE(WaitUntil([&] { return QFileInfo(working).size() == 5; })) << mStandIn.Dump();
    QFile file(working);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), Bytes({1, 12, 0, 3, 0}));

    // A download asked by a unit that is not paired gets no answer; the next ask is still answered.
    const size_t replies = mRecorder->From(intermediate.mHandle, M_REPLY_OK).size();
    Send(intermediate, 271, QByteArray("Cuelist.dat") + QByteArray(10, '\0'));
    Send(intermediate, 264, Bytes({0, 1}));
    EXPECT_EQ(Next(intermediate, 0x1001, 1), Bytes({0, 0, 0, 0, 0, 1, 0, 1}));
    EXPECT_EQ(mRecorder->From(intermediate.mHandle, M_REPLY_OK).size(), replies);
    EXPECT_TRUE(mStandIn.Finish()) << mStandIn.Dump();
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
