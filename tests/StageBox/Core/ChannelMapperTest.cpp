// The channel mapper on its own over a real storage file: the router's map
// layout, how each kind of source becomes a router entry, the default patch,
// patch messages and answers, the routing routines, side chains, the FX unit
// flags, input gains and the hardware driver's cycle.
#include "Common/KessrinStatusManager.h"
#include "Common/Misc/CoeffLookup.h"
#include "Common/Qt/NonVolatileStorageManager.h"
#include "Common/StageBox/StageBoxSceneSafesOrRecallFilter.h"
#include "Common/USBManager.h"
#include "JVNet/Core/SystemBuilder.h"
#include "StageBox/Core/ChannelMapper.h"
#include "StageBox/Core/ChannelMapperUSBDriver.h"
#include "tests/Support/FakeDeviceStream.h"
#include "tests/Support/JVNetFixture.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using RouterStructures::sChannelMap;

namespace
{
// Method number of output 0's polarity. The polarity test adds the output's own index, so 0x1000 +
// 5 switches output 5.
constexpr UWORD kParameter = 0x1000;

// Packs each source into three bytes: type, then the number with its high byte first. Type 1 with
// number 300 (0x012C) becomes 01 01 2C. A list of 96 sources is therefore 288 bytes, the figure
// behind the payload sizes further down.
QByteArray Wire(const std::vector<sAudioSource>& sources)
{
    QByteArray bytes;
    for (const sAudioSource& source : sources)
    {
        bytes.append(char(source.mSourceType));
        bytes.append(char(source.mSourceNumber >> 8));
        bytes.append(char(source.mSourceNumber & 0xFF));
    }
    return bytes;
}

std::vector<sAudioSource> Muted(size_t count)
{
    return std::vector<sAudioSource>(count, MakeAudioSource(SOURCE_MUTED_CHANNEL, 0));
}

// Mono groups 0, stereo groups 2, mono FX 2, stereo FX 2, mono auxes 4, stereo auxes 2, mono
// matrices 2, stereo matrices 1, two PAFL buses, mains LR.
sMixerConfigurationSettings Configuration(UBYTE monoGroups)
{
    // The order of the counts decides the bus numbers. With no mono groups the two stereo groups
    // start at bus 0, and stereo group 1 sits on buses 2 and 3. One mono group moves them, and the
    // stereo auxes after them, up by one, which the reconfiguration test relies on.
    sMixerConfigurationSettings configuration;
    configuration.mNumberOfMonoGroups = monoGroups;
    configuration.mNumberOfStereoGroups = 2;
    configuration.mNumberOfMonoFXSends = 2;
    configuration.mNumberOfStereoFXSends = 2;
    configuration.mNumberOfMonoAuxes = 4;
    configuration.mNumberOfStereoAuxes = 2;
    configuration.mNumberOfMonoMatrices = 2;
    configuration.mNumberOfStereoMatrices = 1;
    configuration.mNumberOfPAFLs = 2;
    configuration.mMainMixMode = nMixerConfig::LR;
    configuration.UpdateCache();
    return configuration;
}

// An expander status manager whose PZ presence a test sets.
class cPZStatus : public cKessrinStatusManager
{
public:
    explicit cPZStatus(const char* name)
        : cKessrinStatusManager(nullptr, KESSRIN_LOCATION_ULVRIN_PORT, name, kNumberOfParameters)
    {
    }
    // Both answers come straight from the fields below, so a test changes the expander's state by
    // assignment, without any device or message. The two are independent: setting mPZ does not
    // make mAny true.
    bool GetIsPZPresent() const override { return mPZ; }
    bool AreAnyKessrinDevicesPresent() const override { return mAny; }
    bool mPZ = false;
    bool mAny = false;
};

// A registry with its system builder, messages delivered on the test's thread.
class ChannelMapper : public ::testing::Test
{
protected:
    // The two halves are separate so that a derived fixture can create objects after the message
    // system has started and before the driver is given pointers to them.
    void SetUp() override
    {
        StartRegistry();
        Start();
    }
    void StartRegistry()
    {
        QStandardPaths::setTestModeEnabled(true);
        // Every object that sends or receives needs the message system, so it starts before the
        // peer, the storage and the driver are made, and TearDown ends it after they are gone.
        InitialiseSyscall(cConnectionTerminatedBehaviourDelegate::GIVE_UP_LINKS_TO_ENDED_UNIT, true);
        gRegistryRouter->SetSyscallPollCanRun(true);
        ASSERT_TRUE(mFolder.isValid());
        mPeer = std::make_unique<cRecordingObject>("Patching Page", 0);
        mPeer->mPassToBase = false;
    }
    // Nothing sent is handled until this poll, and the handlers then run on the calling thread.
    // Send and Subscribe poll for themselves; code that sends through another object, or calls the
    // mapper directly and expects informs, has to call this before it looks at what arrived.
    static void DeliverAll() { gRegistryRouter->SyscallPoll(); }
    void TearDown() override
    {
        // The driver goes first because it was built on the storage, the expander status managers
        // and the filter. The message system ends last, when no object made on it is left. mMapper
        // belongs to the driver and must not be used from here on.
        mDriver.reset();
        mStorage.reset();
        mPeer.reset();
        mPortB[0].reset();
        mPZ.reset();
        UninitialiseSyscall();
    }
    void Start()
    {
        mStorage = std::make_unique<cNonVolatileStorageManager>(mFolder.filePath("EngineNV.dat"), 0x40000, false, true);
        // Only the first port B slot can have a status manager here; the second is null in each
        // fixture. In the plain fixture mPZ and mPortB[0] are null as well, so the driver is built
        // with no expander status at all.
        cKessrinStatusManager* portB[2] = {mPortB[0].get(), nullptr};
        mDriver = std::make_unique<cChannelMapperUSBDriver>(&mManager, *mStorage, nullptr, mPZ.get(), portB, mFilter);
        // The mapper is owned by the driver, so this pointer has to be taken again each time a
        // driver is built. The poll after it delivers whatever the construction queued, and tests
        // begin with an empty queue.
        mMapper = mDriver->GetChannelMapper();
        DeliverAll();
    }
    void Restart()
    {
        // Driver before storage, since the driver holds the storage by reference. Start then opens
        // the same file, so what the old mapper stored is what the new one loads. Pointers got
        // from the old mapper, such as a section or the polarity object, are stale afterwards.
        mDriver.reset();
        mStorage.reset();
        Start();
    }
    // A configuration and a cycle that takes every flag, so that a test sees only its own changes.
    void Configure(const sMixerConfigurationSettings& configuration)
    {
        mMapper->NewMixerConfiguration(configuration);
        // Clears the flags of the map and of the gain table and returns how many entries it took.
        // Tests use it both as a reset and as a count: one changed gain gives 2, for the entry and
        // its negation.
        mMapper->TakeDirtyEntries();
    }
    // Elements count from the port's own first index. PORT_INPUT_PROCESSOR starts at 22, so its
    // element 128 + 20 is map index 170.
    sChannelMap Entry(UBYTE port, UWORD element) const
    {
        return mMapper->GetChannelMap(UWORD(cChannelMapper::GetChannelMapIndex(port) + element));
    }
    // The message goes out in the peer's name, and a patch is not passed back to its sender. A
    // test that wants to see a patch passed on therefore subscribes the peer and sends from a
    // second object.
    void Send(UWORD method, const QByteArray& data)
    {
        mPeer->Send(kLocalConnection, mMapper->GetHandle(), method, data);
        DeliverAll();
    }
    // Subscribing is itself answered with the present value, so one message of this method arrives
    // here. Tests that count later messages clear mReceived after subscribing; those that do not
    // clear it look at back(), the newest.
    void Subscribe(UWORD method)
    {
        mMapper->AddObjectToInformList(kLocalConnection, mPeer->GetHandle(), method, method, 0, 1, false);
        DeliverAll();
    }
    // Returns copies in order of arrival, so later messages do not change a result already taken,
    // and clearing mReceived does not empty it.
    std::vector<sReceivedMessage> Received(UWORD method) const
    {
        std::vector<sReceivedMessage> found;
        for (const sReceivedMessage& message : mPeer->mReceived)
        {
            if (message.mMethod == method)
            {
                found.push_back(message);
            }
        }
        return found;
    }

    QTemporaryDir mFolder;
    cUSBManager mManager{"/dev/jv_mix_rack", "Version 1.2"};
    // The driver is given this object by reference, so a test can set an engine safe long after
    // construction and the next store update follows it.
    cStageBoxSceneSafesOrRecallFilter mFilter;
    std::unique_ptr<cPZStatus> mPZ;
    // Left null by the plain fixture and filled by the expander fixture before Start.
    std::unique_ptr<cPZStatus> mPortB[1];
    std::unique_ptr<cNonVolatileStorageManager> mStorage;
    std::unique_ptr<cChannelMapperUSBDriver> mDriver;
    std::unique_ptr<cRecordingObject> mPeer;
    // Not owned: set by Start and valid until the driver is reset.
    cChannelMapper* mMapper = nullptr;
};

// Compares source port, element, coefficient and mute. mInvert is not compared, but inversion
// still shows in the coefficient: an even index is the plain gain and the next odd one its
// negation, so local input 2 gives 6 and, inverted, 7.
void ExpectEntry(const sChannelMap& entry, UBYTE port, UWORD element, UWORD coefficient, bool mute,
                 const std::string& what)
{
    EXPECT_EQ(entry.mSourcePort, port) << what;
    EXPECT_EQ(entry.mSourceElement, element) << what;
    EXPECT_EQ(entry.mCoefficientIndex, coefficient) << what;
    EXPECT_EQ(entry.mMute != 0, mute) << what;
}
} // namespace

// ---------------------------------------------------------------- the map's layout

TEST_F(ChannelMapper, FindsEachPortsFirstMapIndexAndTracesAPortItLacks)
{
    // The ports lie in the map in this order, not by number, and each index is the sum of the
    // sizes before it. Port 13 has 18 entries, port 4 has 4, so port 1 starts at 22; its 1024
    // entries put port 0 at 1046. Port 14 is last, and 2918 + 256 gives 3174 entries in all.
    const struct
    {
        UBYTE mPort;
        UWORD mIndex;
    } kCases[] = {{13, 0},    {4, 18},    {1, 22},    {0, 1046},  {2, 1702},  {3, 2086},  {6, 2342},
                  {7, 2470},  {9, 2598},  {12, 2726}, {8, 2822},  {10, 2854}, {14, 2918}};
    for (const auto& testCase : kCases)
    {
        EXPECT_EQ(cChannelMapper::GetChannelMapIndex(testCase.mPort), testCase.mIndex) << int(testCase.mPort);
    }
    // These ports have no destinations in the map. Port 5, for one, holds the console inputs and
    // appears only as a source. The answer is 3174, one past the last entry, so it must not be
    // used as an index.
    for (UBYTE port : {5, 11, 15})
    {
        const std::string traces = CaptureJVNetTraces([&] { EXPECT_EQ(cChannelMapper::GetChannelMapIndex(port), 3174); });
        EXPECT_NE(traces.find("ChannelMapperPort- " + std::to_string(port) + ", Not found!"), std::string::npos);
    }
    // A router address is 0x8000 + port * 2048 + an offset. Map index 0 belongs to port 13, which
    // gives 0x8000 + 0x6800 = 0xE800, and index 22 is port 1's first, 0x8800.
    EXPECT_EQ(mMapper->GetRouterAddress(0), 0xE800);
    EXPECT_EQ(mMapper->GetRouterAddress(22), 0x8800);
    // Index 1430 is port 0's element 384 (1430 - 1046) and still sits at offset 384. The next
    // element is four addresses further on, at 388, so in this part of port 0 the offset is no
    // longer the element number.
    EXPECT_EQ(mMapper->GetRouterAddress(1430), 0x8180);
    EXPECT_EQ(mMapper->GetRouterAddress(1431), 0x8184);
    EXPECT_EQ(mMapper->GetRouterAddress(3173), 0x8000 + 14 * 2048 + 255);
    // An index past the end has no router address and gives 0.
    EXPECT_EQ(mMapper->GetRouterAddress(3174), 0);
}

// ---------------------------------------------------------------- translating sources

