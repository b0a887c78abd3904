// The lock-master's neighbours on the engine side: virtual-sound-check,
// channel-processing and USB transport keys beside the offline engine box,
// reaching the real "Channel Mapper", processing intermediates and "Playback
// Manager" by name. A press of the switch control changes the engine and the
// engine's answer reaches the LED control.
#include "Common/SoftControls/ChannelProcessingSoftControl.h"
#include "Common/SoftControls/USBMediaTransportSoftControl.h"
#include "Common/SoftControls/VirtualSoundCheckSoftControl.h"
#include "JVNet/Core/ParameterLinkingCommand.h"
#include "StageBox/Core/ChannelMapper.h"
#include "tests/Common/SoftControls/SoftControlsEngineFixture.h"
#include "tests/Support/JVNetFixture.h"
#include "tests/Support/JVNetTestHelpers.h"

#include <QDir>
#include <QFileInfo>

#include <cstdio>
#include <string>

namespace
{
using nSoftControlEngineTest::cSoftControlsEngineTest;
using nVXBoxTest::FindLocal;
using nVXBoxTest::WaitForLinks;
using tProcessing = cChannelProcessingSoftSetting;
using tTransport = cUSBMediaTransportSoftSetting;

// Runs keys against the real engine objects, so answers come in their own time and the tests wait
// for them. BuildKey returns the switch control, which is pressed, and leaves the key's LED
// control last in mControls, where LED() finds it. WaitForLinks has to succeed before a press can
// reach the engine. State that messages can change is read under the message-poll lock, which
// WaitUnderLock holds while it tries its condition.
class cConsoleKeyEngineTest : public cSoftControlsEngineTest
{
protected:
    void TearDown() override
    {
        {
            // The listener still receives messages, so it is destroyed under the lock. The inner
            // block releases the lock before the base class takes the engine down.
            cSyscallMessagesPollLocker pollLock;
            mListener.reset();
        }
        cSoftControlsEngineTest::TearDown();
    }
    // The LED control of the key built last.
    cSoftControl* LED() const { return mControls.back().get(); }
    // For a single reading outside WaitUnderLock; conditions run by WaitUnderLock read GetLEDState
    // directly.
    bool LEDLit(const cSoftControl* control)
    {
        cSyscallMessagesPollLocker pollLock;
        return control->GetLEDState();
    }
    // A listener to the playback manager's request parameters, which it passes on.
    void ListenToPlaybackManager(std::initializer_list<UWORD> methods)
    {
        cSyscallMessagesPollLocker pollLock;
        // The name has to equal the destination path given below, since the link is made by name.
        mListener = std::make_unique<cRecordingObject>("Transport Listener", 0x20);
        for (UWORD method : methods)
        {
            sParameterLinkingCommand command;
            snprintf(command.mSourcePath, sizeof(command.mSourcePath), "%s", "Playback Manager");
            snprintf(command.mDestinationPath, sizeof(command.mDestinationPath), "%s", "Transport Listener");
            command.mSourceParameter = method;
            // Source and destination use the same number, so Heard can filter by the manager's own
            // method number.
            command.mDestinationParameter = method;
            // This only queues the link. It exists once WaitForLinks has returned true, so the
            // listener has to be set up before that call.
            gSystemBuilder->AddLinkCommandToList(command, false);
        }
    }
    // The caller holds the message-poll lock.
    std::vector<QByteArray> Heard(UWORD method) const
    {
        // Payloads are copied in order of arrival. ListenToPlaybackManager must have run, as
        // mListener is null until then.
        std::vector<QByteArray> data;
        for (const sReceivedMessage& message : mListener->mReceived)
        {
            if (message.mMethod == method)
            {
                data.push_back(message.mData);
            }
        }
        return data;
    }

