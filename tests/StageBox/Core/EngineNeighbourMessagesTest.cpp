// What the engine's neighbouring objects answer so far: the scene manager's
// embedded recalls, the MIDI manager's base channel and the mediator's device
// ID (also over the links the engine box makes between them), the fixed
// values of the zero-dB input, the metering repeater's links and RTA data,
// and the expander status managers' links.
#include "tests/StageBox/Core/EngineNeighbourFixture.h"

#include "Common/KessrinStatusManager.h"
#include "Common/Misc/ZerodBInput.h"
#include "Common/QRMSceneStorageManager.h"
#include "Common/SceneManager.h"
#include "Common/StageBox/MixerConfigurationSettings.h"
#include "Common/StageBox/StageBoxSceneSafesOrRecallFilter.h"
#include "Common/TouchScreenMeteringRepeater.h"
#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/SystemBuilder.h"
#include "StageBox/Core/DCALevelsAndMutes.h"
#include "StageBox/Core/MIDIMMCMediatorNetObj.h"
#include "StageBox/Core/QRMStageBoxSceneManager.h"
#include "StageBox/Core/RTAControlDriver.h"
#include "StageBox/Core/RTAControlNetObject.h"
#include "StageBox/Core/StageBoxMIDIManager.h"

#include <string>
#include <vector>

using namespace nEngineNeighbourTest;

namespace
{
// Gives the tests two recording objects with separate parts: the peer acts as the sender of
// messages and the listener as a subscriber, so a test can tell what the sender hears back from
// what the others hear.
class EngineNeighbourMessagesTest : public cEngineNeighbourFixture
{
protected:
    void SetUp() override
    {
        cEngineNeighbourFixture::SetUp();
        mPeer = &Make<cRecordingObject>("Neighbour Peer", 0x200);
        mPeer->mPassToBase = false;
        mListener = &Make<cRecordingObject>("Neighbour Listener", 0x200);
        mListener->mPassToBase = false;
    }

    // Only the DCA object and the storage are real, the other collaborators are null. The manager
    // binds to the storage open at the call, so a test that reopens the storage has to make a new
    // manager.
    cStageBoxMIDIManager& MakeMIDIManager(cDCALevelsAndMutes* dca = nullptr)
    {
        return Make<cStageBoxMIDIManager>(cStageBoxMIDIManager::kName, nullptr, nullptr, dca, nullptr, nullptr,
                                          nullptr, nullptr, *mStorage);
    }
    // Lets the system builder make every link queued so far.
    void MakeLinks()
    {
        // The limit of 100 rounds keeps a link that cannot be completed from hanging the test; the
        // builder is then still busy and the check at the end fails.
        for (int i = 0; i < 100 && gSystemBuilder->IsBusy(); ++i)
        {
            DeliverAll();
        }
        // Runs even if the builder was idle from the start, and takes whatever is still queued
        // when it stops being busy.
        DeliverAll();
        EXPECT_FALSE(gSystemBuilder->IsBusy());
    }
    // The sender's handle goes out as the source, which is what lets a target leave the sender out
    // when it passes a change on. Callers read the target's state straight after this call.
    void From(const cRecordingObject& sender, const cNetObject& target, UWORD method, const QByteArray& data)
    {
        Deliver(kLocalConnection, sender.GetHandle(), target.GetHandle(), method, data);
    }

