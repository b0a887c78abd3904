// The touch screen's soft-key copy against the surface's real soft-control
// object on storage in a temporary folder: the links fill the copy, a change
// made on the page goes out on the next tick as the latest packed setting and
// lands on the surface, a change from the surface is taken and passed on but
// never sent back, bad indexes and settings cut short are traced and change
// nothing, and the getters hand out copies. Messages are delivered on the
// test's thread; fakes stand for the surface's key objects and engine peers.
#include "Common/Qt/NonVolatileStorageManager.h"
#include "Common/SoftSettings/ChannelBasedSoftSetting.h"
#include "Common/SoftSettings/UnusedSoftSetting.h"
#include "Common/TouchScreen/UIManagers/UISoftControlManager.h"
#include "JVNet/Core/SystemBuilder.h"
#include "Surface/SoftControls/SurfaceSoftControlManager.h"
#include "tests/Common/SoftControls/SoftControlsTestSupport.h"
#include "tests/Support/QtTestHelpers.h"
#include "tests/Support/RecordedMessages.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>
#include <vector>

using namespace nSoftControlTest;

namespace
{
using tSurface = cSurfaceSoftControlManager;
using tManager = cUISoftControlManager;

// Turns a setting into the bytes it travels as, so the tests can compare settings by content and
// match them against message payloads. The QByteArray takes its own copy, because the message and
// its buffer are gone on return.
QByteArray Packed(const cSoftSetting& setting)
{
    cJVNetMessage message;
    setting.SetLengthAndPackMessage(message);
    return QByteArray(reinterpret_cast<const char*>(message.GetDataBuffer()), message.GetLength());
}

// Builds a setting that differs in its bytes for each input and colour the tests use, so a stored
// or sent setting can be told from the one before it.
cChannelBasedSoftSetting InputMute(int input, eRGBLEDColours colour = RGB_LED_RED)
{
    return cChannelBasedSoftSetting(nSoftKey::MUTE_FUNCTION, Key(INPUT_CHANNEL, input), colour);
}

// Holds both ends of the link: the surface object on its storage with fakes around it, and the
// manager under test. A recorder subscribed to the manager stands for a second screen and shows
// what is passed on.
class cUISoftControlManagerTest : public cRegistryWithBuilderFixture
{
protected:
    void SetUp() override
    {
        EnsureQtApplication("UISoftControlManagerTest");
        cRegistryWithBuilderFixture::SetUp();
        // A failed ASSERT here leaves SetUp, and the test body is then skipped. TearDown still
        // runs, which is harmless because resetting an empty pointer does nothing.
        ASSERT_TRUE(mFolder.isValid());
        mStorage = std::make_unique<cNonVolatileStorageManager>(mFolder.filePath("SRAM"), 0x4000, false, true);
        ASSERT_TRUE(mStorage->IsMapped());
        char name[64];
        // Key numbers in the names run from 1 to 24, while the indexes in the tests run from 0 to
        // 23. The names come from the surface's own formats, so the fakes follow any change to
        // them.
        for (int key = 1; key <= 24; ++key)
        {
            std::snprintf(name, sizeof(name), tSurface::kSwitchFormat, key);
            mKeys.push_back(std::make_unique<cFakeEngineObject>(name, 1));
            mKeys.back()->mValues[0x1000] = Bytes({0});
            std::snprintf(name, sizeof(name), tSurface::kLEDFormat, key);
            mKeys.push_back(std::make_unique<cFakeEngineObject>(name, 1));
        }
        mMapper = std::make_unique<cFakeEngineObject>("Channel Mapper", 0x120);
        mScenes = std::make_unique<cFakeEngineObject>("Surface Scene Manager", 0x20);
        // The input mutes the keys' controls link to.
        mInputs = std::make_unique<cFakeEngineObject>("Input Mixer", 0x2000);
        mSurface = std::make_unique<tSurface>("", *mStorage, nullptr, 24, TRELON_FULL);
        // The surface finishes its links before the manager exists, so the manager then connects
        // to a surface that is already complete.
        MakeLinks();
        {
            // The lock is held only while the manager is built. The block ends it before MakeLinks
            // starts to deliver messages.
            cSyscallMessagesPollLocker pollLock;
            mManager = std::make_unique<tManager>(tManager::kName, nullptr);
        }
        MakeLinks();
        QCoreApplication::processEvents();
        // Another screen's copy, subscribed to what this manager passes on.
        mOther = MakeRecorder("Other Screen Soft Keys");
        // The 48 methods in a row cover the settings of the 24 switches and of the 24 LEDs, so the
        // recorder hears both kinds.
        for (UWORD method = tManager::kFirstSwitchMethod; method < tManager::kFirstSwitchMethod + 48; ++method)
        {
            Subscribe(*mManager, kLocalConnection, mOther->GetHandle(), method, method);
        }
        // Linking and subscribing cause messages and traces of their own. Both are dropped, so a
        // test sees only what it sets off itself.
        TakeParameters(*mOther);
        mErrors.Take();
    }
    // Objects go in the order of dependence: the manager before the surface it links to, and the
    // storage last, because the surface was built on a reference to it.
    void TearDown() override
    {
        mManager.reset();
        mOther.reset();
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
        // Runs until the builder is idle and its queue is empty, with a limit so that a link that
        // can never be made does not hang the test. The last delivery after the loop takes what
        // the final step left behind.
        for (int i = 0; i < 100000 && (gSystemBuilder->IsBusy() || gSystemBuilder->GetQueued() != 0); ++i)
        {
            DeliverAll();
        }
        DeliverAll();
    }
    // The surface applies what it is sent on its ticks, one setting of a kind each.
    static void Ticks(int count)
    {
        // Messages are delivered after each tick, so what the manager sends on one tick has
        // arrived before the surface's next.
        for (int tick = 0; tick < count; ++tick)
        {
            Tick();
            MakeLinks();
        }
    }
    // The tests pass temporaries that die at the end of the statement, so the manager has to keep
    // a copy of its own and not the pointer.
    void SetSwitch(UWORD index, const cSoftSetting& setting) { mManager->SetSoftSwitchSetting(index, &setting); }
    void SetLED(UWORD index, const cSoftSetting& setting) { mManager->SetSoftLEDSetting(index, &setting); }
    // The index must be below 24, because the getter returns null beyond the keys and the result
    // is dereferenced here.
    QByteArray StoredSwitch(UWORD index) const { return Packed(*mManager->GetSoftSwitchSetting(index)); }

