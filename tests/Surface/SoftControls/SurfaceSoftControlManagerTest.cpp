// "Surface Soft Controls" through the real registry and system builder, on a
// storage file of its own, against stand-ins of the user key objects and of
// an engine mute: its links, its storage, its status with recall safes,
// stores and tracking, its queues and its rebuilds.
#include "Common/Qt/NonVolatileStorageManager.h"
#include "Common/SoftControls/MuteSoftControl.h"
#include "Common/SoftSettings/ChannelBasedSoftSetting.h"
#include "Common/SoftSettings/SceneRecallSoftSetting.h"
#include "Common/SoftSettings/UnusedSoftSetting.h"
#include "Surface/SoftControls/SurfaceSoftControlManager.h"
#include "tests/Common/SoftControls/SoftControlsTestSupport.h"

#include <QTemporaryDir>

#include <cstdio>
#include <cstring>

using namespace nSoftControlTest;

namespace
{
using tSent = std::vector<QByteArray>;
using cManager = cSurfaceSoftControlManager;

// Gives the bytes that a setting occupies in a message. The QByteArray constructor copies them,
// which matters because the message and its buffer end with this function.
QByteArray Packed(const cSoftSetting& setting)
{
    cJVNetMessage message;
    setting.SetLengthAndPackMessage(message);
    return QByteArray(reinterpret_cast<const char*>(message.GetDataBuffer()), message.GetLength());
}

// A status of the given version and counts holding the settings given, in order.
QByteArray Status(int version, int switches, int leds, const std::vector<const cSoftSetting*>& settings)
{
    // The header takes five bytes: one for the version and two for each count, so version 2 with
    // 24 and 24 gives 2, 0, 24, 0, 24. The counts are written as given and not checked against the
    // settings, which lets a test announce two and pack one.
    QByteArray status = Bytes({version}) + Word(UWORD(switches)) + Word(UWORD(leds));
    for (const cSoftSetting* setting : settings)
    {
        status += Packed(*setting);
    }
    return status;
}

class cStoreFilter : public cSurfaceSoftKeyStoreFilter
{
public:
    // The size test comes first, so a key of 24 or more is answered with false and never read from
    // the array.
    bool GetSoftKeyStoreFilter(UBYTE key) const override { return key < mSafe.size() && mSafe[key]; }
    std::array<bool, 24> mSafe{};
};

// Holds the world that a manager links to: 24 switch objects, 24 LED objects, an engine mute, a
// recorder that sends requests and collects replies, and mapped storage in a temporary folder.
// Each test calls Make to start the manager, and calling it again acts as a restart on the same
// storage.
class cSoftKeyManagerTest : public cRegistryWithBuilderFixture
{
protected:
    void SetUp() override
    {
        cRegistryWithBuilderFixture::SetUp();
        ASSERT_TRUE(mFolder.isValid());
        mStorage = std::make_unique<cNonVolatileStorageManager>(mFolder.filePath("SRAM"), 0x4000, false, true);
        ASSERT_TRUE(mStorage->IsMapped());
        // Remembers where the first manager's blocks will begin. It has to be read before any
        // manager allocates, since Make rewinds to it and the storage test reads raw bytes from
        // it.
        mStart = mStorage->GetNextFreeAddress();
        char name[64];
        for (int key = 1; key <= 24; ++key)
        {
            // The object names count from 1 while the vectors count from 0: mSwitches[0] is
            // "Control Surface User 01 Switch".
            snprintf(name, sizeof(name), "Control Surface User %02d Switch", key);
            mSwitches.push_back(std::make_unique<cFakeEngineObject>(name, 1));
            mSwitches.back()->mValues[0x1000] = Bytes({0});
            snprintf(name, sizeof(name), "Control Surface User %02d LED", key);
            mLEDs.push_back(std::make_unique<cFakeEngineObject>(name, 1));
        }
        mRecorder = std::make_unique<cRecordingObject>("Soft Key Test Recorder", 0);
        // What the helpers follow for the short FX flags.
        mMapper = std::make_unique<cFakeEngineObject>("Channel Mapper", 0x120);
        mScenes = std::make_unique<cFakeEngineObject>("Surface Scene Manager", 0x20);
        // A provisional name. The real one depends on the manager's helpers, so Make replaces this
        // object once a manager can be asked.
        mMute = std::make_unique<cFakeEngineObject>("Input Mute Stand-in", 0x7000);
    }
    // The manager goes first, while the objects it is linked to and the storage it keeps its
    // settings in still exist. The base class comes last because the fake objects live in its
    // registry. Resetting a null pointer is harmless, so this also works after SetUp has stopped
    // halfway.
    void TearDown() override
    {
        mManager.reset();
        mMute.reset();
        mRecorder.reset();
        mMapper.reset();
        mScenes.reset();
        mLEDs.clear();
        mSwitches.clear();
        mStorage.reset();
        cRegistryWithBuilderFixture::TearDown();
    }

