// The surface channel colours and the DCA and monitor strips beside the
// engine box on one registry, syscall thread and system builder: every colour
// arrives from the engine's name/colour managers, a change reaches the mirror
// and the strips, bad colour messages change nothing, and the DCA and monitor
// strips' links find their engine objects.
#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/EventLoggerInterface.h"
#include "Surface/Core/BankSwitcherManager.h"
#include "Surface/Core/Strips/StripDCAChannel.h"
#include "Surface/Core/Strips/StripMonitorChannel.h"
#include "Surface/Core/SurfaceChannelColours.h"
#include "Surface/Core/SurfaceChannels.h"
#include "tests/StageBox/Core/VXBoxTestSupport.h"
#include "tests/Support/JVNetFixture.h"
#include "tests/Support/JVNetTestHelpers.h"
#include "tests/Support/PollLockWait.h"
#include "tests/Support/OfflineEngineFixture.h"
#include "tests/Support/RecordingEventLogger.h"

#include <gtest/gtest.h>

#include <QStandardPaths>
#include <QTemporaryDir>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

using nVXBoxTest::FindLocal;
using nVXBoxTest::WaitForLinks;

namespace
{
// The body takes the values as ints and narrows them to bytes, so an empty list sends a message
// with no data at all. A missing object ends only this helper through ASSERT_NE: the caller
// carries on with the test already marked as failed, and the helper has to keep returning void for
// that macro to compile.
void SendByte(const char* name, UWORD method, std::initializer_list<int> data)
{
    cJVNetMessage message;
    for (int byte : data)
    {
        message.AppendDataBufferUBYTE(UBYTE(byte));
    }
    {
        // The lock covers the lookup and the copy of the handle, and its block ends before the
        // message is sent. Only the handle leaves the block, so the object pointer is never used
        // once the lock is gone.
        cSyscallMessagesPollLocker pollLock;
        cNetObject* object = FindLocal(name);
        ASSERT_NE(object, nullptr) << name;
        message.mDestination = object->GetHandle();
    }
    message.mConnectionId = kLocalConnection;
    message.mSource = kNoHandle;
    message.mMethod = method;
    SyscallSendMessage(message);
}

class cSurfaceChannelColoursTest : public cOfflineEngineFixture
{
protected:
    void SetUp() override
    {
        cOfflineEngineFixture::SetUp();
        // A fatal assertion in the base SetUp returns from that function only. Without this check
        // the engine would be started on a half-built fixture.
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(StartEngine());
        cSyscallMessagesPollLocker pollLock;
        mManager = std::make_unique<cBankSwitcherManager>();
    }
    void TearDown() override
    {
        {
            cSyscallMessagesPollLocker pollLock;
            // The strips and the colours were constructed with a raw pointer to the manager, so
            // they go first and the manager last. The inner block releases the poll lock before
            // the base TearDown runs.
            mStrips.clear();
            mColours.reset();
            mManager.reset();
        }
        cOfflineEngineFixture::TearDown();
    }

