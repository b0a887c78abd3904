// The library client as the program runs it: beside the in-process engine, whose gates answer its
// status requests and take back what it recalls, and the real library file manager on real files
// in the test's data folder, which a listener follows to see byte for byte what the client sent.
// The faults (unanswered objects, replies from others, lost connections, bad messages) against a
// scripted server and scripted engine objects.
#include "Common/TouchScreen/UIManagers/LibraryManagerClient.h"
#include "Common/Misc/FileLocations.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/SystemBuilder.h"
#include "Surface/Core/LibraryFileManager.h"
#include "tests/Common/TouchScreen/UIManagers/LibraryFiles.h"
#include "tests/Common/TouchScreen/UIManagers/ScriptedPeer.h"
#include "tests/Support/EventLoopWait.h"
#include "tests/Support/OfflineEngineFixture.h"
#include "tests/Support/SyscallThreadFixture.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QTextStream>
#include <QThread>

#include <memory>
#include <mutex>
#include <vector>

using namespace nLibrary;
typedef cLibraryManagerClient tClient;

namespace
{
constexpr const char* kGate = "Gate, Input Channel 01";
constexpr const char* kSideChain = "SCF Gate, Input Channel 01";
constexpr const char* kListenerName = "Library Test Listener";

QByteArray Bytes(const cJVNetMessage& message)
{
    return QByteArray(reinterpret_cast<const char*>(message.GetDataBuffer()), message.GetLength());
}

QByteArray LibraryMessage(const cLibraryData& library)
{
    cJVNetMessage message;
    EXPECT_TRUE(library.PutLibraryInMessage(message, 0));
    return Bytes(message);
}

cLibraryData Library(const char* name, eLocation location, eType type, int seed)
{
    return TestLibrary(name, location, type, {UBYTE(seed)});
}

void WriteFile(const QString& path, const std::vector<cLibraryData>& libraries)
{
    WriteLibraryFile(path, libraries);
}

bool FileHolds(const QString& path, const QByteArray& text)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.readAll().contains(text);
}

// What the server passes on to its other subscribers: the client's changes as they reached it.
class cListener : public cNetObject
{
public:
    cListener() : cNetObject(kListenerName, 0) {}
    ~cListener() override { Unregister(); }
    void EntrypointMessage(cJVNetMessage& message) override
    {
        if (message.mMethod < PARAMETER_BASE)
        {
            cNetObject::EntrypointMessage(message);
            return;
        }
        std::lock_guard<std::mutex> guard(mLock);
        mHeard.push_back({message.mMethod, Bytes(message)});
    }
    std::vector<std::pair<UWORD, QByteArray>> Heard()
    {
        std::lock_guard<std::mutex> guard(mLock);
        return mHeard;
    }
    size_t Count(UWORD method)
    {
        std::lock_guard<std::mutex> guard(mLock);
        return size_t(std::count_if(mHeard.begin(), mHeard.end(), [method](const auto& h) { return h.first == method; }));
    }

private:
    std::mutex mLock;
    std::vector<std::pair<UWORD, QByteArray>> mHeard;
};

// Which thread each change notice reached a page's object on, and for which location.
struct sHeardChanges
{
    std::vector<std::pair<eLocation, QThread*>> mChanges;
    int Count(eLocation location) const
    {
        return int(std::count_if(mChanges.begin(), mChanges.end(), [location](const auto& c) { return c.first == location; }));
    }
};

// ---------------------------------------------------------------- beside the engine and the real server

