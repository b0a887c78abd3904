// The show manager page's back end as the touch screen runs it: the real show manager client and the
// real show file manager on real files in the test's data folder (a USB drive folder beside it), the
// links made by the real system builder, the client's signals heard queued on the test's GUI thread.
#include "Common/Misc/FileLocations.h"
#include "Common/ShowRecallActivationManager.h"
#include "Common/TouchScreen/UIManagers/ShowManagerClient.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/SystemBuilder.h"
#include "QtGUIComponents/Widgets/UserPermissionSource.h"
#include "Surface/Core/ShowManagement/ShowFolders.h"
#include "TouchScreen/Core/SystemBusyStatusClient.h"
#include "TouchScreen/Forms/Setup/Memory/ShowManagerFormBackend.h"
#include "tests/TouchScreen/Forms/Setup/Memory/AnsweringEngine.h"
#include "tests/Support/EventLoopWait.h"
#include "tests/Support/SyscallThreadFixture.h"
#include "tests/Surface/Core/ShowManagement/ShowFilesWritten.h"
#include "tests/Surface/Core/ShowManagement/ShowTestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace nShowManager;

namespace
{
// The registry's tick: the manager counts its store time-out in ticks.
constexpr int kTickMilliseconds = 20;

// Reads a whole file for comparison by contents. A file that cannot be opened gives an empty
// array, just as an empty file does, so comparisons mean something only where one side is known to
// exist.
QByteArray Bytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Denies one permission to the current user while it lives.
class cDenyingPermissions : public cUserPermissionSource
{
public:
    // Registers itself as it is made, so a case declares one on its stack before it calls the
    // page. Permissions other than the denied one are answered as granted.
    explicit cDenyingPermissions(nPermissions::eUserPermissions denied) : mDenied(denied) { RegisterAsCurrent(); }
    bool GetCurrentUserPermission(nPermissions::eUserPermissions permission) const override
    {
        return permission != mDenied;
    }

private:
    nPermissions::eUserPermissions mDenied;
};

// Puts the page over a live client and manager for one case at a time. The base fixture's SetUp
// brings about CreateNetObjects, so files and folders are laid out before it and the page is built
// after it. Waiting is split in three: WaitTicking for something that must happen, Settle for
// something that must not, and plain WaitUntil where no registry tick is needed.
class cShowPageFixture : public nSyscallTest::cTracedSyscallThreadFixture
{
protected:
    // The user shows every case starts with.
    virtual QStringList StartingShows() const { return {"beta", "Alpha", "gamma"}; }
    // Handed to the show file manager as its first constructor argument. The fixture that returns
    // false gets a manager which refuses stores, while the rest of the setup stays the same.
    virtual bool WithArchivers() const { return true; }

    // The order matters: the disk is emptied and filled while no manager of this case exists, then
    // the net objects start and read it, and the page comes last because it takes pointers to the
    // client and the busy client.
    void SetUp() override
    {
        nSyscallTest::EnsureQtApplication();
        // Every case starts from the same shows, after an earlier case of the program: the show
        // files' disk worker outlives each case's managers, so what it still holds lands first.
        ASSERT_TRUE(ShowFilesWritten());
        QDir(cFileLocations::DataDirectory()).removeRecursively();
        QDir(cFileLocations::UserShowDirectory()).removeRecursively();
        mDrive = cFileLocations::DataDirectory() + "Drive/";
        QDir().mkpath(mDrive);
        // The lambda captures a copy of the path rather than the fixture, so the source it
        // installs never refers to a destroyed case. TearDown still takes it out again.
        const QString drive = mDrive;
        SetUSBDriveFolderSource([drive] { return drive; });
        for (const QString& name : StartingShows())
        {
            // Each its own contents, so that a moved show can be told by its bytes.
            nShowTest::MakeTarShow(UserPath(name), "Trelon-4",
                                   [name](const QString& scratch) { nShowTest::WriteFile(scratch + "/Show/" + name, "1\n"); });
        }
        // The log is reached through a free function and not held by the fixture, so entries from
        // an earlier case would otherwise be read as this one's.
        nShowTest::Log().clear();
        cTracedSyscallThreadFixture::SetUp();
        // The client learns the shows by messages, so its list fills some time after the base
        // SetUp returns. Waiting here lets cases read the page's list at once. With no starting
        // shows the condition holds straight away.
        ASSERT_TRUE(WaitUntil([&] {
            Flush();
            return mClient->GetShowsList(SHOW_LOCATION_USER).size() == StartingShows().size();
        }));
        mBusy = std::make_unique<cSystemBusyStatusClient>(nullptr);
        MakePage();
    }
    // Takes down the users before the used: the page holds plain pointers to the client and to the
    // busy client, so it goes first. The base then ends the net objects, and the busy client, made
    // outside CreateNetObjects, is destroyed separately under the poll lock.
    void TearDown() override
    {
        mPage.reset();
        cTracedSyscallThreadFixture::TearDown();
        {
            cSyscallMessagesPollLocker pollLock;
            mBusy.reset();
        }
        SetUSBDriveFolderSource(nullptr);
    }
    void CreateNetObjects() override
    {
        SetSystemBuilder(new cSystemBuilder("JVNet System Builder", 0, 40,
                                            cConnectionTerminatedBehaviourDelegate::GIVE_UP_LINKS_TO_ENDED_UNIT,
                                            nullptr));
        // The surface's recall gate, with no touch screen to wait for and an idle system.
        mActivation = std::make_unique<cShowRecallActivationManager>(nullptr);
        // The manager and the engine need each other: the manager takes the engine's address as it
        // is built, and the engine can be told of the manager only afterwards, by SetManager on
        // the next line.
        mManager = std::make_unique<cShowFileManager>(WithArchivers(), nullptr, &nShowTest::FakeTable(), &mEngine);
        mEngine.SetManager(mManager.get());
        mClient = std::make_unique<cShowManagerClient>(cShowManagerClient::kName, true, nullptr);
    }
    // Undoes CreateNetObjects backwards. The engine forgets the manager before the manager is
    // destroyed, so it is not left with a dangling pointer, and DestroyDrivers has to run while
    // the manager still exists.
    void DestroyNetObjects() override
    {
        mClient.reset();
        mEngine.SetManager(nullptr);
        mManager->DestroyDrivers();
        mManager.reset();
        mActivation.reset();
    }
    void MakePage()
    {
        mPage = std::make_unique<cShowManagerFormBackend>(cControlData(), mClient.get(), mBusy.get(), nullptr);
    }

