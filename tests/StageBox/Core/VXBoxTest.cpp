// The engine box as the editor starts it offline: built under the message-poll
// lock on the application base, with the syscall thread and the ticks, torn
// down in the application's order and built again; its storage file as a file
// format; configuration changes reaching the engine objects.
#include "Common/Qt/NonVolatileStorageManager.h"
#include "Common/StageBox/NameColourManager.h"
#include "Common/USBManager.h"
#include "JVNet/Core/EventLoggerInterface.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "StageBox/Core/AudioCoreDM.h"
#include "StageBox/Core/ClockSourceSelectorDriver.h"
#include "StageBox/Core/DateTimeManager.h"
#include "StageBox/Core/StageBoxMacAddressManager.h"
#include "StageBox/Core/GraphicEQUnit.h"
#include "StageBox/Core/InsertIntermediate.h"
#include "StageBox/Core/InsertNetObject.h"
#include "StageBox/Core/AudioObject.h"
#include "StageBox/Core/ChannelMapper.h"
#include "StageBox/Core/FPGAMixer.h"
#include "StageBox/Core/FollowPanSettings.h"
#include "StageBox/Core/Gate.h"
#include "StageBox/Core/MeterLevelTodBConvertLookup.h"
#include "StageBox/Core/MixMixer.h"
#include "StageBox/Core/MixMixerDriver.h"
#include "StageBox/Core/ParametricEQIntermediate.h"
#include "StageBox/Core/ParametricEQUnit.h"
#include "StageBox/Core/PreAmpOptionManager.h"
#include "StageBox/Core/ProcessingCallRecorder.h"
#include "StageBox/Core/SendSourceSelect.h"
#include "StageBox/Core/SendSourceSelectDriver.h"
#include "StageBox/Core/SourceSelectorController.h"
#include "StageBox/Core/TCPMidiServer.h"
#include "StageBox/Core/TCPMidiServerThread.h"
#include "StageBox/Core/VXBoxStorageLayout.h"
#include "StageBox/Core/WordClockOutSelector.h"
#include "tests/StageBox/Core/VXBoxTestSupport.h"
#include "tests/Support/PollLockWait.h"
#include "tests/Support/OfflineEngineFixture.h"
#include "tests/Support/RecordingEventLogger.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QHostAddress>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

using nVXBoxTest::cOfflineEngineApplication;
using nVXBoxTest::FindLocal;
using nVXBoxTest::IsRegistered;
using nVXBoxTest::WaitForLinks;

