// The lock-master, virtual-sound-check, channel-processing and USB transport
// keys on the real registry and system builder, against engine stand-ins:
// what each links to, what a press sends, how the LED follows, the blink in
// ticks, and the refusal of short messages.
#include "Common/SoftControls/ChannelProcessingSoftControl.h"
#include "Common/SoftControls/LockMasterSoftControl.h"
#include "Common/SoftControls/USBMediaTransportSoftControl.h"
#include "Common/SoftControls/VirtualSoundCheckSoftControl.h"
#include "Common/SoftSettings/LockMasterSoftSetting.h"
#include "tests/Common/SoftControls/SoftControlsTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace
{
using namespace nSoftControlTest;
using tProcessing = cChannelProcessingSoftSetting;
using tTransport = cUSBMediaTransportSoftSetting;
using tUSBControl = cUSBMediaTransportSoftControl;

class cConsoleKeyTest : public cSoftControlTest
{
protected:
    void SetUp() override
    {
        // The base set-up comes first, as the line below changes the system builder that the tests
        // then use.
        cSoftControlTest::SetUp();
        // Keys whose block is not here give their links up at once.
        gSystemBuilder->SetRetryTimeLimit(0);
    }
    // As Build, at a key index of its own so that several keys of one function can live side by side.
    template <class tControl = cSoftControl>
    tControl* BuildAt(UWORD index, const cSoftSetting& setting, bool isLED = false,
                      cSoftLEDCallback* callback = nullptr)
    {
        // The factory is needed for this one call; the control it returns is kept in mControls.
        cSoftControlFactoryBase factory;
        mControls.emplace_back(factory.FromSoftSetting(&setting, index, isLED, callback, "Surface", mHelpers.get()));
        MakeLinks();
        // Null when the factory made another type than the one asked for.
        return dynamic_cast<tControl*>(mControls.back().get());
    }
    // Sends method to the control as its linked source would.
    void Send(cSoftControl* control, UWORD method, const QByteArray& data)
    {
        // No source handle is given, so the key takes the message without a link having been made.
        Deliver(kLocalConnection, kNoHandle, control->GetHandle(), method, data);
    }
};

// ---------------------------------------------------------------- lock master

TEST_F(cConsoleKeyTest, LockMasterFollowsTheBankSwitcherAndTogglesItOnEachPress)
{
    cFakeEngineObject& manager = Engine("Bank Switcher Manager", 0x30);
    // The manager starts unlocked. The key already shows that state, so linking causes no LED
    // call.
    manager.mValues[0x101E] = Bytes({0});
    auto* key = Build<cLockMasterSoftControl>(cLockMasterSoftSetting(RGB_LED_CYAN), true, &mLEDs);
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(manager.mSyncs[0x101E], 1);
    EXPECT_FALSE(key->GetLockState());
    EXPECT_TRUE(mLEDs.mCalls.empty());

    Press(key, true);
    // Lit before the manager has answered: the key changes its own state on the press.
    EXPECT_EQ(mLEDs.Last(), RGB_LED_CYAN);
    Press(key, false);
    Press(key, true);
    // The manager never reported the 1 back, yet the second press sends 0, so the toggle works on
    // the key's own state. The release between them sends nothing.
    EXPECT_EQ(manager.Sent(0x101E), (std::vector<QByteArray>{Bytes({1}), Bytes({0})}));
    ASSERT_EQ(mLEDs.mCalls.size(), 2u);
    EXPECT_EQ(mLEDs.Last(), RGB_LED_OFF);

    // The manager's own change is shown; an empty message is traced and changes nothing.
    manager.Inform(0x101E, Bytes({1}));
    DeliverAll();
    EXPECT_TRUE(key->GetLockState());
    EXPECT_EQ(mLEDs.Last(), RGB_LED_CYAN);
    // The state parameter needs one byte, and this message has none.
    const std::string traces = CaptureErrors([&] { Send(key, 0x1000, {}); });
    EXPECT_TRUE(Contains(traces, "needs 1 bytes")) << traces;
    EXPECT_TRUE(key->GetLockState());
}

// ---------------------------------------------------------------- virtual sound check

TEST_F(cConsoleKeyTest, VirtualSoundCheckAsksForItsModeAndLightsOnlyWhenTheMapperReportsIt)
{
    struct sCase
    {
        VirtualSoundCheckModes::eVirtualSoundCheckMode key;
        int reported;
        bool sends;
        bool lit;
    };
    // A key lights when the reported mode equals its own, and then a press has nothing to ask for.
    // With the record key and a reported 0, the key is dark and a press sends the record mode, 1.
    const sCase cases[] = {
        {VirtualSoundCheckModes::VSRecord, 1, false, true},
        {VirtualSoundCheckModes::VSRecord, 0, true, false},
        {VirtualSoundCheckModes::VSSoundCheck, 1, true, false},
        {VirtualSoundCheckModes::VSOff, 0, false, true},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(int(c.key) * 10 + c.reported);
        mMapper->mValues[0x1066] = Bytes({c.reported});
        mLEDs.mCalls.clear();
        auto* key = Build<cVirtualSoundCheckSoftControl>(cVirtualSoundCheckSoftSetting(c.key, RGB_LED_GREEN), true,
                                                         &mLEDs);
        ASSERT_NE(key, nullptr);
        EXPECT_EQ(key->GetCurrentMode(), c.reported);
        EXPECT_EQ(mLEDs.Last(), c.lit ? RGB_LED_GREEN : RGB_LED_OFF);
        // Drops what arrived while the key was being linked, so the count below covers the press
        // and release alone.
        mMapper->mReceived.clear();
        Press(key, true);
        Press(key, false);
        EXPECT_EQ(mMapper->Sent(0x1066).size(), c.sends ? 1u : 0u);
        if (c.sends)
        {
            EXPECT_EQ(mMapper->Sent(0x1066)[0], Bytes({int(c.key)}));
        }
        // Nothing changes until the mapper answers.
        EXPECT_EQ(key->GetCurrentMode(), c.reported);
        // Reports the key's own mode in every case, including those that sent nothing; each must
        // end with the key lit.
        mMapper->Inform(0x1066, Bytes({int(c.key)}));
        DeliverAll();
        EXPECT_EQ(mLEDs.Last(), RGB_LED_GREEN);
        mControls.clear();
    }
}

// ---------------------------------------------------------------- channel processing

TEST_F(cConsoleKeyTest, ChannelProcessingLinksToTheBlockOfItsModeAndChannel)
{
    struct sCase
    {
        tProcessing::eChannelProcessingMode mode;
        sChannelStripKey key;
        const char* object;
        UWORD method;
        bool validity;
    };
    char aux[96];
    // Mix channels share one numbering across their types, so the mixer configuration supplies the
    // index. Names count from 1, hence the + 1.
    snprintf(aux, sizeof(aux), "Compressor, Mix Channel %02d - Intermediate",
             SmallMixer().GetNumberOfMixChannel(Key(MONO_AUX_CHANNEL, 1)) + 1);
    char matrixInsert[96];
    snprintf(matrixInsert, sizeof(matrixInsert), "Insert, Mix Channel %02d - Intermediate",
             SmallMixer().GetNumberOfMixChannel(Key(MONO_MATRIX_CHANNEL, 0)) + 1);
    // Keys count from 0 and names from 1, so Key(1, 6) is "Input Channel 07". The method is the
    // block's in/out parameter. Where that is 0x1001, on the preamp model and the inserts, the
    // block's 0x1000 says whether the key is valid.
    const sCase cases[] = {
        {tProcessing::GATE_IN, Key(1, 0), "Gate, Input Channel 01 - Intermediate", 0x1009, false},
        // Inputs 4 and 5 form a pair: both keys act on the first.
        {tProcessing::GATE_IN, Key(1, 4), "Gate, Input Channel 05 - Intermediate", 0x1009, false},
        {tProcessing::GATE_IN, Key(1, 5), "Gate, Input Channel 05 - Intermediate", 0x1009, false},
        {tProcessing::PREAMP_MODEL_IN, Key(1, 2), "Preamp Model Input Channel 03 - Intermediate", 0x1001, true},
        {tProcessing::LPF_IN, Key(1, 1), "Lowpass Filter Input Channel 02 - Intermediate", 0x1000, false},
        {tProcessing::HPF_IN, Key(1, 1), "Highpass Filter Input Channel 02 - Intermediate", 0x1000, false},
        {tProcessing::INSERT_1_IN, Key(1, 0), "Insert 1, Input Channel 01 - Intermediate", 0x1001, true},
        {tProcessing::INSERT_2_IN, Key(1, 0), "Insert 2, Input Channel 01 - Intermediate", 0x1001, true},
        {tProcessing::COMP_IN, Key(1, 6), "Compressor, Input Channel 07 - Intermediate", 0x1007, false},
        {tProcessing::PEQ_IN, Key(1, 6), "Parametric EQ, Input Channel 07 - Intermediate", 0x1000, false},
        {tProcessing::COMP_IN, Key(MONO_AUX_CHANNEL, 1), aux, 0x1007, false},
        {tProcessing::INSERT_1_IN, Key(MONO_MATRIX_CHANNEL, 0), matrixInsert, 0x1001, true},
        {tProcessing::PEQ_IN, Key(FX_RETURN_CHANNEL, 2), "Parametric EQ, FX Return 03 - Intermediate", 0x1000, false},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.object);
        cFakeEngineObject& block = Engine(c.object, 0x20);
        block.mValues[c.method] = Bytes({1});
        // Makes the blocks with a validity parameter read as valid, or the press below would send
        // nothing. Where the method itself is 0x1000 this writes the same 1 again.
        block.mValues[0x1000] = Bytes({1});
        auto* key = Build<cChannelProcessingSoftControl>(tProcessing(c.mode, c.key, RGB_LED_GREEN), true, &mLEDs);
        ASSERT_NE(key, nullptr);
        EXPECT_EQ(block.mSyncs[c.method], 1);
        EXPECT_TRUE(key->GetProcessingState());
        // 0 stands for a mode without a validity parameter.
        EXPECT_EQ(cChannelProcessingSoftControl::GetChannelProcessingValidityParameter(c.mode),
                  c.validity ? 0x1000 : 0);
        // When the in/out parameter is itself 0x1000, its one sync was already checked above and
        // says nothing about validity.
        if (c.method != 0x1000)
        {
            EXPECT_EQ(block.mSyncs[0x1000], c.validity ? 1 : 0);
        }
        Press(key, true);
        // The block was seeded with 1, so the press asks for 0.
        EXPECT_EQ(block.Sent(c.method), std::vector<QByteArray>{Bytes({0})});
        mControls.clear();
        mEngine.clear();
    }
}