    static QString UserPath(const QString& name) { return cFileLocations::UserShowDirectory() + name + ".tar.gz"; }
    // The folder below the drive is spelled out here, so a case that reads a copied show through
    // this path also checks where on the drive the manager puts it.
    QString USBPath(const QString& name) const { return mDrive + "Jorvane-Tarquel/Shows/" + name + ".tar.gz"; }

    void Tick()
    {
        cJVNetMessage tick = nSyscallTest::MakeMessage(kRegistryHandle, M_REG_TICK);
        gRegistryRouter->PostLocalMessage(tick);
        Flush();
    }
    // Waits with the registry's ticks at their own pace, so queued requests go out.
    bool WaitTicking(const std::function<bool()>& condition)
    {
        // The clock starts on entry, so the first tick goes out after 20 ms at the earliest and a
        // condition that already holds ends the wait without one. The condition is tested on every
        // poll, not only after a tick.
        QElapsedTimer sinceTick;
        sinceTick.start();
        return WaitUntil([&] {
            if (sinceTick.elapsed() >= kTickMilliseconds)
            {
                sinceTick.restart();
                Tick();
            }
            return condition();
        });
    }
    // A few ticks' worth of quiet, for what must not happen.
    void Settle()
    {
        // These ten ticks follow each other without the 20 ms pace. Events are handled after each,
        // so that a signal queued by one tick reaches the page and can cause its follow-up before
        // the next.
        for (int round = 0; round < 10; ++round)
        {
            Tick();
            QCoreApplication::processEvents();
        }
        // The condition can never hold, so this uses up its whole time-out, which gives late
        // answers a chance to show themselves. The false it returns is expected and dropped.
        WaitUntil([] { return false; }, 100);
    }
    // Tells the manager alone. Cases that also need the page's own record of the key set that with
    // setUSBKeyInserted.
    void PlugUSB()
    {
        cJVNetMessage plugged = nSyscallTest::MakeMessage(mManager->GetHandle(), cShowFileManager::USB_HOTPLUG_PARAMETER);
        gRegistryRouter->PostLocalMessage(plugged);
        Flush();
    }

    QStringList Names(const QQmlObjectListModel<cShowKeyHolder>* model) const
    {
        QStringList names;
        for (const cShowKeyHolder* holder : model->toList())
        {
            names << holder->showName();
        }
        return names;
    }
    QStringList SBCNames() const { return Names(mPage->GetSBCShowsModel()); }
    // Finds a holder by exact, case-sensitive name, and gives null when the list has no such show.
    // The pointer comes out of the page's model and is not the caller's to delete; look it up
    // again after anything that rebuilds the list.
    cShowKeyHolder* SBCShow(const QString& name) const
    {
        for (cShowKeyHolder* holder : mPage->GetSBCShowsModel()->toList())
        {
            if (holder->showName() == name)
            {
                return holder;
            }
        }
        return nullptr;
    }
    // The page answers an adjust signal by moving its list, which writes the index back.
    void FollowAdjustsLikeThePage()
    {
        // Stands in for the QML list. The adjust signals only ask for an index, so without these
        // connections the page's own index would stay where it was after a rebuild. Cases that
        // check the selection after a change therefore call this first.
        QObject::connect(mPage.get(), &cShowManagerFormBackend::adjustSBCSelectedShowIndex, mPage.get(),
                         &cShowManagerFormBackend::setSBCSelectedShowIndex);
        QObject::connect(mPage.get(), &cShowManagerFormBackend::adjustUSBSelectedShowIndex, mPage.get(),
                         &cShowManagerFormBackend::setUSBSelectedShowIndex);
    }
    // Turns the index into a name, so a case can follow a show while its position changes. An
    // index of -1, or one past the end of the list, gives an empty string.
    QString SelectedSBCName() const
    {
        const int index = mPage->GetSBCSelectedShowIndex();
        const QStringList names = SBCNames();
        return index >= 0 && index < names.size() ? names[index] : QString();
    }
    // Holds only if the folder has exactly these shows, so a spare file left behind by an
    // overwrite makes it false. Both lists go through the same sort, which lets callers name the
    // shows in whatever order they like.
    bool UserFilesAre(const QStringList& names) const
    {
        QStringList files = QDir(cFileLocations::UserShowDirectory()).entryList({"*.tar.gz"}, QDir::Files, QDir::Name);
        QStringList wanted;
        for (const QString& name : names)
        {
            wanted << name + ".tar.gz";
        }
        wanted.sort();
        files.sort();
        return files == wanted;
    }