namespace
{
// Each test runs a whole engine without a device and treats it as a remote unit would: it sends
// raw messages to objects by name, then reads the engine objects to see what came of them.
// Messages are delivered on another thread, so a result is waited for under the poll lock, and
// after a reconfiguration the links are waited for as well. Stopping and starting on the same
// folder makes a restart, with the storage file as what carries over. The event log collects
// errors throughout, and many tests close by asking that there were none.
constexpr auto kTimeOut = std::chrono::seconds(30);

// The application, the data folder and the log belong to the base fixture. Stop() ends the
// application alone, so the next Start() finds the same storage file, and the log goes on counting
// until it is cleared.
class cVXBoxTest : public cOfflineEngineFixture
{
protected:
    // The box belongs to the application: the reference is void after Stop() or a rebuild, and the
    // next Start() has to be asked for a new one.
    cVXBox& Start()
    {
        EXPECT_TRUE(StartEngine());
        return *mApplication->GetBox();
    }
    void Stop() { mApplication.reset(); }
    QString StorageFilePath() const { return mFolder.filePath(cVXBox::kStorageFile); }
    // A file that cannot be opened gives an empty array, so a caller has to check the size before
    // it takes two equal results as proof.
    QByteArray StorageFile() const
    {
        QFile file(StorageFilePath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // ATakenTCPMIDIPortIsTracedAndTheStartGoesOn expects this one error and no other.
    static bool IsSharedPortError(const std::string& error)
    {
        return error.find("TCP MIDI cannot listen") != std::string::npos;
    }
    std::vector<std::string> OtherErrors() const
    {
        std::vector<std::string> errors = mLog.Errors();
        // Filters a copy; the log keeps the port error, and ErrorCount() still counts it.
        errors.erase(std::remove_if(errors.begin(), errors.end(), IsSharedPortError), errors.end());
        return errors;
    }
    size_t ErrorCount() const { return mLog.ErrorCount(); }
    size_t OtherErrorCount() const { return OtherErrors().size(); }
    std::string FirstErrors() const
    {
        std::string text;
        const std::vector<std::string> errors = mLog.Errors();
        // Five errors at most, which keeps a failure message readable when one fault causes many.
        for (size_t i = 0; i < errors.size() && i < 5; ++i)
        {
            text += errors[i] + "\n";
        }
        return text;
    }

    // Sends a message to a local object from nowhere, as a remote unit's would arrive.
    static void Send(const char* name, UWORD method, const QByteArray& data)
    {
        SendFromNowhere(name, method, data);
    }
};

// ---------------------------------------------------------------- offline start

TEST_F(cVXBoxTest, OfflineStartBuildsTheEngineWithNoTraceOfAMissingLink)
{
    cVXBox& box = Start();
    EXPECT_EQ(mLog.Count("Can't find"), 0u) << FirstErrors();
    EXPECT_EQ(ErrorCount(), 0u) << FirstErrors();
    EXPECT_EQ(box.GetBootStatus(), cVXBox::BOOT_COMPLETE);
    EXPECT_EQ(box.GetFXBoardType(), 2);
    EXPECT_STREQ(box.GetIdentification().GetDSPVersion(), "No Device");
    EXPECT_TRUE(box.GetIdentification().IsAudioCoreAttached());
    // The global points into this box while it lives and has to be null again once the box is
    // gone, which is checked after Stop() below.
    EXPECT_EQ(gVXIdentification, &box.GetIdentification());
    EXPECT_EQ(box.GetInputAudioBoardID(), 0);
    EXPECT_EQ(box.GetMainBoardID(), 0);
    // A few of every kind the box builds.
    for (const char* name : {
             "VX Box Identification", "Input Channel Name Colour Manager", "Monitor Channel Name Colour Manager",
             "Main PAFL Gains", "Follow Pan Settings", "Input Mixer", "Input to Matrix Proxy", "Mix Mixer",
             "Monitor Mixer", "Monitor Manager", "Signal Generator Manager",
             "External Talk To PAFL Digital Attenuator 02", "Talkback Highpass Filter",
             "Talkback Highpass Filter - Intermediate", "Talkback Digital Attenuator", "Gate, Input Channel 96",
             "Virtual Sound Check Input Channel 01 - Intermediate", "Delay, Input Channel 96 - Intermediate",
             "Parametric EQ, FX Return 01 - Intermediate", "Insert, Mono Group Channel 01 ",
             "Mix Delay, Main Channel 01 Right", "Send Source Select, Unused 56 ",
             "Graphic EQ, Mix Channel 21 - Intermediate", "Source Select Controller 20",
             "Zero dB Mic-Pre", "Stagebox Port B Plus Socket Type, 02", "Stagebox Option Card Discovery",
             "StageBox Scene Manager", "Stagebox Kessrin Status Manager", "Stagebox PortB Kessrin Status Manager, 2",
             "FX Global Tap Tempo", "RTA Control Manager", "AES Mode Setup", "Digital Output Mode Show Helper",
             "Scene safe manager", "Metering Repeater", "Role Manager", "Role Scene Safe Manager 5",
             "External Device Manager", "Sennheiser Media Control Manager", "MIDI Manager", "MIDI MMC Mediator",
             "User Profile Manager", "Last Show Recalled Manager", "Playback Manager",
             "Custom Controller Config Manager",
         })
    {
        // Names are matched to the character. Some end in a space, as "Insert, Mono Group Channel
        // 01 " does, and that space is part of the name.
        EXPECT_TRUE(IsRegistered(name)) << name;
    }
    EXPECT_NE(gMeterTodBLookup, nullptr);
    ASSERT_NE(box.GetTCPMidiServerThread(), nullptr);
    EXPECT_TRUE(box.GetTCPMidiServerThread()->isRunning());
    // Stopped inside the test, not left to the fixture, so that the globals can be seen to be
    // cleared.
    Stop();
    EXPECT_EQ(gVXIdentification, nullptr);
    EXPECT_EQ(gMeterTodBLookup, nullptr);
}

// The services are registered even offline, so that messages to them find an object, while their
// values show that no hardware stands behind them: a MAC address of 0 and no USB device file.
TEST_F(cVXBoxTest, TheBoxServicesExistAndTouchNoBoardWithoutADevice)
{
    cVXBox& box = Start();
    for (const char* name : {"Date Time Manager", "Embedded Scene Recall", "Audio Clock Source", "PLL Locked Source",
                             "Word Clock Out", "StageBox Word Clock BNC controller", "AES Configurator",
                             "Pendrix PSU Status"})
    {
        EXPECT_TRUE(IsRegistered(name)) << name;
    }
    EXPECT_FALSE(IsRegistered("Fan Manager"));
    ASSERT_NE(box.GetMacAddressManager(), nullptr);
    EXPECT_EQ(box.GetMacAddressManager()->GetMacAddress(), 0u);
    ASSERT_NE(box.GetDateTimeManager(), nullptr);
    // The length is given because the last byte is zero; taken as a plain C string, the data would
    // end after three bytes.
    Send(cDateTimeManager::kName, cDateTimeManager::NEW_DATE_TIME, QByteArray("\x65\xE4\x6F\x00", 4));
    EXPECT_FALSE(box.GetDateTimeManager()->GetDriver().HasPendingDateTime());
    ASSERT_NE(box.GetClockSourceSelectorDriver(), nullptr);
    EXPECT_TRUE(box.GetClockSourceSelectorDriver()->GetPLLLocked()) << "the default internal clock";
    EXPECT_EQ(box.GetUSBManager().GetDeviceFile(), nullptr);
    // Counts without the port error, since the TCP MIDI port may be in use elsewhere on the
    // machine and that has no bearing on this test.
    EXPECT_EQ(OtherErrorCount(), 0u) << FirstErrors();
}

TEST_F(cVXBoxTest, ATakenTCPMIDIPortIsTracedAndTheStartGoesOn)
{
    // Another process of the suite may hold the port already; either way this box cannot have it.
    QTcpServer holder;
    holder.listen(QHostAddress::LocalHost, cTCPMidiServer::kPort);
    cVXBox& box = Start();
    EXPECT_EQ(box.GetBootStatus(), cVXBox::BOOT_COMPLETE);
    EXPECT_TRUE(IsRegistered("MIDI MMC Mediator"));
    const auto deadline = std::chrono::steady_clock::now() + kTimeOut;
    // The server thread tries to listen in its own time, so its error may come after the boot is
    // complete. The log is polled every 2 ms, for 30 seconds at most.
    while (mLog.Count("TCP MIDI cannot listen") == 0 && std::chrono::steady_clock::now() < deadline)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_GE(mLog.Count("TCP MIDI cannot listen"), 1u);
    ASSERT_NE(box.GetTCPMidiServerThread(), nullptr);
    EXPECT_FALSE(box.GetTCPMidiServerThread()->IsListening());
    EXPECT_EQ(OtherErrorCount(), 0u) << FirstErrors();
    // The thread still stops and goes, outside the lock.
    box.DestroyTCPMIDIServerThread();
    // Stop() follows with the thread already gone, so the teardown also has to work without one.
    EXPECT_EQ(box.GetTCPMidiServerThread(), nullptr);
    Stop();
}

// The number of registered names is the measure: after a rebuild it must equal the number before,
// so an object left behind or not made again shows as a difference.
TEST_F(cVXBoxTest, TheEngineGoesAndIsBuiltAgainWhileDeliveriesAndTicksGoOn)
{
    Start();
    ULONG objects = 0;
    {
        // The lock covers just the count. It is released before the rebuild, so that deliveries
        // and ticks can go on while the box is exchanged.
        cSyscallMessagesPollLocker pollLock;
        objects = gRegistryRouter->GetNameTable().GetEntryCount();
    }
    // The box is replaced here, which is why the reference returned by Start() was not kept.
    mApplication->RebuildBox();
    ASSERT_TRUE(WaitForLinks());
    {
        cSyscallMessagesPollLocker pollLock;
        EXPECT_EQ(gRegistryRouter->GetNameTable().GetEntryCount(), objects);
    }
    EXPECT_TRUE(IsRegistered("Source Select Controller 01"));
    EXPECT_EQ(mLog.Count("Can't find"), 0u) << FirstErrors();
    EXPECT_EQ(ErrorCount(), 0u) << FirstErrors();
    // And the whole application once more, as the launcher restarts it.
    Stop();
    Start();
    EXPECT_TRUE(IsRegistered("Mix Mixer"));
    EXPECT_EQ(ErrorCount(), 0u) << FirstErrors();
}

// ---------------------------------------------------------------- the storage file

// The blocks of the 2 MiB storage file, as the default configuration lays them out: a file format. A later
// change that moves a block changes this table knowingly, and with it every stored engine.
TEST_F(cVXBoxTest, StorageBlocksLieWhereTheFileFormatPutsThem)
{
    const cVXBox& box = Start();
    std::ostringstream actual;
    for (const sStorageSpan& span : box.GetStorageLayout().GetSpans())
    {
        char line[256];
        // One line per block, offset and size with at least six hex digits: a block of 8 bytes at
        // offset 72 reads 0x000048 0x000008 and its name in quotes. The casts make the arguments
        // match %llx whatever type the span uses.
        snprintf(line, sizeof(line), "0x%06llx 0x%06llx \"%s\"\n", static_cast<unsigned long long>(span.mOffset),
                 static_cast<unsigned long long>(span.mSize), span.mName.c_str());
        actual << line;
    }
    QFile golden(QStringLiteral(VXBOX_STORAGE_GOLDEN));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly)) << VXBOX_STORAGE_GOLDEN;
    // The whole layout is compared as text, and a failure prints the present one in full, ready to
    // be compared with the table line by line.
    EXPECT_EQ(golden.readAll().toStdString(), actual.str()) << "the layout now:\n" << actual.str();
    EXPECT_LT(box.GetStorageLayout().GetUsedSize(), cVXBox::kStorageSize);
    EXPECT_GE(box.GetAudioCore()->GetMixChannelStorageOffset(), 0);
}

// The map's own look at the storage moves no block: the same requests land at the same offsets with it
// and without it, alignment included.
TEST_F(cVXBoxTest, MarkingTheStorageLayoutMovesNoBlock)
{
    // The sizes are uneven so that alignment counts: 67 bytes take 72 and the closing 3 take 8, as
    // the checks below require. The request for 0 bytes takes nothing and gets no span, so seven
    // requests leave six spans.
    const size_t sizes[] = {67, 1, 8, 13, 0, 200, 3};
    std::vector<qint64> plain;
    std::vector<qint64> marked;
    {
        cNonVolatileStorageManager storage(mFolder.filePath("plain"), 4096, true, true);
        for (size_t size : sizes)
        {
            plain.push_back(storage.OffsetOf(storage.AllocateBBSRAM(size)));
        }
    }
    // A file and a manager of its own, so both series of requests start from an empty storage.
    cNonVolatileStorageManager storage(mFolder.filePath("marked"), 4096, true, true);
    cVXBoxStorageLayout layout(storage);
    for (size_t size : sizes)
    {
        marked.push_back(storage.OffsetOf(storage.AllocateBBSRAM(size)));
        // Marked after the allocation: the name goes to what was taken since the mark before, so
        // "block 1" starts at 72, where the 67 bytes end once rounded up.
        layout.Mark("block " + std::to_string(size));
    }
    EXPECT_EQ(marked, plain);
    // One span per block that took anything, each up to the start of the next.
    ASSERT_EQ(layout.GetSpans().size(), 6u);
    EXPECT_EQ(layout.GetSpans()[0].mOffset, 0);
    EXPECT_EQ(layout.GetSpans()[0].mSize, 72);
    EXPECT_EQ(layout.GetSpans()[1].mName, "block 1");
    EXPECT_EQ(layout.GetSpans()[1].mOffset, 72);
    EXPECT_EQ(layout.GetUsedSize(), plain.back() + 8);
}

TEST_F(cVXBoxTest, TwoStartsLeaveTheStorageFileIdentical)
{
    Start();
    Stop();
    // Read after Stop(), when the engine no longer holds the storage and cannot change it while it
    // is compared.
    const QByteArray first = StorageFile();
    // Rules out a missing file, as two empty arrays would compare equal.
    ASSERT_EQ(first.size(), cVXBox::kStorageSize);
    Start();
    Stop();
    const QByteArray second = StorageFile();
    ASSERT_EQ(second.size(), first.size());
    // Compared byte by byte, so that a failure names the first offset that differs, which can then
    // be looked up in the table of blocks.
    for (int offset = 0; offset < first.size(); ++offset)
    {
        ASSERT_EQ(first[offset], second[offset]) << "first difference at offset 0x" << std::hex << offset;
    }
}

TEST_F(cVXBoxTest, SettingsKeptInStorageComeBackOnTheNextStart)
{
    Start();
    // Method 0x1000 + 4 is the name of channel 4, counted from 0. The length 4 sends "Vox"
    // together with its terminating zero.
    Send("Input Channel Name Colour Manager", 0x1000 + 4, QByteArray("Vox", 4));
    // The name must have arrived before the engine is stopped; otherwise the restart would only
    // show that an undelivered message was lost.
    ASSERT_TRUE(WaitUnderLock([&] {
        return std::string(mApplication->GetBox()->GetAudioCore()->GetNameColourManager(cAudioCoreDM::NAMES_INPUT)
                               ->GetChannelName(4)) == "Vox";
    }));
    Stop();
    const cVXBox& box = Start();
    EXPECT_STREQ(box.GetAudioCore()->GetNameColourManager(cAudioCoreDM::NAMES_INPUT)->GetChannelName(4), "Vox");
}

// A mixer configuration lays the mix channels out again while the engine runs. The blocks after
// them live on, so the next start from the same data folder finds the layout it recorded: no
// "another layout", no ".old" copy, and a setting kept after the mix channels comes back.
TEST_F(cVXBoxTest, AfterAReconfigurationTheNextStartKeepsTheBlocksAfterTheMixChannels)
{
    const cVXBox& box = Start();
    // Gives WORD_CLOCK_OUT_OFF when the selector is not registered, so a missing object cannot
    // pass for the setting that is sent. It looks objects up by name, so its callers hold the poll
    // lock.
    const auto wordClockOut = [] {
        const auto* selector = dynamic_cast<const cWordClockOutSelector*>(FindLocal(cWordClockOutSelector::kName));
        return selector != nullptr ? selector->GetWordClockOut() : WORD_CLOCK_OUT_OFF;
    };
    Send(cWordClockOutSelector::kName, cWordClockOutSelector::WORD_CLOCK_OUT, QByteArray(1, char(WORD_CLOCK_OUT_44K1)));
    ASSERT_TRUE(WaitUnderLock([&] { return wordClockOut() == WORD_CLOCK_OUT_44K1; }));
    {
        cSyscallMessagesPollLocker pollLock;
        // The setting lies after the mix channels, whose place the reconfiguration gives back.
        const qint64 mixChannels = box.GetAudioCore()->GetMixChannelStorageOffset();
        bool after = false;
        for (const sStorageSpan& span : box.GetStorageLayout().GetSpans())
        {
            // Makes sure that the setting's block lies behind the mix channels. If it lay before
            // them, its survival would say nothing about the blocks after them.
            after = after || (span.mName == cWordClockOutSelector::kName && qint64(span.mOffset) > mixChannels);
        }
        ASSERT_TRUE(after);
    }
    // Eight mono groups, two stereo auxes, two stereo matrices, mains LRM, two PAFL buses.
    const QByteArray configuration = QByteArray::fromHex("0800000000020002030002") + QByteArray(1, '\0');
    Send(cVXIdentification::kName, cVXIdentification::SET_MIXER_CONFIGURATION, configuration);
    const cAudioCoreDM& core = *box.GetAudioCore();
    // The bus count shows that the configuration has reached the mixer; the links are waited for
    // next, so that the engine is not stopped halfway through the change.
    ASSERT_TRUE(WaitUnderLock([&] { return core.GetFPGAMixer()->GetBusCounts().mNumberOfMonoGroups == 8; }));
    ASSERT_TRUE(WaitForLinks());
    Stop();

    // From here the log speaks for the second start alone.
    mLog.Clear();
    Start();
    EXPECT_EQ(mLog.Count("another layout"), 0u) << FirstErrors();
    EXPECT_FALSE(QFile::exists(StorageFilePath() + ".old"));
    {
        cSyscallMessagesPollLocker pollLock;
        EXPECT_EQ(wordClockOut(), WORD_CLOCK_OUT_44K1) << "kept after the mix channels";
        EXPECT_EQ(mApplication->GetBox()->GetAudioCore()->GetFPGAMixer()->GetBusCounts().mNumberOfMonoGroups, 8);
    }
    EXPECT_EQ(ErrorCount(), 0u) << FirstErrors();
}

// A blank patch store lays the local outputs over the engine's own mixes: each side of a stereo mix by
// its place in its block (a stereo group and a stereo matrix start on odd buses, a stereo aux on an even
// one), and an FX send, which has no source of its own, muted without a number to force away.
TEST_F(cVXBoxTest, ABlankPatchStoreGivesEachStereoLocalOutputItsSideByItsPlaceInItsBlock)
{
    Start();
    sMixerConfigurationSettings configuration;
    // The counts are chosen for their parity: stereo blocks start at buses 1, 6 and 13. Left is
    // bus minus block start = 0, so 6 - 6 and 13 - 13 are both left, though one bus is even and
    // the other odd. Taking the side from the bus number itself would get one kind wrong.
    configuration.mNumberOfMonoGroups = 1;     // bus 0
    configuration.mNumberOfStereoGroups = 1;   // buses 1 and 2
    configuration.mNumberOfMonoFXSends = 2;    // buses 3 and 4
    configuration.mNumberOfMonoAuxes = 1;      // bus 5
    configuration.mNumberOfStereoAuxes = 1;    // buses 6 and 7
    configuration.mMainMixMode = nMixerConfig::LR;
    configuration.mStereoLRChannels = true;    // buses 8 and 9
    configuration.mNumberOfPAFLs = 1;          // buses 10 and 11
    configuration.mNumberOfMonoMatrices = 1;   // bus 12
    configuration.mNumberOfStereoMatrices = 1; // buses 13 and 14
    // The fields were set one by one, so the values derived from them are brought up to date
    // before the configuration is checked and applied.
    configuration.UpdateCache();
    ASSERT_TRUE(configuration.IsValid());
    ASSERT_TRUE(ApplyMixerConfiguration(configuration));
    // Stays -1 if no block has the mapper's name, which the check after the loop catches. The
    // offset is looked up now because the layout goes with the box.
    qint64 mapperBlock = -1;
    for (const sStorageSpan& span : mApplication->GetBox()->GetStorageLayout().GetSpans())
    {
        mapperBlock = span.mName == cChannelMapper::kName ? span.mOffset : mapperBlock;
    }
    ASSERT_GE(mapperBlock, 0);
    Stop();

    // The patch's first sentinel broken: the next start takes the default patch.
    {
        QFile file(StorageFilePath());
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.seek(mapperBlock));
        // Confirms that the offset really leads to the mapper's block before anything is
        // overwritten. Reading moves the position on by two bytes, hence the second seek.
        ASSERT_EQ(file.read(2), QByteArray("\xBB\x3C", 2));
        ASSERT_TRUE(file.seek(mapperBlock));
        ASSERT_EQ(file.write(QByteArray(2, '\0')), 2);
    }
    const cVXBox& box = Start();
    // Held to the end of the test, since the mapper and its table are read in place while the
    // engine runs.
    cSyscallMessagesPollLocker pollLock;
    const cChannelMapper& mapper = *box.GetAudioCore()->GetChannelMapper();
    // Only the patch was made blank: the mixer configuration has to come back as it was applied,
    // or the table below would describe other buses.
    ASSERT_EQ(mapper.GetMixerConfiguration(), configuration);
    const sAudioSource* outputs = mapper.GetSection(cChannelMapper::SEC_LOCAL_OUTPUTS);
    const struct
    {
        int mOutput;
        sAudioSource mSource;
    } expected[] = {
        {0, MakeAudioSource(SOURCE_MONO_GROUP, 0)},    {1, MakeAudioSource(SOURCE_STEREO_GROUP, 0)},
        {2, MakeAudioSource(SOURCE_STEREO_GROUP, 1)},  {3, MakeAudioSource(SOURCE_MUTED_CHANNEL, 0)},
        {4, MakeAudioSource(SOURCE_MUTED_CHANNEL, 0)}, {5, MakeAudioSource(SOURCE_MONO_AUX, 0)},
        {6, MakeAudioSource(SOURCE_STEREO_AUX, 0)},    {7, MakeAudioSource(SOURCE_STEREO_AUX, 1)},
        {8, MakeAudioSource(SOURCE_MAIN, 0)},          {9, MakeAudioSource(SOURCE_MAIN, 1)},
        {12, MakeAudioSource(SOURCE_MONO_MATRIX, 0)},  {13, MakeAudioSource(SOURCE_STEREO_MATRIX, 0)},
        {14, MakeAudioSource(SOURCE_STEREO_MATRIX, 1)},
    };
    // Outputs 10 and 11 lie over the PAFL buses and have no row, so nothing is said about them
    // here.
    for (const auto& row : expected)
    {
        EXPECT_EQ(outputs[row.mOutput], row.mSource) << "local output " << row.mOutput;
    }
    EXPECT_EQ(mLog.Count("Forcing Muted audio source"), 0u) << FirstErrors();
}

