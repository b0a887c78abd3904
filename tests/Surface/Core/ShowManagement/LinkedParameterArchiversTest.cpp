// The show components that keep single linked parameters (AMM PAFL source
// point, preamp option, processing ordering, virtual sound check, talkback and
// the PAFL settings), made from the show file manager's table beside the
// engine box as the editor runs it offline, with a stage-box discovery object
// that finds the real engine: what their files hold, and what a recall gives
// the engine back. Their readers are also driven with bad and odd text.
#include "JVNet/Core/SystemBuilder.h"
#include "JVNet/Core/ParameterLinkingCommand.h"
#include "StageBox/Core/AutoMicMixer.h"
#include "StageBox/Core/ChannelMapper.h"
#include "StageBox/Core/DCALevelsAndMutes.h"
#include "StageBox/Core/DelayIntermediate.h"
#include "StageBox/Core/MonitorMixer.h"
#include "Surface/Core/ShowManagement/AMMPAFLSourcePointArchiverRestorer.h"
#include "Surface/Core/ShowManagement/PAFLSettingsArchiverRestorer.h"
#include "Surface/Core/ShowManagement/PreAmpOptionArchiverRestorer.h"
#include "Surface/Core/ShowManagement/TalkbackArchiverRestorer.h"
#include "Surface/Core/ShowManagement/VirtualSoundCheckArchiverRestorer.h"
#include "tests/Surface/Core/ShowManagement/LinkedArchiverTestSupport.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Rows of the table, counted from 1.
constexpr int kTalkbackRow = 6;
// These numbers follow the order of the table. If a row is inserted or moved there, MakeRow builds
// another class and its cast gives null, so the constants have to move along.
constexpr int kPAFLSettingsRow = 34;
constexpr int kPreAmpOptionRow = 35;
constexpr int kProcessingOrderingRow = 39;
constexpr int kVirtualSoundCheckRow = 41;
constexpr int kAMMRow = 44;

using cLinkedArchiversTest = nLinkedArchiverTest::cLinkedArchiverEngineFixture;
using nLinkedArchiverTest::Engine;
using nLinkedArchiverTest::HasTrace;

// Goes the full way round: engine to component, component to file, then file back to an engine
// that has changed in the meantime. The source point and dim flag travel over links, while the
// talkback assignment is set on the discovery object itself.
TEST_F(cLinkedArchiversTest, EngineValuesAreStoredAsTextAndRecalledIntoTheEngine)
{
    auto* amm = MakeRow<cAMMPAFLSourcePointArchiverRestorer>(kAMMRow);
    auto* talkback = MakeRow<cTalkbackArchiverRestorer>(kTalkbackRow);
    auto* preamp = MakeRow<cPreAmpOptionArchiverRestorer>(kPreAmpOptionRow);
    ASSERT_NE(nullptr, amm);
    ASSERT_NE(nullptr, talkback);
    ASSERT_NE(nullptr, preamp);
    // The links have to stand before the values are changed, so that the changes reach the
    // components over them.
    ASSERT_TRUE(Settled());
    Set("AutoMicMixer", cAutoMicMixer::PAFL_SOURCE, QByteArray(1, 7));
    Set("Monitor Mixer", cMonitorMixer::DIM_PAFL_ON_TALKBACK, QByteArray(1, 1));
    // A store writes what the component holds, so it must not start until the new values have
    // arrived there.
    ASSERT_TRUE(WaitUnderLock([&] { return amm->GetSourcePoint() == 7 && talkback->GetValues().mDimPAFL; }));
    {
        cSyscallMessagesPollLocker pollLock;
        mDiscovery->SetTalkBackAssign(3, true);
    }
    ASSERT_TRUE(Store(amm));
    ASSERT_TRUE(Store(talkback));
    ASSERT_TRUE(Store(preamp));
    EXPECT_EQ(QByteArray("1\n7\n"), ShowFile("AMMPAFLSOURCE/AMMPAFLSourcePoint.dat"));
    const QByteArray talkbackFile = ShowFile("Talkback/Talkback.dat");
    // One version line, 56 assignments, two flags and the gain make 60 lines.
    EXPECT_EQ(1 + 56 + 3, talkbackFile.count('\n'));
    // After the version line, assignments 0 to 2 are false and number 3, set above, is true.
    EXPECT_TRUE(talkbackFile.startsWith("1\nfalse\nfalse\nfalse\ntrue\nfalse\n"));
    // The second flag is the dim setting switched on above. The gain is compared with the value
    // the component holds, so the test does not depend on the engine's default.
    EXPECT_TRUE(talkbackFile.endsWith("true\ntrue\n" + QByteArray::number(talkback->GetValues().mGain) + "\n"))
        << talkbackFile.toStdString();
    EXPECT_EQ(1 + 96, ShowFile("PreAmpOption/PreAmpOption.dat").count('\n'));

    // The engine changes; the recall brings the stored values back to it.
    Set("AutoMicMixer", cAutoMicMixer::PAFL_SOURCE, QByteArray(1, 2));
    Set("Monitor Mixer", cMonitorMixer::DIM_PAFL_ON_TALKBACK, QByteArray(1, 0));
    {
        cSyscallMessagesPollLocker pollLock;
        mDiscovery->SetTalkBackAssign(3, false);
    }
    // Lets the changed values reach the components too, so that 7 and true can come back from
    // nowhere but the files.
    ASSERT_TRUE(Settled());
    ASSERT_TRUE(Recall(amm));
    ASSERT_TRUE(Recall(talkback));
    cSyscallMessagesPollLocker pollLock;
    EXPECT_EQ(7, Engine<cAutoMicMixer>("AutoMicMixer")->GetPAFLSource());
    EXPECT_TRUE(Engine<cMonitorMixer>("Monitor Mixer")->GetDimPAFLOnTalkback());
    EXPECT_TRUE(mDiscovery->GetTalkBackAssign(3));
}

