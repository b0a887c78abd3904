// The GPIO unit manager through the real registry and system builder, with
// the real factories and storage in a temporary folder: ports as soft keys
// (their settings, the controls the factory makes for them, the LEDs they
// light), the validity of a setting in the current configuration, the status
// both ways with the recall and update filters and change tracking, and the
// settings kept across a restart.
#include "Common/Qt/NonVolatileStorageManager.h"
#include "Common/SoftControls/GPIOUnitManager.h"
#include "Common/SoftControls/IPCtlrSoftControlFactory.h"
#include "Common/SoftControls/MuteSoftControl.h"
#include "Common/SoftControls/StaticLEDSoftControl.h"
#include "Common/SoftControls/UnusedSoftControl.h"
#include "Common/SoftSettings/ChannelBasedSoftSetting.h"
#include "Common/SoftSettings/IPCtlrLayerSoftSetting.h"
#include "Common/SoftSettings/IPCtlrSoftSettingFactory.h"
#include "Common/SoftSettings/LEDOnlySoftSetting.h"
#include "Common/SoftSettings/SelSoftSetting.h"
#include "Common/SoftSettings/SendLevelSoftSetting.h"
#include "Common/SoftSettings/TapTempoSoftSetting.h"
#include "Common/SoftSettings/UnusedSoftSetting.h"
#include "tests/Common/SoftControls/SoftControlsTestSupport.h"

#include <QFile>
#include <QTemporaryDir>

#include <typeinfo>

using namespace nSoftControlTest;

namespace
{
// Puts one GPIO unit manager between a sender, which gives it messages, and a watcher, which
// subscribes to its state and setting parameters. Settings reach the manager by message or by
// direct call and are stored at once, while the control for a port is replaced at a later tick. A
// test therefore delivers messages before it looks at the watcher, and ticks before it looks at a
// control. Settings and whole status records are compared as packed bytes. The storage lies in a
// temporary folder that outlives the manager, so a manager can be stopped and made again on the
// same data.
typedef cGPIOUnitManager G;
constexpr qint64 kStorageSize = 8192;
// Slots number the inputs 0 to 7 and the outputs 8 to 15, so output port 1 is slot 9. The
// settings, the filter flags and the change record all use this index.
constexpr UWORD kSlots = G::kNumberOfSlots;

QByteArray Packed(const cSoftSetting& setting)
{
    // The setting packs itself, so the bytes are the ones a real message would carry. They are
    // copied out because the message's buffer ends with this function.
    cJVNetMessage message;
    setting.SetLengthAndPackMessage(message);
    return QByteArray(reinterpret_cast<const char*>(message.GetDataBuffer()), message.GetLength());
}

const std::type_info& TypeOf(const cSoftControl* control)
{
    // Dereferencing gives the type of the actual object, and the match is exact: a class derived
    // from the expected one would not compare equal. A null pointer makes typeid throw.
    return typeid(*control);
}

// A status record of sixteen settings, inputs then outputs.
QByteArray Status(const std::vector<const cSoftSetting*>& settings, UBYTE version = 1)
{
    // One version byte leads the record and the settings follow back to back, with no count or
    // length added here. Passing another version builds a record that the manager must refuse.
    QByteArray record(1, char(version));
    for (const cSoftSetting* setting : settings)
    {
        record += Packed(*setting);
    }
    return record;
}

class cGPIOUnitManagerTest : public cSoftControlTest
{
protected:
    // Opens the storage and creates the objects that keys will link to, but makes no manager. Each
    // test calls MakeManager itself, after hiding any channels it wants hidden from the start.
    void SetUp() override
    {
        cSoftControlTest::SetUp();
        ASSERT_TRUE(mFolder.isValid());
        OpenStorage();
        mWatcher = &Engine("Test GPIO Watcher", 0x30);
        mSender = &Engine("Test GPIO Sender", 0x30);
        // What the channel keys of the tests link to.
        mInputMixer = &Engine("Input Mixer");
        Engine("FX Return Mixer");
        Engine("FX Global Tap Tempo");
        for (UWORD slot = 0; slot < kSlots; ++slot)
        {
            // The channel differs in each of the sixteen mutes, so a setting that lands in the
            // wrong slot is noticed. The colours repeat in threes: slots 0, 1, 2 and 3 get 1, 2, 3
            // and 1.
            mMutes.emplace_back(nSoftKey::MUTE_FUNCTION, Key(1, slot), eRGBLEDColours(1 + slot % 3));
        }
    }
    void TearDown() override
    {
        // The manager goes first, since it was given the storage by reference and is registered as
        // a listener with the helpers.
        mManager.reset();
        mStorage.reset();
        cSoftControlTest::TearDown();
    }