    // Plain pointer to an object created through Make. Some tests subscribe it as well, to see
    // what a sender is told about its own change.
    cRecordingObject* mPeer = nullptr;
    cRecordingObject* mListener = nullptr;
};

// ---------------------------------------------------------------- scene manager

TEST_F(EngineNeighbourMessagesTest, AnEmbeddedRecallIsRecordedForItsRoleAndAnnouncedWithSceneAndRole)
{
    // Set to a value other than zero first, so that the zero checked below has to come from making
    // the objects and not from the start of the program.
    gCrossFadeTimeInFrames = 40;
    auto& store = Make<cQRMSceneStorageManager>(cQRMSceneStorageManager::STAGEBOX_SCENES);
    auto& scenes = Make<cQRMStageBoxSceneManager>(cQRMStageBoxSceneManager::kName, nullptr, &store);
    EXPECT_EQ(0, gCrossFadeTimeInFrames) << "a new scene manager starts with no fade";
    EXPECT_EQ(cQRMStageBoxSceneManager::kNoScene, scenes.GetLastEmbeddedSceneNumberRecalled(3));
    // The listener receives the informs on its own method 0x1100; the last argument is the method
    // of the scene manager it follows. Later checks pick out informs by the listener's method.
    Subscribe(scenes, kLocalConnection, mListener->GetHandle(), 0x1100, cSceneManager::EMBEDDED_RECALL_STARTED);

    // Each role has its own method, the base plus the role, and its own scene: role 0 recalls 100
    // and role 4 recalls 104. A recall filed under the wrong role would therefore show a wrong
    // number.
    for (UBYTE role = 0; role < cSceneManager::kNumberOfRoles; ++role)
    {
        From(*mPeer, scenes, UWORD(cSceneManager::EMBEDDED_RECALL_SCENE + role), Word(UWORD(100 + role)));
        // The scene is read on the store's disk worker before the recall is taken.
        store.CommitDeferredSaves();
        DeliverAll();
        EXPECT_EQ(UWORD(100 + role), scenes.GetLastEmbeddedSceneNumberRecalled(role));
        EXPECT_EQ(role, scenes.GetLastEmbeddedRoleIDRecalled());
        // The inform is the scene word followed by one role byte, so role 2 sends the word 102 and
        // then 2. Taking the messages empties the record, so each round expects exactly one.
        EXPECT_EQ(std::vector<QByteArray>{Word(UWORD(100 + role)) + Bytes({role})},
                  DataOf(TakeParameters(*mListener), 0x1100));
    }
    // Without a role the getter answers for the latest recall, which the loop left at role 4.
    EXPECT_EQ(104, scenes.GetLastEmbeddedSceneNumberRecalled());

    // One byte cannot hold the scene word. The message is traced and dropped: role 0 keeps scene
    // 100 from the first round and nobody is informed.
    const std::string errors =
        CaptureErrors([&] { From(*mPeer, scenes, cSceneManager::EMBEDDED_RECALL_SCENE, Bytes({7})); });
    EXPECT_TRUE(Contains(errors, "Short message")) << errors;
    EXPECT_EQ(100, scenes.GetLastEmbeddedSceneNumberRecalled(0));
    EXPECT_TRUE(TakeParameters(*mListener).empty());
}

TEST_F(EngineNeighbourMessagesTest, AHeaderChangeIsToldAsItsSceneNumber)
{
    auto& store = Make<cQRMSceneStorageManager>(cQRMSceneStorageManager::STAGEBOX_SCENES);
    auto& scenes = Make<cQRMStageBoxSceneManager>(cQRMStageBoxSceneManager::kName, nullptr, &store);
    Subscribe(scenes, kLocalConnection, mListener->GetHandle(), 0x1101, cSceneManager::SCENE_HEADER_CHANGED);
    // Called directly, not through a message. The inform holds the scene word alone, without the
    // role byte that a recall announcement adds.
    scenes.InformSceneHeaderChanged(42);
    EXPECT_EQ(std::vector<QByteArray>{Word(42)}, DataOf(TakeParameters(*mListener), 0x1101));
}

// ---------------------------------------------------------------- MIDI manager and mediator

TEST_F(EngineNeighbourMessagesTest, TheBaseChannelIsStoredAndPassedOnToEveryoneButItsSender)
{
    cStageBoxMIDIManager& midi = MakeMIDIManager();
    Subscribe(midi, kLocalConnection, mListener->GetHandle(), 0x1100, cMIDIManager::BASE_CHANNEL);
    // The peer subscribes just like the listener, so its empty record below shows that the sender
    // is left out and not merely that it never asked.
    Subscribe(midi, kLocalConnection, mPeer->GetHandle(), 0x1100, cMIDIManager::BASE_CHANNEL);

    From(*mPeer, midi, cMIDIManager::BASE_CHANNEL, Bytes({4}));
    EXPECT_EQ(4, midi.GetBaseChannel());
    EXPECT_EQ(std::vector<QByteArray>{Bytes({4})}, DataOf(TakeParameters(*mListener), 0x1100));
    EXPECT_TRUE(TakeParameters(*mPeer).empty());

    // Channel 12 is refused, but the earlier 4 is not kept either: the channel falls to 0.
    const std::string errors = CaptureErrors([&] { From(*mPeer, midi, cMIDIManager::BASE_CHANNEL, Bytes({12})); });
    EXPECT_TRUE(Contains(errors, "SetMIDIChannelNumber : MIDI Channel out of range: 12")) << errors;
    EXPECT_EQ(0, midi.GetBaseChannel());

    // Closing and reopening the storage plays the part of a restart. Reading 0 shows that the
    // replacement was stored and not the refused 12, since a stored 12 is read as the default 11.
    CloseStorage();
    OpenStorage();
    EXPECT_EQ(0, MakeMIDIManager().GetBaseChannel()) << "the channel used is what the next start reads";
}

TEST_F(EngineNeighbourMessagesTest, TheMIDIManagerRecordsItselfWithTheDCAObjectWhileItLives)
{
    const sMixerConfigurationSettings configuration;
    const cStageBoxSceneSafesOrRecallFilter filter;
    cDCALevelsAndMutes& dca = Make<cDCALevelsAndMutes>(*mStorage, filter, filter, configuration);
    cStageBoxMIDIManager& midi = MakeMIDIManager(&dca);
    EXPECT_EQ(&midi, dca.mMIDIManager);
    {
        cSyscallMessagesPollLocker pollLock;
        // The manager was made last, so removing the last object destroys it and leaves the DCA
        // object alive to be examined. The DCA object must not keep a pointer to a manager that is
        // gone.
        mObjects.pop_back();
    }
    EXPECT_EQ(nullptr, dca.mMIDIManager);
}

TEST_F(EngineNeighbourMessagesTest, TheMediatorsDeviceIDRangeIsZeroToFifteen)
{
    auto& mediator = Make<cMIDIMMCMediatorNetObj>();
    Subscribe(mediator, kLocalConnection, mListener->GetHandle(), 0x1100, cMIDIMMCMediatorNetObj::DEVICE_ID);
    From(*mPeer, mediator, cMIDIMMCMediatorNetObj::DEVICE_ID, Bytes({3}));
    EXPECT_EQ(3, mediator.GetDeviceID());
    // The refused value and the informed value part ways here: the mediator itself falls back to
    // 0, while its subscribers still receive the 0x7F that was sent.
    const std::string errors =
        CaptureErrors([&] { From(*mPeer, mediator, cMIDIMMCMediatorNetObj::DEVICE_ID, Bytes({0x7F})); });
    EXPECT_TRUE(Contains(errors, "MIDI Channel out of range: 127")) << errors;
    EXPECT_EQ(0, mediator.GetDeviceID());
    EXPECT_EQ((std::vector<QByteArray>{Bytes({3}), Bytes({0x7F})}), DataOf(TakeParameters(*mListener), 0x1100))
        << "passed on as received";
}

TEST_F(EngineNeighbourMessagesTest, TheEngineBoxsLinksGiveTheMediatorTheBaseChannelAndTheManagerTheMMCMessages)
{
    cStageBoxMIDIManager& midi = MakeMIDIManager();
    // The channel is set before the mediator and the links exist, so the 9 found later can only
    // have come with the making of the link.
    From(*mPeer, midi, cMIDIManager::BASE_CHANNEL, Bytes({9}));
    auto& mediator = Make<cMIDIMMCMediatorNetObj>();
    // As the engine box queues them.
    cAudioDriver::QueueLinkCommand(cMIDIMMCMediatorNetObj::kName, cMIDIMMCMediatorNetObj::OFF_NODE_MESSAGE,
                                   cStageBoxMIDIManager::kName, cMIDIManager::OFF_NODE_MIDI, false, false, false);
    // Of the two links only this one has the middle flag set, and it is the one whose present
    // value is expected at the other end.
    cAudioDriver::QueueLinkCommand(cStageBoxMIDIManager::kName, cMIDIManager::BASE_CHANNEL,
                                   cMIDIMMCMediatorNetObj::kName, cMIDIMMCMediatorNetObj::DEVICE_ID, false, true,
                                   false);
    MakeLinks();
    EXPECT_EQ(2u, gSystemBuilder->GetMade());
    EXPECT_EQ(9, mediator.GetDeviceID()) << "the base channel arrives with the link";
    // No MMC message is sent in this test; the entry in the mediator's inform list is the evidence
    // for the first link.
    EXPECT_EQ(1, mediator.GetNumberOfInformListItems(cMIDIMMCMediatorNetObj::OFF_NODE_MESSAGE));
    EXPECT_EQ("", mErrors.Take());
}

// ---------------------------------------------------------------- zero-dB input

TEST_F(EngineNeighbourMessagesTest, TheZerodBInputAnswersEveryChangeWithItsFixedValue)
{
    auto& zero = Make<cZerodBInput>(cZerodBInput::kEngineName);
    struct sCase
    {
        UWORD mParameter;
        QByteArray mFixed;
        // Differs from the fixed value but has the same length, so the object refuses the value
        // itself and not a short message.
        QByteArray mOther;
    };
    // Parameters 0, 3 and 4 hold a word, 1 and 2 a single byte.
    const sCase cases[] = {
        {0, Word(0x9400), Word(0x8000)}, {1, Bytes({0}), Bytes({1})},      {2, Bytes({1}), Bytes({0})},
        {3, Word(0x8000), Word(0x7000)}, {4, Word(0), Word(1)},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mParameter);
        // The same number also serves as the receivers' method. Subscriptions from earlier rounds
        // stay in place, and this keeps each parameter's informs apart.
        const UWORD method = UWORD(PARAMETER_BASE + c.mParameter);
        // A new subscriber sees the fixed value.
        Subscribe(zero, kLocalConnection, mListener->GetHandle(), method, method, true);
        // Subscribes without asking for the present value. The check for exactly one message at
        // the end of the round would otherwise find the initial value as well.
        Subscribe(zero, kLocalConnection, mPeer->GetHandle(), method, method);
        EXPECT_EQ(std::vector<QByteArray>{c.mFixed}, DataOf(TakeParameters(*mListener), method));

        From(*mPeer, zero, method, c.mFixed);
        EXPECT_TRUE(TakeParameters(*mListener).empty()) << "the fixed value changes nothing";

        From(*mPeer, zero, method, c.mOther);
        EXPECT_EQ(std::vector<QByteArray>{c.mFixed}, DataOf(TakeParameters(*mListener), method));
        EXPECT_EQ(std::vector<QByteArray>{c.mFixed}, DataOf(TakeParameters(*mPeer), method))
            << "the sender snaps back too";
    }
    // Parameter 0 takes a word, so a single byte is traced as too short and does not even bring
    // the fixed value back to the sender.
    const std::string errors = CaptureErrors([&] { From(*mPeer, zero, PARAMETER_BASE, Bytes({0x94})); });
    EXPECT_TRUE(Contains(errors, "Short message")) << errors;
    EXPECT_TRUE(TakeParameters(*mPeer).empty());
}

