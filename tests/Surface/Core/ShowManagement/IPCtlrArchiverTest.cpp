// The IP controller component beside the surface's real manager holder on a
// registry and syscall thread: the 56 host names are pulled into
// "IPController/Surface_IPControllers.dat" and pushed back on a recall; a
// holder that leaves requests unanswered ends the store at the time-out.
#include "Common/Misc/Settings.h"
#include "Common/Qt/NonVolatileStorageManager.h"
#include "Common/Surface/SceneManagement/SurfaceSceneSafesOrRecallFilter.h"
#include "Surface/Core/IPCtlrManagerHolderBase.h"
#include "Surface/SoftControls/IPCtlrSurfaceManagerHolder.h"
#include "Surface/Core/ShowManagement/IPCtlrArchiverRestorer.h"
#include "tests/Surface/Core/ShowManagement/ArchiverTestSupport.h"

#include <gtest/gtest.h>

using namespace nArchiverTest;

namespace
{
// The first line of the file is the version, and the host names follow with one line for each
// manager.
constexpr const char* kFile = "IPController/Surface_IPControllers.dat";

class cIPCtlrArchiverTest : public cArchiverFixture
{
protected:
    // The surface's holder with its 56 managers, which keep the host names.
    cIPCtlrManagerHolderBase* MakeHolder()
    {
        // The storage must exist before the holder, which is built from it.
        mStorage = std::make_unique<cNonVolatileStorageManager>(mStorageFolder.filePath("SRAM"),
                                                                nSmallFiles::kSurfaceStorageSize, false, true);
        // The holder is registered under the name that the archiver looks for, so a test that
        // needs it calls MakeHolder before MakeArchiver.
        auto* holder = Make<cIPCtlrSurfaceManagerHolder>(cIPCtlrManagerHolderBase::kName, "", *mStorage, mFilter,
                                                         mFilter, TRELON_FULL, "", mMixer, mInput);
        // Its helpers find no system builder here.
        mTraces.Take();
        return holder;
    }
    cIPCtlrArchiverRestorer* MakeArchiver()
    {
        auto* archiver = Make<cIPCtlrArchiverRestorer>("Surface IP Controller Archiver Restorer", "",
                                                       cIPCtlrManagerHolderBase::kName, "Surface");
        // Waits for the search to end and not for a target, so the helper also serves the test
        // that has no holder.
        EXPECT_TRUE(Until([&] { return !archiver->IsSeeking(); }));
        return archiver;
    }
    // As a soft-control page would set it.
    void SetHostName(cIPCtlrManagerHolderBase* holder, UBYTE type, UBYTE number, const char* name)
    {
        // The message holds the type, the number within the type and then the name, in that order.
        cJVNetMessage message;
        message.AppendDataBufferUBYTE(type);
        message.AppendDataBufferUBYTE(number);
        message.AppendDataBufferString(name);
        Locked([&] {
            message.mConnectionId = kLocalConnection;
            message.mDestination = holder->GetHandle();
            message.mSource = kNoHandle;
            message.mMethod = cIPCtlrManagerHolderBase::M_SET_TARGET_HOST_NAME;
        });
        // The message is only sent here; callers flush before they rely on the name being set.
        SyscallSendMessage(message);
    }
    QTemporaryDir mStorageFolder;
    std::unique_ptr<cNonVolatileStorageManager> mStorage;
    cSurfaceSceneSafesOrRecallFilter mFilter;
    sMixerConfigurationSettings mMixer;
    sInputConfigurationSettings mInput;

