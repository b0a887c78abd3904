// The CSV page's back end on a registry of its own: the folder it remembers,
// completion, closing and an export that cannot be written. Its file dialog
// is driven through the page in the GUI test.
#include "Common/CSVImport/ConfigCSVFile.h"
#include "Common/CSVImport/ImportDataManager.h"
#include "Editor/CSVImportBackend.h"
#include "JVNet/Core/Syscall.h"
#include "tests/Editor/EditorTestMain.h"
#include "tests/Support/EventLoopWait.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QSignalSpy>

namespace
{
// The back end is new for each case, but the settings and the files in mFolder outlast it, so the
// cases write under different file names.
class cCSVImportBackendTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A folder remembered by an earlier case would otherwise replace the home folder that the
        // first case expects.
        QSettings().remove(QLatin1String(cCSVImportBackend::kSettingsKey));
        InitialiseSyscall();
        mFolder = EditorTestFolder() + "/csv";
        QDir().mkpath(mFolder);
        mBackend = std::make_unique<cCSVImportBackend>(nullptr);
    }
    void TearDown() override
    {
        // Destroyed here by hand: left to the fixture's destructor, the back end would outlive the
        // Syscall layer taken down on the next line.
        mBackend.reset();
        UninitialiseSyscall();
    }
    // The local QFile closes on return, so the content is on disk before the caller passes the URL
    // on. A failed open is recorded but does not stop the case.
    QUrl WriteCsv(const char* name, const QByteArray& content)
    {
        const QString path = mFolder + "/" + name;
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return QUrl::fromLocalFile(path);
    }

    QString mFolder;
    std::unique_ptr<cCSVImportBackend> mBackend;
};

TEST_F(cCSVImportBackendTest, NothingHappensBeforeTheNetObjectExists)
{
    EXPECT_EQ(mBackend->GetLastDirectory(), QUrl::fromLocalFile(QDir::homePath()));
    // The file does exist, so the null GetFile() below comes from the absent net object and not
    // from a bad path.
    mBackend->loadFile(WriteCsv("a.csv", "[Version],V1.0\n"));
    mBackend->writeFile(QUrl::fromLocalFile(mFolder + "/b.csv"));
    EXPECT_EQ(mBackend->GetFile(), nullptr);
    EXPECT_FALSE(QFile::exists(mFolder + "/b.csv"));
}

TEST_F(cCSVImportBackendTest, ImportRemembersItsFolderAndApplyingCompletes)
{
    mBackend->CreateNetObject();
    QSignalSpy folder(mBackend.get(), &cCSVImportBackend::lastDirectoryChanged);
    QSignalSpy file(mBackend.get(), &cCSVImportBackend::fileChanged);
    mBackend->loadFile(WriteCsv("in.csv", "[Version],V1.0\n[Channels]\nInput,1,Vox,Red\n"));
    ASSERT_NE(mBackend->GetFile(), nullptr);
    // Three lines of text give two entries, as many as there are bracketed headings.
    EXPECT_EQ(mBackend->GetFile()->GetParsedData()->size(), 2);
    EXPECT_EQ(folder.count(), 1);
    EXPECT_EQ(file.count(), 1);
    EXPECT_EQ(mBackend->GetLastDirectory(), QUrl::fromLocalFile(mFolder));
    EXPECT_EQ(QSettings().value(QLatin1String(cCSVImportBackend::kSettingsKey)).toUrl(), QUrl::fromLocalFile(mFolder));
    // A new back end opens its dialog there.
    EXPECT_EQ(cCSVImportBackend(nullptr).GetLastDirectory(), QUrl::fromLocalFile(mFolder));

    mBackend->acceptChanges();
    ASSERT_TRUE(WaitUntil([&] { return mBackend->IsComplete(); }));
    // Made only after completion, so that it counts just the change that close() brings.
    QSignalSpy complete(mBackend.get(), &cCSVImportBackend::completeChanged);
    mBackend->close();
    EXPECT_EQ(mBackend->GetFile(), nullptr);
    EXPECT_FALSE(mBackend->IsComplete());
    EXPECT_EQ(complete.count(), 1);
    // The file goes later, and views hear of it.
    ASSERT_TRUE(WaitUntil([&] { return file.count() == 2; }));
    // With nothing left to close, completeChanged is not sent again.
    mBackend->close();
    EXPECT_EQ(complete.count(), 1);
}

TEST_F(cCSVImportBackendTest, ExportKeepsTheFolderAndReportsAFileItCannotWrite)
{
    mBackend->CreateNetObject();
    // A folder neither export uses, so an export that stored its own would show.
    QSettings().setValue(QLatin1String(cCSVImportBackend::kSettingsKey), QUrl::fromLocalFile("/kept"));
    mBackend->writeFile(QUrl::fromLocalFile(mFolder + "/no/such/out.csv"));
    // A failed export completes too; only IsWritten() tells it from a good one.
    ASSERT_TRUE(WaitUntil([&] { return mBackend->IsComplete(); }));
    EXPECT_FALSE(mBackend->IsWritten());
    EXPECT_EQ(QSettings().value(QLatin1String(cCSVImportBackend::kSettingsKey)).toUrl(), QUrl::fromLocalFile("/kept"));
    // Clears the completion, without which the next wait would end at once on the first export's
    // result.
    mBackend->close();
    mBackend->writeFile(QUrl::fromLocalFile(mFolder + "/out.csv"));
    ASSERT_TRUE(WaitUntil([&] { return mBackend->IsComplete(); }));
    EXPECT_TRUE(mBackend->IsWritten());
}

} // namespace