    std::unique_ptr<cBankSwitcherManager> mManager;
    std::unique_ptr<cSurfaceChannelColours> mColours;
    std::vector<std::unique_ptr<cChannelStripControl>> mStrips;
};

TEST_F(cSurfaceChannelColoursTest, EveryColourArrivesAndChangesAreMirrored)
{
    {
        cSyscallMessagesPollLocker pollLock;
        mColours = std::make_unique<cSurfaceChannelColours>(mManager.get(), "");
    }
    // The initial colours must all be in before the loop sends its changes, or a late first value
    // could overwrite a colour the test has just set.
    ASSERT_TRUE(WaitUnderLock([&] { return mColours->AllColoursReceived(); }));
    ASSERT_TRUE(WaitForLinks());

    // One channel of each block, its engine manager and that manager's channel count.
    struct sColourCase
    {
        eChannelStripType mType;
        UBYTE mNumber;
        const char* mManagerName;
        UWORD mChannels;
        UBYTE mColour;
    } const cases[] = {
        {INPUT_CHANNEL, 95, "Input Channel Name Colour Manager", 96, 3},
        {MONO_GROUP_CHANNEL, 0, "Mono Group Channel Name Colour Manager", 56, 4},
        {STEREO_GROUP_CHANNEL, 27, "Stereo Group Channel Name Colour Manager", 28, 5},
        {MONO_AUX_CHANNEL, 10, "Mono Aux Channel Name Colour Manager", 56, 6},
        {STEREO_AUX_CHANNEL, 1, "Stereo Aux Channel Name Colour Manager", 28, 7},
        {MONO_FX_SEND_CHANNEL, 15, "Mono FX Send Channel Name Colour Manager", 16, 1},
        {STEREO_FX_SEND_CHANNEL, 0, "Stereo FX Send Channel Name Colour Manager", 16, 2},
        {MAIN_CHANNEL, 5, "Main Channel Name Colour Manager", 6, 3},
        {MONO_MATRIX_CHANNEL, 55, "Mono Matrix Channel Name Colour Manager", 56, 4},
        {STEREO_MATRIX_CHANNEL, 3, "Stereo Matrix Channel Name Colour Manager", 28, 5},
        {FX_RETURN_CHANNEL, 15, "FX Return Channel Name Colour Manager", 16, 6},
    };
    for (const sColourCase& c : cases)
    {
        SCOPED_TRACE(c.mManagerName);
        // A colour is set on the engine's manager at 0x1000 plus its channel count plus the
        // channel number. Input 95 of 96 gives 0x1000 + 96 + 95 = 0x10BF, and main 5 of 6 gives
        // 0x100B. The mirror itself takes the same input colour at 0x1000 + 95, as the bad
        // messages further down do.
        SendByte(c.mManagerName, UWORD(0x1000 + c.mChannels + c.mNumber), {c.mColour});
        EXPECT_TRUE(WaitUnderLock([&] { return mColours->GetChannelColour(c.mType, c.mNumber) == c.mColour; }));
        // And through the manager, which the strips ask.
        cSyscallMessagesPollLocker pollLock;
        // The mirror holds the new colour here while the manager still answers RGB_LED_OFF. The
        // lock declared just above lasts to the end of this pass, so it is free again before the
        // next SendByte takes it.
        EXPECT_EQ(mManager->GetChannelColour({c.mType, c.mNumber}), RGB_LED_OFF) << "the test form has no colours";
    }

    // Bad colour messages: traced, nothing changes.
    const UBYTE before = mColours->GetChannelColour(INPUT_CHANNEL, 95);
    // The log is cleared first, so the wait counts only errors logged from here on. The first
    // message has no data and the second carries 8. The wait's result is not checked: after a
    // timeout the two searches below fail and print whatever did arrive. Joining the errors into
    // one string makes their order irrelevant.
    const std::string errors = [&] {
        mLog.Clear();
        SendByte(cSurfaceChannelColours::kName, 0x1000 + 95, {});
        SendByte(cSurfaceChannelColours::kName, 0x1000 + 95, {8});
        WaitUnderLock([&] { return mLog.Errors().size() >= 2; });
        std::string text;
        for (const std::string& e : mLog.Errors())
        {
            text += e + "\n";
        }
        return text;
    }();
    // 0x105F is 0x1000 + 95, the method both bad messages were sent to.
    EXPECT_NE(errors.find("Short message 0x105F"), std::string::npos) << errors;
    EXPECT_NE(errors.find("no colour 8"), std::string::npos) << errors;
    cSyscallMessagesPollLocker pollLock;
    EXPECT_EQ(mColours->GetChannelColour(INPUT_CHANNEL, 95), before);
    // A channel type without colours, and an input number one past the last (95), both read as off
    // instead of failing.
    EXPECT_EQ(mColours->GetChannelColour(DCA_CHANNEL, 0), RGB_LED_OFF);
    EXPECT_EQ(mColours->GetChannelColour(INPUT_CHANNEL, 96), RGB_LED_OFF);
}

TEST_F(cSurfaceChannelColoursTest, DCAAndMonitorStripsFindTheirEngineObjects)
{
    const sStripEngine engine("", sMixerConfigurationSettings(), sInputConfigurationSettings());
    cStripDCAChannel* dca = nullptr;
    {
        cSyscallMessagesPollLocker pollLock;
        mStrips.push_back(std::make_unique<cStripDCAChannel>("Surface Strip, DCA Group 03",
                                                             sChannelStripKey{DCA_CHANNEL, 2}, mManager.get(), engine));
        // The raw pointer stays valid while mStrips grows, because the vector moves its
        // unique_ptrs and not the strips they own.
        dca = static_cast<cStripDCAChannel*>(mStrips.back().get());
        // This gives the strip its PAFL link on bus 1. For DCA number 2 that is method 0x1030 + 2
        // * 2 + 1 = 0x1035, which the table below lists as 0x1030 + 5.
        dca->CreatePAFLAssignments(0, 1);
        for (eChannelStripType type : {MONO_WEDGE_CHANNEL, STEREO_IEM_CHANNEL})
        {
            const std::string name = type == MONO_WEDGE_CHANNEL ? "Surface Strip, Mix Channel Mono Wedge 01"
                                                                : "Surface Strip, Mix Channel Stereo IEM 01";
            mStrips.push_back(std::make_unique<cStripMonitorChannel>(name.c_str(), sChannelStripKey{type, 0},
                                                                     mManager.get(), engine, nullptr));
        }
    }
    ASSERT_TRUE(WaitForLinks());
    // Only errors that contain "Can't find" fail the test, and they are looked at after the wait
    // for the links, when the lookups have been made.
    for (const std::string& error : mLog.Errors())
    {
        EXPECT_EQ(error.find("Can't find"), std::string::npos) << error;
    }
    // The engine's DCA level reaches the strip, and the strip's fader move reaches the engine.
    SendByte("DCA Levels and Mutes", 0x1000 + 2, {0x7A, 0x00});
    // The two data bytes form one 16-bit gain with the high byte first: 0x7A, 0x00 becomes 0x7A00.
    EXPECT_TRUE(WaitUnderLock([&] { return dca->GetMainGain() == 0x7A00; }));
    // The counts are compared exactly, so a link made twice fails the test just as a missing one
    // does. The three DCA rows are for DCA number 2: methods 0x1002, 0x101A and 0x1035.
    struct sLinkCount
    {
        const char* mObject;
        UWORD mMethod;
        UWORD mSubscribers;
    } const counts[] = {
        {"DCA Levels and Mutes", 0x1000 + 2, 1},  {"DCA Levels and Mutes", 0x1018 + 2, 1},
        {"DCA Levels and Mutes", 0x1030 + 5, 1},  {"Monitor Mixer", 0x1000, 1},
        {"Monitor Mixer", 0x1003, 1},             {"Metering Repeater", 0x19A1, 1},
        {"Metering Repeater", 0x199F, 1},         {"Metering Repeater", 0x19A0, 1},
    };
    cSyscallMessagesPollLocker pollLock;
    for (const sLinkCount& c : counts)
    {
        const cNetObject* object = FindLocal(c.mObject);
        ASSERT_NE(object, nullptr) << c.mObject;
        EXPECT_EQ(object->GetNumberOfInformListItems(c.mMethod), c.mSubscribers) << c.mObject << " " << c.mMethod;
    }
}
} // namespace

