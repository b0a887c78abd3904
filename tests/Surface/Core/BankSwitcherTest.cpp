// The fader banks on the real registry: both unit types' bank layouts, the
// first-start strip layouts, stored keys surviving a restart, layers (and
// linked layers), freezes, master strips, hidden FX strips, spills, the bank
// and manager statuses, what the strip displays show and hear, the graphic EQ
// and the active rotary row reaching the keys, and the refusal of keys,
// layers, positions, rows, versions and lengths the banks cannot hold.
#include "Common/Qt/NonVolatileStorageManager.h"
#include "Common/SurfaceHardwareDiscoveryBase.h"
#include "Surface/Core/Bands/GEQBandControl.h"
#include "Surface/Core/Bands/PEQBandControl.h"
#include "Surface/Core/BankSwitcher.h"
#include "Surface/Core/BankSwitcherManager.h"
#include "Surface/Core/DisplayADriver.h"
#include "Surface/Core/SpillManager.h"
#include "Surface/Core/Strips/ChannelSendStrip.h"
#include "Surface/Core/Strips/ChannelStripControl.h"
#include "Surface/Core/SurfaceChannels.h"
#include "tests/Support/JVNetTestHelpers.h"
#include "tests/Support/RecordedMessages.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
using tBank = cBankSwitcher;
// Six layers of twelve positions. A slot's index is 12 * layer + position, so slot 13 is layer 1,
// position 1, and the last slot, 71, is layer 5, position 11. The tests use this index for a place
// in Keys() and in the published key images.
constexpr int kSlots = 6 * 12;

// A key as the banks send and store it: the strip type in the first byte and the number within
// that type, counted from 0, in the second.
QByteArray Key(int type, int number)
{
    return Bytes({type, number});
}

// Every slot none, with some replaced.
QByteArray Keys(std::initializer_list<std::pair<int, QByteArray>> replaced = {})
{
    // Two zero bytes make the key of an empty slot, type NO_CHANNEL and number 0. The array is 144
    // bytes long, the length the settings parameter needs.
    QByteArray keys(2 * kSlots, '\0');
    for (const auto& entry : replaced)
    {
        // Overwrites two bytes in place, so the length stays 144. Slot 13, for example, takes
        // bytes 26 and 27. If a slot is listed twice, the later entry wins.
        keys.replace(2 * entry.first, 2, entry.second);
    }
    return keys;
}

// A bank's whole status: the version, the slot count of a layer, then the 144 key bytes, 146 in
// all. The version can be given so that a test can send one the bank refuses.
QByteArray BankStatus(const QByteArray& keys, int version = 1)
{
    return Bytes({version, 12}) + keys;
}

// Holds one surface: the storage file, the hardware description, the manager with its banks, a
// listener that sends and records, and recorders standing at the far ends of the links. SetUp
// makes no manager; a test calls Make or Build once it has chosen the unit type, and may do so
// again for a restart.
class cBankSwitcherTest : public cRegistryWithBuilderFixture
{
protected:
    void SetUp() override
    {
        // The base fixture comes first, since the lines below already use gSystemBuilder and make
        // recorders on the registry.
        cRegistryWithBuilderFixture::SetUp();
        ASSERT_TRUE(mFolder.isValid());
        // The surface drivers the bank controls link to are not here: their links give up at once.
        gSystemBuilder->SetRetryTimeLimit(0);
        cSyscallMessagesPollLocker pollLock;
        // The tests' own end of the conversation. Messages go out under its handle, so the replies
        // and the subscribed parameters come back to its record.
        mListener = MakeRecorder("Control Surface Bank Page");
        // The far ends of the banks' links, so that every link is made.
        mFarEnds.push_back(MakeRecorder("Channel Mapper", 280));
        mFarEnds.push_back(MakeRecorder("Follow Pan Settings", 1));
        mFarEnds.push_back(MakeRecorder(cBankSwitcherManager::kEncoderFunctionSwitchManagerName, 1));
        char name[80];
        for (int bank = 1; bank <= 2; ++bank)
        {
            // The names count banks from 1 with two digits, while Bank() counts from 0: "Bank 01"
            // belongs to Bank(0). Later tests find these recorders by exactly this text, so a
            // change here must be made there too.
            snprintf(name, sizeof(name), "Control Surface Fader Bank %02d Radio Switch Manager", bank);
            mFarEnds.push_back(MakeRecorder(name, 4));
            snprintf(name, sizeof(name), "Control Surface Channel Selector %02d", bank);
            mFarEnds.push_back(MakeRecorder(name, 220));
            // One recorder for the peak LED of each layer, so six for a bank and twelve in all.
            for (int layer = 1; layer <= 6; ++layer)
            {
                snprintf(name, sizeof(name), "Control Surface Fader Bank %02d Layer %02d Peak LED", bank, layer);
                mFarEnds.push_back(MakeRecorder(name, 1));
            }
        }
    }
    void TearDown() override
    {
        {
            cSyscallMessagesPollLocker pollLock;
            // The manager goes first, because it was built with pointers to the displays and the
            // hardware description and with a reference to the storage. What it was given may go
            // only after it.
            mManager.reset();
            mDisplays.clear();
            mListener.reset();
            mFarEnds.clear();
            mHardware.reset();
        }
        // The storage goes after the manager that was built on it, and before the base fixture
        // takes the registry down.
        mStorage.reset();
        cRegistryWithBuilderFixture::TearDown();
    }
    // A surface of a unit type on the storage file kept between calls; complete: the engine has answered.
    void Make(eUnitType unitType, bool complete = true)
    {
        {
            // The lock covers the build alone. Its scope ends before DeliverAll runs, so the
            // messages the build has queued are delivered with the lock released.
            cSyscallMessagesPollLocker pollLock;
            Build(unitType, complete);
        }
        DeliverAll();
    }
    void Build(eUnitType unitType, bool complete)
    {
        // The old manager is destroyed before the storage it refers to. The storage is then reset
        // on its own line because an assignment from make_unique would construct the new object
        // before destroying the old one, and two objects would have the same file open for a
        // moment.
        mManager.reset();
        mStorage.reset();
        mStorage = std::make_unique<cNonVolatileStorageManager>(mFolder.filePath("SurfaceNV.bin"), 0x10000, false,
                                                                true);
        mHardware = std::make_unique<cSurfaceHardwareDiscoveryBase>();
        mHardware->SetUnitType(unitType);
        std::vector<cDisplayADriver*> displays;
        // Collects plain pointers in strip order; mDisplays keeps the ownership. With no displays
        // a null is passed instead of the empty vector's data(), which need not be null. Only a
        // fixture that fills mDisplays before Make therefore gets banks with displays.
        for (const std::unique_ptr<cDisplayADriver>& display : mDisplays)
        {
            displays.push_back(display.get());
        }
        mManager = std::make_unique<cBankSwitcherManager>(nullptr, nullptr, displays.empty() ? nullptr : displays.data(),
                                                          nullptr, nullptr, *mStorage, mHardware.get(), "");
        // Left out when a test must first set something that the default layouts depend on, such
        // as stereo input pairs. That test then calls InitialEnquiryComplete itself.
        if (complete)
        {
            mManager->InitialEnquiryComplete(nullptr);
        }
    }
    // Banks count from 0: 0 is the left one, 1 the right one. The reference belongs to the present
    // manager, so it must be fetched again after another Make.
    tBank& Bank(int bank) { return *mManager->GetBankSwitcher(UBYTE(bank)); }
    // Sends under the listener's handle, which is where a reply will then arrive. Read it with
    // Replies or StatusOf.
    void Send(tBank& bank, UWORD method, const QByteArray& data)
    {
        Deliver(kLocalConnection, mListener->GetHandle(), bank.GetHandle(), method, data);
    }
    // The parameter's own number is also the method under which it is to arrive, so DataOf can
    // pick it out by that number. What the subscription brought in is thrown away, and the next
    // TakeParameters shows only what was published afterwards.
    void Listen(cNetObject& object, UWORD method)
    {
        Subscribe(object, kLocalConnection, mListener->GetHandle(), method, method);
        TakeParameters(*mListener);
    }
    // Delivers what is queued, picks out the replies and then clears the listener's whole record.
    // Parameters that were waiting there are lost as well, so a test must take them before it asks
    // for a status.
    std::vector<sReceivedMessage> Replies()
    {
        DeliverAll();
        std::vector<sReceivedMessage> replies;
        for (const sReceivedMessage& message : mListener->mReceived)
        {
            if (message.mMethod == M_REPLY_OK || message.mMethod == M_REPLY_FAIL)
            {
                replies.push_back(message);
            }
        }
        mListener->mReceived.clear();
        return replies;
    }
    // Asks for the status by message, as another object would. Anything but exactly one reply
    // gives an empty array. The reply's method is not looked at, so a test that cares whether it
    // was OK or FAIL uses Replies directly.
    QByteArray StatusOf(tBank& bank)
    {
        Send(bank, M_ALL_GET_CURRENT_STORE, {});
        const std::vector<sReceivedMessage> replies = Replies();
        return replies.size() == 1 ? replies[0].mData : QByteArray();
    }
    // Changes one byte of the manager's status and restores it.
    void SetManagerByte(int index, int value)
    {
        cJVNetMessage message;
        // Reads the status by a direct call, which leaves the listener's record alone. The whole
        // block then goes back with a single byte altered, so the manager runs its full restore
        // and settings that publish on every restore publish here too.
        mManager->FillStatus(message);
        QByteArray status(reinterpret_cast<const char*>(message.GetDataBuffer()), message.GetLength());
        status[index] = char(value);
        Deliver(kLocalConnection, mListener->GetHandle(), mManager->GetHandle(), M_ALL_SET_CURRENT_STORE, status);
    }
    // Reads the key stored for a layer and position. What the surface shows there can differ
    // through a freeze, a master strip, a hidden FX strip or a spill; GetShownKey gives that.
    int TypeAt(tBank& bank, int layer, int position) { return bank.GetKey(UBYTE(layer), UBYTE(position)).mChannelStripType; }
    int NumberAt(tBank& bank, int layer, int position)
    {
        return bank.GetKey(UBYTE(layer), UBYTE(position)).mChannelStripTypeNumber;
    }

    // Declared first, so it is destroyed last, and the directory is removed with the file in it
    // after the storage has closed. The test framework makes a new fixture for each test, so a
    // stored layout carries over between the Make calls of one test but not into another test.
    QTemporaryDir mFolder;
    std::unique_ptr<cNonVolatileStorageManager> mStorage;
    std::unique_ptr<cSurfaceHardwareDiscoveryBase> mHardware;
    // The surface's strip displays, when a test gives the banks some; they outlive the manager.
    std::vector<std::unique_ptr<cDisplayADriver>> mDisplays;
    // Owns the banks, the channel list, the spill manager and the band controls that the tests
    // reach through it. Plain pointers taken from it end with it.
    std::unique_ptr<cBankSwitcherManager> mManager;
    std::unique_ptr<cRecordingObject> mListener;
    std::vector<std::unique_ptr<cRecordingObject>> mFarEnds;
};