    QString mDrive;
    // Held by value and declared before mManager, which is given its address: members are
    // destroyed in reverse order, so the engine outlives the manager even where TearDown has not
    // reset it.
    cAnsweringEngine mEngine;
    std::unique_ptr<cShowRecallActivationManager> mActivation;
    std::unique_ptr<cShowFileManager> mManager;
    std::unique_ptr<cShowManagerClient> mClient;
    std::unique_ptr<cSystemBusyStatusClient> mBusy;
    std::unique_ptr<cShowManagerFormBackend> mPage;
};

class ShowManagerFormBackendTest : public cShowPageFixture
{
};

TEST_F(ShowManagerFormBackendTest, ListsFactoryThenUserShowsInNameOrderWithTheirTexts)
{
    // The files were made as beta, Alpha, gamma, so this order comes from sorting and not from the
    // order of making.
    EXPECT_EQ(SBCNames(), QStringList({"Alpha", "beta", "gamma"}));
    EXPECT_EQ(mPage->GetSBCSelectedShowIndex(), 0);
    // The index starts at 0 even for the USB list, though the drive folder is still empty. A
    // selected index alone does not prove that there is a show behind it.
    EXPECT_EQ(mPage->GetUSBSelectedShowIndex(), 0);
    EXPECT_FALSE(mPage->IsUSBKeyInserted());
    const cShowKeyHolder* const alpha = SBCShow("Alpha");
    ASSERT_NE(alpha, nullptr);
    EXPECT_TRUE(alpha->localShow());
    EXPECT_FALSE(alpha->factoryShow());
    EXPECT_FALSE(alpha->usbShow());
    EXPECT_TRUE(alpha->showSize().endsWith("KB"));
    EXPECT_FALSE(alpha->lastModified().isEmpty());
    EXPECT_EQ(mPage->GetMaxLengthShowName(), 16);
}

// Rebuilds keep the same show selected where they can.
struct sRebuildCase
{
    const char* mWhat;
    // The index selected before the change, counted in the starting list Alpha, beta, gamma.
    int mSelected;
    // Done through the client: "delete NAME" or "rename NAME NEW".
    const char* mChange;
    QStringList mAfter;
    // Where the selection must end, both in the last adjust signal and in the page's own index; -1
    // stands for an empty list.
    int mExpectedIndex;
};

class ShowManagerFormBackendRebuildTest : public cShowPageFixture, public ::testing::WithParamInterface<sRebuildCase>
{
};

TEST_P(ShowManagerFormBackendRebuildTest, KeepsTheSelectedShowWhereItCan)
{
    const sRebuildCase& test = GetParam();
    FollowAdjustsLikeThePage();
    mPage->setSBCSelectedShowIndex(test.mSelected);
    QSignalSpy adjusts(mPage.get(), &cShowManagerFormBackend::adjustSBCSelectedShowIndex);
    // Each rebuild reaches the page as one reset: it never sees the list empty on the way, nor has
    // to lay it out twice.
    QQmlObjectListModel<cShowKeyHolder>* const model = mPage->GetSBCShowsModel();
    QList<int> counts;
    // Runs inside the emission, since model and receiver share a thread, so it records the count
    // as a view would find it at that moment. A list cleared and refilled in two steps would leave
    // a 0 here.
    QObject::connect(model, &QQmlObjectListModelBase::countChanged, model, [&] { counts << model->count(); });
    QSignalSpy inserted(model, &QAbstractItemModel::rowsInserted);
    const QStringList words = QString(test.mChange).split(' ');
    // For a delete, mid(1, -1) takes every remaining word, so "delete Alpha beta gamma" loops
    // three times. For a rename, mid(1, 1) takes only the old name, and words[2] is the new one:
    // "rename Alpha zeta" loops once, with Alpha.
    for (const QString& name : words.mid(1, words[0] == "delete" ? -1 : 1))
    {
        const sShowKey key(name, SHOW_LOCATION_USER, 0, "");
        // True means only that the client took the request. The change itself comes back by
        // message, which is why the list is waited for below.
        ASSERT_TRUE(words[0] == "delete" ? mClient->DeleteShow(key) : mClient->RenameShow(key, words[2]));
    }
    ASSERT_TRUE(WaitTicking([&] { return SBCNames() == test.mAfter; })) << SBCNames().join(",").toStdString();
    ASSERT_FALSE(adjusts.isEmpty());
    // The last signal counts, not the first: deleting three shows can rebuild the list several
    // times, each time with an adjust of its own.
    EXPECT_EQ(adjusts.last()[0].toInt(), test.mExpectedIndex);
    EXPECT_EQ(mPage->GetSBCSelectedShowIndex(), test.mExpectedIndex);
    EXPECT_EQ(inserted.count(), 0);
    // Where the final list is empty, a count of 0 is the right announcement, so that case is left
    // out.
    if (!test.mAfter.isEmpty())
    {
        EXPECT_FALSE(counts.contains(0)) << "the list was announced empty during a rebuild";
    }
}

// Traced from Alpha, beta, gamma. Moved: gamma is selected at 2, and once Alpha has become zeta it
// stands at 1. Index still inside: beta at 1 goes, and 1 now means gamma. List shorter: gamma at 2
// goes, two shows remain, and the index drops to the last, 1. List empty: no index is left, hence
// -1.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShowManagerFormBackendRebuildTest,
    ::testing::Values(sRebuildCase{"moved", 2, "rename Alpha zeta", {"beta", "gamma", "zeta"}, 1},
                      sRebuildCase{"gone, index still inside", 1, "delete beta", {"Alpha", "gamma"}, 1},
                      sRebuildCase{"gone, list shorter", 2, "delete gamma", {"Alpha", "beta"}, 1},
                      sRebuildCase{"gone, list empty", 0, "delete Alpha beta gamma", {}, -1}),
    [](const ::testing::TestParamInfo<sRebuildCase>& info) {
        // A test name may hold only letters, digits and underscores, so other characters become
        // underscores: "gone, list empty" turns into gone__list_empty. Two rows must not end up
        // with the same name.
        return QString(info.param.mWhat).replace(QRegExp("[^A-Za-z]"), "_").toStdString();
    });

