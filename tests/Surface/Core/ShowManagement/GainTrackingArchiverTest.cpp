// The gain-tracking show component beside the offline engine: it holds the
// flag of every input and linked mix attenuator, writes them by input and mix
// number, follows a new mixer configuration and, in a recall into another
// layout, waits for the new attenuators before it gives them the stored flags.
#include "JVNet/Core/SystemBuilder.h"
#include "StageBox/Core/DigitalAttenuator.h"
#include "Surface/Core/ShowManagement/GainTrackingArchiverRestorer.h"
#include "Surface/Core/ShowManagement/ShowFileManager.h"
#include "tests/StageBox/Core/VXBoxTestSupport.h"
#include "tests/Surface/Core/ShowManagement/LinkedArchiverTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <QList>

namespace
{
using nLinkedArchiverTest::Engine;
using cArchiver = cGainTrackingArchiverRestorer;

// Rows are counted from one, so this row is element 15 of the table.
constexpr int kGainTrackingRow = 16;
const char* const kFile = "GainTracking/GainTracking.dat";

class cGainTrackingArchiverTest : public nLinkedArchiverTest::cLinkedArchiverEngineFixture
{
protected:
    void SetUp() override
    {
        nLinkedArchiverTest::cLinkedArchiverEngineFixture::SetUp();
        mArchiver = MakeRow<cArchiver>(kGainTrackingRow);
        ASSERT_NE(nullptr, mArchiver);
        // The archiver becomes Ready once its attenuators have answered; before that its flags are
        // not yet those of the engine.
        ASSERT_TRUE(WaitUnderLock([&] { return mArchiver->GetCurrentState() == cArchiver::Ready; }));
    }
    // Inputs are counted from zero in the tests and from one in the engine's names, so input 4 is
    // "Digital Attenuator Input Channel 05".
    static std::string InputName(int input)
    {
        return QString::asprintf("Digital Attenuator Input Channel %02d", input + 1).toStdString();
    }
    // The attenuator of mix n in the engine's layout now.
    std::string MixName(int n) const
    {
        // The layout is read again on every call, so the same mix number can give another name
        // after a new configuration. A name kept from before the change may belong to no
        // attenuator of the new layout.
        const sMixerConfigurationSettings c = mApplication->GetBox()->GetAudioCore()->GetMixerConfiguration();
        return QString::asprintf("Digital Attenuator, %s Channel %02d %s", c.GetChannelStripTypeNameFromMixNumber(UBYTE(n)),
                                 int(c.GetChannelStripKeyFromMixNumber(UBYTE(n)).mChannelStripTypeNumber) + 1,
                                 c.GetChannelStripStereoSideNameFromMixNumber(UBYTE(n)))
            .toStdString();
    }
    // Sends the flag as a single byte, 1 or 0. The engine and the archiver take it up later, so
    // callers wait for the flag or for Settled before they rely on it.
    void SetTracking(const std::string& attenuator, bool on)
    {
        Set(attenuator.c_str(), cDigitalAttenuator::kGainTrackingParameter, QByteArray(1, on ? 1 : 0));
    }
    // Reads the flag from the engine object itself and not from the archiver's copy. The lock is
    // held while the pointer is used, and a missing object fails the test and counts as off.
    bool EngineTracking(const std::string& attenuator)
    {
        cSyscallMessagesPollLocker pollLock;
        const auto* object = Engine<cDigitalAttenuator>(attenuator);
        EXPECT_NE(nullptr, object) << attenuator;
        return object != nullptr && object->IsGainTracking();
    }
    // Mix numbers that the archiver linked, in order.
    std::vector<int> LinkedMixes()
    {
        // The numbers are collected in ascending order under one lock, so front() is the lowest
        // linked mix and back() the highest.
        cSyscallMessagesPollLocker pollLock;
        std::vector<int> linked;
        for (int n = 0; n < cArchiver::kNumberOfMixes; ++n)
        {
            if (mArchiver->GetMixLinked()[size_t(n)])
            {
                linked.push_back(n);
            }
        }
        return linked;
    }
    // As the show file manager passes a configuration that the engine reported on.
    void EngineReportedConfiguration()
    {
        cSyscallMessagesPollLocker pollLock;
        mArchiver->NewMixerConfiguration();
    }