TEST_F(cConsoleKeyTest, ChannelProcessingWithoutABlockMakesNoLinks)
{
    struct sCase
    {
        tProcessing::eChannelProcessingMode mode;
        sChannelStripKey key;
    };
    // These are modes the channel type has no block for, modes that lead to no block here, a mode
    // value outside the table (10) and a channel number beyond the configuration.
    const sCase cases[] = {
        {tProcessing::COMP_IN, Key(FX_RETURN_CHANNEL, 0)},
        {tProcessing::INACTIVE_MODE, Key(1, 0)},
        {tProcessing::GEQ_IN, Key(1, 0)},
        {tProcessing::GATE_IN, Key(MONO_AUX_CHANNEL, 0)},
        {tProcessing::PEQ_IN, Key(DCA_CHANNEL, 0)},
        {tProcessing::eChannelProcessingMode(10), Key(1, 0)},
        // A channel the configuration does not have.
        {tProcessing::PEQ_IN, Key(MONO_AUX_CHANNEL, 9)},
    };
    std::vector<cFakeEngineObject*> candidates;
    for (const char* name :
         {"Compressor, FX Return 01 - Intermediate", "Compressor, Input Channel 01 - Intermediate",
          "Compressor, Mix Channel 01 - Intermediate", "Gate, Input Channel 01 - Intermediate",
          "Graphic EQ, Mix Channel 01 - Intermediate", "Parametric EQ, Input Channel 01 - Intermediate",
          "Parametric EQ, Mix Channel 01 - Intermediate", "Parametric EQ, Mix Channel 10 - Intermediate",
          "Parametric EQ, FX Return 01 - Intermediate"})
    {
        candidates.push_back(&Engine(name, 0x20));
    }
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(int(c.mode) * 100 + int(c.key.mChannelStripType));
        // The factory still makes the control; it is just left without links.
        ASSERT_NE(Build(tProcessing(c.mode, c.key, RGB_LED_GREEN)), nullptr);
        for (cFakeEngineObject* candidate : candidates)
        {
            // An empty map shows that no key asked this object for any value.
            EXPECT_TRUE(candidate->mSyncs.empty()) << candidate->GetName();
        }
        mControls.clear();
    }
}