TEST_F(ShowManagerFormBackendTest, MinusOneAsksForTheFirstShowWhileTheListHoldsShows)
{
    QSignalSpy adjusts(mPage.get(), &cShowManagerFormBackend::adjustSBCSelectedShowIndex);
    QSignalSpy changed(mPage.get(), &cShowManagerFormBackend::sbcSelectedShowIndexChanged);
    // The adjust signals are not followed in this case, so the page stays at -1 after asking for
    // 0. That makes the second call below an unchanged index; with FollowAdjustsLikeThePage the
    // index would have moved to 0 in between.
    mPage->setSBCSelectedShowIndex(-1);
    ASSERT_EQ(adjusts.count(), 1);
    EXPECT_EQ(adjusts[0][0].toInt(), 0);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed[0][0].toInt(), -1);
    mPage->setSBCSelectedShowIndex(-1);
    EXPECT_EQ(changed.count(), 1) << "an unchanged index says nothing";
}

TEST_F(ShowManagerFormBackendTest, NameTestIsCaseSensitiveAndWithinOneLocation)
{
    // Only the exact spelling in the same location counts as taken. The name beta is free on USB
    // because the drive is empty, although the internal list holds it.
    const struct
    {
        const char* mName;
        bool mUSB;
        bool mUnique;
    } cases[] = {
        {"beta", false, false},
        {"Beta", false, true},
        {"BETA", false, true},
        {"beta", true, true},
        {"delta", false, true},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.mName);
        EXPECT_EQ(mPage->isShowNameUnique(test.mName, test.mUSB), test.mUnique);
    }
}

TEST_F(ShowManagerFormBackendTest, AStoreShowsItsProgressAndKeepsTheSelection)
{
    FollowAdjustsLikeThePage();
    mPage->setSBCSelectedShowIndex(2); // gamma
    QSignalSpy space(mPage.get(), &cShowManagerFormBackend::querySpaceQueryReceivedSignal);
    mPage->requestShowStore();
    ASSERT_TRUE(WaitTicking([&] { return space.count() == 1; }));
    EXPECT_TRUE(space[0][0].toBool());

    QSignalSpy stored(mPage.get(), &cShowManagerFormBackend::showStoreResultSignal);
    QSignalSpy visible(mPage.get(), &cShowManagerFormBackend::popupInProgressVisibleChanged);
    mPage->storeShow("Able");
    EXPECT_TRUE(mPage->IsPopupInProgressVisible());
    EXPECT_EQ(mPage->GetProgressTitle(), "Storing Show");
    // The result and the new list are separate reports, so both are waited for before anything is
    // checked.
    ASSERT_TRUE(WaitTicking([&] { return stored.count() == 1 && SBCNames().contains("Able"); }));
    EXPECT_EQ(stored[0][0].toInt(), ARCHIVE_COMPLETE_SUCCESS_RESULT);
    EXPECT_FALSE(mPage->IsPopupInProgressVisible());
    // Two changes: once shown, once hidden. More would mean that the popup flickered during a
    // single store.
    EXPECT_EQ(visible.count(), 2);
    // Able sorts before Alpha, which pushes gamma from index 2 to 3. The selection has to follow
    // the show and not keep its number.
    EXPECT_EQ(SelectedSBCName(), "gamma");
    EXPECT_TRUE(QFileInfo::exists(UserPath("Able")));
}