    QTemporaryDir mFolder;
    std::unique_ptr<cNonVolatileStorageManager> mStorage;
    std::vector<std::unique_ptr<cFakeEngineObject>> mKeys;
    std::unique_ptr<cFakeEngineObject> mMapper;
    std::unique_ptr<cFakeEngineObject> mScenes;
    std::unique_ptr<cFakeEngineObject> mInputs;
    std::unique_ptr<tSurface> mSurface;
    std::unique_ptr<tManager> mManager;
    std::unique_ptr<cRecordingObject> mOther;
};

TEST_F(cUISoftControlManagerTest, TheLinksFillTheCopyWithTheSurfacesSettings)
{
    for (UWORD key = 0; key < 24; ++key)
    {
        EXPECT_EQ(StoredSwitch(key), Packed(mSurface->GetSetting(key))) << key;
        // The surface keeps both kinds in one row, switches at 0 to 23 and LEDs at 24 to 47, so
        // LED 0 is its setting 24.
        EXPECT_EQ(Packed(*mManager->GetSoftLEDSetting(key)), Packed(mSurface->GetSetting(UWORD(24 + key)))) << key;
        // One listener on the surface's side means that the manager subscribed once for each
        // switch. A double subscription would deliver every change twice.
        EXPECT_EQ(mSurface->GetNumberOfInformListItems(UWORD(tManager::kFirstSurfaceSwitchMethod + key)), 1);
        EXPECT_EQ(mManager->GetNumberOfInformListItems(UWORD(tManager::kFirstSwitchMethod + key)), 2)
            << "the surface and the other screen";
    }
}

TEST_F(cUISoftControlManagerTest, TwoChangesBeforeATickGoOutAsOneMessageWithTheLatestAndLandOnTheSurface)
{
    QSignalSpy changed(mManager.get(), &tManager::SwitchSettingChanged);
    SetSwitch(3, InputMute(0));
    SetSwitch(3, InputMute(5, RGB_LED_BLUE));
    SetLED(7, InputMute(2));
    // The page hears of each change at once, while the messages wait for the tick. The LED change
    // has a signal of its own and is not counted here.
    EXPECT_EQ(changed.count(), 2);
    DeliverAll();
    EXPECT_TRUE(TakeParameters(*mOther).empty()) << "nothing goes before the tick";
    Ticks(1);
    const std::vector<sReceivedMessage> sent = TakeParameters(*mOther);
    EXPECT_EQ(DataOf(sent, tManager::kFirstSwitchMethod + 3), std::vector<QByteArray>{Packed(InputMute(5, RGB_LED_BLUE))});
    EXPECT_EQ(DataOf(sent, tManager::kFirstLEDMethod + 7), std::vector<QByteArray>{Packed(InputMute(2))});
    // One message for the switch and one for the LED: the first switch setting, for input 0, was
    // replaced before the tick and never left.
    EXPECT_EQ(sent.size(), 2u);
    // The message has already arrived. The extra ticks give the surface time to apply it, and to
    // show whether it would send anything back.
    Ticks(3);
    EXPECT_EQ(Packed(mSurface->GetSetting(3)), Packed(InputMute(5, RGB_LED_BLUE)));
    EXPECT_EQ(Packed(mSurface->GetSetting(24 + 7)), Packed(InputMute(2)));
    // The surface does not send the change back to its sender: the copy stays and nobody hears more.
    EXPECT_EQ(StoredSwitch(3), Packed(InputMute(5, RGB_LED_BLUE)));
    EXPECT_TRUE(TakeParameters(*mOther).empty());
}

TEST_F(cUISoftControlManagerTest, AnEqualSettingEmitsAndSendsNothing)
{
    QSignalSpy changed(mManager.get(), &tManager::SwitchSettingChanged);
    // The setting handed back is a separate object with the same content, so the manager must
    // compare by value and not by address.
    const std::unique_ptr<cSoftSetting> current = mManager->GetSoftSwitchSetting(4);
    mManager->SetSoftSwitchSetting(4, current.get());
    Ticks(1);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_TRUE(TakeParameters(*mOther).empty());
}

TEST_F(cUISoftControlManagerTest, ASettingFromTheSurfaceIsTakenAndPassedOnButNeverSentBack)
{
    QSignalSpy changed(mManager.get(), &tManager::LEDSettingChanged);
    const QByteArray setting = Packed(InputMute(9, RGB_LED_GREEN));
    // The surface's handle is given as the sender, so this is a change from the other end of the
    // link and not one made on the page.
    Deliver(kLocalConnection, mSurface->GetHandle(), mManager->GetHandle(), UWORD(tManager::kFirstLEDMethod + 9), setting);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(Packed(*mManager->GetSoftLEDSetting(9)), setting);
    EXPECT_EQ(DataOf(TakeParameters(*mOther), tManager::kFirstLEDMethod + 9), std::vector<QByteArray>{setting});
    // The same again: no signal, but passed on; and nothing is queued for the surface.
    Deliver(kLocalConnection, mSurface->GetHandle(), mManager->GetHandle(), UWORD(tManager::kFirstLEDMethod + 9), setting);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(DataOf(TakeParameters(*mOther), tManager::kFirstLEDMethod + 9).size(), 1u);
    // A queued change would go out on this tick and reach the recorder too, as in the test of two
    // changes. Silence after the tick therefore shows that nothing was waiting.
    Ticks(1);
    EXPECT_TRUE(TakeParameters(*mOther).empty());
}

TEST_F(cUISoftControlManagerTest, IndexesBeyondTheKeysAndSettingsCutShortAreTracedAndChangeNothing)
{
    QSignalSpy switches(mManager.get(), &tManager::SwitchSettingChanged);
    // With 24 keys the last index is 23, so 24 is the first one refused. Getters answer it with
    // null and setters leave everything as it was.
    EXPECT_EQ(mManager->GetSoftSwitchSetting(24), nullptr);
    EXPECT_EQ(mManager->GetSoftLEDSetting(24), nullptr);
    SetSwitch(24, InputMute(0));
    SetLED(24, InputMute(0));
    Ticks(1);
    EXPECT_TRUE(TakeParameters(*mOther).empty());
    const std::string traces = mErrors.Take();
    EXPECT_TRUE(Contains(traces, "Soft switch index 24 greater than total number of soft switches 24")) << traces;
    EXPECT_TRUE(Contains(traces, "Soft LED index 24 greater than total number of soft switches 24")) << traces;
    // Half a setting: dropped before it is stored or passed on.
    const QByteArray before = StoredSwitch(2);
    // Only the last byte is cut off, the smallest damage possible, so a check that merely looks
    // for some data would not be enough.
    const QByteArray whole = Packed(InputMute(3));
    Deliver(kLocalConnection, mSurface->GetHandle(), mManager->GetHandle(), UWORD(tManager::kFirstSwitchMethod + 2),
            whole.left(whole.size() - 1));
    EXPECT_TRUE(Contains(mErrors.Take(), "soft key 2 setting of"));
    // The old setting, the silent signal and the empty recorder show together that the length is
    // checked before storing, announcing or passing on.
    EXPECT_EQ(StoredSwitch(2), before);
    EXPECT_EQ(switches.count(), 0);
    EXPECT_TRUE(TakeParameters(*mOther).empty());
}

TEST_F(cUISoftControlManagerTest, TheGettersHandOutCopiesThatOutliveAReplacement)
{
    SetSwitch(6, InputMute(1));
    const std::unique_ptr<cSoftSetting> first = mManager->GetSoftSwitchSetting(6);
    const std::unique_ptr<cSoftSetting> second = mManager->GetSoftSwitchSetting(6);
    ASSERT_NE(first, nullptr);
    // Two calls must give two objects, so that callers never share one setting.
    EXPECT_NE(first.get(), second.get());
    // The replacement happens while both copies are held. If the getter handed out the manager's
    // own object, the first copy would now be changed or destroyed.
    SetSwitch(6, InputMute(8));
    EXPECT_EQ(Packed(*first), Packed(InputMute(1))) << "the copy is the caller's, untouched by the change";
    EXPECT_EQ(StoredSwitch(6), Packed(InputMute(8)));
}
} // namespace