    std::unique_ptr<cRecordingObject> mListener;
};

TEST_F(cConsoleKeyEngineTest, VirtualSoundCheckKeysSwitchTheChannelMapper)
{
    cSoftControl* record = BuildKey(cVirtualSoundCheckSoftSetting(VirtualSoundCheckModes::VSRecord, RGB_LED_GREEN), 0);
    // Taken before the next BuildKey, after which LED() would return the other key's control.
    cSoftControl* recordLED = LED();
    cSoftControl* off = BuildKey(cVirtualSoundCheckSoftSetting(VirtualSoundCheckModes::VSOff, RGB_LED_GREEN), 1);
    cSoftControl* offLED = LED();
    ASSERT_TRUE(WaitForLinks());
    // The mapper is looked up anew on each call, and the mode is read where WaitUnderLock holds
    // the lock.
    auto mode = [] { return dynamic_cast<cChannelMapper*>(FindLocal("Channel Mapper"))->GetVirtualSoundCheckMode(); };
    // Waiting for mode 0 with the off key lit gives a known start, so the states below can be put
    // down to the presses.
    ASSERT_TRUE(WaitUnderLock([&] { return mode() == 0 && offLED->GetLEDState() && !recordLED->GetLEDState(); }));

    Press(record, true);
    Press(record, false);
    // Both LEDs are checked: the mapper's one answer has to light the record key and darken the
    // off key.
    EXPECT_TRUE(WaitUnderLock([&] { return mode() == 1 && recordLED->GetLEDState() && !offLED->GetLEDState(); }));
    Press(off, true);
    EXPECT_TRUE(WaitUnderLock([&] { return mode() == 0 && offLED->GetLEDState() && !recordLED->GetLEDState(); }));
    EXPECT_EQ(mLog.Count("Can't find"), 0u);
}

TEST_F(cConsoleKeyEngineTest, ChannelProcessingKeysSwitchTheEngineBlocks)
{
    struct sCase
    {
        tProcessing::eChannelProcessingMode mode;
        sChannelStripKey key;
    };
    const sCase cases[] = {
        {tProcessing::GATE_IN, sChannelStripKey{INPUT_CHANNEL, 0}},
        {tProcessing::COMP_IN, sChannelStripKey{INPUT_CHANNEL, 1}},
        {tProcessing::HPF_IN, sChannelStripKey{INPUT_CHANNEL, 2}},
        {tProcessing::PEQ_IN, sChannelStripKey{INPUT_CHANNEL, 3}},
        {tProcessing::PEQ_IN, sChannelStripKey{MAIN_CHANNEL, 0}},
        {tProcessing::COMP_IN, sChannelStripKey{MAIN_CHANNEL, 0}},
    };
    for (const sCase& c : cases)
    {
        // Mode, channel type and channel number in one figure, so a failure names its case.
        SCOPED_TRACE(int(c.mode) * 100 + int(c.key.mChannelStripType) * 10 + c.key.mChannelStripTypeNumber);
        cSoftControl* key = BuildKey(tProcessing(c.mode, c.key, RGB_LED_RED));
        cSoftControl* led = LED();
        ASSERT_TRUE(WaitForLinks());
        // The starting state is measured, not assumed: whether a block that is in reads true or
        // false depends on the mode. The first press must change the LED and the second must bring
        // it back.
        const bool before = LEDLit(led);
        Press(key, true);
        Press(key, false);
        EXPECT_TRUE(WaitUnderLock([&] { return led->GetLEDState() != before; }));
        Press(key, true);
        EXPECT_TRUE(WaitUnderLock([&] { return led->GetLEDState() == before; }));
        // The controls are destroyed under the lock, which lasts to the end of this pass and is
        // free again when the next key is built.
        cSyscallMessagesPollLocker pollLock;
        mControls.clear();
    }
    EXPECT_EQ(mLog.Count("Can't find"), 0u);
}

TEST_F(cConsoleKeyEngineTest, PlayKeySendsItsTrackNameToThePlaybackManagerAsData)
{
    ListenToPlaybackManager({0x1008});
    // A shell that ran this text would create two files. The test expects the name to travel
    // unchanged and neither file to appear.
    const std::string name = "$(touch pwned-by-a-key); touch pwned-too";
    cSoftControl* play = BuildKey(tTransport(tTransport::PLAY_PAUSE, AUDIO_DIRECTORY_TRACKS, name.c_str(), RGB_LED_GREEN));
    BuildKey(tTransport(tTransport::STOP, AUDIO_DIRECTORY_TRACKS, "", RGB_LED_GREEN), 1);
    cSoftControl* stopLED = LED();
    ASSERT_TRUE(WaitForLinks());
    // The manager reports no playback: the stop key lights blue.
    EXPECT_TRUE(WaitUnderLock([&] { return stopLED->GetLEDState(); }));
    EXPECT_EQ(mLEDs.Colour(), cUSBMediaTransportSoftControl::TRANSPORT_BUTTON_COLOUR_STOPPED);

    Press(play, true);
    Press(play, false);
    // Waits for the first message; the count of 1 below then shows that the release did not send
    // another.
    ASSERT_TRUE(WaitUnderLock([&] { return !Heard(0x1008).empty(); }));
    {
        cSyscallMessagesPollLocker pollLock;
        const std::vector<QByteArray> heard = Heard(0x1008);
        ASSERT_EQ(heard.size(), 1u);
        // The payload is a 0 byte, the directory, the name's bytes and two 0 bytes.
        // QByteArray(name.c_str()) leaves out the terminator, so both zeros are added here.
        EXPECT_EQ(heard[0], Bytes({0, AUDIO_DIRECTORY_TRACKS}) + QByteArray(name.c_str()) + Bytes({0, 0}));
    }
    // The names are relative, so a file would land in the working directory; the fixture's folder
    // is checked as well.
    for (const QString& folder : {QDir::currentPath(), mFolder.path()})
    {
        EXPECT_FALSE(QFileInfo::exists(folder + "/pwned-by-a-key"));
        EXPECT_FALSE(QFileInfo::exists(folder + "/pwned-too"));
    }
    cSyscallMessagesPollLocker pollLock;
    EXPECT_EQ(mLog.Count("Can't find"), 0u);
}

TEST_F(cConsoleKeyEngineTest, RecordKeyStartsTheRecorderOnceTheManagerHasReported)
{
    // Both the start (0x100A) and the stop (0x100B) request are watched, so the test can tell that
    // the press asked for a start and not a stop.
    ListenToPlaybackManager({0x100A, 0x100B});
    cSoftControl* record = BuildKey(tTransport(tTransport::RECORD, AUDIO_DIRECTORY_RECORDINGS, "", RGB_LED_GREEN));
    ASSERT_TRUE(WaitForLinks());
    // A record key sends nothing until it has a report from the manager, so a press before this
    // point would be lost.
    ASSERT_TRUE(WaitUnderLock([&] { return dynamic_cast<cUSBMediaTransportSoftControl*>(record)->IsStatusKnown(); }));
    Press(record, true);
    Press(record, false);
    EXPECT_TRUE(WaitUnderLock([&] { return !Heard(0x100A).empty(); }));
    cSyscallMessagesPollLocker pollLock;
    EXPECT_EQ(Heard(0x100A).size(), 1u);
    EXPECT_TRUE(Heard(0x100B).empty());
    EXPECT_EQ(mLog.Count("Can't find"), 0u);
}
} // namespace