TEST_F(cBankSwitcherTest, EachUnitTypeGetsItsBanksAndItsMasterStrips)
{
    // One surface per unit type, all on the same storage file. The half-size unit still has a
    // right bank, but one with no strips, so its master strips are on the left bank.
    struct sCase
    {
        eUnitType mUnitType;
        int mLeftStrips, mRightStrips, mRightFirst;
        bool mLeftMasters, mRightMasters;
    } const cases[] = {
        {TRELON_FULL, 12, 12, 12, false, true},
        {TRELON_HALF, 12, 0, 24, true, false},
        // The editor keeps the default table and no master strips.
        {TRELON_EDITOR, 12, 12, 12, false, false},
    };
    for (const sCase& c : cases)
    {
        Make(c.mUnitType);
        // Must stop the test when it fails, because Bank(1) below dereferences whatever the
        // manager returns.
        ASSERT_EQ(mManager->GetNumberOfBankSwitchers(), 2);
        EXPECT_STREQ(Bank(0).GetName(), "Channel Left Bank Switcher");
        EXPECT_STREQ(Bank(1).GetName(), "Channel Right Bank Switcher");
        EXPECT_EQ(Bank(0).GetNumberOfStrips(), c.mLeftStrips) << c.mUnitType;
        EXPECT_EQ(Bank(1).GetNumberOfStrips(), c.mRightStrips) << c.mUnitType;
        EXPECT_EQ(Bank(0).GetFirstStrip(), 0);
        EXPECT_EQ(Bank(1).GetFirstStrip(), c.mRightFirst) << c.mUnitType;
        EXPECT_EQ(Bank(0).CarriesMasterStrips(), c.mLeftMasters) << c.mUnitType;
        EXPECT_EQ(Bank(1).CarriesMasterStrips(), c.mRightMasters) << c.mUnitType;
        // The controls of a bank are registered under the bank's name plus their own. A handle
        // other than kNoHandle shows that the control was made and can be reached by that name.
        EXPECT_NE(gRegistryRouter->GetHandle("Channel Left Bank Switcher Fader"), kNoHandle);
        EXPECT_NE(gRegistryRouter->GetHandle("Channel Right Bank Switcher Rotaries"), kNoHandle);
        EXPECT_NE(gRegistryRouter->GetHandle("Channel Right Bank Switcher Switches"), kNoHandle);
    }
}

TEST_F(cBankSwitcherTest, AFirstStartFillsTheDefaultLayoutsAndAStoredLayoutSurvivesARestart)
{
    // Built without completing the enquiry: the layouts are filled when it completes, and the
    // stereo pair has to be known by then for its right side to be left out.
    Make(TRELON_FULL, false);
    sIPStereoConfigurationData stereoFirstPair;
    stereoFirstPair.mIsStereo[0] = true;
    Bank(0).SetInputConfiguration(stereoFirstPair);
    mManager->InitialEnquiryComplete(nullptr);
    // Input 1 is the right side of pair 0: skipped, so 63 slots hold 0, 2, 3 .. 63.
    EXPECT_EQ(NumberAt(Bank(0), 0, 0), 0);
    // From slot 1 on, slot n holds input n + 1. Layer 5, position 2 is slot 5 * 12 + 2 = 62 and so
    // holds input 63, the last one; the slot after it stays empty.
    EXPECT_EQ(NumberAt(Bank(0), 0, 1), 2);
    EXPECT_EQ(TypeAt(Bank(0), 5, 2), INPUT_CHANNEL);
    EXPECT_EQ(NumberAt(Bank(0), 5, 2), 63);
    EXPECT_EQ(TypeAt(Bank(0), 5, 3), NO_CHANNEL);

    // Type and number for positions 0 to 11. Two groups are filled, with a gap of four between
    // them, and the last position is empty.
    const std::vector<std::pair<int, int>> rightLayer0 = {{4, 0}, {4, 1}, {4, 2}, {4, 3}, {0, 0}, {0, 0},
                                                          {0, 0}, {0, 0}, {8, 0}, {8, 1}, {8, 2}, {0, 0}};
    for (int p = 0; p < 12; ++p)
    {
        EXPECT_EQ(TypeAt(Bank(1), 0, p), rightLayer0[p].first) << p;
        EXPECT_EQ(NumberAt(Bank(1), 0, p), rightLayer0[p].second) << p;
    }
    EXPECT_EQ(TypeAt(Bank(1), 2, 0), INPUT_CHANNEL);
    EXPECT_EQ(NumberAt(Bank(1), 2, 0), 63);
    EXPECT_EQ(TypeAt(Bank(1), 2, 7), STEREO_IEM_CHANNEL);

    // Slot 13 is layer 1, position 1. The message empties the other slots, which lets the restart
    // tell the two outcomes apart: a refilled default layout would put input 0 back at layer 0,
    // position 0, and stored keys leave that slot empty.
    Send(Bank(0), tBank::CHANNEL_STRIP_SETTINGS_PARAMETER, Keys({{13, Key(DCA_CHANNEL, 5)}}));
    // The second surface opens the same file, and its enquiry completes as well. This time that
    // must not fill in the defaults.
    Make(TRELON_FULL);
    EXPECT_EQ(TypeAt(Bank(0), 1, 1), DCA_CHANNEL) << "stored keys are kept, not reset";
    EXPECT_EQ(TypeAt(Bank(0), 0, 0), NO_CHANNEL);
}

TEST_F(cBankSwitcherTest, KeysLayersAndPositionsTheBankCannotHoldAreRefusedAndNothingIsPublished)
{
    // The half-size unit gives both kinds of bank the cases need: a left bank with strips and a
    // right bank without, whose freeze parameters have no position to act on.
    Make(TRELON_HALF);
    const QByteArray before = StatusOf(Bank(0));
    // With these three subscribed, a refused message that still published a layer, the keys or the
    // frozen image would leave something for TakeParameters to find.
    Listen(Bank(0), tBank::CHANNEL_STRIP_SETTINGS_PARAMETER);
    Listen(Bank(0), tBank::SETTINGS_WITH_FREEZE_PARAMETER);
    Listen(Bank(0), tBank::CURRENT_LAYER_PARAMETER);
    struct sCase
    {
        const char* mWhat;
        int mBank;
        UWORD mMethod;
        QByteArray mData;
        const char* mTrace;
    } const cases[] = {
        {"short settings", 0, tBank::CHANNEL_STRIP_SETTINGS_PARAMETER, Keys().left(143), "fewer than"},
        {"unknown strip type", 0, tBank::CHANNEL_STRIP_SETTINGS_PARAMETER, Keys({{3, Key(18, 0)}}), "no strip"},
        {"PAFL strips are not built", 0, tBank::CHANNEL_STRIP_SETTINGS_PARAMETER, Keys({{3, Key(16, 0)}}), "no strip"},
        {"input 96", 0, tBank::CHANNEL_STRIP_SETTINGS_PARAMETER, Keys({{3, Key(INPUT_CHANNEL, 96)}}), "no strip"},
        {"main 6", 0, tBank::CHANNEL_STRIP_SETTINGS_PARAMETER, Keys({{3, Key(MAIN_CHANNEL, 6)}}), "no strip"},
        {"DCA 16", 0, tBank::CHANNEL_STRIP_SETTINGS_PARAMETER, Keys({{71, Key(DCA_CHANNEL, 16)}}), "no strip"},
        {"layer 6", 0, tBank::CURRENT_LAYER_PARAMETER, Bytes({6}), "no layer"},
        {"freeze on a bank without strips", 1, tBank::FIRST_FREEZE_PARAMETER, Bytes({1}), "no position"},
        {"short status", 0, M_ALL_SET_CURRENT_STORE, BankStatus(Keys()).left(145), "fewer than"},
        {"status version 2", 0, M_ALL_SET_CURRENT_STORE, BankStatus(Keys(), 2), "versions mismatch"},
        {"status version 0", 0, M_ALL_SET_CURRENT_STORE, BankStatus(Keys(), 0), "versions mismatch"},
        {"status of another slot count", 0, M_ALL_SET_CURRENT_STORE, Bytes({1, 11}) + Keys(), "versions mismatch"},
        {"status with a foreign key", 0, M_ALL_SET_CURRENT_STORE, BankStatus(Keys({{0, Key(MIDI_CHANNEL, 32)}})),
         "no strip"},
        {"freeze with freeze is read only", 0, tBank::SETTINGS_WITH_FREEZE_PARAMETER, Keys(), "read only"},
        {"spilt from outside", 0, tBank::SPILT_PARAMETER, Bytes({1}), "should not be set externally"},
        {"spill keys from outside", 0, tBank::SPILL_CONFIGURATION_PARAMETER, Keys(), "should not be set externally"},
    };
    // Several cases sit just beyond a limit: 143 bytes where 144 are needed, 145 where a status
    // has 146, layer 6 after layers 0 to 5, and input 96, one after the last input. The bad DCA
    // key is in slot 71, the last one, so the check has to run to the end of the block before
    // anything is stored.
    for (const sCase& c : cases)
    {
        const std::string errors = CaptureErrors([&] { Send(Bank(c.mBank), c.mMethod, c.mData); });
        EXPECT_TRUE(Contains(errors, c.mTrace)) << c.mWhat << ": " << errors;
        EXPECT_TRUE(TakeParameters(*mListener).empty()) << c.mWhat;
    }
    // Compares the whole status, so a message that was refused only after some of its keys had
    // been taken would show here.
    EXPECT_EQ(StatusOf(Bank(0)), before) << "nothing changed";
    EXPECT_EQ(Bank(0).GetEffectiveCurrentLayer(), 0);
    EXPECT_FALSE(Bank(1).IsFrozen(0));
}

TEST_F(cBankSwitcherTest, LayerChangesPublishOnceAndMoveOnlyLinkedBanks)
{
    Make(TRELON_FULL);
    Listen(Bank(0), tBank::CURRENT_LAYER_PARAMETER);
    // As the layer switches' radio switch manager sends it.
    const UWORD radio = gRegistryRouter->GetHandle("Control Surface Fader Bank 01 Radio Switch Manager");
    // Layer 0 is already the current one, so the bank has no change to publish. The single message
    // the listener gets is the switch manager's own, passed on to the subscribers.
    Deliver(kLocalConnection, radio, Bank(0).GetHandle(), tBank::CURRENT_LAYER_PARAMETER, Bytes({0}));
    EXPECT_EQ(DataOf(TakeParameters(*mListener), tBank::CURRENT_LAYER_PARAMETER).size(), 1u)
        << "the same layer is passed on and not published again";
    Deliver(kLocalConnection, radio, Bank(0).GetHandle(), tBank::CURRENT_LAYER_PARAMETER, Bytes({2}));
    EXPECT_EQ(DataOf(TakeParameters(*mListener), tBank::CURRENT_LAYER_PARAMETER),
              (std::vector<QByteArray>{Bytes({2}), Bytes({2})}))
        << "passed on, then published";

    // Sent by the listener instead of the switch manager. Only the resulting layers matter here:
    // the left bank moves to layer 3 and the right one stays on 0.
    Send(Bank(0), tBank::CURRENT_LAYER_PARAMETER, Bytes({3}));
    EXPECT_EQ(Bank(0).GetEffectiveCurrentLayer(), 3);
    EXPECT_EQ(Bank(1).GetEffectiveCurrentLayer(), 0) << "layers are not linked by default";

    // Status bytes 30 and 31 are the two layer link flags, one for each bank. With both set, a
    // layer change on the left bank is carried over to the right one.
    SetManagerByte(30, 1);
    SetManagerByte(31, 1);
    Send(Bank(0), tBank::CURRENT_LAYER_PARAMETER, Bytes({4}));
    EXPECT_EQ(Bank(1).GetEffectiveCurrentLayer(), 4) << "a linked bank follows";
}