    void MakeLinks()
    {
        // Delivering messages is what moves the system builder on, so this repeats until it is
        // idle with an empty queue. The limit keeps a builder that never settles from hanging the
        // test run. The last DeliverAll hands over what the final step has sent.
        for (int i = 0; i < 100000 && (gSystemBuilder->IsBusy() || gSystemBuilder->GetQueued() != 0); ++i)
        {
            DeliverAll();
        }
        DeliverAll();
    }

    // A manager on the storage's first blocks, as a restart finds them.
    void Make(UBYTE keys = 24, eUnitType unitType = TRELON_FULL)
    {
        // The old manager must be gone before the allocator is rewound, otherwise two managers
        // would own the same blocks. Without the rewind the new one would get fresh addresses and
        // find none of the earlier settings.
        mManager.reset();
        mStorage->SetNextFreeAddress(mStart);
        mManager = std::make_unique<cManager>("", *mStorage, &mFilter, keys, unitType);
        MakeLinks();
        // The engine mute of input 1 under the manager's own helpers.
        char name[cSoftControlAssignmentHelpersBase::kNameLength];
        // Asks the manager's own helpers for the object name and method of input 1's mute, so the
        // tests follow the same mapping as the controls under test.
        mManager->GetHelpers().GetMuteNetObjectName(name, Input1());
        mMuteParameter = mManager->GetHelpers().GetMuteParameter(Input1());
        // The object is replaced only when the name differs. A second Make in the same test
        // normally keeps it, together with the messages and sync counts it has recorded.
        if (mMute->GetName() != std::string(name))
        {
            mMute = std::make_unique<cFakeEngineObject>(name, 0x7000);
        }
        mMute->mValues[mMuteParameter] = Bytes({0});
    }

    static sChannelStripKey Input1() { return Key(INPUT_CHANNEL, 0); }
    static cChannelBasedSoftSetting InputMute(eRGBLEDColours colour = RGB_LED_RED)
    {
        return cChannelBasedSoftSetting(nSoftKey::MUTE_FUNCTION, Input1(), colour);
    }

    // Sends as the recorder, so the manager's answers come back to it. They have been recorded by
    // the time this returns, and CurrentStatus relies on that. Setting and status messages are
    // merely queued and need a tick before they apply.
    void Send(UWORD method, const QByteArray& data = QByteArray())
    {
        Deliver(kLocalConnection, mRecorder->GetHandle(), mManager->GetHandle(), method, data);
    }
    // The tick applies queued messages and starts rebuilds; the links of the new controls exist
    // only after the builder has been pumped.
    void TickAndLink()
    {
        Tick();
        MakeLinks();
    }
    // The replies of that method the recorder has had.
    tSent Replies(UWORD method) const
    {
        tSent replies;
        for (const sReceivedMessage& message : mRecorder->mReceived)
        {
            if (message.mMethod == method)
            {
                replies.push_back(message.mData);
            }
        }
        return replies;
    }
    QByteArray CurrentStatus()
    {
        const size_t before = Replies(M_REPLY_OK).size();
        Send(M_ALL_GET_CURRENT_STORE);
        const tSent replies = Replies(M_REPLY_OK);
        return replies.size() > before ? replies.back() : QByteArray("<none>");
    }
    // Indices 0 to 23 are the switch settings and 24 to 47 the LED settings, so key k owns k and
    // 24 + k.
    bool Is(UWORD index, const cSoftSetting& setting) const { return mManager->GetSetting(index) == setting; }