TEST_F(ChannelMapper, TurnsEachKindOfSourceIntoItsRouterEntry)
{
    Configure(Configuration(0));
    const sMixerConfigurationSettings& configuration = mMapper->GetMixerConfiguration();
    // Mix numbers depend on the configuration just set, so they are asked for rather than written
    // as constants. A stereo mix gives the number of its left leg; the right leg is the bus after
    // it.
    const UBYTE stereoGroup1 = configuration.GetNumberOfMixChannel(STEREO_GROUP_CHANNEL, 1);
    const UBYTE fxSend3 = configuration.GetNumberOfMixChannel(configuration.GetChannelStripKeyFromFXNumber(3));
    const UBYTE pafl1 = configuration.GetNumberOfMixChannel(STEREO_PAFL_CHANNEL, 1);
    // mLeg is 0 for the left and 1 for the right leg of the destination. A null mTrace means that
    // no trace is looked for, not that none may appear.
    struct sCase
    {
        const char* mWhat;
        sAudioSource mSource;
        UBYTE mLeg;
        bool mInvert;
        UBYTE mPort;
        UWORD mElement;
        UWORD mCoefficient;
        bool mMute;
        const char* mTrace;
    };
    // Gain pairs follow the two fixed entries 0 and 1. Local inputs 0 to 11 start at 2, PZ inputs
    // at 26, I/O module 1 at 282 and module 2 at 538. Local input 7 gives 2 + 2 * 7 = 16, or 17
    // inverted, and PZ input 5 gives 36. Local inputs from 6 up also skip two elements, so 7 sits
    // at element 9. Stereo sources are numbered by leg: 2 with leg 1 is number 3, the right leg of
    // stereo group 1.
    const sCase kCases[] = {
        {"local input 7", MakeAudioSource(0, 7), 0, false, 5, 9, 16, false, nullptr},
        {"local input 7 inverted", MakeAudioSource(0, 7), 0, true, 5, 9, 17, false, nullptr},
        {"local input 13", MakeAudioSource(0, 13), 0, false, 13, 1, 0, false, nullptr},
        {"I/O module 1 input 5", MakeAudioSource(1, 5), 0, false, 6, 5, 292, false, nullptr},
        {"I/O module 2 input 127", MakeAudioSource(2, 127), 0, true, 7, 127, 793, false, nullptr},
        {"PZ input 5", MakeAudioSource(3, 5), 0, false, 9, 5, 36, false, nullptr},
        {"input tap 3", MakeAudioSource(7, 3), 0, false, 1, 643, 0, false, nullptr},
        {"stereo group 1 right leg", MakeAudioSource(10, 2), 1, false, 2, UWORD(384 + stereoGroup1 + 1), 0, false,
         nullptr},
        {"PAFL 3", MakeAudioSource(16, 3), 0, false, 10, 25, 0, false, nullptr},
        {"PAFL bus 1 right leg", MakeAudioSource(41, 3), 0, false, 2, UWORD(384 + pafl1 + 1), 0, false, nullptr},
        {"a third PAFL bus, which is not there", MakeAudioSource(16, 4), 0, false, 15, 0, 0, true, nullptr},
        {"muted with a number", MakeAudioSource(17, 5), 0, false, 15, 0, 0, true,
         "Forcing Muted audio source to 0 from 5"},
        {"signal generator 2 on the right leg", MakeAudioSource(38, 2), 1, false, 10, 2, 0, false, nullptr},
        {"FX send 3 right leg", MakeAudioSource(26, 3), 1, false, 0, UWORD(fxSend3 + 1), 0, false, nullptr},
        {"IEM 2 right leg", MakeAudioSource(30, 5), 0, false, 10, 50, 0, false, nullptr},
        {"type 8", MakeAudioSource(8, 0), 0, false, 15, 0, 0, true, "Audio Source Type NYI - 8"},
        {"type 31", MakeAudioSource(31, 0), 0, false, 15, 0, 0, true, "SOURCE_FPGA_SIG_GEN No longer available"},
        {"type 200", MakeAudioSource(200, 0), 0, true, 15, 0, 1, true, nullptr},
        {"mono group with no mono groups", MakeAudioSource(9, 0), 0, false, 15, 0, 0, true, nullptr},
    };
    // Port 14 entry 0 is nobody's: a scratch destination.
    const UWORD scratch = cChannelMapper::GetChannelMapIndex(PORT_MOD_MINI_IO_PORT);
    for (const sCase& testCase : kCases)
    {
        // All cases share one destination, so each overwrites what the one before it left there. A
        // source that cannot be routed must still write the silent, muted entry; otherwise the
        // previous case's values would show.
        const std::string traces = CaptureJVNetTraces(
            [&] { mMapper->ConfigurePatchBay(testCase.mSource, scratch, testCase.mLeg, testCase.mInvert); });
        ExpectEntry(mMapper->GetChannelMap(scratch), testCase.mPort, testCase.mElement, testCase.mCoefficient,
                    testCase.mMute, testCase.mWhat);
        if (testCase.mTrace != nullptr)
        {
            EXPECT_NE(traces.find(testCase.mTrace), std::string::npos) << testCase.mWhat << ": " << traces;
        }
    }
}

// A number outside its kind's range is treated differently from an unknown kind: it is traced and
// the entry keeps its old source, where an unknown kind gives silence.
TEST_F(ChannelMapper, LeavesTheEntryAsItWasForASourceBeyondItsRange)
{
    const UWORD scratch = cChannelMapper::GetChannelMapIndex(PORT_MOD_MINI_IO_PORT);
    // A known starting value, port 8 element 7, which none of the cases below could produce. After
    // each refused source the entry must still read exactly that.
    mMapper->ConfigurePatchBay(MakeAudioSource(SOURCE_FX_RETURN, 7), scratch, 0, false);
    const struct
    {
        sAudioSource mSource;
        UBYTE mLeg;
        const char* mTrace;
    } kCases[] = {
        {MakeAudioSource(SOURCE_FX_RETURN, 128), 0,
         "AudioSource.mSourceType = 25, InputSource.mPortNumber = 8, AudioSource.mSourceNumber = 128, "
         "InputSource.mNumberOfElements = 128"},
        {MakeAudioSource(SOURCE_LOCAL_INPUT, 14), 0, "AudioSource.mSourceNumber = 14"},
        {MakeAudioSource(SOURCE_IEM, 16), 0, "AudioSource.mSourceType = 30"},
        {MakeAudioSource(SOURCE_INPUT_DIRECT_OUT, 0xFFFF), 0, "AudioSource.mSourceType = 4"},
        // The right leg of the last number does not wrap round to number 0.
        {MakeAudioSource(SOURCE_FX_RETURN, 0xFFFF), 1, "AudioSource.mSourceNumber = 65536"},
    };
    for (const auto& testCase : kCases)
    {
        const std::string traces = CaptureJVNetTraces(
            [&] { mMapper->ConfigurePatchBay(testCase.mSource, scratch, testCase.mLeg, false); });
        EXPECT_NE(traces.find(testCase.mTrace), std::string::npos) << traces;
        ExpectEntry(mMapper->GetChannelMap(scratch), 8, 7, 0, false, testCase.mTrace);
    }
}

TEST_F(ChannelMapper, WritesAnEntryAndItsFlagsOnlyWhenAValueChanges)
{
    // The comparison is with the entry's present content, so patching the same source twice costs
    // the driver nothing.
    const UWORD scratch = cChannelMapper::GetChannelMapIndex(PORT_MOD_MINI_IO_PORT);
    mMapper->ConfigurePatchBay(MakeAudioSource(SOURCE_LOCAL_INPUT, 3), scratch, 0, false);
    ASSERT_TRUE(mMapper->IsChannelMapDirty());
    mMapper->TakeDirtyEntries();
    mMapper->ConfigurePatchBay(MakeAudioSource(SOURCE_LOCAL_INPUT, 3), scratch, 0, false);
    EXPECT_FALSE(mMapper->IsChannelMapDirty());
    EXPECT_EQ(mMapper->CountDirtyMapEntries(), 0);
    // Only the inversion differs, which moves the coefficient from 8 to 9. That is enough to mark
    // the entry, and it counts as one entry.
    mMapper->ConfigurePatchBay(MakeAudioSource(SOURCE_LOCAL_INPUT, 3), scratch, 0, true);
    EXPECT_TRUE(mMapper->IsChannelMapDirty());
    EXPECT_EQ(mMapper->CountDirtyMapEntries(), 1);
    EXPECT_TRUE(mMapper->GetChannelMap(scratch).mDirty);
}

// ---------------------------------------------------------------- default patch and storage

TEST_F(ChannelMapper, StartsFromTheDefaultPatchOnBlankStorage)
{
    // The default patch repeats the fourteen local inputs over the patchable channels, so channel
    // 20 takes 20 mod 14 = 6. Channels from 64 up are muted. The rack's 32 inputs go in pairs to
    // the FX units, so inputs 6 and 7 both take FX send 3.
    const sAudioSource* inputs = mMapper->GetSection(cChannelMapper::SEC_INPUT_CHANNELS);
    EXPECT_EQ(inputs[20], MakeAudioSource(SOURCE_LOCAL_INPUT, 6));
    EXPECT_EQ(inputs[70], MakeAudioSource(SOURCE_MUTED_CHANNEL, 0));
    const sAudioSource* rack = mMapper->GetSection(cChannelMapper::SEC_RACK);
    EXPECT_EQ(rack[6], MakeAudioSource(SOURCE_FX_SEND, 3));
    EXPECT_EQ(rack[7], MakeAudioSource(SOURCE_FX_SEND, 3));
    EXPECT_EQ(mMapper->GetSection(cChannelMapper::SEC_VIRTUAL_OUTPUTS)[127],
              MakeAudioSource(SOURCE_VIRTUAL_SOUND_CHECK_INPUT, 127));
    // Input channel 20 hears local input 6, a console socket, with its own gain pair.
    ExpectEntry(Entry(PORT_INPUT_PROCESSOR, 128 + 20), 5, 8, 14, false, "input channel 20");
    ExpectEntry(Entry(PORT_INPUT_PROCESSOR, 128 + 70), 15, 0, 0, true, "input channel 70");
    // The fixed wiring: mixer feeds, mix channel inputs and the delays.
    ExpectEntry(Entry(PORT_MIXER, 5 * 4 + 2), 1, 640 + 5, 0, false, "input 5 third mix feed");
    ExpectEntry(Entry(PORT_MIXER, 386), 1, 352, 0, false, "third input listen point");
    ExpectEntry(Entry(PORT_MIXER, 423), 8, 35, 0, false, "FX output 35");
    ExpectEntry(Entry(PORT_MIXER, 424 + 55 * 4 + 3), 2, 320 + 55, 0, false, "mix 55 fourth feed");
    ExpectEntry(Entry(PORT_MIXER, 655), 12, 224, 0, false, "last dynamics listen point");
    ExpectEntry(Entry(PORT_MIX_PROCESSOR, 128 + 9), 0, 9, 0, false, "mix channel 9 input");
    ExpectEntry(Entry(PORT_DELAY_UNIT, 95), 1, 128 + 95, 0, false, "input 95 into the delays");
    ExpectEntry(Entry(PORT_INPUT_PROCESSOR, 95), 3, 95, 0, false, "input 95 from the delays");
    // Mixes from 32 up use the delay elements from 192, in both directions. Mix 55 goes in at 192
    // + 55 - 32 = 215, and mix 40 comes back from 192 + 40 - 32 = 200.
    ExpectEntry(Entry(PORT_DELAY_UNIT, 192 + 55 - 32), 2, 55, 0, false, "mix 55 into the delays");
    ExpectEntry(Entry(PORT_MIX_PROCESSOR, 40), 3, 200, 0, false, "mix 40 from the delays");
    // The gain table: unity, its negation and every input's pair at unity, all waiting for the driver.
    EXPECT_EQ(mMapper->GetGainCoefficient(0), cChannelMapper::kUnityCoefficient);
    // As a signed 32-bit value 0xF8000000 is -0x08000000, the negation of unity. Sources without a
    // gain of their own use entry 0, or this one when inverted.
    EXPECT_EQ(mMapper->GetGainCoefficient(1), SLONG(0xF8000000));
    EXPECT_EQ(mMapper->GetGainCoefficient(793), cChannelMapper::kUnityCoefficient);
}

TEST_F(ChannelMapper, KeepsItsPatchOverARestartAndFallsBackToTheDefaultWhenStorageIsCorrupt)
{
    std::vector<sAudioSource> outputs = Muted(16);
    outputs[3] = MakeAudioSource(SOURCE_IO_MODULE_1_INPUT, 40);
    Send(0x1068, Wire(outputs));
    // All 96 channels are sent, but only the first 64 can be patched. After the restart channel 63
    // has the new source and channel 64 is still muted.
    std::vector<sAudioSource> inputs(96, MakeAudioSource(SOURCE_PZ_INPUT, 9));
    Send(0x1000, Wire(inputs));
    Restart();
    EXPECT_EQ(mMapper->GetSection(cChannelMapper::SEC_LOCAL_OUTPUTS)[3], outputs[3]);
    EXPECT_EQ(mMapper->GetSection(cChannelMapper::SEC_INPUT_CHANNELS)[63], MakeAudioSource(SOURCE_PZ_INPUT, 9));
    EXPECT_EQ(mMapper->GetSection(cChannelMapper::SEC_INPUT_CHANNELS)[64], MakeAudioSource(SOURCE_MUTED_CHANNEL, 0));
    // The router entries are rebuilt from the stored patch, gain index included: 282 + 2 * 40 =
    // 362 for module input 40, and 26 + 2 * 9 = 44 for PZ input 9.
    ExpectEntry(Entry(PORT_LOCAL_IO, 3), 6, 40, 362, false, "local output 3 after the restart");
    ExpectEntry(Entry(PORT_INPUT_PROCESSOR, 128), 9, 9, 44, false, "input channel 0 after the restart");

    // A broken begin guard: the whole patch goes back to the default.
    mDriver.reset();
    // The storage is closed before the file is edited, so two users do not have it open together.
    // The inner scope closes the file again before Start reads it.
    mStorage.reset();
    {
        QFile file(mFolder.filePath("EngineNV.dat"));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        QByteArray bytes = file.readAll();
        const int guard = bytes.indexOf(QByteArray("\xBB\x3C", 2));
        ASSERT_GE(guard, 0);
        // One wrong guard byte is enough. The sources behind it are untouched, yet the load has to
        // give up the stored patch as a whole, so the local outputs and the input channels both
        // return to their defaults.
        bytes[guard] = 0;
        file.seek(0);
        file.write(bytes);
    }
    Start();
    EXPECT_EQ(mMapper->GetSection(cChannelMapper::SEC_LOCAL_OUTPUTS)[3], MakeAudioSource(SOURCE_MUTED_CHANNEL, 0));
    EXPECT_EQ(mMapper->GetSection(cChannelMapper::SEC_INPUT_CHANNELS)[20], MakeAudioSource(SOURCE_LOCAL_INPUT, 6));
}