TEST_F(cBankSwitcherTest, FrozenAndMasterStripsKeepTheirLayerAndMethod14CannotMoveMasterStrips)
{
    Make(TRELON_FULL);
    tBank& left = Bank(0);
    tBank& right = Bank(1);
    Send(left, tBank::CURRENT_LAYER_PARAMETER, Bytes({1}));
    // Each position has a freeze parameter of its own, numbered from the first one, so + 3 is
    // position 3. The order of the three messages matters: position 3 is frozen while layer 1 is
    // current, and the bank then moves to layer 4.
    Send(left, UWORD(tBank::FIRST_FREEZE_PARAMETER + 3), Bytes({1}));
    Send(left, tBank::CURRENT_LAYER_PARAMETER, Bytes({4}));
    EXPECT_EQ(left.GetShownKey(3).mChannelStripTypeNumber, NumberAt(left, 1, 3)) << "frozen on layer 1";
    EXPECT_EQ(left.GetShownKey(4).mChannelStripTypeNumber, NumberAt(left, 4, 4));
    Listen(left, tBank::SETTINGS_WITH_FREEZE_PARAMETER);
    // Position 5 was not frozen, so this changes nothing in what is shown. It still makes the bank
    // publish its visible keys once, which gives the test a complete image to examine.
    Send(left, UWORD(tBank::FIRST_FREEZE_PARAMETER + 5), Bytes({0}));
    const std::vector<QByteArray> visible = DataOf(TakeParameters(*mListener), tBank::SETTINGS_WITH_FREEZE_PARAMETER);
    ASSERT_EQ(visible.size(), 1u);
    for (int layer = 0; layer < 6; ++layer)
    {
        // Finds the number byte of position 3 on a layer; for layer 4 that is 2 * (4 * 12 + 3) + 1
        // = 103. The frozen position carries its layer 1 key in all six layers of the image. UBYTE
        // is needed because a QByteArray element is a char, which may be signed.
        EXPECT_EQ(UBYTE(visible[0][2 * (layer * 12 + 3) + 1]), NumberAt(left, 1, 3)) << "layer " << layer;
    }

    // Right bank positions 8..11 are master strips: layer 0 on every layer.
    Send(right, tBank::CURRENT_LAYER_PARAMETER, Bytes({2}));
    EXPECT_EQ(right.GetShownKey(8).mChannelStripType, MAIN_CHANNEL);
    EXPECT_EQ(right.GetShownKey(0).mChannelStripType, INPUT_CHANNEL);
    // Slot 9 is a master strip position and slot 2 is an ordinary one. The same status is sent by
    // two methods: the first must take slot 2 and leave slot 9 alone, the second must take both.
    const QByteArray moved = BankStatus(Keys({{9, Key(DCA_CHANNEL, 1)}, {2, Key(DCA_CHANNEL, 2)}}));
    Send(right, M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED, moved);
    EXPECT_EQ(TypeAt(right, 0, 9), MAIN_CHANNEL) << "method 14 keeps the master strips";
    EXPECT_EQ(TypeAt(right, 0, 2), DCA_CHANNEL);
    Send(right, M_ALL_SET_CURRENT_STORE, moved);
    EXPECT_EQ(TypeAt(right, 0, 9), DCA_CHANNEL) << "method 10 forces them";
}

TEST_F(cBankSwitcherTest, FXStripsShowOnlyWhileShortAndASpillPublishesOnlyWhenItChanges)
{
    Make(TRELON_FULL);
    // Switches the master strips mode off. Otherwise positions 8 to 11 of the right bank would
    // show layer 0 on every layer, and the FX return looked for at position 9 of layer 1 would not
    // appear.
    SetManagerByte(39, 0);
    tBank& right = Bank(1);
    // Right bank layer 1 positions 4..7 hold mono FX sends 0..3, 8..11 FX returns 0..3.
    EXPECT_EQ(TypeAt(right, 1, 4), MONO_FX_SEND_CHANNEL);
    Send(right, tBank::CURRENT_LAYER_PARAMETER, Bytes({1}));
    EXPECT_EQ(right.GetShownKey(4).mChannelStripType, NO_CHANNEL) << "hidden until the engine marks it short";
    // The short flags are numbered by FX channel, not by position. Send 0 is at position 4 and
    // return 1 at position 9, so those two appear, while send 1 at position 5 stays hidden.
    Send(right, tBank::FIRST_FX_SEND_SHORT_PARAMETER, Bytes({1}));
    Send(right, UWORD(tBank::FIRST_FX_RETURN_SHORT_PARAMETER + 1), Bytes({1}));
    EXPECT_EQ(right.GetShownKey(4).mChannelStripType, MONO_FX_SEND_CHANNEL);
    EXPECT_EQ(right.GetShownKey(5).mChannelStripType, NO_CHANNEL);
    EXPECT_EQ(right.GetShownKey(9).mChannelStripType, FX_RETURN_CHANNEL);

    Listen(right, tBank::SPILT_PARAMETER);
    Listen(right, tBank::SPILL_CONFIGURATION_PARAMETER);
    // A full set of 72 identical keys. The second call brings the same spill again and must
    // publish nothing, which is why a single SPILT message is expected.
    const std::vector<sChannelStripKey> spill(kSlots, sChannelStripKey{INPUT_CHANNEL, 7});
    right.UseSpillConfig(spill);
    right.UseSpillConfig(spill);
    std::vector<sReceivedMessage> informs = TakeParameters(*mListener);
    EXPECT_EQ(DataOf(informs, tBank::SPILT_PARAMETER), (std::vector<QByteArray>{Bytes({1})})) << "once only";
    EXPECT_EQ(right.GetShownKey(0).mChannelStripTypeNumber, 7);
    EXPECT_EQ(right.GetEffectiveCurrentLayer(), 0) << "a spill starts on its first layer";
    // The bank was on layer 1 before the spill and returns to it. The end is told by a zero flag
    // and an empty key block.
    right.RemoveSpillConfig();
    informs = TakeParameters(*mListener);
    EXPECT_EQ(DataOf(informs, tBank::SPILT_PARAMETER), (std::vector<QByteArray>{Bytes({0})}));
    EXPECT_EQ(DataOf(informs, tBank::SPILL_CONFIGURATION_PARAMETER), (std::vector<QByteArray>{QByteArray()}));
    EXPECT_EQ(right.GetEffectiveCurrentLayer(), 1);
}

// A channel a screen's selector reports stays its bank's alone, until the surface selects one
// channel for every bank: then the other bank takes it and tells its own selector, and nothing goes
// back to the selector that reported it.
TEST_F(cBankSwitcherTest, ASelectorsChannelReachesTheOtherBanksSelectorOnlyInSingleSelectMode)
{
    Make(TRELON_FULL);
    constexpr UWORD kSelection = 0x10DA;
    cRecordingObject* selectors[2] = {nullptr, nullptr};
    // Picks the two selector recorders out of the far ends by name, bank 0 taking "01" and bank 1
    // taking "02". The check that follows stops the test if either is missing, since the lambdas
    // dereference both.
    for (const std::unique_ptr<cRecordingObject>& end : mFarEnds)
    {
        for (int bank = 0; bank < 2; ++bank)
        {
            const std::string name = "Control Surface Channel Selector 0" + std::to_string(bank + 1);
            if (end->GetName() == name)
            {
                selectors[bank] = end.get();
            }
        }
    }
    ASSERT_TRUE(selectors[0] != nullptr && selectors[1] != nullptr);
    // The selections a selector was sent since the last call. Other messages are dropped along
    // with them when the record is cleared, so each call starts afresh.
    const auto heard = [&](int bank) {
        DeliverAll();
        std::vector<QByteArray> selections;
        for (const sReceivedMessage& message : selectors[bank]->mReceived)
        {
            if (message.mMethod == kSelection)
            {
                selections.push_back(message.mData);
            }
        }
        selectors[bank]->mReceived.clear();
        return selections;
    };
    // Throws away what the selectors were told while the surface was being made.
    heard(0);
    heard(1);
    // Sent under the left selector's own handle, so that the bank sees the report come from its
    // selector. This is what lets the test show that nothing is returned to the sender.
    const auto report = [&](const QByteArray& selection) {
        Deliver(kLocalConnection, selectors[0]->GetHandle(), Bank(0).GetHandle(), tBank::SELECTED_CHANNEL_PARAMETER,
                selection);
    };

    report(Bytes({INPUT_CHANNEL, 4, 4}));
    EXPECT_TRUE(IsSameStripKey(Bank(0).GetSelectedChannel(), sChannelStripKey{INPUT_CHANNEL, 4}));
    EXPECT_EQ(Bank(1).GetSelectedChannel().mChannelStripType, NO_CHANNEL);
    EXPECT_TRUE(heard(1).empty());
    EXPECT_TRUE(heard(0).empty());

    // From here on a selection on one bank is meant for both. The left selector's next report must
    // therefore reach the right bank and, through it, the right selector.
    Deliver(kLocalConnection, mListener->GetHandle(), mManager->GetHandle(), cBankSwitcherManager::SINGLE_SELECT_PARAMETER,
            Bytes({1}));
    ASSERT_TRUE(mManager->GetSingleChannelSelectMode());
    report(Bytes({MONO_AUX_CHANNEL, 2, 2}));
    EXPECT_TRUE(IsSameStripKey(Bank(1).GetSelectedChannel(), sChannelStripKey{MONO_AUX_CHANNEL, 2}));
    EXPECT_EQ(Bank(1).GetSelectedChannelMixNumber(), 2);
    EXPECT_EQ(heard(1), (std::vector<QByteArray>{Bytes({MONO_AUX_CHANNEL, 2, 2})}));
    EXPECT_TRUE(heard(0).empty());
    // The same channel again: the other bank has it already and tells nothing.
    report(Bytes({MONO_AUX_CHANNEL, 2, 2}));
    EXPECT_TRUE(heard(1).empty());
}

TEST_F(cBankSwitcherTest, TheBankStatusRoundTripsAndTracksChangesForSceneUpdates)
{
    Make(TRELON_FULL);
    const QByteArray status = StatusOf(Bank(0));
    // Two header bytes and 144 key bytes. The four bytes compared next are the version, the slot
    // count of a layer and the first key, input 0.
    ASSERT_EQ(status.size(), 146);
    EXPECT_EQ(status.left(4), Bytes({1, 12, INPUT_CHANNEL, 0}));

    // Uses the method that also replaces master strips. The one that spares them would leave the
    // right bank's positions 8 to 11 as they were, and the two statuses would differ.
    Send(Bank(1), M_ALL_SET_CURRENT_STORE, status);
    EXPECT_EQ(StatusOf(Bank(1)), status);

    // Once tracking is on, the update request is answered with FAIL and no data for as long as
    // nothing has changed, and with OK and the full status after a change.
    Send(Bank(0), M_CURRENT_STORE_TRACKING_CHANGES, Bytes({1}));
    Send(Bank(0), M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE, {});
    std::vector<sReceivedMessage> replies = Replies();
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(replies[0].mMethod, M_REPLY_FAIL) << "unchanged while tracking";
    EXPECT_TRUE(replies[0].mData.isEmpty());
    // Emptying the slots is a real change, since the default layout has inputs in them.
    Send(Bank(0), tBank::CHANNEL_STRIP_SETTINGS_PARAMETER, Keys());
    Send(Bank(0), M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE, {});
    replies = Replies();
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(replies[0].mMethod, M_REPLY_OK);
    EXPECT_EQ(replies[0].mData, BankStatus(Keys()));
}

