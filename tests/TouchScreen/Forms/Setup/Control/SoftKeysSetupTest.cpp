// The soft-key models and the soft-key page's back end against the touch screen's real soft-control
// client (the UI manager holder's) linked to the surface's real soft-control object on storage in a
// temporary folder. Every function's apply lands on the surface as the key then shows it; the
// colours, group, MIDI strings and the scene-combo code that the functions fix are checked; bad
// codes and a refused permission write nothing; a key shows what its home kept; a change reported
// by the client reaches the page queued and moves the function list only for the selected key.
#include "Common/Qt/NonVolatileStorageManager.h"
#include "Common/SoftSettings/ChannelBasedSoftSetting.h"
#include "Common/SoftSettings/CustomMIDISoftSetting.h"
#include "Common/SoftSettings/PAFLComboSoftSetting.h"
#include "Common/SoftSettings/SendLevelSoftSetting.h"
#include "Common/SoftSettings/SoftSettingOf.h"
#include "Common/SoftSettings/TalkbackSoftSetting.h"
#include "Common/SoftSettings/USBMediaTransportSoftSetting.h"
#include "Common/SoftSettings/UnusedSoftSetting.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "Common/TouchScreen/UIManagers/UISoftControlManager.h"
#include "JVNet/Core/SystemBuilder.h"
#include "QtGUIComponents/Widgets/UserPermissionSource.h"
#include "Surface/SoftControls/SurfaceSoftControlManager.h"
#include "TouchScreen/Forms/Setup/Control/SoftKeys/SoftKey.h"
#include "TouchScreen/Forms/Setup/Control/SoftKeys/SoftkeySetupFormBackend.h"
#include "TouchScreen/Forms/Setup/Control/SoftKeys/SurfaceSoftKey.h"
#include "tests/Common/SoftControls/SoftControlsTestSupport.h"
#include "tests/Support/EventLoopWait.h"
#include "tests/Support/QtTestHelpers.h"
#include "tests/Support/RecordedMessages.h"

#include <gtest/gtest.h>

#include <QJSEngine>
#include <QMetaProperty>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

using namespace nSoftControlTest;
using namespace nSoftKey;