// Checks the polarity of each mode. For the preamp model, gate and compressor, true means the
// block is in; for the filters, inserts and equalisers, true lights nothing and false lights the
// key. Both values are sent, so a key stuck at one state would fail.
TEST_F(cConsoleKeyTest, ChannelProcessingLEDShowsTheBlockInForEveryMode)
{
    // Whether the LED is lit when the block's parameter reads true; it then is dark when false.
    const std::pair<tProcessing::eChannelProcessingMode, bool> modes[] = {
        {tProcessing::INACTIVE_MODE, true}, {tProcessing::PREAMP_MODEL_IN, true}, {tProcessing::LPF_IN, false},
        {tProcessing::HPF_IN, false},       {tProcessing::GATE_IN, true},         {tProcessing::INSERT_1_IN, false},
        {tProcessing::INSERT_2_IN, false},  {tProcessing::COMP_IN, true},         {tProcessing::PEQ_IN, false},
        {tProcessing::GEQ_IN, false},
    };
    for (const auto& mode : modes)
    {
        SCOPED_TRACE(int(mode.first));
        auto* key = Build<cChannelProcessingSoftControl>(tProcessing(mode.first, Key(1, 0), RGB_LED_YELLOW), true,
                                                         &mLEDs);
        // 0x1000 is the key's own state parameter in every mode, whatever number the block uses,
        // so no block is needed here.
        Send(key, 0x1000, Bytes({1}));
        EXPECT_EQ(key->GetLEDState(), mode.second);
        Send(key, 0x1000, Bytes({0}));
        EXPECT_EQ(key->GetLEDState(), !mode.second);
        EXPECT_EQ(cChannelProcessingSoftControl::ProcessModeStateForLED(mode.first, true), mode.second);
        // The press sends and leaves the LED to the engine's answer.
        const bool lit = key->GetLEDState();
        Press(key, true);
        EXPECT_EQ(key->GetLEDState(), lit);
        mControls.clear();
    }
    // A mode value outside the table gives a dark LED.
    EXPECT_FALSE(cChannelProcessingSoftControl::ProcessModeStateForLED(tProcessing::eChannelProcessingMode(10), true));
}