    void OpenStorage()
    {
        // The path is the same on each call, so opening again finds what an earlier manager
        // stored.
        mStorage = std::make_unique<cNonVolatileStorageManager>(mFolder.filePath("SRAM"), kStorageSize, false, true);
    }
    void MakeManager(UWORD index = 0)
    {
        mManager = std::make_unique<G>("Surface GPIO Manager 1", "Surface", GPIO_UNIT, index, true, *mStorage,
                                       G::kNumberOfParameters, mHelpers.get(), &mControlFactory, &mSettingFactory,
                                       mRecall, mUpdate);
        // Runs from the first input state to the last output setting in one go, which relies on
        // the state methods being numbered below the setting methods. The watcher receives each
        // one under the manager's own method number, so tests can look it up with the same
        // constant.
        for (UWORD method = G::M_INPUT_STATE; method < G::M_INPUT_SETTING + kSlots; ++method)
        {
            mManager->AddObjectToInformList(kLocalConnection, mWatcher->GetHandle(), method, method, 0, 0, false);
        }
        MakeLinks();
        // Drops what construction and linking sent, so that a test sees just the effects of its
        // own actions.
        mWatcher->mReceived.clear();
    }
    // The manager stopped and made again on the same storage file, as after a restart.
    void Restart()
    {
        // The manager must be gone before its storage, and the storage closed before the same path
        // is opened again. MakeManager then subscribes the watcher anew, as the old subscriptions
        // belonged to the old manager.
        mManager.reset();
        mStorage.reset();
        OpenStorage();
        MakeManager();
    }

    void Send(UWORD method, const QByteArray& data)
    {
        // Not from the watcher: what is passed on never goes back to its sender.
        mSender->Send(kLocalConnection, mManager->GetHandle(), method, data);
        // Delivery is finished before returning, so replies and passed-on messages can be checked
        // straight after Send.
        DeliverAll();
    }
    // Ticks until the dirty controls are rebuilt and their links made.
    void Tick()
    {
        for (int i = 0; i < 4; ++i)
        {
            // The dirty flag is not looked at here; tests that care about it check it before and
            // after.
            mManager->ActionTick();
            MakeLinks();
        }
    }
    std::vector<const cSoftSetting*> MutesStatus() const
    {
        // The pointers lead into mMutes, which is filled in SetUp and must not grow while such a
        // list is in use.
        std::vector<const cSoftSetting*> settings;
        for (const cChannelBasedSoftSetting& mute : mMutes)
        {
            settings.push_back(&mute);
        }
        return settings;
    }
    std::vector<const cSoftSetting*> CurrentStatus() const
    {
        // These point at the manager's own settings. To remember a state, pack the list with
        // Status before the manager changes again.
        std::vector<const cSoftSetting*> settings;
        for (const auto& setting : mManager->GetSettings())
        {
            settings.push_back(setting.get());
        }
        return settings;
    }
    // The methods 21 to 36 that told their subscriber a setting.
    std::vector<UWORD> SettingsInformed() const
    {
        std::vector<UWORD> methods;
        // Order and repeats are kept, so a port told twice appears twice and fails a comparison
        // with the expected list.
        for (const sReceivedMessage& received : mWatcher->mReceived)
        {
            if (received.mMethod >= G::M_INPUT_SETTING && received.mMethod < G::M_INPUT_SETTING + kSlots)
            {
                methods.push_back(received.mMethod);
            }
        }
        return methods;
    }