TEST_F(cLinkedArchiversTest, MissingFilesLeaveValuesButSwitchVirtualSoundCheckOff)
{
    auto* amm = MakeRow<cAMMPAFLSourcePointArchiverRestorer>(kAMMRow);
    auto* vsc = MakeRow<cVirtualSoundCheckArchiverRestorer>(kVirtualSoundCheckRow);
    // The pointer is not needed: the row is made so that the loop over mArchivers recalls it too,
    // and its recall has to complete without a file like the others.
    MakeRow<cArchiverRestorerBase>(kProcessingOrderingRow);
    ASSERT_TRUE(Settled());
    Set("AutoMicMixer", cAutoMicMixer::PAFL_SOURCE, QByteArray(1, 3));
    Set("Channel Mapper", cVirtualSoundCheckArchiverRestorer::kEngineMethod, QByteArray(1, 1));
    // Both values differ from 0 before the recall; otherwise a kept value and a cleared one would
    // look the same afterwards.
    ASSERT_TRUE(WaitUnderLock([&] { return amm->GetSourcePoint() == 3 && vsc->GetMode() == 1; }));
    // Nothing has been stored in this test's folder, so each recall finds its file missing and
    // must still complete.
    for (const auto& archiver : mArchivers)
    {
        ASSERT_TRUE(Recall(archiver.get()));
    }
    cSyscallMessagesPollLocker pollLock;
    EXPECT_EQ(3, Engine<cAutoMicMixer>("AutoMicMixer")->GetPAFLSource());
    EXPECT_EQ(0, Engine<cChannelMapper>("Channel Mapper")->GetVirtualSoundCheckMode());
    // The component must follow the engine to 0 as well, or its next store would write the old
    // mode.
    EXPECT_EQ(0, vsc->GetMode());
}

