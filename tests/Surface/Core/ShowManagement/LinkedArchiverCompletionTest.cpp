// When the PAFL settings and gain-tracking components complete, with a
// stand-in stage-box discovery object and no engine: a layout without PAFL
// buses, delay objects that never answer, and gain-tracking values that come
// in an unexpected order must neither hang a store or recall nor lose one.
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/SystemBuilder.h"
#include "Surface/Core/ShowManagement/GainTrackingArchiverRestorer.h"
#include "Surface/Core/ShowManagement/PAFLSettingsArchiverRestorer.h"
#include "Surface/Core/ShowManagement/TalkbackArchiverRestorer.h"
#include "Surface/Core/ShowManagement/VirtualSoundCheckArchiverRestorer.h"
#include "tests/Surface/Core/ShowManagement/ArchiverTestSupport.h"
#include "tests/Surface/Core/ShowManagement/ShowFilesWritten.h"

#include <gtest/gtest.h>

namespace
{
using namespace nArchiverTest;

// Apart from the PAFL bus count the layout is fixed, so two layouts made here differ in that
// alone. Layout(0) leaves the PAFL settings component no mix delay to ask for; Layout(2) gives it
// two.
sMixerConfigurationSettings Layout(UBYTE paflBuses)
{
    sMixerConfigurationSettings c;
    c.mNumberOfMonoGroups = 2;
    c.mNumberOfStereoGroups = 1;
    c.mNumberOfMonoAuxes = 2;
    c.mNumberOfStereoAuxes = 1;
    c.mMainMixMode = nMixerConfig::eMainMixMode(1);
    c.mNumberOfPAFLs = paflBuses;
    c.UpdateCache();
    return c;
}

// With no engine behind the links, a component here gets on only through what a test does: it
// reports a layout, sends a linked value as a message, or ticks the component by hand.
class cLinkedArchiverCompletionTest : public cArchiverFixture
{
protected:
    void SetUp() override
    {
        cArchiverFixture::SetUp();
        mDiscovery = Discovery();
        // Links are queued as the program queues them; nothing here ever answers one.
        Locked([] {
            // The builder is set up before a test makes its first component, because a component's
            // links are queued with it.
            SetSystemBuilder(new cSystemBuilder("JVNet System Builder", 0, 40,
                                                cConnectionTerminatedBehaviourDelegate::GIVE_UP_LINKS_TO_ENDED_UNIT,
                                                nullptr));
        });
    }
    // The base destroys its objects while gSystemBuilder still exists; after that the open links
    // are aborted and the builder is unregistered and deleted. The pointer is then cleared so that
    // nothing left over from this test can be reached by the next one.
    void DestroyNetObjects() override
    {
        cArchiverFixture::DestroyNetObjects();
        gSystemBuilder->AbortAllLinksAndExitbusy();
        gSystemBuilder->Unregister();
        delete gSystemBuilder;
        gSystemBuilder = nullptr;
    }
    // As the engine reports its layout to the discovery object.
    void EngineReports(const sMixerConfigurationSettings& settings)
    {
        cJVNetMessage message(cStageBoxDiscoveryObjectBase::kMixerConfigurationMessageLength);
        settings.PackJVNetMessage(message, 0);
        // Byte 0 is written after the packing, which starts at the same offset, so the length
        // stands there whatever the packing put in it.
        message.SetDataBufferUBYTE(0, sMixerConfigurationSettings::kJVNetMessageLength);
        Locked([&] {
            message.mConnectionId = kLocalConnection;
            message.mDestination = mDiscovery->GetHandle();
            message.mSource = mIdentification->GetHandle();
            message.mMethod = cStageBoxDiscoveryObjectBase::MIXER_CONFIGURATION_PARAMETER;
        });
        SyscallSendMessage(message);
        // Waits until the discovery object holds this layout, so that a component made or asked to
        // store afterwards works with it and not with an earlier one.
        ASSERT_TRUE(Until([&] { return mDiscovery->GetMixerConfiguration() == settings; }));
    }
    // A linked value, as an engine object would send it.
    void Value(const cNetObject& archiver, UWORD method, const QByteArray& data)
    {
        cJVNetMessage message;
        message.AppendDataBufferUBYTES(reinterpret_cast<const UBYTE*>(data.constData()), UWORD(data.size()));
        Locked([&] {
            message.mConnectionId = kLocalConnection;
            message.mDestination = archiver.GetHandle();
            message.mSource = mIdentification->GetHandle();
            message.mMethod = method;
        });
        SyscallSendMessage(message);
    }
    template <typename tArchiver> void Ticks(tArchiver* archiver, int count)
    {
        // The whole run of ticks happens inside one hold of the lock, so a test can count it
        // exactly against the time-out.
        Locked([&] {
            for (int i = 0; i < count; ++i)
            {
                archiver->ActionTick();
            }
        });
    }