// ---------------------------------------------------------------- patch messages

TEST_F(ChannelMapper, AnInputPatchThatChangesOnlyAnUnpatchableChannelChangesNothingButIsPassedOn)
{
    Subscribe(0x1000);
    mPeer->mReceived.clear();
    // Starts from the stored list and alters one entry, so that a difference can come only from
    // channel 70, which is among the channels from 64 up that cannot be patched.
    std::vector<sAudioSource> inputs(mMapper->GetSection(cChannelMapper::SEC_INPUT_CHANNELS),
                                     mMapper->GetSection(cChannelMapper::SEC_INPUT_CHANNELS) + 96);
    inputs[70] = MakeAudioSource(SOURCE_LOCAL_INPUT, 2);
    mMapper->TakeDirtyEntries();
    // From another object, so that the subscriber hears it passed on.
    cRecordingObject page("Other Patching Page", 0);
    page.mPassToBase = false;
    page.Send(kLocalConnection, mMapper->GetHandle(), 0x1000, Wire(inputs));
    DeliverAll();
    EXPECT_EQ(mMapper->GetSection(cChannelMapper::SEC_INPUT_CHANNELS)[70], MakeAudioSource(SOURCE_MUTED_CHANNEL, 0));
    EXPECT_FALSE(mMapper->IsSectionEntryDirty(cChannelMapper::SEC_INPUT_CHANNELS, 70));
    EXPECT_FALSE(mMapper->IsChannelMapDirty());
    // What is passed on is the message as it was sent, with channel 70 altered, not the list the
    // mapper kept.
    ASSERT_EQ(Received(0x1000).size(), 1u);
    EXPECT_EQ(Received(0x1000)[0].mData, Wire(inputs));
}

TEST_F(ChannelMapper, AShortPayloadIsTracedAndChangesNothing)
{
    Subscribe(0x1068);
    cRecordingObject page("Other Patching Page", 0);
    page.mPassToBase = false;
    mPeer->mReceived.clear();
    // Most sizes are one byte short of a full payload: 96 sources need 288, 16 need 48, 128 need
    // 384 and 40 need 120. The last three rows are single values, of two bytes or one, and show
    // that the length is checked there too.
    const struct
    {
        UWORD mMethod;
        int mBytes;
    } kCases[] = {{0x1000, 287}, {0x1001, 671}, {0x1068, 47}, {0x1069, 0}, {0x106B, 383}, {0x106E, 119},
                  {0x1073, 17},  {0x107D, 95},  {0x107E, 2},  {0x1114, 11}, {0x1117, 5},  {0x1118, 767},
                  {0x1002, 1},   {0x1066, 0},   {0x1115, 0}};
    for (const auto& testCase : kCases)
    {
        // The filler bytes read as local input 0. Had any part of a short list been applied, local
        // output 0 would no longer be muted, which is looked at after the loop.
        const QByteArray payload(testCase.mBytes, char(SOURCE_LOCAL_INPUT));
        const std::string traces = CaptureJVNetTraces([&] {
            page.Send(kLocalConnection, mMapper->GetHandle(), testCase.mMethod, payload);
            DeliverAll();
        });
        EXPECT_NE(traces.find("needed"), std::string::npos) << std::hex << testCase.mMethod;
    }
    EXPECT_EQ(mMapper->GetSection(cChannelMapper::SEC_LOCAL_OUTPUTS)[0], MakeAudioSource(SOURCE_MUTED_CHANNEL, 0));
    EXPECT_EQ(mMapper->GetSection(cChannelMapper::SEC_INPUT_CHANNELS)[0], MakeAudioSource(SOURCE_LOCAL_INPUT, 0));
    EXPECT_TRUE(Received(0x1068).empty());
}

TEST_F(ChannelMapper, AnsweresNewSubscribersWithTheLayoutOfEachParameter)
{
    // Range numbers in messages count from 1, so this sets the first channel to index 8. The two
    // limit parameters then follow from it: 0x1005 gives the end's limits, 9 to 128, and 0x1004
    // the start's, 1 to 128.
    Send(0x1002, QByteArray::fromHex("0009"));
    const struct
    {
        UWORD mMethod;
        QByteArray mAnswer;
    } kCases[] = {
        {0x1005, QByteArray::fromHex("0009008000")},
        {0x1004, QByteArray::fromHex("0001008000")},
        {0x1002, QByteArray::fromHex("0009")},
        {0x1003, QByteArray::fromHex("0080")},
        {0x1117, Wire(Muted(4))},
        {0x107E, Wire(Muted(1))},
        {0x1001, QByteArray()},
        {0x1006 + 3, QByteArray::fromHex("01")},
        {0x10F4, QByteArray::fromHex("01")},
    };
    for (const auto& testCase : kCases)
    {
        mPeer->mReceived.clear();
        Subscribe(testCase.mMethod);
        ASSERT_EQ(Received(testCase.mMethod).size(), 1u) << std::hex << testCase.mMethod;
        // Only the length is compared here, 224 sources of three bytes each, because the default
        // contents are not all one value.
        if (testCase.mMethod == 0x1001)
        {
            EXPECT_EQ(Received(testCase.mMethod)[0].mData.size(), 672);
            continue;
        }
        EXPECT_EQ(Received(testCase.mMethod)[0].mData, testCase.mAnswer) << std::hex << testCase.mMethod;
    }
}

TEST_F(ChannelMapper, IgnoresTheRangeLimitsAndPassesNothingOn)
{
    Subscribe(0x1004);
    Subscribe(0x1005);
    mPeer->mReceived.clear();
    cRecordingObject page("Other Patching Page", 0);
    page.mPassToBase = false;
    // The payload asks for limits of 1 to 112. The limits follow from the range itself, so a value
    // sent by a page is not taken up, and unlike a patch message it is not passed on to the
    // subscribers.
    page.Send(kLocalConnection, mMapper->GetHandle(), 0x1004, QByteArray::fromHex("0001007000"));
    page.Send(kLocalConnection, mMapper->GetHandle(), 0x1005, QByteArray::fromHex("0001007000"));
    DeliverAll();
    EXPECT_TRUE(mPeer->mReceived.empty());
}

TEST_F(ChannelMapper, AnInsertReturnPatchAssignsAndPushesZerodBValuesThatTheBuilderDropsWhenThePreampIsMissing)
{
    // The builder's counter runs on from whatever was requested earlier, so only the difference
    // over a call means anything.
    const ULONG before = gSystemBuilder->GetRequested();
    std::vector<sAudioSource> returns = Muted(96);
    returns[10] = MakeAudioSource(SOURCE_LOCAL_INPUT, 3);
    returns[11] = MakeAudioSource(SOURCE_DYNAMICS_UNIT, 4);
    Send(0x1069, Wire(returns));
    // Six links for the analogue input (three made, three removed), none for the dynamics unit.
    EXPECT_EQ(gSystemBuilder->GetRequested() - before, 6u);
    // The first insert returns occupy the input processor's elements from 512, one per channel.
    // The local input brings its gain pair, 2 + 2 * 3 = 8, while the dynamics unit has none and
    // uses unity.
    ExpectEntry(Entry(PORT_INPUT_PROCESSOR, 512 + 10), 5, 3, 8, false, "insert return 1 of channel 10");
    ExpectEntry(Entry(PORT_INPUT_PROCESSOR, 512 + 11), 12, 4, 0, false, "insert return 1 of channel 11");
    // Neither "Zero dB Mic-Pre" nor the preamp exists here: every command is given up at once,
    // not sought for the builder's whole retry time.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Each pass gives the builder a chance to work through its queue. The deadline only keeps a
    // failure from hanging; the normal way out is an empty queue.
    while (gSystemBuilder->GetQueued() != 0 && std::chrono::steady_clock::now() < deadline)
    {
        DeliverAll();
    }
    EXPECT_EQ(gSystemBuilder->GetQueued(), 0);
}

TEST_F(ChannelMapper, PushesZerodBValuesOnlyToPreampsThatExistByNumber)
{
    const struct
    {
        sAudioSource mSource;
        // Six links means that a push was made and then cleaned up. The edges are the last numbers
        // with a preamp: 11 for local inputs, since 12 and 13 have none, and 127 for the I/O
        // modules and the PZ.
        ULONG mLinks;
    } kCases[] = {
        {MakeAudioSource(SOURCE_LOCAL_INPUT, 11), 6},      {MakeAudioSource(SOURCE_LOCAL_INPUT, 12), 0},
        {MakeAudioSource(SOURCE_IO_MODULE_1_INPUT, 127), 6}, {MakeAudioSource(SOURCE_IO_MODULE_1_INPUT, 128), 0},
        {MakeAudioSource(SOURCE_IO_MODULE_2_INPUT, 300), 0}, {MakeAudioSource(SOURCE_PZ_INPUT, 127), 6},
        {MakeAudioSource(SOURCE_PZ_INPUT, 128), 0},          {MakeAudioSource(SOURCE_FX_RETURN, 3), 0},
    };
    for (const auto& testCase : kCases)
    {
        std::vector<sAudioSource> returns = Muted(96);
        returns[20] = testCase.mSource;
        const ULONG before = gSystemBuilder->GetRequested();
        Send(0x106A, Wire(returns));
        EXPECT_EQ(gSystemBuilder->GetRequested() - before, testCase.mLinks)
            << int(testCase.mSource.mSourceType) << " " << testCase.mSource.mSourceNumber;
        // Muting again makes the next case a real change on channel 20. It lies outside the
        // measured span, as the counter is read anew for each case.
        Send(0x106A, Wire(Muted(96)));
    }
}

TEST_F(ChannelMapper, RoutesAMonoMixToBothLegsOfAStereoMixsExternalInput)
{
    Configure(Configuration(0));
    const sMixerConfigurationSettings& configuration = mMapper->GetMixerConfiguration();
    const UBYTE group = configuration.GetNumberOfMixChannel(STEREO_GROUP_CHANNEL, 0);
    const UBYTE monoAux2 = configuration.GetNumberOfMixChannel(MONO_AUX_CHANNEL, 2);
    const UBYTE stereoAux1 = configuration.GetNumberOfMixChannel(STEREO_AUX_CHANNEL, 1);
    std::vector<sAudioSource> externals = Muted(28);
    externals[0] = MakeAudioSource(SOURCE_MONO_AUX, 2);
    // The list has one entry per stereo mix, not per leg, and entry 0 is stereo group 0. Its two
    // legs are the mix processor's elements 64 + bus and the one after it.
    Send(0x1070, Wire(externals));
    ExpectEntry(Entry(PORT_MIX_PROCESSOR, 64 + group), 2, UWORD(384 + monoAux2), 0, false, "left leg, mono aux");
    ExpectEntry(Entry(PORT_MIX_PROCESSOR, 65 + group), 2, UWORD(384 + monoAux2), 0, false, "right leg, mono aux");
    // Stereo auxes are numbered by leg, so number 2 is the left leg of stereo aux 1. The right leg
    // of the group now takes element 385 + bus, where the mono aux before gave both legs the same
    // element.
    externals[0] = MakeAudioSource(SOURCE_STEREO_AUX, 2);
    Send(0x1070, Wire(externals));
    ExpectEntry(Entry(PORT_MIX_PROCESSOR, 64 + group), 2, UWORD(384 + stereoAux1), 0, false, "left leg, stereo aux");
    ExpectEntry(Entry(PORT_MIX_PROCESSOR, 65 + group), 2, UWORD(385 + stereoAux1), 0, false, "right leg, stereo aux");
    // The mapper's own reconfiguration keeps the same legs.
    Configure(Configuration(0));
    ExpectEntry(Entry(PORT_MIX_PROCESSOR, 65 + group), 2, UWORD(385 + stereoAux1), 0, false, "after reconfiguring");
}