TEST_F(cConsoleKeyTest, ChannelProcessingKeyThatIsNotValidGoesDarkAndIgnoresPresses)
{
    struct sCase
    {
        tProcessing::eChannelProcessingMode mode;
        int validity;
        bool valid;
    };
    // Any value but 0 counts as valid, as the 2 shows. The gate has no validity parameter, so the
    // 0 sent to it must change nothing.
    const sCase cases[] = {
        {tProcessing::INSERT_1_IN, 0, false}, {tProcessing::INSERT_2_IN, 0, false},
        {tProcessing::INSERT_1_IN, 1, true},  {tProcessing::PREAMP_MODEL_IN, 0, false},
        {tProcessing::PREAMP_MODEL_IN, 2, true},
        // Blocks that are always valid stay so whatever arrives.
        {tProcessing::GATE_IN, 0, true},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(int(c.mode) * 10 + c.validity);
        auto* key = Build<cChannelProcessingSoftControl>(tProcessing(c.mode, Key(1, 0), RGB_LED_RED), true, &mLEDs);
        cFakeEngineObject& listener = Engine("Block Listener", 0x10);
        // No block exists for this key, so a listener is subscribed by hand to the key's state
        // parameter to catch what a press sends.
        Subscribe(*key, kLocalConnection, listener.GetHandle(), 0x1000, 0x1000);
        // Lit first: a state that shows the block in.
        Send(key, 0x1000, Bytes({cChannelProcessingSoftControl::ProcessModeStateForLED(c.mode, true) ? 1 : 0}));
        ASSERT_TRUE(key->GetLEDState());
        const bool state = key->GetProcessingState();

        // On the key, 0x1001 is validity and 0x1000 the state. On an insert or preamp block the
        // two numbers are the other way round.
        Send(key, 0x1001, Bytes({c.validity}));
        EXPECT_EQ(key->IsValid(), c.valid);
        EXPECT_EQ(key->GetLEDState(), c.valid);
        Press(key, true);
        EXPECT_EQ(listener.Sent(0x1000).size(), c.valid ? 1u : 0u);
        // Not valid: the stored state is kept, so it stays what the engine said.
        EXPECT_EQ(key->GetProcessingState(), c.valid ? !state : state);
        mControls.clear();
        mEngine.clear();
    }
}

