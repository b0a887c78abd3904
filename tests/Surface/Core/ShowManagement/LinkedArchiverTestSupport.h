/*
 * Starts an offline engine for each test, waits until the discovery object holds that engine's
 * mixer configuration, and then lets the test make components by table row. Values go into the
 * engine with Set and reach the components over their links, so tests call Settled or wait for a
 * value before they store. Store and Recall begin the work under the poll lock, release it, and
 * wait for completion and its after-effects. TearDown takes things apart so that users go before
 * what they use: components first, then the surface objects, the engine, the storage and the
 * discovery instance.
 */
#pragma once

// The fixture of the linked-parameter show components: the engine box as the
// editor runs it offline, a stage-box discovery object that finds that engine
// and holds its mixer configuration, and the surface objects some components
// link to; components are made from the show file manager's table and called
// under the message-poll lock, as the manager calls them on the syscall thread.
#include "Common/Discovery.h"
#include "Common/Qt/NonVolatileStorageManager.h"
#include "Surface/Core/BankSwitcherManager.h"
#include "Surface/Core/SceneManagement/TalkbackSettings.h"
#include "Surface/Core/ShowManagement/ShowArchiverTable.h"
#include "tests/Support/OfflineEngineFixture.h"
#include "tests/Surface/Core/ShowManagement/ArchiverTestSupport.h"
#include "tests/Surface/Core/ShowManagement/ShowFilesWritten.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <memory>
#include <string>
#include <vector>

namespace nLinkedArchiverTest
{
// Gives null when the object found under that name is not a tObject. Tests that read engine state
// through it hold the poll lock while they do.
template <typename tObject> tObject* Engine(const std::string& name)
{
    return dynamic_cast<tObject*>(nVXBoxTest::FindLocal(name));
}

// Matches text anywhere inside a trace, so a test can look for the telling part and leave out the
// rest.
inline bool HasTrace(const std::vector<std::string>& traces, const std::string& text)
{
    for (const std::string& trace : traces)
    {
        if (trace.find(text) != std::string::npos)
        {
            return true;
        }
    }
    return false;
}

class cLinkedArchiverEngineFixture : public cOfflineEngineFixture
{
protected:
    void SetUp() override
    {
        cOfflineEngineFixture::SetUp();
        ASSERT_TRUE(mShows.isValid());
        ASSERT_TRUE(StartEngine());
        {
            cSyscallMessagesPollLocker pollLock;
            cDiscovery::Instance()->ReplaceStageBoxDiscoveryObject(
                [&] { return mDiscovery = new nArchiverTest::cStandInDiscovery(); });
            // The surface's own objects that some of these components link to.
            mSurfaceStorage = std::make_unique<cNonVolatileStorageManager>(mShows.filePath("SRAM"), 8192, false, true);
            // The talkback settings are given the storage by reference, so the storage is made
            // before them and outlives them in TearDown.
            mTalkbackSettings = std::make_unique<cTalkbackSettings>(cTalkbackSettings::kName, nullptr, *mSurfaceStorage);
            mBankSwitcherManager = std::make_unique<cBankSwitcherManager>("");
        }
        const sMixerConfigurationSettings engine = mApplication->GetBox()->GetAudioCore()->GetMixerConfiguration();
        // A component made before this point could see a layout other than the engine's, for
        // example too few PAFL buses to ask for a delay.
        ASSERT_TRUE(WaitUnderLock([&] { return mDiscovery->GetMixerConfiguration() == engine; }));
    }
    void TearDown() override
    {
        {
            cSyscallMessagesPollLocker pollLock;
            // Components may be linked to the two surface objects below, so they go first.
            mArchivers.clear();
            mBankSwitcherManager.reset();
            mTalkbackSettings.reset();
        }
        mApplication.reset();
        // Comes after mTalkbackSettings.reset(), because those settings work on this storage.
        mSurfaceStorage.reset();
        cDiscovery::DeleteInstance();
        cOfflineEngineFixture::TearDown();
    }

