// The touch screen's library clients over TCP 51321 with the console stand-in as the connected
// surface: one follows the stand-in's library file manager, the other this unit's own, which
// sends libraries to the stand-in and fetches them back; what arrives is compared byte for byte
// and found in the stand-in's files.
#include "Common/SurfaceDiscovery.h"
#include "Common/TouchScreen/UIManagers/LibraryManagerClient.h"
#include "Surface/Core/LibraryFileManager.h"
#include "tests/Platform/ConsoleStandInHarness.h"

#include <QFile>
#include <QTextStream>

#include <atomic>

using namespace nLibrary;
typedef cLibraryManagerClient tClient;

namespace
{
// The application's side of the surface connection, which this test leaves alone.
class cQuietApplication : public cApplicationSurfaceInterface
{
public:
    void SurfaceConnectionTimeout(cSurfaceDiscoveryObjectBase*) override {}
    void SurfaceUnitTypeInvalid(cSurfaceDiscoveryObjectBase*) override {}
    void SurfaceVersionMissmatch(cSurfaceDiscoveryObjectBase*) override {}
    void SurfaceInitialEnquiryComplete() override {}
    void SurfacesConnectionState(eSurfaceApplicationState, eSurfaceConnectionFailedSubTypes) override {}
    void SurfacePAFLNumberChanged(UBYTE) override {}
};

bool FileHolds(const QString& path, const QByteArray& text)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.readAll().contains(text);
}

QByteArray Copy(tClient& client, const sLibraryKey& key)
{
    cSyscallMessagesPollLocker pollLock;
    const cLibraryData* const library = client.GetLibraryData(key);
    cJVNetMessage message;
    return library != nullptr && library->PutLibraryInMessage(message, 0)
               ? QByteArray(reinterpret_cast<const char*>(message.GetDataBuffer()), message.GetLength())
               : QByteArray();
}

class cLibraryClientOverTCPTest : public cConsoleStandInHarness
{
protected:
    void TearDown() override
    {
        {
            cSyscallMessagesPollLocker pollLock;
            for (std::unique_ptr<tClient>* client : {&mRemote, &mLocal})
            {
                if (*client)
                {
                    (*client)->DestroyDrivers();
                    client->reset();
                }
            }
            mServer.reset();
        }
        cSurfaceDiscovery::DeleteInstance();
        cConsoleStandInHarness::TearDown();
    }

    cQuietApplication mApplication;
    std::unique_ptr<cLibraryFileManager> mServer;
    std::unique_ptr<tClient> mLocal;
    std::unique_ptr<tClient> mRemote;
};

TEST_F(cLibraryClientOverTCPTest, LibrariesTravelToTheSurfaceAndBackAndItsClientFollows)
{
    ASSERT_TRUE(StartStandIn());
    StartTicks();
    const QString userFile = mFolder.filePath("Local/User/Library.dat");
    {
        QDir().mkpath(QFileInfo(userFile).path());
        cLibraryData travels(QStringLiteral("Travels"), LOCAL_LIBRARIES, TYPE_GATE);
        travels.AddAllLibraryData({{1, 2, 3}, {4, 5}});
        QFile file(userFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        QTextStream stream(&file);
        stream << "2\n[Library]\n" << travels << '\n';
    }
    // The surface's client asks for the lists once it has both found the server and heard that the
    // libraries are ready, and its answer begins by emptying the local list: a library that arrived
    // before that answer would vanish for a moment and a rename made before it would be answered
    // with the old name. So the first local change it reports is awaited before anything travels.
    std::atomic<int> remoteLocalChanges{0};
    {
        cSyscallMessagesPollLocker pollLock;
        cSurfaceDiscovery::Instance()->Connect("127.0.0.1", &mApplication, DISABLE_LOCAL_OBJECTS);
        mServer = std::make_unique<cLibraryFileManager>(
            sLibraryFileLocations{mFolder.filePath("Local/Factory/Library.dat"), userFile, [] { return QString(); }});
        mLocal = std::make_unique<tClient>(tClient::kEditorLocalName, true, nullptr);
        mRemote = std::make_unique<tClient>(tClient::kEditorRemoteName, false, nullptr);
        QObject::connect(
            mRemote.get(), &tClient::LibraryChangedSignal, mRemote.get(),
            [&](eLocation location) { remoteLocalChanges += location == LOCAL_LIBRARIES ? 1 : 0; },
            Qt::DirectConnection);
    }
    EXPECT_EQ(mRemote->GetServerPath(), "127.0.0.1/Library File Manager");
    const sLibraryKey travels(QStringLiteral("Travels"), LOCAL_LIBRARIES, TYPE_GATE);
    ASSERT_TRUE(WaitUntil([&] { return !Copy(*mLocal, travels).isEmpty(); })) << mStandIn.Dump();
    ASSERT_TRUE(WaitUntil([&] { return mRemote->GetServerHandle() != kNoHandle && remoteLocalChanges > 0; }))
        << mStandIn.Dump();
    const QString remoteUserFile = DataFolder() + "/Libraries/User/Library.dat";

    // This unit's library goes to the surface, whose client hears of it as a new local library.
    mLocal->SendUploadMessage(travels);
    ASSERT_TRUE(WaitUntil([&] { return Copy(*mRemote, travels) == Copy(*mLocal, travels); })) << mStandIn.Dump();
    EXPECT_TRUE(WaitUntil([&] { return FileHolds(remoteUserFile, "\nTravels\n"); }));

    // A rename made through the surface's client reaches the surface's file.
    ASSERT_EQ(mRemote->ReNameLibrary(travels, QStringLiteral("Journeys")), tClient::RENAME_OK);
    EXPECT_TRUE(WaitUntil([&] { return FileHolds(remoteUserFile, "\nJourneys\n"); })) << mStandIn.Dump();

    // Gone here, then fetched back from the surface under its new name.
    mLocal->DeleteLibrary(travels);
    EXPECT_TRUE(WaitUntil([&] { return !FileHolds(userFile, "Travels"); }));
    const sLibraryKey journeys(QStringLiteral("Journeys"), LOCAL_LIBRARIES, TYPE_GATE);
    mLocal->SendDownloadMessage(journeys);
    ASSERT_TRUE(WaitUntil([&] { return !Copy(*mLocal, journeys).isEmpty(); })) << mStandIn.Dump();
    EXPECT_EQ(Copy(*mLocal, journeys), Copy(*mRemote, journeys));
    EXPECT_EQ(Copy(*mLocal, journeys).mid(21), Copy(*mRemote, journeys).mid(21));

    mRemote->DeleteLibrary(journeys);
    EXPECT_TRUE(WaitUntil([&] { return !FileHolds(remoteUserFile, "Journeys"); })) << mStandIn.Dump();
    EXPECT_TRUE(mStandIn.Finish()) << mStandIn.Dump();
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
