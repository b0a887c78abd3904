// The library manager page's back end against the real library client and the surface's library
// server on real library files in a temporary folder, linked by the real system builder; the
// client's changes heard queued on the test's GUI thread.
#include "Common/TouchScreen/UIManagers/LibraryManagerClient.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/SystemBuilder.h"
#include "QtGUIComponents/Widgets/UserPermissionSource.h"
#include "Surface/Core/LibraryFileManager.h"
#include "TouchScreen/Forms/Setup/Memory/LibraryManagerFormBackend.h"
#include "tests/Common/TouchScreen/UIManagers/LibraryFiles.h"
#include "tests/Support/EventLoopWait.h"
#include "tests/Support/SyscallThreadFixture.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <memory>

using namespace nLibrary;
typedef cLibraryManagerClient tClient;

namespace
{
// Searches the raw bytes of the file. A file that cannot be opened counts as not holding the text,
// so the negated form is also true while the file is missing.
bool FileHolds(const QString& path, const QByteArray& text)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.readAll().contains(text);
}

// Makes itself the current permission source when constructed, so a test only has to declare one.
// It refuses the library permission alone and grants the others.
class cDenyingLibraryPermission : public cUserPermissionSource
{
public:
    cDenyingLibraryPermission() { RegisterAsCurrent(); }
    bool GetCurrentUserPermission(nPermissions::eUserPermissions permission) const override
    {
        return permission != nPermissions::LIBRARY_MANAGER;
    }
};

// The page holds a plain pointer to the client, and the client speaks to the server by messages. A
// change therefore shows in three steps, each waited for separately: the immediate result signal,
// the page's list, and the library file.
class LibraryManagerFormBackendTest : public nSyscallTest::cTracedSyscallThreadFixture
{
protected:
    void SetUp() override
    {
        nSyscallTest::EnsureQtApplication();
        // The result types have to be known to Qt's meta-type system to pass through queued
        // connections and to be kept by a signal spy.
        qRegisterMetaType<tClient::eLibraryReNameResult>();
        qRegisterMetaType<tClient::eLibraryCopyResult>();
        ASSERT_TRUE(mFolder.isValid());
        // The files are written before the base SetUp, which creates the server that is given
        // their paths.
        WriteLibraryFile(FactoryFile(), {TestLibrary("Factory Gate", FACTORY_LIBRARIES, TYPE_GATE, {9})});
        WriteLibraryFile(UserFile(), {TestLibrary("vox", LOCAL_LIBRARIES, TYPE_COMP, {2}),
                                      TestLibrary("Kick", LOCAL_LIBRARIES, TYPE_GATE, {1}),
                                      TestLibrary("Kick", LOCAL_LIBRARIES, TYPE_COMP, {3}),
                                      TestLibrary("Snare", LOCAL_LIBRARIES, TYPE_GATE, {4})});
        cTracedSyscallThreadFixture::SetUp();
        // The page is built only once the client holds all four user libraries, so its first list
        // is complete. The keys go into a new list on each try, so repeats cannot add up to four.
        ASSERT_TRUE(WaitUntil([this] {
            Flush();
            QList<sLibraryKey> keys;
            mClient->GetLibraries(keys, LOCAL_LIBRARIES);
            return keys.size() == 4;
        }));
        mPage = std::make_unique<cLibraryManagerFormBackend>(cControlData(), mClient.get(), nullptr);
        // The page asks for a new selection by signal and does not set it itself. Here its own
        // setters answer, in the place of the view; without them the index would not follow a
        // library that moves.
        QObject::connect(mPage.get(), &cLibraryManagerFormBackend::adjustSBCSelectedLibraryIndex, mPage.get(),
                         &cLibraryManagerFormBackend::setSBCSelectedLibraryIndex);
        QObject::connect(mPage.get(), &cLibraryManagerFormBackend::adjustUSBSelectedLibraryIndex, mPage.get(),
                         &cLibraryManagerFormBackend::setUSBSelectedLibraryIndex);
    }
    void TearDown() override
    {
        // The page goes first, since it uses the client that the base TearDown then has destroyed.
        mPage.reset();
        cTracedSyscallThreadFixture::TearDown();
    }
    void CreateNetObjects() override
    {
        // The builder links the client to the server, so it is in place before either of them is
        // made.
        SetSystemBuilder(new cSystemBuilder("JVNet System Builder", 0, 40,
                                            cConnectionTerminatedBehaviourDelegate::GIVE_UP_LINKS_TO_ENDED_UNIT,
                                            nullptr));
        // The drive's folder is asked for through a function and not copied, so the server sees
        // the path that PlugDrive sets long after this point. Until then it is empty.
        mServer = std::make_unique<cLibraryFileManager>(
            sLibraryFileLocations{FactoryFile(), UserFile(), [this] { return mDrive; }});
        mClient = std::make_unique<tClient>(tClient::kName, true, nullptr);
    }
    void DestroyNetObjects() override
    {
        // The client's drivers are released before the client is deleted, and the client goes
        // before the server it is linked to.
        mClient->DestroyDrivers();
        mClient.reset();
        mServer.reset();
    }
    void PlugDrive()
    {
        // The path is set and the folder made before the server hears of the drive, because that
        // is when it can ask where the drive is.
        mDrive = mFolder.filePath("Drive/");
        ASSERT_TRUE(QDir().mkpath(mDrive));
        cJVNetMessage presence = nSyscallTest::MakeMessage(mServer->GetHandle(), cLibraryFileManager::M_USB_PRESENCE,
                                                           {1});
        gRegistryRouter->PostLocalMessage(presence);
        Flush();
    }