// The lists keep their patches by a mix's place among its kind, not by bus. When a new
// configuration moves a mix to another bus, the entries have to be written again at the new bus
// numbers from the same lists.
TEST_F(ChannelMapper, ANewMixerConfigurationMovesExternalInputsAndInsertReturnsToTheirNewMixNumbers)
{
    Configure(Configuration(0));
    std::vector<sAudioSource> externals = Muted(28);
    externals[1] = MakeAudioSource(SOURCE_LOCAL_INPUT, 1);
    Send(0x1072, Wire(externals));
    std::vector<sAudioSource> returns = Muted(28);
    returns[1] = MakeAudioSource(SOURCE_PZ_INPUT, 20);
    Send(0x1079, Wire(returns));
    const UBYTE before = mMapper->GetMixerConfiguration().GetNumberOfMixChannel(STEREO_AUX_CHANNEL, 1);
    ExpectEntry(Entry(PORT_MIX_PROCESSOR, 64 + before), 5, 1, 4, false, "before");

    Configure(Configuration(1));
    const UBYTE after = mMapper->GetMixerConfiguration().GetNumberOfMixChannel(STEREO_AUX_CHANNEL, 1);
    // The added mono group sits in front, so every expected element below is one higher than
    // before. The right legs use the next input and gain pair: local input 2 gives 6, and PZ input
    // 21 gives 26 + 42 = 68.
    ASSERT_EQ(after, before + 1);
    ExpectEntry(Entry(PORT_MIX_PROCESSOR, 64 + after), 5, 1, 4, false, "external input, left leg");
    ExpectEntry(Entry(PORT_MIX_PROCESSOR, 64 + after + 1), 5, 2, 6, false, "external input, right leg");
    ExpectEntry(Entry(PORT_MIX_PROCESSOR, 192 + after + 1), 9, 21, 68, false, "insert return, right leg");
    // The same configuration once more changes no entry and sets no flag.
    mMapper->NewMixerConfiguration(Configuration(1));
    EXPECT_FALSE(mMapper->IsChannelMapDirty());
    EXPECT_EQ(mMapper->CountDirtyMapEntries(), 0);
}

TEST_F(ChannelMapper, FeedsEachFXUnitFromItsSendByTheSendsKind)
{
    Configure(Configuration(0));
    std::vector<sAudioSource> rack(32);
    // Rack inputs 2u and 2u + 1 are the two inputs of FX unit u. Each pair names the send with the
    // unit's own number, so unit 5 asks for send 5, although only sends 0 to 3 exist in this
    // configuration.
    for (UWORD j = 0; j < 32; ++j)
    {
        rack[j] = MakeAudioSource(SOURCE_FX_SEND, UWORD(j / 2));
    }
    Send(0x107D, Wire(rack));
    const sMixerConfigurationSettings& configuration = mMapper->GetMixerConfiguration();
    const UBYTE send1 = configuration.GetNumberOfMixChannel(configuration.GetChannelStripKeyFromFXNumber(1));
    const UBYTE send3 = configuration.GetNumberOfMixChannel(configuration.GetChannelStripKeyFromFXNumber(3));
    // Sends 0 and 1 are mono and feed both inputs of their unit from one bus. Sends 2 and 3 are
    // stereo, so a unit's right input takes the bus after the left one.
    ExpectEntry(Entry(PORT_FX, 2), 0, send1, 0, false, "unit 1, left input");
    ExpectEntry(Entry(PORT_FX, 3), 0, send1, 0, false, "unit 1, right input");
    ExpectEntry(Entry(PORT_FX, 6), 0, send3, 0, false, "unit 3, left input");
    ExpectEntry(Entry(PORT_FX, 7), 0, UWORD(send3 + 1), 0, false, "unit 3, right input");
    ExpectEntry(Entry(PORT_FX, 10), 15, 0, 0, true, "unit 5 has no send");
    ExpectEntry(Entry(PORT_FX, 11), 15, 0, 0, true, "unit 5 has no send");
    EXPECT_TRUE(mMapper->GetLongSend(5));
}

// ---------------------------------------------------------------- FX unit flags

TEST_F(ChannelMapper, AnInsertSendOnARackInputMakesTheUnitAnInsertedFX)
{
    Subscribe(0x10F4 + 3);
    std::vector<sAudioSource> rack(mMapper->GetSection(cChannelMapper::SEC_RACK),
                                   mMapper->GetSection(cChannelMapper::SEC_RACK) + 32);
    // Rack input 6 is the left input of unit 3. An insert send on one of a unit's two inputs is
    // enough to make the unit an inserted one, which turns off its long send and long return. Unit
    // 4 keeps its own.
    rack[6] = MakeAudioSource(SOURCE_INPUT_INSERT_SEND_1, 7);
    Send(0x107D, Wire(rack));
    EXPECT_TRUE(mMapper->GetInsertedFX(3));
    EXPECT_FALSE(mMapper->GetLongSend(3));
    EXPECT_FALSE(mMapper->GetLongReturn(3));
    EXPECT_TRUE(mMapper->GetLongReturn(4));
    // Taken with back(), because the subscription was already answered with the value before the
    // patch.
    EXPECT_EQ(Received(0x10F4 + 3).back().mData, QByteArray::fromHex("00"));
}

TEST_F(ChannelMapper, AnFXReturnNumberBeyondTheUnitsPicksNoUnitsLongReturn)
{
    std::vector<sAudioSource> inputs = Muted(96);
    // Two returns belong to each unit, so return 9 is the right one of unit 4 and ends that unit's
    // long return. 200 and 65535 would be units 100 and 32767, and must neither index the flags
    // nor be cut down to a number that fits.
    inputs[0] = MakeAudioSource(SOURCE_FX_RETURN, 9);
    inputs[1] = MakeAudioSource(SOURCE_FX_RETURN, 200);
    inputs[2] = MakeAudioSource(SOURCE_FX_RETURN, 0xFFFF);
    const std::string traces = CaptureJVNetTraces([&] { Send(0x1000, Wire(inputs)); });
    EXPECT_NE(traces.find("FX return 200 names no FX unit"), std::string::npos) << traces;
    EXPECT_NE(traces.find("FX return 65535 names no FX unit"), std::string::npos) << traces;
    EXPECT_FALSE(mMapper->GetLongReturn(4));
    for (UBYTE unit : {0, 5, 15})
    {
        EXPECT_TRUE(mMapper->GetLongReturn(unit)) << int(unit);
    }
}

// ---------------------------------------------------------------- side chains and polarity

TEST_F(ChannelMapper, PatchesSideChainsAndRefusesWhatHasNoSideChain)
{
    mMapper->TakeDirtyEntries();
    // Compressor of input channel 4, in stereo, from mix 55. The left leg is element 640 + 4, fed
    // from 320 + 55 = 375. The right leg would need mix 56 where the last is 55, so it is traced
    // and left alone while the left one stays written: one dirty entry.
    const std::string traces = CaptureJVNetTraces([&] { mMapper->SetSideChainSelect(true, 0, 4, true, 2, 55); });
    ExpectEntry(Entry(PORT_INPUT_PROCESSOR, 644), 2, 375, 0, false, "left entry written");
    EXPECT_NE(traces.find("Source number out of range, InputSource.mPortNumber = 2, TargetChannelNumber = 4, "
                          "InputSource.mNumberOfElements = 56"),
              std::string::npos)
        << traces;
    EXPECT_EQ(mMapper->CountDirtyMapEntries(), 1);

    mMapper->TakeDirtyEntries();
    // Each row breaks one rule: a gate exists only on input channels, a target of type 1 has no
    // side chain, and a source of type 1 cannot serve as one. None of them may touch the map.
    const struct
    {
        bool mCompressor;
        UBYTE mTarget;
        UBYTE mSource;
        const char* mTrace;
    } kRefusals[] = {
        {false, 2, 0, "Attempting to set gate sidechain in Mix Channel. Compressor: 0"},
        {true, 1, 0, "eAudioChannelType of 1, which has no sidechain-related functionality"},
        {true, 0, 1, "target eAudioChannelType of 1, which is unsupported as a sidechain"},
    };
    for (const auto& refusal : kRefusals)
    {
        const std::string refused = CaptureJVNetTraces(
            [&] { mMapper->SetSideChainSelect(refusal.mCompressor, refusal.mTarget, 2, false, refusal.mSource, 3); });
        EXPECT_NE(refused.find(refusal.mTrace), std::string::npos) << refused;
    }
    EXPECT_FALSE(mMapper->IsChannelMapDirty());

    // With a stereo target the right leg takes the next channel, 21. The gate's left and right
    // side chains start at elements 256 and 384 of the input processor.
    mMapper->SetSideChainSelect(false, 0, 9, true, 0, 20);
    ExpectEntry(Entry(PORT_INPUT_PROCESSOR, 256 + 9), 1, 768 + 20, 0, false, "gate left");
    ExpectEntry(Entry(PORT_INPUT_PROCESSOR, 384 + 9), 1, 768 + 21, 0, false, "gate right");
    // The dynamics unit is not stereo here, so both legs get the same mix. Unit 31 has its left
    // side chain at 32 + 31 = 63 and its right one at 64 + 31 = 95, the port's last element.
    mMapper->SetDynamicsSideChainSelect(31, false, 2, 7);
    ExpectEntry(Entry(PORT_DYNAMICS_PROCESSOR, 63), 2, 320 + 7, 0, false, "unit 31 left");
    ExpectEntry(Entry(PORT_DYNAMICS_PROCESSOR, 95), 2, 320 + 7, 0, false, "unit 31 right");
}

TEST_F(ChannelMapper, InvertsAnOutputWhenItsPolarityChangesAndKeepsItOverARestart)
{
    // Every output has the same source, so a difference between outputs 5 and 4 can come only from
    // the polarity.
    std::vector<sAudioSource> outputs(16, MakeAudioSource(SOURCE_LOCAL_INPUT, 2));
    Send(0x1068, Wire(outputs));
    cOutputPolarity* polarity = mMapper->GetOutputPolarity();
    ASSERT_NE(polarity, nullptr);
    EXPECT_EQ(QString(polarity->GetName()), QString("Output Socket Polarity"));
    mPeer->Send(kLocalConnection, polarity->GetHandle(), UWORD(kParameter + 5), QByteArray(1, '\x01'));
    DeliverAll();
    // The polarity reaches the router through the gain table: the output moves from coefficient 6
    // to its negation at 7, while source port and element stay as they were.
    ExpectEntry(Entry(PORT_LOCAL_IO, 5), 5, 2, 7, false, "inverted output 5");
    EXPECT_EQ(Entry(PORT_LOCAL_IO, 5).mInvert, 1);
    ExpectEntry(Entry(PORT_LOCAL_IO, 4), 5, 2, 6, false, "output 4 stays");
    EXPECT_EQ(Entry(PORT_LOCAL_IO, 4).mInvert, 0);

    // Port-B slot 0 output 3 is I/O module 1's output 3.
    mPeer->Send(kLocalConnection, polarity->GetHandle(),
                UWORD(kParameter + cOutputPolarity::kFirstPortBItem + 3), QByteArray(1, '\x01'));
    DeliverAll();
    EXPECT_EQ(Entry(PORT_IO_MODULE_1, 3).mInvert, 1);

    mMapper->TakeDirtyEntries();
    // Port B has slots 0 and 1, so 2 is the first number that must be refused without touching an
    // entry.
    const std::string traces = CaptureJVNetTraces([&] { mMapper->NewKessrinPortBPolarity(2, 0); });
    EXPECT_NE(traces.find("Unhandled Port B Slot Index 2"), std::string::npos);
    EXPECT_FALSE(mMapper->IsChannelMapDirty());

    Restart();
    EXPECT_EQ(Entry(PORT_LOCAL_IO, 5).mInvert, 1) << "the polarity is kept in storage";
    EXPECT_EQ(Entry(PORT_LOCAL_IO, 4).mInvert, 0);
    EXPECT_EQ(Entry(PORT_IO_MODULE_1, 3).mInvert, 1);
}

// ---------------------------------------------------------------- expanders

class ChannelMapperWithExpanders : public ChannelMapper
{
protected:
    void SetUp() override
    {
        StartRegistry();
        // Made between the two halves: they need the running message system, and Start hands their
        // addresses to the driver. Both begin with no device present.
        mPZ = std::make_unique<cPZStatus>("Test PZ Port Status");
        mPortB[0] = std::make_unique<cPZStatus>("Test Port B Status 1");
        Start();
    }
};