class cLibraryClientTest : public cOfflineEngineFixture
{
protected:
    void SetUp() override
    {
        cOfflineEngineFixture::SetUp();
        WriteFile(FactoryFile(), {Library("Factory Gate", FACTORY_LIBRARIES, TYPE_GATE, 9)});
        WriteFile(UserFile(), {Library("Kick", LOCAL_LIBRARIES, TYPE_GATE, 1), Library("Vox", LOCAL_LIBRARIES, TYPE_COMP, 2)});
        ASSERT_TRUE(StartEngine(mFolder.filePath("Engine")));
        {
            cSyscallMessagesPollLocker pollLock;
            mServer = std::make_unique<cLibraryFileManager>(
                sLibraryFileLocations{FactoryFile(), UserFile(), [this] { return mDrive; }});
            mListener = std::make_unique<cListener>();
            for (UWORD method : {4097, 4098, 4099, 4102, 4103, 4104})
            {
                cAudioDriver::QueueLinkCommand(cLibraryFileManager::kName, method, kListenerName, method, false, false,
                                               false);
            }
            mClient = std::make_unique<tClient>(tClient::kEditorLocalName, true, nullptr);
        }
        QObject::connect(mClient.get(), &tClient::LibraryChangedSignal, &mPage, [this](eLocation location) {
            mHeard.mChanges.push_back({location, QThread::currentThread()});
        }, Qt::DirectConnection);
        ASSERT_TRUE(nVXBoxTest::WaitForLinks());
        // The drive comes and goes when the test says: the engine's own hot-plug reports stay away.
        {
            cSyscallMessagesPollLocker pollLock;
            ASSERT_TRUE(cAudioDriver::QueueLinkCommand(cLibraryFileManager::kHotplugManagerName,
                                                       cLibraryFileManager::kHotplugPresenceMethod,
                                                       cLibraryFileManager::kName, cLibraryFileManager::M_USB_PRESENCE,
                                                       true, false, false));
        }
        ASSERT_TRUE(nVXBoxTest::WaitForLinks());
        ASSERT_TRUE(WaitUntil([this] { return Keys(LOCAL_LIBRARIES).size() == 2 && Keys(FACTORY_LIBRARIES).size() == 1; }));
    }
    void TearDown() override
    {
        {
            cSyscallMessagesPollLocker pollLock;
            mClient->DestroyDrivers();
            mClient.reset();
            mListener.reset();
            mServer.reset();
        }
        cOfflineEngineFixture::TearDown();
    }

    QString FactoryFile() const { return mFolder.filePath("Libraries/Factory/Library.dat"); }
    QString UserFile() const { return mFolder.filePath("Libraries/User/Library.dat"); }
    QString USBFile() const { return mDrive + cFileLocations::USBLibraryFilePath(); }

    QList<sLibraryKey> Keys(eLocation location) const
    {
        QList<sLibraryKey> keys;
        mClient->GetLibraries(keys, location);
        return keys;
    }
    // The server's copy of a library, in its message form; empty when it has none.
    QByteArray ServerCopy(const sLibraryKey& key)
    {
        cSyscallMessagesPollLocker pollLock;
        const cLibraryData* const library = mServer->GetLibraryData(key);
        return library != nullptr ? LibraryMessage(*library) : QByteArray();
    }
    QByteArray ClientCopy(const sLibraryKey& key)
    {
        cSyscallMessagesPollLocker pollLock;
        const cLibraryData* const library = mClient->GetLibraryData(key);
        return library != nullptr ? LibraryMessage(*library) : QByteArray();
    }
    bool Idle() { return WaitUntil([this] { return mClient->GetState() == tClient::IDLE; }); }
    void PlugDrive()
    {
        mDrive = mFolder.filePath("Drive/");
        ASSERT_TRUE(QDir().mkpath(mDrive));
        // Done once the client has heard the drive's list cleared: a change made here before that
        // would be cleared with it.
        const int before = mHeard.Count(USB_LIBRARIES);
        ASSERT_TRUE(SendFromNowhere(cLibraryFileManager::kName, cLibraryFileManager::M_USB_PRESENCE, QByteArray(1, 1)));
        ASSERT_TRUE(WaitUntil([&] { return mHeard.Count(USB_LIBRARIES) > before; }));
    }

    QString mDrive;
    std::unique_ptr<cLibraryFileManager> mServer;
    std::unique_ptr<cListener> mListener;
    std::unique_ptr<tClient> mClient;
    QObject mPage;
    sHeardChanges mHeard;
};

