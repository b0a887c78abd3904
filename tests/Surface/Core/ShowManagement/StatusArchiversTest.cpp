// The status archivers over a real registry and syscall thread: each class
// asks its named target for its status, writes the file of its own name and
// sends it back on a recall; the status-file edge cases; the ways a store
// gives up on a target (not found, refused, silent past the time-out, folder
// not writable); and the members whose files or messages differ.
#include "Common/MeteringRepeater.h"
#include "Surface/Core/ShowManagement/AESConfigArchiverRestorer.h"
#include "Surface/Core/ShowManagement/AudioClockSourceArchiverRestorer.h"
#include "Surface/Core/ShowManagement/BankSwitcherManagerArchiverRestorer.h"
#include "Surface/Core/ShowManagement/MeteringRepeaterArchiverRestorer.h"
#include "Surface/Core/ShowManagement/MeteringSourcesGlobalArchiverRestorer.h"
#include "Surface/Core/ShowManagement/PEQAttributesArchiverRestorer.h"
#include "Surface/Core/ShowManagement/PZOutputModeArchiverRestorer.h"
#include "Surface/Core/ShowManagement/PortBPlusAESModeArchiverRestorer.h"
#include "Surface/Core/ShowManagement/SIPSettingsArchiverRestorer.h"
#include "Surface/Core/ShowManagement/SennheiserMediaControlManagerArchiverRestorer.h"
#include "Surface/Core/ShowManagement/ShowFileWriter.h"
#include "Surface/Core/ShowManagement/SignalGeneratorArchiverRestorer.h"
#include "Surface/Core/ShowManagement/WordClockBNCControllerArchiverRestorer.h"
#include "Surface/Core/ShowManagement/WordClockOutArchiverRestorer.h"
#include "tests/Support/HoldGate.h"
#include "tests/Surface/Core/ShowManagement/ArchiverTestSupport.h"

#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/QT/ActionTickDriver.h"

#include <gtest/gtest.h>

#include <QFileDevice>

using namespace nArchiverTest;

