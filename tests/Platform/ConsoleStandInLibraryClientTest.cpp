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
    {
        cSyscallMessagesPollLocker pollLock;
        cSurfaceDiscovery::Instance()->Connect("127.0.0.1", &mApplication, DISABLE_LOCAL_OBJECTS);
        mServer = std::make_unique<cLibraryFileManager>(
            sLibraryFileLocations{mFolder.filePath("Local/Factory/Library.dat"), userFile, [] { return QString(); }});
        mLocal = std::make_unique<tClient>(tClient::kEditorLocalName, true, nullptr);
        mRemote = std::make_unique<tClient>(tClient::kEditorRemoteName, false, nullptr);
    }
    EXPECT_EQ(mRemote->GetServerPath(), "127.0.0.1/Library File Manager");
    const sLibraryKey travels(QStringLiteral("Travels"), LOCAL_LIBRARIES, TYPE_GATE);
    ASSERT_TRUE(WaitUntil([&] { return !Copy(*mLocal, travels).isEmpty(); })) << mStandIn.Dump();
    // The surface's client is linked and has asked for the lists: the found server's handle is known.
    ASSERT_TRUE(WaitUntil([&] { return mRemote->GetServerHandle() != kNoHandle; })) << mStandIn.Dump();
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