    // Makes the component through the table's own factory, so the table entry is tested along with
    // the class. The fixture owns the result and the caller borrows it until TearDown; making more
    // rows moves the owning pointers but not the objects. The result is null if the row makes
    // something that is not a tClass.
    template <typename tClass> tClass* MakeRow(int row)
    {
        cSyscallMessagesPollLocker pollLock;
        // Rows are counted from 1 and the array from 0: row 6 is mRows[5].
        const sShowArchiverRow& entry = ShowArchiverTable().mRows[row - 1];
        EXPECT_NE(nullptr, entry.mFactory) << entry.mClassName;
        sShowArchiverContext context;
        mArchivers.emplace_back(entry.mFactory(context));
        return dynamic_cast<tClass*>(mArchivers.back().get());
    }
    QString ShowFolder() const { return mShows.filePath("Show"); }
    QByteArray ShowFile(const QString& relative) const
    {
        return nArchiverTest::ReadShowFile(ShowFolder(), relative);
    }
    void WriteShowFile(const QString& relative, const QByteArray& contents) const
    {
        nArchiverTest::WriteShowFile(ShowFolder(), relative, contents);
    }
    void Set(const char* object, UWORD method, const QByteArray& data) { ASSERT_TRUE(SendFromNowhere(object, method, data)); }
    // Links come first and the empty message buffer second, because a link that has just been made
    // can still have its value on the way. If the links do not finish, the second wait is skipped
    // and the result is false.
    static bool Settled()
    {
        return nVXBoxTest::WaitForLinks() && WaitUnderLock([] { return SyscallGetNumberOfMessagesInBuffer() == 0; });
    }
    template <typename tArchiver> bool Store(tArchiver* archiver)
    {
        {
            cSyscallMessagesPollLocker pollLock;
            archiver->Archive(QDir(ShowFolder()));
        }
        // The lock is released before this wait, since completion may depend on messages and ticks
        // that need it. The file is waited for separately, as in a store that completes before its
        // file is on disk.
        return WaitUnderLock([&] { return archiver->GetArchiveComplete(); }) && ShowFilesWritten();
    }
    template <typename tArchiver> bool Recall(tArchiver* archiver)
    {
        {
            cSyscallMessagesPollLocker pollLock;
            archiver->Restore(QDir(ShowFolder()), 4);
        }
        // Completion means the component is done; Settled then lets the values it sent arrive, so
        // that a test can read them from the engine.
        return WaitUnderLock([&] { return archiver->GetRestoreComplete(); }) && Settled();
    }
    // The left side of PAFL bus 0's mix channel in the engine's layout, counted from 1.
    int FirstPAFLMix() const
    {
        const sMixerConfigurationSettings c = mApplication->GetBox()->GetAudioCore()->GetMixerConfiguration();
        // Mono mixes take one channel and stereo mixes two, and the PAFL mixes follow them all.
        // With 2 mono groups, 2 mono auxes, 3 main channels, 1 stereo group, 1 stereo aux and no
        // FX sends this gives 2 + 0 + 2 + 3 + 2 * (1 + 0 + 1) + 1 = 12.
        return c.mNumberOfMonoGroups + c.mNumberOfMonoFXSends + c.mNumberOfMonoAuxes + c.GetNumberOfMainMixChannels() +
               2 * (c.mNumberOfStereoGroups + c.mNumberOfStereoFXSends + c.mNumberOfStereoAuxes) + 1;
    }

    QTemporaryDir mShows;
    nArchiverTest::cStandInDiscovery* mDiscovery = nullptr;
    std::unique_ptr<cNonVolatileStorageManager> mSurfaceStorage;
    std::unique_ptr<cTalkbackSettings> mTalkbackSettings;
    std::unique_ptr<cBankSwitcherManager> mBankSwitcherManager;
    // Owns the components made by MakeRow in the order they were made; a test can also walk the
    // list to treat them all alike.
    std::vector<std::unique_ptr<cArchiverRestorerBase>> mArchivers;
};

} // namespace nLinkedArchiverTest