TEST_F(cLinkedArchiversTest, PAFLSettingsAreStoredWithThePAFLMixDelayAndRecalledIntoTheEngine)
{
    const int mix = FirstPAFLMix();
    // The number is padded to two digits, so mix 7 gives "Delay, Mix Channel 07 - Intermediate".
    const std::string delayName = QString::asprintf("Delay, Mix Channel %02d - Intermediate", mix).toStdString();
    // Catches a wrong mix number here, before the value sent to this name could go astray and show
    // up later as a wrong delay.
    ASSERT_TRUE(nVXBoxTest::IsRegistered(delayName)) << delayName;
    auto* pafl = MakeRow<cPAFLSettingsArchiverRestorer>(kPAFLSettingsRow);
    ASSERT_NE(nullptr, pafl);
    ASSERT_TRUE(Settled());
    Set("DCA Levels and Mutes", cDCALevelsAndMutes::PAFL_ADD_MODE, QByteArray(1, 1));
    // The offset of 1 selects bus 1, so this value lands in the second block of the file and shows
    // that the buses are not mixed up.
    Set("DCA Levels and Mutes", cDCALevelsAndMutes::INPUT_AFL_MODE + 1, QByteArray(1, 1));
    Set("Monitor Mixer", cMonitorMixer::PFL_TRIM, QByteArray::fromHex("8123"));
    Set(delayName.c_str(), cDelayIntermediate::kLengthParameter, QByteArray::fromHex("0040"));
    ASSERT_TRUE(WaitUnderLock([&] {
        // The mix delay is left out of this wait: the component asks for it when storing, so it
        // cannot be expected here.
        const cPAFLSettingsArchiverRestorer::sValues& v = pafl->GetValues();
        return v.mBuses[0].mPAFLAddMode && v.mBuses[1].mInputAFLMode && v.mBuses[0].mPFLTrim == 0x8123;
    }));
    ASSERT_TRUE(Settled());
    ASSERT_TRUE(Store(pafl));
    const QList<QByteArray> lines = ShowFile("PAFLSettings/PAFLSettings.dat").split('\n');
    ASSERT_EQ(3, lines.size());
    EXPECT_EQ("1", lines[0]);
    const QList<QByteArray> fields = lines[1].split(',');
    ASSERT_EQ(48, fields.size()) << lines[1].toStdString();
    EXPECT_EQ("", fields[47]);
    EXPECT_EQ("true", fields[2]);
    EXPECT_EQ("64", fields[5]) << "the delay asked of the PAFL mix when storing";
    // 0x8123 is stored unsigned, as 33059.
    EXPECT_EQ(QByteArray::number(0x8123), fields[6]);
    // Field 24 is the fourth of bus 1's block, which starts at field 21.
    EXPECT_EQ("true", fields[21 + 3]);
    EXPECT_EQ(0, pafl->GetDynamicLinksToBeMade()) << "the delay link goes when the store ends";

    // Each stored value is changed to another one, so the checks after the recall cannot pass on
    // what the engine still had.
    Set("DCA Levels and Mutes", cDCALevelsAndMutes::PAFL_ADD_MODE, QByteArray(1, 0));
    Set("DCA Levels and Mutes", cDCALevelsAndMutes::INPUT_AFL_MODE + 1, QByteArray(1, 0));
    Set("Monitor Mixer", cMonitorMixer::PFL_TRIM, QByteArray::fromHex("8000"));
    Set(delayName.c_str(), cDelayIntermediate::kLengthParameter, QByteArray::fromHex("0001"));
    // Solo in place is switched on after the store, so finding it off at the end is the work of
    // the recall.
    Set("DCA Levels and Mutes", cDCALevelsAndMutes::SOLO_IN_PLACE_STATE, QByteArray(1, 1));
    ASSERT_TRUE(Settled());
    ASSERT_TRUE(Recall(pafl));
    cSyscallMessagesPollLocker pollLock;
    const auto* dca = Engine<cDCALevelsAndMutes>("DCA Levels and Mutes");
    EXPECT_TRUE(dca->GetPAFLAddMode(0));
    EXPECT_TRUE(dca->GetInputAFLMode(1));
    EXPECT_EQ(SOLO_IN_PLACE_OFF, dca->GetSoloInPlaceState());
    // The value sent as 0x8123 reads back from the engine's getter as 0x0123: the two differ by
    // 0x8000.
    EXPECT_EQ(0x0123, Engine<cMonitorMixer>("Monitor Mixer")->GetPFLTrim(0));
    EXPECT_EQ(64, Engine<cDelayIntermediate>(delayName)->GetLength());
}