TEST_F(cConsoleKeyTest, ChannelProcessingRebuildsOnTheConfigurationOfItsChannel)
{
    // Two indices of their own let both keys live at once. The input key has to follow both
    // configurations, the mix key the mixer's alone.
    auto* input = BuildAt(1, tProcessing(tProcessing::GATE_IN, Key(1, 0), RGB_LED_RED));
    auto* mix = BuildAt(2, tProcessing(tProcessing::COMP_IN, Key(MONO_AUX_CHANNEL, 0), RGB_LED_RED));
    EXPECT_TRUE(input->MixerConfigurationDependent());
    EXPECT_TRUE(input->InputConfigurationDependent());
    EXPECT_TRUE(mix->MixerConfigurationDependent());
    EXPECT_FALSE(mix->InputConfigurationDependent());
}

TEST_F(cConsoleKeyTest, ChannelProcessingShortMessagesAreTracedAndChangeNothing)
{
    auto* key = Build<cChannelProcessingSoftControl>(tProcessing(tProcessing::INSERT_1_IN, Key(1, 0), RGB_LED_RED),
                                                     true, &mLEDs);
    // State and validity are both tried empty. The key must keep what it was built with: state
    // false and valid true.
    for (UWORD method : {0x1000, 0x1001})
    {
        const std::string traces = CaptureErrors([&] { Send(key, method, {}); });
        EXPECT_TRUE(Contains(traces, "needs 1 bytes")) << traces;
    }
    EXPECT_FALSE(key->GetProcessingState());
    EXPECT_TRUE(key->IsValid());
}

// ---------------------------------------------------------------- USB transport

QByteArray PlaybackState(int slot, cPlayback::ePlaybackState state, const char* name)
{
    // Seven bytes come before the name: the slot at offset 0, the state at offset 4 and fixed
    // filler between and after. The name must end in a 0 byte, or the key refuses the message.
    return Bytes({slot, 0, 1, 0, int(state), 0, 0}) + QByteArray(name) + Bytes({0});
}

class cUSBKeyTest : public cConsoleKeyTest
{
protected:
    void SetUp() override
    {
        cConsoleKeyTest::SetUp();
        mManager = &Engine("Playback Manager", 0x20);
    }
    tUSBControl* MakeKey(tTransport::eUSBTransportControls control, const char* name = "Intro", bool isLED = true)
    {
        // Every key takes the next index, which keeps keys of one function apart and lets LastOf
        // tell their LED calls from each other.
        return BuildAt<tUSBControl>(mNextIndex++, tTransport(control, AUDIO_DIRECTORY_RECORDINGS, name, RGB_LED_WHITE),
                                    isLED, isLED ? &mLEDs : nullptr);
    }
    // The colour last asked for on one key's LED.
    eRGBLEDColours LastOf(const cSoftControl* key) const
    {
        // Also the answer when the key has made no LED call at all, so off here doesn't prove that
        // off was asked for.
        eRGBLEDColours colour = RGB_LED_OFF;
        for (const auto& call : mLEDs.mCalls)
        {
            // Runs through all calls and keeps the latest for this index; mLEDs.Last() would give
            // the latest of whichever key called last.
            colour = call.first == key->GetControlIndex() ? call.second : colour;
        }
        return colour;
    }
    void Report(UWORD method, const QByteArray& data)
    {
        // Inform alone leaves the message waiting; the keys have taken it once DeliverAll returns.
        mManager->Inform(method, data);
        DeliverAll();
    }

    cFakeEngineObject* mManager = nullptr;
    // Not reset within a test, so keys made in a loop never share an index.
    UWORD mNextIndex = 0;
};

TEST_F(cUSBKeyTest, PlayKeysFollowThePlaybackStateAndRecordKeysTheRecordState)
{
    mManager->mValues[0x1002] = PlaybackState(0, cPlayback::Idle, "");
    mManager->mValues[0x1003] = Bytes({0, 0, 0, 0, 0, 0, 0});
    for (auto control : {tTransport::STOP, tTransport::PLAY_PAUSE, tTransport::REWIND, tTransport::NEXT_TRACK})
    {
        MakeKey(control);
    }
    // Four transport keys, one request each for the playback state.
    EXPECT_EQ(mManager->mSyncs[0x1002], 4);
    // count() is used because [] would add an entry for 0x1003 to the map.
    EXPECT_EQ(mManager->mSyncs.count(0x1003), 0u);
    MakeKey(tTransport::RECORD);
    MakeKey(tTransport::STOP_RECORD);
    EXPECT_EQ(mManager->mSyncs[0x1003], 2);
    // Still 4: the two record keys asked for the record state and not for the playback state.
    EXPECT_EQ(mManager->mSyncs[0x1002], 4);
    for (const auto& control : mControls)
    {
        // A report of either kind, even one that says idle, is enough for a key to know the
        // manager is there.
        EXPECT_TRUE(dynamic_cast<tUSBControl&>(*control).IsStatusKnown());
    }
}