TEST_F(cLibraryClientTest, ItHoldsEveryLibraryOfTheServerByteForByteAndHearsOfItOnTheGUIThread)
{
    for (const sLibraryKey& key : Keys(LOCAL_LIBRARIES) + Keys(FACTORY_LIBRARIES))
    {
        EXPECT_EQ(ClientCopy(key).toHex().toStdString(), ServerCopy(key).toHex().toStdString()) << qPrintable(key.mName);
    }
    EXPECT_EQ(Keys(LOCAL_LIBRARIES)[0].mName, "Kick");
    EXPECT_EQ(Keys(LOCAL_LIBRARIES)[1].mName, "Vox");
    QList<sLibraryKey> comps;
    mClient->GetLibraries(comps, LOCAL_LIBRARIES, TYPE_COMP);
    ASSERT_EQ(comps.size(), 1);
    EXPECT_TRUE(mClient->wouldOverwrite("Vox", TYPE_COMP));
    EXPECT_FALSE(mClient->wouldOverwrite("vox", TYPE_COMP));
    EXPECT_FALSE(mClient->wouldOverwrite("Vox", TYPE_GATE));
    ASSERT_TRUE(WaitUntil([this] { return mHeard.Count(LOCAL_LIBRARIES) >= 2 && mHeard.Count(FACTORY_LIBRARIES) >= 1; }));
    // Even a receiver connected directly hears of a change made on the syscall thread on its own thread.
    for (const auto& change : mHeard.mChanges)
    {
        EXPECT_EQ(change.second, QThread::currentThread());
    }

    // A USB drive comes: the server resends its list, which the client follows.
    WriteFile(mFolder.filePath("Drive/") + cFileLocations::USBLibraryFilePath(),
              {Library("Stick", USB_LIBRARIES, TYPE_GEQ, 3)});
    PlugDrive();
    ASSERT_TRUE(WaitUntil([this] { return Keys(USB_LIBRARIES).size() == 1; }));
    EXPECT_EQ(ClientCopy(Keys(USB_LIBRARIES)[0]), ServerCopy(Keys(USB_LIBRARIES)[0]));
}

TEST_F(cLibraryClientTest, AStoreAsksTheEngineGateAndTheServerEndsWithTheWholeLibrary)
{
    const sLibraryKey key("Lead", LOCAL_LIBRARIES, TYPE_GATE);
    const size_t before = mListener->Count(4098);
    mClient->CreateLibrary(key, {kGate, kSideChain});
    ASSERT_TRUE(Idle());
    ASSERT_TRUE(WaitUntil([&] { return mListener->Count(4098) == before + 2 && ServerCopy(key) == ClientCopy(key); }));
    const QList<QList<UBYTE>> data = mClient->GetCopyOfLibraryDataList(key);
    ASSERT_EQ(data.size(), 2);
    EXPECT_FALSE(data[0].isEmpty()) << "the gate's status";
    EXPECT_FALSE(data[1].isEmpty()) << "the side chain filter's status";
    // One add per object; the last carries both.
    EXPECT_EQ(mListener->Heard().back().second, ClientCopy(key));
    EXPECT_TRUE(WaitUntil([&] { return FileHolds(UserFile(), "\nLead\n"); }));

    // A store into a key that exists is refused and leaves it as it was.
    const QByteArray stored = ClientCopy(key);
    mClient->CreateLibrary(key, {kSideChain, kGate});
    EXPECT_EQ(mLog.CountErrors("Library not unique. Name: \"Lead\"  Loc: 1  Type: \"TYPE_GATE\""), 1);
    EXPECT_EQ(mClient->GetQueuedCommandCount(), 0);
    EXPECT_EQ(ClientCopy(key), stored);

    // Wrong name counts and empty names queue nothing; the new library stays empty.
    const sLibraryKey other("Other", LOCAL_LIBRARIES, TYPE_GATE);
    mClient->CreateLibrary(other, {kGate});
    EXPECT_EQ(mLog.CountErrors("Unexpected data sizes, 1 != 2"), 1);
    const sLibraryKey blank("Blank", LOCAL_LIBRARIES, TYPE_GATE);
    mClient->CreateLibrary(blank, {QString(), QString()});
    EXPECT_EQ(mClient->GetQueuedCommandCount(), 0);
    EXPECT_FALSE(mClient->GetLibraryData(other)->IsDataSet());
    EXPECT_FALSE(mClient->GetLibraryData(blank)->IsDataSet());
}