// An overwrite stores under a spare name and only then puts the new show in the old one's place.
TEST_F(ShowManagerFormBackendTest, AnOverwriteReplacesTheShowAndSelectsIt)
{
    // Both ways into an overwrite must behave alike. The second lambda looks gamma up when it is
    // called, not when the table is built, because the first round rebuilds the list in between.
    const struct
    {
        const char* mWhat;
        std::function<void(cShowManagerFormBackend&)> mCall;
        const char* mTitle;
    } cases[] = {
        {"store over", [](cShowManagerFormBackend& page) { page.storeShow("beta", true); }, "Storing Show"},
        {"overwrite", [this](cShowManagerFormBackend& page) { page.overwriteShow(SBCShow("gamma")); },
         "Overwriting Show"},
    };
    FollowAdjustsLikeThePage();
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.mWhat);
        const QString target = QString(test.mWhat) == "overwrite" ? "gamma" : "beta";
        // Starts away from the target, so that finding the target selected afterwards proves the
        // overwrite moved the selection there.
        mPage->setSBCSelectedShowIndex(0); // Alpha
        const QByteArray before = Bytes(UserPath(target));
        QSignalSpy stored(mPage.get(), &cShowManagerFormBackend::showStoreResultSignal);
        QSignalSpy deleted(mPage.get(), &cShowManagerFormBackend::showDeleteResultSignal);
        QSignalSpy renamed(mPage.get(), &cShowManagerFormBackend::showRenameResultSignal);
        test.mCall(*mPage);
        EXPECT_TRUE(mPage->IsPopupInProgressVisible());
        EXPECT_EQ(mPage->GetProgressTitle(), test.mTitle);
        ASSERT_TRUE(WaitTicking([&] { return stored.count() == 1; }));
        EXPECT_EQ(stored[0][0].toInt(), ARCHIVE_COMPLETE_SUCCESS_RESULT);
        EXPECT_FALSE(mPage->IsPopupInProgressVisible());
        EXPECT_FALSE(mPage->IsReplacing());
        EXPECT_EQ(SBCNames(), QStringList({"Alpha", "beta", "gamma"}));
        EXPECT_EQ(SelectedSBCName(), target);
        EXPECT_TRUE(UserFilesAre({"Alpha", "beta", "gamma"}));
        EXPECT_NE(Bytes(UserPath(target)), before) << "the show holds the new settings";
        // The steps of the swap are the page's own business.
        EXPECT_EQ(deleted.count(), 0);
        EXPECT_EQ(renamed.count(), 0);
    }
}

TEST_F(ShowManagerFormBackendTest, RenameOverAnotherShowKeepsTheRenamedShowsContents)
{
    // Each starting show has contents of its own, so these bytes, found under gamma at the end,
    // prove that Alpha was moved there and that the old gamma is what went.
    const QByteArray alpha = Bytes(UserPath("Alpha"));
    QSignalSpy renamed(mPage.get(), &cShowManagerFormBackend::showRenameResultSignal);
    mPage->renameShow(SBCShow("Alpha"), "gamma", true);
    ASSERT_TRUE(WaitTicking([&] { return renamed.count() == 1; }));
    EXPECT_EQ(renamed[0][0].toInt(), RENAME_SUCCESS_RESULT);
    ASSERT_TRUE(WaitTicking([&] { return SBCNames() == QStringList({"beta", "gamma"}); }))
        << SBCNames().join(",").toStdString();
    EXPECT_TRUE(UserFilesAre({"beta", "gamma"}));
    EXPECT_EQ(Bytes(UserPath("gamma")), alpha);
}

TEST_F(ShowManagerFormBackendTest, APlainRenameAndADeleteReportTheManagersAnswers)
{
    QSignalSpy renamed(mPage.get(), &cShowManagerFormBackend::showRenameResultSignal);
    QSignalSpy deleted(mPage.get(), &cShowManagerFormBackend::showDeleteResultSignal);
    mPage->renameShow(SBCShow("Alpha"), "Omega");
    ASSERT_TRUE(WaitTicking([&] { return renamed.count() == 1; }));
    EXPECT_EQ(renamed[0][0].toInt(), RENAME_SUCCESS_RESULT);
    // A show the page still lists but the manager no longer holds.
    cShowKeyHolder stale(sShowKey("Alpha", SHOW_LOCATION_USER, 0, ""));
    mPage->renameShow(&stale, "Other");
    mPage->deleteShow(&stale);
    // The spies run on from the first rename, so the second rename result is the stale show's and
    // the first one, already checked, stays at index 0.
    ASSERT_TRUE(WaitTicking([&] { return renamed.count() == 2 && deleted.count() == 1; }));
    EXPECT_EQ(renamed[1][0].toInt(), RENAME_SHOW_NOT_FOUND);
    EXPECT_EQ(deleted[0][0].toInt(), DELETE_SHOW_NOT_FOUND);
    EXPECT_TRUE(UserFilesAre({"Omega", "beta", "gamma"}));
}