TEST_F(cVXBoxTest, AGraphicEQFaderThroughItsIntermediateIsComputedOnATick)
{
    Start();
    // Fader 10, counted from 0. The value is offset by 0x8000 with 256 steps to the dB: 0x8C00 -
    // 0x8000 = 0xC00 = 3072, and 3072 / 256 = 12 dB, the gain waited for below.
    Send("Graphic EQ, Mix Channel 01 - Intermediate", 0x1022 + 10, QByteArray("\x8C\x00", 2));
    ASSERT_TRUE(WaitUnderLock([&] {
        // The intermediate goes by mix number and the unit by the kind of mix: in the default
        // configuration mix 1 is the first mono group. The gain is computed on a tick after the
        // fader has arrived, so both are part of the wait.
        const auto* unit = dynamic_cast<cGraphicEQUnit*>(FindLocal("Graphic EQ, Mono Group Channel 01 "));
        return unit != nullptr && unit->GetFader(10) == 0x8C00 && unit->GetReducedGain(10) == 12.0f;
    }));
    EXPECT_EQ(ErrorCount(), 0u) << FirstErrors();
}

// The channel mapper's insert return patches assign each insert of the channel on its own: the
// insert and its intermediate report it, with the FX flag for a unit's return, and lose it again
// once the return is muted.
TEST_F(cVXBoxTest, AnInsertReturnPatchAssignsThatInsertAndItsIntermediateReportsIt)
{
    Start();
    // Builds the whole table, 96 channels of three bytes: source type, then the number with its
    // high byte first. Channel 2 with number 4 puts the type, 0 and 4 at bytes 6 to 8, and the
    // other 95 channels are muted.
    const auto returns = [](int channel, UBYTE type, UWORD number) {
        QByteArray table;
        for (int i = 0; i < 96; ++i)
        {
            const bool patched = i == channel;
            table.append(char(patched ? type : UBYTE(SOURCE_MUTED_CHANNEL)));
            table.append(char(patched ? number >> 8 : 0));
            table.append(char(patched ? number & 0xFF : 0));
        }
        return table;
    };
    const auto assigned = [](const char* name, bool internal) {
        const auto* insert = dynamic_cast<const cInsertNetObject*>(FindLocal(name));
        const auto* intermediate =
            dynamic_cast<const cInsertIntermediate*>(FindLocal(std::string(name) + " - Intermediate"));
        // The insert and its intermediate must agree, and a lookup that finds nothing counts as
        // not yet, so the wait goes on.
        return insert != nullptr && intermediate != nullptr && insert->IsAssigned() && intermediate->IsAssigned() &&
               insert->IsInternal() == internal;
    };
    const auto unassigned = [](const char* name) {
        const auto* insert = dynamic_cast<const cInsertNetObject*>(FindLocal(name));
        const auto* intermediate =
            dynamic_cast<const cInsertIntermediate*>(FindLocal(std::string(name) + " - Intermediate"));
        // Not simply the opposite of the check above: both objects must exist, so a missing insert
        // does not pass for an unassigned one.
        return insert != nullptr && intermediate != nullptr && !insert->IsAssigned() && !intermediate->IsAssigned();
    };
    const struct
    {
        const char* mCase;
        UWORD mMethod;
        const char* mInsert;
        const char* mOther;
        UBYTE mType;
        UWORD mNumber;
        bool mInternal;
    } cases[] = {
        {"insert 1 from FX unit 3", 0x1069, "Insert 1, Input Channel 03", "Insert 2, Input Channel 03",
         SOURCE_FX_RETURN, 4, true},
        {"insert 2 from FX unit 3", 0x106A, "Insert 2, Input Channel 03", "Insert 1, Input Channel 03",
         SOURCE_FX_RETURN, 4, true},
        {"insert 1 from a local socket", 0x1069, "Insert 1, Input Channel 03", "Insert 2, Input Channel 03",
         SOURCE_LOCAL_INPUT, 5, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.mCase);
        // Channel 2, counted from 0, is "Input Channel 03" in the names.
        Send(cChannelMapper::kName, c.mMethod, returns(2, c.mType, c.mNumber));
        EXPECT_TRUE(WaitUnderLock([&] { return assigned(c.mInsert, c.mInternal); }));
        EXPECT_TRUE(WaitUnderLock([&] { return unassigned(c.mOther); }));
        // Muting the return ends the assignment and also gives the next case an unassigned insert
        // to start from.
        Send(cChannelMapper::kName, c.mMethod, returns(2, SOURCE_MUTED_CHANNEL, 0));
        EXPECT_TRUE(WaitUnderLock([&] { return unassigned(c.mInsert); }));
    }
    EXPECT_EQ(ErrorCount(), 0u) << FirstErrors();
}

