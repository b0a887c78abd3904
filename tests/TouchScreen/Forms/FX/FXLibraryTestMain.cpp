// The FX library form tests' entry: the widget tests' application on the X platform, the shared QML
// engine for the pop-up keyboard, the engine beside them, and the real library file manager on
// library files of the test's own, made before the holder logs in so that its library client
// follows it from the start.
#include "tests/TouchScreen/Forms/FX/FXLibraryTestSupport.h"

#include "Common/Discovery.h"
#include "Common/TouchScreen/UIManagers/LibraryManagerClient.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/Syscall.h"
#include "tests/QtGUIComponents/HolderEngineBeside.h"
#include "tests/QtGUIComponents/HolderEngineBesideRun.h"

#include "tests/Support/EventLoopWait.h"

#include <QTemporaryDir>

#include <memory>

namespace
{
struct sLibraries
{
    QTemporaryDir mFolder;
    std::unique_ptr<cLibraryFileManager> mServer;
};
sLibraries* gLibraries = nullptr;

void Start()
{
    ASSERT_NO_FATAL_FAILURE(nHolderEngineBeside::StartAndEnquire());
    gLibraries = new sLibraries();
    ASSERT_TRUE(gLibraries->mFolder.isValid());
    ASSERT_NO_FATAL_FAILURE(nFXLibraryTest::WriteLibraryFiles(gLibraries->mFolder.path()));
    {
        cSyscallMessagesPollLocker pollLock;
        const QString folder = gLibraries->mFolder.path();
        gLibraries->mServer = std::make_unique<cLibraryFileManager>(
            sLibraryFileLocations{nFXLibraryTest::FactoryFile(folder), nFXLibraryTest::UserFile(folder),
                                  [folder] { return nFXLibraryTest::DriveFolder(folder); }});
    }
    ASSERT_NO_FATAL_FAILURE(nHolderEngineBeside::LogIn());
    cLibraryManagerClient* const client = cUIManagerHolder::Instance()->libraryManager();
    ASSERT_NE(client, nullptr);
    // The drive goes in once the client follows the server.
    ASSERT_TRUE(WaitUntil([client] { return nFXLibraryTest::Count(client, nLibrary::LOCAL_LIBRARIES) == 3; }));
    cJVNetMessage presence;
    presence.AppendDataBufferUBYTE(1);
    ASSERT_TRUE(nFXLibraryTest::SendTo(cLibraryFileManager::kName, cLibraryFileManager::M_USB_PRESENCE, presence));
    ASSERT_TRUE(WaitUntil([client] { return nFXLibraryTest::Count(client, nLibrary::USB_LIBRARIES) == 1; }));
}

void Stop()
{
    cDiscovery::DeleteInstance();
    cUIManagerHolder::DeleteInstance();
    nHolderEngineBeside::Settle();
    if (gLibraries != nullptr)
    {
        {
            cSyscallMessagesPollLocker pollLock;
            gLibraries->mServer.reset();
        }
        delete gLibraries;
        gLibraries = nullptr;
    }
    nHolderEngineBeside::Stop();
}
} // namespace

int main(int argc, char** argv)
{
    return nHolderEngineBeside::RunWithSharedQmlEngine(argc, argv, &Start, &Stop);
}