    QTemporaryDir mFolder;
    std::unique_ptr<cNonVolatileStorageManager> mStorage;
    // Points into the mapped storage and is valid as long as mStorage lives.
    UBYTE* mStart = nullptr;
    std::vector<std::unique_ptr<cFakeEngineObject>> mSwitches;
    std::vector<std::unique_ptr<cFakeEngineObject>> mLEDs;
    std::unique_ptr<cRecordingObject> mRecorder;
    std::unique_ptr<cFakeEngineObject> mMapper;
    std::unique_ptr<cFakeEngineObject> mScenes;
    std::unique_ptr<cFakeEngineObject> mMute;
    UWORD mMuteParameter = 0;
    cStoreFilter mFilter;
    // Declared last so that it is destroyed first, before the filter it holds a pointer to.
    std::unique_ptr<cManager> mManager;
};

const cUnusedSoftSetting kUnused(RGB_LED_OFF);

// ---------------------------------------------------------------- keys and links

TEST_F(cSoftKeyManagerTest, AHalfSizeSurfaceLinksEighteenKeysButAnswersForTwentyFour)
{
    // Starts with 18 keys although 24 fake keys exist, so the loop can show that the last six get
    // no links in either direction.
    Make(18, TRELON_HALF);
    for (UBYTE key = 0; key < 24; ++key)
    {
        // Keys 0 to 17 are linked. The manager must listen to the switch's 0x1000, and the LED
        // object must listen to the manager's 0x1018 + key, which lies 24 above the switch
        // methods.
        const int linked = key < 18 ? 1 : 0;
        EXPECT_EQ(mSwitches[key]->GetNumberOfInformListItems(0x1000), linked) << int(key);
        EXPECT_EQ(mManager->GetNumberOfInformListItems(UWORD(0x1018 + key)), linked) << int(key);
    }
    const QByteArray status = CurrentStatus();
    UWORD length = 5;
    for (UWORD index = 0; index < 48; ++index)
    {
        // Settings vary in size, so the expected length is added up: 5 bytes of header plus all 48
        // settings, including those of the six keys that this surface lacks.
        length = UWORD(length + mManager->GetSetting(index).GetSizeofData());
    }
    ASSERT_EQ(status.size(), int(length));
    EXPECT_EQ(status.left(5), Bytes({2, 0, 24, 0, 24}));

    // 0x1012 is 0x1000 + 18, the first switch method beyond the 18 keys.
    EXPECT_TRUE(Contains(CaptureErrors([&] { Send(0x1012, Bytes({1})); }), "Received message from invalid Softkey"));
    // Index 24 lies outside even the full set of 24 and is reported. Index 20, tested next, is
    // within the 24 but beyond the 18 and must stay silent.
    EXPECT_TRUE(Contains(CaptureErrors([&] { mManager->SetLEDState(24, RGB_LED_RED); }),
                         "LED 24 out of range. Number of soft LEDs 18"));
    // Key 21 has no LED on this surface: nothing is sent and nothing traced.
    EXPECT_EQ(CaptureErrors([&] {
                  mManager->SetLEDState(20, RGB_LED_RED);
                  DeliverAll();
              }),
              "");
    EXPECT_TRUE(Contains(CaptureErrors([&] {
                             // Method 0x1018 + 19 is the LED of key index 19. The trace gives its
                             // index as 43 because LEDs follow the 24 switches: 24 + 19.
                             Subscribe(*mManager, kLocalConnection, mRecorder->GetHandle(), 0x1100, 0x1018 + 19, true);
                         }),
                         "Received update new object from invalid Soft LED - Index 43 No.Softkeys 18"));
}

TEST_F(cSoftKeyManagerTest, APressedKeyActsOnTheEngineAndTheLEDColourReachesTheKey)
{
    Make();
    // 0x1030 holds the setting of switch 0 and 0x1048, 24 higher, that of LED 0. They get
    // different colours so that the test can tell which one lights the LED.
    Send(0x1030, Packed(InputMute()));
    Send(0x1048, Packed(InputMute(RGB_LED_CYAN)));
    // One tick is enough because switch and LED settings are queued as separate kinds.
    TickAndLink();
    ASSERT_TRUE(Is(0, InputMute()));
    ASSERT_TRUE(Is(24, InputMute(RGB_LED_CYAN)));
    EXPECT_NE(dynamic_cast<cMuteSoftControl*>(mManager->GetControl(0)), nullptr);
    EXPECT_EQ(mManager->GetControl(0)->GetName(), std::string("Surface Soft Switch Control 0 : Function ID 2"));

    // The press travels from the switch object through the manager to the mute control, which
    // sends the engine a mute of 1, the opposite of the 0 that Make has set.
    mSwitches[0]->Inform(0x1000, Bytes({1}));
    DeliverAll();
    EXPECT_EQ(mMute->Sent(mMuteParameter), (tSent{Bytes({1})}));
    // The engine's mute lights the LED control, whose colour goes out to the key's LED.
    mMute->Inform(mMuteParameter, Bytes({1}));
    DeliverAll();
    // Cyan comes from the LED setting, not from the switch setting's red. back() looks at the
    // latest colour, since linking may already have sent others.
    EXPECT_EQ(mLEDs[0]->Sent(0x1000).back(), Bytes({RGB_LED_CYAN}));
    mMute->Inform(mMuteParameter, Bytes({0}));
    DeliverAll();
    EXPECT_EQ(mLEDs[0]->Sent(0x1000).back(), Bytes({RGB_LED_OFF}));
    // A short switch state is traced and changes nothing.
    EXPECT_TRUE(Contains(CaptureErrors([&] { Send(0x1000); }), "Surface Soft Controls: the switch state of key 1 is empty"));
    // The count is still 1 from the press above, so the empty message was not taken as a press or
    // a release. The trace counts keys from 1, which is why method 0x1000 is called key 1.
    EXPECT_EQ(mMute->Sent(mMuteParameter).size(), 1u);
}

// ---------------------------------------------------------------- storage

TEST_F(cSoftKeyManagerTest, SettingsSurviveARestartInTheirSlotsBetweenTheSentinels)
{
    Make();
    UWORD sentinel = 0;
    // memcpy reads the two bytes in the machine's own order, whatever the alignment of the
    // address.
    std::memcpy(&sentinel, mStart, 2);
    EXPECT_EQ(sentinel, 0xF691);
    // The layout is 8 bytes of lead with the first sentinel at its start, then 48 slots of 70
    // bytes, which is 3360, then the second sentinel at offset 3368. With its 2 bytes the whole
    // takes 3370.
    std::memcpy(&sentinel, mStart + 8 + 3360, 2);
    EXPECT_EQ(sentinel, 0xE091);
    EXPECT_EQ(mStorage->OffsetOf(mStorage->GetNextFreeAddress()) - mStorage->OffsetOf(mStart), 8 + 3360 + 2);

    Send(0x1030 + 4, Packed(InputMute()));
    Send(0x1048 + 23, Packed(cSceneRecallSoftSetting(9, RGB_LED_BLUE)));
    TickAndLink();
    // Slot i lies at 70 × i and begins with its function.
    EXPECT_EQ(mStart[8 + 70 * 4], nSoftKey::MUTE_FUNCTION);
    // Index 47 is LED 23, the last slot. It begins at 8 + 3290 = 3298 and ends at 3368, exactly
    // where the second sentinel starts, so a larger slot would overwrite it.
    EXPECT_EQ(mStart[8 + 70 * 47], nSoftKey::SCENE_RECALL_FUNCTION);
    Make();
    EXPECT_TRUE(Is(4, InputMute()));
    EXPECT_TRUE(Is(47, cSceneRecallSoftSetting(9, RGB_LED_BLUE)));
    // No setting message was sent after the restart, so this control was built from storage alone.
    EXPECT_NE(dynamic_cast<cMuteSoftControl*>(mManager->GetControl(4)), nullptr);

    // A broken sentinel starts every key unused.
    mStart[0] ^= 0xFF;
    // With the first byte inverted, the first sentinel no longer matches when the manager starts.
    // The settings are then discarded although their slots are intact, and the sentinel is written
    // anew.
    Make();
    for (UWORD index = 0; index < 48; ++index)
    {
        EXPECT_TRUE(Is(index, kUnused)) << index;
    }
    std::memcpy(&sentinel, mStart, 2);
    EXPECT_EQ(sentinel, 0xF691);
}

// ---------------------------------------------------------------- status

TEST_F(cSoftKeyManagerTest, AStatusOfFewerSwitchesAndMoreLEDsClearsTheRestAndDropsTheSurplus)
{
    Make();
    for (UWORD key = 0; key < 24; ++key)
    {
        Send(UWORD(0x1030 + key), Packed(InputMute()));
    }
    // All 24 messages are of one kind and one is applied per tick, so it takes 24 ticks until the
    // last key has its mute.
    for (int tick = 0; tick < 24; ++tick)
    {
        TickAndLink();
    }
    ASSERT_TRUE(Is(23, InputMute()));
    std::vector<const cSoftSetting*> settings;
    const cSceneRecallSoftSetting recall(3, RGB_LED_GREEN);
    for (int k = 0; k < 10; ++k)
    {
        settings.push_back(&recall);
    }
    // Owns the LED settings while the settings list borrows them. Each lies on the heap, so the
    // pointers stay valid when this vector grows.
    std::vector<std::unique_ptr<cSoftSetting>> leds;
    for (int k = 0; k < 30; ++k)
    {
        leds.push_back(std::make_unique<cSceneRecallSoftSetting>(UWORD(100 + k), RGB_LED_BLUE));
        settings.push_back(leds.back().get());
    }
    // A status of version 1 is accepted although the manager writes version 2 itself. Ten switch
    // settings are followed by thirty for LEDs, so the LED part begins after the tenth setting and
    // not at a fixed place.
    Send(M_ALL_SET_CURRENT_STORE, Status(1, 10, 30, settings));
    TickAndLink();
    for (UWORD k = 0; k < 24; ++k)
    {
        // The cast gives both branches of the conditional the same type, a reference to the base
        // class. Keys 10 to 23 had a mute and must now be unused.
        EXPECT_TRUE(Is(k, k < 10 ? static_cast<const cSoftSetting&>(recall) : kUnused)) << k;
        // The LED settings carry the numbers 100 to 129. LEDs 0 to 23 take 100 to 123, and the
        // last six have no place to go.
        EXPECT_TRUE(Is(UWORD(24 + k), cSceneRecallSoftSetting(UWORD(100 + k), RGB_LED_BLUE))) << k;
    }
    // Each change is told to the parameter's subscribers.
    EXPECT_TRUE(mManager->GetChanged(23));
}

TEST_F(cSoftKeyManagerTest, AStatusOfAnotherVersionOrShortOfItsCountsChangesNothing)
{
    Make();
    const QByteArray before = CurrentStatus();
    const cChannelBasedSoftSetting mute = InputMute();
    struct sCase
    {
        QByteArray mStatus;
        const char* mTrace;
    };
    // An empty message has its version reported as 0 and fails there. Two bytes pass the version
    // check but cannot hold the counts. The last two cases have a full header and run out within
    // the settings.
    const sCase cases[] = {
        {Status(3, 1, 0, {&mute}), "Version number mismatch, Version  = 3"},
        {QByteArray(), "Version number mismatch, Version  = 0"},
        {Bytes({2, 0}), "Surface Soft Controls: a status of 2 bytes has no setting counts"},
        // The first setting is whole, the second announced one is missing.
        {Status(2, 2, 0, {&mute}), "ends before its 2 switch and 0 LED settings; nothing is applied"},
        {Status(2, 1, 0, {&mute}).chopped(1), "ends before its 1 switch and 0 LED settings; nothing is applied"},
    };
    for (const sCase& c : cases)
    {
        // The tick is part of the capture, so the trace is found whether the status is refused on
        // arrival or when it is applied.
        const std::string traces = CaptureErrors([&] {
            Send(M_ALL_SET_CURRENT_STORE, c.mStatus);
            TickAndLink();
        });
        EXPECT_TRUE(Contains(traces, c.mTrace)) << traces;
        // Comparing the whole status also catches a partial update, such as applying the first,
        // complete setting before noticing that the second is missing.
        EXPECT_EQ(CurrentStatus(), before) << c.mStatus.toHex().toStdString();
    }
}

TEST_F(cSoftKeyManagerTest, ARecallLeavesSafeKeysAndASetStatusAppliesEverything)
{
    Make();
    // One mark covers both halves of a key: for key 1 the recall must leave index 1 and index 25,
    // which is 24 + 1. Index 26 belongs to key 2 and changes.
    mManager->SetRecallSafe(1, true);
    const cChannelBasedSoftSetting mute = InputMute();
    std::vector<const cSoftSetting*> settings(48, &mute);
    const QByteArray status = Status(2, 24, 24, settings);
    Send(M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED, status);
    TickAndLink();
    EXPECT_TRUE(Is(0, mute));
    EXPECT_TRUE(Is(1, kUnused));
    EXPECT_TRUE(Is(25, kUnused));
    EXPECT_TRUE(Is(26, mute));
    // The same bytes with the plain set message overwrite key 1 as well, although its recall safe
    // mark is still on.
    Send(M_ALL_SET_CURRENT_STORE, status);
    TickAndLink();
    EXPECT_TRUE(Is(1, mute));
    EXPECT_TRUE(Is(25, mute));
}

// ---------------------------------------------------------------- stores and tracking

TEST_F(cSoftKeyManagerTest, AStoreKeepsTheLiveSettingOfEachKeyItsFilterMarks)
{
    Make();
    const cSceneRecallSoftSetting stored(5, RGB_LED_GREEN);
    std::vector<const cSoftSetting*> settings(48, &stored);
    const QByteArray scene = Status(2, 24, 24, settings);
    Send(0x1030 + 2, Packed(InputMute()));
    TickAndLink();

    struct sCase
    {
        bool mTracking;
        UBYTE mFilteredKey;
        // The key that keeps its live setting; 255 for none.
        UBYTE mLiveKey;
    };
    // First, tracking is on and key 2 has changed, so key 2 is live. Second, tracking is off and
    // the filter marks key 6. Third, neither applies, so the answer equals the scene even though
    // key 2 still differs from it.
    for (const sCase& c : {sCase{true, 255, 2}, sCase{false, 6, 6}, sCase{false, 255, 255}})
    {
        Send(M_CURRENT_STORE_TRACKING_CHANGES, Bytes({c.mTracking ? 1 : 0}));
        // Green differs from the red sent before the loop, so the first round makes a real change
        // after tracking was turned on. In later rounds it equals the live setting.
        Send(0x1030 + 2, Packed(InputMute(RGB_LED_GREEN)));
        TickAndLink();
        // The filter is shared by all rounds, so marks from the previous one have to be cleared.
        mFilter.mSafe.fill(false);
        if (c.mFilteredKey != 255)
        {
            mFilter.mSafe[c.mFilteredKey] = true;
        }
        const QByteArray live = CurrentStatus();
        const size_t before = Replies(M_REPLY_OK).size();
        Send(M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE, scene);
        ASSERT_EQ(Replies(M_REPLY_OK).size(), before + 1);
        // The answer is built as a status; here it is compared with one made the same way.
        std::vector<const cSoftSetting*> expected(48, &stored);
        if (c.mLiveKey != 255)
        {
            // Both the switch and the LED of the key are taken live. For key 2 the LED was never
            // set, so its unused setting at index 26 goes into the answer.
            expected[c.mLiveKey] = &mManager->GetSetting(c.mLiveKey);
            expected[24 + c.mLiveKey] = &mManager->GetSetting(UWORD(24 + c.mLiveKey));
        }
        EXPECT_EQ(Replies(M_REPLY_OK).back(), Status(2, 24, 24, expected)) << c.mTracking << int(c.mFilteredKey);
        // A store changes nothing live.
        EXPECT_EQ(CurrentStatus(), live);
    }
}

TEST_F(cSoftKeyManagerTest, WithTrackingOnAndNothingChangedAStoreIsAnsweredEmpty)
{
    Make();
    // Turning tracking on starts with nothing marked as changed. The store that follows therefore
    // has nothing to keep and gets a failure reply without data in place of a status.
    Send(M_CURRENT_STORE_TRACKING_CHANGES, Bytes({1}));
    EXPECT_FALSE(mManager->GetDirty());
    Send(M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE, Status(2, 0, 0, {}));
    EXPECT_EQ(Replies(M_REPLY_FAIL), (tSent{QByteArray()}));
    EXPECT_TRUE(Replies(M_REPLY_OK).empty());
    // An equal setting afterwards leaves a changed key changed.
    Send(0x1030 + 7, Packed(InputMute()));
    TickAndLink();
    EXPECT_TRUE(mManager->GetChanged(7));
    // The second message equals the live setting. It must not clear the mark that the first one
    // left, or a store would lose the change.
    Send(0x1030 + 7, Packed(InputMute()));
    TickAndLink();
    EXPECT_TRUE(mManager->GetChanged(7));
    Send(M_CURRENT_STORE_TRACKING_CHANGES, Bytes({0}));
    // Turning tracking off drops the marks as well, so key 7 no longer counts.
    EXPECT_FALSE(mManager->GetDirty());
}

// ---------------------------------------------------------------- queues and rebuilds

TEST_F(cSoftKeyManagerTest, QueuedMessagesApplyOnePerKindPerTickWhileTheBuilderIsIdle)
{
    Make();
    const cChannelBasedSoftSetting mute = InputMute();
    std::vector<const cSoftSetting*> settings(1, &mute);
    // Four messages of three kinds: one status, two switch settings and one LED setting.
    Send(M_ALL_SET_CURRENT_STORE, Status(2, 1, 0, settings));
    Send(0x1030 + 1, Packed(mute));
    Send(0x1030 + 2, Packed(mute));
    Send(0x1048 + 1, Packed(mute));
    EXPECT_EQ(mManager->GetNumberOfQueued(), 4u);
    // While the builder is busy a tick takes nothing from the queue, so all four messages are
    // still there.
    gSystemBuilder->EnterBusy();
    Tick();
    EXPECT_EQ(mManager->GetNumberOfQueued(), 4u);
    gSystemBuilder->ExitBusy();
    TickAndLink();
    EXPECT_TRUE(Is(0, mute));
    // The status announces one switch and thus clears keys 1 to 23. Key 1 has its mute after the
    // same tick, so the status must be applied before the single settings.
    EXPECT_TRUE(Is(1, mute));
    // The second switch setting waits for the next tick, because its kind has already had its
    // turn.
    EXPECT_TRUE(Is(2, kUnused));
    EXPECT_TRUE(Is(25, mute));
    TickAndLink();
    EXPECT_TRUE(Is(2, mute));
    EXPECT_EQ(mManager->GetNumberOfQueued(), 0u);
}

TEST_F(cSoftKeyManagerTest, ASettingMessageIsToldOnAndAnEqualOneRebuildsNothing)
{
    Make();
    Subscribe(*mManager, kLocalConnection, mRecorder->GetHandle(), 0x1030, 0x1030, true);
    // A new subscriber gets the current setting at once, before anything changes.
    EXPECT_EQ(Replies(0x1030), (tSent{Packed(kUnused)}));
    // Told on as received to every subscriber but its sender.
    Deliver(kLocalConnection, mMapper->GetHandle(), mManager->GetHandle(), 0x1030, Packed(InputMute()));
    // No tick has run yet, so subscribers are told on arrival and not when the setting is applied.
    // The message was sent as the mapper, so the recorder is not its sender and receives it.
    EXPECT_EQ(Replies(0x1030), (tSent{Packed(kUnused), Packed(InputMute())}));
    TickAndLink();
    // Each newly built mute control syncs with the engine mute once, so this count shows how often
    // the control has been built.
    const int links = mMute->mSyncs[mMuteParameter];
    EXPECT_EQ(links, 1);
    Send(0x1030, Packed(InputMute()));
    // This time the recorder is the sender, so it gets no copy and the count stays at 2.
    EXPECT_EQ(Replies(0x1030).size(), 2u);
    TickAndLink();
    EXPECT_EQ(mMute->mSyncs[mMuteParameter], links);
    // A setting cut short is traced and not applied.
    EXPECT_NE(CaptureErrors([&] {
                  Send(0x1030, Packed(cSceneRecallSoftSetting(9, RGB_LED_BLUE)).left(3));
                  TickAndLink();
              }).find("is cut short and is not applied"),
              std::string::npos);
    // After the short message the earlier mute is still in place, not an unused setting or a half
    // read one.
    EXPECT_TRUE(Is(0, InputMute()));
}

TEST_F(cSoftKeyManagerTest, AShowRecallsMixerChangeWaitsForItsInputsThenBothRebuildOnOneTick)
{
    Make();
    // Key 1 mutes input 1 (input dependent), key 2 recalls a scene (neither); both are LED keys too.
    Send(0x1030, Packed(InputMute()));
    TickAndLink();
    const int links = mMute->mSyncs[mMuteParameter];
    // The mixer change alone must not rebuild, even after a tick, because the input change is
    // still expected.
    mManager->MixerConfigurationChanged(true);
    TickAndLink();
    EXPECT_EQ(mMute->mSyncs[mMuteParameter], links);
    mManager->InputConfigurationChanged();
    EXPECT_EQ(mMute->mSyncs[mMuteParameter], links) << "never inside the notification";
    TickAndLink();
    // Two changes were pending but the count rises by one: the tick handles them together and
    // builds the control a single time.
    EXPECT_EQ(mMute->mSyncs[mMuteParameter], links + 1);
    // A role change rebuilds every control at once.
    mManager->RoleChanged();
    // There is no tick before this, only pumping of the links, so RoleChanged itself must have
    // started the rebuild.
    MakeLinks();
    EXPECT_EQ(mMute->mSyncs[mMuteParameter], links + 2);
}
} // namespace