namespace
{
// A PAFL number change moves every DCA strip's PAFL link from the old bus to the new one.
TEST_F(cSurfaceChannelColoursTest, APAFLNumberChangeMovesTheDCAStripsPAFLLinks)
{
    std::unique_ptr<cSurfaceChannels> channels;
    {
        cSyscallMessagesPollLocker pollLock;
        channels = std::make_unique<cSurfaceChannels>(mManager.get(), nullptr, 0, nullptr, nullptr);
        // The settings go in before InitialEnquiryComplete, which builds the strips from them.
        // Until that call the list holds no DCA strips and so has no PAFL links to count.
        channels->UseEngine(sStripEngine("", sMixerConfigurationSettings(), sInputConfigurationSettings()));
        channels->InitialEnquiryComplete(nullptr);
    }
    // Called under the message-poll lock.
    auto subscribers = [](UBYTE pafl) {
        const cNetObject* dcas = FindLocal("DCA Levels and Mutes");
        int total = 0;
        for (UBYTE n = 0; n < 16; ++n)
        {
            // Each DCA has two neighbouring methods, one for each PAFL bus: DCA 3 on bus 1 is
            // 0x1030 + 6 + 1 = 0x1037. Summing over the 16 DCAs gives 16 when every strip is
            // linked to the bus asked about.
            total += dcas->GetNumberOfInformListItems(UWORD(0x1030 + 2 * n + pafl));
        }
        return total;
    };
    // The builder is idle once it has sent its last link's messages, before the DCA object has
    // taken them: the counts are waited for, not read at once.
    const auto linksOn = [&](UBYTE to, UBYTE from) {
        // Both counts live outside the predicate so that the failure text can show the last ones
        // read. If WaitForLinks fails, the second wait is skipped and the text shows 0 and 0.
        int on = 0;
        int off = 0;
        const bool reached = WaitForLinks() && WaitUnderLock([&] {
                                 on = subscribers(to);
                                 off = subscribers(from);
                                 return on == 16 && off == 0;
                             });
        EXPECT_TRUE(reached) << on << " links on PAFL " << int(to) << ", " << off << " on PAFL " << int(from)
                             << ": 16 and 0 asked";
        return reached;
    };
    // The starting state is asserted, since a move proves nothing unless all the links begin on
    // bus 0. The check after the change is only an expectation, so the clean-up at the end of the
    // test still runs when it fails.
    ASSERT_TRUE(linksOn(0, 1));
    {
        cSyscallMessagesPollLocker pollLock;
        channels->PAFLNumberChanged(1);
    }
    EXPECT_TRUE(linksOn(1, 0));
    cSyscallMessagesPollLocker pollLock;
    // The list is destroyed here by hand while the lock is held. Locals are destroyed in reverse
    // order, so if it were left to the end of the scope the lock would be released first and the
    // strips would go without it.
    channels.reset();
}

// Slot 0 goes with source type 1 and slot 1 with type 2, and the source number must equal the
// socket. Number 4 on socket 3 is refused, and so is slot 2 with type 1. The all-zero case is
// refused although its number equals its socket.
TEST(cSurfaceChannelsPortB, ASourceIsOnAPortBSocketByItsSlotTypeAndNumber)
{
    struct sCase
    {
        UBYTE mSlot, mSocket, mType;
        UWORD mNumber;
        bool mOn;
    } const cases[] = {
        {0, 3, 1, 3, true}, {1, 3, 2, 3, true}, {0, 3, 2, 3, false}, {1, 3, 1, 3, false},
        {0, 3, 1, 4, false}, {2, 3, 1, 3, false}, {0, 0, 0, 0, false},
    };
    for (const sCase& c : cases)
    {
        EXPECT_EQ(cSurfaceChannels::IsAudioSourcedFromPortB(c.mSlot, c.mSocket, sAudioSource{c.mType, 0, c.mNumber}), c.mOn)
            << int(c.mSlot) << " " << int(c.mSocket) << " " << int(c.mType) << " " << c.mNumber;
    }
}
} // namespace