    // Declared before the storage so that it is destroyed after it: the folder is deleted with
    // this object.
    QTemporaryDir mFolder;
    std::unique_ptr<cNonVolatileStorageManager> mStorage;
    cIPCtlrSoftControlFactory mControlFactory;
    cIPCtlrSurfaceSoftSettingFactory mSettingFactory;
    // The manager refers to these two filters and does not copy them, so a test can set flags
    // after the manager is made. The flags are indexed by slot.
    sGPIOControllerSceneSafeRecallFilter mRecall;
    sGPIOControllerSceneSafeRecallFilter mUpdate;
    cFakeEngineObject* mWatcher = nullptr;
    cFakeEngineObject* mSender = nullptr;
    cFakeEngineObject* mInputMixer = nullptr;
    std::vector<cChannelBasedSoftSetting> mMutes;
    // Declared last, so it is destroyed first even if TearDown did not reset it.
    std::unique_ptr<G> mManager;
};

// ================================================================ ports as soft keys

TEST_F(cGPIOUnitManagerTest, FreshStorageGivesUnusedPortsWithControlsNamedAfterThePrefix)
{
    MakeManager(4);
    // The index counts from zero and the display from one, so index 4 shows as 5. The port numbers
    // in the control names further down are not shifted: port 2 stays 2.
    EXPECT_STREQ(mManager->GetDisplayPrefix(), "Surface GPIO - 5");
    EXPECT_EQ(mManager->GetManagerType(), GPIO_UNIT);
    EXPECT_EQ(mHelpers->GetNumberOfListeners(), 1u);
    for (UWORD port = 0; port < G::kNumberOfPorts; ++port)
    {
        EXPECT_EQ(mManager->GetInputSetting(port)->GetFunction(), nSoftKey::NO_FUNCTION);
        EXPECT_EQ(mManager->GetOutputSetting(port)->GetFunction(), nSoftKey::NO_FUNCTION);
        ASSERT_NE(mManager->GetInputControl(port), nullptr);
        ASSERT_NE(mManager->GetOutputControl(port), nullptr);
        EXPECT_FALSE(mManager->GetInputControl(port)->IsLED());
        EXPECT_TRUE(mManager->GetOutputControl(port)->IsLED());
        EXPECT_EQ(mManager->GetOutputControl(port)->GetControlIndex(), port);
    }
    EXPECT_STREQ(mManager->GetInputControl(2)->GetName(), "Surface GPIO - 5 Soft Switch Control 2 : Function ID 0");
    EXPECT_STREQ(mManager->GetOutputControl(7)->GetName(), "Surface GPIO - 5 Soft LED Control 7 : Function ID 0");
    mManager.reset();
    // The manager must take itself off the helpers' list when destroyed, or a later configuration
    // change would call a dead listener.
    EXPECT_EQ(mHelpers->GetNumberOfListeners(), 0u);
}

TEST_F(cGPIOUnitManagerTest, APortSettingIsStoredPassedOnAndItsControlRebuiltAtTheNextTick)
{
    cFakeEngineObject& mixer = *mInputMixer;
    MakeManager();
    const cChannelBasedSoftSetting mute(nSoftKey::MUTE_FUNCTION, Key(1, 2), RGB_LED_RED);

    Send(G::M_INPUT_SETTING + 2, Packed(mute));
    EXPECT_TRUE(*mManager->GetInputSetting(2) == mute);
    EXPECT_EQ(mWatcher->Sent(G::M_INPUT_SETTING + 2), (std::vector<QByteArray>{Packed(mute)}));
    // The change is recorded although this test has not switched tracking on.
    EXPECT_TRUE(mManager->GetChangeRecord().IsSet(2));
    EXPECT_TRUE(mManager->GetControlsDirty());
    // The old control stays until the tick.
    EXPECT_EQ(TypeOf(mManager->GetInputControl(2)), typeid(cUnusedSoftControl));
    Tick();
    EXPECT_FALSE(mManager->GetControlsDirty());
    ASSERT_EQ(TypeOf(mManager->GetInputControl(2)), typeid(cMuteSoftControl));
    // The count shows that the new control was not just created but also linked to the mute
    // parameter of its channel.
    EXPECT_EQ(mixer.GetNumberOfInformListItems(mHelpers->GetMuteParameter(Key(1, 2))), 1);

    // The unit's switch reaches the control and is passed on.
    Send(G::M_INPUT_STATE + 2, Bytes({1}));
    EXPECT_TRUE(mManager->GetInputControl(2)->GetSwitchState());
    EXPECT_EQ(mWatcher->Sent(G::M_INPUT_STATE + 2), (std::vector<QByteArray>{Bytes({1})}));
}

TEST_F(cGPIOUnitManagerTest, ShortPortMessagesAreRefusedAndChangeNothing)
{
    MakeManager();
    const cChannelBasedSoftSetting mute(nSoftKey::MUTE_FUNCTION, Key(1, 2), RGB_LED_RED);
    mManager->NewSoftLEDSetting(mute, 3);
    // Clears the dirty flag raised by the setup, so that the checks below can tell whether a
    // refused message raised it again.
    Tick();
    mWatcher->mReceived.clear();
    const QByteArray cut = Packed(mute).left(4);

    // A setting cut to four bytes, an empty setting and an empty switch state must each leave the
    // stored value alone and pass nothing on.
    Send(G::M_OUTPUT_SETTING + 3, cut);
    Send(G::M_OUTPUT_SETTING + 3, QByteArray());
    Send(G::M_INPUT_STATE + 0, QByteArray());
    EXPECT_TRUE(*mManager->GetOutputSetting(3) == mute);
    EXPECT_FALSE(mManager->GetControlsDirty());
    EXPECT_TRUE(mWatcher->mReceived.empty());
    EXPECT_FALSE(mManager->GetInputControl(0)->GetSwitchState());
    // Ports beyond the eight are ignored.
    mManager->NewSoftSwitchSetting(mute, 8);
    // Ports run from 0 to 7, so 8 is the first one out of range. Input port 8 used as a slot would
    // be output 0, which is why the port has to be checked before it becomes a slot.
    mManager->SetLEDState(8, RGB_LED_RED);
    DeliverAll();
    EXPECT_FALSE(mManager->GetControlsDirty());
    EXPECT_TRUE(mWatcher->mReceived.empty());
}

TEST_F(cGPIOUnitManagerTest, AnOutputLightsItsStateParameterAndTellsANewSubscriberItsColour)
{
    MakeManager();
    mManager->NewSoftLEDSetting(cLEDOnlySoftSetting(nSoftKey::STATIC_LED_FUNCTION, RGB_LED_BLUE), 1);
    Tick();
    ASSERT_EQ(TypeOf(mManager->GetOutputControl(1)), typeid(cStaticLEDSoftControl));
    // Lighting happens as part of the rebuild: the new control sets its LED and the manager passes
    // the colour on once.
    EXPECT_EQ(mWatcher->Sent(G::M_OUTPUT_STATE + 1), (std::vector<QByteArray>{Bytes({RGB_LED_BLUE})}));

    // The three subscriptions arrive under methods of their own, 0x1001 to 0x1003, so each first
    // value can be told from the others.
    cFakeEngineObject& late = Engine("Test GPIO Late Subscriber", 0x30);
    // Subscriptions with their current value.
    mManager->AddObjectToInformList(kLocalConnection, late.GetHandle(), 0x1001, G::M_OUTPUT_STATE + 1, 0, 1, false);
    mManager->AddObjectToInformList(kLocalConnection, late.GetHandle(), 0x1002, G::M_OUTPUT_STATE + 2, 0, 1, false);
    mManager->AddObjectToInformList(kLocalConnection, late.GetHandle(), 0x1003, G::M_OUTPUT_SETTING + 1, 0, 1,
                                    false);
    DeliverAll();
    EXPECT_EQ(late.Sent(0x1001), (std::vector<QByteArray>{Bytes({RGB_LED_BLUE})}));
    // Output 2 still has its unused control and reports 0, so a new subscriber gets an answer for
    // a dark LED too.
    EXPECT_EQ(late.Sent(0x1002), (std::vector<QByteArray>{Bytes({0})}));
    EXPECT_EQ(late.Sent(0x1003), (std::vector<QByteArray>{Packed(*mManager->GetOutputSetting(1))}));

    // Replacing the control switches its LED off.
    mManager->NewSoftLEDSetting(cUnusedSoftSetting(), 1);
    Tick();
    // The watcher still holds the earlier blue message, so it is the last entry that shows the LED
    // going dark.
    EXPECT_EQ(mWatcher->Sent(G::M_OUTPUT_STATE + 1).back(), Bytes({0}));
}

// ================================================================ validity

TEST_F(cGPIOUnitManagerTest, SettingsTheConfigurationHidesGetThePlaceholderControl)
{
    // Hidden before the manager exists, so the first validity check already sees this
    // configuration.
    mHelpers->OnFXShortSend(0, false);
    MakeManager();
    std::unique_ptr<cSoftSetting> usb(mSettingFactory.CreateBlankSoftSetting(nSoftKey::USB_MEDIA_TRANSPORT_FUNCTION));
    const cSelSoftSetting sel(Key(1, 0), true, false, RGB_LED_GREEN);
    const cIPCtlrLayerSoftSetting layer(nSoftKey::LAYER_CHANGE_FUNCTION, 1, RGB_LED_GREEN);
    const cChannelBasedSoftSetting shownMute(nSoftKey::MUTE_FUNCTION, Key(1, 0), RGB_LED_RED);
    const cChannelBasedSoftSetting missingMute(nSoftKey::MUTE_FUNCTION, Key(1, 200), RGB_LED_RED);
    const cSendLevelSoftSetting toHiddenSend(nSoftKey::SEND_LEVEL_UP_FUNCTION, Key(1, 0), Key(6, 0), 0, 100, RGB_LED_RED);
    const cSendLevelSoftSetting toAux(nSoftKey::SEND_LEVEL_UP_FUNCTION, Key(1, 0), Key(4, 0), 0, 100, RGB_LED_RED);
    const cTapTempoSoftSetting tap(true, 0, true, RGB_LED_RED);
    // The select key and the valid mute share channel Key(1, 0), so it is the function that is
    // refused there, not the channel. The two send keys differ in their target alone: Key(6, 0) is
    // the hidden send and Key(4, 0) is available. Key(1, 200) fails on the channel itself.
    const struct
    {
        const cSoftSetting* mSetting;
        bool mValid;
    } cases[] = {
        {&sel, false},       {&layer, false}, {usb.get(), false},     {&shownMute, true},
        {&missingMute, false}, {&toHiddenSend, false}, {&toAux, true}, {&tap, true},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.mSetting->GetFunction());
        EXPECT_EQ(mManager->SoftSettingChannelsAreValid(*test.mSetting), test.mValid);
        // All cases go through input 5 in turn, so valid and invalid settings also replace one
        // another on the same port.
        mManager->NewSoftSwitchSetting(*test.mSetting, 5);
        Tick();
        EXPECT_EQ(mManager->GetInputValid(5), test.mValid);
        // The placeholder carries a setting of its own with no function, so the control and the
        // stored setting disagree for an invalid case.
        EXPECT_EQ(mManager->GetInputControl(5)->GetSetting()->GetFunction(),
                  test.mValid ? test.mSetting->GetFunction() : nSoftKey::NO_FUNCTION);
        // The setting itself is kept whatever the control.
        EXPECT_TRUE(*mManager->GetInputSetting(5) == *test.mSetting);
    }
}