namespace
{
// 200 does not fit in a signed char, so a store that read the bytes as signed would write -56 in
// the text line instead of 200.
const QByteArray kStatus = Bytes({1, 3, 200});

using tMake = std::unique_ptr<cStatusArchiverRestorer> (*)();

// One row drives a whole round trip: the probe is registered as mTarget and answers mGet, the
// archiver made by mMake must register itself as mOwnName, and the recall must arrive at the probe
// as mSet.
struct sClassCase
{
    const char* mLabel;
    tMake mMake;
    const char* mOwnName;
    const char* mTarget;
    // Path relative to the show folder, with the subfolder the archiver makes for itself.
    const char* mFile;
    // First line of the stored file, compared as text. The AES configuration row has "2" here and
    // the other rows "1".
    const char* mVersion;
    // Method numbers the target sees: mGet asks for the status and mSet carries it back. The SIP
    // rows use 256 and 257, the other rows 11 and 10.
    UWORD mGet;
    UWORD mSet;
};

// GoogleTest finds this by argument-dependent lookup and prints the label for a failing row;
// without it the struct would be dumped as raw bytes.
void PrintTo(const sClassCase& c, std::ostream* out)
{
    *out << c.mLabel;
}

// Each instantiation is a plain function without arguments, so its address fits tMake and the
// table needs no capturing lambdas. This one is for classes whose constructor takes one string.
template <typename tClass> std::unique_ptr<cStatusArchiverRestorer> WithPrefix()
{
    return std::make_unique<tClass>("");
}
template <typename tClass> std::unique_ptr<cStatusArchiverRestorer> Plain()
{
    return std::make_unique<tClass>();
}
// The target is a template argument rather than a function argument so that the instantiations
// keep the signature of tMake. The table uses 0, 1 and 2, cast to the enum here.
template <int kTarget> std::unique_ptr<cStatusArchiverRestorer> SIP()
{
    return std::make_unique<cSIPSettingsArchiverRestorer>(cSIPSettingsArchiverRestorer::eSIPArchiverRestorerTarget(kTarget),
                                                          "");
}
// The PEQ class is told its own name and its target's name by the caller, so one class fills three
// rows. In those rows the file is named after the target, which keeps the three files apart in one
// folder.
std::unique_ptr<cStatusArchiverRestorer> InputPEQ()
{
    return std::make_unique<cPEQAttributesArchiverRestorer>("", "Input PEQ Attributes Archiver Restorer",
                                                            "Input Type PEQ Attributes");
}
std::unique_ptr<cStatusArchiverRestorer> MixPEQ()
{
    return std::make_unique<cPEQAttributesArchiverRestorer>("", "Mix PEQ Attributes Archiver Restorer",
                                                            "Mix Type PEQ Attributes");
}
std::unique_ptr<cStatusArchiverRestorer> FXPEQ()
{
    return std::make_unique<cPEQAttributesArchiverRestorer>("", "FX PEQ Attributes Archiver Restorer",
                                                            "FX Channel type PEQ Attributes");
}

// The label becomes part of the test name, so a new row needs a label that is unique and made of
// letters, digits or underscores.
const sClassCase kClasses[] = {
    {"AudioClockSource", WithPrefix<cAudioClockSourceArchiverRestorer>, "Audio Clock Source Archiver Restorer",
     "Audio Clock Source", "AudioClockSource/AudioClockSource.dat", "1", 11, 10},
    {"WordClockOut", WithPrefix<cWordClockOutArchiverRestorer>, "Word Clock Out Archiver Restorer", "Word Clock Out",
     "WordClockOut/WordClockOut.dat", "1", 11, 10},
    {"WordClockBNC", Plain<cWordClockBNCControllerArchiverRestorer>,
     "StageBox Word Clock BNC Controller Archiver Restorer", "StageBox Word Clock BNC controller",
     "WordClockBNCController/StageBoxWordClockBNCController.dat", "1", 11, 10},
    {"AESConfig", WithPrefix<cAESConfigArchiverRestorer>, "AES Config Archiver Restorer", "AES Configurator",
     "AESConfig/AESConfig.dat", "2", 11, 10},
    {"PZOutputMode", WithPrefix<cPZOutputModeArchiverRestorer>, "PZ Output Mode Archiver Restorer",
     "Digital Output Mode Show Helper", "PZOutputMode/PZPortBOutputMode.dat", "1", 11, 10},
    {"PortBPlusAES", WithPrefix<cPortBPlusAESModeArchiverRestorer>, "PortB Plus AES Out Mode Archiver Restorer",
     "PortB Plus AES Out Mode Show Helper", "PortBPlusAESOutputMode/PortBPlusAESOutputMode.dat", "1", 11, 10},
    {"MeteringSourcesGlobal", WithPrefix<cMeteringSourcesGlobalArchiverRestorer>,
     "Metering Sources Global Archiver Restorer", "Global Metering Sources",
     "MeteringSourcesGlobal/MeteringSourcesGlobal.dat", "1", 11, 10},
    {"InputPEQ", InputPEQ, "Input PEQ Attributes Archiver Restorer", "Input Type PEQ Attributes",
     "PEQAttributes/Input Type PEQ Attributes.dat", "1", 11, 10},
    {"MixPEQ", MixPEQ, "Mix PEQ Attributes Archiver Restorer", "Mix Type PEQ Attributes",
     "PEQAttributes/Mix Type PEQ Attributes.dat", "1", 11, 10},
    {"FXPEQ", FXPEQ, "FX PEQ Attributes Archiver Restorer", "FX Channel type PEQ Attributes",
     "PEQAttributes/FX Channel type PEQ Attributes.dat", "1", 11, 10},
    {"Sennheiser", WithPrefix<cSennheiserMediaControlManagerArchiverRestorer>,
     "Sennheiser Media Control Manager Archiver Restorer", "Sennheiser Media Control Manager",
     "SennheiserMediaControlManager/SennheiserMediaControlManager.dat", "1", 11, 10},
    {"BankSwitcher", Plain<cBankSwitcherManagerArchiverRestorer>, "Bank Switcher Manager Archiver Restorer",
     "Bank Switcher Manager", "BankSwitcher/BankSwitcher.dat", "1", 11, 10},
    {"InputSIP", SIP<0>, "Input SIP Archiver Restorer", "Input Mixer", "SIPSettings/InputSIPSettings.dat", "1", 256,
     257},
    {"MixSIP", SIP<1>, "Mix SIP Archiver Restorer", "Mix Mixer", "SIPSettings/MixSIPSettings.dat", "1", 256, 257},
    {"FXReturnSIP", SIP<2>, "FX Return SIP Archiver Restorer", "FX Return Mixer", "SIPSettings/FXSIPSettings.dat",
     "1", 256, 257},
};

class cStatusArchiverTest : public cArchiverFixture
{
protected:
    // Hands ownership to the fixture through Keep and returns the concrete type, so a test can
    // call members the base class lacks. The target must have been registered under its name, or
    // the wait ends in a failed expectation.
    template <typename tArchiver> tArchiver* Found(std::unique_ptr<tArchiver> made)
    {
        tArchiver* archiver = Keep(std::move(made));
        EXPECT_TRUE(Until([&] { return archiver->IsTargetFound(); }));
        return archiver;
    }
    // A store that has ended, one way or another.
    void Store(cArchiverRestorerBase* archiver)
    {
        // Archive only starts the store; the end comes later, with the reply and the file write,
        // so it has to be waited for. A failed store also counts as complete, so callers check the
        // file or the traces to learn how it ended.
        Locked([&] { archiver->Archive(QDir(ShowFolder())); });
        EXPECT_TRUE(Until([&] { return archiver->GetArchiveComplete(); }));
    }
    void Recall(cArchiverRestorerBase* archiver)
    {
        Locked([&] { archiver->Restore(QDir(ShowFolder()), 4); });
        // Lets the messages sent by Restore reach the probe before the test reads them. A failing
        // ASSERT here returns from this helper only, and the calling test goes on.
        ASSERT_TRUE(Flush());
    }
    // The probe is registered and scripted before the archiver is made, so the search has
    // something to find. Tests that want another behaviour call Script for method 11 again
    // afterwards, which takes the place of this answer.
    cAudioClockSourceArchiverRestorer* ClockSource(cProbeTarget*& target)
    {
        target = Probe("Audio Clock Source");
        target->Script(11, cProbeTarget::ANSWER, kStatus);
        return Found(std::make_unique<cAudioClockSourceArchiverRestorer>(""));
    }
};

class cEveryStatusArchiverTest : public cStatusArchiverTest, public ::testing::WithParamInterface<sClassCase>
{
};

// The recall reads the very file the store has written, so the bytes must survive the way from
// message to text and back. The expected text is checked in between, so that two errors cancelling
// each other out would still show.
TEST_P(cEveryStatusArchiverTest, StoresItsTargetsStatusInItsFileAndSendsItBackOnARecall)
{
    const sClassCase& c = GetParam();
    // The word clock BNC controller takes the engine's prefix from it.
    Discovery();
    cProbeTarget* target = Probe(c.mTarget);
    target->Script(c.mGet, cProbeTarget::ANSWER, kStatus);
    cStatusArchiverRestorer* archiver = Found(c.mMake());
    Locked([&] { EXPECT_NE(kNoHandle, gRegistryRouter->GetHandle(c.mOwnName)); });

    Store(archiver);
    // Each byte is written in decimal with a comma after it, the last one included: 1, 3, 200
    // gives "1,3,200,". The closing comma matters, because the reader drops a value that has none.
    EXPECT_EQ(QByteArray(c.mVersion) + "\n1,3,200,\n", ReadShowFile(c.mFile));
    EXPECT_EQ(1, int(archiver->GetArchiveProgress()));
    EXPECT_EQ(1, int(archiver->GetRestoreProgress()));

    Recall(archiver);
    // Filtered by method, so the status request from the store is not counted among the recall's
    // messages.
    const std::vector<QByteArray> set = target->Sent(c.mSet);
    ASSERT_EQ(1u, set.size());
    EXPECT_EQ(kStatus, set[0]);
    EXPECT_EQ(std::string(), mTraces.Take());
}

INSTANTIATE_TEST_SUITE_P(Classes, cEveryStatusArchiverTest, ::testing::ValuesIn(kClasses),
                         [](const ::testing::TestParamInfo<sClassCase>& info) { return info.param.mLabel; });

// ---------------------------------------------------------------- the status file

struct sFileCase
{
    const char* mLabel;
    QByteArray mFile;
    // Whether a set message must go out at all. An empty status is still sent, so an empty mStatus
    // alone could not tell that case from a rejected file.
    bool mSent;
    // Compared only when mSent is true; rejected rows leave it empty.
    QByteArray mStatus;
    const char* mTrace;
};

void PrintTo(const sFileCase& c, std::ostream* out)
{
    *out << c.mLabel;
}

// Values and version alike are cut to eight bits: 300 becomes 300 - 256 = 44, and version 257
// becomes 1 and is accepted. Text that is no number counts as 0 among the values, while "5,6"
// yields only 5 because no comma follows the 6.
const sFileCase kFiles[] = {
    {"EmptyLineIsAnEmptyStatus", "1\n\n", true, QByteArray(), ""},
    {"NoTrailingCommaLosesTheLastValue", "1\n5,6\n", true, Bytes({5}), ""},
    {"LowEightBitsOfEachValueAndZeroForNoNumber", "1\n300,abc,7,\n", true, Bytes({44, 0, 7}), ""},
    {"CarriageReturnsReadAsLineFeeds", "1\r\n1,3,\r\n", true, Bytes({1, 3}), ""},
    {"VersionKeepsItsLowEightBits", "257\n9,\n", true, Bytes({9}), ""},
    {"VersionThatIsNoNumberIsRejected", "x\n1,2,\n", false, QByteArray(), "Invalid Version"},
    {"OtherVersionIsRejected", "2\n1,2,\n", false, QByteArray(), "Invalid Version"},
    {"EmptyFileIsRejected", "", false, QByteArray(), "Invalid Version"},
};

class cStatusFileTest : public cStatusArchiverTest, public ::testing::WithParamInterface<sFileCase>
{
};

TEST_P(cStatusFileTest, RestoresWhatTheFileHolds)
{
    const sFileCase& c = GetParam();
    cProbeTarget* target = nullptr;
    cAudioClockSourceArchiverRestorer* archiver = ClockSource(target);
    // The file is written by hand, without a store before it, so it can hold text that the
    // archiver itself would not produce.
    WriteShowFile("AudioClockSource/AudioClockSource.dat", c.mFile);
    Recall(archiver);
    const std::vector<QByteArray> set = target->Sent(10);
    // A rejected file must send nothing at all, not even an empty status, since that would
    // overwrite what the component holds.
    ASSERT_EQ(c.mSent ? 1u : 0u, set.size());
    if (c.mSent)
    {
        EXPECT_EQ(c.mStatus, set[0]);
    }
    EXPECT_TRUE(Contains(mTraces.Take(), c.mTrace));
}

INSTANTIATE_TEST_SUITE_P(Files, cStatusFileTest, ::testing::ValuesIn(kFiles),
                         [](const ::testing::TestParamInfo<sFileCase>& info) { return info.param.mLabel; });

TEST_F(cStatusArchiverTest, AShowWithoutTheFileLeavesTheComponentAsItWasWithoutATrace)
{
    cProbeTarget* target = nullptr;
    cAudioClockSourceArchiverRestorer* archiver = ClockSource(target);
    Recall(archiver);
    EXPECT_TRUE(target->Sent(10).empty());
    // A missing file is an ordinary case here and stays silent, whereas a file that exists but is
    // empty is traced as an invalid version.
    EXPECT_EQ(std::string(), mTraces.Take());
}

// ---------------------------------------------------------------- giving up

TEST_F(cStatusArchiverTest, ATargetThatIsNotFoundIsLeftOutAtOnce)
{
    // No probe is registered and the archiver is taken through Keep, because Found would expect a
    // target.
    auto* archiver = Keep(std::make_unique<cPZOutputModeArchiverRestorer>(""));
    // The search must have ended first; while it still runs, a target that is not found could
    // simply be one not found yet.
    ASSERT_TRUE(Until([&] { return !archiver->IsSeeking(); }));
    EXPECT_FALSE(archiver->IsTargetFound());
    Locked([&] { archiver->Archive(QDir(ShowFolder())); });
    // Checked directly instead of waited for: with no target there is no reply to come, so the
    // store must be over as soon as Archive returns.
    Locked([&] { EXPECT_TRUE(archiver->GetArchiveComplete()); });
    // Not even the subfolder is made, so the show holds no trace of the absent component.
    EXPECT_FALSE(QDir(ShowFolder() + "/PZOutputMode").exists());
    EXPECT_TRUE(Contains(mTraces.Take(), "cPZOutputModeArchiverRestorer::SeekObject() Failed / Incomplete."));
}

TEST_F(cStatusArchiverTest, ARefusalEndsTheStoreWithoutAFile)
{
    cProbeTarget* target = nullptr;
    cAudioClockSourceArchiverRestorer* archiver = ClockSource(target);
    // Takes the place of the answer scripted by ClockSource, after the target has been found.
    target->Script(11, cProbeTarget::REFUSE);
    Store(archiver);
    EXPECT_EQ(QByteArray("<none>"), ReadShowFile("AudioClockSource/AudioClockSource.dat"));
    EXPECT_TRUE(Contains(mTraces.Take(), "Archive Failure"));
    Locked([&] { EXPECT_EQ(1, int(archiver->GetState())); });
}

TEST_F(cStatusArchiverTest, ASilentTargetIsLeftOutAtTheTimeOutAndItsLateReplyIsDropped)
{
    cProbeTarget* target = nullptr;
    cAudioClockSourceArchiverRestorer* archiver = ClockSource(target);
    target->Script(11, cProbeTarget::SILENT);
    // The limit is set in the same locked step as the store, so the store runs with three ticks
    // from its start.
    Locked([&] {
        archiver->SetReplyTimeoutTicks(3);
        archiver->Archive(QDir(ShowFolder()));
    });
    ASSERT_TRUE(target->WaitForSent(1));
    // The request has reached the silent probe and the queue is empty, so from here on only the
    // ticks called by the test can move the store on.
    ASSERT_TRUE(Flush());
    // Ticks one and two of three must leave the store pending with progress 0; the third, after
    // the loop, ends it.
    for (int tick = 0; tick < 2; ++tick)
    {
        Locked([&] {
            archiver->ActionTick();
            EXPECT_FALSE(archiver->GetArchiveComplete());
            EXPECT_EQ(0, int(archiver->GetArchiveProgress()));
        });
    }
    Locked([&] { archiver->ActionTick(); });
    Locked([&] { EXPECT_TRUE(archiver->GetArchiveComplete()); });
    EXPECT_TRUE(Contains(mTraces.Take(), "no status from \"Audio Clock Source\" within 3 ticks"));

    // The answer that comes after all is not written into a show that has moved on.
    cJVNetMessage late;
    late.AppendDataBufferUBYTES(reinterpret_cast<const UBYTE*>(kStatus.constData()), UWORD(kStatus.size()));
    Locked([&] {
        late.mConnectionId = kLocalConnection;
        late.mDestination = archiver->GetHandle();
        // The late reply carries the real target's handle, so it can be turned away only for being
        // late and not for its sender.
        late.mSource = archiver->GetTargetHandle();
        late.mMethod = M_REPLY_OK;
    });
    SyscallSendMessage(late);
    ASSERT_TRUE(Flush());
    EXPECT_EQ(QByteArray("<none>"), ReadShowFile("AudioClockSource/AudioClockSource.dat"));
    EXPECT_TRUE(Contains(mTraces.Take(), "after the time-out, dropped"));
}

TEST_F(cStatusArchiverTest, AReplyFromAnotherObjectIsNotTakenAsTheTargetsStatus)
{
    cProbeTarget* target = nullptr;
    cAudioClockSourceArchiverRestorer* archiver = ClockSource(target);
    // With the real target silent, the forged reply is the only message that could end the store.
    target->Script(11, cProbeTarget::SILENT);
    cProbeTarget* stranger = Probe("Stranger");
    Locked([&] { archiver->Archive(QDir(ShowFolder())); });
    cJVNetMessage forged;
    // 9 does not occur in kStatus, so a file written from this reply could not be mistaken for the
    // target's own status.
    forged.AppendDataBufferUBYTE(9);
    Locked([&] {
        forged.mConnectionId = kLocalConnection;
        forged.mDestination = archiver->GetHandle();
        // The stranger is a registered object with a handle of its own. Destination, connection
        // and method match a proper reply, which leaves the source as the one thing that differs.
        forged.mSource = stranger->GetHandle();
        forged.mMethod = M_REPLY_OK;
    });
    SyscallSendMessage(forged);
    ASSERT_TRUE(Flush());
    // The foreign reply is ignored rather than treated as a failure: the store is still open and
    // goes on waiting for its own target.
    Locked([&] { EXPECT_FALSE(archiver->GetArchiveComplete()); });
    EXPECT_EQ(QByteArray("<none>"), ReadShowFile("AudioClockSource/AudioClockSource.dat"));
    EXPECT_TRUE(Contains(mTraces.Take(), "is not from its target"));
}

TEST_F(cStatusArchiverTest, AFolderThatCannotBeMadeEndsTheStoreTraced)
{
    cProbeTarget* target = nullptr;
    cAudioClockSourceArchiverRestorer* archiver = ClockSource(target);
    // A plain file where the show folder should be.
    QFile blocker(ShowFolder());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    Store(archiver);
    EXPECT_TRUE(Contains(mTraces.Take(), "Could not create path"));
}

TEST_F(cStatusArchiverTest, AFileThatCannotBeWrittenEndsTheStoreTraced)
{
    cProbeTarget* target = nullptr;
    cAudioClockSourceArchiverRestorer* archiver = ClockSource(target);
    // A folder sits where the file should go. The path can be made, so the failure comes at the
    // write step, and it does so whatever rights the user running the test has.
    ASSERT_TRUE(QDir().mkpath(ShowFolder() + "/AudioClockSource/AudioClockSource.dat"));
    Store(archiver);
    EXPECT_TRUE(Contains(mTraces.Take(), "Could not write to file"));
}

TEST_F(cStatusArchiverTest, ASecondStoreBeforeTheReplyWritesIntoTheLatestFolder)
{
    cProbeTarget* target = nullptr;
    cAudioClockSourceArchiverRestorer* archiver = ClockSource(target);
    // Both stores start within one locked step, so the second is under way before the reply to the
    // first is handled.
    Locked([&] {
        archiver->Archive(QDir(mFolder.filePath("Earlier")));
        archiver->Archive(QDir(ShowFolder()));
    });
    // Each Archive sends its own request, hence two messages for one file.
    ASSERT_TRUE(target->WaitForSent(2));
    ASSERT_TRUE(Until([&] { return archiver->GetArchiveComplete(); }));
    EXPECT_EQ(QByteArray("1\n1,3,200,\n"), ReadShowFile("AudioClockSource/AudioClockSource.dat"));
    // The folder is made only when a status is written, so the replaced store leaves nothing
    // behind in the first show.
    EXPECT_FALSE(QDir(mFolder.filePath("Earlier")).exists());
}

// ---------------------------------------------------------------- a slow disk

// The show files' disk worker held inside its write, as a slow disk would hold it; let go, and the
// hook gone, at the end of the test whatever happened.
class cSlowShowDisk
{
public:
    cSlowShowDisk()
    {
        // The hook captures this object, so it must not stay installed once the object is gone;
        // the destructor sees to that.
        nShowFileWriter::SetBeforeEachJob([this] { mGate.Pass(); });
    }
    ~cSlowShowDisk()
    {
        // The gate opens first so that a job still held in Pass can run on. Only then is the hook
        // taken away, which keeps later jobs from calling into a destroyed gate.
        mGate.Open();
        nShowFileWriter::SetBeforeEachJob(nullptr);
    }
    cHoldGate mGate;
};

// While the status file's write is held, the syscall thread goes on with ticks and deliveries and
// the store is not yet complete; the file already there stays whole until the new one is in place.
TEST_F(cStatusArchiverTest, AStoreOnASlowDiskKeepsTicksAndDeliveriesGoingAndEndsOnceTheFileIsInPlace)
{
    cProbeTarget* target = nullptr;
    cAudioClockSourceArchiverRestorer* archiver = ClockSource(target);
    // An older file with a different value, so the reads below can tell the old content from the
    // new.
    WriteShowFile("AudioClockSource/AudioClockSource.dat", "1\n9,\n");
    // A bystander on the syscall thread: its counts of ticks and received messages show whether
    // that thread still runs while the write is held.
    auto* ticker = Make<cRecordingObject>("Slow Disk Ticker", 0, true);
    ticker->mPassToBase = false;
    auto* ticks = Make<cActionTickDriver>(nullptr);
    SyscallSetStartTicks(true);
    ticks->StartTimer();
    // Made only now, after the older file is in place. Being a local, it also lets the worker go
    // when an ASSERT leaves the test early, before the fixture is taken down.
    cSlowShowDisk disk;
    Locked([&] { archiver->Archive(QDir(ShowFolder())); });
    // Waits until the write job really stands at the gate; without this the checks below could
    // pass simply because the write had not begun.
    ASSERT_TRUE(disk.mGate.WaitForHeld(1));
    int ticksBefore = 0;
    Locked([&] {
        ticksBefore = ticker->mTicks;
        for (int i = 0; i < 3; ++i)
        {
            cJVNetMessage message;
            message.mConnectionId = kLocalConnection;
            message.mDestination = ticker->GetHandle();
            message.mSource = target->GetHandle();
            message.mMethod = 0x300;
            SyscallSendMessage(message);
        }
    });
    // The three messages cover deliveries and the five further ticks cover the timer. A syscall
    // thread blocked on the disk would bring neither, and the wait would run out.
    EXPECT_TRUE(Until([&] { return ticker->mReceived.size() == 3 && ticker->mTicks >= ticksBefore + 5; }))
        << "the syscall thread is free while the disk is held";
    Locked([&] {
        // The target has answered by now, since the write job exists. Completion therefore hangs
        // on the file being in place and not on the reply.
        EXPECT_FALSE(archiver->GetArchiveComplete());
        EXPECT_EQ(0, int(archiver->GetArchiveProgress()));
    });
    EXPECT_EQ(QByteArray("1\n9,\n"), ReadShowFile("AudioClockSource/AudioClockSource.dat"));

    disk.mGate.Open();
    ASSERT_TRUE(Until([&] { return archiver->GetArchiveComplete(); }));
    EXPECT_EQ(QByteArray("1\n1,3,200,\n"), ReadShowFile("AudioClockSource/AudioClockSource.dat"));
    // The new content goes to a neighbouring ".saving" file first and then takes the real name, so
    // a reader finds the whole old file or the whole new one. Nothing of the temporary file may
    // remain.
    EXPECT_FALSE(QFileInfo::exists(ShowFolder() + "/AudioClockSource/AudioClockSource.dat.saving"));
    SyscallSetStartTicks(false);
    EXPECT_EQ(std::string(), mTraces.Take());
}

// A write that fails on the disk ends the store traced and keeps the file that was there.
TEST_F(cStatusArchiverTest, AFailedWriteOnTheDiskKeepsTheFileThatWasThere)
{
    cProbeTarget* target = nullptr;
    cAudioClockSourceArchiverRestorer* archiver = ClockSource(target);
    WriteShowFile("AudioClockSource/AudioClockSource.dat", "1\n9,\n");
    // A folder occupies the temporary name, so it cannot be opened for writing. The entry inside
    // keeps it from being removed as an empty folder, and the write fails before the existing file
    // is touched.
    ASSERT_TRUE(QDir().mkpath(ShowFolder() + "/AudioClockSource/AudioClockSource.dat.saving/inside"));
    Store(archiver);
    EXPECT_TRUE(Contains(mTraces.Take(), "Could not write to file"));
    EXPECT_EQ(QByteArray("1\n9,\n"), ReadShowFile("AudioClockSource/AudioClockSource.dat"));
}

// ---------------------------------------------------------------- members that differ

TEST_F(cStatusArchiverTest, AESConfigurationFallsBackToTheOlderFileAndRejectsVersionThree)
{
    cProbeTarget* target = Probe("AES Configurator");
    auto* archiver = Found(std::make_unique<cAESConfigArchiverRestorer>(""));

    // Neither the current nor the older file exists yet. Unlike the clock source, this class
    // traces that it skips the restore.
    Recall(archiver);
    EXPECT_TRUE(target->Sent(10).empty());
    EXPECT_TRUE(Contains(mTraces.Take(), "Skipping AES Sample Rate Restore"));

    // The older file has its own folder and version 1, and is read only because AESConfig.dat is
    // still missing.
    WriteShowFile("AESSampleRate/AESSampleRate.dat", "1\n1,48,\n");
    Recall(archiver);
    // Both files exist from here on and the newer one wins: 2,96 is sent, not 1,48 again.
    WriteShowFile("AESConfig/AESConfig.dat", "2\n2,96,\n");
    Recall(archiver);
    WriteShowFile("AESConfig/AESConfig.dat", "3\n3,1,\n");
    Recall(archiver);
    // The probe's list runs over all four recalls. Two entries show that the version 3 file sent
    // nothing, and also that its rejection did not lead back to the older file still lying there.
    EXPECT_EQ((std::vector<QByteArray>{Bytes({1, 48}), Bytes({2, 96})}), target->Sent(10));
    EXPECT_TRUE(Contains(mTraces.Take(), "Invalid Version"));
}

TEST_F(cStatusArchiverTest, BankSwitcherResetsFrozenLayersEvenWhenTheVersionIsWrong)
{
    cProbeTarget* target = Probe("Bank Switcher Manager");
    auto* archiver = Found(std::make_unique<cBankSwitcherManagerArchiverRestorer>());
    WriteShowFile("BankSwitcher/BankSwitcher.dat", "7\n1,2,\n");
    Recall(archiver);
    // Unfiltered on purpose: the single message must be the reset, so the values under the wrong
    // version 7 were not sent.
    ASSERT_EQ(1u, target->Sent().size());
    EXPECT_EQ(0x1006, target->Sent()[0].mMethod);
    EXPECT_TRUE(target->Sent()[0].mData.isEmpty());

    WriteShowFile("BankSwitcher/BankSwitcher.dat", "1\n1,2,\n");
    Recall(archiver);
    const std::vector<sSent> sent = target->Sent();
    // One message from the first recall and two from this one. The order counts: the status (10)
    // goes out before the reset (0x1006).
    ASSERT_EQ(3u, sent.size());
    EXPECT_EQ(10, sent[1].mMethod);
    EXPECT_EQ(0x1006, sent[2].mMethod);
}

TEST_F(cStatusArchiverTest, SIPFilesLieSideBySideAndOnlyTheMixerWithAFileIsRestored)
{
    cProbeTarget* input = Probe("Input Mixer");
    cProbeTarget* mix = Probe("Mix Mixer");
    // One leading byte and 96 channel flags, 0 for even and 1 for odd channels, so a shifted or
    // swapped flag would show. The text line is built alongside as "1,0,1,0,1," and so on.
    QByteArray flags(1, '\1');
    QByteArray line = "1,";
    for (int channel = 0; channel < 96; ++channel)
    {
        flags.append(char(channel % 2));
        line += QByteArray::number(channel % 2) + ",";
    }
    input->Script(256, cProbeTarget::ANSWER, flags);
    auto* inputArchiver = Found(std::make_unique<cSIPSettingsArchiverRestorer>(cSIPSettingsArchiverRestorer::INPUT_SIP_TARGET, ""));
    auto* mixArchiver = Found(std::make_unique<cSIPSettingsArchiverRestorer>(cSIPSettingsArchiverRestorer::MIX_SIP_TARGET, ""));
    Store(inputArchiver);
    EXPECT_EQ("1\n" + line + "\n", ReadShowFile("SIPSettings/InputSIPSettings.dat"));
    // 1 + 96 = 97 values with a comma after each one, and none in the version line.
    EXPECT_EQ(97, ReadShowFile("SIPSettings/InputSIPSettings.dat").count(','));

    Recall(inputArchiver);
    // The shared folder exists by now, but it holds only the input file. The mix archiver must go
    // by its own file name and send nothing.
    Recall(mixArchiver);
    ASSERT_EQ(1u, input->Sent(257).size());
    EXPECT_EQ(flags, input->Sent(257)[0]);
    EXPECT_TRUE(mix->Sent(257).empty());
}

TEST_F(cStatusArchiverTest, SIPTargetOutsideTheThreeGivesInvalidNamesTraced)
{
    // One past the values 0 to 2 used for the three mixers. The lookups are static, so neither an
    // archiver nor a target is needed.
    const auto outside = cSIPSettingsArchiverRestorer::eSIPArchiverRestorerTarget(3);
    EXPECT_STREQ("Invalid", cSIPSettingsArchiverRestorer::GetOurNetObjectName(outside));
    EXPECT_STREQ("Invalid", cSIPSettingsArchiverRestorer::GetFileName(outside));
    EXPECT_EQ(0, cSIPSettingsArchiverRestorer::GetStatusParam(outside));
    EXPECT_TRUE(Contains(mTraces.Take(), "Unhandled target! 3"));
}

// The real repeater: its rise and fall steps travel as gain words, its hold count as it is.
TEST_F(cStatusArchiverTest, MeteringRepeaterStoresItsBallisticsAndReturnsToDefaultsWithoutAFile)
{
    cMeteringRepeater* repeater = Make<cMeteringRepeater>("Metering Repeater", nullptr, UWORD(0x910));
    auto* archiver = Found(std::make_unique<cMeteringRepeaterArchiverRestorer>());
    Store(archiver);
    // The steps are stored with 0x8000 added: 43008 - 32768 = 10240 for the rise and 32384 - 32768
    // = -384 for the fall. Such values need more than eight bits, so this class does not cut them
    // to bytes as the status files above do.
    EXPECT_EQ(QByteArray("1\n1,43008,32384,25,\n"), ReadShowFile("MeteringRepeater/MeteringRepeater.dat"));

    WriteShowFile("MeteringRepeater/MeteringRepeater.dat", "1\n1,100,65000,30,\n");
    Recall(archiver);
    Locked([&] {
        // 100 reads back as 100 - 32768 = -32668 and 65000 as 32232, so both signs are covered;
        // the hold count of 30 has no offset.
        EXPECT_EQ(100 - 0x8000, repeater->GetRiseStep());
        EXPECT_EQ(65000 - 0x8000, repeater->GetFallStep());
        EXPECT_EQ(30, repeater->GetPeakHoldCount());
    });

    WriteShowFile("MeteringRepeater/MeteringRepeater.dat", "1\n1,2,\n");
    Recall(archiver);
    // "1,2," cut at its commas gives three pieces, the last of them empty, which accounts for the
    // 3 in the trace.
    EXPECT_TRUE(Contains(mTraces.Take(), "Datalist is missing Data - number of items = 3"));
    // The short line is refused as a whole: the rise step keeps the value of the recall before and
    // does not take the 2.
    Locked([&] { EXPECT_EQ(100 - 0x8000, repeater->GetRiseStep()); });

    // The repeater still holds values from the earlier recall, so a return to the defaults can be
    // seen. A missing file acts here, where the clock source is left as it was.
    ASSERT_TRUE(QFile::remove(ShowFolder() + "/MeteringRepeater/MeteringRepeater.dat"));
    Recall(archiver);
    Locked([&] {
        EXPECT_EQ(cMeteringRepeater::kDefaultRiseStep, repeater->GetRiseStep());
        EXPECT_EQ(cMeteringRepeater::kDefaultFallStep, repeater->GetFallStep());
        EXPECT_EQ(cMeteringRepeater::kDefaultPeakHoldCount, repeater->GetPeakHoldCount());
    });
}

TEST_F(cStatusArchiverTest, SignalGeneratorKeepsTheAssignmentsAndAShortFileClearsThem)
{
    cStandInDiscovery* discovery = Discovery();
    cProbeTarget* target = Probe("Signal Generator Manager");
    target->Script(11, cProbeTarget::ANSWER, Bytes({1, 5}));
    auto* archiver = Found(std::make_unique<cSignalGeneratorArchiverRestorer>(""));
    Locked([&] {
        // The first and the last of the 56 assignments, so a list that is one line short or
        // shifted would not match the expected file.
        discovery->SetSigGenAssign(0, true);
        discovery->SetSigGenAssign(55, true);
    });
    Store(archiver);
    // Below the version and status lines comes one line of "true" or "false" for each assignment,
    // in index order.
    QByteArray expected = "1\n1,5,\n";
    for (int n = 0; n < 56; ++n)
    {
        expected += (n == 0 || n == 55) ? "true\n" : "false\n";
    }
    EXPECT_EQ(expected, ReadShowFile("SignalGenerator/SignalGenerator.dat"));

    // Only three of the 56 lines are present. "True" with a capital does not count as true, so
    // index 2 stays off, and index 55, which was on, is cleared because its line is missing.
    WriteShowFile("SignalGenerator/SignalGenerator.dat", "1\n1,6,\nfalse\ntrue\nTrue\n");
    Recall(archiver);
    Locked([&] {
        EXPECT_FALSE(discovery->GetSigGenAssign(0));
        EXPECT_TRUE(discovery->GetSigGenAssign(1));
        EXPECT_FALSE(discovery->GetSigGenAssign(2));
        EXPECT_FALSE(discovery->GetSigGenAssign(55));
    });
    EXPECT_EQ(Bytes({1, 6}), target->Sent(10).back());

    // A wrong version leaves the assignments as they are.
    WriteShowFile("SignalGenerator/SignalGenerator.dat", "2\n1,6,\nfalse\nfalse\n");
    Recall(archiver);
    // The rejected file says "false" for index 1, so finding it still on shows that no assignment
    // line was applied.
    Locked([&] { EXPECT_TRUE(discovery->GetSigGenAssign(1)); });
}
} // namespace