TEST_F(ShowManagerFormBackendTest, ARenameOfAFactoryShowDoesNothing)
{
    cShowKeyHolder factory(sShowKey("Factory", SHOW_LOCATION_FACTORY, 0, ""));
    QSignalSpy renamed(mPage.get(), &cShowManagerFormBackend::showRenameResultSignal);
    // Mine is a usable name and replacing is allowed, so only the show's location can stop this.
    // The page reports no result either, which is why the case settles instead of waiting for a
    // signal.
    mPage->renameShow(&factory, "Mine", true);
    Settle();
    EXPECT_EQ(renamed.count(), 0);
    EXPECT_TRUE(UserFilesAre({"Alpha", "beta", "gamma"}));
}

TEST_F(ShowManagerFormBackendTest, NamesNoFileMayCarryAreRefusedAndNothingIsMade)
{
    // The null character is joined on as a QChar because a plain literal would end there. The last
    // name has 17 characters, one more than the page's maximum of 16.
    const QString cases[] = {"", ".", "..", "a/b", "a\\b", "a:b", QString("a") + QChar(0) + "b", "tab\there",
                             "seventeen chars!!"};
    for (const QString& name : cases)
    {
        SCOPED_TRACE(name.toStdString());
        QSignalSpy refused(mPage.get(), &cShowManagerFormBackend::showArchiveRequestSignal);
        QSignalSpy renamed(mPage.get(), &cShowManagerFormBackend::showRenameResultSignal);
        mPage->storeShow(name);
        mPage->storeShow(name, true);
        mPage->renameShow(SBCShow("beta"), name);
        mPage->renameShow(SBCShow("beta"), name, true);
        // Counted without any wait: the page refuses within the calls themselves, before a request
        // could be answered. Stores are refused through the archive request signal and renames
        // through the rename result, once each with and without replacing.
        ASSERT_EQ(refused.count(), 2);
        EXPECT_EQ(refused[0][0].toInt(), ARCHIVE_FILE_ERROR);
        ASSERT_EQ(renamed.count(), 2);
        EXPECT_EQ(renamed[0][0].toInt(), RENAME_FILE_ERROR);
        EXPECT_FALSE(mPage->IsPopupInProgressVisible());
    }
    Settle();
    EXPECT_TRUE(UserFilesAre({"Alpha", "beta", "gamma"}));
    EXPECT_TRUE(mTraces.HasErrorContaining("is no show name"));
}

// Store and recall progress feed the same property. A report of 255 gives 1.0 and one of 100 gives
// 100 / 255, about 0.392. The signals are emitted on the client by hand and reach the page queued,
// hence the waits. The repeated 100 must still be announced although the value is unchanged.
TEST_F(ShowManagerFormBackendTest, ProgressIsTheReportedValueOver255)
{
    QSignalSpy progress(mPage.get(), &cShowManagerFormBackend::popupProgressChanged);
    emit mClient->ArchiveProgressUpdated(255);
    ASSERT_TRUE(WaitUntil([&] { return progress.count() == 1; }));
    EXPECT_FLOAT_EQ(mPage->GetPopupProgress(), 1.0f);
    emit mClient->RestoreProgressUpdated(100);
    ASSERT_TRUE(WaitUntil([&] { return progress.count() == 2; }));
    EXPECT_NEAR(mPage->GetPopupProgress(), 0.392f, 0.001f);
    emit mClient->RestoreProgressUpdated(100);
    ASSERT_TRUE(WaitUntil([&] { return progress.count() == 3; })) << "every report is told";
}

TEST_F(ShowManagerFormBackendTest, ARecallWhileBusyWaitsForTheSystemAndThenRecallsOnce)
{
    QSignalSpy requested(mPage.get(), &cShowManagerFormBackend::showRecallRequestResultSignal);
    QSignalSpy recalled(mPage.get(), &cShowManagerFormBackend::showRecallResultSignal);
    ASSERT_TRUE(WaitTicking([&] { return nShowTest::Log().empty() || true; }));
    nShowTest::Log().clear();
    mBusy->PrivateSetSystemBusy(true, false);
    ASSERT_TRUE(mBusy->IsSystemBusy());
    mPage->recallShow(SBCShow("beta"));
    Settle();
    EXPECT_EQ(requested.count(), 0);
    EXPECT_TRUE(nShowTest::Log().empty());
    mBusy->PrivateSetSystemBusy(true, false); // still busy: nothing
    // Going idle is what releases the waiting recall. The busy report just before it must neither
    // start the recall nor drop it.
    mBusy->PrivateSetSystemBusy(false, false);
    ASSERT_TRUE(WaitTicking([&] { return recalled.count() == 1; }));
    ASSERT_EQ(requested.count(), 1);
    EXPECT_EQ(requested[0][0].toInt(), RECALL_SUCCESS_RESULT);
    EXPECT_EQ(recalled[0][0].toInt(), RECALL_COMPLETE_SUCCESS_RESULT);
    // The components followed the engine's report, not the time-out for a silent engine.
    ASSERT_GE(nShowTest::Log().size(), 3u);
    EXPECT_EQ(nShowTest::Log()[0], "mixer (engine's)");
    EXPECT_EQ(nShowTest::Log()[1], "input");
    EXPECT_FALSE(mTraces.HasErrorContaining("did not report the show's configurations in time"));
    EXPECT_FALSE(mPage->IsPopupInProgressVisible());
    // The title outlives the popup: closing it hides the text but does not clear it.
    EXPECT_EQ(mPage->GetProgressTitle(), "Recalling Show");
    // A later idle report does not recall again.
    const size_t log = nShowTest::Log().size();
    // A full busy and idle round once more. The page must have forgotten the waiting show when it
    // recalled it, or this would send a second request and lengthen the component log.
    mBusy->PrivateSetSystemBusy(true, false);
    mBusy->PrivateSetSystemBusy(false, false);
    Settle();
    EXPECT_EQ(requested.count(), 1);
    EXPECT_EQ(nShowTest::Log().size(), log);
}