TEST_F(cGPIOUnitManagerTest, AnFXReturnKeyGetsItsControlOnceTheReturnIsShownAndLosesItWhenHidden)
{
    mHelpers->OnFXShortReturn(0, false);
    MakeManager();
    const cChannelBasedSoftSetting returnMute(nSoftKey::MUTE_FUNCTION, Key(11, 0), RGB_LED_RED);
    mManager->NewSoftLEDSetting(returnMute, 6);
    Tick();
    EXPECT_FALSE(mManager->GetOutputValid(6));
    EXPECT_EQ(TypeOf(mManager->GetOutputControl(6)), typeid(cUnusedSoftControl));

    // No setting is sent here. The helpers tell the manager, which marks its controls dirty and
    // judges the stored setting afresh at the next tick.
    mHelpers->OnFXShortReturn(0, true);
    EXPECT_TRUE(mManager->GetControlsDirty());
    Tick();
    EXPECT_TRUE(mManager->GetOutputValid(6));
    EXPECT_EQ(TypeOf(mManager->GetOutputControl(6)), typeid(cMuteSoftControl));
    // Other ports were not touched.
    EXPECT_EQ(TypeOf(mManager->GetOutputControl(5)), typeid(cUnusedSoftControl));

    // The way back has to work as well: a mute control that is already linked is replaced by the
    // placeholder.
    mHelpers->OnFXShortReturn(0, false);
    Tick();
    EXPECT_EQ(TypeOf(mManager->GetOutputControl(6)), typeid(cUnusedSoftControl));
}