TEST_F(ChannelMapperWithExpanders, APZOnThePortGivesEntries20To59ToTheZYSources)
{
    mPZ->mPZ = true;
    std::vector<sAudioSource> zy(40, MakeAudioSource(SOURCE_LOCAL_INPUT, 1));
    // With a PZ on the port its 40 ZY sources take the window from entry 20 to entry 59, so ZY
    // output n is found at 20 + n.
    Send(0x106E, Wire(zy));
    ExpectEntry(Entry(PORT_PZ, 20), 5, 1, 4, false, "ZY output 0");
    ExpectEntry(Entry(PORT_PZ, 59), 5, 1, 4, false, "ZY output 39");
    mMapper->TakeDirtyEntries();
    std::vector<sAudioSource> pz = Muted(128);
    pz[17] = MakeAudioSource(SOURCE_LOCAL_INPUT, 4);
    pz[70] = MakeAudioSource(SOURCE_LOCAL_INPUT, 5);
    Send(0x106D, Wire(pz));
    // The list stores every source sent, whether it is routed or not. Entry 17 therefore differs
    // from its stored source while a PZ is present.
    EXPECT_EQ(mMapper->GetSection(cChannelMapper::SEC_PZ_OUTPUTS)[17], pz[17]);
    ExpectEntry(Entry(PORT_PZ, 17), 15, 0, 0, true, "PZ output 17 is left as it was");
    ExpectEntry(Entry(PORT_PZ, 70), 5, 5, 12, false, "PZ output 70");
    // A single dirty entry shows that 20 to 59 were not overwritten. The muted sources sent for
    // them would otherwise have replaced the ZY routes and raised the count.
    EXPECT_EQ(mMapper->CountDirtyMapEntries(), 1);
}

TEST_F(ChannelMapperWithExpanders, WithNoExpanderPZOutputs60To127KeepWhatTheyHad)
{
    mPZ->mAny = true;
    std::vector<sAudioSource> pz(128, MakeAudioSource(SOURCE_LOCAL_INPUT, 2));
    Send(0x106D, Wire(pz));
    ExpectEntry(Entry(PORT_PZ, 100), 5, 2, 6, false, "with an expander");
    mPZ->mAny = false;
    // Without an expander the new sources for entries 60 to 127 are not routed, so entry 100 keeps
    // local input 2 although the list now says muted. The entries below are routed in either case,
    // as entry 19 shows.
    Send(0x106D, Wire(Muted(128)));
    ExpectEntry(Entry(PORT_PZ, 100), 5, 2, 6, false, "kept without one");
    ExpectEntry(Entry(PORT_PZ, 19), 15, 0, 0, true, "PZ output 19 follows its source");
}

TEST_F(ChannelMapperWithExpanders, AVirtualOutputWinsOverTheZYSourceOnItsIOModule)
{
    mPortB[0]->mPZ = true;
    // The ZY window on a module is the same as on the PZ's own port, so ZY output 10 lands on
    // entry 30. Its coefficient is that of PZ input 1, 26 + 2 = 28.
    Send(0x106E, Wire(std::vector<sAudioSource>(40, MakeAudioSource(SOURCE_PZ_INPUT, 1))));
    ExpectEntry(Entry(PORT_IO_MODULE_1, 30), 9, 1, 28, false, "ZY output 10 on the PZ's module");
    Send(0x1002, QByteArray::fromHex("0001"));
    Send(0x1003, QByteArray::fromHex("0080"));
    Send(0x1067, QByteArray::fromHex("00"));
    Send(0x1066, QByteArray::fromHex("01"));
    // Virtual output 30 carries input channel 30's source, local input 30 mod 14.
    ExpectEntry(Entry(PORT_IO_MODULE_1, 30), 5, 2, 6, false, "virtual output 30");
    // Leaving the mode routes the module again from the ZY sources, which were kept while the
    // virtual output covered them.
    Send(0x1066, QByteArray::fromHex("00"));
    ExpectEntry(Entry(PORT_IO_MODULE_1, 30), 9, 1, 28, false, "the ZY source again once the mode is off");
}

// ---------------------------------------------------------------- input gains

TEST_F(ChannelMapper, StoresEachInputGainAsAPairAndMarksItOnlyWhenItChanges)
{
    mMapper->TakeDirtyEntries();
    // Gains are given in steps of 1/256, so -6 * 256 stands for minus 6. The expected coefficient
    // comes from the same lookup, which leaves only the place and the sign of the pair to compare.
    const SLONG minus6 = COEFF_LOOKUP.GetCoeffS4d27(-6 * 256, 0, 0);
    mMapper->SetPZInputGain(5, -6 * 256);
    EXPECT_EQ(mMapper->GetGainCoefficient(36), minus6);
    EXPECT_EQ(mMapper->GetGainCoefficient(37), -minus6);
    EXPECT_TRUE(mMapper->IsGainEntryDirty(36) && mMapper->IsGainEntryDirty(37));
    // The gain and its negation count separately, so that an inverted route follows a gain change
    // as well.
    EXPECT_EQ(mMapper->TakeDirtyEntries(), 2);
    mMapper->SetPZInputGain(5, -6 * 256);
    EXPECT_FALSE(mMapper->IsGainTableDirty());

    const struct
    {
        bool mPortB;
        UWORD mInput;
        UWORD mEntry;
    } kCases[] = {{true, 130, 542}, {true, 0, 282}, {false, 127, 280}};
    // Port B inputs run over both modules. Number 130 is input 2 of the second one, at 538 + 2 * 2
    // = 542, and 0 starts the first at 282. PZ input 127 ends just below that, at 26 + 254 = 280.
    for (const auto& testCase : kCases)
    {
        if (testCase.mPortB)
        {
            mMapper->SetPortBKessrinInputGain(testCase.mInput, 3 * 256);
        }
        else
        {
            mMapper->SetPZInputGain(testCase.mInput, 3 * 256);
        }
        EXPECT_EQ(mMapper->GetGainCoefficient(testCase.mEntry), COEFF_LOOKUP.GetCoeffS4d27(3 * 256, 0, 0));
        EXPECT_TRUE(mMapper->IsGainEntryDirty(UWORD(testCase.mEntry + 1)));
    }
    // The lowest gain switches the input off, with a coefficient of exactly 0. Input 11 is the
    // last local input with a gain, at 2 + 22 = 24.
    mMapper->SetStageBoxInputGain(11, -32767);
    EXPECT_EQ(mMapper->GetGainCoefficient(24), 0);
    mMapper->TakeDirtyEntries();
    // Each call names the first number past its range. Without a refusal, local input 12 would
    // land on the PZ's first pair, at 26, and PZ input 128 on the first module's, at 282.
    const std::string traces = CaptureJVNetTraces([&] {
        mMapper->SetStageBoxInputGain(12, 0);
        mMapper->SetPZInputGain(128, 0);
        mMapper->SetPortBKessrinInputGain(256, 0);
    });
    EXPECT_NE(traces.find("Local input 12 has no gain"), std::string::npos) << traces;
    EXPECT_NE(traces.find("PZ input 128 out of range"), std::string::npos) << traces;
    EXPECT_NE(traces.find("Port B input 256 out of range"), std::string::npos) << traces;
    EXPECT_FALSE(mMapper->IsGainTableDirty());
}

TEST_F(ChannelMapper, AnExpanderChangeResetsTheGainsOfItsCardsAndSkipsInputsBeyondTheLocation)
{
    for (UWORD input = 0; input < 256; ++input)
    {
        // Moves every pair away from unity first, so that a reset entry can be told from one that
        // was not touched.
        mMapper->SetPortBKessrinInputGain(input, -12 * 256);
    }
    mMapper->TakeDirtyEntries();
    cKessrinStatusManager::sKessrinDeviceStatus status;
    status.mFirstInputPortNumber = 0;
    // One card of eight inputs from input 0 covers the pairs 538 to 553. 538 + 15 is the negated
    // half of input 7, and 538 + 16, the first entry of input 8, must keep its minus 12.
    mMapper->ResetGainsOfCardsWithoutDigitalGain(cKessrinStatusManager::KESSRIN_LOCATION_IO_PORT_2, status, 8, 1);
    EXPECT_EQ(mMapper->GetGainCoefficient(538), cChannelMapper::kUnityCoefficient);
    EXPECT_EQ(mMapper->GetGainCoefficient(538 + 15), -cChannelMapper::kUnityCoefficient);
    EXPECT_NE(mMapper->GetGainCoefficient(538 + 16), cChannelMapper::kUnityCoefficient);

    // A device starting at input 124 with two cards of eight: inputs 128..139 are not this location's.
    mMapper->TakeDirtyEntries();
    status.mFirstInputPortNumber = 124;
    const std::string traces = CaptureJVNetTraces([&] {
        mMapper->ResetGainsOfCardsWithoutDigitalGain(cKessrinStatusManager::KESSRIN_LOCATION_IO_PORT_1, status, 8,
                                                     2);
    });
    EXPECT_NE(traces.find("Expander input 128 beyond"), std::string::npos) << traces;
    // Input 127 still belongs to the location and is reset; the inputs after it are not.
    EXPECT_EQ(mMapper->GetGainCoefficient(282 + 2 * 127), cChannelMapper::kUnityCoefficient);
    // Neither wrapped to input 0 nor spilled into the next slot's pairs.
    EXPECT_NE(mMapper->GetGainCoefficient(282), cChannelMapper::kUnityCoefficient);
    // The second module's pairs follow directly after those of the first. Input 128 counted on
    // from 282 would be exactly this entry.
    EXPECT_FALSE(mMapper->IsGainEntryDirty(538));

    const std::string unhandled = CaptureJVNetTraces([&] {
        mMapper->ResetGainsOfCardsWithoutDigitalGain(cKessrinStatusManager::eKessrinLocation(3), status, 8, 1);
    });
    EXPECT_NE(unhandled.find("Unhandled KessrinLocation 3"), std::string::npos);
}

// ---------------------------------------------------------------- the hardware driver

TEST_F(ChannelMapper, RegistersItsDriverWithTheUSBManager)
{
    ASSERT_EQ(mManager.GetDriverCount(), 1);
    const sUSBDriverEntry entry = mManager.GetDriverEntry(0);
    EXPECT_EQ(entry.mDriver, mDriver.get());
    EXPECT_EQ(entry.mPriority, 32);
    EXPECT_EQ(entry.mKickPeriod, 0);
    EXPECT_EQ(entry.mIdentifier, USB_DRIVER_CHANNEL_MAPPER);
    // The driver takes its own registration back when it goes, so the manager is not left with a
    // pointer to it. The manager has to outlive the driver for that.
    mDriver.reset();
    EXPECT_EQ(mManager.GetDriverCount(), 0);
}

namespace
{
// The mapper's driver on a stand-in board, over storage in a temporary folder; made once the message
// system has started and gone before it ends.
struct sMapperOnBoard
{
    // The order of the members matters. The manager uses the board's file, and the driver uses the
    // manager, the storage and the filter, so the driver is declared last, to be built last and
    // destroyed first.
    QTemporaryDir mFolder;
    cFakeDeviceStream mBoard;
    cUSBManager mManager{"/dev/jv_mix_rack", "Version 1.2", mBoard.File()};
    cNonVolatileStorageManager mStorage{mFolder.filePath("EngineNV.dat"), 0x40000, false, true};
    cStageBoxSceneSafesOrRecallFilter mFilter;
    cChannelMapperUSBDriver mDriver{&mManager, mStorage, nullptr, nullptr, nullptr, mFilter};
};
} // namespace

TEST(ChannelMapperDriverCycle, ACycleTakesEveryDirtyEntryAndASecondTakesNothing)
{
    InitialiseSyscall();
    {
        // The inner scope destroys the whole set while the message system is still running.
        sMapperOnBoard on;
        cFakeDeviceStream& board = on.mBoard;
        cUSBManager& manager = on.mManager;
        cChannelMapperUSBDriver& driver = on.mDriver;
        cChannelMapper& mapper = *driver.GetChannelMapper();
        // The construction's own start cycle ran with the device open.
        EXPECT_FALSE(driver.GetFirstSetup());
        EXPECT_GT(driver.GetTakenEntries(), 0u);
        EXPECT_FALSE(mapper.IsChannelMapDirty());
        EXPECT_FALSE(mapper.IsGainTableDirty());

        // With nothing changed since the start cycle, a further cycle must leave the total where
        // it is.
        const ULONG taken = driver.GetTakenEntries();
        manager.USBStart();
        EXPECT_EQ(driver.GetTakenEntries(), taken);

        mapper.SetStageBoxInputGain(0, 256);
        mapper.ConfigureHeadphoneOutput(1);
        manager.USBStart();
        // Four entries: the gain of local input 0 with its negation, at 2 and 3, and the two map
        // entries that the headphone output changed.
        EXPECT_EQ(driver.GetTakenEntries(), taken + 4);
        EXPECT_EQ(mapper.CountDirtyMapEntries(), 0);
        EXPECT_FALSE(mapper.IsGainEntryDirty(2));
        EXPECT_TRUE(board.Written().empty());
    }
    UninitialiseSyscall();
}

