// The manager's queue and state machine against stand-ins for the engine's
// block objects on one registry: finds and status round trips one object at a
// time, stereo pairs, resets, refusals, permissions, and replies that come
// from the wrong object or too late. Messages are delivered on the test's thread.
#include "tests/Support/JVNetTestHelpers.h"
#include "tests/Surface/Core/CopyPasteReset/CopyPasteResetTestSupport.h"

#include "Surface/Core/CopyPasteReset/CopyPasteResetManager.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace nCopyPasteReset;
using nCPRTest::cFakeDataObject;
using nCPRTest::Key;
using nCPRTest::kInputProcessingNames;
using nCPRTest::Named;
using cCPR = cCopyPasteResetManager;

namespace
{
// Drives the manager from a recording screen object and checks what reaches fake data objects
// registered under the engine's names. Request lets the whole exchange run, while
// RequestUndelivered leaves the find pending, so that a test can look at a state in between or
// pile up requests. The answers come back to the screen, where Finished and Refusals sort them by
// method. A test sets the mapper, the permissions and the fakes before the request that depends on
// them, since the manager looks them up while it works.
class cCopyPasteResetManagerTest : public cRegistryWithBuilderFixture
{
protected:
    void SetUp() override
    {
        cRegistryWithBuilderFixture::SetUp();
        mMapper = std::make_unique<nCPRTest::cCPRTestMapper>();
        // The scope gets a bare pointer to the mapper, so the mapper is made first and must
        // outlive it.
        mScope = std::make_unique<nCPRTest::cHelpersScope>(mMapper.get());
        // The manager is given the address of mPermissions, so a test can change mRefused between
        // two requests and the next one sees it.
        mManager = std::make_unique<cCPR>(&mPermissions);
        mScreen = std::make_unique<cRecordingObject>("Touch Screen Copy Paste Reset", 0x10);
        mScreen->mPassToBase = false;
        Subscribe(*mManager, kLocalConnection, mScreen->GetHandle(), cCPR::TASK_FINISHED_PARAMETER,
                  cCPR::TASK_FINISHED_PARAMETER);
        Subscribe(*mManager, kLocalConnection, mScreen->GetHandle(), cCPR::REFUSAL_PARAMETER, cCPR::REFUSAL_PARAMETER);
        // Whatever the subscribing itself brought in is dropped, because tests compare the whole
        // of Finished or Refusals and count from an empty record.
        mScreen->mReceived.clear();
    }
    void TearDown() override
    {
        // Taken down in the reverse of SetUp: the objects the manager talks to go first, then the
        // manager, then the scope before the mapper it points to. The base comes last.
        mFakes.clear();
        mScreen.reset();
        mManager.reset();
        mScope.reset();
        mMapper.reset();
        cRegistryWithBuilderFixture::TearDown();
    }