TEST_F(cGPIOUnitManagerTest, AConfigurationChangeRebuildsOnlyTheControlsThatDependOnIt)
{
    char groupOwner[cSoftControlAssignmentHelpersBase::kNameLength];
    mHelpers->GetMuteNetObjectName(groupOwner, Key(2, 0));
    // The mutes of Key(2, 0) may belong to an object other than the input mixer. It is created
    // only when the name differs, so that the input mixer is not made twice.
    if (QByteArray(groupOwner) != QByteArray(mInputMixer->GetName()))
    {
        Engine(groupOwner);
    }
    MakeManager();
    mManager->NewSoftSwitchSetting(cChannelBasedSoftSetting(nSoftKey::MUTE_FUNCTION, Key(1, 0), RGB_LED_RED), 0);
    mManager->NewSoftSwitchSetting(cChannelBasedSoftSetting(nSoftKey::MUTE_FUNCTION, Key(2, 0), RGB_LED_RED), 1);
    Tick();
    // A pressed switch marks each control: a rebuilt one starts released.
    const auto pressAll = [this] {
        // Port 2 was given no setting and serves as a control that neither change should rebuild.
        for (UWORD port = 0; port < 3; ++port)
        {
            mManager->GetInputControl(port)->SwitchStateChanged(true);
        }
        DeliverAll();
    };
    // True while the port still has the control that was pressed, since a replacement has not seen
    // the press.
    const auto kept = [this](UWORD port) { return mManager->GetInputControl(port)->GetSwitchState(); };

    pressAll();
    // Of the three ports, this change concerns just the key on Key(2, 0), while the input change
    // further down concerns just the one on Key(1, 0).
    mManager->MixerConfigurationChanging();
    EXPECT_TRUE(mManager->GetControlsDirty());
    Tick();
    EXPECT_TRUE(kept(0));
    EXPECT_FALSE(kept(1));
    EXPECT_TRUE(kept(2));
    EXPECT_EQ(TypeOf(mManager->GetInputControl(1)), typeid(cMuteSoftControl));

    // Pressed again because port 1's new control is released and would otherwise look rebuilt in
    // the second half too.
    pressAll();
    mManager->InputConfigurationChanging();
    Tick();
    EXPECT_FALSE(kept(0));
    EXPECT_TRUE(kept(1));
    EXPECT_TRUE(kept(2));
}