// ---------------------------------------------------------------- metering repeater

TEST_F(EngineNeighbourMessagesTest, TheRepeaterLinksTheChannelSelectorsAndTheNineFrames)
{
    auto& repeater = Make<cTouchScreenMeteringRepeater>(cTouchScreenMeteringRepeater::kName, *mStorage);
    // The count is taken after the repeater is made, so only the links asked for by the calls
    // below are measured. They are requested but not carried out here.
    const ULONG before = gSystemBuilder->GetRequested();
    repeater.CreateAssignments("Metering Sources", 0, false, TRELON_FULL);
    EXPECT_EQ(before + 2 + 9, gSystemBuilder->GetRequested());
    // The counter keeps running: the first call adds 2 + 9 = 11 requests and this one 1 + 9 = 10,
    // which makes 21 above the starting count.
    repeater.CreateAssignments("Metering Sources", 1, false, TRELON_HALF);
    EXPECT_EQ(before + 2 + 9 + 1 + 9, gSystemBuilder->GetRequested()) << "one channel selector on a half-size console";
}

TEST_F(EngineNeighbourMessagesTest, TheRepeaterSendsTheRTAControlsDataOnAsReceived)
{
    auto& rta = Make<cRTAControlDriver>(cRTAControlDriver::kName, nullptr, *mStorage);
    auto& repeater = Make<cTouchScreenMeteringRepeater>(cTouchScreenMeteringRepeater::kName, *mStorage);
    repeater.CreateRTAAssignments(cRTAControlDriver::kName, 0, false);
    MakeLinks();
    EXPECT_EQ(1, rta.GetNetObject()->GetNumberOfInformListItems(cMeteringRepeater::PROCESSED_RTA));
    EXPECT_EQ(1, rta.GetNetObject()->GetNumberOfInformListItems(cMeteringRepeater::PROCESSED_SONOGRAM));

    Subscribe(repeater, kLocalConnection, mListener->GetHandle(), 0x1100, cMeteringRepeater::PROCESSED_RTA_OUT);
    Subscribe(repeater, kLocalConnection, mListener->GetHandle(), 0x1101, cMeteringRepeater::PROCESSED_SONOGRAM_OUT);
    // Follows the incoming parameter itself, next to the outgoing one above, so a single RTA block
    // must produce two informs, on 0x1100 and on 0x1102.
    Subscribe(repeater, kLocalConnection, mListener->GetHandle(), 0x1102, cMeteringRepeater::PROCESSED_RTA);
    // The two blocks differ in length and in fill byte, so a swapped or shortened block would not
    // compare equal.
    const QByteArray rtaData(374, '\x21');
    const QByteArray sonogramData(125, '\x42');
    // The peer sends the data in place of the RTA control, so the repeater is tested on its own
    // and not through the links made above.
    From(*mPeer, repeater, cMeteringRepeater::PROCESSED_RTA, rtaData);
    From(*mPeer, repeater, cMeteringRepeater::PROCESSED_SONOGRAM, sonogramData);
    const std::vector<sReceivedMessage> informs = TakeParameters(*mListener);
    EXPECT_EQ(std::vector<QByteArray>{rtaData}, DataOf(informs, 0x1100));
    EXPECT_EQ(std::vector<QByteArray>{sonogramData}, DataOf(informs, 0x1101));
    EXPECT_EQ(std::vector<QByteArray>{rtaData}, DataOf(informs, 0x1102)) << "mirrored repeaters get it as received";
    for (const sReceivedMessage& inform : informs)
    {
        // The informs carry the repeater's own handle as their source, not that of the peer the
        // data came from.
        EXPECT_EQ(repeater.GetHandle(), inform.mSource);
    }
    EXPECT_EQ(0u, repeater.GetSkippedFrames());
}