TEST_F(cUSBKeyTest, PressesAskTheManagerForWhatTheStateAllows)
{
    struct sCase
    {
        tTransport::eUSBTransportControls control;
        // -1: no report before the press.
        int state;
        int recordState;
        UWORD method;
        QByteArray sent;
    };
    // The play request: a 0 byte, the directory, the track name and two 0 bytes.
    const QByteArray play = Bytes({0, AUDIO_DIRECTORY_RECORDINGS}) + QByteArray("Intro") + Bytes({0, 0});
    // Method 0 means the press must send nothing. Play works even before a report, whereas stop
    // and the record keys need one. A change of state (0x1009) carries the slot from the report,
    // 7, and the wanted state: Playing asks for Paused, Paused for Playing, and stop asks for
    // Idle.
    const sCase cases[] = {
        {tTransport::PLAY_PAUSE, -1, -1, 0x1008, play},
        {tTransport::PLAY_PAUSE, cPlayback::Idle, -1, 0x1008, play},
        {tTransport::PLAY_PAUSE, cPlayback::Playing, -1, 0x1009, Bytes({7, cPlayback::Paused})},
        {tTransport::PLAY_PAUSE, cPlayback::Paused, -1, 0x1009, Bytes({7, cPlayback::Playing})},
        {tTransport::STOP, cPlayback::Playing, -1, 0x1009, Bytes({7, cPlayback::Idle})},
        {tTransport::STOP, cPlayback::Idle, -1, 0, {}},
        {tTransport::STOP, -1, -1, 0, {}},
        {tTransport::RECORD, -1, -1, 0, {}},
        {tTransport::RECORD, -1, cPlayback::Ready, 0x100A, {}},
        {tTransport::RECORD, -1, cPlayback::Recording, 0, {}},
        {tTransport::STOP_RECORD, -1, cPlayback::Recording, 0x100B, {}},
        {tTransport::STOP_RECORD, -1, cPlayback::Ready, 0, {}},
        {tTransport::STOP_RECORD, -1, -1, 0, {}},
        {tTransport::REWIND, cPlayback::Playing, -1, 0, {}},
        {tTransport::FAST_FORWARD, -1, -1, 0, {}},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(int(c.control) * 100 + c.state * 10 + c.recordState);
        // With no stored values, linking brings the key no status, which the -1 cases depend on.
        mManager->mValues.clear();
        tUSBControl* key = MakeKey(c.control);
        // The key learns its slot from a Playing report, and Paused leaves the slot alone. Without
        // this step the request could not carry 7.
        if (c.state == cPlayback::Paused)
        {
            Report(0x1002, PlaybackState(7, cPlayback::Playing, "Intro"));
        }
        if (c.state >= 0)
        {
            Report(0x1002, PlaybackState(7, cPlayback::ePlaybackState(c.state), "Intro"));
        }
        if (c.recordState >= 0)
        {
            Report(0x1003, Bytes({c.recordState, 0, 0, 0, 0, 0, 0}));
        }
        // Clears what linking and the reports left, so what follows comes from the press.
        mManager->mReceived.clear();
        Press(key, true);
        Press(key, false);
        // Looks at all methods, so a request under an unexpected number is caught too.
        const std::vector<sReceivedMessage> sent = Parameters(*mManager);
        if (c.method == 0)
        {
            EXPECT_TRUE(sent.empty());
        }
        else
        {
            ASSERT_EQ(sent.size(), 1u);
            EXPECT_EQ(sent[0].mMethod, c.method);
            EXPECT_EQ(sent[0].mData, c.sent);
        }
        mControls.clear();
    }
}

TEST_F(cUSBKeyTest, TrackNamesGoToTheManagerAsPlainDataCutTo63Bytes)
{
    const std::string shell = "$(touch pwned); `rm -rf ~` | \"quoted\" 'x' && ;";
    // Seven bytes over the limit of 63, to show the cut. The other name has 46 bytes and must
    // arrive whole, quotes and all.
    const std::string longName(70, 'a');
    for (const std::string& name : {shell, longName})
    {
        SCOPED_TRACE(name);
        tUSBControl* key = MakeKey(tTransport::PLAY_PAUSE, name.c_str());
        mManager->mReceived.clear();
        Press(key, true);
        const std::vector<QByteArray> sent = mManager->Sent(0x1008);
        ASSERT_EQ(sent.size(), 1u);
        // For the long name this is 63 letters; the request still ends in its two 0 bytes after
        // the cut.
        const std::string carried = name.substr(0, 63);
        EXPECT_EQ(sent[0], Bytes({0, AUDIO_DIRECTORY_RECORDINGS}) + QByteArray(carried.c_str()) + Bytes({0, 0}));
        mControls.clear();
    }
}

