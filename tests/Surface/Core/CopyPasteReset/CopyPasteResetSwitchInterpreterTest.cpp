// The copy, paste and reset keys and the strips' mix keys as requests: the
// pending task, its publication, the target of each strip type, and the whole
// road from the surface's keys through the builder's links to the manager.
#include "tests/Support/JVNetTestHelpers.h"
#include "tests/Surface/Core/CopyPasteReset/CopyPasteResetTestSupport.h"

#include "Common/SurfaceHardwareDiscoveryBase.h"
#include "JVNet/Core/SystemBuilder.h"
#include "Surface/Core/CopyPasteReset/CopyPasteResetManager.h"
#include "Surface/Core/CopyPasteReset/CopyPasteResetSwitchInterpreter.h"
#include "Surface/Core/SurfaceSwitchManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace nCopyPasteReset;
using cInterpreter = cCopyPasteResetSwitchInterpreter;

namespace
{
// Drives the interpreter with messages sent in the name of mScreen and checks what it publishes
// back to that same object. Send delivers a key or request, Heard takes what has arrived since the
// last call, and ExpectHeard compares it with messages built by Told. The last test uses the whole
// chain instead, starting at the switch manager and a bank and ending at the object the manager
// resets. The interpreter keeps its pending task between messages, so the order of calls within a
// test matters.
class cCopyPasteResetSwitchInterpreterTest : public cRegistryWithBuilderFixture
{
protected:
    void SetUp() override
    {
        cRegistryWithBuilderFixture::SetUp();
        // Every object the interpreter links to is there first, so that each link is made at once.
        mMapper = std::make_unique<nCPRTest::cCPRTestMapper>();
        mScope = std::make_unique<nCPRTest::cHelpersScope>(mMapper.get());
        mManager = std::make_unique<cCopyPasteResetManager>();
        mSwitches = std::make_unique<cSurfaceSwitchManager>();
        mLeftBank = std::make_unique<cRecordingObject>("Channel Left Bank Switcher Switches", 0x10);
        mRightBank = std::make_unique<cRecordingObject>("Channel Right Bank Switcher Switches", 0x10);
        // Set before the interpreter is built, because its constructor is given the hardware.
        mHardware.SetUnitType(TRELON_FULL);
        mInterpreter = std::make_unique<cInterpreter>(mHardware);
        // Runs the builder until it is idle with nothing queued. The limit of 500 ticks keeps a
        // link that never completes from hanging the test, and the last test checks that the queue
        // really did empty.
        for (int tick = 0; tick < 500 && (gSystemBuilder->IsBusy() || gSystemBuilder->GetQueued() != 0); ++tick)
        {
            Tick();
        }
        mScreen = std::make_unique<cRecordingObject>("Touch Screen Copy Paste Reset", 0x20);
        mScreen->mPassToBase = false;
        // 0x1000 carries copy requests and 0x1002 reset requests. The pending task arrives as
        // 0x1017.
        for (UWORD method : {UWORD(0x1000), UWORD(0x1001), UWORD(0x1002), cInterpreter::TASK_PENDING_PARAMETER})
        {
            Subscribe(*mInterpreter, kLocalConnection, mScreen->GetHandle(), method, method);
        }
        // Drops anything the subscriptions themselves delivered, so each test starts from an empty
        // record.
        mScreen->mReceived.clear();
    }
    void TearDown() override
    {
        // Takes things down in reverse order: the listener first, then the interpreter, and only
        // then the objects it is linked to.
        mScreen.reset();
        mInterpreter.reset();
        mRightBank.reset();
        mLeftBank.reset();
        mSwitches.reset();
        mManager.reset();
        mScope.reset();
        mMapper.reset();
        cRegistryWithBuilderFixture::TearDown();
    }
    void Send(UWORD method, const QByteArray& data)
    {
        Deliver(kLocalConnection, mScreen->GetHandle(), mInterpreter->GetHandle(), method, data);
    }
    // Reading also empties the record. A bare Heard() call in a test is there to discard messages
    // that are not under test.
    std::vector<sReceivedMessage> Heard()
    {
        std::vector<sReceivedMessage> heard = mScreen->mReceived;
        mScreen->mReceived.clear();
        return heard;
    }
    // The connection and the zeros only fill the structure, as ExpectHeard looks at method and
    // data alone.
    static sReceivedMessage Told(UWORD method, const QByteArray& data)
    {
        return sReceivedMessage{kLocalConnection, 0, 0, method, data};
    }
    static void ExpectHeard(const std::vector<sReceivedMessage>& heard, const std::vector<sReceivedMessage>& wanted)
    {
        // Stops the loop from reading past the shorter list. An ASSERT leaves only this helper, so
        // the calling test carries on after a failure here.
        ASSERT_EQ(heard.size(), wanted.size());
        for (size_t i = 0; i < heard.size(); ++i)
        {
            EXPECT_EQ(heard[i].mMethod, wanted[i].mMethod) << i;
            EXPECT_EQ(heard[i].mData, wanted[i].mData) << i;
        }
    }