// ================================================================ status

TEST_F(cGPIOUnitManagerTest, StatusIsTheVersionAndTheSixteenPackedSettings)
{
    MakeManager();
    mManager->NewSoftSwitchSetting(mMutes[0], 0);
    mManager->NewSoftLEDSetting(cLEDOnlySoftSetting(nSoftKey::STATIC_LED_FUNCTION, RGB_LED_BLUE), 7);
    Send(M_ALL_GET_CURRENT_STORE, QByteArray());
    const std::vector<QByteArray> replies = mSender->Sent(M_REPLY_OK);
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(replies[0], Status(CurrentStatus()));
    // Spells out the start of the record by hand, version 1 and then input 0, so the layout is not
    // checked through the Status helper alone.
    EXPECT_EQ(replies[0].left(1 + Packed(mMutes[0]).size()), QByteArray(1, char(1)) + Packed(mMutes[0]));
}

TEST_F(cGPIOUnitManagerTest, SetStatusStoresEveryDifferingPortWhateverTheFiltersAndInformsOnce)
{
    MakeManager();
    for (UWORD slot = 0; slot < kSlots; ++slot)
    {
        // With both filters set for all the slots, a filter consulted by mistake would leave its
        // ports unchanged.
        mRecall.mFlags[slot] = true;
        mUpdate.mFlags[slot] = true;
    }
    // Input 4 already holds what the status brings, so it must be skipped: fifteen ports are told,
    // not sixteen.
    mManager->NewSoftSwitchSetting(mMutes[4], 4);
    mWatcher->mReceived.clear();

    Send(M_ALL_SET_CURRENT_STORE, Status(MutesStatus()));
    std::vector<UWORD> expected;
    for (UWORD slot = 0; slot < kSlots; ++slot)
    {
        EXPECT_TRUE(*mManager->GetSettings()[slot] == mMutes[slot]) << slot;
        if (slot != 4)
        {
            expected.push_back(UWORD(G::M_INPUT_SETTING + slot));
        }
    }
    EXPECT_EQ(SettingsInformed(), expected);
    // Output port 2 is slot 8 + 2, so it gets the mute with index 10.
    EXPECT_EQ(mWatcher->Sent(G::M_OUTPUT_SETTING + 2), (std::vector<QByteArray>{Packed(mMutes[10])}));

    // The same status again changes and tells nothing.
    mWatcher->mReceived.clear();
    Send(M_ALL_SET_CURRENT_STORE, Status(MutesStatus()));
    EXPECT_TRUE(SettingsInformed().empty());
}