// ---------------------------------------------------------------- manager status

class cBankSwitcherManagerStatusTest : public cBankSwitcherTest
{
protected:
    // The manager's status by message, or an empty array unless exactly one reply came. Like
    // Replies it clears the listener's record, so published parameters must be taken first.
    QByteArray ManagerStatus()
    {
        Deliver(kLocalConnection, mListener->GetHandle(), mManager->GetHandle(), M_ALL_GET_CURRENT_STORE);
        const std::vector<sReceivedMessage> replies = Replies();
        return replies.size() == 1 ? replies[0].mData : QByteArray();
    }
    // Sends a status to the manager and returns what was traced meanwhile. An empty string means
    // that it was taken without complaint.
    std::string Restore(const QByteArray& status)
    {
        return CaptureErrors(
            [&] { Deliver(kLocalConnection, mListener->GetHandle(), mManager->GetHandle(), M_ALL_SET_CURRENT_STORE, status); });
    }
};

TEST_F(cBankSwitcherManagerStatusTest, AnEmptyAreaGivesTheDefaults)
{
    Make(TRELON_FULL);
    // Version 2 of the status, 45 bytes. The test's folder is new, so nothing has been stored and
    // the manager has only its defaults to report. A new default or a changed layout has to be
    // entered here.
    const QByteArray expected = Bytes({2, 0, 0, 0, 1, 1, 0, 0, 1, 2, 0, 0, 3, 3, 0, 0, 4, 10, 0, 0, 0, 6, 4, 0, 6,
                                       8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 1, 0, 0, 1, 0, 0});
    EXPECT_EQ(ManagerStatus(), expected);
    EXPECT_TRUE(mManager->GetShowPeakBand());
    EXPECT_EQ(mManager->GetRotaryMode(4), nRotaryMode::SEND_LEVEL);
}

TEST_F(cBankSwitcherManagerStatusTest, AStatusIsRefusedWholeUnlessItsLengthFitsItsVersion)
{
    Make(TRELON_FULL);
    const QByteArray defaults = ManagerStatus();
    // The two parameters give an accepted status away: byte 33, altered below, is published as
    // 4117, and the layer links are published as 4112 on every restore, changed or not.
    Listen(*mManager, 4117);
    Listen(*mManager, 4112);
    QByteArray changed = defaults;
    changed[33] = 1;
    // A version 2 status has 45 bytes and a version 1 status 43; the trace names the length wanted
    // and then the length received. The version is judged before the length, so an empty status is
    // reported as a version mismatch. The copies matter because replace changes the array it is
    // called on.
    struct sCase
    {
        QByteArray mStatus;
        const char* mTrace;
    } const cases[] = {
        {QByteArray(changed).replace(0, 1, Bytes({0})), "Mismatch version"},
        {QByteArray(changed).replace(0, 1, Bytes({3})), "Mismatch version"},
        {changed.left(44), "Length is wrong 45 44"},
        {changed + Bytes({0}), "Length is wrong 45 46"},
        {QByteArray(changed).replace(0, 1, Bytes({1})), "Length is wrong 43 45"},
        {QByteArray(), "Mismatch version"},
    };
    for (const sCase& c : cases)
    {
        EXPECT_TRUE(Contains(Restore(c.mStatus), c.mTrace)) << c.mTrace;
        EXPECT_TRUE(TakeParameters(*mListener).empty()) << c.mTrace;
    }
    EXPECT_EQ(ManagerStatus(), defaults);
}

TEST_F(cBankSwitcherManagerStatusTest, Version1RestoresAllButTheLastTwoSpillSettingsAndLinkedLayersAlwaysPublish)
{
    Make(TRELON_FULL);
    QByteArray status = ManagerStatus();
    // Byte 43 is one of the two that version 1 lacks. It is set away from its default first, so
    // that the end of the test can tell a kept value from one that was reset.
    status[43] = 1;
    ASSERT_EQ(Restore(status), "");
    Listen(*mManager, 4112);
    Listen(*mManager, 4117);
    Listen(*mManager, 4124);
    // Bytes 0 to 42 are the complete version 1 block. Its version byte must be changed to match,
    // or the length would be refused. Byte 33 changes as well, to show that the shorter status is
    // really applied.
    QByteArray older = status.left(43);
    older[0] = 1;
    older[33] = 1;
    EXPECT_EQ(Restore(older), "");
    const std::vector<sReceivedMessage> informs = TakeParameters(*mListener);
    EXPECT_EQ(DataOf(informs, 4112), (std::vector<QByteArray>{Bytes({0, 0})})) << "republished unchanged";
    EXPECT_EQ(DataOf(informs, 4117), (std::vector<QByteArray>{Bytes({1})}));
    // The setting in byte 43 is not in the shorter block, so it is neither changed nor published.
    EXPECT_TRUE(DataOf(informs, 4124).empty());
    EXPECT_EQ(int(ManagerStatus().at(43)), 1) << "kept";
}

TEST_F(cBankSwitcherManagerStatusTest, ARotaryFunctionChangesOnlyByWhatItsModeUses)
{
    Make(TRELON_FULL);
    // The cases build on one another, each compared with the row the one before it left. Direct
    // out, compressor threshold and divergence take notice of the option; send level follows its
    // target and not the option; pan balance uses neither. After send level 4, 0, 0, for example,
    // option 7 changes nothing, but target number 2 does.
    struct sCase
    {
        int mMode, mType, mNumber, mOption;
        bool mChanged;
    } const cases[] = {
        {nRotaryMode::DIRECT_OUT, 0, 0, 0, true},           {nRotaryMode::DIRECT_OUT, 0, 0, 2, true},
        {nRotaryMode::DIRECT_OUT, 4, 1, 2, false},          {nRotaryMode::COMPRESSOR_THRESHOLD, 0, 0, 0, true},
        {nRotaryMode::COMPRESSOR_THRESHOLD, 0, 0, 9, true}, {nRotaryMode::SEND_LEVEL, 4, 0, 0, true},
        {nRotaryMode::SEND_LEVEL, 4, 0, 7, false},          {nRotaryMode::SEND_LEVEL, 4, 2, 7, true},
        {nRotaryMode::PAN_BALANCE, 0, 0, 0, true},          {nRotaryMode::PAN_BALANCE, 5, 5, 5, false},
        {nRotaryMode::DIVERGENCE, 0, 0, 0, true},           {nRotaryMode::DIVERGENCE, 0, 0, 1, true},
    };
    Listen(*mManager, 4106);
    for (const sCase& c : cases)
    {
        QByteArray status = ManagerStatus();
        // Replaces the first rotary row in the status: mode, target type, target number and
        // option. Four bytes give way to four, so the length still fits the version.
        status.replace(5, 4, Bytes({c.mMode, c.mType, c.mNumber, c.mOption}));
        ASSERT_EQ(Restore(status), "");
        EXPECT_EQ(DataOf(TakeParameters(*mListener), 4106).size(), c.mChanged ? 1u : 0u)
            << c.mMode << " " << c.mType << " " << c.mNumber << " " << c.mOption;
    }
}

// The three PAFL links, as the PAFL settings of a show link to them: a new subscriber hears the flag,
// a change is stored, goes into the status and is passed on.
TEST_F(cBankSwitcherManagerStatusTest, ThePAFLLinksAnswerNewSubscribersAndAChangeIsStoredAndPassedOn)
{
    Make(TRELON_FULL);
    const UWORD methods[] = {cBankSwitcherManager::LINK_PAFL_TO_SELECT_PARAMETER,
                             cBankSwitcherManager::LINK_INPUT_PAFL_TO_MIX_PARAMETER,
                             cBankSwitcherManager::LINK_MIX_PAFL_TO_MIX_PARAMETER};
    for (size_t link = 0; link < 3; ++link)
    {
        const UWORD method = methods[link];
        SCOPED_TRACE(method);
        // The last argument asks for the present value at once, which the next line finds as a
        // zero flag. The other tests subscribe through Listen, which throws away whatever has
        // arrived.
        EXPECT_EQ(CaptureErrors([&] {
                      Subscribe(*mManager, kLocalConnection, mListener->GetHandle(), method, method, true);
                  }),
                  "");
        EXPECT_EQ(DataOf(TakeParameters(*mListener), method), std::vector<QByteArray>{Bytes({0})});
        Deliver(kLocalConnection, kNoHandle, mManager->GetHandle(), method, Bytes({1}));
        EXPECT_EQ(DataOf(TakeParameters(*mListener), method), std::vector<QByteArray>{Bytes({1})});
        // The flags are in status bytes 1 to 3 and stay set from one pass to the next: 1 0 0 after
        // the first link, then 1 1 0, then 1 1 1.
        EXPECT_EQ(ManagerStatus().mid(1, 3), Bytes({1, UBYTE(link >= 1), UBYTE(link >= 2)}));
    }
    // A message without its flag byte is traced and leaves the three flags as they were.
    EXPECT_NE(CaptureErrors([&] {
                  Deliver(kLocalConnection, kNoHandle, mManager->GetHandle(), methods[0], QByteArray());
              }),
              "");
    EXPECT_EQ(ManagerStatus().mid(1, 3), Bytes({1, 1, 1}));
}

// A show recall resets the freezes of every bank.
TEST_F(cBankSwitcherManagerStatusTest, ResetFreezesUnfreezesEveryBank)
{
    Make(TRELON_FULL);
    Send(Bank(0), UWORD(tBank::FIRST_FREEZE_PARAMETER + 3), Bytes({1}));
    Send(Bank(1), UWORD(tBank::FIRST_FREEZE_PARAMETER + 2), Bytes({1}));
    // Both freezes must have taken hold first, or the checks after the reset would pass without
    // proving anything. The two banks use different positions.
    ASSERT_TRUE(Bank(0).IsFrozen(3) && Bank(1).IsFrozen(2));
    EXPECT_EQ(CaptureErrors([&] {
                  Deliver(kLocalConnection, kNoHandle, mManager->GetHandle(),
                          cBankSwitcherManager::RESET_FREEZES_PARAMETER, Bytes({1}));
              }),
              "");
    EXPECT_FALSE(Bank(0).IsFrozen(3));
    EXPECT_FALSE(Bank(1).IsFrozen(2));
}

TEST_F(cBankSwitcherManagerStatusTest, MasterStripsModeOffReleasesTheMasterStrips)
{
    Make(TRELON_HALF);
    // Layer 2 is chosen so that the two modes can be told apart at position 8: as a master strip
    // it shows the key of layer 0, and once released it shows that of layer 2.
    Send(Bank(0), tBank::CURRENT_LAYER_PARAMETER, Bytes({2}));
    EXPECT_TRUE(Bank(0).IsMasterStrip(8));
    EXPECT_EQ(Bank(0).GetShownKey(8).mChannelStripTypeNumber, NumberAt(Bank(0), 0, 8));
    QByteArray status = ManagerStatus();
    // Byte 39 is the master strips mode. Clearing it through a restore must take effect at once on
    // the bank that is already running.
    status[39] = 0;
    ASSERT_EQ(Restore(status), "");
    EXPECT_FALSE(Bank(0).IsMasterStrip(8));
    EXPECT_EQ(Bank(0).GetShownKey(8).mChannelStripTypeNumber, NumberAt(Bank(0), 2, 8));
}
} // namespace

