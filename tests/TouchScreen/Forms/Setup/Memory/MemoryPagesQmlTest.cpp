// Runs the QML tests in memory-pages-qml as qmltestrunner does, in an X server, with the touch
// screen's registrations and, on a running syscall thread with the registry ticking: the real show
// manager client beside the surface's show file manager on real show archives (made by GNU tar) in
// a data folder of the test's own and a USB drive folder beside it, the real library client beside the
// library server on real library files, and the two pages' real back ends over them. The tests
// reach them as "shows", "libraries" and "harness", which also sets the current user's permissions
// and answers in the clients' place where only a fault would.
#include "Common/Misc/FileLocations.h"
#include "Common/ShowRecallActivationManager.h"
#include "Common/TouchScreen/UIManagers/LibraryManagerClient.h"
#include "Common/TouchScreen/UIManagers/ShowManagerClient.h"
#include "JVNet/Core/SystemBuilder.h"
#include "QtGUIComponents/ProjectThemeColours.h"
#include "QtGUIComponents/WidgetGraphicsGlobals.h"
#include "QtGUIComponents/Widgets/UserPermissionSource.h"
#include "Surface/Core/LibraryFileManager.h"
#include "Surface/Core/ShowManagement/ShowFolders.h"
#include "TouchScreen/Core/SystemBusyStatusClient.h"
#include "TouchScreen/Core/TouchScreenMetaTypes.h"
#include "TouchScreen/Forms/KeyboardForm.h"
#include "TouchScreen/Forms/Setup/Memory/LibraryManagerFormBackend.h"
#include "TouchScreen/Forms/Setup/Memory/ShowManagerFormBackend.h"
#include "TouchScreen/Forms/Setup/SetupFormBackend.h"
#include "tests/Common/TouchScreen/UIManagers/LibraryFiles.h"
#include "tests/Support/SyscallThreadFixture.h"
#include "tests/Support/TemporaryFactoryFolder.h"
#include "tests/Surface/Core/ShowManagement/ShowTestSupport.h"
#include "tests/TouchScreen/Forms/Setup/Memory/AnsweringEngine.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QProcess>
#include <QQmlContext>
#include <QQmlEngine>
#include <QSet>
#include <QTemporaryDir>
#include <QTimer>
#include <QtQuickTest>

#include <memory>

using namespace nShowManager;

namespace
{
// The registry's tick, as the program runs it.
constexpr int kTickMilliseconds = 20;

// Its factory show is put in a factory data folder of its own: the build tree's is every test's.
// Before the program's own constructors; glibc hands the command line to these.
__attribute__((constructor(102))) void StartInTemporaryFactoryFolder(int, char** argv, char**)
{
    RunFromTemporaryFactoryFolder(argv);
}
} // namespace

// The current user's permissions as the tests set them; every one granted at first.
class cSettablePermissions : public cUserPermissionSource
{
    Q_OBJECT
public:
    cSettablePermissions() { RegisterAsCurrent(); }
    bool GetCurrentUserPermission(nPermissions::eUserPermissions permission) const override
    {
        return !mDenied.contains(int(permission));
    }
    void Set(int permission, bool granted)
    {
        if (granted == GetCurrentUserPermission(nPermissions::eUserPermissions(permission)))
        {
            return;
        }
        if (granted)
        {
            mDenied.remove(permission);
        }
        else
        {
            mDenied.insert(permission);
        }
        emit PermissionChanged(granted, nPermissions::eUserPermissions(permission));
    }

private:
    QSet<int> mDenied;
};

