// The show components beside the engine box as the editor runs it offline
// (one registry, the syscall thread and its ticks): every component whose
// engine object is built finds it by name, stores its real status and sends
// it back without the engine refusing it; those whose objects are not built
// yet, or do not answer, are left out of the show, traced, and the store
// still ends.
#include "Common/Discovery.h"
#include "Surface/Core/ShowManagement/ShowArchivers.h"
#include "Surface/Core/ShowManagement/StatusArchiverRestorer.h"
#include "tests/StageBox/Core/VXBoxTestSupport.h"
#include "tests/Support/OfflineEngineFixture.h"
#include "tests/Support/PollLockWait.h"
#include "tests/Support/RecordingEventLogger.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
class cEngineArchiversTest : public cOfflineEngineFixture
{
protected:
    void SetUp() override
    {
        cOfflineEngineFixture::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        // The engine's data beside the show folder, not in it.
        ASSERT_TRUE(StartEngine(mFolder.filePath("Data")));
        cSyscallMessagesPollLocker pollLock;
        int count = 0;
        const nShowArchivers::sRow* rows = nShowArchivers::FirstListRows(count);
        for (int i = 0; i < count; ++i)
        {
            nShowArchivers::tArchiver made = rows[i].mMake("");
            if (auto* status = dynamic_cast<cStatusArchiverRestorer*>(made.get()))
            {
                mStatusArchivers.push_back(status);
            }
            mArchivers.push_back(std::move(made));
        }
    }
    void TearDown() override
    {
        {
            cSyscallMessagesPollLocker pollLock;
            mArchivers.clear();
        }
        mApplication.reset();
        cDiscovery::DeleteInstance();
        cOfflineEngineFixture::TearDown();
    }
    QString ShowFolder() const { return mFolder.filePath("Show"); }

    std::vector<nShowArchivers::tArchiver> mArchivers;
    std::vector<cStatusArchiverRestorer*> mStatusArchivers;
};

TEST_F(cEngineArchiversTest, BuiltEngineObjectsAreStoredAndRecalledAndTheOthersLeftOut)
{
    ASSERT_TRUE(WaitUnderLock([&] {
        for (const cStatusArchiverRestorer* archiver : mStatusArchivers)
        {
            if (archiver->IsSeeking())
            {
                return false;
            }
        }
        return true;
    }));
    // What the engine box builds today; the rest come with their own work.
    const std::vector<std::string> expectedFound = {
        "Audio Clock Source",       "Word Clock Out",          "AES Configurator",
        "Input Type PEQ Attributes", "Mix Type PEQ Attributes", "FX Channel type PEQ Attributes",
        "Signal Generator Manager", "Input Mixer",             "Mix Mixer",
        "Global Metering Sources",  "Sennheiser Media Control Manager", "External Device Manager",
    };
    std::vector<cStatusArchiverRestorer*> found;
    {
        cSyscallMessagesPollLocker pollLock;
        for (cStatusArchiverRestorer* archiver : mStatusArchivers)
        {
            const std::string target = archiver->GetTargetPath().toStdString();
            const bool expected = std::find(expectedFound.begin(), expectedFound.end(), target) != expectedFound.end();
            if (expected)
            {
                EXPECT_TRUE(archiver->IsTargetFound()) << target;
            }
            if (expected && archiver->IsTargetFound())
            {
                found.push_back(archiver);
            }
            archiver->Archive(QDir(ShowFolder()));
        }
    }
    ASSERT_TRUE(WaitUnderLock([&] {
        for (const cStatusArchiverRestorer* archiver : mStatusArchivers)
        {
            if (!archiver->GetArchiveComplete())
            {
                return false;
            }
        }
        return true;
    }));
    for (const cStatusArchiverRestorer* archiver : found)
    {
        QFile file(ShowFolder() + "/" + archiver->GetSubFolder() + "/" + archiver->GetFileName());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text)) << file.fileName().toStdString();
        file.readLine();
        // The engine's status begins with its own version byte.
        EXPECT_GT(file.readLine().count(','), 0) << file.fileName().toStdString();
    }
    const std::vector<std::string> storeErrors = mLog.Errors();
    const auto traced = [&](const char* text) {
        return std::any_of(storeErrors.begin(), storeErrors.end(),
                           [&](const std::string& e) { return e.find(text) != std::string::npos; });
    };
    EXPECT_FALSE(traced("cMeteringSourcesGlobalArchiverRestorer::Seek Failed / Incomplete."));
    // The media-control registry answers with its status like the others.
    EXPECT_FALSE(traced("no status from \"Sennheiser Media Control Manager\""));

    const size_t before = mLog.Errors().size();
    {
        cSyscallMessagesPollLocker pollLock;
        for (cStatusArchiverRestorer* archiver : found)
        {
            archiver->Restore(QDir(ShowFolder()), 4);
        }
    }
    ASSERT_TRUE(nVXBoxTest::WaitForLinks());
    ASSERT_TRUE(WaitUnderLock([] { return SyscallGetNumberOfMessagesInBuffer() == 0; }));
    const std::vector<std::string> errors = mLog.Errors();
    std::string recallErrors;
    for (size_t i = before; i < errors.size(); ++i)
    {
        // The signal generator's assignments live in the discovery object, which this test has not.
        if (errors[i].find("stage-box discovery object") == std::string::npos)
        {
            recallErrors += errors[i] + "\n";
        }
    }
    EXPECT_EQ(std::string(), recallErrors);
}
} // namespace

namespace
{
// The manager stores and recalls in its table's order: the rows come in that order, within the first list.
TEST(cShowArchiversTableTest, RowsComeInTheManagersOrderWithinTheFirstList)
{
    int count = 0;
    const nShowArchivers::sRow* rows = nShowArchivers::FirstListRows(count);
    ASSERT_GT(count, 0);
    EXPECT_EQ(1, rows[0].mRow);
    for (int i = 1; i < count; ++i)
    {
        EXPECT_LT(rows[i - 1].mRow, rows[i].mRow) << rows[i].mClassName;
    }
    EXPECT_LE(rows[count - 1].mRow, nShowArchivers::kLastFirstListRow);
    EXPECT_EQ(nShowArchivers::kLastFirstListRow + 1, nShowArchivers::kSecondListRow);
}
} // namespace