TEST_F(cLibraryClientTest, ARecallSendsTheStoredStatusBackToTheGate)
{
    const sLibraryKey original("Original", LOCAL_LIBRARIES, TYPE_GATE);
    mClient->CreateLibrary(original, {kGate, QString()});
    ASSERT_TRUE(Idle());
    // The gate changes: a second store differs.
    ASSERT_TRUE(SendFromNowhere(kGate, 0x1009, QByteArray(1, 1)));
    const sLibraryKey changed("Changed", LOCAL_LIBRARIES, TYPE_GATE);
    mClient->CreateLibrary(changed, {kGate, QString()});
    ASSERT_TRUE(Idle());
    ASSERT_NE(mClient->GetCopyOfLibraryDataList(changed)[0], mClient->GetCopyOfLibraryDataList(original)[0]);

    mClient->RecallObjectFromLibrary(original, OBJECT_GATE, kGate);
    ASSERT_TRUE(Idle());
    const sLibraryKey after("After", LOCAL_LIBRARIES, TYPE_GATE);
    mClient->CreateLibrary(after, {kGate, QString()});
    ASSERT_TRUE(Idle());
    EXPECT_EQ(mClient->GetCopyOfLibraryDataList(after)[0], mClient->GetCopyOfLibraryDataList(original)[0]);

    // An object without data, or of another type, is not recalled: nothing is queued.
    mClient->RecallObjectFromLibrary(original, OBJECT_GATE_SC, kSideChain);
    mClient->RecallObjectFromLibrary(original, OBJECT_COMP, kGate);
    EXPECT_EQ(mClient->GetQueuedCommandCount(), 0);
    EXPECT_EQ(mLog.CountErrors("nLibrary::eObject 6 not found for nLibrary::eType 1"), 1);
}

TEST_F(cLibraryClientTest, AnOverwriteReachesTheServerOnceCompleteAndAFailedOneKeepsTheOldLibrary)
{
    const sLibraryKey key("Lead", LOCAL_LIBRARIES, TYPE_GATE);
    mClient->CreateLibrary(key, {kGate, kSideChain});
    ASSERT_TRUE(Idle());
    ASSERT_TRUE(WaitUntil([&] { return ServerCopy(key) == ClientCopy(key) && mListener->Count(4098) == 2; }));
    const QByteArray old = ClientCopy(key);

    ASSERT_TRUE(SendFromNowhere(kGate, 0x1009, QByteArray(1, 1)));
    size_t adds = mListener->Count(4098);
    const int changes = mHeard.Count(LOCAL_LIBRARIES);
    mClient->UpdateLibrary(key, {kGate, kSideChain});
    ASSERT_TRUE(Idle());
    ASSERT_NE(ClientCopy(key), old);
    const QByteArray fresh = ClientCopy(key);
    // It reaches the server once, complete: a store of two objects sends two adds, an overwrite one.
    ASSERT_TRUE(WaitUntil([&] { return ServerCopy(key) == fresh && mListener->Count(4098) >= adds + 1; }));
    EXPECT_EQ(mListener->Count(4098), adds + 1);
    EXPECT_EQ(mListener->Heard().back().second, fresh);
    EXPECT_TRUE(WaitUntil([&] { return mHeard.Count(LOCAL_LIBRARIES) > changes; }));

    // An object that is not there: the library keeps its settings, on the server too, and the pages hear of it.
    adds = mListener->Count(4098);
    const int heardBefore = mHeard.Count(LOCAL_LIBRARIES);
    mClient->UpdateLibrary(key, {kGate, "No Such Side Chain"});
    ASSERT_TRUE(Idle());
    EXPECT_EQ(mLog.CountErrors("Could Not Find Object Handle in Library Manager"), 1);
    EXPECT_TRUE(mLog.HasErrorContaining("Library \"Lead\" not overwritten"));
    EXPECT_EQ(ClientCopy(key), fresh);
    EXPECT_TRUE(WaitUntil([&] { return mHeard.Count(LOCAL_LIBRARIES) > heardBefore; }));
    // A rename after it goes out on a later tick: by then anything the overwrite queued would have too.
    ASSERT_EQ(mClient->ReNameLibrary(sLibraryKey("Vox", LOCAL_LIBRARIES, TYPE_COMP), "Vox 2"), tClient::RENAME_OK);
    ASSERT_TRUE(WaitUntil([&] { return mListener->Count(4099) == 1; }));
    EXPECT_EQ(mListener->Count(4098), adds);
    EXPECT_EQ(ServerCopy(key), fresh);
}