// A level's or a trim's first byte is no boolean: 0x8000 and 0x0800 are taken without a trace.
// A show's store queues every component's links at once: the PAFL mix delay's link may wait behind
// thousands of others while the ticks run. Ticked here one step of the builder apart, as a loaded
// machine ticks it, the store still hears the delay: the bound runs from when the builder reaches it.
TEST_F(cLinkedArchiversTest, PAFLMixDelayIsWaitedForBehindEveryLinkQueuedBeforeIt)
{
    const int mix = FirstPAFLMix();
    const std::string delayName = QString::asprintf("Delay, Mix Channel %02d - Intermediate", mix).toStdString();
    auto* pafl = MakeRow<cPAFLSettingsArchiverRestorer>(kPAFLSettingsRow);
    ASSERT_NE(nullptr, pafl);
    ASSERT_TRUE(Settled());
    Set(delayName.c_str(), cDelayIntermediate::kLengthParameter, QByteArray::fromHex("0040"));
    ASSERT_TRUE(Settled());
    // Only this test ticks the component from here on.
    SyscallSetStartTicks(false);
    {
        cSyscallMessagesPollLocker pollLock;
        // Five ticks are far fewer than the 30000 commands queued ahead, so a bound counted from
        // the call to Archive would run out long before the delay link's turn.
        pafl->SetDelayTimeOutTicks(5);
        // Unlinks of links that were never made: each costs the builder its finds and changes nothing.
        sParameterLinkingCommand unlink;
        std::snprintf(unlink.mSourcePath, sizeof(unlink.mSourcePath), "%s", "Monitor Mixer");
        std::snprintf(unlink.mDestinationPath, sizeof(unlink.mDestinationPath), "%s", "Bank Switcher Manager");
        unlink.mSourceParameter = cMonitorMixer::PFL_TRIM;
        unlink.mDestinationParameter = cMonitorMixer::PFL_TRIM;
        unlink.mRemove = true;
        for (int i = 0; i < 30000; ++i)
        {
            // The commands are queued in the same hold of the lock as Archive below, so the link
            // for the delay takes its place behind all of them.
            ASSERT_TRUE(gSystemBuilder->AddLinkCommandToList(unlink, false));
        }
        // Cleared right before the store, so that a time-out trace found at the end can come from
        // this store alone.
        mLog.Clear();
        pafl->Archive(QDir(ShowFolder()));
    }
    // The upper limit ends the loop if the store does not complete; the wait after it then decides
    // the result.
    for (int tick = 0; tick < 100000; ++tick)
    {
        // Read before the tick, so that a step the builder makes during the tick is noticed by the
        // wait below.
        const ULONG made = gSystemBuilder->GetMade();
        {
            cSyscallMessagesPollLocker pollLock;
            if (pafl->GetArchiveComplete())
            {
                break;
            }
            pafl->ActionTick();
        }
        // Holds the next tick back until the builder's count has moved or the store is complete.
        // The result is ignored on purpose: if the wait runs out, the loop just ticks again.
        WaitUnderLock([&] { return gSystemBuilder->GetMade() != made || pafl->GetArchiveComplete(); });
    }
    // Ticks are switched on again before the assertions, since a failed one would leave the test
    // and skip this line.
    SyscallSetStartTicks(true);
    ASSERT_TRUE(WaitUnderLock([&] { return pafl->GetArchiveComplete(); }) && ShowFilesWritten());
    // A store that had given up waiting could still write a held delay, so the missing trace is
    // what shows that the answer was heard.
    EXPECT_FALSE(HasTrace(mLog.Errors(), "PAFL mix delays answered"));
    const QList<QByteArray> fields = ShowFile("PAFLSettings/PAFLSettings.dat").split('\n').value(1).split(',');
    ASSERT_EQ(48, fields.size());
    EXPECT_EQ("64", fields[5]) << "the delay asked of the PAFL mix when storing";
}