    // Builds the expected file from a map of line to name. Lines are counted from zero after the
    // version and are 16 * type + number; a line that is not in the map is empty.
    static QByteArray FileWith(const std::map<int, QByteArray>& names)
    {
        QByteArray text = "1\n";
        for (int line = 0; line < 56; ++line)
        {
            // Three types of 16 managers and one of 8 make the 56 lines.
            const auto it = names.find(line);
            text += (it != names.end() ? it->second : QByteArray()) + "\n";
        }
        return text;
    }
};

TEST_F(cIPCtlrArchiverTest, StoresEveryManagersHostNameInHolderOrderAndCompletesWithTheLastReply)
{
    auto* holder = MakeHolder();
    SetHostName(holder, 0, 0, "cy6-a");
    SetHostName(holder, 1, 15, "cy8-last");
    SetHostName(holder, 3, 7, "gpio-8");
    cIPCtlrArchiverRestorer* archiver = MakeArchiver();
    // The names must have reached the holder before the store asks for them.
    ASSERT_TRUE(Flush());
    Locked([&] { archiver->Archive(QDir(ShowFolder())); });
    ASSERT_TRUE(Until([&] { return archiver->GetArchiveComplete(); }));
    // Type 0 numbers 0..15, type 1 from line 16, type 2 from 32, the GPIO units from 48.
    EXPECT_EQ(FileWith({{0, "cy6-a"}, {31, "cy8-last"}, {55, "gpio-8"}}), ReadShowFile(kFile));
    EXPECT_EQ(std::string(), mTraces.Take());
}

TEST_F(cIPCtlrArchiverTest, RecallPushesEveryNameAndAShortFileGivesEmptyNames)
{
    auto* holder = MakeHolder();
    cIPCtlrArchiverRestorer* archiver = MakeArchiver();
    WriteShowFile(kFile, "1\nfirst\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\nsecond\n");
    Locked([&] { archiver->Restore(QDir(ShowFolder()), 4); });
    ASSERT_TRUE(Flush());
    Locked([&] {
        EXPECT_EQ("first", holder->GetTargetHostName(0, 0));
        EXPECT_EQ("second", holder->GetTargetHostName(1, 0));
    });

    // The second recall runs over the names of the first, so a file with no names must clear them
    // and not leave them as they were.
    WriteShowFile(kFile, "1\n");
    Locked([&] { archiver->Restore(QDir(ShowFolder()), 4); });
    ASSERT_TRUE(Flush());
    Locked([&] {
        EXPECT_EQ("", holder->GetTargetHostName(0, 0));
        EXPECT_EQ("", holder->GetTargetHostName(1, 0));
    });
}

TEST_F(cIPCtlrArchiverTest, AnEmptyNameIsPushedAsASingleNulAndOtherVersionsAreRefused)
{
    // A probe takes the holder's place, so the bytes of each push can be compared as they were
    // sent.
    cProbeTarget* holder = Probe(cIPCtlrManagerHolderBase::kName);
    cIPCtlrArchiverRestorer* archiver = MakeArchiver();
    WriteShowFile(kFile, "1\n");
    Locked([&] { archiver->Restore(QDir(ShowFolder()), 4); });
    ASSERT_TRUE(holder->WaitForSent(56));
    const std::vector<QByteArray> pushed = holder->Sent(cIPCtlrManagerHolderBase::M_SET_TARGET_HOST_NAME);
    ASSERT_EQ(56u, pushed.size());
    // The first two bytes are type and number, the third ends an empty string. The pushes run from
    // type 0 number 0 to type 3 number 7.
    EXPECT_EQ(Bytes({0, 0, 0}), pushed.front());
    EXPECT_EQ(Bytes({3, 7, 0}), pushed.back());

    WriteShowFile(kFile, "2\nname\n");
    Locked([&] { archiver->Restore(QDir(ShowFolder()), 4); });
    ASSERT_TRUE(Flush());
    // The total is still that of the first recall, so the refused file led to no push at all.
    EXPECT_EQ(56u, holder->Sent().size());
    EXPECT_TRUE(Contains(mTraces.Take(), "Invalid IP Controller Version"));
}

TEST_F(cIPCtlrArchiverTest, MissingRepliesEndTheStoreAtTheTimeOut)
{
    cProbeTarget* holder = Probe(cIPCtlrManagerHolderBase::kName);
    holder->Script(cIPCtlrManagerHolderBase::M_GET_TARGET_HOST_NAME, cProbeTarget::SILENT);
    cIPCtlrArchiverRestorer* archiver = MakeArchiver();
    Locked([&] {
        // The limit is set before the store starts, so that the wait for replies uses it from the
        // beginning.
        archiver->SetReplyTimeoutTicks(2);
        archiver->Archive(QDir(ShowFolder()));
    });
    // The requests are waited for outside the locked block, so the syscall thread can deliver
    // them.
    ASSERT_TRUE(holder->WaitForSent(56));
    Locked([&] {
        // With a limit of two ticks the first one leaves the store open and the second ends it,
        // although no reply has come.
        archiver->ActionTick();
        EXPECT_FALSE(archiver->GetArchiveComplete());
        archiver->ActionTick();
        EXPECT_TRUE(archiver->GetArchiveComplete());
    });
    // A store that timed out still leaves a file, here with the version line alone, as none of the
    // names arrived.
    EXPECT_EQ(QByteArray("1\n"), ReadShowFile(kFile));
    EXPECT_TRUE(Contains(mTraces.Take(), "0 of 56 host names"));
}

TEST_F(cIPCtlrArchiverTest, WithoutAHolderTheStoreEndsAtOnce)
{
    cIPCtlrArchiverRestorer* archiver = MakeArchiver();
    Locked([&] {
        archiver->Archive(QDir(ShowFolder()));
        // Checked in the same locked block as Archive, so the store ended within the call and not
        // by a time-out.
        EXPECT_TRUE(archiver->GetArchiveComplete());
    });
    // Not even the folder is made, so a later recall of this show finds nothing of this component.
    EXPECT_FALSE(QDir(ShowFolder() + "/IPController").exists());
    EXPECT_TRUE(Contains(mTraces.Take(), "Archive called before IPManagerHolder found"));
}

TEST_F(cIPCtlrArchiverTest, TheHolderRefusesShortRequestsAndManagersOutOfRange)
{
    auto* holder = MakeHolder();
    cProbeTarget* asker = Probe("Asker");
    struct sRequest
    {
        QByteArray mData;
        const char* mTrace;
    };
    // Each case is the first value past a limit: one byte where two are needed, type 4 after types
    // 0 to 3, number 8 of the eight GPIO units and number 16 of the sixteen managers of type 0.
    const sRequest kRequests[] = {
        {Bytes({0}), "of 1 bytes, 2 expected"},
        {Bytes({4, 0}), "Unknown IP Type"},
        {Bytes({3, 8}), "Index out of range"},
        {Bytes({0, 16}), "Index out of range"},
    };
    for (const sRequest& request : kRequests)
    {
        cJVNetMessage message;
        message.AppendDataBufferUBYTES(reinterpret_cast<const UBYTE*>(request.mData.constData()),
                                       UWORD(request.mData.size()));
        Locked([&] {
            message.mConnectionId = kLocalConnection;
            message.mDestination = holder->GetHandle();
            // The probe is named as the sender, so a reply to a refused request would be recorded
            // there; the check after the loop shows that none came.
            message.mSource = asker->GetHandle();
            message.mMethod = cIPCtlrManagerHolderBase::M_GET_TARGET_HOST_NAME;
        });
        SyscallSendMessage(message);
        ASSERT_TRUE(Flush());
        // The traces are taken in each round, so a text left by an earlier request can't satisfy a
        // later one.
        EXPECT_TRUE(Contains(mTraces.Take(), request.mTrace)) << request.mTrace;
    }
    EXPECT_TRUE(asker->Sent().empty());
}
} // namespace