    // Finds a fake by its name or makes it on first use. The status counts only when the fake is
    // made: a later call with the same name returns the existing object and ignores the argument.
    // References stay valid as more fakes are added, since the map holds pointers.
    cFakeDataObject& Fake(const std::string& name, const QByteArray& status = QByteArray())
    {
        // Indexing a new name puts a null pointer into the map, and the test below fills it.
        std::unique_ptr<cFakeDataObject>& fake = mFakes[name];
        if (fake == nullptr)
        {
            fake = std::make_unique<cFakeDataObject>(name.c_str(), status);
        }
        return *fake;
    }
    // The ten processing objects of an input (counted from 0), each with a status of its own.
    std::vector<cFakeDataObject*> InputProcessing(UBYTE input)
    {
        std::vector<cFakeDataObject*> fakes;
        UBYTE block = 0;
        for (const char* format : kInputProcessingNames)
        {
            // Names count from 1 and inputs from 0, hence the + 1. The first status byte is the
            // version. The input and block bytes make the status unique: input 1, third block,
            // gives 1, 1, 2, 0xA5, so a status that lands on the wrong object shows up in a
            // comparison.
            fakes.push_back(&Fake(Named(format, input + 1), Bytes({1, input, block, 0xA5})));
            ++block;
        }
        return fakes;
    }
    // Sends the three-byte request (target, channel type, channel number from 0) from the screen
    // and lets the replies run, so the outcome can be checked on return unless a fake stays
    // silent.
    void Request(UWORD method, UBYTE target, eChannelStripType type, UBYTE number)
    {
        Deliver(kLocalConnection, mScreen->GetHandle(), mManager->GetHandle(), method,
                Bytes({target, int(type), number}));
    }
    // The request handed straight to the manager, so that its find stays undelivered.
    void RequestUndelivered(UWORD method, UBYTE target, eChannelStripType type, UBYTE number)
    {
        // Builds the same three bytes as Request. The fakes see nothing of it until the test calls
        // DeliverAll.
        cJVNetMessage message =
            MakeMessage(kLocalConnection, mScreen->GetHandle(), mManager->GetHandle(), method,
                        Bytes({target, int(type), number}));
        mManager->EntrypointMessage(message);
    }
    // Picks the data of the screen's messages for one method, in order of arrival, so back() is
    // the latest. The record grows over several requests until a test clears mReceived.
    std::vector<QByteArray> Told(UWORD method) const
    {
        std::vector<QByteArray> told;
        for (const sReceivedMessage& message : mScreen->mReceived)
        {
            if (message.mMethod == method)
            {
                told.push_back(message.mData);
            }
        }
        return told;
    }
    std::vector<QByteArray> Finished() const { return Told(cCPR::TASK_FINISHED_PARAMETER); }
    std::vector<QByteArray> Refusals() const { return Told(cCPR::REFUSAL_PARAMETER); }