TEST_F(ShowManagerFormBackendTest, ARefusedRecallEndsTheBusyPeriodItBegan)
{
    QSignalSpy requested(mPage.get(), &cShowManagerFormBackend::showRecallRequestResultSignal);
    cShowKeyHolder gone(sShowKey("Gone", SHOW_LOCATION_USER, 0, ""));
    mPage->recallShow(&gone);
    // Checked straight after the call, with no wait: the page marks the system busy itself, before
    // the manager has answered. A refusal therefore has to end that period too, or the system
    // would stay busy with no recall running.
    EXPECT_TRUE(mBusy->IsSystemBusy());
    ASSERT_TRUE(WaitTicking([&] { return requested.count() == 1; }));
    EXPECT_EQ(requested[0][0].toInt(), RECALL_SHOW_NOT_FOUND);
    EXPECT_FALSE(mPage->IsPopupInProgressVisible());
    // The page's own busy period ends as soon as the busy manager says so; none is linked here.
    EXPECT_TRUE(WaitUntil([&] { return !mBusy->IsSystemBusy(); }));
}

TEST_F(ShowManagerFormBackendTest, CopiesGoBetweenInternalStorageAndUSB)
{
    PlugUSB();
    FollowAdjustsLikeThePage();
    mPage->setUSBKeyInserted(true);
    QSignalSpy copied(mPage.get(), &cShowManagerFormBackend::showCopyResultSignal);
    mPage->requestShowCopy(SBCShow("beta"));
    ASSERT_TRUE(WaitTicking([&] { return copied.count() == 1 && mPage->GetUSBShowsModel()->count() == 1; }));
    EXPECT_EQ(copied[0][0].toInt(), COPIED_OK);
    EXPECT_EQ(Bytes(USBPath("beta")), Bytes(UserPath("beta")));
    EXPECT_FALSE(mPage->IsPopupInProgressVisible());

    // Back again over the internal show of that name: deleted first, then copied.
    nShowTest::MakeTarShow(USBPath("beta"), "Trelon-4",
                           [](const QString& scratch) { nShowTest::WriteFile(scratch + "/Show/key", "1\n"); });
    PlugUSB();
    ASSERT_TRUE(WaitTicking([&] { return mPage->GetUSBShowsModel()->count() == 1; }));
    QSignalSpy deleted(mPage.get(), &cShowManagerFormBackend::showDeleteResultSignal);
    mPage->requestShowCopy(mPage->GetUSBShowsModel()->at(0), true);
    ASSERT_TRUE(WaitTicking([&] { return copied.count() == 2; }));
    EXPECT_EQ(copied[1][0].toInt(), COPIED_OK);
    // Here the delete is reported to the page's listeners, unlike the inner steps of an
    // overwriting store, which stay silent.
    ASSERT_EQ(deleted.count(), 1);
    EXPECT_EQ(deleted[0][0].toInt(), DELETE_SUCCESS_RESULT);
    EXPECT_EQ(Bytes(UserPath("beta")), Bytes(USBPath("beta")));
}

// With replacing asked for, the copy waits for the delete at its destination to succeed. The later
// delete of Alpha does succeed, so a copy still remembered from the first request would start then
// and put gamma on the drive.
TEST_F(ShowManagerFormBackendTest, AFailedDeleteCancelsTheCopyWaitingForIt)
{
    PlugUSB();
    QSignalSpy copied(mPage.get(), &cShowManagerFormBackend::showCopyResultSignal);
    QSignalSpy deleted(mPage.get(), &cShowManagerFormBackend::showDeleteResultSignal);
    // Nothing of that name on the key: the delete finds nothing, and the copy is dropped.
    mPage->requestShowCopy(SBCShow("gamma"), true);
    ASSERT_TRUE(WaitTicking([&] { return deleted.count() == 1; }));
    EXPECT_EQ(deleted[0][0].toInt(), DELETE_SHOW_NOT_FOUND);
    // A later, unrelated delete must not start the old copy.
    mPage->deleteShow(SBCShow("Alpha"));
    ASSERT_TRUE(WaitTicking([&] { return deleted.count() == 2; }));
    Settle();
    EXPECT_EQ(copied.count(), 0);
    EXPECT_FALSE(QFileInfo::exists(USBPath("gamma")));
}