class cMemoryPagesHarness : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString restrictedCharacters READ RestrictedCharacters CONSTANT)
public:
    cMemoryPagesHarness(cShowManagerClient* shows, cShowFileManager* showFiles,
                        cLibraryFileManager* libraryFiles, cSettablePermissions* permissions, QString drive,
                        QObject* parent)
        : QObject(parent), mShows(shows), mShowFiles(showFiles),
          mLibraryFiles(libraryFiles), mPermissions(permissions), mDrive(std::move(drive))
    {
    }
    static QString RestrictedCharacters() { return cKeyboardForm::AllowedCharacters(nCharSets::RESTRICTED_CHARS); }

    Q_INVOKABLE void setPermission(int permission, bool granted) { mPermissions->Set(permission, granted); }
    Q_INVOKABLE bool userShowExists(const QString& name) const
    {
        return QFile::exists(cFileLocations::UserShowDirectory() + name + ".tar.gz");
    }
    Q_INVOKABLE bool usbShowExists(const QString& name) const
    {
        return QFile::exists(GetShowFilePath(SHOW_LOCATION_USB, name, mDrive));
    }
    // The members of a stored show's archive, as GNU tar lists them.
    Q_INVOKABLE QStringList userShowMembers(const QString& name) const
    {
        QProcess tar;
        tar.start(QStringLiteral("tar"), {QStringLiteral("-tzf"), cFileLocations::UserShowDirectory() + name + ".tar.gz"});
        if (!tar.waitForFinished(10000) || tar.exitCode() != 0)
        {
            return {};
        }
        return QString::fromUtf8(tar.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    }
    Q_INVOKABLE QString currentShowName() const
    {
        cSyscallMessagesPollLocker pollLock;
        return mShowFiles->GetCurrentShowName();
    }
    Q_INVOKABLE bool showFilesIdle() const
    {
        cSyscallMessagesPollLocker pollLock;
        return !mShowFiles->IsArchiveInProgress() && !mShowFiles->IsRecallInProgress() && !mShowFiles->IsRecallPending();
    }
    // The drive plugged into both managers.
    Q_INVOKABLE void plugUSB()
    {
        QDir().mkpath(mDrive);
        cJVNetMessage shows = nSyscallTest::MakeMessage(mShowFiles->GetHandle(), cShowFileManager::USB_HOTPLUG_PARAMETER);
        gRegistryRouter->PostLocalMessage(shows);
        cJVNetMessage libraries =
            nSyscallTest::MakeMessage(mLibraryFiles->GetHandle(), cLibraryFileManager::M_USB_PRESENCE, {1});
        gRegistryRouter->PostLocalMessage(libraries);
    }
    Q_INVOKABLE bool libraryFileHolds(const QString& text) const
    {
        QFile file(UserLibraryFile());
        return file.open(QIODevice::ReadOnly) && file.readAll().contains(text.toUtf8());
    }

    // A show file manager's answer, as the client hands it on: kind names the client's signal.
    Q_INVOKABLE void answerShows(const QString& kind, int value)
    {
        if (kind == QLatin1String("archiveRequest"))
            emit mShows->ShowArchiveResultRecieved(eShowArchiveRequestResult(value));
        else if (kind == QLatin1String("archived"))
            emit mShows->ShowArchived(eShowArchiveCompleteResult(value));
        else if (kind == QLatin1String("recallRequest"))
            emit mShows->ShowRecallResultRecieved(eShowRecallRequestResult(value));
        else if (kind == QLatin1String("recalled"))
            emit mShows->ShowRecallComplete(eShowRecallCompleteResult(value));
        else if (kind == QLatin1String("delete"))
            emit mShows->ShowDeleteResultRecieved(eShowDeleteResult(value));
        else if (kind == QLatin1String("copy"))
            emit mShows->ShowCopyResultRecieved(eShowCopyResult(value));
        else if (kind == QLatin1String("rename"))
            emit mShows->ShowRenameResultRecieved(eShowReNameResult(value));
        else if (kind == QLatin1String("space"))
            emit mShows->QueryShowSpaceResponseReceived(value != 0);
        else if (kind == QLatin1String("listChanged"))
            emit mShows->ShowsChanged(eShowLocation(value));
        else if (kind == QLatin1String("progress"))
            emit mShows->ArchiveProgressUpdated(UBYTE(value));
    }
    // A result the library page's back end passes on from its client.
    Q_INVOKABLE void answerLibraries(QObject* backend, const QString& kind, int value)
    {
        auto* const page = qobject_cast<cLibraryManagerFormBackend*>(backend);
        if (page == nullptr)
            return;
        if (kind == QLatin1String("rename"))
            emit page->renameResultSignal(cLibraryManagerClient::eLibraryReNameResult(value));
        else if (kind == QLatin1String("copy"))
            emit page->copyResultSignal(cLibraryManagerClient::eLibraryCopyResult(value));
    }

    static QString UserLibraryFile() { return cFileLocations::DataDirectory() + "MemoryPagesLibraries/User/Library.dat"; }
    static QString FactoryLibraryFile()
    {
        return cFileLocations::DataDirectory() + "MemoryPagesLibraries/Factory/Library.dat";
    }

private:
    cShowManagerClient* mShows;
    cShowFileManager* mShowFiles;
    cLibraryFileManager* mLibraryFiles;
    cSettablePermissions* mPermissions;
    QString mDrive;
};