    // Declared first and so destroyed last, after the interpreter that was constructed with it.
    cSurfaceHardwareDiscoveryBase mHardware;
    std::unique_ptr<nCPRTest::cCPRTestMapper> mMapper;
    std::unique_ptr<nCPRTest::cHelpersScope> mScope;
    std::unique_ptr<cCopyPasteResetManager> mManager;
    std::unique_ptr<cSurfaceSwitchManager> mSwitches;
    std::unique_ptr<cRecordingObject> mLeftBank;
    std::unique_ptr<cRecordingObject> mRightBank;
    std::unique_ptr<cInterpreter> mInterpreter;
    std::unique_ptr<cRecordingObject> mScreen;
};

TEST_F(cCopyPasteResetSwitchInterpreterTest, AHeldTaskKeyIsPublishedAndOtherTaskKeysAreIgnored)
{
    Send(cInterpreter::COPY_KEY_PARAMETER, Bytes({1}));
    ExpectHeard(Heard(), {Told(0x1017, Bytes({COPY_TASK}))});
    // Paste while copy is held, and its release: nothing changes, nothing is told.
    Send(cInterpreter::PASTE_KEY_PARAMETER, Bytes({1}));
    // Releasing a key that never became the pending task must not end the copy that is still held.
    Send(cInterpreter::PASTE_KEY_PARAMETER, Bytes({0}));
    EXPECT_TRUE(Heard().empty());
    EXPECT_EQ(mInterpreter->GetPendingTask(), COPY_TASK);
    // A repeated press is told again.
    Send(cInterpreter::COPY_KEY_PARAMETER, Bytes({1}));
    ExpectHeard(Heard(), {Told(0x1017, Bytes({COPY_TASK}))});
    // Only the release of the held key publishes NO_TASK. The reset press that follows is accepted
    // because of it.
    Send(cInterpreter::COPY_KEY_PARAMETER, Bytes({0}));
    ExpectHeard(Heard(), {Told(0x1017, Bytes({NO_TASK}))});
    Send(cInterpreter::RESET_KEY_PARAMETER, Bytes({1}));
    ExpectHeard(Heard(), {Told(0x1017, Bytes({RESET_TASK}))});
}

TEST_F(cCopyPasteResetSwitchInterpreterTest, MixKeysWhileATaskIsHeldRequestThatStripsMixAssignments)
{
    // Nothing is held: mix keys and custom requests send nothing.
    Send(cInterpreter::CHANNEL_MIX_PARAMETER, Bytes({STEREO_MATRIX_CHANNEL, 1}));
    // The data is target, strip type, strip number. A custom request names its own target, while a
    // mix key sends only type and number.
    Send(cInterpreter::CUSTOM_TASK_PARAMETER, Bytes({GATE_TARGET, INPUT_CHANNEL, 3}));
    EXPECT_TRUE(Heard().empty());

    Send(cInterpreter::RESET_KEY_PARAMETER, Bytes({1}));
    Heard();
    // Two equal presses make two requests: nothing is merged, and a request does not end the held
    // task.
    Send(cInterpreter::CHANNEL_MIX_PARAMETER, Bytes({STEREO_MATRIX_CHANNEL, 1}));
    Send(cInterpreter::CHANNEL_MIX_PARAMETER, Bytes({STEREO_MATRIX_CHANNEL, 1}));
    ExpectHeard(Heard(), {Told(0x1002, Bytes({MATRIX_MIX_ASSIGNMENTS_TARGET, STEREO_MATRIX_CHANNEL, 1})),
                          Told(0x1002, Bytes({MATRIX_MIX_ASSIGNMENTS_TARGET, STEREO_MATRIX_CHANNEL, 1}))});
    // Reset has to be released first, or the copy press below would be ignored.
    Send(cInterpreter::RESET_KEY_PARAMETER, Bytes({0}));
    Heard();

    Send(cInterpreter::COPY_KEY_PARAMETER, Bytes({1}));
    Heard();
    // A wedge has no mix assignment target. The request still goes out, carrying NO_TARGET, and
    // refusing it is left to the receiver.
    Send(cInterpreter::CHANNEL_MIX_PARAMETER, Bytes({MONO_WEDGE_CHANNEL, 0}));
    Send(cInterpreter::CUSTOM_TASK_PARAMETER, Bytes({GATE_TARGET, INPUT_CHANNEL, 3}));
    ExpectHeard(Heard(), {Told(0x1000, Bytes({NO_TARGET, MONO_WEDGE_CHANNEL, 0})),
                          Told(0x1000, Bytes({GATE_TARGET, INPUT_CHANNEL, 3}))});
}

TEST_F(cCopyPasteResetSwitchInterpreterTest, ShortMessagesAreTracedAndChangeNothing)
{
    // Paste is held so that an empty key message wrongly read as a press or a release would show
    // up as a changed task.
    Send(cInterpreter::PASTE_KEY_PARAMETER, Bytes({1}));
    Heard();
    // Each message is one byte short: a key needs one byte, a mix key two and a custom request
    // three.
    const std::string errors = CaptureErrors([&] {
        Send(cInterpreter::COPY_KEY_PARAMETER, QByteArray());
        Send(cInterpreter::PASTE_KEY_PARAMETER, QByteArray());
        Send(cInterpreter::CHANNEL_MIX_PARAMETER, Bytes({INPUT_CHANNEL}));
        Send(cInterpreter::CUSTOM_TASK_PARAMETER, Bytes({GATE_TARGET, INPUT_CHANNEL}));
    });
    EXPECT_EQ(CountOf(errors, "dropped"), 4u) << errors;
    EXPECT_TRUE(Heard().empty());
    EXPECT_EQ(mInterpreter->GetPendingTask(), PASTE_TASK);
}

TEST_F(cCopyPasteResetSwitchInterpreterTest, EachStripTypeHasItsMixAssignmentTarget)
{
    // Indexed by the strip type's value, so the entries must follow the order of
    // eChannelStripType. Types 1 and 11 share one target, and mono and stereo versions of a mix
    // sit side by side with the same target.
    const eTarget targets[] = {
        NO_TARGET,
        INPUT_FX_RETURN_MIX_ASSIGNMENTS_TARGET,
        GROUP_MIX_ASSIGNMENTS_TARGET,
        GROUP_MIX_ASSIGNMENTS_TARGET,
        AUX_MIX_ASSIGNMENTS_TARGET,
        AUX_MIX_ASSIGNMENTS_TARGET,
        FX_SEND_MIX_ASSIGNMENTS_TARGET,
        FX_SEND_MIX_ASSIGNMENTS_TARGET,
        MAIN_MIX_ASSIGNMENTS_TARGET,
        MATRIX_MIX_ASSIGNMENTS_TARGET,
        MATRIX_MIX_ASSIGNMENTS_TARGET,
        INPUT_FX_RETURN_MIX_ASSIGNMENTS_TARGET,
        DCA_MIX_ASSIGNMENTS_TARGET,
        NO_TARGET,
        NO_TARGET,
        NO_TARGET,
        NO_TARGET,
        NO_TARGET,
        NO_TARGET,
        NO_TARGET, // 19 and above
    };
    for (UBYTE type = 0; type < std::size(targets); ++type)
    {
        EXPECT_EQ(cInterpreter::GetMixAssignmentTargetForChannelStripType(type), targets[type]) << int(type);
    }
    // A value far beyond the table gives NO_TARGET as well.
    EXPECT_EQ(cInterpreter::GetMixAssignmentTargetForChannelStripType(0xFF), NO_TARGET);
}

TEST_F(cCopyPasteResetSwitchInterpreterTest, TheSurfacesKeysReachTheManagerThroughTheLinks)
{
    // Has to exist under this name before the keys are pressed, as it is where the reset is
    // expected to arrive. Its status can stay empty because a reset does not ask for it.
    nCPRTest::cFakeDataObject fake(cCopyPasteResetHelpers::kMixAssignmentsName, QByteArray());
    nCPRTest::cFakeDataObject* assignments = &fake;
    ASSERT_EQ(gSystemBuilder->GetQueued(), 0);
    // Exactly one subscription per bank. A second one would turn a single key press into two
    // requests.
    EXPECT_EQ(mLeftBank->GetNumberOfInformListItems(cInterpreter::BANK_MIX_KEY_PARAMETER), 1);
    EXPECT_EQ(mRightBank->GetNumberOfInformListItems(cInterpreter::BANK_MIX_KEY_PARAMETER), 1);

    // The reset key on the surface, then DCA 4's mix key on the right bank.
    Deliver(kLocalConnection, mScreen->GetHandle(), mSwitches->GetHandle(), 0x1002, Bytes({1}));
    EXPECT_EQ(mInterpreter->GetPendingTask(), RESET_TASK);
    // Strip numbers count from 0, so DCA 4 is sent as 3.
    cJVNetMessage press = MakeMessage(kNoConnection, mRightBank->GetHandle(), kNoHandle,
                                      cInterpreter::BANK_MIX_KEY_PARAMETER, Bytes({DCA_CHANNEL, 3}));
    mRightBank->InformOtherObjects(press);
    // Carries the press from the bank to the interpreter, its request on to the manager, and the
    // manager's reset to the assignments object.
    DeliverAll();
    // One message and nothing else: the reset copies the defaults over the current settings
    // without reading the status first. Being an ASSERT, it also protects the access to element 0
    // below.
    ASSERT_EQ(assignments->Methods(), std::vector<UWORD>{M_ALL_COPY_DEFAULT_TO_CURRENT_STORE});
    // The reset names just the strip, by type and number. The target is gone by now, having served
    // to choose the object.
    EXPECT_EQ(assignments->mReceived[0].mData, Bytes({DCA_CHANNEL, 3}));
}
} // namespace