    nCPRTest::cFakePermissions mPermissions;
    std::unique_ptr<nCPRTest::cCPRTestMapper> mMapper;
    std::unique_ptr<nCPRTest::cHelpersScope> mScope;
    std::unique_ptr<cCPR> mManager;
    std::unique_ptr<cRecordingObject> mScreen;
    std::map<std::string, std::unique_ptr<cFakeDataObject>> mFakes;
};

// The full round trip: one status request for each source block, one status sent to each target
// block, and a finished message after either task.
TEST_F(cCopyPasteResetManagerTest, ACopiedInputsProcessingPastesOntoAnotherInputObjectByObject)
{
    const std::vector<cFakeDataObject*> from = InputProcessing(0);
    const std::vector<cFakeDataObject*> to = InputProcessing(1);
    Request(cCPR::COPY_PARAMETER, INPUT_CHANNEL_PROCESSING_TARGET, INPUT_CHANNEL, 0);
    for (cFakeDataObject* fake : from)
    {
        // Comparing the whole method list also proves that the block was asked once and got
        // nothing else.
        ASSERT_EQ(fake->Methods(), std::vector<UWORD>{M_ALL_GET_CURRENT_STORE}) << fake->GetName();
        EXPECT_TRUE(fake->mReceived[0].mData.isEmpty()) << "a bare status request";
    }
    // The finished message holds task, target, channel type and channel number; the 1 is
    // INPUT_CHANNEL.
    EXPECT_EQ(Finished(), std::vector<QByteArray>{Bytes({COPY_TASK, INPUT_CHANNEL_PROCESSING_TARGET, 1, 0})});
    EXPECT_EQ(mManager->GetState(), cCPR::IDLE_STATE);
    ASSERT_TRUE(mManager->GetCopiedStatus(GATE_DATA_TYPE).has_value());
    // The version is the first byte of the reply, here the leading 1 that InputProcessing puts in.
    EXPECT_EQ(mManager->GetCopiedStatus(GATE_DATA_TYPE)->mVersion, 1);

    Request(cCPR::PASTE_PARAMETER, INPUT_CHANNEL_PROCESSING_TARGET, INPUT_CHANNEL, 1);
    for (size_t block = 0; block < to.size(); ++block)
    {
        ASSERT_EQ(to[block]->Methods(), std::vector<UWORD>{M_ALL_SET_CURRENT_STORE}) << to[block]->GetName();
        // Both lists follow kInputProcessingNames, so equal indexes are the same kind of block.
        // Block 2 of the target must receive 1, 0, 2, 0xA5: the version and the rest are joined
        // again without change.
        EXPECT_EQ(to[block]->mReceived[0].mData, from[block]->mStatus) << to[block]->GetName();
    }
    // The copy's finished message is still on record, so the paste's is the last one.
    EXPECT_EQ(Finished().back(), Bytes({PASTE_TASK, INPUT_CHANNEL_PROCESSING_TARGET, 1, 1}));
    EXPECT_TRUE(Refusals().empty());
}

// Fakes exist for the left member alone, so a manager that looked for the right member's objects
// would leave them without a request.
TEST_F(cCopyPasteResetManagerTest, ACopyOnTheRightOfAStereoPairFetchesTheLeftMember)
{
    // Pair n covers inputs 2n and 2n + 1, counted from 0, so pair 1 is inputs 2 and 3.
    mMapper->SetStereoPair(1, true);
    const std::vector<cFakeDataObject*> left = InputProcessing(2);
    Request(cCPR::COPY_PARAMETER, INPUT_CHANNEL_PROCESSING_TARGET, INPUT_CHANNEL, 3);
    for (cFakeDataObject* fake : left)
    {
        EXPECT_EQ(fake->Methods(), std::vector<UWORD>{M_ALL_GET_CURRENT_STORE}) << fake->GetName();
    }
    // The request named input 3, but the finished message reports input 2, the channel really
    // read.
    EXPECT_EQ(Finished(), std::vector<QByteArray>{Bytes({COPY_TASK, INPUT_CHANNEL_PROCESSING_TARGET, 1, 2})});
}

// A mono source pasted onto a stereo pair must reach four objects: a preamp and an attenuator for
// either side.
TEST_F(cCopyPasteResetManagerTest, BothSidesOfAStereoInputTakeTheCopiedPreampAndAttenuator)
{
    mMapper->SetInput(0, SOURCE_LOCAL_INPUT, 0);
    // Socket 4 is named Number 05. Input 3 gets no source here, yet the right side's preamp is
    // expected to be the next socket, Number 06.
    mMapper->SetInput(2, SOURCE_LOCAL_INPUT, 4);
    mMapper->SetStereoPair(1, true);
    cFakeDataObject& preamp = Fake("StageBox Analogue Input, Number 01", Bytes({3, 0x40}));
    cFakeDataObject& attenuator = Fake("Digital Attenuator Input Channel 01", Bytes({2, 0x11, 0x22}));
    Request(cCPR::COPY_PARAMETER, PREAMP_AND_DIGITAL_ATTENUATOR_TARGET, INPUT_CHANNEL, 0);
    ASSERT_EQ(preamp.Methods(), std::vector<UWORD>{M_ALL_GET_CURRENT_STORE});
    ASSERT_EQ(attenuator.Methods(), std::vector<UWORD>{M_ALL_GET_CURRENT_STORE});

    // The two preamps come first and the two attenuators after them, so side and 2 + side address
    // the same side of the pair.
    cFakeDataObject* targets[] = {&Fake("StageBox Analogue Input, Number 05"), &Fake("StageBox Analogue Input, Number 06"),
                                  &Fake("Digital Attenuator Input Channel 03"),
                                  &Fake("Digital Attenuator Input Channel 04")};
    Request(cCPR::PASTE_PARAMETER, PREAMP_AND_DIGITAL_ATTENUATOR_TARGET, INPUT_CHANNEL, 2);
    for (int side = 0; side < 2; ++side)
    {
        // Preamps take the copied status through a method of their own, not the
        // M_ALL_SET_CURRENT_STORE used for the attenuators; the data is the same as was read.
        ASSERT_EQ(targets[side]->Methods(), std::vector<UWORD>{cCPR::SET_PREAMP_STATUS_METHOD});
        EXPECT_EQ(targets[side]->mReceived[0].mData, preamp.mStatus);
        ASSERT_EQ(targets[2 + side]->Methods(), std::vector<UWORD>{M_ALL_SET_CURRENT_STORE});
        EXPECT_EQ(targets[2 + side]->mReceived[0].mData, attenuator.mStatus);
    }
}

// Runs one reset at a time and checks the object addressed, the method, the data and the finished
// message.
TEST_F(cCopyPasteResetManagerTest, ResetsSendDefaultsOrZerodBToTheBlocksParameter)
{
    struct sResetCase
    {
        UBYTE mTarget;
        sChannelStripKey mKey;
        std::string mObject;
        UWORD mMethod;
        QByteArray mData;
    };
    // Whole blocks get the copy-default method, single gains a parameter method with the word for
    // zero dB. Bands of one equaliser use consecutive methods: band 1 of the graphic EQ is 0x104D,
    // so band 12 is 0x104D + 11 = 0x1058. The automixer counts by input in the same way, 0x1066 +
    // 9 for input 9.
    const sResetCase cases[] = {
        {GATE_SC_TARGET, Key(INPUT_CHANNEL, 4), "SCF Gate, Input Channel 05", M_ALL_COPY_DEFAULT_TO_CURRENT_STORE, {}},
        {CHANNEL_PEQ_LF_GAIN_TARGET, Key(INPUT_CHANNEL, 0), "Parametric EQ, Input Channel 01 - Intermediate", 0x1006,
         Word(0x8000)},
        {CHANNEL_PEQ_HF_GAIN_TARGET, Key(MONO_GROUP_CHANNEL, 2), "Parametric EQ, Mix Channel 03 - Intermediate", 0x1009,
         Word(0x8000)},
        {FX_UNIT_PEQ_HM_GAIN_TARGET, Key(FX_RETURN_CHANNEL, 1), "Parametric EQ, FX Return 02 - Intermediate", 0x1008,
         Word(0x8000)},
        {NEQ12_BAND_1_GAIN_TARGET, Key(MONO_GROUP_CHANNEL, 0), "Graphic EQ, Mix Channel 01 - Intermediate", 0x104D,
         Word(0x8000)},
        {NEQ12_BAND_12_GAIN_TARGET, Key(MONO_GROUP_CHANNEL, 0), "Graphic EQ, Mix Channel 01 - Intermediate", 0x1058,
         Word(0x8000)},
        {AMM_PRIORITY_TARGET, Key(INPUT_CHANNEL, 9), "AutoMicMixer", 0x1066 + 9, Word(0x8000)},
        {DCA_MIX_ASSIGNMENTS_TARGET, Key(DCA_CHANNEL, 5), "Mix Assignments Copy Paste Reset Manager",
         M_ALL_COPY_DEFAULT_TO_CURRENT_STORE, Bytes({DCA_CHANNEL, 5})},
        // The metering repeater is reset whatever the channel number.
        {METERING_BALLISTICS_TARGET, Key(INPUT_CHANNEL, 200), "Metering Repeater", M_ALL_COPY_DEFAULT_TO_CURRENT_STORE,
         {}},
    };
    for (const sResetCase& c : cases)
    {
        cFakeDataObject& fake = Fake(c.mObject);
        // Two cases use the same graphic EQ object, and Fake returns the same one for both.
        // Without this clearing the second would see 0x104D as well as 0x1058.
        fake.mReceived.clear();
        mScreen->mReceived.clear();
        Request(cCPR::RESET_PARAMETER, c.mTarget, c.mKey.mChannelStripType, c.mKey.mChannelStripTypeNumber);
        ASSERT_EQ(fake.Methods(), std::vector<UWORD>{c.mMethod}) << c.mObject;
        EXPECT_EQ(fake.mReceived[0].mData, c.mData) << c.mObject;
        EXPECT_EQ(Finished(), std::vector<QByteArray>{Bytes({RESET_TASK, c.mTarget, int(c.mKey.mChannelStripType),
                                                             c.mKey.mChannelStripTypeNumber})});
    }
}

// Requests that are well formed and name an existing channel, but ask for something the target,
// the channel type or the lack of a copy rules out.
TEST_F(cCopyPasteResetManagerTest, RefusedRequestsAreToldAndQueueNothing)
{
    struct sRefusedCase
    {
        UWORD mMethod;
        UBYTE mTarget;
        eChannelStripType mType;
        eStatus mStatus;
    };
    // None of the cases makes a copy, so the paste refusals don't depend on the order. The first
    // target can be reset, as the test above shows, but not copied.
    const sRefusedCase cases[] = {
        {cCPR::COPY_PARAMETER, CHANNEL_PEQ_LF_GAIN_TARGET, INPUT_CHANNEL, CANNOT_COPY_STATUS},
        {cCPR::COPY_PARAMETER, INPUT_CHANNEL_PROCESSING_TARGET, MONO_GROUP_CHANNEL, CANNOT_COPY_STATUS},
        {cCPR::COPY_PARAMETER, 200, INPUT_CHANNEL, CANNOT_COPY_STATUS},
        // Nothing copied yet.
        {cCPR::PASTE_PARAMETER, GATE_TARGET, INPUT_CHANNEL, CANNOT_PASTE_STATUS},
        {cCPR::PASTE_PARAMETER, UBYTE(NEQ12_BAND_1_GAIN_TARGET + 2), MONO_GROUP_CHANNEL, CANNOT_PASTE_STATUS},
        {cCPR::RESET_PARAMETER, GATE_TARGET, MONO_FX_SEND_CHANNEL, CANNOT_RESET_STATUS},
        {cCPR::RESET_PARAMETER, MIDI_STRIP_PROCESSING_TARGET, INPUT_CHANNEL, CANNOT_RESET_STATUS},
    };
    for (const sRefusedCase& c : cases)
    {
        mScreen->mReceived.clear();
        Request(c.mMethod, c.mTarget, c.mType, 0);
        // A refusal is one byte, the status that tells which kind of request was turned down.
        EXPECT_EQ(Refusals(), std::vector<QByteArray>{Bytes({c.mStatus})}) << "target " << int(c.mTarget);
        EXPECT_TRUE(Finished().empty());
        EXPECT_EQ(mManager->GetNumberOfQueuedCommands(), 0u);
    }
}

// Unlike a refusal, a malformed request or one for a channel that does not exist tells the screen
// nothing; it leaves just an error trace.
TEST_F(cCopyPasteResetManagerTest, BadRequestsAreTracedAndChangeNothing)
{
    const std::vector<cFakeDataObject*> from = InputProcessing(0);
    std::string errors = CaptureErrors([&] {
        // Sent by hand, since Request builds three bytes whatever it is given.
        Deliver(kLocalConnection, mScreen->GetHandle(), mManager->GetHandle(), cCPR::COPY_PARAMETER, Bytes({1, 1}));
    });
    EXPECT_TRUE(Contains(errors, "of 2 bytes, 3 needed")) << errors;
    // Inputs run from 0 to 95, so 96 is the first number past the end.
    errors = CaptureErrors([&] { Request(cCPR::COPY_PARAMETER, INPUT_CHANNEL_PROCESSING_TARGET, INPUT_CHANNEL, 96); });
    EXPECT_TRUE(Contains(errors, "Requested channel does not exist. Type: 1 Number: 96")) << errors;
    errors = CaptureErrors([&] { Request(cCPR::RESET_PARAMETER, GATE_TARGET, INPUT_CHANNEL, 200); });
    EXPECT_TRUE(Contains(errors, "Requested channel does not exist. Type: 1 Number: 200")) << errors;
    // These fakes exist under the right names, so an accepted copy of input 0 would have left a
    // status request on them.
    for (cFakeDataObject* fake : from)
    {
        EXPECT_TRUE(fake->mReceived.empty()) << fake->GetName();
    }
    EXPECT_TRUE(mScreen->mReceived.empty());
    EXPECT_EQ(mManager->GetCopiedTarget(), NO_TARGET);
}

// One object that fails must not hold up the queue. The task goes on with the next object and
// reports that it finished, even when part of the state is missing.
TEST_F(cCopyPasteResetManagerTest, AnObjectThatIsMissingOrRefusesIsSkippedAndTheTaskStillFinishes)
{
    // This gate is found but turns down the status request, a different path from an object that
    // can't be found at all.
    Fake("Gate, Input Channel 01", Bytes({4, 1, 2})).mAnswer = cFakeDataObject::REFUSE;
    Fake("SCF Gate, Input Channel 01", Bytes({5, 9}));
    // No stereo image object at all.
    std::string errors = CaptureErrors([&] { Request(cCPR::COPY_PARAMETER, GATE_TARGET, INPUT_CHANNEL, 0); });
    EXPECT_TRUE(Contains(errors, "Failed to find object for get status: Gate, Input Channel 01")) << errors;
    // The copy is partial: the gate has no stored status, while the side chain after it has one.
    EXPECT_FALSE(mManager->GetCopiedStatus(GATE_DATA_TYPE).has_value());
    EXPECT_TRUE(mManager->GetCopiedStatus(GATE_SC_DATA_TYPE).has_value());
    EXPECT_EQ(Finished(), std::vector<QByteArray>{Bytes({COPY_TASK, GATE_TARGET, 1, 0})});

    cFakeDataObject& gate = Fake("Gate, Input Channel 02");
    cFakeDataObject& sideChain = Fake("SCF Gate, Input Channel 02");
    errors = CaptureErrors([&] { Request(cCPR::PASTE_PARAMETER, GATE_TARGET, INPUT_CHANNEL, 1); });
    // A data type without a stored status is traced by its number and left out. Nothing is sent,
    // so the target gate keeps its own settings.
    EXPECT_TRUE(Contains(errors, "Trying to set status with no data for 7")) << errors;
    EXPECT_TRUE(gate.mReceived.empty());
    ASSERT_EQ(sideChain.Methods(), std::vector<UWORD>{M_ALL_SET_CURRENT_STORE});
    EXPECT_EQ(sideChain.mReceived[0].mData, Bytes({5, 9}));

    errors = CaptureErrors([&] { Request(cCPR::COPY_PARAMETER, STEREO_IMAGE_TARGET, INPUT_CHANNEL, 0); });
    // A failed find has its own trace text, so the two failures can be told apart.
    EXPECT_TRUE(Contains(errors, "Failed to find object: Stereo Image Input Channel 01")) << errors;
    // The only object of this target is missing, and the copy still counts as finished, not
    // refused.
    EXPECT_EQ(Finished().back(), Bytes({COPY_TASK, STEREO_IMAGE_TARGET, 1, 0}));
}

// The status copied through one insert must be usable for the other, so the paste accepts a target
// different from the one copied.
TEST_F(cCopyPasteResetManagerTest, ADynamicsUnitCopiedFromInsertAPastesOntoInsertB)
{
    // The insert's source picks the object, not the channel number: unit 2, counted from 0, is
    // Dynamics Unit 03, and unit 9 is Dynamics Unit 10.
    mMapper->SetInsertA(0, SOURCE_DYNAMICS_UNIT, 2);
    mMapper->SetInsertB(5, SOURCE_DYNAMICS_UNIT, 9);
    cFakeDataObject& source = Fake("Dynamics Unit 03", Bytes({7, 1, 2, 3}));
    cFakeDataObject& target = Fake("Dynamics Unit 10");
    Request(cCPR::COPY_PARAMETER, DYNAMICS_INSERT_A_TARGET, INPUT_CHANNEL, 0);
    ASSERT_EQ(source.Methods(), std::vector<UWORD>{M_ALL_GET_CURRENT_STORE});
    Request(cCPR::PASTE_PARAMETER, DYNAMICS_INSERT_B_TARGET, INPUT_CHANNEL, 5);
    ASSERT_EQ(target.Methods(), std::vector<UWORD>{M_ALL_SET_CURRENT_STORE});
    EXPECT_EQ(target.mReceived[0].mData, source.mStatus);
}

// A paste that is partly forbidden still does the rest; a reset that is wholly forbidden is
// refused.
TEST_F(cCopyPasteResetManagerTest, PastesAndResetsLeaveOutWhatTheUserMayNotChange)
{
    InputProcessing(0);
    const std::vector<cFakeDataObject*> to = InputProcessing(1);
    Request(cCPR::COPY_PARAMETER, INPUT_CHANNEL_PROCESSING_TARGET, INPUT_CHANNEL, 0);
    // Set after the copy, so that it bears on the paste alone.
    mPermissions.mRefused = {nPermissions::INPUT_FILTERING};
    Request(cCPR::PASTE_PARAMETER, INPUT_CHANNEL_PROCESSING_TARGET, INPUT_CHANNEL, 1);
    const std::set<std::string> filtered = {"Highpass Filter Input Channel 02", "Lowpass Filter Input Channel 02",
                                            "Parametric EQ, Input Channel 02"};
    for (cFakeDataObject* fake : to)
    {
        // Three of the ten blocks are filters or equaliser and must get nothing; the other seven
        // get one message apiece.
        EXPECT_EQ(fake->mReceived.size(), filtered.count(fake->GetName()) != 0 ? 0u : 1u) << fake->GetName();
    }
    // Blocked is counted once for the request, although three objects were left out.
    EXPECT_EQ(mPermissions.mBlocked, 1);
    EXPECT_EQ(Finished().back(), Bytes({PASTE_TASK, INPUT_CHANNEL_PROCESSING_TARGET, 1, 1}));

    // A reset the user may not make at all is refused, not reported as done.
    mPermissions.mRefused = {nPermissions::MIX_GEQ};
    cFakeDataObject& band = Fake("Graphic EQ, Mix Channel 01 - Intermediate");
    // Cleared because the paste's finished message would otherwise make the check for an empty
    // Finished fail.
    mScreen->mReceived.clear();
    Request(cCPR::RESET_PARAMETER, NEQ12_BAND_1_GAIN_TARGET, MONO_GROUP_CHANNEL, 0);
    EXPECT_TRUE(band.mReceived.empty());
    EXPECT_EQ(mPermissions.mBlocked, 2);
    EXPECT_EQ(Refusals(), std::vector<QByteArray>{Bytes({CANNOT_RESET_STATUS})});
    EXPECT_TRUE(Finished().empty());
}

TEST_F(cCopyPasteResetManagerTest, ANewMixerConfigurationForgetsTheCopy)
{
    InputProcessing(0);
    // The paste's target objects exist, so the refusal can come only from the forgotten copy.
    InputProcessing(1);
    Request(cCPR::COPY_PARAMETER, GATE_TARGET, INPUT_CHANNEL, 0);
    mManager->NewMixerConfiguration();
    Request(cCPR::PASTE_PARAMETER, GATE_TARGET, INPUT_CHANNEL, 1);
    EXPECT_EQ(Refusals(), std::vector<QByteArray>{Bytes({CANNOT_PASTE_STATUS})});
    EXPECT_FALSE(mManager->GetCopiedStatus(GATE_DATA_TYPE).has_value());
}

// A reply counts only if both its connection and its handle match the object that was asked.
TEST_F(cCopyPasteResetManagerTest, StatusRepliesAreTakenOnlyFromTheObjectAsked)
{
    cFakeDataObject& gate = Fake("Gate, Input Channel 01", Bytes({1, 0x10}));
    // A silent fake takes the request and gives no answer, which holds the manager in
    // AWAIT_STATUS_STATE while the test sends replies by hand.
    gate.mAnswer = cFakeDataObject::SILENT;
    cFakeDataObject& other = Fake("Gate, Input Channel 09", Bytes({1, 0x66}));
    Request(cCPR::COPY_PARAMETER, GATE_TARGET, INPUT_CHANNEL, 0);
    ASSERT_EQ(mManager->GetState(), cCPR::AWAIT_STATUS_STATE);
    // Another object, and the right handle on another connection, are not the object asked.
    const std::string errors = CaptureErrors([&] {
        Deliver(kLocalConnection, other.GetHandle(), mManager->GetHandle(), M_REPLY_OK, Bytes({1, 0x66}));
        Deliver(7, gate.GetHandle(), mManager->GetHandle(), M_REPLY_OK, Bytes({1, 0x77}));
    });
    EXPECT_EQ(CountOf(errors, "not the object asked"), 2u) << errors;
    // A stray reply must not end the wait, or the real one would come too late to be stored.
    EXPECT_EQ(mManager->GetState(), cCPR::AWAIT_STATUS_STATE);
    EXPECT_FALSE(mManager->GetCopiedStatus(GATE_DATA_TYPE).has_value());
    Deliver(kLocalConnection, gate.GetHandle(), mManager->GetHandle(), M_REPLY_OK, Bytes({1, 0x10}));
    ASSERT_TRUE(mManager->GetCopiedStatus(GATE_DATA_TYPE).has_value());
    // The stored rest leaves out the version byte: 1, 0x10 becomes version 1 and rest 0x10.
    EXPECT_EQ(mManager->GetCopiedStatus(GATE_DATA_TYPE)->mRest, std::vector<UBYTE>{0x10});
}

// Two kinds of late answer, a status reply and a find answer, each arriving after a new
// configuration has dropped the copy that caused it.
TEST_F(cCopyPasteResetManagerTest, RepliesThatArriveAfterAResetAreDropped)
{
    // A status reply that comes once the copy is forgotten stores nothing.
    cFakeDataObject& gate = Fake("Gate, Input Channel 01", Bytes({1, 0x10}));
    gate.mAnswer = cFakeDataObject::SILENT;
    // Needed by the second half, where the dropped copy's find has to succeed to leave an answer
    // owing.
    Fake("SCF Gate, Input Channel 01", Bytes({1, 0x20}));
    Request(cCPR::COPY_PARAMETER, GATE_TARGET, INPUT_CHANNEL, 0);
    ASSERT_EQ(mManager->GetState(), cCPR::AWAIT_STATUS_STATE);
    mManager->NewInputConfiguration();
    // The right object on the right connection answers, so it is the dropped copy alone that makes
    // the manager ignore it.
    Deliver(kLocalConnection, gate.GetHandle(), mManager->GetHandle(), M_REPLY_OK, Bytes({1, 0x10}));
    EXPECT_FALSE(mManager->GetCopiedStatus(GATE_DATA_TYPE).has_value());
    EXPECT_EQ(mManager->GetState(), cCPR::IDLE_STATE);

    // A find answer owed to the forgotten copy is not taken for the next copy's find.
    cFakeDataObject& fxPEQ = Fake("Parametric EQ, FX Channel 01", Bytes({2, 0x30}));
    RequestUndelivered(cCPR::COPY_PARAMETER, GATE_SC_TARGET, INPUT_CHANNEL, 0);
    ASSERT_EQ(mManager->GetState(), cCPR::SEEK_FOR_GET_STATUS_STATE);
    mManager->NewMixerConfiguration();
    RequestUndelivered(cCPR::COPY_PARAMETER, FX_UNIT_PEQ_TARGET, FX_RETURN_CHANNEL, 0);
    // Both finds are answered now, the dropped one among them. If its answer passed for the new
    // copy's, the status request would go to the side chain filter and not to the FX equaliser.
    DeliverAll();
    ASSERT_EQ(fxPEQ.Methods(), std::vector<UWORD>{M_ALL_GET_CURRENT_STORE});
    EXPECT_FALSE(mManager->GetCopiedStatus(GATE_SC_DATA_TYPE).has_value());
    ASSERT_TRUE(mManager->GetCopiedStatus(FX_UNIT_PEQ_DATA_TYPE).has_value());
    // 0x30 belongs to the FX equaliser; 0x20 would mean that the side chain filter's status was
    // stored in its place.
    EXPECT_EQ(mManager->GetCopiedStatus(FX_UNIT_PEQ_DATA_TYPE)->mRest, std::vector<UBYTE>{0x30});
    EXPECT_EQ(Finished().back(), Bytes({COPY_TASK, FX_UNIT_PEQ_TARGET, FX_RETURN_CHANNEL, 0}));
}

// A request made while another runs is accepted and queued, not refused.
TEST_F(cCopyPasteResetManagerTest, RequestsMadeWhileBusyRunInOrderBehindTheCurrentOnes)
{
    InputProcessing(0);
    const std::vector<cFakeDataObject*> to = InputProcessing(1);
    RequestUndelivered(cCPR::COPY_PARAMETER, GATE_TARGET, INPUT_CHANNEL, 0);
    // The paste is computed from the copy just accepted and waits behind its commands.
    RequestUndelivered(cCPR::PASTE_PARAMETER, GATE_TARGET, INPUT_CHANNEL, 1);
    DeliverAll();
    // Copy before paste proves the order; the paste can send only what the copy has fetched by
    // then.
    EXPECT_EQ(Finished(), (std::vector<QByteArray>{Bytes({COPY_TASK, GATE_TARGET, 1, 0}),
                                                    Bytes({PASTE_TASK, GATE_TARGET, 1, 1})}));
    EXPECT_EQ(Fake("Gate, Input Channel 02").mReceived.size(), 1u);
    // Fake returns the objects made by InputProcessing above, so this compares the real source
    // status with what the target received.
    EXPECT_EQ(Fake("Gate, Input Channel 02").mReceived[0].mData, Fake("Gate, Input Channel 01").mStatus);
}
} // namespace
