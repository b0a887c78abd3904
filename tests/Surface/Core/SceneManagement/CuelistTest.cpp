// Cue lists on real files in a temporary scenes folder: the file format both
// ways, named lists saved, loaded and deleted with their reports, the allowed
// list under a role and edits of it that keep the cues the role hides, names
// that would leave the folder, writes that fail, and pairing traffic that does
// not come from the paired intermediate.
#include "Surface/Core/SceneManagement/CuelistFiles.h"
#include "tests/Support/HoldGate.h"
#include "tests/Support/PendingFilesWritten.h"
#include "tests/Surface/Core/SceneManagement/SceneManagerIntermediateFixture.h"

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <memory>

#include <gtest/gtest.h>

using namespace nSceneIntermediateTest;

namespace
{
class CuelistTest : public cSceneIntermediateFixture
{
protected:
    // Read once the writes posted so far are on the disk.
    QByteArray FileBytes(const QString& name) const
    {
        EXPECT_TRUE(PendingFilesWritten());
        QFile file(ScenesFolder().filePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
    }
    void WriteFile(const QString& name, const QByteArray& bytes) const
    {
        ASSERT_TRUE(PendingFilesWritten());
        QFile file(ScenesFolder().filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    static QByteArray Status(UBYTE action, const QByteArray& name)
    {
        return QByteArray(1, char(action)) + nCuelist::NameField(name) + QByteArray(1, '\0');
    }
};

TEST(CuelistFormat, TheFileHoldsTheOccupiedEntriesLowByteFirstAndReadsBack)
{
    nCuelist::tList list = nCuelist::EmptyList();
    list[0] = 3;
    list[2] = 7;
    list[4] = 500;
    const QByteArray bytes = nCuelist::ToFileBytes(list);
    EXPECT_EQ(Bytes({0x01, 0x03, 0x00, 0x07, 0x00, 0xF4, 0x01}), bytes);
    const nCuelist::tList read = nCuelist::FromFileBytes(bytes);
    EXPECT_EQ(3, read[0]);
    EXPECT_EQ(7, read[1]);
    EXPECT_EQ(500, read[2]);
    EXPECT_EQ(0xFFFF, read[3]);
    // 768 is dropped and the next entry takes its slot; an odd last byte is ignored.
    const nCuelist::tList dropped = nCuelist::FromFileBytes(Bytes({1, 0x00, 0x03, 0x09, 0x00, 0x05}));
    EXPECT_EQ(9, dropped[0]);
    EXPECT_EQ(0xFFFF, dropped[1]);
    // Entries past the 500th are ignored.
    QByteArray many(1, '\1');
    for (int i = 0; i < 600; ++i)
    {
        many += Bytes({i % 400, 0});
    }
    EXPECT_EQ(499 % 400, nCuelist::FromFileBytes(many)[499]);
}

TEST(CuelistFormat, NamesThatCouldLeaveTheFolderAreRefused)
{
    struct sName
    {
        QByteArray mName;
        bool mAccepted;
    };
    const sName names[] = {
        {"Act One", true},    {"a.b", true},         {"", false},         {"../up", false},  {"a/b", false},
        {"a\\b", false},      {"..", false},         {".hidden", false},  {"tab\there", false},
        {"x..y", false},      {QByteArray(20, 'n'), true}, {QByteArray(21, 'n'), false},
        {QByteArray("nl\n"), false},
    };
    for (const sName& name : names)
    {
        EXPECT_EQ(name.mAccepted, nCuelist::IsAcceptableName(name.mName)) << name.mName.toStdString();
    }
}

// The names are read over and over while each list goes to the disk, so that it lands during one of
// the reads: between the folder's listing and the pending writes' it would be found in neither.
TEST(CuelistFolder, AListLandingWhileTheNamesAreReadIsListedAllTheSame)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const cCuelistFolder lists(folder.path());
    for (int i = 0; i < 40; ++i)
    {
        const QByteArray name = "List" + QByteArray::number(i);
        auto written = std::make_shared<std::atomic<bool>>(false);
        lists.Write(lists.NamedPath(name), nCuelist::EmptyList(), [written](bool) { *written = true; });
        int reads = 0;
        do
        {
            ++reads;
            ASSERT_TRUE(lists.Names().contains(name)) << name.constData() << " after " << reads << " reads";
        } while (!*written);
    }
}

TEST_F(CuelistTest, SettingTheWorkingListWritesItReportsItAndMarksItChanged)
{
    BuildWithProbes({});
    Send(cSMI::M_SET_CUE_LIST, ListBytes({5, 300, 7}));
    EXPECT_EQ(Bytes({1, 5, 0, 0x2C, 1, 7, 0}), FileBytes("Cuelist.dat"));
    Informed();
    EXPECT_EQ(std::vector<QByteArray>{ListBytes({5, 300, 7})}, Payloads(cSMI::ALLOWED_CUE_LIST));
    EXPECT_EQ(std::vector<QByteArray>{Status(1, "Cuelist.dat")}, Payloads(cSMI::CUE_FILE_STATUS));
    EXPECT_EQ(std::vector<QByteArray>{Bytes({1})}, Payloads(cSMI::CUE_LIST_DIRTY));
    // Under a role of scenes 0 to 99 only 5 and 7 are allowed.
    mEnvironment.SetRange(0, 99);
    mIntermediate->RoleProfileChanged();
    DeliverAll();
    Informed();
    EXPECT_EQ(std::vector<QByteArray>{ListBytes({5, 7})}, Payloads(cSMI::ALLOWED_CUE_LIST));
    // A list with an entry that is no scene is refused whole.
    const std::string errors = CaptureErrors([&] { Send(cSMI::M_SET_CUE_LIST, ListBytes({5, 900})); });
    EXPECT_TRUE(Contains(errors, "Received invalid scene number 900")) << errors;
    EXPECT_EQ(300, mIntermediate->GetWorkingCueList()[1]);
}

// The touch screen sees only the cues its role allows and sends back only those: each row's old
// working list is read from its file at start, the edited list sent as the touch screen sends it,
// and the list kept is read back from memory and from the file.
struct sHiddenCuesCase
{
    const char* mName;
    UWORD mFirst;
    UWORD mLast;
    std::vector<UWORD> mOld;
    std::vector<UWORD> mReceived;
    // Empty with mRefused: the old list stays.
    std::vector<UWORD> mKept;
    bool mRefused;
};

std::vector<UWORD> Cues(std::initializer_list<std::vector<UWORD>> parts)
{
    std::vector<UWORD> cues;
    for (const std::vector<UWORD>& part : parts)
    {
        cues.insert(cues.end(), part.begin(), part.end());
    }
    return cues;
}

// n cues of the scenes from first on, starting again at first past scene 499.
std::vector<UWORD> Scenes(UWORD first, int n)
{
    std::vector<UWORD> cues;
    for (int i = 0; i < n; ++i)
    {
        cues.push_back(UWORD(first + i % (500 - first)));
    }
    return cues;
}

nCuelist::tList ListOf(const std::vector<UWORD>& entries)
{
    nCuelist::tList list = nCuelist::EmptyList();
    std::copy(entries.begin(), entries.end(), list.begin());
    return list;
}

TEST_F(CuelistTest, AnEditUnderARoleKeepsTheCuesTheRoleHidesInTheirPlaces)
{
    const UWORD kNone = nCuelist::kEmpty;
    const sHiddenCuesCase cases[] = {
        {"no role limit: the list as received", 0, 499, {5, 300, 7}, {7, 5}, {7, 5}, false},
        {"no role limit: a gap received is kept", 0, 499, {5, 300}, {5, kNone, 7}, {5, kNone, 7}, false},
        {"a role but nothing hidden", 0, 99, {5, 7}, {7, 8, 5}, {7, 8, 5}, false},
        {"hidden before", 0, 99, {300, 5, 7}, {7, 5}, {300, 7, 5}, false},
        {"hidden between", 0, 99, {5, 300, 7}, {7, 5}, {7, 300, 5}, false},
        {"hidden after", 0, 99, {5, 7, 300}, {7, 5}, {7, 5, 300}, false},
        {"hidden below and above the role", 200, 249, {5, 210, 300}, {220}, {5, 220, 300}, false},
        {"fewer received: the slots left over go", 0, 99, {5, 300, 7, 400, 9}, {9}, {9, 300, 400}, false},
        {"all cleared: the hidden stay", 0, 99, {5, 300, 7}, {}, {300}, false},
        {"more received: they follow the last cue", 0, 99, {5, 300, 7}, {5, 7, 8, 9}, {5, 300, 7, 8, 9}, false},
        {"more received after a hidden last cue", 200, 249, {5, 210, 300}, {220, 210}, {5, 220, 300, 210}, false},
        {"only hidden: the received follow them", 0, 99, {300, 400}, {1, 2}, {300, 400, 1, 2}, false},
        {"a gap received under a role is closed", 0, 99, {5, 300}, {6, kNone, 7}, {6, 300, 7}, false},
        {"exactly 500 with the hidden", 0, 99, Cues({Scenes(100, 450), {5}}), Scenes(0, 50),
         Cues({Scenes(100, 450), Scenes(0, 50)}), false},
        {"over 500 with the hidden", 0, 99, Cues({Scenes(100, 450), {5}}), Scenes(0, 51), {}, true},
    };
    for (const sHiddenCuesCase& row : cases)
    {
        SCOPED_TRACE(row.mName);
        TearDown();
        SetUp();
        mEnvironment.SetRange(row.mFirst, row.mLast);
        const nCuelist::tList old = ListOf(row.mOld);
        WriteFile("Cuelist.dat", nCuelist::ToFileBytes(old));
        BuildWithProbes({});
        ASSERT_EQ(old, mIntermediate->GetWorkingCueList());
        const nCuelist::tList allowedBefore = mIntermediate->GetAllowedCueList();
        const bool dirtyBefore = mIntermediate->IsCueListDirty();
        const std::string errors =
            CaptureErrors([&] { Send(cSMI::M_SET_CUE_LIST, nCuelist::ToWireBytes(ListOf(row.mReceived))); });
        Informed();
        if (row.mRefused)
        {
            EXPECT_TRUE(Contains(errors, "Cue list refused: 501 cues with those the role hides, 500 at most"))
                << errors;
            EXPECT_EQ(old, mIntermediate->GetWorkingCueList());
            EXPECT_EQ(nCuelist::ToFileBytes(old), FileBytes("Cuelist.dat"));
            EXPECT_EQ(std::vector<QByteArray>{nCuelist::ToWireBytes(allowedBefore)}, Payloads(cSMI::ALLOWED_CUE_LIST))
                << "the touch screen is told what is kept";
            EXPECT_TRUE(Payloads(cSMI::CUE_FILE_STATUS).empty());
            EXPECT_EQ(dirtyBefore, mIntermediate->IsCueListDirty());
            continue;
        }
        EXPECT_EQ("", errors);
        const nCuelist::tList kept = ListOf(row.mKept);
        EXPECT_EQ(kept, mIntermediate->GetWorkingCueList());
        EXPECT_EQ(nCuelist::ToFileBytes(kept), FileBytes("Cuelist.dat"));
        EXPECT_TRUE(mIntermediate->IsCueListDirty());
        // The touch screen is told the allowed cues of the list kept: what it sent, packed.
        std::vector<UWORD> shown;
        for (UWORD entry : kept)
        {
            if (entry >= row.mFirst && entry <= row.mLast)
            {
                shown.push_back(entry);
            }
        }
        EXPECT_EQ(std::vector<QByteArray>{ListBytes(shown)}, Payloads(cSMI::ALLOWED_CUE_LIST));
        // A list saved under a name holds the hidden cues too.
        Send(cSMI::M_SAVE_CUE_LIST, nCuelist::NameField("Act One"));
        EXPECT_EQ(nCuelist::ToFileBytes(kept), FileBytes("Act One.cue"));
    }
}

TEST_F(CuelistTest, NamedListsAreSavedLoadedAndDeletedWithTheirReports)
{
    WriteFile("Cuelist.dat", Bytes({1, 4, 0}));
    BuildWithProbes({});
    EXPECT_EQ(4, mIntermediate->GetWorkingCueList()[0]) << "read at construction";

    Send(cSMI::M_SAVE_CUE_LIST, nCuelist::NameField("Act One"));
    EXPECT_EQ(Bytes({1, 4, 0}), FileBytes("Act One.cue"));
    Informed();
    EXPECT_EQ(std::vector<QByteArray>{nCuelist::NameField("Act One")}, Payloads(cSMI::CUE_FILE_ADDED));
    EXPECT_EQ(std::vector<QByteArray>{Status(0, "Act One")}, Payloads(cSMI::CUE_FILE_STATUS));
    EXPECT_EQ(std::vector<QByteArray>{nCuelist::NameField("Act One")}, Payloads(cSMI::LAST_LOADED_NAME));

    Send(cSMI::M_SET_CUE_LIST, ListBytes({8}));
    Send(cSMI::M_SAVE_CUE_LIST, nCuelist::NameField("Act One"));
    Informed();
    EXPECT_TRUE(Payloads(cSMI::CUE_FILE_ADDED).empty()) << "saved again under its name";
    EXPECT_EQ((std::vector<QByteArray>{Status(1, "Cuelist.dat"), Status(1, "Act One")}),
              Payloads(cSMI::CUE_FILE_STATUS));
    EXPECT_EQ(QList<QByteArray>{"Act One"}, mIntermediate->GetCueFileNames());

    WriteFile("Act Two.cue", Bytes({1, 9, 0}));
    Send(cSMI::M_LOAD_CUE_LIST, nCuelist::NameField("Act Two"));
    EXPECT_EQ(9, mIntermediate->GetWorkingCueList()[0]);
    EXPECT_EQ(Bytes({1, 9, 0}), FileBytes("Cuelist.dat"));
    EXPECT_FALSE(mIntermediate->IsCueListDirty());
    Informed();
    EXPECT_EQ(std::vector<QByteArray>{Status(3, "Act Two")}, Payloads(cSMI::CUE_FILE_STATUS));

    Send(cSMI::M_LOAD_CUE_LIST, nCuelist::NameField("Missing"));
    Informed();
    EXPECT_EQ(std::vector<QByteArray>{Status(3, "Missing")}, Payloads(cSMI::CUE_FILE_STATUS));
    EXPECT_EQ(9, mIntermediate->GetWorkingCueList()[0]) << "nothing loaded";

    // Deleting another list keeps the last loaded name; deleting that one clears it.
    Send(cSMI::M_SET_CUE_LIST, ListBytes({2}));
    Send(cSMI::M_DELETE_CUE_LIST, nCuelist::NameField("Act One"));
    EXPECT_EQ(QByteArray("<none>"), FileBytes("Act One.cue"));
    EXPECT_EQ(QByteArray("Act Two"), mIntermediate->GetLastLoadedName());
    EXPECT_TRUE(mIntermediate->IsCueListDirty());
    Send(cSMI::M_DELETE_CUE_LIST, nCuelist::NameField("Act Two"));
    EXPECT_EQ(QByteArray(), mIntermediate->GetLastLoadedName());
    EXPECT_FALSE(mIntermediate->IsCueListDirty());
    Informed();
    EXPECT_EQ((std::vector<QByteArray>{nCuelist::NameField("Act One"), nCuelist::NameField("Act Two")}),
              Payloads(cSMI::CUE_FILE_DELETED));
    EXPECT_TRUE(mIntermediate->GetCueFileNames().isEmpty());
}

TEST_F(CuelistTest, NamesThatWouldLeaveTheScenesFolderTouchNoFile)
{
    QDir outside(mFolder.filePath("Outside"));
    outside.mkpath(".");
    WriteFile("../Outside/Secret.cue", Bytes({1, 6, 0}));
    BuildWithProbes({});
    for (const QByteArray& name : {QByteArray("../Outside/Secret"), QByteArray(".hidden"), QByteArray("a\\b"),
                                   QByteArray("bell\a"), QByteArray(21, 'x')})
    {
        SCOPED_TRACE(name.toStdString());
        for (UWORD method : {cSMI::M_LOAD_CUE_LIST, cSMI::M_SAVE_CUE_LIST, cSMI::M_DELETE_CUE_LIST})
        {
            QByteArray field = name + QByteArray(1, '\0');
            const std::string errors = CaptureErrors([&] { Send(method, field); });
            EXPECT_TRUE(Contains(errors, "Cue list name refused")) << errors;
        }
        Informed();
        EXPECT_TRUE(Payloads(cSMI::CUE_FILE_STATUS).empty());
    }
    EXPECT_TRUE(QFile::exists(outside.filePath("Secret.cue")));
    EXPECT_EQ(0xFFFF, mIntermediate->GetWorkingCueList()[0]);
    EXPECT_EQ(QStringList{}, ScenesFolder().entryList(QStringList{"*.cue"}));
}

// A save is told at once; when the disk then fails it, the working list is marked changed again
// and the name that never reached the disk leaves the list of names.
TEST_F(CuelistTest, ASaveThatFailsOnTheDiskKeepsTheChangedFlagAndTakesItsNewNameBack)
{
    BuildWithProbes({});
    Send(cSMI::M_SET_CUE_LIST, ListBytes({4}));
    ASSERT_TRUE(mIntermediate->IsCueListDirty());
    Informed();
    // A folder stands where the named list's temporary file would go, so its write fails.
    ASSERT_TRUE(ScenesFolder().mkpath("Act One.cue.saving"));
    // The disk holds the save until the failure can be seen.
    cHoldGate disk;
    cJVNetPendingFiles::Write(mFolder.filePath("Held by the test"), "held", 0644, [&disk] { disk.Pass(); });
    ASSERT_TRUE(disk.WaitForHeld(1));
    Send(cSMI::M_SAVE_CUE_LIST, nCuelist::NameField("Act One"));
    EXPECT_EQ(QList<QByteArray>{"Act One"}, mIntermediate->GetCueFileNames());
    EXPECT_FALSE(mIntermediate->IsCueListDirty()) << "told as saved";
    Informed();
    const std::string errors = CaptureErrors([&] {
        disk.Open();
        ASSERT_TRUE(PendingFilesWritten());
        DeliverAll();
    });
    EXPECT_TRUE(Contains(errors, "Could not write file")) << errors;
    EXPECT_TRUE(Contains(errors, "Cue list Act One was not kept on the disk")) << errors;
    EXPECT_EQ((std::vector<UWORD>{cSMI::CUE_LIST_DIRTY, cSMI::CUE_FILE_DELETED}), Informed());
    EXPECT_EQ(std::vector<QByteArray>{Bytes({1})}, Payloads(cSMI::CUE_LIST_DIRTY));
    EXPECT_EQ(std::vector<QByteArray>{nCuelist::NameField("Act One")}, Payloads(cSMI::CUE_FILE_DELETED));
    EXPECT_TRUE(mIntermediate->IsCueListDirty());
    EXPECT_TRUE(mIntermediate->GetCueFileNames().isEmpty());
    EXPECT_EQ(4, mIntermediate->GetWorkingCueList()[0]);
    EXPECT_EQ(Bytes({1, 4, 0}), FileBytes("Cuelist.dat"));
}

// On a slow disk the syscall thread waits for no cue-list file: lists are set, saved, loaded and
// deleted, told and read back while the disk is held, and the files end as the last change left them.
TEST_F(CuelistTest, OnASlowDiskChangesAreToldAndReadBackAtOnceAndReachTheFilesInOrder)
{
    WriteFile("Act Two.cue", Bytes({1, 9, 0}));
    BuildWithProbes({});
    cHoldGate disk;
    mIntermediate->SetBeforeCueListWrite([&disk] { disk.Pass(); });
    Send(cSMI::M_SET_CUE_LIST, ListBytes({4}));
    ASSERT_TRUE(disk.WaitForHeld(1)) << "written by the file worker";
    Send(cSMI::M_SAVE_CUE_LIST, nCuelist::NameField("Act One"));
    Send(cSMI::M_LOAD_CUE_LIST, nCuelist::NameField("Act One"));
    Send(cSMI::M_DELETE_CUE_LIST, nCuelist::NameField("Act Two"));
    Informed();
    EXPECT_EQ((std::vector<QByteArray>{Status(1, "Cuelist.dat"), Status(0, "Act One"), Status(3, "Act One"),
                                       Status(2, "Act Two")}),
              Payloads(cSMI::CUE_FILE_STATUS));
    EXPECT_EQ(4, mIntermediate->GetWorkingCueList()[0]) << "the list saved is read back while the disk is held";
    EXPECT_EQ(QList<QByteArray>{"Act One"}, mIntermediate->GetCueFileNames());
    EXPECT_TRUE(QFile::exists(ScenesFolder().filePath("Act Two.cue"))) << "nothing reached the disk yet";
    EXPECT_FALSE(QFile::exists(ScenesFolder().filePath("Act One.cue")));
    disk.Open();
    EXPECT_EQ(Bytes({1, 4, 0}), FileBytes("Cuelist.dat"));
    EXPECT_EQ(Bytes({1, 4, 0}), FileBytes("Act One.cue"));
    EXPECT_EQ(QByteArray("<none>"), FileBytes("Act Two.cue"));
    EXPECT_TRUE(ScenesFolder().entryList(QStringList{"*.saving"}, QDir::Files | QDir::Hidden).isEmpty());
    DeliverAll();
    EXPECT_EQ(std::vector<UWORD>{}, Informed()) << "nothing failed";
    mIntermediate->SetBeforeCueListWrite(nullptr);
}

// The intermediate pairs with a probe that, like a side not paired back yet, refuses the first fetch.
TEST_F(CuelistTest, AFetchRefusedBeforeThePairingEndsTheSyncAndALocalChangeIsSentNotOverwritten)
{
    BuildWithProbes({});
    cRecordingObject& remote = Make<cRecordingObject>("Paired Probe", cSMI::kNumberOfParameters);
    remote.mPassToBase = false;
    mIntermediate->SetRemoteSceneManagerIntermediate("Paired Probe", false);
    for (int i = 0; i < 50 && remote.mReceived.empty(); ++i)
    {
        Tick();
        DeliverAll();
    }
    ASSERT_FALSE(remote.mReceived.empty());
    EXPECT_EQ(cSMI::M_DOWNLOAD_CUE_LIST, remote.mReceived.front().mMethod);
    ASSERT_TRUE(mIntermediate->IsSyncing());
    remote.mReceived.clear();
    const std::string errors = CaptureErrors([&] {
        Deliver(kLocalConnection, remote.GetHandle(), mIntermediate->GetHandle(), M_REPLY_FAIL, QByteArray());
    });
    EXPECT_TRUE(Contains(errors, "Sync of Cue List Cuelist.dat failed")) << errors;
    EXPECT_FALSE(mIntermediate->IsSyncing());

    // A working list set here goes to the other side as it is; the refused fetch does not run first.
    Send(cSMI::M_SET_CUE_LIST, ListBytes({12, 3}));
    DeliverAll();
    std::vector<UWORD> requests;
    for (const sReceivedMessage& request : remote.mReceived)
    {
        requests.push_back(request.mMethod);
    }
    ASSERT_EQ(std::vector<UWORD>{cSMI::M_UPLOAD_CUE_LIST}, requests);
    EXPECT_EQ(nCuelist::NameField("Cuelist.dat") + ListBytes({12, 3}), remote.mReceived.front().mData);
    Deliver(kLocalConnection, remote.GetHandle(), mIntermediate->GetHandle(), M_REPLY_OK, QByteArray());
    EXPECT_FALSE(mIntermediate->IsSyncing());
    EXPECT_EQ(12, mIntermediate->GetWorkingCueList()[0]);
    EXPECT_EQ(Bytes({1, 12, 0, 3, 0}), FileBytes("Cuelist.dat"));
}

// A paired intermediate's upload is answered once the list is on the disk, not when it is posted.
TEST_F(CuelistTest, APairedUploadIsAnsweredOnlyOnceTheListIsOnTheDisk)
{
    BuildWithProbes({});
    cRecordingObject& remote = Make<cRecordingObject>("Paired Probe", cSMI::kNumberOfParameters);
    remote.mPassToBase = false;
    mIntermediate->SetRemoteSceneManagerIntermediate("Paired Probe", false);
    for (int i = 0; i < 50 && remote.mReceived.empty(); ++i)
    {
        Tick();
        DeliverAll();
    }
    ASSERT_FALSE(remote.mReceived.empty());
    // The first fetch is refused, which ends the sync.
    CaptureErrors([&] { Deliver(kLocalConnection, remote.GetHandle(), mIntermediate->GetHandle(), M_REPLY_FAIL, QByteArray()); });
    ASSERT_FALSE(mIntermediate->IsSyncing());
    const auto replies = [&remote] {
        std::vector<UWORD> methods;
        for (const sReceivedMessage& message : remote.mReceived)
        {
            if (message.mMethod == M_REPLY_OK || message.mMethod == M_REPLY_FAIL)
            {
                methods.push_back(message.mMethod);
            }
        }
        return methods;
    };
    remote.mReceived.clear();
    cHoldGate disk;
    mIntermediate->SetBeforeCueListWrite([&disk] { disk.Pass(); });
    Deliver(kLocalConnection, remote.GetHandle(), mIntermediate->GetHandle(), cSMI::M_UPLOAD_CUE_LIST,
            nCuelist::NameField("Cuelist.dat") + ListBytes({7}));
    ASSERT_TRUE(disk.WaitForHeld(1));
    EXPECT_EQ(7, mIntermediate->GetWorkingCueList()[0]);
    EXPECT_EQ(std::vector<UWORD>{}, replies()) << "no answer while the disk holds the list";
    disk.Open();
    ASSERT_TRUE(PendingFilesWritten());
    DeliverAll();
    EXPECT_EQ(std::vector<UWORD>{M_REPLY_OK}, replies());
    EXPECT_EQ(Bytes({1, 7, 0}), FileBytes("Cuelist.dat"));
    mIntermediate->SetBeforeCueListWrite(nullptr);
}

TEST_F(CuelistTest, PairingTrafficFromAnyoneButThePairedIntermediateIsIgnored)
{
    WriteFile("Act One.cue", Bytes({1, 6, 0}));
    BuildWithProbes({});
    struct sCase
    {
        UWORD mMethod;
        QByteArray mData;
    };
    const sCase cases[] = {
        {cSMI::M_DOWNLOAD_CUE_LIST, nCuelist::NameField("Act One")},
        {cSMI::M_UPLOAD_CUE_LIST, nCuelist::NameField("Act One") + ListBytes({1})},
        {cSMI::P(cSMI::CUE_FILE_STATUS), Status(2, "Act One")},
        {cSMI::P(cSMI::CUE_FILE_ADDED), nCuelist::NameField("Act Two")},
    };
    for (const sCase& traffic : cases)
    {
        mWatcher->mReceived.clear();
        const std::string errors = CaptureErrors([&] { Send(traffic.mMethod, traffic.mData); });
        EXPECT_TRUE(Contains(errors, "is not from the paired intermediate: ignored")) << traffic.mMethod;
        // A cue-list request is refused with a plain failure, so a sender waiting on it stops waiting.
        const bool request = traffic.mMethod == cSMI::M_DOWNLOAD_CUE_LIST || traffic.mMethod == cSMI::M_UPLOAD_CUE_LIST;
        std::vector<UWORD> answers;
        for (const sReceivedMessage& answer : mWatcher->mReceived)
        {
            answers.push_back(answer.mMethod);
            EXPECT_TRUE(answer.mData.isEmpty()) << traffic.mMethod;
        }
        EXPECT_EQ(request ? std::vector<UWORD>{M_REPLY_FAIL} : std::vector<UWORD>{}, answers) << traffic.mMethod;
    }
    EXPECT_EQ(Bytes({1, 6, 0}), FileBytes("Act One.cue"));
    EXPECT_FALSE(mIntermediate->IsSyncing());
}
TEST_F(CuelistTest, TheCueFileNamesGoToAnyAsker)
{
    WriteFile("Act One.cue", Bytes({1, 6, 0}));
    WriteFile("Act Two.cue", Bytes({1, 7, 0}));
    BuildWithProbes({});
    mWatcher->mReceived.clear();
    // Not the paired intermediate: the touch screen's scene client asks this way.
    const std::string errors = CaptureErrors([&] { Send(cSMI::M_SEND_CUE_FILE_NAMES, QByteArray()); });
    EXPECT_FALSE(Contains(errors, "is not from the paired intermediate")) << errors;
    std::vector<QByteArray> names;
    for (const sReceivedMessage& answer : mWatcher->mReceived)
    {
        EXPECT_EQ(cSMI::P(cSMI::CUE_FILE_ADDED), answer.mMethod);
        names.push_back(answer.mData);
    }
    // In the list's own order, which is not the test's to fix.
    std::sort(names.begin(), names.end());
    EXPECT_EQ((std::vector<QByteArray>{nCuelist::NameField("Act One"), nCuelist::NameField("Act Two")}), names);
}
} // namespace