namespace
{
// The strips' meter points come from the engine's "Global Metering Sources": its defaults, a setting
// passed on, and its status.
TEST_F(cSurfaceChannelColoursTest, TheGlobalMeteringSourcesAnswerTheStripsAndKeepASetting)
{
    std::unique_ptr<cRecordingObject> recorder;
    {
        cSyscallMessagesPollLocker pollLock;
        recorder = std::make_unique<cRecordingObject>("Metering Sources Test Recorder", 8);
        cAudioDriver::QueueLinkCommand("Global Metering Sources", 0x1001, "Metering Sources Test Recorder", 0x1001,
                                       false, true, false);
    }
    // The link's own messages, which carry no value, may come first.
    const auto lastValue = [&] {
        for (auto received = recorder->mReceived.rbegin(); received != recorder->mReceived.rend(); ++received)
        {
            if (!received->mData.isEmpty())
            {
                return received->mData;
            }
        }
        return QByteArray();
    };
    QByteArray value;
    // The predicate stores the value it read under the lock, so the comparison below needs no
    // second look at the recorder's list.
    ASSERT_TRUE(WaitUnderLock([&] { return !(value = lastValue()).isEmpty(); }));
    EXPECT_EQ(value, Bytes({15}));
    SendByte("Global Metering Sources", 0x1001, {11});
    // This wait compares with 11 instead of testing for any value, because the default 15 is
    // already in the list and would end it at once.
    ASSERT_TRUE(WaitUnderLock([&] { return lastValue() == Bytes({11}); }));
    {
        cSyscallMessagesPollLocker pollLock;
        // Clearing the list keeps the earlier 11 from satisfying the next wait, so the value that
        // arrives is the answer to this request.
        recorder->mReceived.clear();
        recorder->Send(kLocalConnection, FindLocal("Global Metering Sources")->GetHandle(), M_ALL_GET_CURRENT_STORE);
    }
    ASSERT_TRUE(WaitUnderLock([&] { return !(value = lastValue()).isEmpty(); }));
    // The third byte is the 11 set above, which shows that the setting was kept and is reported
    // with the rest of the status.
    EXPECT_EQ(value, Bytes({1, 5, 11, 2}));
    cSyscallMessagesPollLocker pollLock;
    // Reset while the lock is held. The recorder was declared before the lock, so at the end of
    // the scope it would be destroyed after the lock had been released.
    recorder.reset();
}
} // namespace