// ---------------------------------------------------------------- channel list and spill

namespace
{
// The manager makes the channel list and the spill manager, routes the spill settings into its stored
// block and tells every change of the spill channel.
TEST_F(cBankSwitcherManagerStatusTest, SpillSettingsAreStoredPassedOnAndTheSpillEndsOnHomeAndConfiguration)
{
    Make(TRELON_FULL);
    ASSERT_NE(mManager->GetSurfaceChannels(), nullptr);
    ASSERT_NE(mManager->GetSpillManager(), nullptr);
    ASSERT_NE(mManager->GetChannelColours(), nullptr);
    EXPECT_FALSE(mManager->GetSurfaceChannels()->GetAllChannelStrips().empty());
    for (UWORD method : {0x1015, 0x1016, 0x1018, 0x101A})
    {
        Listen(*mManager, method);
    }
    // Sends to the manager with no source handle and returns the traces, so that a refusal can be
    // checked in one expression.
    auto send = [&](UWORD method, const QByteArray& data) {
        return CaptureErrors([&] { Deliver(kLocalConnection, kNoHandle, mManager->GetHandle(), method, data); });
    };
    // Out of range, short, or the spill channel itself: traced, nothing stored or passed on.
    EXPECT_NE(send(0x1016, Bytes({2})).find("Unknown spill order"), std::string::npos);
    EXPECT_NE(send(0x1016, Bytes({})).find("Short message"), std::string::npos);
    EXPECT_NE(send(0x101A, Bytes({12, 0})).find("Spill channel should not be set from outside BSM"),
              std::string::npos);
    // The refused messages must have told the subscribers nothing, and the stored bytes compared
    // next must still be the defaults.
    EXPECT_TRUE(TakeParameters(*mListener).empty());
    EXPECT_EQ(ManagerStatus().mid(33, 6), Bytes({0, 0, 0, 1, 1, 0}));

    send(0x1016, Bytes({1}));
    send(0x1018, Bytes({0}));
    send(0x1015, Bytes({1}));
    const std::vector<sReceivedMessage> informs = TakeParameters(*mListener);
    EXPECT_EQ(DataOf(informs, 0x1016), std::vector<QByteArray>{Bytes({1})});
    EXPECT_EQ(DataOf(informs, 0x1018), std::vector<QByteArray>{Bytes({0})});
    EXPECT_EQ(DataOf(informs, 0x1015), std::vector<QByteArray>{Bytes({1})});
    // Compared with the block before, three of the six bytes have changed: 0x1015 went to byte 33,
    // 0x1016 to byte 34 and 0x1018 to byte 36.
    EXPECT_EQ(ManagerStatus().mid(33, 6), Bytes({1, 1, 0, 0, 1, 0}));

    // A DCA chosen by a mix selection message spills; home ends it; so does a configuration.
    send(0x1005, Bytes({DCA_CHANNEL, 2, 0}));
    EXPECT_TRUE(mManager->GetSpillManager()->CurrentlySpilling());
    send(0x1013, Bytes({1}));
    EXPECT_FALSE(mManager->GetSpillManager()->CurrentlySpilling());
    send(0x1005, Bytes({DCA_CHANNEL, 3, 0}));
    mManager->NewMixerConfiguration(false);
    EXPECT_FALSE(mManager->GetSpillManager()->CurrentlySpilling());
    // Two spills, two ends, in that order. A start tells the DCA's key and an end tells an empty
    // key, whether it came from the home message or from a new mixer configuration.
    EXPECT_EQ(DataOf(TakeParameters(*mListener), 0x101A),
              (std::vector<QByteArray>{Bytes({DCA_CHANNEL, 2}), Bytes({0, 0}), Bytes({DCA_CHANNEL, 3}), Bytes({0, 0})}));
}

TEST_F(cBankSwitcherManagerStatusTest, TheHalfSizeUnitForcesItsSpillBankFlagsAndTellsThem)
{
    Make(TRELON_HALF);
    Listen(*mManager, 0x1019);
    // The half-size unit does not take this 1. It publishes the value it keeps, 0, so that the
    // sender hears what really holds, and the status carries the same forced flags.
    Deliver(kLocalConnection, kNoHandle, mManager->GetHandle(), 0x1019, Bytes({1}));
    EXPECT_EQ(DataOf(TakeParameters(*mListener), 0x1019), std::vector<QByteArray>{Bytes({0})});
    EXPECT_EQ(ManagerStatus().mid(36, 2), Bytes({1, 0}));
}

// Which strip each position shows: stored keys over two input configurations, and a spill over them.
class cBankLoadedStripsTest : public cBankSwitcherTest
{
protected:
    // Does the work of Make for a full-size surface with the given input pairs stereo; pair n is
    // inputs 2n and 2n + 1. The channel list and both banks must be given the configuration before
    // the enquiry completes, because that is when the layouts are filled.
    void MakeWithStereoPairs(std::initializer_list<int> stereoPairs)
    {
        {
            cSyscallMessagesPollLocker pollLock;
            Build(TRELON_FULL, false);
            sInputConfigurationSettings input;
            for (int pair : stereoPairs)
            {
                input.mIsStereo[pair] = true;
            }
            mManager->GetSurfaceChannels()->UseEngine(sStripEngine("", sMixerConfigurationSettings(), input));
            for (UBYTE bank = 0; bank < mManager->GetNumberOfBankSwitchers(); ++bank)
            {
                mManager->GetBankSwitcher(bank)->SetInputConfiguration(input);
            }
            mManager->InitialEnquiryComplete(nullptr);
        }
        DeliverAll();
    }
    // The key of the strip at a position of the left bank. A null strip and the shared unused
    // strip both come back as the empty key, so a test can compare every position in the same way.
    sChannelStripKey ShownAt(int position)
    {
        cSyscallMessagesPollLocker pollLock;
        const cChannelStripControl* strip = Bank(0).GetChannelStripControl(UBYTE(position));
        if (strip == nullptr || strip == mManager->GetSurfaceChannels()->GetUnusedChannel())
        {
            return {};
        }
        return strip->GetChannelStrip();
    }
};

TEST_F(cBankLoadedStripsTest, EachPositionShowsTheStripItsKeyNamesAndItsControlsFollowIt)
{
    // Input 1 and input 95 are the right sides of pairs 0 and 47, so they rest when those pairs
    // are stereo. The key for mono group 55 is accepted and stored, but there is no strip to show
    // for it, so position 3 stays empty in the mono case too.
    const QByteArray layout = Keys({{0, Key(INPUT_CHANNEL, 0)},
                                    {1, Key(INPUT_CHANNEL, 1)},
                                    {2, Key(INPUT_CHANNEL, 3)},
                                    {3, Key(MONO_GROUP_CHANNEL, 55)},
                                    {4, Key(DCA_CHANNEL, 2)},
                                    {5, Key(INPUT_CHANNEL, 95)}});
    // The spill takes the positions in order from 0. Over stereo pairs its second entry, input 1,
    // is a right side: position 1 rests, and DCA 5 stays at position 2 instead of moving up.
    const std::vector<sChannelStripKey> spill = {{INPUT_CHANNEL, 2}, {INPUT_CHANNEL, 1}, {DCA_CHANNEL, 5}};
    const sChannelStripKey none{};
    struct sCase
    {
        const char* mWhat;
        bool mStereo; // pairs 1 and 48 stereo
        bool mSpilt;
        std::vector<sChannelStripKey> mShown; // positions 0..5
    };
    const sCase cases[] = {
        {"all mono", false, false,
         {{INPUT_CHANNEL, 0}, {INPUT_CHANNEL, 1}, {INPUT_CHANNEL, 3}, none, {DCA_CHANNEL, 2}, {INPUT_CHANNEL, 95}}},
        {"stereo pairs: their right sides rest", true, false,
         {{INPUT_CHANNEL, 0}, none, {INPUT_CHANNEL, 3}, none, {DCA_CHANNEL, 2}, none}},
        {"spilt over stereo pairs", true, true, {{INPUT_CHANNEL, 2}, none, {DCA_CHANNEL, 5}, none, none, none}},
        {"spilt, all mono", false, true,
         {{INPUT_CHANNEL, 2}, {INPUT_CHANNEL, 1}, {DCA_CHANNEL, 5}, none, none, none}},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mWhat);
        MakeWithStereoPairs(c.mStereo ? std::initializer_list<int>{0, 47} : std::initializer_list<int>{});
        Send(Bank(0), tBank::CHANNEL_STRIP_SETTINGS_PARAMETER, layout);
        DeliverAll();
        if (c.mSpilt)
        {
            cSyscallMessagesPollLocker pollLock;
            Bank(0).UseSpillConfig(spill);
        }
        for (int position = 0; position < int(c.mShown.size()); ++position)
        {
            const sChannelStripKey shown = ShownAt(position);
            EXPECT_EQ(shown.mChannelStripType, c.mShown[position].mChannelStripType) << "position " << position;
            EXPECT_EQ(shown.mChannelStripTypeNumber, c.mShown[position].mChannelStripTypeNumber)
                << "position " << position;
            cSyscallMessagesPollLocker pollLock;
            cChannelStripControl* strip = Bank(0).GetChannelStripControl(UBYTE(position));
            ASSERT_NE(strip, nullptr);
            // The casts are needed because a strip control is both a fader and a rotary interface,
            // and each binding holds a pointer to its own base. The check covers resting positions
            // as well: they are bound to whichever strip GetChannelStripControl returns for them.
            EXPECT_EQ(Bank(0).GetFader()->GetBinding(UBYTE(position))->GetController(),
                      static_cast<cStripListenerFaderInterface*>(strip));
            EXPECT_EQ(Bank(0).GetRotaries()->GetBinding(UBYTE(position))->GetController(),
                      static_cast<cStripListenerRotaryInterface*>(strip));
        }
    }
}

TEST_F(cBankLoadedStripsTest, ARebuildRebindsThePositionsToTheNewStripsAndAPendingRecallRests)
{
    MakeWithStereoPairs({});
    // Kept only to be compared as an address. The rebuild below replaces the strips, so it must
    // not be dereferenced after that.
    cStripListenerFaderInterface* before = nullptr;
    {
        cSyscallMessagesPollLocker pollLock;
        before = Bank(0).GetFader()->GetBinding(0)->GetController();
        mManager->NewInputConfiguration();
        cChannelStripControl* strip = mManager->GetSurfaceChannels()->GetChannel(INPUT_CHANNEL, 0);
        // The binding, the bank and the channel list must name the same new strip. If one still
        // held an older pointer, moving a fader would call a strip that is gone.
        ASSERT_NE(strip, nullptr);
        EXPECT_EQ(Bank(0).GetChannelStripControl(0), strip);
        EXPECT_EQ(Bank(0).GetFader()->GetBinding(0)->GetController(), static_cast<cStripListenerFaderInterface*>(strip));
        // A recall's mixer configuration leaves no strip to show until its input configuration comes.
        mManager->NewMixerConfiguration(true);
        for (UBYTE position = 0; position < 12; ++position)
        {
            EXPECT_NE(Bank(0).GetFader()->GetBinding(position)->GetController(), before);
            EXPECT_EQ(Bank(0).GetFader()->GetBinding(position)->GetController()->GetFaderState(CHANNEL_FADER),
                      std::nullopt)
                << "position " << int(position) << " rests on the dummy";
        }
        // The input configuration completes the recall: the stored key for position 0 finds its
        // strip again.
        mManager->NewInputConfiguration();
        EXPECT_EQ(Bank(0).GetChannelStripControl(0), mManager->GetSurfaceChannels()->GetChannel(INPUT_CHANNEL, 0));
    }
}