// ---------------------------------------------------------------- expander status

// Stands for an expander status object: the ten device statuses at 4117 + position.
class cFakeExpanderStatus : public cRecordingObject
{
public:
    // The size takes in the last status method, 4117 + 9 = 4126.
    explicit cFakeExpanderStatus(const char* name) : cRecordingObject(name, 4117 + 10) {}
    // Called when a new link asks for the present value. It notes the method asked for and sends
    // nothing, so the linked manager keeps its defaults.
    void UpdateNewObject(UWORD, UWORD, UWORD, UWORD sourceMethod) override { mSynced.push_back(sourceMethod); }
    std::vector<UWORD> mSynced;
};

TEST_F(EngineNeighbourMessagesTest, AnExpanderStatusManagerLinksTheTenDeviceStatusesWithTheirPresentValues)
{
    // The links find their source by name, so this has to be the name given to CreateAssignments
    // below.
    auto& source = Make<cFakeExpanderStatus>("Stagebox PZ NetObject");
    auto& status = Make<cKessrinStatusManager>(nullptr, cKessrinStatusManager::KESSRIN_LOCATION_ULVRIN_PORT,
                                               cKessrinStatusManager::kStageBoxName,
                                               cKessrinStatusManager::kNumberOfParameters);
    status.CreateAssignments("Stagebox PZ NetObject");
    MakeLinks();
    EXPECT_EQ(10u, gSystemBuilder->GetMade());
    std::vector<UWORD> expected;
    for (UWORD position = 0; position < 10; ++position)
    {
        EXPECT_EQ(1, source.GetNumberOfInformListItems(UWORD(4117 + position)));
        expected.push_back(UWORD(4117 + position));
    }
    // Compares the whole sequence: each status from 4117 to 4126 must be asked for once, and in
    // order of position.
    EXPECT_EQ(expected, source.mSynced);
    EXPECT_EQ(0, status.GetNumberOfInformListItems(PARAMETER_BASE)) << "one way";
    // The source answered no request with a value, so these are the manager's starting values: no
    // device present and no product type.
    EXPECT_FALSE(status.GetDeviceStatus(9).mPresent);
    EXPECT_EQ(cKessrinStatusManager::AUDIO_RACK_PRODUCT_NONE, status.GetDeviceStatus(0).mProductType);
    // Positions run from 0 to 9, so 10 is the first one beyond them and is traced.
    EXPECT_TRUE(Contains(CaptureErrors([&] { status.GetDeviceStatus(10); }), "Unknown Device 10"));
}
} // namespace