TEST_F(ShowManagerFormBackendTest, UnpluggingTheKeyDropsTheUSBSelectionFirst)
{
    mPage->setUSBKeyInserted(true);
    mPage->setUSBSelectedShowIndex(3);
    std::vector<std::string> order;
    // The slot reads the index while the signal is being emitted, so "out -1" proves the selection
    // was dropped before the key was announced as gone. "in -1" shows that plugging in again does
    // not bring the old 3 back.
    QObject::connect(mPage.get(), &cShowManagerFormBackend::usbKeyInsertedChanged, mPage.get(), [&](bool in) {
        order.push_back(std::string(in ? "in " : "out ") + std::to_string(mPage->GetUSBSelectedShowIndex()));
    });
    mPage->setUSBKeyInserted(false);
    mPage->setUSBKeyInserted(true);
    EXPECT_EQ(order, (std::vector<std::string>{"out -1", "in -1"}));
}

TEST_F(ShowManagerFormBackendTest, AUserWithoutThePermissionChangesNothing)
{
    // The page already exists at this point, so the case holds only because the permission is
    // asked for at each call and not once when the page is built.
    cDenyingPermissions deny(nPermissions::SHOW_MANAGER);
    // Gives a copy somewhere to go, so that the missing file on the drive below can be put down to
    // the permission.
    PlugUSB();
    QSignalSpy space(mPage.get(), &cShowManagerFormBackend::querySpaceQueryReceivedSignal);
    QSignalSpy requested(mPage.get(), &cShowManagerFormBackend::showRecallRequestResultSignal);
    QSignalSpy deleted(mPage.get(), &cShowManagerFormBackend::showDeleteResultSignal);
    QSignalSpy renamed(mPage.get(), &cShowManagerFormBackend::showRenameResultSignal);
    QSignalSpy copied(mPage.get(), &cShowManagerFormBackend::showCopyResultSignal);
    cShowKeyHolder* const beta = SBCShow("beta");
    const QByteArray before = Bytes(UserPath("beta"));
    mPage->requestShowStore();
    mPage->storeShow("New");
    mPage->overwriteShow(beta);
    mPage->recallShow(beta);
    mPage->deleteShow(beta);
    mPage->renameShow(beta, "Renamed");
    mPage->requestShowCopy(beta);
    mPage->requestStoreOnRemote("Remote");
    Settle();
    EXPECT_FALSE(mPage->IsPopupInProgressVisible());
    // Counts cannot be negative, so a sum of 0 means that none of the five signals came.
    EXPECT_EQ(space.count() + requested.count() + deleted.count() + renamed.count() + copied.count(), 0);
    EXPECT_TRUE(UserFilesAre({"Alpha", "beta", "gamma"}));
    EXPECT_EQ(Bytes(UserPath("beta")), before);
    EXPECT_FALSE(QFileInfo::exists(USBPath("beta")));
    EXPECT_FALSE(mBusy->IsSystemBusy());
    EXPECT_TRUE(mTraces.HasErrorContaining("may not manage shows"));
}

// A manager that refuses every store: an overwrite must lose nothing.
class ShowManagerFormBackendRefusingTest : public cShowPageFixture
{
protected:
    bool WithArchivers() const override { return false; }
};

TEST_F(ShowManagerFormBackendRefusingTest, ARefusedOverwriteKeepsTheOldShowAndClosesThePopup)
{
    FollowAdjustsLikeThePage();
    // Selects gamma, not the overwritten beta, because a refused overwrite must leave the
    // selection alone, where a successful one moves it to the target.
    mPage->setSBCSelectedShowIndex(2);
    const QByteArray before = Bytes(UserPath("beta"));
    QSignalSpy refused(mPage.get(), &cShowManagerFormBackend::showArchiveRequestSignal);
    QSignalSpy adjusts(mPage.get(), &cShowManagerFormBackend::adjustSBCSelectedShowIndex);
    for (const bool viaStore : {true, false})
    {
        SCOPED_TRACE(viaStore ? "store over" : "overwrite");
        // The spies live across both rounds, so each round waits for one more refusal than it
        // found at its start.
        const int count = refused.count();
        if (viaStore)
        {
            mPage->storeShow("beta", true);
        }
        else
        {
            mPage->overwriteShow(SBCShow("beta"));
        }
        EXPECT_TRUE(mPage->IsPopupInProgressVisible());
        ASSERT_TRUE(WaitTicking([&] { return refused.count() == count + 1; }));
        EXPECT_NE(refused.last()[0].toInt(), ARCHIVE_SUCCESS_RESULT);
        EXPECT_FALSE(mPage->IsPopupInProgressVisible());
        EXPECT_FALSE(mPage->IsReplacing());
        EXPECT_FALSE(adjusts.isEmpty()) << "the list is rebuilt";
        EXPECT_EQ(SelectedSBCName(), "gamma");
    }
    Settle();
    EXPECT_TRUE(UserFilesAre({"Alpha", "beta", "gamma"}));
    EXPECT_EQ(Bytes(UserPath("beta")), before);
    // The next rebuild is not skipped.
    QSignalSpy later(mPage.get(), &cShowManagerFormBackend::adjustSBCSelectedShowIndex);
    // Called directly on the page with no events handled in between, so the one adjust counted
    // next is sent within this call. After two refused overwrites the page must be back to
    // rebuilding its list on every report.
    mPage->ShowsChanged(SHOW_LOCATION_USER);
    EXPECT_EQ(later.count(), 1);
}
} // namespace