TEST_F(cGPIOUnitManagerTest, SceneRecallLeavesThePortsOfTheRecallFilterAlone)
{
    MakeManager();
    mRecall.mFlags[2] = true;                      // input 3
    // This is slot 8, the first output. It must still be overwritten, unlike slot 2.
    mUpdate.mFlags[G::kNumberOfPorts + 0] = true;  // the update filter plays no part in a recall
    Send(M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED, Status(MutesStatus()));
    for (UWORD slot = 0; slot < kSlots; ++slot)
    {
        EXPECT_EQ(mManager->GetSettings()[slot]->GetFunction(),
                  slot == 2 ? nSoftKey::NO_FUNCTION : nSoftKey::MUTE_FUNCTION)
            << slot;
    }
}

TEST_F(cGPIOUnitManagerTest, BadStatusRecordsAreRefusedWholeAndNothingIsLost)
{
    MakeManager();
    mManager->NewSoftSwitchSetting(mMutes[0], 0);
    const std::vector<const cSoftSetting*> before = CurrentStatus();
    // Packed now, since the pointers in the list lead to the live settings and would show later
    // changes as well.
    const QByteArray kept = Status(before);
    const QByteArray good = Status(MutesStatus());
    // In order: no version byte, a wrong version with otherwise good settings, a version with no
    // settings, and a record one byte short. The last one means that all sixteen settings must be
    // read before the first is stored.
    const QByteArray cases[] = {
        QByteArray(),
        Status(MutesStatus(), 2),
        good.left(1),
        // The last output cut short: no port may take the fifteen before it.
        good.left(good.size() - 1),
    };
    for (const QByteArray& record : cases)
    {
        SCOPED_TRACE(record.size());
        mWatcher->mReceived.clear();
        // Both ways of setting a status are tried, as each must refuse the record.
        Send(M_ALL_SET_CURRENT_STORE, record);
        Send(M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED, record);
        EXPECT_TRUE(SettingsInformed().empty());
        EXPECT_EQ(Status(CurrentStatus()), kept);
    }
}

TEST_F(cGPIOUnitManagerTest, UpdateAppliesTheStoredStatusExceptToTheUpdateFiltersPorts)
{
    MakeManager();
    mUpdate.mFlags[1] = true;
    mRecall.mFlags[3] = true; // the recall filter plays no part in an update
    // Channel 9 on input 1 differs from the channel 1 mute that the incoming status has there, so
    // the reply shows which of the two was taken.
    mManager->NewSoftSwitchSetting(mMutes[9], 1);
    Send(M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE, Status(MutesStatus()));
    std::vector<const cSoftSetting*> expected = MutesStatus();
    // The reply is the status that was sent, with the manager's current setting in the filtered
    // slot.
    expected[1] = &mMutes[9];
    EXPECT_EQ(mSender->Sent(M_REPLY_OK), (std::vector<QByteArray>{Status(expected)}));
    // An update answers; it stores nothing.
    EXPECT_EQ(mManager->GetInputSetting(0)->GetFunction(), nSoftKey::NO_FUNCTION);
}