TEST_F(cLibraryClientTest, RenameCopyAndDeleteReachTheServerAndItsFiles)
{
    PlugDrive();
    ASSERT_TRUE(WaitUntil([this] { cSyscallMessagesPollLocker pollLock; return mServer->HasUSBFile(); }));
    const sLibraryKey kick("Kick", LOCAL_LIBRARIES, TYPE_GATE);
    const QByteArray kickBytes = ClientCopy(kick);
    struct sCase
    {
        const char* mWhat;
        std::function<int()> mCall;
        int mResult;
    };
    const std::vector<sCase> refusals = {
        {"rename to its own name", [&] { return int(mClient->ReNameLibrary(kick, "Kick")); }, tClient::RENAME_NAME_NOT_UNIQUE},
        {"rename to a taken name of its type",
         [&] { return int(mClient->ReNameLibrary(sLibraryKey("Vox", LOCAL_LIBRARIES, TYPE_COMP), "Vox")); },
         tClient::RENAME_NAME_NOT_UNIQUE},
        {"rename of none", [&] { return int(mClient->ReNameLibrary(sLibraryKey("None", LOCAL_LIBRARIES, TYPE_GATE), "X")); },
         tClient::RENAME_LIBRARY_NOT_FOUND},
        {"copy to where it is", [&] { return int(mClient->CopyLibrary(kick, LOCAL_LIBRARIES)); }, tClient::COPY_NAME_NOT_UNIQUE},
        {"copy of none", [&] { return int(mClient->CopyLibrary(sLibraryKey("None", USB_LIBRARIES, TYPE_GATE), LOCAL_LIBRARIES)); },
         tClient::COPY_LIBRARY_NOT_FOUND},
        {"copy to no list", [&] { return int(mClient->CopyLibrary(kick, INVALID_LIBRARY_LOCATION)); },
         tClient::COPY_LIBRARY_NOT_FOUND},
    };
    for (const sCase& test : refusals)
    {
        EXPECT_EQ(test.mCall(), test.mResult) << test.mWhat;
    }

    ASSERT_EQ(mClient->CopyLibrary(kick, USB_LIBRARIES), tClient::COPIED_OK);
    const sLibraryKey usbKick("Kick", USB_LIBRARIES, TYPE_GATE);
    ASSERT_TRUE(WaitUntil([&] { return FileHolds(USBFile(), "\nKick\n"); }));
    EXPECT_EQ(ServerCopy(usbKick), ClientCopy(usbKick));
    EXPECT_EQ(ClientCopy(usbKick).mid(21), kickBytes.mid(21));

    ASSERT_EQ(mClient->ReNameLibrary(kick, "Kick Drum Low Tight"), tClient::RENAME_OK);
    const sLibraryKey renamed("Kick Drum Low Tight", LOCAL_LIBRARIES, TYPE_GATE);
    ASSERT_TRUE(WaitUntil([&] { return mListener->Count(4099) == 1; }));
    // The old key, then the new name in its 19 bytes and the location: 41 bytes.
    QByteArray update = QByteArray("Kick").leftJustified(19, '\0') + QByteArray("\x01\x01", 2) +
                        QByteArray("Kick Drum Low Tight").left(18).leftJustified(19, '\0') + QByteArray(1, 1);
    for (const auto& heard : mListener->Heard())
    {
        if (heard.first == 4099)
        {
            EXPECT_EQ(heard.second.toHex().toStdString(), update.toHex().toStdString());
        }
    }
    // The server keeps the name it was sent, its first 18 bytes.
    EXPECT_FALSE(ServerCopy(sLibraryKey("Kick Drum Low Tigh", LOCAL_LIBRARIES, TYPE_GATE)).isEmpty());
    EXPECT_FALSE(ClientCopy(renamed).isEmpty());

    mClient->DeleteLibrary(usbKick);
    mClient->DeleteLibrary(sLibraryKey("Vox", LOCAL_LIBRARIES, TYPE_COMP));
    mClient->DeleteLibrary(sLibraryKey("Vox", LOCAL_LIBRARIES, TYPE_COMP));
    EXPECT_EQ(mLog.CountErrors("Library not found. Name: \"Vox\"  Loc: 1  Type: \"TYPE_COMP\""), 1);
    ASSERT_TRUE(WaitUntil([&] { return !FileHolds(USBFile(), "Kick") && !FileHolds(UserFile(), "Vox"); }));
    EXPECT_TRUE(WaitUntil([&] { return mListener->Count(4102) == 1u && mListener->Count(4097) == 1u; }));
    // The drive's list as the server sends it again: a resync that met the delete on its way may
    // have brought the copy back here; the next one leaves the client as the server is.
    PlugDrive();
    EXPECT_TRUE(WaitUntil([&] { return Keys(USB_LIBRARIES).isEmpty(); }));
}