TEST(ChannelMapperDriverCycle, CyclesOnAnotherThreadTakeWhatTheSyscallSideKeepsWriting)
{
    InitialiseSyscall();
    {
        sMapperOnBoard on;
        cUSBManager& manager = on.mManager;
        cChannelMapper& mapper = *on.mDriver.GetChannelMapper();
        const UWORD scratch = cChannelMapper::GetChannelMapIndex(PORT_MOD_MINI_IO_PORT);

        std::atomic<bool> stop{false};
        std::atomic<int> cycles{0};
        // Stands for the USB side. It takes entries as fast as it can while the test's own thread
        // writes them, so the flags and values of both tables are used from two threads at once.
        std::thread usb([&] {
            while (!stop.load())
            {
                manager.USBStart();
                ++cycles;
            }
        });
        // The syscall side: gains, an expander change (gain mutex, then map mutex) and patches.
        cKessrinStatusManager::sKessrinDeviceStatus status;
        for (int pass = 0; pass < 2000; ++pass)
        {
            // The inputs, gains and sources run through cycles of different lengths, so nearly
            // every pass changes something. The gain goes down to -89 * 256, which still fits in
            // 16 bits.
            mapper.SetPZInputGain(UWORD(pass % 128), SWORD(-(pass % 90) * 256));
            mapper.ConfigurePatchBay(MakeAudioSource(SOURCE_LOCAL_INPUT, UWORD(pass % 14)), scratch, 0, false);
            if (pass % 200 == 0)
            {
                mapper.ResetGainsOfCardsWithoutDigitalGain(cKessrinStatusManager::KESSRIN_LOCATION_IO_PORT_1, status,
                                                           8, 2);
            }
        }
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // The writing may be over before the other thread has had much time, so this waits for at
        // least ten cycles, with a limit that keeps a stuck thread from blocking the test here.
        while (cycles.load() < 10 && std::chrono::steady_clock::now() < deadline)
        {
            std::this_thread::yield();
        }
        stop.store(true);
        usb.join();
        // One more cycle after the join takes what was written after the thread's last one. Only
        // then can the flags be expected to be clear.
        manager.USBStart();
        EXPECT_GE(cycles.load(), 10);
        EXPECT_FALSE(mapper.IsChannelMapDirty());
        EXPECT_FALSE(mapper.IsGainTableDirty());
        EXPECT_EQ(mapper.CountDirtyMapEntries(), 0);
        // The last values written are the ones held.
        EXPECT_EQ(mapper.GetGainCoefficient(UWORD(26 + 2 * (1999 % 128))),
                  COEFF_LOOKUP.GetCoeffS4d27(SWORD(-(1999 % 90) * 256), 0, 0));
        // 1999 % 14 is 11, and local inputs from 6 up sit two elements higher, so element 13 is
        // expected.
        EXPECT_EQ(mapper.GetChannelMap(scratch).mSourceElement, UWORD(1999 % 14 < 6 ? 1999 % 14 : 1999 % 14 + 2));
    }
    UninitialiseSyscall();
}

// ---------------------------------------------------------------- the stereo rules

namespace
{
using S = cChannelMapper;

// Copies the list, because GetSection points into the mapper's live one. Tests alter the copy
// before sending it, or compare it with the list later.
std::vector<sAudioSource> Section(const cChannelMapper& mapper, cChannelMapper::eSection section)
{
    const sAudioSource* list = mapper.GetSection(section);
    return std::vector<sAudioSource>(list, list + cChannelMapper::GetSectionSize(section));
}

// Pair p stands for input channels 2p and 2p + 1, so pair 5 is channels 10 and 11. Pairs that are
// not named stay mono.
sInputConfigurationSettings StereoPairs(std::initializer_list<UBYTE> pairs)
{
    sInputConfigurationSettings configuration;
    for (UBYTE pair : pairs)
    {
        configuration.mIsStereo[pair] = true;
    }
    return configuration;
}
} // namespace

TEST(ChannelMapperStereoRule, AlignsOnlyTheRightLegOfTheLeftLegsSource)
{
    // A pair is in order when the right leg is what a stereo patch of the left source would give.
    // Local inputs pair from an even number, so 2 and 3 fit while 3 and 4 do not. A mono mix feeds
    // both legs and must be the same twice, and the generator's number does not matter. The number
    // of a muted source does count.
    const struct
    {
        const char* mWhat;
        sAudioSource mLeft;
        sAudioSource mRight;
        bool mBroken;
    } kCases[] = {
        {"local inputs 2 and 3", MakeAudioSource(SOURCE_LOCAL_INPUT, 2), MakeAudioSource(SOURCE_LOCAL_INPUT, 3), false},
        {"local inputs 3 and 4", MakeAudioSource(SOURCE_LOCAL_INPUT, 3), MakeAudioSource(SOURCE_LOCAL_INPUT, 4), true},
        {"local input 2, PZ input 3", MakeAudioSource(SOURCE_LOCAL_INPUT, 2), MakeAudioSource(SOURCE_PZ_INPUT, 3), true},
        {"mono aux 7 twice", MakeAudioSource(SOURCE_MONO_AUX, 7), MakeAudioSource(SOURCE_MONO_AUX, 7), false},
        {"mono aux 7 and 8", MakeAudioSource(SOURCE_MONO_AUX, 7), MakeAudioSource(SOURCE_MONO_AUX, 8), true},
        {"signal generator 0 and 5", MakeAudioSource(SOURCE_SIGNAL_GENERATOR, 0),
         MakeAudioSource(SOURCE_SIGNAL_GENERATOR, 5), false},
        {"none, local input 1", MakeAudioSource(SOURCE_MUTED_CHANNEL, 0), MakeAudioSource(SOURCE_LOCAL_INPUT, 1), true},
        {"none twice", MakeAudioSource(SOURCE_MUTED_CHANNEL, 0), MakeAudioSource(SOURCE_MUTED_CHANNEL, 0), false},
        {"none numbered 1 and none", MakeAudioSource(SOURCE_MUTED_CHANNEL, 1), MakeAudioSource(SOURCE_MUTED_CHANNEL, 0),
         true},
    };
    for (const auto& testCase : kCases)
    {
        const sAudioSource pair[2] = {testCase.mLeft, testCase.mRight};
        EXPECT_EQ(cChannelMapper::AreStereoAlignmentRulesBroken(pair, 0), testCase.mBroken) << testCase.mWhat;
    }
}

TEST_F(ChannelMapper, AnInputPairBecomingStereoUntanglesADualFXUnitAndClearsItsBrokenPatch)
{
    // FX unit 2 is set up as two mono inserts: returns 4 and 5 and rack inputs 4 and 5 serve
    // channel 10 on the left and channel 30 on the right. Once channel 10 is half of a stereo
    // pair, this sharing cannot stay.
    std::vector<sAudioSource> returns = Muted(96);
    returns[10] = MakeAudioSource(SOURCE_FX_RETURN, 4);
    returns[30] = MakeAudioSource(SOURCE_FX_RETURN, 5);
    Send(0x1069, Wire(returns));
    std::vector<sAudioSource> rack = Section(*mMapper, S::SEC_RACK);
    rack[4] = MakeAudioSource(SOURCE_INPUT_INSERT_SEND_1, 10);
    rack[5] = MakeAudioSource(SOURCE_INPUT_INSERT_SEND_1, 30);
    Send(0x107D, Wire(rack));
    std::vector<sAudioSource> inputs = Section(*mMapper, S::SEC_INPUT_CHANNELS);
    // Two pairs get the same broken patch, local inputs 3 and 4. Only the first becomes stereo
    // below, so the second shows that mono pairs are left alone.
    for (UBYTE channel : {10, 12})
    {
        inputs[channel] = MakeAudioSource(SOURCE_LOCAL_INPUT, 3);
        inputs[channel + 1] = MakeAudioSource(SOURCE_LOCAL_INPUT, 4);
    }
    Send(0x1000, Wire(inputs));
    for (UWORD method : {0x1000, 0x1069, 0x107D, 0x1116})
    {
        Subscribe(method);
    }
    mPeer->mReceived.clear();

    mMapper->NewInputStereoConfiguration(StereoPairs({5}));
    DeliverAll();

    const sAudioSource* rackNow = mMapper->GetSection(S::SEC_RACK);
    // Channel 30 keeps the unit and now has it whole: both rack inputs take its send, and its
    // return moves from 5 to 4, the unit's left output. Channel 10 loses its insert, and both
    // returns of the pair are muted.
    EXPECT_EQ(rackNow[4], MakeAudioSource(SOURCE_INPUT_INSERT_SEND_1, 30));
    EXPECT_EQ(rackNow[5], MakeAudioSource(SOURCE_INPUT_INSERT_SEND_1, 30));
    const sAudioSource* returnsNow = mMapper->GetSection(S::SEC_INSERT_RETURN_1);
    EXPECT_EQ(returnsNow[30], MakeAudioSource(SOURCE_FX_RETURN, 4));
    EXPECT_EQ(returnsNow[10], MakeAudioSource(SOURCE_MUTED_CHANNEL, 0));
    EXPECT_EQ(returnsNow[11], MakeAudioSource(SOURCE_MUTED_CHANNEL, 0));
    ExpectEntry(Entry(PORT_FX, 5), PORT_INPUT_PROCESSOR, 30, 0, false, "rack input 5 takes channel 30's send");
    ExpectEntry(Entry(PORT_INPUT_PROCESSOR, 512 + 10), PORT_SILENCE, 0, 0, true, "channel 10 loses its insert");
    // The pair's broken patch is cleared; the pair that stays mono keeps its own.
    EXPECT_EQ(mMapper->GetSection(S::SEC_INPUT_CHANNELS)[11], MakeAudioSource(SOURCE_MUTED_CHANNEL, 0));
    EXPECT_EQ(mMapper->GetSection(S::SEC_INPUT_CHANNELS)[13], MakeAudioSource(SOURCE_LOCAL_INPUT, 4));
    EXPECT_TRUE(mMapper->IsSectionEntryDirty(S::SEC_INPUT_CHANNELS, 10));
    // Every changed list is told once, however many of its entries moved, and the dynamics list,
    // which did not change, is not told at all.
    EXPECT_EQ(Received(0x1000).size(), 1u);
    EXPECT_EQ(Received(0x1069).size(), 1u);
    ASSERT_EQ(Received(0x107D).size(), 1u);
    EXPECT_EQ(Received(0x107D)[0].mData, Wire(Section(*mMapper, S::SEC_RACK)));
    EXPECT_TRUE(Received(0x1116).empty());

    // A pair that becomes mono again keeps what it has.
    mMapper->NewInputStereoConfiguration(StereoPairs({}));
    // Pair 6 is channels 12 and 13. Its broken patch is cleared only now, when the pair itself
    // becomes stereo.
    mMapper->NewInputStereoConfiguration(StereoPairs({6}));
    EXPECT_EQ(mMapper->GetSection(S::SEC_INPUT_CHANNELS)[13], MakeAudioSource(SOURCE_MUTED_CHANNEL, 0));
}

TEST_F(ChannelMapper, UntanglingReadsOnlyStoredUnitNumbersThatExist)
{
    // A dynamics unit inserted on the left leg, and returns naming units beyond the rack and the dynamics.
    std::vector<sAudioSource> returns = Muted(96);
    // Return 20 names a unit that exists. Returns 22 and 24 name FX return 40 and dynamics unit
    // 50, past the rack's 32 returns and the 32 dynamics units, so they must not be used to look
    // into those lists.
    returns[20] = MakeAudioSource(SOURCE_DYNAMICS_UNIT, 3);
    returns[22] = MakeAudioSource(SOURCE_FX_RETURN, 40);
    returns[24] = MakeAudioSource(SOURCE_DYNAMICS_UNIT, 50);
    Send(0x1069, Wire(returns));
    std::vector<sAudioSource> dynamics = Muted(32);
    dynamics[3] = MakeAudioSource(SOURCE_INPUT_INSERT_SEND_1, 20);
    dynamics[4] = MakeAudioSource(SOURCE_INPUT_INSERT_SEND_1, 21);
    Send(0x1116, Wire(dynamics));
    const std::vector<sAudioSource> rackBefore = Section(*mMapper, S::SEC_RACK);
    Subscribe(0x1116);
    mPeer->mReceived.clear();

    const std::string traces = CaptureJVNetTraces([&] {
        mMapper->NewInputStereoConfiguration(StereoPairs({10, 11, 12}));
        DeliverAll();
    });

    // Unit 3 is on channel 20's return, so its input is released. Unit 4 listens to channel 21,
    // but no return of the pair names it, so it keeps its source.
    EXPECT_EQ(mMapper->GetSection(S::SEC_DYNAMICS)[3], MakeAudioSource(SOURCE_MUTED_CHANNEL, 0));
    EXPECT_EQ(mMapper->GetSection(S::SEC_DYNAMICS)[4], MakeAudioSource(SOURCE_INPUT_INSERT_SEND_1, 21))
        << "unit 4 is not on this pair's return";
    EXPECT_EQ(Received(0x1116).size(), 1u);
    EXPECT_NE(traces.find("FX return 40 names no FX unit"), std::string::npos) << traces;
    EXPECT_NE(traces.find("Dynamics unit 50 does not exist"), std::string::npos) << traces;
    EXPECT_EQ(Section(*mMapper, S::SEC_RACK), rackBefore);
    // The three pairs end with muted returns, including those that named units which do not exist.
    for (UBYTE channel = 20; channel < 26; ++channel)
    {
        EXPECT_EQ(mMapper->GetSection(S::SEC_INSERT_RETURN_1)[channel], MakeAudioSource(SOURCE_MUTED_CHANNEL, 0))
            << int(channel);
    }
}