    // Waits with the registry's ticks going, on which the client tells the server its changes.
    bool WaitTicking(const std::function<bool()>& condition)
    {
        return WaitUntil([&] {
            // A tick goes out on every try and is flushed before the condition is looked at, so
            // its effects are already there to be seen. With WaitUntil alone no tick would come,
            // and a change would stay in the client without reaching the file.
            cJVNetMessage tick = nSyscallTest::MakeMessage(kRegistryHandle, M_REG_TICK);
            gRegistryRouter->PostLocalMessage(tick);
            Flush();
            return condition();
        });
    }

    QString FactoryFile() const { return mFolder.filePath("Libraries/Factory/Library.dat"); }
    QString UserFile() const { return mFolder.filePath("Libraries/User/Library.dat"); }

    // Name and type are joined, as two libraries may share a name: "Kick/Gate" and "Kick/Comp" are
    // different entries.
    static QStringList Names(const QQmlObjectListModel<cLibraryKeyHolder>* model)
    {
        QStringList names;
        for (const cLibraryKeyHolder* holder : model->toList())
        {
            names << holder->libraryName() + "/" + holder->libraryType();
        }
        return names;
    }
    QStringList SBCNames() const { return Names(mPage->GetSBCLibrariesModel()); }
    // The holder belongs to the model, and a rebuild resets the model, so the tests look a row up
    // again after each change and do not keep the pointer.
    cLibraryKeyHolder* SBC(int row) const { return mPage->GetSBCLibrariesModel()->at(row); }

    // Declared first and so destroyed last: the temporary folder is removed only after the server
    // that uses its files.
    QTemporaryDir mFolder;
    QString mDrive;
    std::unique_ptr<cLibraryFileManager> mServer;
    std::unique_ptr<tClient> mClient;
    std::unique_ptr<cLibraryManagerFormBackend> mPage;
};

TEST_F(LibraryManagerFormBackendTest, ListsTheUsersLibrariesInNameOrderAndNoFactoryOnes)
{
    ASSERT_EQ(SBCNames().size(), 4);
    // The two libraries called Kick compare equal by name, so only the name is checked and not
    // which type comes first.
    EXPECT_TRUE(SBCNames()[0].startsWith("Kick/"));
    EXPECT_TRUE(SBCNames()[1].startsWith("Kick/"));
    EXPECT_EQ(SBCNames()[2], "Snare/Gate");
    EXPECT_TRUE(SBCNames()[3].startsWith("vox/"));
    EXPECT_EQ(mPage->GetSBCSelectedLibraryIndex(), -1) << "a first rebuild keeps -1";
    EXPECT_EQ(mPage->GetMaxLengthLibraryName(), 18);
    for (const cLibraryKeyHolder* holder : mPage->GetSBCLibrariesModel()->toList())
    {
        EXPECT_TRUE(holder->localLibrary());
        EXPECT_FALSE(holder->factoryLibrary());
    }
}