TEST_F(cLibraryClientTest, FactoryLibrariesAreNeverSentAsChanges)
{
    const sLibraryKey factory("Factory Gate", FACTORY_LIBRARIES, TYPE_GATE);
    ASSERT_EQ(mClient->ReNameLibrary(factory, "Renamed"), tClient::RENAME_OK);
    mClient->DeleteLibrary(sLibraryKey("Renamed", FACTORY_LIBRARIES, TYPE_GATE));
    ASSERT_TRUE(WaitUntil([&] { return mLog.CountErrors("Invalid lovation for delete: 0") == 1; }));
    EXPECT_EQ(mLog.CountErrors("Cannot rename factory libraries"), 1);
    EXPECT_TRUE(mListener->Heard().empty());
    EXPECT_FALSE(ServerCopy(factory).isEmpty());
}

TEST_F(cLibraryClientTest, LocalMemoryIsFullAtTwoHundredAndFiftyLibraries)
{
    for (int i = Keys(LOCAL_LIBRARIES).size(); i < tClient::kMaximumLocalLibraries - 1; ++i)
    {
        ASSERT_TRUE(mClient->AddLibrary(new cLibraryData(QString("L%1").arg(i), LOCAL_LIBRARIES, TYPE_GATE)));
    }
    auto* const duplicate = new cLibraryData(QString("L10"), LOCAL_LIBRARIES, TYPE_GATE);
    EXPECT_FALSE(mClient->AddLibrary(duplicate));
    delete duplicate;
    EXPECT_TRUE(mClient->localLibraryMemoryFree());
    ASSERT_TRUE(mClient->AddLibrary(new cLibraryData(QString("Last"), LOCAL_LIBRARIES, TYPE_GATE)));
    EXPECT_FALSE(mClient->localLibraryMemoryFree());
    // QML reads it through the meta-object, and the holder offers the client typed.
    QQmlEngine engine;
    tClient::RegisterQmlTypes();
    engine.rootContext()->setContextProperty("libraries", mClient.get());
    QQmlComponent component(&engine);
    component.setData("import QtQml 2.0\nimport Trelon 1.0\nimport Forms.Setup.Memory.Libraries 1.0 as L\n"
                      "QtObject { property bool free: libraries.localLibraryMemoryFree()\n"
                      "property int renameMissing: LibraryManagerClient.RENAME_LIBRARY_NOT_FOUND\n"
                      "property int copyMissing: L.LibraryManagerClient.COPY_LIBRARY_NOT_FOUND }",
                      QUrl());
    std::unique_ptr<QObject> object(component.create());
    ASSERT_NE(object, nullptr) << component.errorString().toStdString();
    EXPECT_FALSE(object->property("free").toBool());
    EXPECT_EQ(object->property("renameMissing").toInt(), 2);
    EXPECT_EQ(object->property("copyMissing").toInt(), 2);
    const QMetaObject& holder = cUIManagerHolder::staticMetaObject;
    EXPECT_STREQ(holder.property(holder.indexOfProperty("libraryManager")).typeName(), "cLibraryManagerClient*");
    // The server's clear empties the local list and is heard even when there was nothing to clear.
    QCoreApplication::processEvents();
    mHeard.mChanges.clear();
    for (int round = 0; round < 2; ++round)
    {
        cJVNetMessage clear;
        clear.SetLength(0);
        ASSERT_TRUE(SendFromNowhere(tClient::kEditorLocalName, 4096, clear));
    }
    ASSERT_TRUE(WaitUntil([&] { return mHeard.Count(LOCAL_LIBRARIES) == 2; })) << mHeard.Count(LOCAL_LIBRARIES);
    EXPECT_TRUE(Keys(LOCAL_LIBRARIES).isEmpty());
    EXPECT_TRUE(mClient->localLibraryMemoryFree());
}
} // namespace