TEST_F(cGPIOUnitManagerTest, TrackingKeepsThePortsChangedSinceItBegan)
{
    MakeManager();
    mUpdate.mFlags[0] = true; // while tracking, the change record takes its place
    // Changed before tracking starts, so switching tracking on must clear this mark from the
    // record.
    mManager->NewSoftSwitchSetting(mMutes[5], 5);
    Send(M_CURRENT_STORE_TRACKING_CHANGES, Bytes({1}));
    EXPECT_TRUE(mManager->GetTrackingChanges());
    EXPECT_FALSE(mManager->GetChangeRecord().AreAnyFiltersSet());

    // No change yet: method 3 without data.
    Send(M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE, Status(MutesStatus()));
    EXPECT_EQ(mSender->Sent(M_REPLY_FAIL), (std::vector<QByteArray>{QByteArray()}));
    EXPECT_TRUE(mSender->Sent(M_REPLY_OK).empty());

    // Channel 30 is not used by the sixteen mutes, so this setting can be recognised in the reply.
    const cChannelBasedSoftSetting output2(nSoftKey::MUTE_FUNCTION, Key(1, 30), RGB_LED_BLUE);
    mManager->NewSoftLEDSetting(output2, 1);
    Send(M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE, Status(MutesStatus()));
    std::vector<const cSoftSetting*> expected = MutesStatus();
    // Output port 1 is slot 9, the one port changed since tracking began. Slot 0 keeps the
    // incoming mute although the update filter has its flag set.
    expected[G::kNumberOfPorts + 1] = &output2;
    EXPECT_EQ(mSender->Sent(M_REPLY_OK), (std::vector<QByteArray>{Status(expected)}));

    // Switching tracking off clears the record; the update filter is used again.
    Send(M_CURRENT_STORE_TRACKING_CHANGES, Bytes({0}));
    EXPECT_FALSE(mManager->GetChangeRecord().AreAnyFiltersSet());
    // True asks for the update filter and false for the recall filter. Comparing addresses shows
    // that the manager hands out the test's own objects, not copies.
    EXPECT_EQ(&mManager->GetGPIOControllerSceneSafeRecallFilter(true), &mUpdate);
    EXPECT_EQ(&mManager->GetGPIOControllerSceneSafeRecallFilter(false), &mRecall);
    // A tracking message without data changes nothing.
    Send(M_CURRENT_STORE_TRACKING_CHANGES, QByteArray());
    EXPECT_FALSE(mManager->GetTrackingChanges());
}

// ================================================================ storage

TEST_F(cGPIOUnitManagerTest, SettingsSurviveARestartAndBrokenGuardsGiveTheDefaults)
{
    MakeManager();
    Send(M_ALL_SET_CURRENT_STORE, Status(MutesStatus()));
    // Replaces the last of the sixteen mutes, so that two kinds of setting have to come back from
    // the storage.
    mManager->NewSoftLEDSetting(cLEDOnlySoftSetting(nSoftKey::STATIC_LED_FUNCTION, RGB_LED_BLUE), 7);
    const QByteArray before = Status(CurrentStatus());

    Restart();
    EXPECT_EQ(Status(CurrentStatus()), before);
    // No tick is run after the restart: the controls for the stored settings are already in place.
    EXPECT_EQ(TypeOf(mManager->GetInputControl(0)), typeid(cMuteSoftControl));
    EXPECT_EQ(TypeOf(mManager->GetOutputControl(7)), typeid(cStaticLEDSoftControl));

    // The manager's start guard broken while it is away.
    mManager.reset();
    mStorage.reset();
    QFile file(mFolder.filePath("SRAM"));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // Held in a variable so that its bytes can be searched for in the order in which they lie in
    // memory.
    const UWORD guard = G::kStartSentinel;
    const int at = file.readAll().indexOf(QByteArray(reinterpret_cast<const char*>(&guard), sizeof(guard)));
    ASSERT_GE(at, 0);
    // Reading the whole file left the position at its end, so it has to go back to the guard
    // before writing.
    ASSERT_TRUE(file.seek(at));
    // Two bytes cover the whole guard. The settings stay in the file as they were, so it is the
    // broken guard alone that makes the manager ignore them.
    ASSERT_EQ(file.write(QByteArray(2, '\0')), 2);
    file.close();
    OpenStorage();
    MakeManager();
    for (const auto& setting : mManager->GetSettings())
    {
        EXPECT_EQ(setting->GetFunction(), nSoftKey::NO_FUNCTION);
    }
    // The defaults were written: they are what the next start finds.
    Restart();
    // Finding defaults once more is not enough by itself to prove the write, but the old settings
    // must not return on a later start.
    for (const auto& setting : mManager->GetSettings())
    {
        EXPECT_EQ(setting->GetFunction(), nSoftKey::NO_FUNCTION);
    }
}
} // namespace
