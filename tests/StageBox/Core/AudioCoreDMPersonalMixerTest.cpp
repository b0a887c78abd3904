// The personal mixers' channel names as the engine sends them on its
// expansion-port link: the audio core over a scripted board, the personal-mixer
// patch set on the channel mapper by message, and every Channel Names request
// read back from the board's writes log.
#include "tests/StageBox/Core/AudioCoreDMFixture.h"

#include "Common/KessrinDeviceManager.h"
#include "Common/KessrinNetObject.h"
#include "JVNet/Core/RegistryRouter.h"
#include "Platform/USBDevice/ScriptedUSBDevice.h"
#include "StageBox/Core/ChannelMapper.h"
#include "StageBox/Core/PZDriver.h"

#include <fstream>

namespace
{
using cDM = cKessrinDeviceManager;

// One Channel Names request: the channel, its name (seven characters), the stereo flag, type and number.
struct sSentName
{
    int mChannel;
    std::string mName;
    int mStereo;
    int mType;
    int mNumber;
};

class cAudioCorePersonalMixerTest : public cAudioCoreLayoutTest
{
protected:
    void SetUp() override
    {
        cAudioCoreLayoutTest::SetUp();
        ASSERT_TRUE(mBoardFolder.isValid());
        mBoard = std::make_unique<cScriptedUSBDevice>(mBoardFolder.path().toStdString());
        ASSERT_NE(mBoard->File(), nullptr);
        mUSB = std::make_unique<cUSBManager>("/dev/jv_mix_rack", "Version 1.2", mBoard->File());
    }
    void TearDown() override
    {
        cAudioCoreLayoutTest::TearDown();
        mBoard.reset();
    }
    // Sets the personal-mixer patch as the patching pages do: one message of 40 three-byte sources.
    static void PatchPersonalMixers(const std::vector<sAudioSource>& sources)
    {
        cNetObject* mapper = Find(cChannelMapper::kName);
        ASSERT_NE(mapper, nullptr);
        cJVNetMessage message;
        message.mConnectionId = kLocalConnection;
        message.mSource = kRegistryHandle;
        message.mDestination = mapper->GetHandle();
        message.mMethod = 0x106E;
        for (const sAudioSource& source : sources)
        {
            message.AppendDataBufferUBYTE(source.mSourceType);
            message.AppendDataBufferUBYTE(UBYTE(source.mSourceNumber >> 8));
            message.AppendDataBufferUBYTE(UBYTE(source.mSourceNumber & 0xFF));
        }
        gRegistryRouter->AddMessageToMessageBuffer(message);
        DeliverAll();
    }
    // Runs the link's housekeeping as the engine's tick does, each tick's transactions written.
    void Tick(int ticks)
    {
        cDM* manager = mAudioCore->GetPZDriver()->GetDeviceManager();
        for (int tick = 0; tick < ticks; ++tick)
        {
            manager->SetupUSBMessageIfRequired(true);
            for (int written = 0; written < 1000 && manager->SetupUSBMessageIfRequired(false); ++written)
            {
            }
        }
    }
    // Every Channel Names request the link wrote to the board so far.
    std::vector<sSentName> SentNames() const
    {
        std::vector<sSentName> names;
        std::ifstream log(mBoardFolder.filePath(cScriptedUSBDevice::kWritesFile).toStdString());
        for (std::string line; std::getline(log, line);)
        {
            const std::vector<unsigned char> bytes = cScriptedUSBDevice::ParseReplyLine(line);
            // A block write (operation 29, access 3) to the link's unit; the message follows byte 13.
            if (bytes.size() < 14 + 16 || bytes[7] != cPZDriver::kBusDevice || bytes[8] != 29 || bytes[10] != 3 ||
                bytes[14 + 3] != cDM::CMD_CHANNEL_NAMES)
            {
                continue;
            }
            const unsigned char* message = bytes.data() + 14;
            EXPECT_EQ(message[0], 15) << line;
            EXPECT_EQ(message[1], 0xFF) << line;
            EXPECT_EQ(message[12], 0) << line;
            std::string name(reinterpret_cast<const char*>(message + 5), 7);
            name.resize(strnlen(name.c_str(), 7));
            names.push_back({message[4], name, message[13], message[14], message[15]});
        }
        return names;
    }