// A position's pre/post toggle flips the pre of the selected aux's send on the strip the current
// layer holds there, whatever the message's byte, and on no other strip; without an aux or matrix
// selected, or for a user without the routing right, nothing flips.
// The current user's rights, as the keys' permission checks ask for them; the blocks told.
class cSwitchableRights : public cStripPermissionsInterface
{
public:
    // Gives the same answer for any right asked for, so a test switches them together with
    // mAllowed.
    bool GetCurrentUserPermission(nPermissions::eUserPermissions) const override { return mAllowed; }
    // Counts the refusals, so that a test can check that the user is told once and not on every
    // message.
    void NotifyPermissionBlocked() override { ++mBlocked; }

    bool mAllowed = true;
    int mBlocked = 0;
};

TEST_F(cBankLoadedStripsTest, APrePostToggleFlipsTheSelectedSendsPreOnTheCurrentLayersStripThere)
{
    MakeWithStereoPairs({});
    // A local object that the manager goes on pointing to. It must be taken away again at the end
    // of the test, because the manager lives until TearDown.
    cSwitchableRights rights;
    mManager->SetPermissions(&rights);
    // Inputs 1 and 2 at positions 0 and 1 of layer 0, input 6 at position 0 of layer 1.
    Send(Bank(0), tBank::CHANNEL_STRIP_SETTINGS_PARAMETER,
         Keys({{0, Key(INPUT_CHANNEL, 0)}, {1, Key(INPUT_CHANNEL, 1)}, {12, Key(INPUT_CHANNEL, 5)}}));
    DeliverAll();
    constexpr UBYTE kAux = 3;
    const int inputs[] = {0, 1, 5};
    // Looked up by input number in the live channel list. The cast gives null for a strip that has
    // no sends, and the assertions below rule that out before anything is called on the result.
    const auto input = [&](int number) {
        return dynamic_cast<cChannelSendStrip*>(mManager->GetSurfaceChannels()->GetChannel(INPUT_CHANNEL, UBYTE(number)));
    };
    // Selects the mix on all three strips, so that a toggle could flip any of them. This is how a
    // flip on the wrong strip would be noticed.
    const auto select = [&](sChannelStripKey mix, UBYTE number) {
        cSyscallMessagesPollLocker pollLock;
        for (int n : inputs)
        {
            input(n)->SelectMixChannel(mix, number);
        }
    };
    // Which of inputs 1, 2 and 6 send pre to the aux.
    const auto pres = [&] {
        // One digit for each of inputs 1, 2 and 6, in that order: "010" means that only input 2 is
        // pre. It always reads the send to aux kAux, whatever mix is selected at the time.
        cSyscallMessagesPollLocker pollLock;
        std::string flags;
        for (int n : inputs)
        {
            flags += input(n)->GetAuxPre(kAux) ? '1' : '0';
        }
        return flags;
    };
    for (int n : inputs)
    {
        ASSERT_NE(input(n), nullptr) << "input " << n + 1;
    }
    select({MONO_AUX_CHANNEL, kAux}, kAux);
    ASSERT_EQ(pres(), "000");
    const UWORD first = tBank::FIRST_PRE_POST_PARAMETER;
    // The steps run in order and each starts from the flags the last one left: 100, 000, 010, 011.
    // The fourth moves to layer 1, where position 0 holds input 6, and the bank stays there, so
    // the last two steps are aimed at input 6 as well.
    const struct
    {
        const char* mWhat;
        std::function<void()> mSend;
        const char* mPres;
    } steps[] = {
        {"position 0 toggled", [&] { Send(Bank(0), first, Bytes({1})); }, "100"},
        {"the same byte toggles back", [&] { Send(Bank(0), first, Bytes({1})); }, "000"},
        {"position 1, a zero byte", [&] { Send(Bank(0), UWORD(first + 1), Bytes({0})); }, "010"},
        {"layer 1's strip at position 0",
         [&] {
             Send(Bank(0), tBank::CURRENT_LAYER_PARAMETER, Bytes({1}));
             Send(Bank(0), first, Bytes({1}));
         },
         "011"},
        {"the main selected: no send to toggle",
         [&] {
             select({MAIN_CHANNEL, 0}, 0);
             Send(Bank(0), first, Bytes({1}));
             select({MONO_AUX_CHANNEL, kAux}, kAux);
         },
         "011"},
        {"a user without the routing right",
         [&] {
             // The right is given back only after Send has returned, so the toggle is judged while
             // it is missing.
             rights.mAllowed = false;
             Send(Bank(0), first, Bytes({1}));
             rights.mAllowed = true;
         },
         "011"},
    };
    for (const auto& step : steps)
    {
        step.mSend();
        EXPECT_EQ(pres(), step.mPres) << step.mWhat;
    }
    // Exactly one, so the toggle with the main selected counted as nothing to do and not as a
    // refusal.
    EXPECT_EQ(rights.mBlocked, 1) << "the user told once, for the toggle refused";
    cSyscallMessagesPollLocker pollLock;
    // The manager must let go of the rights before the local object above ends.
    mManager->SetPermissions(nullptr);
}

TEST_F(cBankLoadedStripsTest, AFlippedGEQPutsItsPageOfBandsOnTheFadersAndTheChannelAtItsPosition)
{
    MakeWithStereoPairs({});
    // The control a fader is bound to now. The bindings change with every flip, so it is looked up
    // afresh each time.
    const auto fader = [&](int bank, int position) {
        return Bank(bank).GetFader()->GetBinding(UBYTE(position))->GetController();
    };
    const auto band = [&](int n) { return static_cast<cStripListenerFaderInterface*>(mManager->GetGEQBandControl(UBYTE(n))); };
    // A flip carries the page and then the key of the channel whose graphic EQ is meant. Page 0
    // takes it off the faders.
    const auto flip = [&](const QByteArray& data) {
        Deliver(kLocalConnection, mListener->GetHandle(), mManager->GetHandle(),
                cBankSwitcherManager::FLIP_FADER_GEQ_PARAMETER, data);
    };
    flip(Bytes({1, INPUT_CHANNEL, 4}));
    {
        cSyscallMessagesPollLocker pollLock;
        cStripListenerFaderInterface* geqChannel = mManager->GetSurfaceChannels()->GetChannel(INPUT_CHANNEL, 4);
        ASSERT_EQ(Bank(0).GetGEQPage(), 1);
        // The 24 positions carry 20 bands: 0 to 11 on the left bank and 12 to 19 on right
        // positions 0 to 7. Right positions 8 to 10 rest, and the EQ's own channel is at position
        // 11, on the fader and on the rotary.
        for (int p = 0; p < 12; ++p)
        {
            EXPECT_EQ(fader(0, p), band(p)) << "left " << p;
        }
        for (int p = 0; p < 8; ++p)
        {
            EXPECT_EQ(fader(1, p), band(12 + p)) << "right " << p;
        }
        for (int p = 8; p < 11; ++p)
        {
            EXPECT_EQ(fader(1, p)->GetFaderState(CHANNEL_FADER), std::nullopt) << "right " << p << " rests";
        }
        EXPECT_EQ(fader(1, 11), geqChannel);
        EXPECT_EQ(Bank(1).GetRotaries()->GetBinding(11)->GetController(),
                  static_cast<cStripListenerRotaryInterface*>(mManager->GetSurfaceChannels()->GetChannel(INPUT_CHANNEL, 4)));
    }
    flip(Bytes({2, INPUT_CHANNEL, 4}));
    {
        cSyscallMessagesPollLocker pollLock;
        // Page 2 starts at band 8, so right position 7 holds band 8 + 12 + 7 = 27. The two pages
        // overlap on bands 8 to 19.
        EXPECT_EQ(fader(0, 0), band(8));
        EXPECT_EQ(fader(1, 7), band(27));
    }
    // Short or out of range: traced, and the page stays.
    flip(Bytes({1, INPUT_CHANNEL}));
    flip(Bytes({5, INPUT_CHANNEL, 4}));
    {
        cSyscallMessagesPollLocker pollLock;
        EXPECT_EQ(Bank(0).GetGEQPage(), 2);
        EXPECT_EQ(Bank(1).GetGEQPage(), 2);
    }
    flip(Bytes({0, INPUT_CHANNEL, 4}));
    cSyscallMessagesPollLocker pollLock;
    // With the page gone, the stored layout is back on the faders: input 0 at position 0.
    EXPECT_EQ(fader(0, 0), static_cast<cStripListenerFaderInterface*>(Bank(0).GetChannelStripControl(0)));
    EXPECT_EQ(Bank(0).GetChannelStripControl(0), mManager->GetSurfaceChannels()->GetChannel(INPUT_CHANNEL, 0));
}