// ---------------------------------------------------------------- configuration changes

TEST_F(cVXBoxTest, AMixerConfigurationChangeReachesTheEngineObjects)
{
    const cVXBox& box = Start();
    // Eight mono groups, two stereo auxes, two stereo matrices, mains LRM, two PAFL buses (in the wire's order).
    const QByteArray configuration = QByteArray::fromHex("0800000000020002030002") + QByteArray(1, '\0');
    Send(cVXIdentification::kName, cVXIdentification::SET_MIXER_CONFIGURATION, configuration);
    const cAudioCoreDM& core = *box.GetAudioCore();
    // The mixer's bus count tells that the change has arrived. The links of the new objects follow
    // it, so they are waited for separately before anything is counted.
    ASSERT_TRUE(WaitUnderLock([&] { return core.GetFPGAMixer()->GetBusCounts().mNumberOfMonoGroups == 8; }));
    ASSERT_TRUE(WaitForLinks());
    cSyscallMessagesPollLocker pollLock;
    const sFPGAMixerBusCounts& counts = core.GetFPGAMixer()->GetBusCounts();
    EXPECT_EQ(counts.mNumberOfMonoAuxes, 0);
    EXPECT_EQ(counts.mNumberOfStereoAuxes, 2);
    EXPECT_EQ(counts.mNumberOfPAFLs, 2);
    EXPECT_EQ(counts.mMainMixMode, 3);
    EXPECT_EQ(core.GetMixMixerDriver()->GetMixMixer()->GetMixerConfiguration().mNumberOfStereoMatrices, 2);
    // Index 19 is "Source Select Controller 20". Looking at the last of those checked by name
    // shows that the configuration was not handed to the first ones alone.
    EXPECT_EQ(core.GetSourceSelectorController(19)->GetMixerConfiguration().mNumberOfStereoAuxes, 2);
    EXPECT_EQ(core.GetChannelMapper()->GetMixerConfiguration().mNumberOfMonoGroups, 8);
    // The follow-pan settings hold one entry per stereo aux and stereo matrix.
    const cFollowPanSettings* followPan = dynamic_cast<const cFollowPanSettings*>(FindLocal("Follow Pan Settings"));
    ASSERT_NE(followPan, nullptr);
    // Two stereo auxes and two stereo matrices make four entries.
    EXPECT_EQ(followPan->GetSettings().size(), 4u);
    // The mix layout is the new one, with the links of its stereo mixes.
    EXPECT_NE(FindLocal("Parametric EQ, Stereo Aux Channel 02 Right"), nullptr);
    EXPECT_NE(FindLocal("Delay, Mix Channel 09 - Intermediate"), nullptr);
    // The eight mono groups take mixes 0 to 7, so mix 8 is the left side of the first stereo aux.
    // Object names that count mixes from 1 call it "Mix Channel 09".
    EXPECT_STREQ(core.GetSendSourceSelectDriver(8)->GetSendSourceSelect()->GetName(),
                 "Send Source Select, Stereo Aux 01 Left");
    // The new configuration has no mono auxes, so an object named after one would be a leftover of
    // the old layout.
    EXPECT_EQ(FindLocal("Mix Delay, Mono Aux Channel 01 "), nullptr);
    // The right attenuator and the engine's two channel selectors.
    EXPECT_EQ(FindLocal("Digital Attenuator, Stereo Aux Channel 01 Left")->GetNumberOfInformListItems(0x1000), 3);
    EXPECT_EQ(mLog.Count("Can't find"), 0u) << FirstErrors();
    EXPECT_EQ(ErrorCount(), 0u) << FirstErrors();
}