    QTemporaryDir mBoardFolder;
    std::unique_ptr<cScriptedUSBDevice> mBoard;
};

TEST_F(cAudioCorePersonalMixerTest, EachChannelIsNamedFromItsPatchedSourceInTurnEveryFourthTick)
{
    Configure(kEveryKind);
    Build();
    // As the engine box does once the core is built.
    mAudioCore->CreateNetObjects(*mStorage);
    ASSERT_NE(mAudioCore->GetPZDriver(), nullptr);
    mAudioCore->SetChannelName(INPUT_CHANNEL, 3, "Kick Drum");
    mAudioCore->SetChannelName(STEREO_AUX_CHANNEL, 1, "Wedges");
    mAudioCore->SetChannelName(STEREO_FX_SEND_CHANNEL, 1, "Verb");
    mAudioCore->GetPZDriver()->GetNetObject()->SetStereoLink(0, true);

    struct sCase
    {
        sAudioSource mSource;
        sSentName mExpected;
    };
    // With two mono and two stereo FX sends, FX send 3 is the second stereo one.
    const sCase cases[] = {
        {MakeAudioSource(SOURCE_INPUT_DIRECT_OUT, 3), {0, "Kick Dr", 1, 3, 3}},
        {MakeAudioSource(SOURCE_FX_RETURN, 5), {1, "FX-3", 1, 24, 5}},
        {MakeAudioSource(SOURCE_PZ_INPUT, 7), {2, "UL-8", 0, 2, 7}},
        {MakeAudioSource(SOURCE_STEREO_AUX, 3), {3, "Wedges", 0, 11, 3}},
        {MakeAudioSource(SOURCE_FX_SEND, 3), {4, "Verb", 0, 25, 3}},
        {MakeAudioSource(SOURCE_IEM, 0), {5, "", 0, 29, 0}},
        {MakeAudioSource(SOURCE_VIRTUAL_SOUND_CHECK, 2), {6, "", 0, 16, 2}},
        {MakeAudioSource(SOURCE_LOCAL_INPUT, 1), {7, "", 0, 3, 1}},
        {MakeAudioSource(SOURCE_IO_MODULE_2_INPUT, 9), {8, "", 0, 2, 9}},
        {MakeAudioSource(SOURCE_INPUT_INSERT_SEND_2, 3), {9, "Kick Dr", 0, 4, 3}},
    };
    std::vector<sAudioSource> patch(40, MakeAudioSource(SOURCE_MUTED_CHANNEL, 0));
    for (const sCase& c : cases)
    {
        patch[size_t(c.mExpected.mChannel)] = c.mSource;
    }
    PatchPersonalMixers(patch);

    // One channel every fourth tick: 40 channels and the first again.
    Tick(41 * 4);
    const std::vector<sSentName> sent = SentNames();
    ASSERT_EQ(sent.size(), 41u);
    for (size_t channel = 0; channel < sent.size(); ++channel)
    {
        EXPECT_EQ(sent[channel].mChannel, int(channel % 40));
    }
    for (const sCase& c : cases)
    {
        const sSentName& got = sent[size_t(c.mExpected.mChannel)];
        EXPECT_EQ(got.mName, c.mExpected.mName) << c.mExpected.mChannel;
        EXPECT_EQ(got.mStereo, c.mExpected.mStereo) << c.mExpected.mChannel;
        EXPECT_EQ(got.mType, c.mExpected.mType) << c.mExpected.mChannel;
        EXPECT_EQ(got.mNumber, c.mExpected.mNumber) << c.mExpected.mChannel;
    }
    // A muted channel has no name and the type of the sources the personal mixers do not know.
    EXPECT_EQ(sent[39].mName, "");
    EXPECT_EQ(sent[39].mType, 16);

    // A new name and a new patch reach the next round, not a copy taken earlier.
    mAudioCore->SetChannelName(INPUT_CHANNEL, 3, "Snare");
    patch[1] = MakeAudioSource(SOURCE_MONO_GROUP, 0);
    mAudioCore->SetChannelName(MONO_GROUP_CHANNEL, 0, "Drums");
    PatchPersonalMixers(patch);
    Tick(2 * 4);
    const std::vector<sSentName> again = SentNames();
    ASSERT_EQ(again.size(), 43u);
    EXPECT_EQ(again[41].mChannel, 1);
    EXPECT_EQ(again[41].mName, "Drums");
    EXPECT_EQ(again[41].mType, 8);
    EXPECT_EQ(again[42].mChannel, 2);
    Tick(38 * 4);
    const std::vector<sSentName> round = SentNames();
    ASSERT_EQ(round.size(), 81u);
    EXPECT_EQ(round[80].mChannel, 0);
    EXPECT_EQ(round[80].mName, "Snare");
}
} // namespace