TEST_F(cLinkedArchiversTest, PAFLLevelsAndTrimsAreNotReadAsFlags)
{
    auto* pafl = MakeRow<cPAFLSettingsArchiverRestorer>(kPAFLSettingsRow);
    ASSERT_NE(nullptr, pafl);
    ASSERT_TRUE(Settled());
    mLog.Clear();
    // The first bytes are 0x80 here and 0x08 in the trim below. Neither is 0 or 1, so reading
    // either value as a flag would leave the trace that is looked for at the end.
    Set("External Talk To PAFL Digital Attenuator 01", 4096, QByteArray::fromHex("8000"));
    Set("Monitor Mixer", cMonitorMixer::PFL_TRIM, QByteArray::fromHex("0800"));
    ASSERT_TRUE(WaitUnderLock([&] {
        const cPAFLSettingsArchiverRestorer::sValues& v = pafl->GetValues();
        return v.mBuses[0].mTalkToPAFLAttenuation == 0x8000 && v.mBuses[0].mPFLTrim == 0x0800;
    }));
    ASSERT_TRUE(Settled());
    EXPECT_FALSE(HasTrace(mLog.Errors(), "Bad conversion to boolean"));
}

TEST_F(cLinkedArchiversTest, PAFLLineWithTooFewFieldsIsTracedAndNotApplied)
{
    auto* pafl = MakeRow<cPAFLSettingsArchiverRestorer>(kPAFLSettingsRow);
    ASSERT_TRUE(Settled());
    Set("DCA Levels and Mutes", cDCALevelsAndMutes::PAFL_ADD_MODE, QByteArray(1, 1));
    ASSERT_TRUE(Settled());
    // Five commas give six fields, counting the empty one at the end. Field 2 says false while the
    // engine has true, so applying even part of this line would show in the last check.
    WriteShowFile("PAFLSettings/PAFLSettings.dat", "1\nfalse,0,false,false,false,\n");
    // The recall has to complete although the line is refused; otherwise a damaged file would hold
    // up a show.
    ASSERT_TRUE(Recall(pafl));
    EXPECT_TRUE(HasTrace(mLog.Errors(), "PAFL settings line has 6 fields, 47 needed"));
    cSyscallMessagesPollLocker pollLock;
    EXPECT_TRUE(Engine<cDCALevelsAndMutes>("DCA Levels and Mutes")->GetPAFLAddMode(0));
}

// Files as other versions wrote them, or as they were damaged, through each reader.
TEST(cLinkedArchiverFilesTest, ReadersTakeOnlyExactFlagsAndTheLowByteOfTheVersion)
{
    struct sCase
    {
        const char* mText;
        bool mAccepted;
        UBYTE mSourcePoint;
    };
    // Numbers keep their low byte: 257 is 0x101 and passes as version 1, and 263 is 0x107 and
    // reads as source point 7. A missing source point reads as 0, while version 2 or a word in its
    // place is refused.
    const sCase ammCases[] = {
        {"1\n7\n", true, 7},     {"257\n7\n", true, 7}, {"2\n7\n", false, 0},
        {"1\n263\n", true, 7},   {"1\n", true, 0},      {"one\n7\n", false, 0},
    };
    for (const sCase& c : ammCases)
    {
        QString text(c.mText);
        QTextStream stream(&text);
        // Starts at 0, so the refused cases also check that the reader left the point alone.
        UBYTE point = 0;
        EXPECT_EQ(c.mAccepted, cAMMPAFLSourcePointArchiverRestorer::ReadFile(stream, point)) << c.mText;
        EXPECT_EQ(c.mSourcePoint, point) << c.mText;
    }
    // Unlike the reader above, the talkback reader accepts each of these versions, even one that
    // is not a number.
    for (const char* version : {"0", "1", "x", "257"})
    {
        // Three assignment lines follow the version and then the text ends, so the remaining
        // assignments, the flags and the gain are read from missing lines.
        QString text = QString(version) + "\nTrue\n1\ntrue\n";
        QTextStream stream(&text);
        cTalkbackArchiverRestorer::sValues values;
        ASSERT_TRUE(cTalkbackArchiverRestorer::ReadFile(stream, values)) << version;
        EXPECT_FALSE(values.mAssignments[0]) << "\"True\" is not true";
        EXPECT_FALSE(values.mAssignments[1]) << "\"1\" is not true";
        EXPECT_TRUE(values.mAssignments[2]);
        EXPECT_FALSE(values.mLatching) << "a missing line reads as false";
        EXPECT_EQ(0, values.mGain) << "a missing number reads as 0";
    }
    QString flags = "1\ntrue\nTrue\n";
    QTextStream flagStream(&flags);
    // All flags start as false, so read[0] can be true only because the reader set it.
    cInputFlagsArchiverRestorer::tFlags read{};
    ASSERT_TRUE(cInputFlagsArchiverRestorer::ReadFile(flagStream, "bad", read));
    EXPECT_TRUE(read[0]);
    EXPECT_FALSE(read[1]);
}