TEST_F(LibraryManagerFormBackendTest, RenameKeepsTheLibrarySelectedWhereverItMoves)
{
    mPage->setSBCSelectedLibraryIndex(2); // Snare
    // Each rebuild reaches the page as one reset, never through an empty list.
    QQmlObjectListModel<cLibraryKeyHolder>* const model = mPage->GetSBCLibrariesModel();
    QList<int> counts;
    // Records the length at every change. A 0 among them would mean that the list had been emptied
    // and filled again, which would lose the selection on the way; the spy on inserted rows rules
    // out filling it row by row.
    QObject::connect(model, &QQmlObjectListModelBase::countChanged, model, [&] { counts << model->count(); });
    QSignalSpy inserted(model, &QAbstractItemModel::rowsInserted);
    QSignalSpy renamed(mPage.get(), &cLibraryManagerFormBackend::renameResultSignal);
    mPage->renameLibrary(SBC(3), "Aardvark"); // vox, to the top
    // The result arrives within the call itself, while the renamed list follows later through the
    // event loop and has to be waited for.
    ASSERT_EQ(renamed.count(), 1);
    EXPECT_EQ(renamed[0][0].toInt(), tClient::RENAME_OK);
    ASSERT_TRUE(WaitUntil([this] { return SBCNames().value(0) == "Aardvark/Comp"; }))
        << SBCNames().join(",").toStdString();
    // The order was Kick, Kick, Snare, vox; with vox now Aardvark at the top, Snare goes from row
    // 2 to row 3.
    EXPECT_EQ(mPage->GetSBCSelectedLibraryIndex(), 3) << "Snare moved down one";
    EXPECT_TRUE(WaitTicking([this] { return FileHolds(UserFile(), "Aardvark"); }));
    // The renamed library itself is another library now: the index stays.
    mPage->renameLibrary(SBC(3), "Zither");
    ASSERT_TRUE(WaitUntil([this] { return SBCNames().value(3) == "Zither/Gate"; }));
    EXPECT_EQ(mPage->GetSBCSelectedLibraryIndex(), 3);
    // Deleted: the index stays inside the shorter list.
    mPage->setSBCSelectedLibraryIndex(3);
    mPage->deleteLibrary(SBC(3));
    ASSERT_TRUE(WaitUntil([this] { return SBCNames().size() == 3; }));
    EXPECT_TRUE(WaitTicking([this] { return !FileHolds(UserFile(), "Zither"); }));
    // Row 3 was the last of four. With three left, the index falls back to 2, the new last row.
    EXPECT_EQ(mPage->GetSBCSelectedLibraryIndex(), 2);
    EXPECT_FALSE(counts.contains(0));
    EXPECT_EQ(inserted.count(), 0);
}

TEST_F(LibraryManagerFormBackendTest, UniquenessCountsNameTypeAndLocationExactly)
{
    // Looked up by name and type, because the order of the two Kicks is not fixed.
    cLibraryKeyHolder* const kickGate = SBC(SBCNames().indexOf("Kick/Gate"));
    ASSERT_NE(kickGate, nullptr);
    // All are tried for a gate. Kick clashes with the library itself, and Snare with another gate.
    // The name vox is free because the one that exists is a compressor, and kick because case
    // counts.
    const struct
    {
        const char* mName;
        bool mUnique;
    } cases[] = {{"Kick", false}, {"kick", true}, {"Snare", false}, {"vox", true}, {"New", true}};
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.mName);
        EXPECT_EQ(mPage->isLibraryUnique(kickGate, test.mName), test.mUnique);
    }
    EXPECT_FALSE(mPage->isLibraryUniqueAtLocation(kickGate, LOCAL_LIBRARIES));
    EXPECT_TRUE(mPage->isLibraryUniqueAtLocation(kickGate, USB_LIBRARIES));
}

TEST_F(LibraryManagerFormBackendTest, CopiesToTheDriveOnceAndRefusesASecond)
{
    PlugDrive();
    // The page is told of the drive separately; PlugDrive informs only the server.
    mPage->USBHotplugChanged(true);
    QSignalSpy copied(mPage.get(), &cLibraryManagerFormBackend::copyResultSignal);
    cLibraryKeyHolder* const snare = SBC(2);
    mPage->copyLibrary(snare, USB_LIBRARIES);
    // Refused at once, before the first copy has been seen in the page's USB list: the answer does
    // not wait for that list to be rebuilt.
    mPage->copyLibrary(snare, USB_LIBRARIES);
    mPage->copyLibrary(snare, INVALID_LIBRARY_LOCATION);
    // Three calls but two results: an invalid location is dropped without a signal.
    ASSERT_EQ(copied.count(), 2);
    EXPECT_EQ(copied[0][0].toInt(), tClient::COPIED_OK);
    EXPECT_EQ(copied[1][0].toInt(), tClient::COPY_NAME_NOT_UNIQUE);
    ASSERT_TRUE(WaitUntil([this] { return Names(mPage->GetUSBLibrariesModel()) == QStringList({"Snare/Gate"}); }));
    EXPECT_TRUE(mPage->GetUSBLibrariesModel()->at(0)->usbLibrary());
    // A holder for a key the client does not have, as a view could still hold after its library
    // was deleted. Unlike a bad location, it gets a result of its own.
    cLibraryKeyHolder gone(sLibraryKey("Gone", LOCAL_LIBRARIES, TYPE_GATE), nullptr);
    QSignalSpy renamed(mPage.get(), &cLibraryManagerFormBackend::renameResultSignal);
    mPage->copyLibrary(&gone, USB_LIBRARIES);
    mPage->renameLibrary(&gone, "Other");
    EXPECT_EQ(copied.last()[0].toInt(), tClient::COPY_LIBRARY_NOT_FOUND);
    ASSERT_EQ(renamed.count(), 1);
    EXPECT_EQ(renamed[0][0].toInt(), tClient::RENAME_LIBRARY_NOT_FOUND);
}