TEST_F(ChannelMapper, MainsBecomingLeftRightPairsLoseTheirBrokenExternalInputs)
{
    sMixerConfigurationSettings configuration = Configuration(0);
    Configure(configuration);
    std::vector<sAudioSource> mains = Muted(6);
    // Local inputs 3 and 4 do not form a stereo pair. That is allowed while the mains are separate
    // channels and breaks the rule once they are left and right.
    mains[0] = MakeAudioSource(SOURCE_LOCAL_INPUT, 3);
    mains[1] = MakeAudioSource(SOURCE_LOCAL_INPUT, 4);
    Send(0x1073, Wire(mains));
    Subscribe(0x1073);
    mPeer->mReceived.clear();

    configuration.mStereoLRChannels = true;
    Configure(configuration);
    DeliverAll();
    // Both legs of the broken pair are muted, and the subscriber gets a single message for the
    // list.
    EXPECT_EQ(Section(*mMapper, S::SEC_EXT_MAIN), Muted(6));
    EXPECT_EQ(Received(0x1073).size(), 1u);
    const UBYTE main0 = configuration.GetNumberOfMixChannel(MAIN_CHANNEL, 0);
    ExpectEntry(Entry(PORT_MIX_PROCESSOR, UWORD(64 + main0)), PORT_SILENCE, 0, 0, true, "main 0's external input");
}

// ---------------------------------------------------------------- talkback and the signal generator

TEST_F(ChannelMapper, TalkbackOnTheRightLegOfAStereoMixDoesNothingAndOnTheLeftSetsBoth)
{
    Configure(Configuration(0)); // buses 2 and 3 are stereo group 1
    // Talkback assignment has one method per bus, 0x107F + bus, so 0x1082 is bus 3, the right leg
    // of stereo group 1.
    Subscribe(0x1082);
    Subscribe(0x10BA);
    mPeer->mReceived.clear();
    // The right leg cannot be assigned by itself. The message is dropped without a change or an
    // inform.
    Send(0x107F + 3, QByteArray::fromHex("01"));
    EXPECT_FALSE(mMapper->GetTalkbackAssignState(3));
    EXPECT_TRUE(Received(0x10BA).empty());

    Send(0x107F + 2, QByteArray::fromHex("01"));
    EXPECT_TRUE(mMapper->GetTalkbackAssignState(2));
    EXPECT_TRUE(mMapper->GetTalkbackAssignState(3));
    // The peer set bus 2 and hears about bus 3, because the mapper assigned the right leg along
    // with it.
    ASSERT_EQ(Received(0x1082).size(), 1u);
    EXPECT_EQ(Received(0x1082)[0].mData, QByteArray::fromHex("01"));
    ASSERT_EQ(Received(0x10BA).size(), 1u);
    EXPECT_EQ(Received(0x10BA)[0].mData, QByteArray::fromHex("00")) << "nobody talks yet";

    // Clearing with informs tells each assigned mix.
    Subscribe(0x107F + 2);
    mPeer->mReceived.clear();
    // Clears the assignments of all mixes and informs for those that were assigned, so bus 2 gives
    // exactly one message.
    Send(0x10BB, QByteArray());
    EXPECT_FALSE(mMapper->GetTalkbackAssignState(2));
    EXPECT_FALSE(mMapper->GetTalkbackAssignState(3));
    EXPECT_EQ(Received(0x107F + 2).size(), 1u);
}

// A stereo block that starts on an odd bus pairs it with the bus after it, not the one before.
TEST_F(ChannelMapper, TalkbackPairsAStereoMixByItsPlaceInItsBlockNotByParity)
{
    sMixerConfigurationSettings configuration;
    configuration.mNumberOfMonoGroups = 1;  // bus 0
    configuration.mNumberOfStereoGroups = 1; // buses 1 and 2
    configuration.mNumberOfMonoAuxes = 1;   // bus 3
    configuration.mMainMixMode = nMixerConfig::LR;
    configuration.UpdateCache();
    Configure(configuration);

    // Bus 2 is even but is the right leg here, so this has to do nothing. Pairing by parity would
    // take it for a left leg and also assign bus 3, the mono aux.
    Send(0x107F + 2, QByteArray::fromHex("01"));
    EXPECT_FALSE(mMapper->GetTalkbackAssignState(2));
    EXPECT_FALSE(mMapper->GetTalkbackAssignState(3));

    Send(0x107F + 1, QByteArray::fromHex("01"));
    EXPECT_FALSE(mMapper->GetTalkbackAssignState(0));
    EXPECT_TRUE(mMapper->GetTalkbackAssignState(1));
    EXPECT_TRUE(mMapper->GetTalkbackAssignState(2));
    EXPECT_FALSE(mMapper->GetTalkbackAssignState(3));
}

TEST_F(ChannelMapper, TalkTakesAMixsExternalInputUnderAMuteAndTheSignalGeneratorComesBackAfter)
{
    Configure(Configuration(0));
    const UBYTE mix = 7; // mono aux 1
    const UWORD entry = UWORD(cChannelMapper::GetChannelMapIndex(PORT_MIX_PROCESSOR) + 64 + mix);
    // The external input changes over several ticks, with state 0 meaning that nothing is under
    // way. At least one tick runs, so that a change just requested can begin, and the cap of 20
    // ends a change that does not finish.
    const auto tickUntilIdle = [&] {
        int ticks = 0;
        do
        {
            mMapper->ActionTick();
            ++ticks;
        } while (mMapper->GetExternalInputChangeState(mix) != 0 && ticks < 20);
        return ticks;
    };
    // Lets anything the configuration started come to rest, so that the states looked at later
    // belong to the messages below.
    tickUntilIdle();
    // The mix gets both talkback and the signal generator. While nobody talks the generator has
    // the external input, and talkback goes before it as soon as somebody does.
    Send(0x107F + mix, QByteArray::fromHex("01"));
    Send(0x10BC + mix, QByteArray::fromHex("01"));
    tickUntilIdle();
    ExpectEntry(mMapper->GetChannelMap(entry), PORT_MONITOR_PROCESSOR, 0, 0, false, "signal generator 0");
    Subscribe(0x10BA);
    mPeer->mReceived.clear();

    Send(0x10B8, QByteArray::fromHex("01"));
    EXPECT_TRUE(mMapper->IsTalkActive());
    ASSERT_EQ(Received(0x10BA).size(), 1u);
    EXPECT_EQ(Received(0x10BA)[0].mData, QByteArray::fromHex("01"));
    EXPECT_EQ(mMapper->GetExternalInputChangeState(mix), 1);
    // The first tick must not switch yet. The mix is muted before its source changes, so the old
    // source is still in the entry.
    mMapper->ActionTick();
    ExpectEntry(mMapper->GetChannelMap(entry), PORT_MONITOR_PROCESSOR, 0, 0, false, "not switched on the first tick");
    EXPECT_LE(tickUntilIdle(), 5);
    ExpectEntry(mMapper->GetChannelMap(entry), PORT_MONITOR_PROCESSOR, 8, 0, false, "talkback output 0");

    // The second talk flag changes nothing more.
    Send(0x10B9, QByteArray::fromHex("01"));
    EXPECT_EQ(mMapper->GetExternalInputChangeState(mix), 0);
    Send(0x10B8, QByteArray::fromHex("00"));
    Send(0x10B9, QByteArray::fromHex("00"));
    tickUntilIdle();
    ExpectEntry(mMapper->GetChannelMap(entry), PORT_MONITOR_PROCESSOR, 0, 0, false, "the signal generator again");

    // Without either, the mix's own external input returns.
    std::vector<sAudioSource> auxes = Muted(56);
    // Entry 1 of the list belongs to mono aux 1, the mix in use. The patch is stored at once, but
    // the entry stays with the signal generator until that is taken off the mix.
    auxes[1] = MakeAudioSource(SOURCE_LOCAL_INPUT, 2);
    Send(0x1071, Wire(auxes));
    ExpectEntry(mMapper->GetChannelMap(entry), PORT_MONITOR_PROCESSOR, 0, 0, false, "held while assigned");
    Send(0x10BC + mix, QByteArray::fromHex("00"));
    tickUntilIdle();
    ExpectEntry(mMapper->GetChannelMap(entry), PORT_CONSOLE_INPUTS, 2, 6, false, "local input 2");
}

// ---------------------------------------------------------------- virtual sound check

TEST_F(ChannelMapper, KeepsTheRangeWithinTheChannelsAndTellsTheOtherEndsLimits)
{
    Subscribe(0x1004);
    Subscribe(0x1005);
    const struct
    {
        UWORD mMethod;
        UWORD mValue;
        UBYTE mStart;
        UBYTE mEnd;
    } kSteps[] = {
        {0x1003, 50, 0, 50},  {0x1002, 0, 127, 127}, {0x1002, 200, 127, 127}, {0x1002, 1, 0, 127},
        {0x1003, 300, 0, 44}, {0x1003, 129, 0, 128}, {0x1002, 9, 8, 128},
    };
    for (const auto& step : kSteps)
    {
        // Adding 0x10000 gives five hex digits, and dropping the first leaves four with their
        // leading zeros: 50 becomes 10032 and then 0032.
        const QByteArray value = QByteArray::fromHex(QByteArray::number(0x10000 + step.mValue, 16).mid(1));
        Send(step.mMethod, value);
        EXPECT_EQ(mMapper->GetVirtualSoundCheckRangeStart(), step.mStart) << std::hex << step.mMethod << " " << step.mValue;
        EXPECT_EQ(mMapper->GetVirtualSoundCheckRangeEnd(), step.mEnd) << std::hex << step.mMethod << " " << step.mValue;
    }
    ASSERT_FALSE(Received(0x1005).empty());
    // The end may go from the present start, 9, to 128, and the start from 1 to the present end,
    // 128. Each change of one end therefore alters the limits told for the other.
    EXPECT_EQ(Received(0x1005).back().mData, QByteArray::fromHex("0009008000"));
    EXPECT_EQ(Received(0x1004).back().mData, QByteArray::fromHex("0001008000"));
}

TEST_F(ChannelMapper, PlayBackModeSetsEveryInputVirtualAndRecordModeFeedsTheInputsToThePortsOutputs)
{
    // Input 3 starts with its virtual flag off, so that playback mode has something to turn on and
    // leaving it has something to put back.
    Send(0x1006 + 3, QByteArray::fromHex("00"));
    Subscribe(0x1006 + 3);
    mPeer->mReceived.clear();
    Send(0x1066, QByteArray::fromHex("02"));
    EXPECT_TRUE(mMapper->VirtualInputActive(3));
    EXPECT_EQ(Received(0x1006 + 3).size(), 1u);
    // The port's input is played at unity, index 0, and not through its own gain pair, which would
    // be 282 + 2 * 3 = 288.
    ExpectEntry(Entry(PORT_INPUT_PROCESSOR, 128 + 3), PORT_IO_MODULE_1, 3, 0, false, "input 3 plays port input 3");
    Send(0x1066, QByteArray::fromHex("00"));
    EXPECT_FALSE(mMapper->VirtualInputActive(3));
    ExpectEntry(Entry(PORT_INPUT_PROCESSOR, 128 + 3), PORT_CONSOLE_INPUTS, 3, 8, false, "input 3 back on its socket");

    // Record: the range's outputs carry the input channels' sources; the rest keep their own.
    Send(0x1002, QByteArray::fromHex("0001"));
    // 0x0010 makes the range channels 1 to 16, which are outputs 0 to 15. Output 16 is the first
    // one outside it and keeps its own source.
    Send(0x1003, QByteArray::fromHex("0010"));
    std::vector<sAudioSource> outputs = Muted(128);
    outputs[3] = MakeAudioSource(SOURCE_PZ_INPUT, 9);
    outputs[16] = MakeAudioSource(SOURCE_LOCAL_INPUT, 5);
    Send(0x106B, Wire(outputs));
    ExpectEntry(Entry(PORT_IO_MODULE_1, 3), PORT_PZ, 9, 44, false, "output 3 before recording");
    Send(0x1066, QByteArray::fromHex("01"));
    // Recording takes the source of input channel 3 with that input's gain, not the PZ source
    // patched to the output, which was there before.
    ExpectEntry(Entry(PORT_IO_MODULE_1, 3), PORT_CONSOLE_INPUTS, 3, 8, false, "output 3 records input 3");
    ExpectEntry(Entry(PORT_IO_MODULE_1, 16), PORT_CONSOLE_INPUTS, 5, 12, false, "output 16 keeps its source");
}