class cMemoryPagesQmlSetup : public QObject
{
    Q_OBJECT
public slots:
    void applicationAvailable()
    {
        // A data folder of its own: other tests' shows must not show here, nor these there.
        mHome = std::make_unique<QTemporaryDir>();
        qputenv("XDG_DATA_HOME", (mHome->path() + "/data").toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", (mHome->path() + "/config").toLocal8Bit());
        mDrive = cFileLocations::DataDirectory() + "Drive/";
        const QString drive = mDrive;
        SetUSBDriveFolderSource([drive] { return drive; });
        for (const char* name : {"Alpha", "beta", "Gamma", "Omega", "Zeta"})
        {
            nShowTest::MakeTarShow(cFileLocations::UserShowDirectory() + name + ".tar.gz", "Trelon-4");
        }
        nShowTest::MakeTarShow(cFileLocations::FactoryShowDirectory() + "Factory Show.tar.gz", "Trelon-4");
        using namespace nLibrary;
        WriteLibraryFile(cMemoryPagesHarness::FactoryLibraryFile(),
                         {TestLibrary("Factory Gate", FACTORY_LIBRARIES, TYPE_GATE, {9})});
        WriteLibraryFile(cMemoryPagesHarness::UserLibraryFile(),
                         {TestLibrary("Kick", LOCAL_LIBRARIES, TYPE_GATE, {1}),
                          TestLibrary("Snare", LOCAL_LIBRARIES, TYPE_GATE, {2}),
                          TestLibrary("Vox", LOCAL_LIBRARIES, TYPE_COMP, {3}),
                          TestLibrary("Crash", LOCAL_LIBRARIES, TYPE_GATE, {4})});

        RegisterTouchScreenMetaTypes();
        cSetupFormBackend::EnsurePageResources();
        gThemeColours = new cProjectThemeColours();
        mPermissions = new cSettablePermissions();

        SyscallSetStartTicks(false);
        InitialiseSyscall();
        {
            cSyscallMessagesPollLocker pollLock;
            mSyscallThread = std::make_unique<cSyscallThread>();
            SetSystemBuilder(new cSystemBuilder("JVNet System Builder", 0, 40,
                                                cConnectionTerminatedBehaviourDelegate::GIVE_UP_LINKS_TO_ENDED_UNIT,
                                                nullptr));
            mActivation = std::make_unique<cShowRecallActivationManager>(nullptr);
            mShowFiles = std::make_unique<cShowFileManager>(true, nullptr, &nShowTest::FakeTable(), &mEngine);
            mEngine.SetManager(mShowFiles.get());
            mShowClient = std::make_unique<cShowManagerClient>(cShowManagerClient::kName, true, nullptr);
            const QString drive = mDrive;
            mLibraryFiles = std::make_unique<cLibraryFileManager>(sLibraryFileLocations{
                cMemoryPagesHarness::FactoryLibraryFile(), cMemoryPagesHarness::UserLibraryFile(),
                [drive] { return QDir(drive).exists() ? drive : QString(); }});
            mLibraryClient = std::make_unique<cLibraryManagerClient>(cLibraryManagerClient::kName, true, nullptr);
        }
        mSyscallThread->StartSyscall();
        // The clients send their queued requests on the registry's ticks.
        mTicks = new QTimer();
        QObject::connect(mTicks, &QTimer::timeout, [] {
            cJVNetMessage tick = nSyscallTest::MakeMessage(kRegistryHandle, M_REG_TICK);
            gRegistryRouter->PostLocalMessage(tick);
        });
        mTicks->start(kTickMilliseconds);
        mBusy = std::make_unique<cSystemBusyStatusClient>(nullptr);
    }
    void qmlEngineAvailable(QQmlEngine* engine)
    {
        // Each test file its own page back ends, over the same clients.
        auto* const shows = new cShowManagerFormBackend(cControlData(), mShowClient.get(), mBusy.get(), engine);
        auto* const libraries = new cLibraryManagerFormBackend(cControlData(), mLibraryClient.get(), engine);
        auto* const harness = new cMemoryPagesHarness(mShowClient.get(), mShowFiles.get(),
                                                      mLibraryFiles.get(), mPermissions, mDrive, engine);
        engine->rootContext()->setContextProperty(QStringLiteral("shows"), shows);
        engine->rootContext()->setContextProperty(QStringLiteral("libraries"), libraries);
        engine->rootContext()->setContextProperty(QStringLiteral("harness"), harness);
    }
    void cleanupTestCase()
    {
        delete mTicks;
        mTicks = nullptr;
        mSyscallThread->QuitSyscallAndWait();
        {
            cSyscallMessagesPollLocker pollLock;
            mBusy.reset();
            mLibraryClient->DestroyDrivers();
            mLibraryClient.reset();
            mLibraryFiles.reset();
            mShowClient.reset();
            mEngine.SetManager(nullptr);
            mShowFiles->DestroyDrivers();
            mShowFiles.reset();
            mActivation.reset();
        }
        mSyscallThread.reset();
        UninitialiseSyscall();
        SetUSBDriveFolderSource(nullptr);
        delete mPermissions;
        mPermissions = nullptr;
        RemoveTemporaryFactoryFolder();
    }

private:
    std::unique_ptr<QTemporaryDir> mHome;
    QString mDrive;
    cSettablePermissions* mPermissions = nullptr;
    QTimer* mTicks = nullptr;
    std::unique_ptr<cSyscallThread> mSyscallThread;
    cAnsweringEngine mEngine;
    std::unique_ptr<cShowRecallActivationManager> mActivation;
    std::unique_ptr<cShowFileManager> mShowFiles;
    std::unique_ptr<cShowManagerClient> mShowClient;
    std::unique_ptr<cLibraryFileManager> mLibraryFiles;
    std::unique_ptr<cLibraryManagerClient> mLibraryClient;
    std::unique_ptr<cSystemBusyStatusClient> mBusy;
};

QUICK_TEST_MAIN_WITH_SETUP(MemoryPagesQml, cMemoryPagesQmlSetup)

#include "MemoryPagesQmlTest.moc"