TEST(cLinkedArchiverFilesTest, PAFLReaderChecksVersionAndFieldCountAndKeepsNumbersAsNumbers)
{
    // Fields are set in both bus blocks and in the common part, with 0xFFFF and 65535 at the top
    // of 16 bits, so a field in the wrong place or a number read as signed changes the line.
    cPAFLSettingsArchiverRestorer::sValues stored;
    stored.mBuses[0].mTalkToPAFLMute = true;
    stored.mBuses[1].mLeftGains[5] = 0xFFFF;
    stored.mBuses[1].mTargetType = 3;
    stored.mPAFLNumber = 3;
    stored.mSoloInPlacePAFLNumber = 65535;
    stored.mLinkMixPAFLToMix = true;
    const QString line = cPAFLSettingsArchiverRestorer::SettingsLine(stored);
    EXPECT_EQ(47, line.count(','));
    // The line ends with the five common fields: three flags, of which the second is
    // mLinkMixPAFLToMix, then the two PAFL numbers.
    EXPECT_TRUE(line.endsWith(",false,true,false,3,65535,")) << line.toStdString();
    struct sCase
    {
        QString mText;
        cPAFLSettingsArchiverRestorer::eReadResult mResult;
    };
    // Versions 0 and 1 are accepted and 2 is not. section(',', 0, 45) keeps fields 0 to 45, which
    // is 46 of the 47 needed, and a file with no settings line at all counts as a short line too.
    const sCase cases[] = {
        {"1\n" + line + "\n", cPAFLSettingsArchiverRestorer::READ_OK},
        {"0\n" + line + "\n", cPAFLSettingsArchiverRestorer::READ_OK},
        {"2\n" + line + "\n", cPAFLSettingsArchiverRestorer::READ_BAD_VERSION},
        {"1\n" + line.section(',', 0, 45) + "\n", cPAFLSettingsArchiverRestorer::READ_SHORT_LINE},
        {"1\n", cPAFLSettingsArchiverRestorer::READ_SHORT_LINE},
    };
    for (const sCase& c : cases)
    {
        QString text = c.mText;
        QTextStream stream(&text);
        cPAFLSettingsArchiverRestorer::sValues read;
        // 9 differs from the 3 in the line, so it stays visible whether a refused file has changed
        // anything.
        read.mPAFLNumber = 9;
        EXPECT_EQ(c.mResult, cPAFLSettingsArchiverRestorer::ReadFile(stream, read)) << c.mText.toStdString();
        if (c.mResult == cPAFLSettingsArchiverRestorer::READ_OK)
        {
            // Writing the values out again and comparing the lines covers all the stored fields in
            // one check.
            EXPECT_EQ(line, cPAFLSettingsArchiverRestorer::SettingsLine(read));
        }
        else
        {
            EXPECT_EQ(9, read.mPAFLNumber) << "nothing taken from a file that is refused";
        }
    }
    // Turns the flags into "True" while the field count stays right: the line is still accepted,
    // those flags read as false, and the numbers are unaffected.
    QString shouting = "1\n" + QString(line).replace("true", "True") + "\n";
    QTextStream stream(&shouting);
    cPAFLSettingsArchiverRestorer::sValues read;
    ASSERT_EQ(cPAFLSettingsArchiverRestorer::READ_OK, cPAFLSettingsArchiverRestorer::ReadFile(stream, read));
    EXPECT_FALSE(read.mBuses[0].mTalkToPAFLMute);
    EXPECT_EQ(3, read.mPAFLNumber);
}
} // namespace
