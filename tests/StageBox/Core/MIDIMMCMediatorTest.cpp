// The machine-control mediator: each transport button's press gives its
// command for the device ID, a release gives nothing, both are passed on; the
// mediator's own output parameter and short messages are refused.
#include "tests/StageBox/Core/EngineNeighbourFixture.h"

#include "StageBox/Core/MIDIMMCMediatorNetObj.h"

#include <string>
#include <vector>

using namespace nEngineNeighbourTest;

namespace
{
constexpr UWORD kMMCOut = 0x1100;
constexpr UWORD kButtonOut = 0x1101;

class MIDIMMCMediatorTest : public cEngineNeighbourFixture
{
protected:
    void SetUp() override
    {
        cEngineNeighbourFixture::SetUp();
        mPeer = &Make<cRecordingObject>("MMC Peer", 0x200);
        mPeer->mPassToBase = false;
        mListener = &Make<cRecordingObject>("MMC Listener", 0x200);
        mListener->mPassToBase = false;
        mMediator = &Make<cMIDIMMCMediatorNetObj>();
        // The MMC output arrives at the listener under kMMCOut and every button under the one
        // kButtonOut, so DataOf can tell a command from a passed-on press, but not one button from
        // another.
        Subscribe(*mMediator, kLocalConnection, mListener->GetHandle(), kMMCOut,
                  cMIDIMMCMediatorNetObj::OFF_NODE_MESSAGE);
        // Stepping from PLAY to RECORD relies on the button methods having consecutive numbers.
        for (UWORD button = cMIDIMMCMediatorNetObj::PLAY; button <= cMIDIMMCMediatorNetObj::RECORD; ++button)
        {
            Subscribe(*mMediator, kLocalConnection, mListener->GetHandle(), kButtonOut, button);
        }
    }
    // The method may be any parameter of the mediator, not just a button: the tests also set
    // DEVICE_ID and send to the output parameter this way.
    void Press(UWORD method, const QByteArray& data)
    {
        Deliver(kLocalConnection, mPeer->GetHandle(), mMediator->GetHandle(), method, data);
    }

    cRecordingObject* mPeer = nullptr;
    cRecordingObject* mListener = nullptr;
    cMIDIMMCMediatorNetObj* mMediator = nullptr;
};

TEST_F(MIDIMMCMediatorTest, EachButtonsPressSendsItsCommandForTheDeviceAndIsPassedOn)
{
    struct sCase
    {
        UWORD mMethod;
        UBYTE mCommand;
    };
    const sCase cases[] = {
        {cMIDIMMCMediatorNetObj::PLAY, 0x02},         {cMIDIMMCMediatorNetObj::PAUSE, 0x09},
        {cMIDIMMCMediatorNetObj::STOP, 0x01},         {cMIDIMMCMediatorNetObj::FAST_FORWARD, 0x04},
        {cMIDIMMCMediatorNetObj::REWIND, 0x05},       {cMIDIMMCMediatorNetObj::RECORD, 0x06},
    };
    // The 3 set here comes back as the third byte of each expected command.
    Press(cMIDIMMCMediatorNetObj::DEVICE_ID, Bytes({3}));
    // Taking empties the listener's record, so the first case below sees only what its own press
    // caused.
    TakeParameters(*mListener);
    for (const sCase& c : cases)
    {
        Press(c.mMethod, Bytes({0x7F}));
        const std::vector<sReceivedMessage> informs = TakeParameters(*mListener);
        // The machine-control message is F0 7F, device ID, 06, command, F7; PLAY for device 3
        // gives F0 7F 03 06 02 F7. Comparing the whole list also proves that one press sends one
        // command.
        EXPECT_EQ((std::vector<QByteArray>{Bytes({0xF0, 0x7F, 0x03, 0x06, c.mCommand, 0xF7})}),
                  DataOf(informs, kMMCOut))
            << "method " << c.mMethod;
        EXPECT_EQ((std::vector<QByteArray>{Bytes({0x7F})}), DataOf(informs, kButtonOut)) << "method " << c.mMethod;
    }
    EXPECT_EQ("", mErrors.Take());
}

TEST_F(MIDIMMCMediatorTest, AReleaseSendsNothingButIsPassedOn)
{
    Press(cMIDIMMCMediatorNetObj::PLAY, Bytes({0}));
    const std::vector<sReceivedMessage> informs = TakeParameters(*mListener);
    EXPECT_TRUE(DataOf(informs, kMMCOut).empty());
    EXPECT_EQ((std::vector<QByteArray>{Bytes({0})}), DataOf(informs, kButtonOut));
}

TEST_F(MIDIMMCMediatorTest, TheAllCallDeviceIDIsOutOfRangeAndGivesZero)
{
    // A valid 5 goes in first, so the zero found later must come from the refused value and not
    // from the starting state.
    Press(cMIDIMMCMediatorNetObj::DEVICE_ID, Bytes({5}));
    const std::string errors = CaptureErrors([&] { Press(cMIDIMMCMediatorNetObj::DEVICE_ID, Bytes({0x7F})); });
    EXPECT_NE(std::string::npos, errors.find("SetMIDIChannelNumber : MIDI Channel out of range: 127")) << errors;
    // An out-of-range ID does not leave the earlier 5 in place, it puts 0 there, and the STOP
    // below then carries device byte 00.
    EXPECT_EQ(0, mMediator->GetDeviceID());
    TakeParameters(*mListener);
    // A value of 1 counts as a press just as 0x7F does.
    Press(cMIDIMMCMediatorNetObj::STOP, Bytes({1}));
    EXPECT_EQ((std::vector<QByteArray>{Bytes({0xF0, 0x7F, 0x00, 0x06, 0x01, 0xF7})}),
              DataOf(TakeParameters(*mListener), kMMCOut));
}

TEST_F(MIDIMMCMediatorTest, ItsOwnOutputAndEmptyButtonsAreRefusedWithATraceAndNothingSent)
{
    struct sCase
    {
        UWORD mMethod;
        QByteArray mData;
        const char* mTrace;
    };
    // The first case carries a complete PLAY command, so it is refused for its method and not for
    // its data; the other two have no byte to read.
    const sCase cases[] = {
        {cMIDIMMCMediatorNetObj::OFF_NODE_MESSAGE, Bytes({0xF0, 0x7F, 0, 0x06, 0x02, 0xF7}),
         "EM - M_MIDI_MMC_MEDIATOR_OFF_NODE_MESSAGE should not come!"},
        {cMIDIMMCMediatorNetObj::PLAY, QByteArray(), "MIDI MMC Mediator"},
        {cMIDIMMCMediatorNetObj::DEVICE_ID, QByteArray(), "MIDI MMC Mediator"},
    };
    Press(cMIDIMMCMediatorNetObj::DEVICE_ID, Bytes({4}));
    TakeParameters(*mListener);
    for (const sCase& c : cases)
    {
        const std::string errors = CaptureErrors([&] { Press(c.mMethod, c.mData); });
        EXPECT_NE(std::string::npos, errors.find(c.mTrace)) << "method " << c.mMethod << ": " << errors;
        EXPECT_TRUE(TakeParameters(*mListener).empty()) << "method " << c.mMethod;
    }
    // The empty DEVICE_ID message leaves the 4 alone, unlike an out-of-range value, which resets
    // the ID to 0.
    EXPECT_EQ(4, mMediator->GetDeviceID());
}
} // namespace