TEST_F(cBankLoadedStripsTest, APEQRowPutsTheSelectedChannelsBandsOnTheRotaries)
{
    MakeWithStereoPairs({});
    cSyscallMessagesPollLocker pollLock;
    const auto rotary = [&](int position) { return Bank(0).GetRotaries()->GetBinding(UBYTE(position))->GetController(); };
    // Changes the row that is active now, so the new mode takes effect on the rotaries at once and
    // not when the row is next chosen.
    mManager->SetRotaryRow(Bank(0).GetRotaries()->GetActiveRotary(), nRotaryMode::PEQ_CONTROLS, {});
    EXPECT_EQ(rotary(3), static_cast<cStripListenerRotaryInterface*>(Bank(0).GetChannelStripControl(3)))
        << "no channel selected: the strips keep their rotaries";
    // The selection supplies the channel whose bands are to be shown. The row's mode was already
    // set, so selecting the channel is enough to move the twelve rotaries over to the bank's band
    // controls.
    Bank(0).SelectChannel({INPUT_CHANNEL, 2}, 0);
    for (int p = 0; p < 12; ++p)
    {
        EXPECT_EQ(rotary(p), static_cast<cStripListenerRotaryInterface*>(Bank(0).GetPEQBandControl(UBYTE(p)))) << p;
    }
    // Another mode gives the rotaries back to the strips, although the channel is still selected.
    mManager->SetRotaryRow(Bank(0).GetRotaries()->GetActiveRotary(), nRotaryMode::PAN_BALANCE, {});
    EXPECT_EQ(rotary(3), static_cast<cStripListenerRotaryInterface*>(Bank(0).GetChannelStripControl(3)));
}
// What each position's strip display shows and hears, the layer keys hearing the graphic EQ go on and
// off the faders, and the encoder-function keys and the banks following the active rotary row.
class cBankDisplaysTest : public cBankLoadedStripsTest
{
protected:
    void SetUp() override
    {
        // The base comes first, for the registry the displays are made on. They must exist before
        // the test calls Make, since Build passes the manager only the displays it finds then.
        cBankLoadedStripsTest::SetUp();
        cSyscallMessagesPollLocker pollLock;
        char name[48];
        // 24 displays numbered straight through both banks: the left bank has 0 to 11, the right
        // bank 12 to 23.
        for (int strip = 0; strip < 24; ++strip)
        {
            snprintf(name, sizeof(name), cDisplayADriver::kNameFormat, strip);
            mDisplays.push_back(std::make_unique<cDisplayADriver>(name));
        }
    }
    const cDisplayADriver::sShown& Display(int bank, int position) const
    {
        // Right position 3, for example, is display 12 * 1 + 3 = 15. The display itself says what
        // it shows, so the tests check the far end of the chain and not the bank's intention.
        return mDisplays[size_t(12 * bank + position)]->GetShown();
    }
    // The listed input pairs stereo, the rest mono, on the live channel list and banks, then the rebuild.
    void UseInputConfiguration(std::initializer_list<int> stereoPairs)
    {
        sInputConfigurationSettings input;
        for (int pair : stereoPairs)
        {
            input.mIsStereo[pair] = true;
        }
        {
            cSyscallMessagesPollLocker pollLock;
            // The channel list is told first, then the banks, and only then does the manager
            // rebuild, so the new strips and the stored keys are matched under the same stereo
            // pairs.
            mManager->GetSurfaceChannels()->UseEngine(sStripEngine("", sMixerConfigurationSettings(), input));
            for (UBYTE bank = 0; bank < mManager->GetNumberOfBankSwitchers(); ++bank)
            {
                mManager->GetBankSwitcher(bank)->SetInputConfiguration(input);
            }
            mManager->NewInputConfiguration();
        }
        DeliverAll();
    }
    void SendStrip(sChannelStripKey key, UWORD method, const QByteArray& data)
    {
        UWORD handle = kNoHandle;
        {
            cSyscallMessagesPollLocker pollLock;
            // The handle is looked up for each message because a rebuild replaces the strips. The
            // key must name a strip in the channel list, since the result is used unchecked. The
            // lock is released before the message is delivered.
            handle = mManager->GetSurfaceChannels()->GetChannel(key)->GetHandle();
        }
        Deliver(kLocalConnection, mListener->GetHandle(), handle, method, data);
    }
    void SendManager(UWORD method, const QByteArray& data, UWORD source = kNoHandle)
    {
        // Without a source the listener is the sender. A test that passes another object's handle
        // makes the message appear to come from there, which decides whether the manager sends the
        // value back to that object.
        Deliver(kLocalConnection, source == kNoHandle ? mListener->GetHandle() : source, mManager->GetHandle(), method,
                data);
    }
    cRecordingObject& FarEnd(const char* name)
    {
        for (const std::unique_ptr<cRecordingObject>& farEnd : mFarEnds)
        {
            if (std::string(farEnd->GetName()) == name)
            {
                return *farEnd;
            }
        }
        // The reference must refer to something, so a missing name is recorded as a failure and
        // the listener stands in. The test then runs on and reports instead of crashing.
        ADD_FAILURE() << "no far end " << name;
        return *mListener;
    }
    // The row each bank's rotaries and every one of their bindings show; -1 when they disagree.
    int RowShown()
    {
        cSyscallMessagesPollLocker pollLock;
        // Takes the left bank's row as the measure and compares both banks' rotaries and their 24
        // bindings with it. One binding left behind on an old row is enough for -1.
        const int row = Bank(0).GetRotaries()->GetActiveRotary();
        for (int bank = 0; bank < 2; ++bank)
        {
            for (UBYTE position = 0; position < 12; ++position)
            {
                if (Bank(bank).GetRotaries()->GetActiveRotary() != row ||
                    Bank(bank).GetRotaries()->GetBinding(position)->GetActiveRotary() != row)
                {
                    return -1;
                }
            }
        }
        return row;
    }
};

// Compares the two fields separately, so a failure tells whether the type or the number is wrong,
// and names the place with the given text.
void ExpectKey(const sChannelStripKey& shown, const sChannelStripKey& expected, const char* what)
{
    EXPECT_EQ(shown.mChannelStripType, expected.mChannelStripType) << what;
    EXPECT_EQ(shown.mChannelStripTypeNumber, expected.mChannelStripTypeNumber) << what;
}

TEST_F(cBankDisplaysTest, EachDisplayNamesWhatItsPositionShowsOverRebuildsAndASpill)
{
    MakeWithStereoPairs({});
    Send(Bank(0), tBank::CHANNEL_STRIP_SETTINGS_PARAMETER,
         Keys({{0, Key(INPUT_CHANNEL, 0)}, {1, Key(INPUT_CHANNEL, 1)}, {2, Key(DCA_CHANNEL, 2)},
               {3, Key(INPUT_CHANNEL, 5)}}));
    const sChannelStripKey none{};
    const std::vector<sChannelStripKey> stored = {{INPUT_CHANNEL, 0}, {INPUT_CHANNEL, 1}, {DCA_CHANNEL, 2},
                                                  {INPUT_CHANNEL, 5}};
    // Input 1 is the right side of pair 0, so position 1 goes empty. The other positions keep
    // their places, since the stored keys have not changed.
    const std::vector<sChannelStripKey> pairZeroStereo = {{INPUT_CHANNEL, 0}, none, {DCA_CHANNEL, 2},
                                                          {INPUT_CHANNEL, 5}};
    struct sStage
    {
        const char* mWhat;
        std::function<void()> mChange;
        std::vector<sChannelStripKey> mShown; // left positions 0..3
    };
    // The stages run in order on one surface, each on what the last one left. The spill is shorter
    // than the row, so position 3 goes empty; removing it brings back the layout with pair 0 still
    // stereo; the last stage shows that the stored keys survived the pending recall.
    const sStage stages[] = {
        {"loaded", [] {}, stored},
        {"pair 0 made stereo: its right side rests", [&] { UseInputConfiguration({0}); }, pairZeroStereo},
        {"spilt",
         [&] {
             cSyscallMessagesPollLocker pollLock;
             Bank(0).UseSpillConfig({{DCA_CHANNEL, 5}, {INPUT_CHANNEL, 4}, {INPUT_CHANNEL, 2}});
         },
         {{DCA_CHANNEL, 5}, {INPUT_CHANNEL, 4}, {INPUT_CHANNEL, 2}, none}},
        {"spill removed",
         [&] {
             cSyscallMessagesPollLocker pollLock;
             Bank(0).RemoveSpillConfig();
         },
         pairZeroStereo},
        {"a recall's mixer configuration, waiting for its inputs",
         [&] {
             cSyscallMessagesPollLocker pollLock;
             mManager->NewMixerConfiguration(true);
         },
         {none, none, none, none}},
        {"its input configuration, all mono", [&] { UseInputConfiguration({}); }, stored},
    };
    for (const sStage& stage : stages)
    {
        SCOPED_TRACE(stage.mWhat);
        // The changes take the lock themselves where they need it, so it is taken here only after
        // they have run and their messages have been delivered.
        stage.mChange();
        DeliverAll();
        cSyscallMessagesPollLocker pollLock;
        for (int p = 0; p < 4; ++p)
        {
            SCOPED_TRACE(p);
            ExpectKey(Display(0, p).mChannelStrip, stage.mShown[size_t(p)], "display");
            // The display hears the strip shown there now, never one a rebuild deleted.
            EXPECT_EQ(Bank(0).GetChannelListener(UBYTE(p))->GetController(),
                      static_cast<cStripListenerChannelInterface*>(Bank(0).GetChannelStripControl(UBYTE(p))));
        }
    }
}

TEST_F(cBankDisplaysTest, ADisplayHearsTheStripItShowsOnEveryBankAndNothingOnceItMovesOn)
{
    MakeWithStereoPairs({});
    const sChannelStripKey input0{INPUT_CHANNEL, 0};
    Send(Bank(0), tBank::CHANNEL_STRIP_SETTINGS_PARAMETER,
         Keys({{0, Key(INPUT_CHANNEL, 0)}, {1, Key(INPUT_CHANNEL, 1)}}));
    Send(Bank(1), tBank::CHANNEL_STRIP_SETTINGS_PARAMETER, Keys({{3, Key(INPUT_CHANNEL, 0)}}));
    // After a rebuild, so that the displays must hear the new strips.
    UseInputConfiguration({});
    // Only the strip is told of the peak. It has to reach both displays that show input 0, left 0
    // and right 3, and not the one that shows input 1.
    SendStrip(input0, cChannelStripControl::PEAK_LEFT, Bytes({1}));
    EXPECT_TRUE(Display(0, 0).mPeakLeft);
    EXPECT_TRUE(Display(1, 3).mPeakLeft) << "the same strip on the other bank";
    EXPECT_FALSE(Display(0, 1).mPeakLeft);

    // The selected mix goes to the manager and not to a strip, so it must appear on all the
    // displays checked, whatever channel they show.
    SendManager(cBankSwitcherManager::SELECTED_MIX_PARAMETER, Bytes({MONO_AUX_CHANNEL, 2, 2}));
    ExpectKey(Display(0, 0).mMixChannelStrip, {MONO_AUX_CHANNEL, 2}, "left 0");
    ExpectKey(Display(1, 3).mMixChannelStrip, {MONO_AUX_CHANNEL, 2}, "right 3");
    ExpectKey(Display(0, 1).mMixChannelStrip, {MONO_AUX_CHANNEL, 2}, "left 1");

    // Layer 1 has nothing at left position 0: its display rests and hears input 1 no more.
    Send(Bank(0), tBank::CURRENT_LAYER_PARAMETER, Bytes({1}));
    ExpectKey(Display(0, 0).mChannelStrip, {}, "left 0 on layer 1");
    // The peak was lit while the display showed input 0. Moving on must clear it, or an empty
    // position would go on showing another channel's peak.
    EXPECT_FALSE(Display(0, 0).mPeakLeft);
    // The strip still exists and is still shown on the right bank. The left display must have
    // stopped hearing it, so only right 3 lights.
    SendStrip(input0, cChannelStripControl::PEAK_RIGHT, Bytes({1}));
    EXPECT_TRUE(Display(1, 3).mPeakRight);
    EXPECT_FALSE(Display(0, 0).mPeakRight);
}