// Joins inputs 5 and 6 and parts them again. The stereo image's intermediate exists only while
// they are a pair, so its coming and going tells when each change has been carried out.
TEST_F(cVXBoxTest, AStereoPairIsBuiltAndPartedWithItsIntermediatesAndLinks)
{
    Start();
    // Made before the message is sent, so that no call caused by the change is missed.
    cProcessingCallRecorder calls;
    QByteArray flags(48, '\0');
    // One flag for each two inputs, 48 for 96 channels. Flag 2 joins the inputs with index 4 and
    // 5, which the names call 05 and 06.
    flags[2] = 1;
    Send(cVXIdentification::kName, cVXIdentification::SET_INPUT_STEREO_CONFIGURATION, flags + QByteArray(1, '\0'));
    ASSERT_TRUE(WaitUnderLock([] { return FindLocal("Stereo Image Input Channel 05 - Intermediate") != nullptr; }));
    ASSERT_TRUE(WaitForLinks());
    {
        cSyscallMessagesPollLocker pollLock;
        // A pair is worked through the left channel's intermediate, so the right channel's goes
        // and the left one's stays.
        EXPECT_EQ(FindLocal("Parametric EQ, Input Channel 06 - Intermediate"), nullptr);
        EXPECT_NE(FindLocal("Parametric EQ, Input Channel 05 - Intermediate"), nullptr);
        EXPECT_EQ(FindLocal("Digital Attenuator Input Channel 05")->GetNumberOfInformListItems(0x1002), 1);
        EXPECT_EQ(FindLocal("Processing Ordering Select, Input Channel 05")->GetNumberOfInformListItems(0x1000), 1);
        // The right attenuator stops informing others while it belongs to a pair, and has to start
        // again when the pair parts.
        EXPECT_FALSE(dynamic_cast<cAudioObject*>(FindLocal("Digital Attenuator Input Channel 06"))->mInformOthersEnabled);
    }
    // The new pair starts from its defaults.
    const std::vector<std::string> reset = calls.GetObjectsCalled(PROCESSING_CALL_DEFAULTS);
    EXPECT_NE(std::find(reset.begin(), reset.end(), "Parametric EQ, Input Channel 06"), reset.end());
    // Input 7 lies just outside the pair and must not be reset with it.
    EXPECT_EQ(std::find(reset.begin(), reset.end(), "Parametric EQ, Input Channel 07"), reset.end());

    // The resets made on joining are dropped, so the list checked at the end holds only what
    // parting calls.
    calls.Clear();
    Send(cVXIdentification::kName, cVXIdentification::SET_INPUT_STEREO_CONFIGURATION,
         QByteArray(48, '\0') + QByteArray(1, '\0'));
    ASSERT_TRUE(WaitUnderLock([] { return FindLocal("Stereo Image Input Channel 05 - Intermediate") == nullptr; }));
    ASSERT_TRUE(WaitForLinks());
    {
        cSyscallMessagesPollLocker pollLock;
        EXPECT_NE(FindLocal("Parametric EQ, Input Channel 06 - Intermediate"), nullptr);
        // The link counted as 1 while the inputs were joined has to be gone again, not merely left
        // without effect.
        EXPECT_EQ(FindLocal("Digital Attenuator Input Channel 05")->GetNumberOfInformListItems(0x1002), 0);
        EXPECT_EQ(FindLocal("Processing Ordering Select, Input Channel 05")->GetNumberOfInformListItems(0x1000), 0);
        EXPECT_TRUE(dynamic_cast<cAudioObject*>(FindLocal("Digital Attenuator Input Channel 06"))->mInformOthersEnabled);
    }
    // A pair that parts keeps its settings; only its side-chain sources go back to the channels themselves.
    EXPECT_EQ(calls.GetObjectsCalled(PROCESSING_CALL_DEFAULTS),
              (std::vector<std::string>{
                  "Gate side chain source, Input Channel 05", "Compressor side chain source, Input Channel 05",
                  "Gate side chain source, Input Channel 06", "Compressor side chain source, Input Channel 06"}));
    EXPECT_EQ(mLog.Count("Can't find"), 0u) << FirstErrors();
    EXPECT_EQ(ErrorCount(), 0u) << FirstErrors();
}
// A new pair's preamp options go back to the preamp, and its right EQ follows the left through the pair's
// intermediate.
TEST_F(cVXBoxTest, ANewStereoPairClearsItsPreampOptionsAndItsRightEQFollowsTheLeft)
{
    const cVXBox& box = Start();
    const cPreAmpOptionManager& options = *box.GetAudioCore()->GetPreAmpOptionManager();
    // Inputs 4 and 5 become the pair. Input 7 stays single and shows that only the pair's options
    // are cleared.
    for (UWORD input : {4, 5, 7})
    {
        Send(cPreAmpOptionManager::kName, UWORD(0x1000 + input), QByteArray(1, '\1'));
    }
    // Waits for the input sent last, by which time the two sent before it have their options too.
    ASSERT_TRUE(WaitUnderLock([&] { return options.GetInputPreAmpTrimOnSurface(7); }));
    QByteArray flags(48, '\0');
    flags[2] = 1;
    Send(cVXIdentification::kName, cVXIdentification::SET_INPUT_STEREO_CONFIGURATION, flags + QByteArray(1, '\0'));
    ASSERT_TRUE(WaitUnderLock([] { return FindLocal("Stereo Image Input Channel 05 - Intermediate") != nullptr; }));
    ASSERT_TRUE(WaitForLinks());
    {
        cSyscallMessagesPollLocker pollLock;
        EXPECT_FALSE(options.GetInputPreAmpTrimOnSurface(4));
        EXPECT_FALSE(options.GetInputPreAmpTrimOnSurface(5));
        EXPECT_TRUE(options.GetInputPreAmpTrimOnSurface(7));
    }
    // Band 1's frequency on the pair's intermediate (0x1002 + 2 * 4 + 1).
    Send("Parametric EQ, Input Channel 05 - Intermediate", 0x100B, QByteArray::fromHex("8000"));
    const auto unit = [](const char* name) { return dynamic_cast<cParametricEQUnit*>(FindLocal(name)); };
    ASSERT_TRUE(WaitUnderLock([&] {
        // The frequency alone is not enough: the coefficients are computed from it afterwards, so
        // the wait also asks for the first one to agree between the two units.
        return unit("Parametric EQ, Input Channel 06")->GetFrequency(1) == 0x8000 &&
               unit("Parametric EQ, Input Channel 06")->GetCoefficient(1, 0) ==
                   unit("Parametric EQ, Input Channel 05")->GetCoefficient(1, 0);
    }));
    cSyscallMessagesPollLocker pollLock;
    for (UBYTE word = 0; word < 5; ++word)
    {
        EXPECT_EQ(unit("Parametric EQ, Input Channel 06")->GetCoefficient(1, word),
                  unit("Parametric EQ, Input Channel 05")->GetCoefficient(1, word));
    }
    EXPECT_EQ(unit("Parametric EQ, Input Channel 05")->GetFrequency(1), 0x8000);
    EXPECT_EQ(mLog.Count("Can't find"), 0u) << FirstErrors();
    EXPECT_EQ(ErrorCount(), 0u) << FirstErrors();
}
// A new stereo pair's right gate takes the left one's settings, the pair keeps one gate intermediate, and what
// a control sets through it reaches both gates.
TEST_F(cVXBoxTest, ANewStereoPairsGatesFollowTheLeftThroughOneIntermediate)
{
    Start();
    ASSERT_TRUE(WaitForLinks());
    const auto gate = [](const char* name) { return dynamic_cast<cGate*>(FindLocal(name)); };
    // Sent while the inputs are still single, so only the left gate changes. The value is offset
    // by 0x8000: 0x8400 arrives as a depth of 0x400. The right gate can get it only by the
    // pairing.
    Send("Gate, Input Channel 05 - Intermediate", 0x1006, QByteArray::fromHex("8400"));
    ASSERT_TRUE(WaitUnderLock([&] { return gate("Gate, Input Channel 05")->GetSettings().mDepth == 0x400; }));
    QByteArray flags(48, '\0');
    flags[2] = 1;
    Send(cVXIdentification::kName, cVXIdentification::SET_INPUT_STEREO_CONFIGURATION, flags + QByteArray(1, '\0'));
    ASSERT_TRUE(WaitUnderLock([] { return FindLocal("Stereo Image Input Channel 05 - Intermediate") != nullptr; }));
    ASSERT_TRUE(WaitForLinks());
    {
        cSyscallMessagesPollLocker pollLock;
        EXPECT_EQ(FindLocal("Gate, Input Channel 06 - Intermediate"), nullptr);
        EXPECT_TRUE(gate("Gate, Input Channel 06")->IsFollower());
        // The settings are compared as a whole, so the right gate has to take over all that this
        // comparison covers and not just the depth set above.
        EXPECT_EQ(gate("Gate, Input Channel 06")->GetSettings(), gate("Gate, Input Channel 05")->GetSettings());
    }
    Send("Gate, Input Channel 05 - Intermediate", 0x1009, QByteArray(1, '\1'));
    // The wait is on the right gate, the one without an intermediate of its own; the left one is
    // checked after it.
    ASSERT_TRUE(WaitUnderLock([&] { return gate("Gate, Input Channel 06")->GetSettings().mIn; }));
    cSyscallMessagesPollLocker pollLock;
    EXPECT_TRUE(gate("Gate, Input Channel 05")->GetSettings().mIn);
    EXPECT_EQ(mLog.Count("Can't find"), 0u) << FirstErrors();
    EXPECT_EQ(ErrorCount(), 0u) << FirstErrors();
}
// Which mix is stereo depends on the default configuration, so the test looks for the first
// intermediate with two units and takes the names from it, without a fixed mix number.
TEST_F(cVXBoxTest, AStereoMixsRightEQFollowsTheLeftThroughTheMixsIntermediate)
{
    const cVXBox& box = Start();
    ASSERT_TRUE(WaitForLinks());
    std::string intermediate;
    std::string left;
    std::string right;
    {
        cSyscallMessagesPollLocker pollLock;
        for (UBYTE mix = 0; mix < cAudioCoreDM::kNumberOfMixes && intermediate.empty(); ++mix)
        {
            // The intermediates come back as a general type, so the cast both gives access to the
            // EQ's own methods and turns an absent one into null.
            const auto* eq = dynamic_cast<const cParametricEQIntermediate*>(
                box.GetAudioCore()->GetMixIntermediate(cAudioCoreDM::MIX_PARAMETRIC_EQ, mix));
            if (eq != nullptr && eq->HasSecondObject())
            {
                // Copied into strings, because the names are still used after the lock is
                // released, when the objects may no longer be read directly.
                intermediate = eq->GetName();
                left = eq->GetObjectName();
                right = eq->GetSecondObjectName();
            }
        }
    }
    ASSERT_FALSE(intermediate.empty()) << "the default configuration has a stereo mix";
    // Band 3's gain (0x1002 + 4 + 3) and type (0x1002 + 16 + 3): a +4 dB high shelf.
    Send(intermediate.c_str(), 0x1015, QByteArray(1, char(nPEQ::HFSHELF)));
    // 0x8400 - 0x8000 = 0x400 = 1024, and at 256 steps to the dB that is +4 dB. The units keep the
    // value without the offset, hence 0x400 in the wait below.
    Send(intermediate.c_str(), 0x1009, QByteArray::fromHex("8400"));
    const auto unit = [](const std::string& name) { return dynamic_cast<cParametricEQUnit*>(FindLocal(name.c_str())); };
    ASSERT_TRUE(WaitUnderLock([&] {
        return unit(left)->GetGain(3) == 0x400 && unit(right)->GetGain(3) == 0x400 &&
               unit(right)->GetCoefficient(3, 0) == unit(left)->GetCoefficient(3, 0);
    }));
    cSyscallMessagesPollLocker pollLock;
    EXPECT_EQ(unit(right)->GetType(3), nPEQ::HFSHELF);
    // The wait compared word 0 only; here all five words of the band must agree between left and
    // right.
    for (UBYTE word = 0; word < 5; ++word)
    {
        EXPECT_EQ(unit(right)->GetCoefficient(3, word), unit(left)->GetCoefficient(3, word));
    }
    EXPECT_EQ(ErrorCount(), 0u) << FirstErrors();
}
} // namespace