TEST_F(cUSBKeyTest, StopFollowsEveryStateAndPlayOnlyItsOwnTrack)
{
    tUSBControl* stop = MakeKey(tTransport::STOP);
    tUSBControl* play = MakeKey(tTransport::PLAY_PAUSE);
    tUSBControl* rewind = MakeKey(tTransport::REWIND);
    // Drops the colours from building, so the loop at the end judges what the reports caused.
    mLEDs.mCalls.clear();
    // One report goes to all three keys. Stop takes the state and slot of whatever plays; the play
    // key stays Idle with slot 0, as the track isn't its own, but it now knows the manager is
    // there.
    Report(0x1002, PlaybackState(3, cPlayback::Playing, "Other"));
    EXPECT_EQ(stop->GetPlaybackState(), cPlayback::Playing);
    EXPECT_EQ(stop->GetSlot(), 3);
    EXPECT_EQ(play->GetPlaybackState(), cPlayback::Idle);
    EXPECT_EQ(play->GetSlot(), 0);
    EXPECT_TRUE(play->IsStatusKnown());
    // A name that only begins like the key's is another track.
    Report(0x1002, PlaybackState(4, cPlayback::Playing, "Intro 2"));
    EXPECT_EQ(play->GetPlaybackState(), cPlayback::Idle);

    // The full name matches, so the play key takes both the state and slot 5.
    Report(0x1002, PlaybackState(5, cPlayback::Playing, "Intro"));
    EXPECT_EQ(play->GetPlaybackState(), cPlayback::Playing);
    EXPECT_EQ(play->GetSlot(), 5);
    EXPECT_TRUE(play->GetLEDState());
    // Paused keeps the slot; Idle forgets it.
    Report(0x1002, PlaybackState(9, cPlayback::Paused, "Intro"));
    EXPECT_EQ(play->GetSlot(), 5);
    Report(0x1002, PlaybackState(5, cPlayback::Idle, "Intro"));
    // Idle clears the slot to kNoSlot, which is a different value from the 0 a key has before its
    // track was ever reported.
    EXPECT_EQ(play->GetSlot(), tUSBControl::kNoSlot);
    EXPECT_EQ(stop->GetSlot(), tUSBControl::kNoSlot);
    EXPECT_TRUE(stop->GetLEDState());
    EXPECT_FALSE(rewind->GetLEDState());
    for (const auto& call : mLEDs.mCalls)
    {
        EXPECT_NE(call.second, RGB_LED_WHITE) << "the setting's colour is never shown";
    }
}

TEST_F(cUSBKeyTest, PausedPlayKeyBlinksEvery22TicksUntilPlayingOrIdle)
{
    tUSBControl* play = MakeKey(tTransport::PLAY_PAUSE);
    // Playing comes first, so the key is lit green when the pause starts and the blink begins from
    // on.
    Report(0x1002, PlaybackState(1, cPlayback::Playing, "Intro"));
    ASSERT_EQ(mLEDs.Last(), RGB_LED_GREEN);
    Report(0x1002, PlaybackState(1, cPlayback::Paused, "Intro"));
    EXPECT_EQ(play->GetFlashCountdown(), tUSBControl::LED_PULSE_DURATION);

    // The LED at the end of each tick: unchanged for 21 ticks, then off for 22, on for 22.
    std::vector<bool> seen;
    for (int tick = 0; tick < 3 * 22; ++tick)
    {
        TickControls(1);
        seen.push_back(play->GetLEDState());
    }
    for (int tick = 0; tick < 3 * 22; ++tick)
    {
        // Ticks are counted from 0 here. The 22nd tick (21) turns the LED off, the 44th (43) on
        // and the 66th (65) off again, so it is lit for 0 to 20 and 43 to 64.
        const bool expected = tick < 21 || (tick >= 43 && tick < 65);
        EXPECT_EQ(seen[size_t(tick)], expected) << "tick " << tick + 1;
    }
    EXPECT_EQ(mLEDs.Last(), RGB_LED_OFF);

    // Playing ends the blink at once and lights the key.
    Report(0x1002, PlaybackState(1, cPlayback::Playing, "Intro"));
    EXPECT_EQ(play->GetFlashCountdown(), 0);
    EXPECT_TRUE(play->GetLEDState());

    // After Idle the pending countdown runs out without lighting the key again.
    Report(0x1002, PlaybackState(1, cPlayback::Paused, "Intro"));
    // Leaves 17 of the 22 ticks pending when Idle arrives.
    TickControls(5);
    Report(0x1002, PlaybackState(1, cPlayback::Idle, "Intro"));
    EXPECT_FALSE(play->GetLEDState());
    const size_t calls = mLEDs.mCalls.size();
    TickControls(3 * 22);
    EXPECT_EQ(play->GetFlashCountdown(), 0);
    EXPECT_FALSE(play->GetLEDState());
    // The remaining ticks must not only leave the key dark but make no LED call at all.
    EXPECT_EQ(mLEDs.mCalls.size(), calls);
}