    cArchiver* mArchiver = nullptr;
};

TEST_F(cGainTrackingArchiverTest, FlagsAreStoredByInputAndMixNumberAndRecalledIntoTheSameLayoutAtOnce)
{
    const std::vector<int> linked = LinkedMixes();
    ASSERT_FALSE(linked.empty());
    // The mix is picked from those the archiver linked, so the test depends on no fixed mix number
    // in the starting layout.
    const int mix = linked.back();
    SetTracking(InputName(4), true);
    SetTracking(MixName(mix), true);
    // The flags reach the archiver by messages, and a store begun before they arrive would write
    // the old values.
    ASSERT_TRUE(WaitUnderLock([&] {
        return mArchiver->GetInputGainTracking()[4] && mArchiver->GetMixGainTracking()[size_t(mix)];
    }));
    ASSERT_TRUE(Store(mArchiver));
    const QList<QByteArray> lines = ShowFile(kFile).split('\n');
    // One version line, 96 inputs and 56 mixes make 153 lines; the last element is the empty piece
    // that split leaves after the final newline.
    ASSERT_EQ(1 + 96 + 56 + 1, lines.size());
    EXPECT_EQ("1", lines[0]);
    EXPECT_EQ("true", lines[1 + 4]);
    EXPECT_EQ("false", lines[1 + 5]);
    EXPECT_EQ("true", lines[1 + 96 + mix]);
    const sMixerConfigurationSettings layout = mApplication->GetBox()->GetAudioCore()->GetMixerConfiguration();
    for (int n = 0; n < cArchiver::kNumberOfMixes; ++n)
    {
        const eChannelStripType type = layout.GetChannelStripTypeFromMixNumber(UBYTE(n));
        // Mixes without an attenuator to link still have a line in the file, which keeps the line
        // of mix n at 1 + 96 + n in any layout.
        if (type == MONO_FX_SEND_CHANNEL || type == STEREO_FX_SEND_CHANNEL || type == NO_CHANNEL)
        {
            EXPECT_EQ("false", lines[1 + 96 + n]) << "mix " << n << " has no gain tracking";
        }
        // An odd number is the right side only where the stereo pair starts on an even bus; the
        // test with a pair on buses 1 and 2 covers the other case.
        if (layout.IsMixChannelStereo(UBYTE(n)) && n % 2 == 1)
        {
            EXPECT_FALSE(mArchiver->GetMixLinked()[size_t(n)]) << "the right side of stereo mix " << n;
        }
    }

    // Both flags are switched off and the messages settled before the recall, so a flag found on
    // afterwards can only come from the file.
    SetTracking(InputName(4), false);
    SetTracking(MixName(mix), false);
    ASSERT_TRUE(Settled());
    {
        cSyscallMessagesPollLocker pollLock;
        mArchiver->Restore(QDir(ShowFolder()), 4);
        // Read under the same lock as Restore, so the restore can't have been completed by a reply
        // that came in between.
        EXPECT_TRUE(mArchiver->GetRestoreComplete()) << "the same layout restores inside Restore";
    }
    ASSERT_TRUE(Settled());
    EXPECT_TRUE(EngineTracking(InputName(4)));
    EXPECT_TRUE(EngineTracking(MixName(mix)));
    // The neighbouring input stays off, which would fail if the lines were read one place out.
    EXPECT_FALSE(EngineTracking(InputName(5)));
}

TEST_F(cGainTrackingArchiverTest, RecallIntoAnotherLayoutWaitsForItsAttenuatorsAndGivesThemTheStoredFlags)
{
    const sMixerConfigurationSettings before = mApplication->GetBox()->GetAudioCore()->GetMixerConfiguration();
    // With equal layouts the archiver would have no new attenuators to wait for, and the recall
    // would end inside Restore.
    ASSERT_NE(before, nVXBoxTest::SampleMixerConfiguration()) << "the test needs the layout to change";
    // Input 0 is on in the engine and off in the file, while input 1 is the other way round, so
    // the recall has to clear a flag as well as set one.
    SetTracking(InputName(0), true);
    ASSERT_TRUE(WaitUnderLock([&] { return mArchiver->GetInputGainTracking()[0]; }));
    // The stored show asks for gain tracking on every mix number.
    QByteArray file = "1\n";
    for (int i = 0; i < 96; ++i)
    {
        file += i == 1 ? "true\n" : "false\n";
    }
    // With every mix on in the file, the test needs no knowledge of which mixes the new layout
    // links: each linked one must end up on.
    for (int n = 0; n < 56; ++n)
    {
        file += "true\n";
    }
    WriteShowFile(kFile, file);

    ASSERT_TRUE(ApplySampleMixerConfiguration());
    // The discovery object must hold the sample layout before the archiver is told of a new one,
    // because the call that tells it carries no layout.
    ASSERT_TRUE(WaitUnderLock([&] { return mDiscovery->GetMixerConfiguration() == nVXBoxTest::SampleMixerConfiguration(); }));
    {
        // As a recall runs: the new layout is reported, then the components are restored.
        cSyscallMessagesPollLocker pollLock;
        // The new layout is reported first, so Restore meets attenuators that are still being
        // linked. Both calls stay under one lock, so no reply can finish the linking before the
        // check that follows.
        mArchiver->NewMixerConfiguration();
        mArchiver->Restore(QDir(ShowFolder()), 4);
        EXPECT_FALSE(mArchiver->GetRestoreComplete()) << "held back until the new attenuators have answered";
    }
    ASSERT_TRUE(WaitUnderLock([&] { return mArchiver->GetRestoreComplete(); }));
    // A complete restore means that the flags were given out; the engine's objects are read only
    // after those messages have been handled.
    ASSERT_TRUE(Settled());
    // The linked mixes are read after the change, as both the numbers and the names must be those
    // of the new layout.
    const std::vector<int> linked = LinkedMixes();
    ASSERT_FALSE(linked.empty());
    for (int n : linked)
    {
        EXPECT_TRUE(EngineTracking(MixName(n))) << MixName(n);
    }
    EXPECT_FALSE(EngineTracking(InputName(0)));
    EXPECT_TRUE(EngineTracking(InputName(1)));

    // A configuration equal to the one held changes nothing.
    EngineReportedConfiguration();
    cSyscallMessagesPollLocker pollLock;
    EXPECT_EQ(cArchiver::Ready, mArchiver->GetCurrentState());
}

// A stereo block that starts on an odd bus is linked by its first bus, whose attenuator is the left one.
TEST_F(cGainTrackingArchiverTest, AStereoMixStartingOnAnOddBusIsLinkedByItsFirstBus)
{
    // A mono group 0, a stereo group 1-2, a mono aux 3, linked mains after them.
    sMixerConfigurationSettings odd;
    odd.mNumberOfMonoGroups = 1;
    odd.mNumberOfStereoGroups = 1;
    odd.mNumberOfMonoAuxes = 1;
    odd.mMainMixMode = nMixerConfig::LR;
    odd.mStereoLRChannels = true;
    // The fields were written one by one, so the cache is brought up to date before the settings
    // are checked and applied.
    odd.UpdateCache();
    ASSERT_TRUE(odd.IsValid());
    ASSERT_TRUE(ApplyMixerConfiguration(odd));
    // The archiver is told by hand here, and its state is waited for because the new links are
    // complete only when it is Ready again.
    EngineReportedConfiguration();
    ASSERT_TRUE(WaitUnderLock([&] { return mArchiver->GetCurrentState() == cArchiver::Ready; }));
    ASSERT_TRUE(Settled());

    const std::vector<int> linked = LinkedMixes();
    EXPECT_NE(std::find(linked.begin(), linked.end(), 1), linked.end()) << "the stereo group's first bus";
    EXPECT_EQ(std::find(linked.begin(), linked.end(), 2), linked.end()) << "the stereo group's second bus";
    // Bus 1 is the left side of the first stereo group, although its number is odd, so a rule that
    // takes every odd bus for a right side would leave the group without a link.
    EXPECT_EQ(MixName(1), "Digital Attenuator, Stereo Group Channel 01 Left");
    SetTracking(MixName(1), true);
    // Setting the flag shows that the link works and reports under mix number 1, not only that it
    // is marked as linked.
    EXPECT_TRUE(WaitUnderLock([&] { return mArchiver->GetMixGainTracking()[1]; }));
}

TEST_F(cGainTrackingArchiverTest, ShowWithoutTheFileOrWithAnotherVersionSwitchesGainTrackingOff)
{
    const std::vector<int> linked = LinkedMixes();
    ASSERT_FALSE(linked.empty());
    // The empty array stands for a show without the file. The second file has another version and
    // says true on its lines, so flags that stay on would show that those lines were read.
    for (const QByteArray& contents : {QByteArray(), QByteArray("2\ntrue\ntrue\n")})
    {
        // The recall of the first pass switches the flags off, so each pass switches them on again
        // before its own recall.
        SetTracking(InputName(7), true);
        SetTracking(MixName(linked.front()), true);
        ASSERT_TRUE(WaitUnderLock([&] { return mArchiver->GetInputGainTracking()[7]; }));
        // Removing the file first keeps a file from an earlier step from being recalled in the
        // pass that needs none.
        QFile::remove(ShowFolder() + "/" + kFile);
        if (!contents.isEmpty())
        {
            WriteShowFile(kFile, contents);
        }
        ASSERT_TRUE(Recall(mArchiver));
        EXPECT_FALSE(EngineTracking(InputName(7))) << contents.toStdString();
        EXPECT_FALSE(EngineTracking(MixName(linked.front()))) << contents.toStdString();
    }
}

// The show file manager, built with the system's gain-tracking row and nothing else, tells it of a new
// layout the engine reports, in a recall or not.
cGainTrackingArchiverRestorer* gManagersGainTracking = nullptr;
// The table takes a plain function pointer, which can't capture the test, so the component is
// handed over through the global. The system's own factory makes it, and a component of another
// type leaves the global null.
cArchiverRestorerBase* ManagersGainTracking(const sShowArchiverContext& context)
{
    cArchiverRestorerBase* made = ShowArchiverTable().mRows[kGainTrackingRow - 1].mFactory(context);
    gManagersGainTracking = dynamic_cast<cGainTrackingArchiverRestorer*>(made);
    return made;
}

class cGainTrackingInManagerTest : public nLinkedArchiverTest::cLinkedArchiverEngineFixture
{
protected:
    // The manager's drivers are destroyed before the manager, both under the lock, and the lock is
    // released before the base fixture shuts down. The manager is null if the test ended before
    // making it. The retry limit belongs to the shared system builder, so it is put back for the
    // tests that follow.
    void TearDown() override
    {
        {
            cSyscallMessagesPollLocker pollLock;
            if (mManager)
            {
                mManager->DestroyDrivers();
            }
            mManager.reset();
            gManagersGainTracking = nullptr;
            gSystemBuilder->SetRetryTimeLimit(cSystemBuilder::kDefaultRetryTimeLimitMs);
        }
        nLinkedArchiverTest::cLinkedArchiverEngineFixture::TearDown();
    }
    std::unique_ptr<cShowFileManager> mManager;
};

TEST_F(cGainTrackingInManagerTest, ManagerPassesANewLayoutToTheGainTrackingComponent)
{
    // The rows and the table are static because the manager is given a pointer to the table and
    // lives on until TearDown, after the test body has ended.
    static sShowArchiverRow rows[sShowArchiverTable::kNumberOfRows] = {};
    for (sShowArchiverRow& row : rows)
    {
        row = {"none", nullptr};
    }
    // The row keeps its place in the table, element 15, while all the others have no factory and
    // so make no component.
    rows[kGainTrackingRow - 1] = {"cGainTrackingArchiverRestorer", &ManagersGainTracking};
    static const sShowArchiverTable table{rows, sShowArchiverTable::kNumberOfRows, nullptr, nullptr, nullptr,
                                          "InputConfig/InputConfig.dat"};
    {
        cSyscallMessagesPollLocker pollLock;
        // The manager's own partners are not here: its links to them are given up at once.
        gSystemBuilder->SetRetryTimeLimit(0);
        mManager = std::make_unique<cShowFileManager>(true, nullptr, &table);
    }
    // Checked without waiting, because the factories run while the manager is being built.
    ASSERT_NE(nullptr, gManagersGainTracking);
    ASSERT_TRUE(WaitUnderLock([] { return gManagersGainTracking->GetCurrentState() == cArchiver::Ready; }));
    cArchiver::tMixFlags before{};
    {
        cSyscallMessagesPollLocker pollLock;
        // A copy is kept, as the archiver changes its own flags when the new layout arrives.
        before = gManagersGainTracking->GetMixLinked();
    }

    ASSERT_TRUE(ApplySampleMixerConfiguration());
    const sMixerConfigurationSettings sample = nVXBoxTest::SampleMixerConfiguration();
    ASSERT_TRUE(WaitUnderLock([&] { return mDiscovery->GetMixerConfiguration() == sample; }));
    {
        cSyscallMessagesPollLocker pollLock;
        mManager->NewMixerConfiguration(false);
        // The links are replaced within the call, before any of the new attenuators has answered;
        // the wait below is for those answers.
        EXPECT_NE(before, gManagersGainTracking->GetMixLinked());
    }
    ASSERT_TRUE(WaitUnderLock([] { return gManagersGainTracking->GetCurrentState() == cArchiver::Ready; }))
        << "every attenuator of the new layout answered";
    cSyscallMessagesPollLocker pollLock;
    for (int n = 0; n < cArchiver::kNumberOfMixes; ++n)
    {
        const eChannelStripType type = sample.GetChannelStripTypeFromMixNumber(UBYTE(n));
        // A mix is linked when it has a channel, is no FX send and is not the right side of a
        // stereo pair. Comparing all 56 numbers also catches links left over from the old layout.
        const bool linkable = type != NO_CHANNEL && type != MONO_FX_SEND_CHANNEL && type != STEREO_FX_SEND_CHANNEL &&
                              !(n % 2 == 1 && sample.IsMixChannelStereo(UBYTE(n)));
        EXPECT_EQ(linkable, gManagersGainTracking->GetMixLinked()[size_t(n)]) << "mix " << n;
    }
}
} // namespace