// ---------------------------------------------------------------- status and scene store

namespace
{
// Byte offsets in the status block. Byte 0 is the version, so the input channels start at 1. The
// four USB sources take 12 bytes, which leads from 4711 to 4723, and the 256 mod-mini sources
// after them end the block at 5491.
constexpr int kInputChannelsAt = 1;
constexpr int kRangeEndAt = 1059;
constexpr int kLocalOutputsAt = 3184;
constexpr int kUSBAt = 4711;
constexpr int kModMiniAt = 4723;

// Overwrites three bytes in place, so the block keeps its length. Entry n of a list is at the
// list's offset plus 3 * n.
void Put(QByteArray& block, int offset, const sAudioSource& source)
{
    block.replace(offset, 3, Wire({source}));
}
} // namespace

class ChannelMapperStatus : public ChannelMapper
{
protected:
    // Empties the peer's record first, so anything a test still wants from it has to be read
    // before. An empty array means that no reply came.
    QByteArray Status()
    {
        mPeer->mReceived.clear();
        Send(M_ALL_GET_CURRENT_STORE, QByteArray());
        const std::vector<sReceivedMessage> replies = Received(M_REPLY_OK);
        return replies.empty() ? QByteArray() : replies.back().mData;
    }
    // Collects both kinds of reply, so a size of 1 shows that the request was answered exactly
    // once. The good replies come first whatever order they arrived in.
    std::vector<sReceivedMessage> UpdateStore(const QByteArray& stored)
    {
        mPeer->mReceived.clear();
        Send(M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE, stored);
        std::vector<sReceivedMessage> replies = Received(M_REPLY_OK);
        for (const sReceivedMessage& empty : Received(M_REPLY_FAIL))
        {
            replies.push_back(empty);
        }
        return replies;
    }
    void PatchLocalOutput(UBYTE output, const sAudioSource& source)
    {
        // A patch message carries the whole list, so the one change is made on a copy of the
        // present outputs.
        std::vector<sAudioSource> outputs = Section(*mMapper, S::SEC_LOCAL_OUTPUTS);
        outputs[output] = source;
        Send(0x1068, Wire(outputs));
    }
};

TEST_F(ChannelMapperStatus, AnswersTheWholeBlockOfTheLivePatch)
{
    const QByteArray status = Status();
    ASSERT_EQ(status.size(), 5491);
    // Version 1, then input channel 0's source: local input 0, which is three zero bytes.
    EXPECT_EQ(status.left(4), QByteArray::fromHex("01000000"));
    EXPECT_EQ(UBYTE(status[kRangeEndAt]), 128);
    EXPECT_EQ(status.mid(kModMiniAt), Wire(Muted(256)));
}

TEST_F(ChannelMapperStatus, ARecallAppliesOnlyTheFamiliesItsFiltersLetThrough)
{
    const QByteArray original = Status();
    QByteArray block = original;
    // One change in each of three lists: input 0, local output 3 and mod-mini output 0. After a
    // recall, each shows whether its part of the block was let through.
    Put(block, kInputChannelsAt, MakeAudioSource(SOURCE_LOCAL_INPUT, 9));
    Put(block, kLocalOutputsAt + 3 * 3, MakeAudioSource(SOURCE_LOCAL_INPUT, 2));
    Put(block, kModMiniAt, MakeAudioSource(SOURCE_LOCAL_INPUT, 1));
    const struct
    {
        const char* mWhat;
        sChannelMapperSceneSafeRecallFilter mFilter;
        UWORD mMethod;
        bool mInputs;
        bool mOutputs;
    } kCases[] = {
        {"input safe, method 14", {true, false, false, false}, M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED, false, true},
        {"all safe, method 14", {true, true, true, true}, M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED, false, false},
        {"all safe, method 10", {true, true, true, true}, M_ALL_SET_CURRENT_STORE, true, true},
    };
    for (const auto& testCase : kCases)
    {
        // Back to the first patch, overriding every filter.
        Send(M_ALL_SET_CURRENT_STORE, original);
        mMapper->SetRecallFilter(testCase.mFilter);
        Send(testCase.mMethod, block);
        const sAudioSource* inputs = mMapper->GetSection(S::SEC_INPUT_CHANNELS);
        EXPECT_EQ(inputs[0] == MakeAudioSource(SOURCE_LOCAL_INPUT, 9), testCase.mInputs) << testCase.mWhat;
        EXPECT_EQ(mMapper->GetSection(S::SEC_MOD_MINI)[0] == MakeAudioSource(SOURCE_LOCAL_INPUT, 1), testCase.mInputs)
            << testCase.mWhat << ": mod-mini outputs recall with the inputs";
        const sAudioSource* outputs = mMapper->GetSection(S::SEC_LOCAL_OUTPUTS);
        EXPECT_EQ(outputs[3] == MakeAudioSource(SOURCE_LOCAL_INPUT, 2), testCase.mOutputs) << testCase.mWhat;
        if (testCase.mOutputs)
        {
            ExpectEntry(Entry(PORT_LOCAL_IO, 3), PORT_CONSOLE_INPUTS, 2, 6, false, testCase.mWhat);
        }
    }
}

TEST_F(ChannelMapperStatus, ARecallRoutesOnlyTwoUSBSourcesAndReadsOnAtTheNextList)
{
    QByteArray block = Status();
    for (int i = 0; i < 4; ++i)
    {
        // All four USB entries are filled, though a recall uses only the first two. The other two
        // still have to be stepped over, or the mod-mini list after them would be read from the
        // wrong byte.
        Put(block, kUSBAt + 3 * i, MakeAudioSource(SOURCE_LOCAL_INPUT, UWORD(4 + i)));
    }
    Put(block, kModMiniAt + 3, MakeAudioSource(SOURCE_PZ_INPUT, 7));
    Subscribe(0x1117);
    mPeer->mReceived.clear();
    Send(M_ALL_SET_CURRENT_STORE, block);
    const sAudioSource* usb = mMapper->GetSection(S::SEC_USB);
    EXPECT_EQ(usb[0], MakeAudioSource(SOURCE_LOCAL_INPUT, 4));
    EXPECT_EQ(usb[2], MakeAudioSource(SOURCE_MUTED_CHANNEL, 0)) << "entries 2 and 3 are passed over";
    ExpectEntry(Entry(PORT_SERIAL_IO, 3), PORT_CONSOLE_INPUTS, 5, 12, false, "USB source 1");
    EXPECT_EQ(mMapper->GetSection(S::SEC_MOD_MINI)[1], MakeAudioSource(SOURCE_PZ_INPUT, 7));
    ExpectEntry(Entry(PORT_MOD_MINI_IO_PORT, 1), PORT_PZ, 7, 40, false, "mod-mini output 1");
    ASSERT_EQ(Received(0x1117).size(), 1u);
    // The inform carries all four USB sources, the passed-over ones included.
    EXPECT_EQ(Received(0x1117)[0].mData.size(), 12);
}

TEST_F(ChannelMapperStatus, ARecallAlignsTheStereoPairsAndTellsEachListOnce)
{
    // Channels 0 and 1 are a stereo pair before the recall, so the block's local inputs 3 and 4
    // break the rule for them.
    mMapper->NewInputStereoConfiguration(StereoPairs({0}));
    QByteArray block = Status();
    Put(block, kInputChannelsAt, MakeAudioSource(SOURCE_LOCAL_INPUT, 3));
    Put(block, kInputChannelsAt + 3, MakeAudioSource(SOURCE_LOCAL_INPUT, 4));
    Subscribe(0x1000);
    mPeer->mReceived.clear();
    Send(M_ALL_SET_CURRENT_STORE, block);
    EXPECT_EQ(mMapper->GetSection(S::SEC_INPUT_CHANNELS)[0], MakeAudioSource(SOURCE_MUTED_CHANNEL, 0));
    EXPECT_EQ(mMapper->GetSection(S::SEC_INPUT_CHANNELS)[1], MakeAudioSource(SOURCE_MUTED_CHANNEL, 0));
    // The recall writes the pair and the alignment then mutes it, but subscribers get one message
    // with the final list.
    EXPECT_EQ(Received(0x1000).size(), 1u);
}

TEST_F(ChannelMapperStatus, AStoreUpdateMergesByTrackingOrByTheEngineSafes)
{
    QByteArray stored = Status();
    Put(stored, kInputChannelsAt, MakeAudioSource(SOURCE_LOCAL_INPUT, 9));
    Put(stored, kLocalOutputsAt + 3 * 3, MakeAudioSource(SOURCE_LOCAL_INPUT, 7));
    Put(stored, kLocalOutputsAt + 4 * 3, MakeAudioSource(SOURCE_LOCAL_INPUT, 8));

    // Tracking with nothing changed: no data.
    Send(M_CURRENT_STORE_TRACKING_CHANGES, QByteArray::fromHex("01"));
    std::vector<sReceivedMessage> replies = UpdateStore(stored);
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(replies[0].mMethod, M_REPLY_FAIL);
    EXPECT_TRUE(replies[0].mData.isEmpty());

    // Only local output 3 changed since tracking began: the stored block with that one live.
    PatchLocalOutput(3, MakeAudioSource(SOURCE_PZ_INPUT, 1));
    replies = UpdateStore(stored);
    ASSERT_EQ(replies.size(), 1u);
    QByteArray expected = stored;
    Put(expected, kLocalOutputsAt + 3 * 3, MakeAudioSource(SOURCE_PZ_INPUT, 1));
    EXPECT_EQ(replies[0].mMethod, M_REPLY_OK);
    EXPECT_EQ(replies[0].mData, expected);

    // Not tracking, with the output patch bay safe: the outputs stay live, the rest comes from the store.
    Send(M_CURRENT_STORE_TRACKING_CHANGES, QByteArray::fromHex("00"));
    // The third of the channel mapper's flags covers the output patch bay. It is set through the
    // fixture's own filter, which the mapper reads when it merges.
    mFilter.GetOtherSceneSafeRecallFilter().mFlags[sStageBoxOtherSceneSafeRecallFilter::CHANNEL_MAPPER + 2] = true;
    replies = UpdateStore(stored);
    ASSERT_EQ(replies.size(), 1u);
    const QByteArray& merged = replies[0].mData;
    EXPECT_EQ(merged.mid(kInputChannelsAt, 3), Wire({MakeAudioSource(SOURCE_LOCAL_INPUT, 9)}));
    EXPECT_EQ(merged.mid(kLocalOutputsAt + 9, 3), Wire({MakeAudioSource(SOURCE_PZ_INPUT, 1)}));
    // Output 4 comes from the live patch, not local input 8 from the store. Status empties the
    // peer's record, but merged refers to this test's own copy of the reply and stays valid.
    EXPECT_EQ(merged.mid(kLocalOutputsAt + 12, 3), Status().mid(kLocalOutputsAt + 12, 3));
}

TEST_F(ChannelMapperStatus, ShortBlocksAndOtherVersionsAreTracedAndChangeNothing)
{
    QByteArray block = Status();
    // Gives the block a source that differs from the live one, so a refused block that was applied
    // after all would show on input channel 0.
    Put(block, kInputChannelsAt, MakeAudioSource(SOURCE_LOCAL_INPUT, 9));
    const struct
    {
        const char* mWhat;
        UWORD mMethod;
        QByteArray mBlock;
        const char* mTrace;
    } kCases[] = {
        {"a cut recall", M_ALL_SET_CURRENT_STORE, block.left(100), "100 bytes, 5491 needed"},
        {"an empty recall", M_ALL_SET_CURRENT_STORE, QByteArray(), "a status of no bytes"},
        {"a version-2 recall", M_ALL_SET_CURRENT_STORE, QByteArray(1, char(2)) + block.mid(1),
         "Version number mismatch: 2"},
        {"a version-2 store update", M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE, QByteArray(1, char(2)) + block.mid(1),
         "Version number mismatch 2"},
        {"a cut store update", M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE, block.left(4000), "4000 bytes, 5491 needed"},
    };
    for (const auto& testCase : kCases)
    {
        mPeer->mReceived.clear();
        const std::string traces = CaptureJVNetTraces([&] { Send(testCase.mMethod, testCase.mBlock); });
        EXPECT_NE(traces.find(testCase.mTrace), std::string::npos) << testCase.mWhat << ": " << traces;
        EXPECT_EQ(mMapper->GetSection(S::SEC_INPUT_CHANNELS)[0], MakeAudioSource(SOURCE_LOCAL_INPUT, 0))
            << testCase.mWhat;
        // A store update has to be answered even when its block is refused, so the sender gets the
        // failure reply and no data reply.
        if (testCase.mMethod == M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE)
        {
            EXPECT_EQ(Received(M_REPLY_FAIL).size(), 1u) << testCase.mWhat;
            EXPECT_TRUE(Received(M_REPLY_OK).empty()) << testCase.mWhat;
        }
    }
}