TEST_F(cUSBKeyTest, RecordKeysShowRedWhileRecordingAndBlueWhileNot)
{
    tUSBControl* record = MakeKey(tTransport::RECORD);
    tUSBControl* stop = MakeKey(tTransport::STOP_RECORD);
    Report(0x1003, Bytes({cPlayback::Recording, 0, 0, 0, 0, 0, 0}));
    EXPECT_TRUE(record->GetLEDState());
    EXPECT_FALSE(stop->GetLEDState());
    // Both keys answer the same report and share mLEDs, so the colour is read per key with LastOf.
    EXPECT_EQ(LastOf(record), tUSBControl::TRANSPORT_BUTTON_COLOUR_RECORDING);
    Report(0x1003, Bytes({cPlayback::Ready, 0, 0, 0, 0, 0, 0}));
    EXPECT_FALSE(record->GetLEDState());
    EXPECT_TRUE(stop->GetLEDState());
    EXPECT_EQ(LastOf(stop), tUSBControl::TRANSPORT_BUTTON_COLOUR_STOPPED);
    // Play keys take no notice of the recorder's state beyond knowing the manager is there.
    tUSBControl* play = MakeKey(tTransport::PLAY_PAUSE);
    // Sent straight to the key, since a play key has no link to the manager's record state. It
    // counts as a sign of the manager, but the stored record state stays Ready.
    Send(play, 0x1002, Bytes({cPlayback::Recording}));
    EXPECT_EQ(play->GetRecordState(), cPlayback::Ready);
    EXPECT_TRUE(play->IsStatusKnown());
}

TEST_F(cUSBKeyTest, ShortOrBadStateMessagesAreTracedAndLeaveTheStatusUnknown)
{
    tUSBControl* stop = MakeKey(tTransport::STOP);
    tUSBControl* record = MakeKey(tTransport::RECORD);
    struct sCase
    {
        cSoftControl* key;
        UWORD method;
        QByteArray data;
        const char* trace;
    };
    // The first is one byte short of the seven before the name, and the second has a name without
    // its 0 byte. The third is well formed but carries a state that playback refuses. The last is
    // an empty record state.
    const sCase cases[] = {
        {stop, 0x1000, Bytes({1, 0, 1, 0, 0, 0}), "Playback state of 6 bytes refused"},
        // No NUL ends the name.
        {stop, 0x1000, Bytes({1, 0, 1, 0, 0, 0, 0, 'a'}), "Playback state of 8 bytes refused"},
        {stop, 0x1000, PlaybackState(1, cPlayback::ePlaybackState(3), "x"), "playback state 3 ignored"},
        {record, 0x1002, {}, "needs 1 bytes"},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.trace);
        const std::string traces = CaptureErrors([&] { Send(c.key, c.method, c.data); });
        EXPECT_TRUE(Contains(traces, c.trace)) << traces;
    }
    // Checked after all four messages, so none of them may have counted as a report.
    EXPECT_FALSE(stop->IsStatusKnown());
    EXPECT_FALSE(record->IsStatusKnown());
    EXPECT_EQ(stop->GetSlot(), 0);
    // Earlier traffic is dropped, so an empty list means the two presses sent nothing. Both keys
    // need a known status before they ask for anything.
    mManager->mReceived.clear();
    Press(stop, true);
    Press(record, true);
    EXPECT_TRUE(Parameters(*mManager).empty());
}

} // namespace