namespace
{
// Tests compare settings by the bytes they pack into a message, so equality covers the fields a
// class writes without each class needing its own comparison. A field that a class does not pack
// would go unnoticed here.
QByteArray Packed(const cSoftSetting& setting)
{
    cJVNetMessage message;
    setting.SetLengthAndPackMessage(message);
    // QByteArray copies the buffer, so the result stays valid after the local message is gone.
    return QByteArray(reinterpret_cast<const char*>(message.GetDataBuffer()), message.GetLength());
}

// A property of the value QML is given, read through the value's own meta-object.
QVariant GadgetProperty(const QVariant& value, const char* name)
{
    // The lookup goes by the type the QVariant holds at run time, so one helper serves all the
    // setting classes. A type without a meta-object, such as a plain int, gives null, and the
    // caller gets an invalid QVariant.
    const QMetaObject* const meta = QMetaType::metaObjectForType(value.userType());
    if (meta == nullptr)
    {
        return QVariant();
    }
    const int index = meta->indexOfProperty(name);
    // An unknown name has index -1 and also gives an invalid QVariant, which converts to 0, false
    // or an empty map. Gadgets are plain values, not QObjects, so the property is read through a
    // pointer to the value's own data.
    return index < 0 ? QVariant() : meta->property(index).readOnGadget(value.constData());
}

// Declaring one of these is enough to change the permissions in force, because the constructor
// registers it as the current source. Its scope in a test therefore marks where the refusal or the
// grant is meant to apply.
class cControlPermission : public cUserPermissionSource
{
public:
    explicit cControlPermission(bool allowed) : mAllowed(allowed) { RegisterAsCurrent(); }
    bool GetCurrentUserPermission(nPermissions::eUserPermissions permission) const override
    {
        // Only CONTROL follows mAllowed and any other permission is granted, so a refusal seen in
        // a test can come only from the control permission.
        return permission != nPermissions::CONTROL || mAllowed;
    }

private:
    bool mAllowed;
};

// A setting whose code is past the last function, as a corrupt source could hand one over.
class cPastTheLastSetting : public cSoftSettingOf<cPastTheLastSetting>
{
public:
    // The number of functions is one more than the highest valid code, as codes count from 0, so
    // this is the smallest code out of range.
    cPastTheLastSetting() : cSoftSettingOf(NUMBER_OF_SOFT_FUNCTIONS, RGB_LED_RED) {}
    cPastTheLastSetting(const cPastTheLastSetting&) = default;
    cPastTheLastSetting& operator=(const cPastTheLastSetting&) = default;

protected:
    // There are no fields of its own to pack or read; the function code handed to the base is what
    // matters.
    void WriteFields(cSoftSettingWriter&) const override {}
    void ReadFields(cSoftSettingReader&) override {}
};

// A home that keeps its own colour whatever it is given, as a client that corrects a value would.
class cCorrectingKey : public cSoftKey
{
public:
    // This key has no client behind it. The three write paths all end in Keep, so mWrites counts
    // writes whichever path apply takes, and a switch and LED written separately would show as 2.
    cCorrectingKey() : cSoftKey(QStringLiteral("Correcting"), nullptr) {}
    const cSoftSetting* ReadSoftSetting() override { return mHome.get(); }
    void WriteSoftSwitchSetting(cSoftSetting* setting) override { Keep(setting); }
    void WriteSoftLEDSetting(cSoftSetting* setting) override { Keep(setting); }
    void WriteSoftSwitchAndLEDSetting(cSoftSetting* setting) override { Keep(setting); }
    int mWrites = 0;

private:
    // The home keeps its own copy, so it does not depend on how long the caller's setting lives.
    // The colour is changed on the copy alone: the setting passed in stays as asked, which lets a
    // test tell whether the key shows the request or reads its home again.
    void Keep(cSoftSetting* setting)
    {
        ++mWrites;
        mHome.reset(setting->CreateNewCopy());
        mHome->SetLEDColour(RGB_LED_WHITE);
    }
    // It starts as an unused setting so that ReadSoftSetting has something to return before the
    // first write.
    std::unique_ptr<cSoftSetting> mHome = std::make_unique<cUnusedSoftSetting>(RGB_LED_OFF);
};

// Joins a real client and a real surface object through the registry, with fake engine objects
// standing where the surface links to switches, LEDs, the mapper, scenes and inputs. A test
// applies on a key or delivers a message, pumps ticks and links, then compares key, client and
// surface; mOther records what the client sends out.
class cSoftKeysSetupTest : public cRegistryWithBuilderFixture
{
protected:
    void SetUp() override
    {
        // The application object must exist before the QJSEngine is made, as Qt requires one for
        // its script engine.
        EnsureQtApplication("SoftKeysSetupTest");
        mEngine = std::make_unique<QJSEngine>();
        cRegistryWithBuilderFixture::SetUp();
        ASSERT_TRUE(mFolder.isValid());
        // The storage file lies in a folder made for this test alone, so no key setting carries
        // over from one test to the next.
        mStorage = std::make_unique<cNonVolatileStorageManager>(mFolder.filePath("SRAM"), 0x4000, false, true);
        ASSERT_TRUE(mStorage->IsMapped());
        char name[64];
        // Object names count keys from 1 while settings are indexed from 0, so the objects named
        // for key 1 belong to index 0. Each pass adds a switch and an LED object, which leaves 48
        // entries in mKeys.
        for (int key = 1; key <= 24; ++key)
        {
            std::snprintf(name, sizeof(name), cSurfaceSoftControlManager::kSwitchFormat, key);
            mKeys.push_back(std::make_unique<cFakeEngineObject>(name, 1));
            mKeys.back()->mValues[0x1000] = Bytes({0});
            std::snprintf(name, sizeof(name), cSurfaceSoftControlManager::kLEDFormat, key);
            mKeys.push_back(std::make_unique<cFakeEngineObject>(name, 1));
        }
        mMapper = std::make_unique<cFakeEngineObject>("Channel Mapper", 0x120);
        mScenes = std::make_unique<cFakeEngineObject>("Surface Scene Manager", 0x20);
        mInputs = std::make_unique<cFakeEngineObject>("Input Mixer", 0x2000);
        // The fakes are registered before the surface is made, so the names it links to are
        // already there when MakeLinks runs.
        mSurface = std::make_unique<cSurfaceSoftControlManager>("", *mStorage, nullptr, 24, TRELON_FULL);
        // The surface's links are completed before the client exists; the second MakeLinks below
        // then has the client's links to make.
        MakeLinks();
        cUIManagerHolder::CreateInstance();
        mClient = cUIManagerHolder::Instance()->GetSoftControlManager();
        ASSERT_NE(mClient, nullptr);
        MakeLinks();
        // Events posted while linking are run now, so that they do not reach the keys in the
        // middle of a test.
        QCoreApplication::processEvents();
        // Another screen's copy hears what the client sends the surface.
        mOther = MakeRecorder("Other Screen Soft Keys");
        // The range is 48 methods, two for each of the 24 keys. The surface's settings are counted
        // likewise: 0 to 23 for the switches and 24 to 47 for the LEDs.
        for (UWORD method = cUISoftControlManager::kFirstSwitchMethod;
             method < cUISoftControlManager::kFirstSwitchMethod + 48; ++method)
        {
            Subscribe(*mClient, kLocalConnection, mOther->GetHandle(), method, method);
        }
        // What linking and subscribing already recorded is dropped, with its traces. Tests that
        // expect nothing to be written rely on this recorder starting empty.
        TakeParameters(*mOther);
        mErrors.Take();
    }
    // Users go before what they use: the recorder and the client first, then the surface, then the
    // fakes and the storage the surface was built on. GoogleTest also runs this after a fatal
    // failure in SetUp, when some pointers may still be null, and resetting those does nothing.
    void TearDown() override
    {
        mOther.reset();
        cUIManagerHolder::DeleteInstance();
        mScreen.DestroyControlData();
        // Deleting the client can leave link work and messages pending, so they are drained while
        // the surface still exists to receive them.
        MakeLinks();
        mSurface.reset();
        mScenes.reset();
        mInputs.reset();
        mMapper.reset();
        mKeys.clear();
        mStorage.reset();
        cRegistryWithBuilderFixture::TearDown();
    }
    static void MakeLinks()
    {
        // Delivering messages is what moves the builder on, so the loop delivers until the builder
        // is neither busy nor holding a queue. The bound keeps a link that cannot be made from
        // hanging the test; reaching it is not reported here, and the test's own checks then
        // decide.
        for (int i = 0; i < 100000 && (gSystemBuilder->IsBusy() || gSystemBuilder->GetQueued() != 0); ++i)
        {
            DeliverAll();
        }
        // The builder may fall idle with messages still waiting, and this last round hands them
        // over.
        DeliverAll();
    }
    static void Ticks(int count)
    {
        for (int tick = 0; tick < count; ++tick)
        {
            // Links are finished after each tick, so the next tick finds the builder idle unless
            // MakeLinks ran to its bound.
            Tick();
            MakeLinks();
        }
    }
    // The surface applies what it is sent on its ticks; the links its new controls queue to engine
    // objects this test does not have are left queued.
    // The surface applies only while the builder is idle, which on a loaded machine can take more
    // ticks than a fixed count: ticks until done holds, a bounded number.
    static bool SurfaceTicksUntil(const std::function<bool()>& done)
    {
        // With a sleep of 1 ms a pass, the wait lasts at least two seconds before it gives up. It
        // calls DeliverAll and not MakeLinks, which would wait on each tick for a queue that may
        // not empty.
        for (int tick = 0; tick < 2000; ++tick)
        {
            Tick();
            DeliverAll();
            // The condition is tested after the tick and its deliveries, so at least one tick runs
            // even when it already holds.
            if (done())
            {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }
    // The scripts wrap their braces in parentheses because a bare {} at the start of a script is
    // read as an empty block, not as an object. The value belongs to mEngine and must not be used
    // after it.
    QJSValue Data(const char* script) { return mEngine->evaluate(QString::fromLatin1(script)); }

    cControlData mScreen{new cControlData::cControlDataInternal(nullptr, {}, nTouchScreen::Left, nullptr, nullptr)};

    std::unique_ptr<QJSEngine> mEngine;
    // Declared before mStorage, so that the folder is removed only after the storage that has its
    // file there.
    QTemporaryDir mFolder;
    std::unique_ptr<cNonVolatileStorageManager> mStorage;
    std::vector<std::unique_ptr<cFakeEngineObject>> mKeys;
    std::unique_ptr<cFakeEngineObject> mMapper;
    std::unique_ptr<cFakeEngineObject> mScenes;
    std::unique_ptr<cFakeEngineObject> mInputs;
    std::unique_ptr<cSurfaceSoftControlManager> mSurface;
    // Not owned: the UI manager holder owns the client, and the pointer is dead once
    // DeleteInstance has run in TearDown.
    cUISoftControlManager* mClient = nullptr;
    std::unique_ptr<cRecordingObject> mOther;
};

TEST_F(cSoftKeysSetupTest, ANewKeyShowsWhatTheClientHoldsAndIsNamedFromOne)
{
    // The strip number, 6, differs from the key's index, 5, so a mix-up of the two would show in
    // the last check.
    const cChannelBasedSoftSetting mute(MUTE_FUNCTION, Key(INPUT_CHANNEL, 6), RGB_LED_RED);
    // The message is sent as if from the surface and before any key exists, so the key can have
    // the setting only by reading the client when it is made. Offset 5 from the first switch
    // method is the sixth key.
    Deliver(kLocalConnection, mSurface->GetHandle(), mClient->GetHandle(),
            UWORD(cUISoftControlManager::kFirstSwitchMethod + 5), Packed(mute));
    cSurfaceSoftKey first(0, *mClient, nullptr);
    cSurfaceSoftKey sixth(5, *mClient, nullptr);
    EXPECT_EQ(first.GetName(), QStringLiteral("Soft 1"));
    EXPECT_EQ(sixth.GetName(), QStringLiteral("Soft 6"));
    EXPECT_EQ(Packed(sixth.GetSoftSetting()), Packed(mute));
    const QVariant shown = sixth.property("softSetting");
    // The property hands out the concrete class, not the base, which is what gives QML the fields
    // of that function.
    EXPECT_STREQ(shown.typeName(), "cChannelBasedSoftSetting");
    EXPECT_EQ(GadgetProperty(shown, "softFunction").toInt(), int(MUTE_FUNCTION));
    EXPECT_EQ(GadgetProperty(shown, "channelStripKey").toMap().value("number").toInt(), 6);
}

// Every function: apply builds the class its code names, the surface ends up with it, and the key
// shows what the client holds. The fixed colours and codes come out as the functions fix them.
TEST_F(cSoftKeysSetupTest, EveryFunctionsApplyLandsOnTheSurfaceAsTheKeyShowsIt)
{
    // mFunction is the code applied and mStored the code expected afterwards. They differ in one
    // row: PAFL_SCENE_COMBO_FUNCTION is held as PAFL_COMBO_FUNCTION.
    struct sCase
    {
        eFunction mFunction;
        const char* mData;
        eFunction mStored;
        eRGBLEDColours mColour;
        const char* mClass;
    };
    const char* const strip = "({channelStripType: 1, channelStripTypeNumber: 4})";
    // Each row is applied with blue, so another colour in the table is one the function sets
    // itself: magenta for the active spill, off for the peak hold reset and cyan for the lock
    // master.
    const std::vector<sCase> cases = {
        {NO_FUNCTION, "({})", NO_FUNCTION, RGB_LED_BLUE, "cUnusedSoftSetting"},
        {ON_FUNCTION, strip, ON_FUNCTION, RGB_LED_BLUE, "cChannelBasedSoftSetting"},
        {MUTE_FUNCTION, strip, MUTE_FUNCTION, RGB_LED_BLUE, "cChannelBasedSoftSetting"},
        {MIX_FUNCTION, strip, MIX_FUNCTION, RGB_LED_BLUE, "cChannelBasedSoftSetting"},
        {PAFL_FUNCTION, "({channelStripType: 1, paflNumber: 1})", PAFL_FUNCTION, RGB_LED_BLUE, "cPAFLSoftSetting"},
        {PAFL_COMBO_FUNCTION, "({sceneNumber: 3, mixPAFL: true})", PAFL_COMBO_FUNCTION, RGB_LED_BLUE,
         "cPAFLComboSoftSetting"},
        {LEVEL_UP_FUNCTION, "({minGain: 100, maxGain: 30000})", LEVEL_UP_FUNCTION, RGB_LED_BLUE, "cLevelSoftSetting"},
        {LEVEL_DOWN_FUNCTION, strip, LEVEL_DOWN_FUNCTION, RGB_LED_BLUE, "cLevelSoftSetting"},
        {SEND_LEVEL_UP_FUNCTION, "({sendChannelStripType: 1, receiveChannelStripType: 4, maxGain: 9})",
         SEND_LEVEL_UP_FUNCTION, RGB_LED_BLUE, "cSendLevelSoftSetting"},
        {SEND_LEVEL_DOWN_FUNCTION, "({})", SEND_LEVEL_DOWN_FUNCTION, RGB_LED_BLUE, "cSendLevelSoftSetting"},
        {TALKBACK_ASSIGN_FUNCTION, strip, TALKBACK_ASSIGN_FUNCTION, RGB_LED_BLUE, "cChannelBasedSoftSetting"},
        {TAP_TEMPO_FUNCTION, "({globalMode: false, fxUnit: 2, leftSide: true})", TAP_TEMPO_FUNCTION, RGB_LED_BLUE,
         "cTapTempoSoftSetting"},
        {SCENE_RECALL_FUNCTION, "({sceneNumber: 12})", SCENE_RECALL_FUNCTION, RGB_LED_BLUE,
         "cSceneRecallSoftSetting"},
        {CUSTOM_MIDI_FUNCTION, "({pressMIDIString: [1, 2]})", CUSTOM_MIDI_FUNCTION, RGB_LED_BLUE,
         "cCustomMIDISoftSetting"},
        {PAFL_CLEAR_FUNCTION, "({paflNumber: 1})", PAFL_CLEAR_FUNCTION, RGB_LED_BLUE, "cPAFLClearSoftSetting"},
        {SCENE_GO_FUNCTION, "({autoIncrement: true})", SCENE_GO_FUNCTION, RGB_LED_BLUE, "cSceneGoSoftSetting"},
        {SCENE_CONTROL_FUNCTION, "({mode: 3, screen: 1})", SCENE_CONTROL_FUNCTION, RGB_LED_BLUE,
         "cSceneControlSoftSetting"},
        {PAFL_SCENE_COMBO_FUNCTION, "({sceneNumber: 7, paflNumber: 1, leftSelPAFL: true})", PAFL_COMBO_FUNCTION,
         RGB_LED_BLUE, "cPAFLComboSoftSetting"},
        {LAYER_CHANGE_FUNCTION, "({layerIndex: 4})", LAYER_CHANGE_FUNCTION, RGB_LED_BLUE, "cIPCtlrLayerSoftSetting"},
        {LCD_VIEW_CHANGE_FUNCTION, "({})", LCD_VIEW_CHANGE_FUNCTION, RGB_LED_BLUE, "cIPCtlrLCDViewSoftSetting"},
        {MUTE_GROUP_FUNCTION, "({channelStripType: 12, channelStripTypeNumber: 17})", MUTE_GROUP_FUNCTION,
         RGB_LED_BLUE, "cChannelBasedSoftSetting"},
        {MUTE_GROUP_ON_FUNCTION, "({channelStripType: 12, channelStripTypeNumber: 16})", MUTE_GROUP_ON_FUNCTION,
         RGB_LED_BLUE, "cChannelBasedSoftSetting"},
        {SPILL_ACTIVE_FUNCTION, "({})", SPILL_ACTIVE_FUNCTION, RGB_LED_MAGENTA, "cSpillsSoftSetting"},
        {AMM_FUNCTION, "({mode: 1, ammNumber: 1, inputNumber: 9})", AMM_FUNCTION, RGB_LED_BLUE, "cAMMSoftSetting"},
        {FADER_ON_OFF_FUNCTION, strip, FADER_ON_OFF_FUNCTION, RGB_LED_BLUE, "cChannelBasedSoftSetting"},
        {FADER_START_FUNCTION, strip, FADER_START_FUNCTION, RGB_LED_BLUE, "cChannelBasedSoftSetting"},
        {STATIC_LED_FUNCTION, "({})", STATIC_LED_FUNCTION, RGB_LED_BLUE, "cLEDOnlySoftSetting"},
        {GLOBAL_METER_PEAK_HOLD_RESET, "({})", GLOBAL_METER_PEAK_HOLD_RESET, RGB_LED_OFF,
         "cMeterPeakHoldResetSoftSetting"},
        {SEND_ASSIGN_FUNCTION, "({sendChannelStripType: 1, receiveChannelStripType: 9})", SEND_ASSIGN_FUNCTION,
         RGB_LED_BLUE, "cSendToggleSoftSetting"},
        {SOLO_IN_PLACE_FUNCTION, "({})", SOLO_IN_PLACE_FUNCTION, RGB_LED_BLUE, "cSoloInPlaceSoftSetting"},
        {SEND_ASSIGN_INVERT_FUNCTION, "({})", SEND_ASSIGN_INVERT_FUNCTION, RGB_LED_BLUE, "cSendToggleSoftSetting"},
        {SURFACE_PAFL_NUMBER_FUNCTION, "({paflNumber: 1})", SURFACE_PAFL_NUMBER_FUNCTION, RGB_LED_BLUE,
         "cSurfacePAFLNumberSoftSetting"},
        {TALKBACK_GROUP_FUNCTION, "({latching: false})", TALKBACK_GROUP_FUNCTION, RGB_LED_BLUE,
         "cTalkbackSoftSetting"},
        {SEL_FUNCTION, "({channelStripType: 1, leftSel: true})", SEL_FUNCTION, RGB_LED_BLUE, "cSelSoftSetting"},
        {VIRTUAL_SOUNDCHECK_FUNCTION, "({mode: 2})", VIRTUAL_SOUNDCHECK_FUNCTION, RGB_LED_BLUE,
         "cVirtualSoundCheckSoftSetting"},
        {CHANNEL_PROCESSING_FUNCTION, "({mode: 4, channelStripType: 1})", CHANNEL_PROCESSING_FUNCTION, RGB_LED_BLUE,
         "cChannelProcessingSoftSetting"},
        {USB_MEDIA_TRANSPORT_FUNCTION, "({control: 1, dir: 1, name: 'Track 1'})", USB_MEDIA_TRANSPORT_FUNCTION,
         RGB_LED_BLUE, "cUSBMediaTransportSoftSetting"},
        {LOCK_MASTER_FUNCTION, "({})", LOCK_MASTER_FUNCTION, RGB_LED_CYAN, "cLockMasterSoftSetting"},
    };
    // A function added to the enumeration fails here until it has a row of its own.
    ASSERT_EQ(cases.size(), size_t(NUMBER_OF_SOFT_FUNCTIONS)) << "one case per function";
    // One key serves all the rows, so each apply also has to replace a setting that is often of
    // another class. Index 7 is the key named Soft 8.
    cSurfaceSoftKey key(7, *mClient, nullptr);
    for (const sCase& c : cases)
    {
        QSignalSpy shown(&key, &cSoftKey::softSettingChanged);
        EXPECT_TRUE(key.apply(c.mFunction, nRGBLEDColours::RGB_LED_BLUE, Data(c.mData))) << c.mFunction;
        const bool layer = c.mFunction == LAYER_CHANGE_FUNCTION;
        // Apply reaches the client at once but the surface only on later ticks. The wait covers
        // the switch at index 7 and the LED at 24 + 7 = 31; for the layer change it looks at the
        // code alone, since waiting for equal bytes would run out the full bound.
        EXPECT_TRUE(SurfaceTicksUntil(
            [&]
            {
                return layer ? mSurface->GetSetting(7).GetFunction() == c.mStored
                             : Packed(mSurface->GetSetting(7)) == Packed(key.GetSoftSetting()) &&
                                   Packed(mSurface->GetSetting(24 + 7)) == Packed(key.GetSoftSetting());
            }))
            << c.mFunction;
        EXPECT_EQ(key.GetSoftSetting().GetFunction(), c.mStored) << c.mFunction;
        EXPECT_EQ(key.GetSoftSetting().GetLEDColour(), c.mColour) << c.mFunction;
        // Ties the key to the client, while the checks around it tie the key to the surface, so
        // together they show all three agreeing.
        EXPECT_EQ(Packed(key.GetSoftSetting()), Packed(*mClient->GetSoftSwitchSetting(7))) << c.mFunction;
        EXPECT_EQ(mSurface->GetSetting(7).GetFunction(), c.mStored) << c.mFunction;
        // The layer change is the controllers' own: the surface keeps its code but not its layer.
        if (c.mFunction != LAYER_CHANGE_FUNCTION)
        {
            EXPECT_EQ(Packed(mSurface->GetSetting(7)), Packed(key.GetSoftSetting())) << c.mFunction;
            EXPECT_EQ(Packed(mSurface->GetSetting(24 + 7)), Packed(key.GetSoftSetting())) << "the LED too";
        }
        const QVariant value = key.property("softSetting");
        EXPECT_STREQ(value.typeName(), c.mClass) << c.mFunction;
        EXPECT_EQ(GadgetProperty(value, "softFunction").toInt(), int(c.mStored)) << c.mFunction;
        // At least one and not exactly one, because a change reported by the client raises the
        // same signal and may add to the count.
        EXPECT_GE(shown.count(), 1) << c.mFunction;
    }
    const std::string traces = mErrors.Take();
    // Only this text is ruled out; other traces may occur while the ticks run. The output is cut
    // at 2000 characters to keep a failure readable.
    EXPECT_EQ(traces.find("Unhandled SoftKey"), std::string::npos) << traces.substr(0, 2000);
}

TEST_F(cSoftKeysSetupTest, TheFieldsTheFunctionsFixComeOutAsFixed)
{
    cSurfaceSoftKey key(2, *mClient, nullptr);
    key.apply(TALKBACK_GROUP_FUNCTION, nRGBLEDColours::RGB_LED_YELLOW, Data("({latching: false})"));
    const auto* talkback = dynamic_cast<const cTalkbackSoftSetting*>(&key.GetSoftSetting());
    ASSERT_NE(talkback, nullptr);
    // The data names no group, so the number comes out as 0.
    EXPECT_EQ(GadgetProperty(key.property("softSetting"), "groupNumber").toInt(), 0);
    EXPECT_FALSE(GadgetProperty(key.property("softSetting"), "latching").toBool());
    EXPECT_EQ(talkback->GetLEDColour(), RGB_LED_YELLOW);

    // Red is asked for and magenta comes out: the colour passed to apply has no effect for this
    // function.
    key.apply(SPILL_ACTIVE_FUNCTION, nRGBLEDColours::RGB_LED_RED, Data("({})"));
    EXPECT_EQ(key.GetSoftSetting().GetLEDColour(), RGB_LED_MAGENTA);

    key.apply(CUSTOM_MIDI_FUNCTION, nRGBLEDColours::RGB_LED_OFF,
              Data("({pressMIDIString: [144, 60, 127], releaseMIDIString: []})"));
    // The setting is fetched again after each apply, since the earlier pointer refers to what the
    // key held before.
    const auto* midi = dynamic_cast<const cCustomMIDISoftSetting*>(&key.GetSoftSetting());
    ASSERT_NE(midi, nullptr);
    EXPECT_EQ(midi->GetPressMIDIString(), (std::vector<UBYTE>{144, 60, 127}));
    EXPECT_TRUE(midi->GetReleaseMIDIString().empty());

    // Missing numbers read as 0 and flags as false; the strip pair and the send pair are read apart.
    key.apply(SEND_LEVEL_UP_FUNCTION, nRGBLEDColours::RGB_LED_OFF,
              Data("({sendChannelStripType: 1, sendChannelStripTypeNumber: 300, receiveChannelStripType: 5, "
                   "receiveChannelStripTypeNumber: 2, minGain: 70000})"));
    const QVariant send = key.property("softSetting");
    EXPECT_EQ(GadgetProperty(send, "channelStripKey").toMap().value("type").toInt(), 1);
    // 300 is 256 + 44, so the strip number comes out as 44.
    EXPECT_EQ(GadgetProperty(send, "channelStripKey").toMap().value("number").toInt(), 300 & 0xFF)
        << "narrowed to a byte";
    EXPECT_EQ(GadgetProperty(send, "toChannelStripKey").toMap().value("type").toInt(), 5);
    EXPECT_EQ(GadgetProperty(send, "toChannelStripKey").toMap().value("number").toInt(), 2);
    // 70000 is 65536 + 4464, so the gain comes out as 4464; it is not clamped to 65535.
    EXPECT_EQ(GadgetProperty(send, "minGain").toInt(), 70000 & 0xFFFF) << "narrowed to 16 bits";
    EXPECT_EQ(GadgetProperty(send, "maxGain").toInt(), 0);

    key.apply(USB_MEDIA_TRANSPORT_FUNCTION, nRGBLEDColours::RGB_LED_GREEN,
              Data("({control: 1, dir: 2, name: 'Intro'})"));
    const QVariant usb = key.property("softSetting");
    EXPECT_EQ(GadgetProperty(usb, "name").toString(), QStringLiteral("Intro"));
    EXPECT_EQ(GadgetProperty(usb, "dir").toInt(), 2);
}

TEST_F(cSoftKeysSetupTest, CodesPastTheLastFunctionAreTracedWriteNothingAndStillSignal)
{
    cSurfaceSoftKey key(4, *mClient, nullptr);
    // The key is first given a mute, so that an untouched key can be told from one that was reset
    // to the unused setting.
    key.apply(MUTE_FUNCTION, nRGBLEDColours::RGB_LED_RED, Data("({channelStripType: 1})"));
    Ticks(3);
    // The mute's own messages are taken out here, otherwise the check for no messages in the loop
    // below would find them.
    TakeParameters(*mOther);
    const QByteArray before = Packed(mSurface->GetSetting(4));
    mErrors.Take();
    // The table of functions above has 38 rows, so the codes tried are 38 and 45. The first has a
    // name in the enumeration and is traced by it, the second is traced by its number.
    for (int code : {int(NUMBER_OF_SOFT_FUNCTIONS), 45})
    {
        QSignalSpy shown(&key, &cSoftKey::softSettingChanged);
        EXPECT_FALSE(key.apply(eFunction(code), nRGBLEDColours::RGB_LED_GREEN, Data("({})"))) << code;
        EXPECT_EQ(shown.count(), 1) << code;
        // The ticks give a write that should not have happened the time to reach the recorder and
        // the surface before both are checked.
        Ticks(3);
        EXPECT_TRUE(TakeParameters(*mOther).empty()) << code;
        EXPECT_EQ(Packed(mSurface->GetSetting(4)), before) << code;
        EXPECT_EQ(key.GetSoftSetting().GetFunction(), MUTE_FUNCTION) << code;
    }
    const std::string traces = mErrors.Take();
    EXPECT_NE(traces.find("Unhandled SoftKey function NUMBER_OF_SOFT_FUNCTIONS"), std::string::npos) << traces;
    EXPECT_NE(traces.find("Unhandled SoftKey function 45"), std::string::npos) << traces;

    // A setting handed over with a code past the last is not held; the signal still goes.
    QSignalSpy shown(&key, &cSoftKey::softSettingChanged);
    const cPastTheLastSetting corrupt;
    // This goes in through SetSetting and not apply, so the range check is tested on that path as
    // well.
    key.SetSetting(&corrupt);
    EXPECT_EQ(shown.count(), 1);
    EXPECT_EQ(key.GetSoftSetting().GetFunction(), MUTE_FUNCTION);
    EXPECT_NE(mErrors.Take().find("Unhandled SoftKey function NUMBER_OF_SOFT_FUNCTIONS"), std::string::npos);
}

TEST_F(cSoftKeysSetupTest, WithoutTheControlPermissionApplyWritesNothing)
{
    cSurfaceSoftKey key(9, *mClient, nullptr);
    const QByteArray before = Packed(mSurface->GetSetting(9));
    {
        // The block ends the refusing source's life before the granting one is made.
        cControlPermission refused(false);
        EXPECT_FALSE(key.apply(MUTE_FUNCTION, nRGBLEDColours::RGB_LED_RED, Data("({channelStripType: 1})")));
        Ticks(3);
        EXPECT_TRUE(TakeParameters(*mOther).empty());
        EXPECT_EQ(Packed(mSurface->GetSetting(9)), before);
        EXPECT_EQ(key.GetSoftSetting().GetFunction(), NO_FUNCTION);
        EXPECT_NE(mErrors.Take().find("no control permission"), std::string::npos);
    }
    // The same call with the same data now succeeds, which shows that the permission and not the
    // arguments stopped it before.
    cControlPermission granted(true);
    EXPECT_TRUE(key.apply(MUTE_FUNCTION, nRGBLEDColours::RGB_LED_RED, Data("({channelStripType: 1})")));
    Ticks(3);
    EXPECT_EQ(mSurface->GetSetting(9).GetFunction(), MUTE_FUNCTION);
}

TEST_F(cSoftKeysSetupTest, AKeyShowsWhatItsHomeKeptNotWhatWasAsked)
{
    cCorrectingKey key;
    // Red is asked for and the home turns it white. White in both the setting and the QML property
    // means that the key read its home again after the write.
    key.apply(MUTE_FUNCTION, nRGBLEDColours::RGB_LED_RED, Data("({channelStripType: 1})"));
    EXPECT_EQ(key.mWrites, 1);
    EXPECT_EQ(key.GetSoftSetting().GetFunction(), MUTE_FUNCTION);
    EXPECT_EQ(key.GetSoftSetting().GetLEDColour(), RGB_LED_WHITE);
    EXPECT_EQ(GadgetProperty(key.property("softSetting"), "ledColour").toInt(), int(RGB_LED_WHITE));
}

TEST_F(cSoftKeysSetupTest, ThePageBackEndListsTheKeysAndTheSelectableFunctions)
{
    cSoftkeySetupFormBackend backend(mScreen, nullptr);
    ASSERT_EQ(backend.GetSoftKeys()->count(), 24);
    EXPECT_EQ(backend.GetSoftKeys()->at(23)->GetName(), QStringLiteral("Soft 24"));
    // Of the 38 functions, six share another function's entry and three have none, as the cases
    // below show, which leaves 38 - 9 = 29.
    EXPECT_EQ(backend.GetFunctionSelectDriver()->GetCount(), 29);
    EXPECT_EQ(backend.GetFunctionSelectDriver()->GetDescriptions().first(), QStringLiteral("Unused"));
    EXPECT_STREQ(backend.GetSoftkeySelectionDriver()->GetName(), "") << "no net object";
    struct sCase
    {
        eFunction mFunction;
        eFunction mListed;
    };
    // In all rows but the last the list shows a function other than the one given. The last row
    // has an entry of its own, and the loop after this one relies on the list being left there.
    const sCase cases[] = {
        {ON_FUNCTION, MUTE_FUNCTION},           {SCENE_RECALL_FUNCTION, SCENE_GO_FUNCTION},
        {SCENE_CONTROL_FUNCTION, SCENE_GO_FUNCTION}, {PAFL_SCENE_COMBO_FUNCTION, PAFL_COMBO_FUNCTION},
        {MUTE_GROUP_ON_FUNCTION, MUTE_GROUP_FUNCTION}, {SEND_ASSIGN_INVERT_FUNCTION, SEND_ASSIGN_FUNCTION},
        {TAP_TEMPO_FUNCTION, TAP_TEMPO_FUNCTION},
    };
    for (const sCase& c : cases)
    {
        backend.selectFunctionInList(c.mFunction);
        EXPECT_EQ(backend.GetFunctionSelectDriver()->GetTypedValue(), c.mListed) << c.mFunction;
    }
    // Functions without an entry leave the list where it was.
    for (eFunction unlisted : {LAYER_CHANGE_FUNCTION, LCD_VIEW_CHANGE_FUNCTION, STATIC_LED_FUNCTION})
    {
        backend.selectFunctionInList(unlisted);
        EXPECT_EQ(backend.GetFunctionSelectDriver()->GetTypedValue(), TAP_TEMPO_FUNCTION) << unlisted;
    }
    backend.DestroyDrivers();
}

// The client signals from the message thread; the page hears it queued, and only the selected
// key moves the function list.
TEST_F(cSoftKeysSetupTest, AChangeFromTheSurfaceReachesThePageQueuedAndMovesTheListOnlyForTheSelectedKey)
{
    cSoftkeySetupFormBackend backend(mScreen, nullptr);
    // Index 3 is the key named Soft 4. The list is set to the unused entry after the selection, so
    // that a later move can come only from a reported change.
    backend.GetSoftkeySelectionDriver()->setValue(3);
    backend.selectFunctionInList(NO_FUNCTION);
    cSoftKey* const other = backend.GetSoftKeys()->at(10);
    cSoftKey* const selected = backend.GetSoftKeys()->at(3);
    QSignalSpy otherShown(other, &cSoftKey::softSettingChanged);

    const cChannelBasedSoftSetting mix(MIX_FUNCTION, Key(STEREO_AUX_CHANNEL, 1), RGB_LED_BLUE);
    Deliver(kLocalConnection, mSurface->GetHandle(), mClient->GetHandle(),
            UWORD(cUISoftControlManager::kFirstSwitchMethod + 10), Packed(mix));
    // Deliver has returned but no event loop has run since, so a direct connection would already
    // have raised the count.
    EXPECT_EQ(otherShown.count(), 0) << "queued, not direct";
    ASSERT_TRUE(WaitUntil([&] { return otherShown.count() > 0; }));
    EXPECT_EQ(other->GetFunction(), MIX_FUNCTION);
    // The key at index 10 has taken the change by now, so an unmoved list means it was left alone
    // and not merely late.
    EXPECT_EQ(backend.GetFunctionSelectDriver()->GetTypedValue(), NO_FUNCTION) << "not the selected key";

    const cChannelBasedSoftSetting on(ON_FUNCTION, Key(INPUT_CHANNEL, 0), RGB_LED_GREEN);
    Deliver(kLocalConnection, mSurface->GetHandle(), mClient->GetHandle(),
            UWORD(cUISoftControlManager::kFirstSwitchMethod + 3), Packed(on));
    ASSERT_TRUE(WaitUntil([&] { return selected->GetFunction() == ON_FUNCTION; }));
    // The key itself holds ON_FUNCTION, but that function shares the mute's entry, so the list
    // moves from unused to mute.
    EXPECT_EQ(backend.GetFunctionSelectDriver()->GetTypedValue(), MUTE_FUNCTION);
    backend.DestroyDrivers();
}
} // namespace