TEST_F(LibraryManagerFormBackendTest, SelectionWritesAlwaysTellAndUnpluggingDropsTheUSBIndexFirst)
{
    QSignalSpy changed(mPage.get(), &cLibraryManagerFormBackend::sbcSelectedLibraryIndexChanged);
    mPage->setSBCSelectedLibraryIndex(1);
    mPage->setSBCSelectedLibraryIndex(1);
    // Writing the same index again is announced again, so a view that has lost its place can be
    // set right by a repeat.
    EXPECT_EQ(changed.count(), 2);
    mPage->setUSBKeyInserted(true);
    mPage->setUSBSelectedLibraryIndex(2);
    // 99 is no index used here, so reading -1 afterwards also shows that the slot ran.
    int indexWhenTold = 99;
    QObject::connect(mPage.get(), &cLibraryManagerFormBackend::usbKeyInsertedChanged, mPage.get(),
                     [&] { indexWhenTold = mPage->GetUSBSelectedLibraryIndex(); });
    mPage->setUSBKeyInserted(false);
    EXPECT_EQ(indexWhenTold, -1);
}

TEST_F(LibraryManagerFormBackendTest, NamesNoFileMayCarryAreRefused)
{
    // The NUL is added as a QChar, because a literal would end there. The last name has 19
    // characters, one over the limit of 18; the name accepted below has exactly 18.
    const QString cases[] = {"", ".", "..", "a/b", "a\\b", "a:b", QString("a") + QChar(0), "bell\a",
                             "nineteen characters"};
    QSignalSpy renamed(mPage.get(), &cLibraryManagerFormBackend::renameResultSignal);
    for (const QString& name : cases)
    {
        SCOPED_TRACE(name.toStdString());
        EXPECT_FALSE(cLibraryManagerFormBackend::IsUsableLibraryName(name));
        mPage->renameLibrary(SBC(2), name);
    }
    EXPECT_TRUE(cLibraryManagerFormBackend::IsUsableLibraryName("eighteen character"));
    // A refused name gives no result signal at all, not even a failed one; the trace is the only
    // sign of it.
    EXPECT_EQ(renamed.count(), 0);
    // The condition never holds, so this just runs the event loop for the whole time, giving a
    // wrongly accepted rename the chance to show.
    WaitUntil([] { return false; }, 200);
    EXPECT_EQ(SBCNames()[2], "Snare/Gate");
    EXPECT_TRUE(mTraces.HasErrorContaining("is no library name"));
}

TEST_F(LibraryManagerFormBackendTest, AUserWithoutThePermissionChangesNothing)
{
    cDenyingLibraryPermission deny;
    // The drive is plugged in, so the copy cannot fail for lack of one and the missing permission
    // is what stops it.
    PlugDrive();
    QSignalSpy renamed(mPage.get(), &cLibraryManagerFormBackend::renameResultSignal);
    QSignalSpy copied(mPage.get(), &cLibraryManagerFormBackend::copyResultSignal);
    mPage->renameLibrary(SBC(2), "Other");
    mPage->copyLibrary(SBC(2), USB_LIBRARIES);
    mPage->deleteLibrary(SBC(2));
    WaitUntil([] { return false; }, 300);
    // The three calls end before the client gives an answer, so neither kind of result is
    // signalled.
    EXPECT_EQ(renamed.count() + copied.count(), 0);
    EXPECT_EQ(SBCNames().size(), 4);
    EXPECT_TRUE(FileHolds(UserFile(), "Snare"));
    EXPECT_TRUE(mTraces.HasErrorContaining("may not manage libraries"));
}
} // namespace