    cStandInDiscovery* mDiscovery = nullptr;
};

TEST_F(cLinkedArchiverCompletionTest, LayoutWithoutPAFLBusesCompletesAStoreAndARecallAtOnce)
{
    EngineReports(Layout(0));
    auto* pafl = Make<cPAFLSettingsArchiverRestorer>(nullptr, QString());
    Locked([&] {
        pafl->Archive(QDir(ShowFolder()));
        // Checked in the same hold of the lock as the call to Archive, so completion has to come
        // from that call itself and not from a later tick or message.
        EXPECT_TRUE(pafl->GetArchiveComplete());
    });
    // A complete archive does not yet mean a written file. The restore below reads that file, so
    // the test waits for it here.
    ASSERT_TRUE(ShowFilesWritten());
    Locked([&] {
        pafl->Restore(QDir(ShowFolder()), 4);
        EXPECT_TRUE(pafl->GetRestoreComplete());
    });
    const QList<QByteArray> lines = ReadShowFile("PAFLSettings/PAFLSettings.dat").split('\n');
    // A version line and a settings line, each ended by a newline, split into three parts, the
    // last of them empty.
    ASSERT_EQ(3, lines.size());
    // Both bus blocks are written even though the layout has no PAFL bus: 2 * 21 fields for the
    // buses and 5 for the whole give 47, and a comma follows each field.
    EXPECT_EQ(47, lines[1].count(','));
}

TEST_F(cLinkedArchiverCompletionTest, DelaysThatNeverAnswerCompleteByTimeOutWithTheValuesHeld)
{
    EngineReports(Layout(2));
    auto* pafl = Make<cPAFLSettingsArchiverRestorer>(nullptr, QString());
    pafl->SetDelayTimeOutTicks(5);
    // The method number plus 1 addresses bus 1. The value has to be held before the store starts,
    // because the test is about what gets written when no delay answers during it.
    Value(*pafl, cPAFLSettingsArchiverRestorer::PAFL_MIX_DELAY + 1, QByteArray::fromHex("0102"));
    ASSERT_TRUE(Until([&] { return pafl->GetValues().mBuses[1].mPAFLMixDelay == 0x0102; }));
    Locked([&] { pafl->Archive(QDir(ShowFolder())); });
    // Lets the messages sent by the start of the store be handled before the ticks are counted.
    ASSERT_TRUE(Flush());
    // Four of the five ticks must leave the store open and the fifth must end it, which pins the
    // bound exactly.
    Ticks(pafl, 4);
    Locked([&] { EXPECT_FALSE(pafl->GetArchiveComplete()); });
    Ticks(pafl, 1);
    Locked([&] {
        EXPECT_TRUE(pafl->GetArchiveComplete());
        // The links made for asking the delays must be gone when the store ends, also when it ends
        // by time-out.
        EXPECT_EQ(0, pafl->GetDynamicLinksToBeMade());
    });
    ASSERT_TRUE(ShowFilesWritten());
    // The delay sent before the store is a held value and not an answer, so the trace counts 0 of
    // 2.
    EXPECT_NE(std::string::npos, mTraces.Take().find("0 of 2 PAFL mix delays answered within 5 ticks"));
    const QList<QByteArray> fields = ReadShowFile("PAFLSettings/PAFLSettings.dat").split('\n').value(1).split(',');
    ASSERT_EQ(48, fields.size());
    // Bus 1's block starts at field 21 and the delay is the sixth field of a block, so field 26
    // holds 0x0102, written as 258.
    EXPECT_EQ(QByteArray::number(0x0102), fields[21 + 5]);

    // The recall ends the same way, and a delay answering late completes nothing.
    Locked([&] { pafl->Restore(QDir(ShowFolder()), 4); });
    Ticks(pafl, 5);
    Locked([&] { EXPECT_TRUE(pafl->GetRestoreComplete()); });
    Value(*pafl, cPAFLSettingsArchiverRestorer::PAFL_MIX_DELAY, QByteArray::fromHex("0001"));
    ASSERT_TRUE(Flush());
    Locked([&] { EXPECT_TRUE(pafl->GetRestoreComplete()); });
}

TEST_F(cLinkedArchiverCompletionTest, ShortLinkedValuesAreTracedAndDropped)
{
    auto* pafl = Make<cPAFLSettingsArchiverRestorer>(nullptr, QString());
    auto* tracking = Make<cGainTrackingArchiverRestorer>(QString());
    // A trim needs two bytes and gets one, with value 9; if the component took it anyway, mPFLTrim
    // would no longer be 0 below.
    Value(*pafl, cPAFLSettingsArchiverRestorer::PFL_TRIM, QByteArray(1, 9));
    Value(*tracking, cGainTrackingArchiverRestorer::kFirstInputMethod, QByteArray());
    ASSERT_TRUE(Flush());
    const std::string traces = mTraces.Take();
    EXPECT_NE(std::string::npos, traces.find("Short value 0x100D for \"PAFL Settings Archiver Restorer\": 1 bytes, 2"));
    EXPECT_NE(std::string::npos, traces.find("Short value 0x1000 for \"Gain Tracking Archiver Restorer\""));
    Locked([&] {
        EXPECT_EQ(0, pafl->GetValues().mBuses[0].mPFLTrim);
        // The empty value must not count as an answer from the first input, so the component goes
        // on waiting.
        EXPECT_EQ(cGainTrackingArchiverRestorer::WaitingForValues, tracking->GetCurrentState());
    });
}

// Nothing answers the links: each file holds the component's defaults.
TEST_F(cLinkedArchiverCompletionTest, AbsentLinkedObjectsLeaveTheDefaultsInTheFiles)
{
    // Without PAFL buses the PAFL settings store has no delay to wait for, so the three stores
    // need no ticks from this test.
    EngineReports(Layout(0));
    auto* talkback = Make<cTalkbackArchiverRestorer>(QString());
    auto* vsc = Make<cVirtualSoundCheckArchiverRestorer>(QString());
    auto* pafl = Make<cPAFLSettingsArchiverRestorer>(nullptr, QString());
    Locked([&] {
        talkback->Archive(QDir(ShowFolder()));
        vsc->Archive(QDir(ShowFolder()));
        pafl->Archive(QDir(ShowFolder()));
    });
    ASSERT_TRUE(ShowFilesWritten());
    const QByteArray talkbackFile = ReadShowFile("Talkback/Talkback.dat");
    // The end of the file is the last assignment, two flags and the gain.
    EXPECT_TRUE(talkbackFile.endsWith("false\ntrue\nfalse\n32768\n")) << talkbackFile.toStdString();
    EXPECT_EQ(QByteArray("1\n0\n"), ReadShowFile("VirtualSoundCheck/VirtualSoundCheck.dat"));
    const QByteArray bus = "false,0,false,false,false,0,0,8,0,0,0,0,0,0,0,0,0,0,0,0,0,";
    EXPECT_EQ("1\n" + bus + bus + "false,false,false,0,0,\n", ReadShowFile("PAFLSettings/PAFLSettings.dat"));
}

// The mixes of the layout may answer before the inputs: a restore asked for meanwhile still runs.
TEST_F(cLinkedArchiverCompletionTest, GainTrackingRestoreHeldBackRunsWhenTheInputsCompleteLast)
{
    EngineReports(Layout(0));
    auto* tracking = Make<cGainTrackingArchiverRestorer>(QString());
    // The first flag is true and the loop adds 151 times false, which makes the 96 + 56 = 152
    // flags that follow the version line.
    QByteArray file = "1\ntrue\n";
    for (int i = 1; i < 96 + 56; ++i)
    {
        file += "false\n";
    }
    WriteShowFile("GainTracking/GainTracking.dat", file);
    int linked = 0;
    Locked([&] {
        for (bool mix : tracking->GetMixLinked())
        {
            linked += mix ? 1 : 0;
        }
        tracking->Restore(QDir(ShowFolder()), 4);
        // No linked value has arrived yet, so the restore is held back and does not complete
        // inside the call.
        EXPECT_FALSE(tracking->GetRestoreComplete());
    });
    // If no mix were linked, the next loop would send nothing and the test would not reach the
    // order it is about.
    ASSERT_GT(linked, 0);
    for (int n = 0; n < cGainTrackingArchiverRestorer::kNumberOfMixes; ++n)
    {
        if (tracking->GetMixLinked()[size_t(n)])
        {
            Value(*tracking, UWORD(cGainTrackingArchiverRestorer::kFirstMixMethod + n), QByteArray(1, 0));
        }
    }
    ASSERT_TRUE(Flush());
    // This trace proves that the mixes really completed first; without it the test could pass on
    // the usual order.
    EXPECT_NE(std::string::npos, mTraces.Take().find("MixChannelComplete was received before InputChannelComplete"));
    for (int i = 0; i < cGainTrackingArchiverRestorer::kNumberOfInputs; ++i)
    {
        Value(*tracking, UWORD(cGainTrackingArchiverRestorer::kFirstInputMethod + i), QByteArray(1, 0));
    }
    ASSERT_TRUE(Until([&] { return tracking->GetRestoreComplete(); }));
    // Input 0 answered 0 but the file says true. Reading true here shows that the held restore ran
    // after the last input value and was not overwritten by it.
    Locked([&] { EXPECT_TRUE(tracking->GetInputGainTracking()[0]) << "the stored flag, not the one last sent"; });
}
} // namespace