TEST_F(cBankDisplaysTest, AFlippedGEQShowsItsBandsOnTheDisplaysAndTheLayerKeysGoDarkUntilItEnds)
{
    MakeWithStereoPairs({});
    cRecordingObject& left = FarEnd("Control Surface Fader Bank 01 Radio Switch Manager");
    cRecordingObject& right = FarEnd("Control Surface Fader Bank 02 Radio Switch Manager");
    // The layer keys' all-off parameter, on the link from each bank's GEQ flag.
    constexpr UWORD kAllOff = 0x1002;
    // Drops what the layer keys were told when they were linked, so that the next thing found is
    // the result of the flip.
    TakeParameters(left);
    TakeParameters(right);
    Listen(*mManager, cBankSwitcherManager::FLIP_FADER_GEQ_PARAMETER);

    SendManager(cBankSwitcherManager::FLIP_FADER_GEQ_PARAMETER, Bytes({1, INPUT_CHANNEL, 4}));
    EXPECT_EQ(DataOf(TakeParameters(left), kAllOff), std::vector<QByteArray>{Bytes({1})});
    EXPECT_EQ(DataOf(TakeParameters(right), kAllOff), std::vector<QByteArray>{Bytes({1})});
    for (int p = 0; p < 12; ++p)
    {
        // Page 1 as on the faders: bands 0 to 11 on the left and 12 to 19 on the first eight
        // positions of the right. The last four right displays show no band, position 11 among
        // them, where the EQ's own channel is.
        EXPECT_EQ(Display(0, p).mGEQBand, p) << "left " << p;
        EXPECT_EQ(Display(0, p).mFaderValue, 128) << "a flat band sits at the centre";
        EXPECT_EQ(Display(1, p).mGEQBand, p < 8 ? 12 + p : kNoGEQBand) << "right " << p;
    }

    SendManager(cBankSwitcherManager::FLIP_FADER_GEQ_PARAMETER, Bytes({2, INPUT_CHANNEL, 4}));
    // The keys are told whether the EQ is on the faders, not which page it is on, so a change of
    // page sends them nothing.
    EXPECT_TRUE(DataOf(TakeParameters(left), kAllOff).empty()) << "another page: still on the faders";
    EXPECT_EQ(Display(0, 0).mGEQBand, 8);
    EXPECT_EQ(Display(1, 7).mGEQBand, 27);

    // A rebuild takes the graphic EQ off the faders: the keys light again and the page hears it.
    UseInputConfiguration({});
    EXPECT_EQ(DataOf(TakeParameters(left), kAllOff), std::vector<QByteArray>{Bytes({0})});
    EXPECT_EQ(DataOf(TakeParameters(right), kAllOff), std::vector<QByteArray>{Bytes({0})});
    const std::vector<QByteArray> flips = DataOf(TakeParameters(*mListener), cBankSwitcherManager::FLIP_FADER_GEQ_PARAMETER);
    // The two earlier flips may be in the list as well, so only the last entry is compared. It
    // must exist before back() may be called.
    ASSERT_FALSE(flips.empty());
    EXPECT_EQ(flips.back(), Bytes({0}));
    for (int p = 0; p < 12; ++p)
    {
        EXPECT_EQ(Display(0, p).mGEQBand, kNoGEQBand) << p;
    }
}

TEST_F(cBankDisplaysTest, TheActiveRotaryRowReachesTheEncoderKeysAndEveryBankShowsIt)
{
    MakeWithStereoPairs({});
    cRecordingObject& keys = FarEnd(cBankSwitcherManager::kEncoderFunctionSwitchManagerName);
    EXPECT_EQ(DataOf(TakeParameters(keys), PARAMETER_BASE), std::vector<QByteArray>{Bytes({0})})
        << "the stored row, once linked";
    Send(Bank(0), tBank::CHANNEL_STRIP_SETTINGS_PARAMETER, Keys({{0, Key(INPUT_CHANNEL, 0)}}));
    // With an aux selected the input offers its send to the fader.
    SendManager(cBankSwitcherManager::SELECTED_MIX_PARAMETER, Bytes({MONO_AUX_CHANNEL, 0, 0}));
    // Sending under this handle makes the row appear to come from the encoder keys themselves.
    const UWORD keysHandle = keys.GetHandle();
    struct sStep
    {
        const char* mWhat;
        std::function<void()> mChange;
        int mRow;
        std::vector<QByteArray> mToKeys;
        eFaderType mFader; // what left position 0's fader shows
        nChannelLCD::eChannelRotaryType mRotary; // what left position 0's display shows beside its rotary
    };
    // The steps run in order and start from row 0. The aux stays selected throughout, and its
    // sends are on the fader unless the active row already has them on the rotaries, as row 2
    // does. A row restored by a status is told to the keys; one the keys chose is not sent back to
    // them.
    const sStep steps[] = {
        {"a restored status names sends on the rotaries: the faders leave the sends", [&] { SetManagerByte(29, 2); },
         2, {Bytes({2})}, CHANNEL_FADER, nChannelLCD::ROTARY_TYPE_SEND},
        {"the keys choose the level row: not sent back, and the sends return to the faders",
         [&] { SendManager(cBankSwitcherManager::ACTIVE_ROTARY_FUNCTION_PARAMETER, Bytes({5}), keysHandle); }, 5, {},
         SENDS_ON_FADER, nChannelLCD::ROTARY_TYPE_LEVEL},
        {"a status with the same row publishes nothing", [&] { SetManagerByte(29, 5); }, 5, {}, SENDS_ON_FADER,
         nChannelLCD::ROTARY_TYPE_LEVEL},
        {"the keys choose sends on the rotaries again",
         [&] { SendManager(cBankSwitcherManager::ACTIVE_ROTARY_FUNCTION_PARAMETER, Bytes({2}), keysHandle); }, 2, {},
         CHANNEL_FADER, nChannelLCD::ROTARY_TYPE_SEND},
    };
    for (const sStep& step : steps)
    {
        SCOPED_TRACE(step.mWhat);
        step.mChange();
        EXPECT_EQ(DataOf(TakeParameters(keys), PARAMETER_BASE), step.mToKeys);
        // Called before the lock below, since RowShown takes the lock itself.
        EXPECT_EQ(RowShown(), step.mRow);
        cSyscallMessagesPollLocker pollLock;
        EXPECT_EQ(mManager->GetActiveRotaryFunction(), step.mRow);
        const cStripListenerFader* fader = Bank(0).GetFader()->GetBinding(0);
        EXPECT_TRUE(fader->HasActiveFader());
        EXPECT_EQ(fader->GetActiveFaderType(), step.mFader);
        EXPECT_EQ(Display(0, 0).mRotaryType, step.mRotary);
    }
    Subscribe(*mManager, kLocalConnection, mListener->GetHandle(), cBankSwitcherManager::ACTIVE_ROTARY_FUNCTION_PARAMETER,
              cBankSwitcherManager::ACTIVE_ROTARY_FUNCTION_PARAMETER, true);
    EXPECT_EQ(DataOf(TakeParameters(*mListener), cBankSwitcherManager::ACTIVE_ROTARY_FUNCTION_PARAMETER),
              std::vector<QByteArray>{Bytes({2})})
        << "a new subscriber hears the row";
}

TEST_F(cBankDisplaysTest, ShortOrOutOfRangeRowsAreTracedAndAGEQFlagFromOutsideIsIgnored)
{
    MakeWithStereoPairs({});
    // Starts from row 3 so that a refused row can be told from a fall back to 0. What this change
    // sent to the keys is dropped before the cases begin.
    SetManagerByte(29, 3);
    cRecordingObject& keys = FarEnd(cBankSwitcherManager::kEncoderFunctionSwitchManagerName);
    cRecordingObject& radio = FarEnd("Control Surface Fader Bank 01 Radio Switch Manager");
    TakeParameters(keys);
    TakeParameters(radio);
    Listen(Bank(0), tBank::GEQ_ON_FADERS_PARAMETER);
    constexpr UWORD kRow = cBankSwitcherManager::ACTIVE_ROTARY_FUNCTION_PARAMETER;
    struct sCase
    {
        const char* mWhat;
        std::function<void()> mSend;
        const char* mTrace; // null: ignored without a trace
    };
    // Rows run from 0 to 5, so 6 is the first one refused. The refusal holds for the row parameter
    // and for a whole status alike. The GEQ flag belongs to the bank, and a message that tries to
    // set it has no effect.
    const sCase cases[] = {
        {"an empty row", [&] { SendManager(kRow, QByteArray()); }, "Short message 0x1009"},
        {"row 6", [&] { SendManager(kRow, Bytes({6})); }, "Unknown active rotary function 6"},
        {"row 255", [&] { SendManager(kRow, Bytes({255})); }, "Unknown active rotary function 255"},
        {"a status naming row 6", [&] { SetManagerByte(29, 6); }, "Unknown active rotary function"},
        {"the GEQ flag set from outside", [&] { Send(Bank(0), tBank::GEQ_ON_FADERS_PARAMETER, Bytes({1})); },
         nullptr},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mWhat);
        const std::string errors = CaptureErrors([&] { c.mSend(); });
        if (c.mTrace != nullptr)
        {
            EXPECT_TRUE(Contains(errors, c.mTrace)) << errors;
        }
        // After each case the keys, the layer switches and the flag's subscriber must have heard
        // nothing, and the row and the page must be as they were.
        EXPECT_TRUE(TakeParameters(keys).empty());
        EXPECT_TRUE(TakeParameters(radio).empty());
        EXPECT_TRUE(DataOf(TakeParameters(*mListener), tBank::GEQ_ON_FADERS_PARAMETER).empty());
        EXPECT_EQ(RowShown(), 3);
        EXPECT_EQ(mManager->GetActiveRotaryFunction(), 3);
        EXPECT_EQ(Bank(0).GetGEQPage(), 0);
    }
}

TEST_F(cBankDisplaysTest, TheCustomRotaryRowsAnswerANewSubscriberAndTakeAScreensDefinition)
{
    MakeWithStereoPairs({});
    constexpr UWORD kFirst = cBankSwitcherManager::CUSTOM_ROTARY_PARAMETER;
    // A screen's custom rotary 4 (row 4): a send level to aux 2.
    SendManager(UWORD(kFirst + 1), Bytes({nRotaryMode::SEND_LEVEL, MONO_AUX_CHANNEL, 2, 0}));
    {
        cSyscallMessagesPollLocker pollLock;
        EXPECT_EQ(mManager->GetRotaryMode(4), nRotaryMode::SEND_LEVEL);
        EXPECT_EQ(mManager->GetRotaryTarget(4).mChannelStripType, MONO_AUX_CHANNEL);
        EXPECT_EQ(mManager->GetRotaryTarget(4).mChannelStripTypeNumber, 2);
    }
    // Subscribes after the change and asks for the present value, so the answer shows what was
    // stored and not merely a message passed on.
    Subscribe(*mManager, kLocalConnection, mListener->GetHandle(), UWORD(kFirst + 1), UWORD(kFirst + 1), true);
    EXPECT_EQ(DataOf(TakeParameters(*mListener), UWORD(kFirst + 1)),
              std::vector<QByteArray>{Bytes({nRotaryMode::SEND_LEVEL, MONO_AUX_CHANNEL, 2, 0})})
        << "a new subscriber hears the row";
    // The option value is kept with the row: a direct out's comes back whole.
    SendManager(UWORD(kFirst + 2), Bytes({nRotaryMode::DIRECT_OUT, NO_CHANNEL, 0, 7}));
    Subscribe(*mManager, kLocalConnection, mListener->GetHandle(), UWORD(kFirst + 2), UWORD(kFirst + 2), true);
    EXPECT_EQ(DataOf(TakeParameters(*mListener), UWORD(kFirst + 2)),
              std::vector<QByteArray>{Bytes({nRotaryMode::DIRECT_OUT, NO_CHANNEL, 0, 7})});

    struct sCase
    {
        const char* mWhat;
        QByteArray mBytes;
        const char* mTrace;
    };
    // A message one byte short, a mode that is not known and a target type that is not known. Each
    // differs from the send level stored above, so a definition that slipped through would show in
    // the mode read after it.
    const sCase cases[] = {
        {"three bytes", Bytes({nRotaryMode::NONE, NO_CHANNEL, 0}), "Short message"},
        {"mode 13", Bytes({13, NO_CHANNEL, 0, 0}), "custom rotary mode 13"},
        {"target type 200", Bytes({nRotaryMode::NONE, 200, 0, 0}), "target type 200"},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mWhat);
        const std::string errors = CaptureErrors([&] { SendManager(UWORD(kFirst + 1), c.mBytes); });
        EXPECT_TRUE(Contains(errors, c.mTrace)) << errors;
        cSyscallMessagesPollLocker pollLock;
        EXPECT_EQ(mManager->GetRotaryMode(4), nRotaryMode::SEND_LEVEL);
    }
}
} // namespace
