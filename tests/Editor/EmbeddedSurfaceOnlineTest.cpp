// Online against the console stand-in, with the editor's own local objects: the on-screen surface's
// keys are the console surface's, reached behind its prefix, since the editor serves no hardware
// control of its own; a key pressed on screen presses the console's, a strip's mute key and fader
// work the console's engine, and the console's changes light the keys and move the faders.
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "Editor/Application.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/SystemBuilder.h"
#include "TouchScreen/Core/EmbeddedSurfaceControls.h"
#include "JVNet/Core/FaderLookup.h"
#include "StageBox/Core/InputMixer.h"
#include "tests/Editor/EditorTestMain.h"
#include "tests/Editor/EngineWatch.h"
#include "tests/Editor/OnlineConsoleFixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>

namespace
{
// Hears one switch parameter of a console object.
class cSwitchListener : public cNetObject
{
public:
    cSwitchListener() : cNetObject("Online Key Listener", 1) {}
    ~cSwitchListener() override
    {
        if (IsRegistered())
        {
            Unregister();
        }
    }
    void EntrypointMessage(cJVNetMessage& message) override
    {
        if (message.mMethod == 0x1000 && message.GetLength() >= 1)
        {
            mState.store(message.GetDataBufferUBYTE(0));
            return;
        }
        cNetObject::EntrypointMessage(message);
    }
    std::atomic<int> mState{-1};
};

class cEmbeddedSurfaceOnlineTest : public cOnlineTest
{
};

TEST_F(cEmbeddedSurfaceOnlineTest, AKeyPressedOnScreenPressesTheConsoleSurfacesKey)
{
    Connect(kConsoleAddress);
    ASSERT_TRUE(WaitUntil(
        [] { return cApplication::Instance() != nullptr && cApplication::Instance()->IsUIAllowed(); }, 60000))
        << mConsole.Dump();
    ASSERT_TRUE(WaitUntil([] { return gSystemBuilder == nullptr || !gSystemBuilder->IsBusy(); }, 60000));
    auto* const controls =
        qobject_cast<cEmbeddedSurfaceControls*>(cUIManagerHolder::Instance()->embeddedSurfaceControls());
    ASSERT_NE(controls, nullptr);
    auto* const keys = qobject_cast<QQmlObjectListModelBase*>(controls->softkeySwitchDrivers());
    ASSERT_NE(keys, nullptr);
    auto* const key = qobject_cast<cQtBooleanSwitchDriver*>(keys->get(0));
    ASSERT_NE(key, nullptr);

    std::unique_ptr<cSwitchListener> listener;
    {
        cSyscallMessagesPollLocker pollLock;
        listener = std::make_unique<cSwitchListener>();
    }
    const std::string console = std::string(kConsoleAddress) + "/Control Surface User 01 Switch";
    ASSERT_TRUE(QueueLink(console, 0x1000, "Online Key Listener", 0x1000));
    ASSERT_TRUE(WaitUntil([] { return !gSystemBuilder->IsBusy(); }, 60000));
    // Not linked to an object of the editor's own: none of that name answered the builder.
    EXPECT_FALSE(EditorTestLogger().HasErrorContaining("Control Surface User 01 Switch")) << mConsole.Dump();

    key->setValue(true);
    EXPECT_TRUE(WaitUntil([&] { return listener->mState.load() == 1; }, 30000)) << mConsole.Dump();
    key->setValue(false);
    EXPECT_TRUE(WaitUntil([&] { return listener->mState.load() == 0; }, 30000)) << mConsole.Dump();
    {
        cSyscallMessagesPollLocker pollLock;
        listener.reset();
    }
}

// Either console: the stand-in started as the one its setting names.
struct sConsole
{
    int mConsoleID;
    eUnitType mUnit;
    const char* mName;
};
class cEmbeddedSurfaceOnlineConsoleTest : public cOnlineTest, public ::testing::WithParamInterface<sConsole>
{
protected:
    cEmbeddedSurfaceOnlineConsoleTest() { mConsole.SetConsoleID(GetParam().mConsoleID); }
};

// What a latching key on screen sends (the other state) and a fader's move, as the on-screen surface
// sends them, reach the console's engine; the console's own mute and level changes come back to
// the key's light and the fader. The editor's surface is the console's: one bank on the half-size.
TEST_P(cEmbeddedSurfaceOnlineConsoleTest, AStripsKeyAndFaderWorkTheConsolesEngineAndFollowIt)
{
    Connect(kConsoleAddress);
    ASSERT_TRUE(WaitUntil(
        [] { return cApplication::Instance() != nullptr && cApplication::Instance()->IsUIAllowed(); }, 60000))
        << mConsole.Dump();
    ASSERT_TRUE(WaitUntil([] { return gSystemBuilder == nullptr || !gSystemBuilder->IsBusy(); }, 60000));
    auto* const controls =
        qobject_cast<cEmbeddedSurfaceControls*>(cUIManagerHolder::Instance()->embeddedSurfaceControls());
    ASSERT_NE(controls, nullptr);
    EXPECT_EQ(controls->GetRightBankStripControls().count(), GetParam().mUnit == TRELON_FULL ? 12 : 0);
    cEmbeddedStripControls* const first = controls->GetLeftBankStripControls().at(0);
    cEmbeddedStripControls* const second = controls->GetLeftBankStripControls().at(1);
    const std::string mixer = std::string(kConsoleAddress) + "/Input Mixer";

    cEngineSwitchWatch mute(mixer, UWORD(cInputMixer::MUTE + 0), "Watcher Console Mute 1");
    ASSERT_FALSE(mute.Value()) << mConsole.Dump();
    cQtBooleanSwitchDriver* const key = first->GetMuteSwitchDriver();
    key->setValue(!key->GetValue());
    EXPECT_TRUE(WaitUntil([&] { return mute.Value(); }, 30000)) << mConsole.Dump();

    cEngineWatch level(mixer, UWORD(cInputMixer::MAIN_GAIN + 0), 0xFFFF, "Watcher Console Level 1");
    cQtSignalSlotContinuousControllerDriver* const fader = first->GetFaderDriver();
    ASSERT_TRUE(WaitUntil([&] { return fader->GetMaximum() == 255; })) << fader->GetMaximum();
    first->GetFaderTouchDriver()->setValue(true);
    fader->setNetworkValue(150);
    EXPECT_TRUE(WaitUntil([&] { return level.Value() == kFaderLaw.mEntries[150]; }, 30000))
        << level.Value() << "\n" << mConsole.Dump();
    first->GetFaderTouchDriver()->setValue(false);

    // The console's own changes: input 2 muted and input 1's level set there.
    cQtBooleanSwitchDriver setter(nullptr, "Online Console Mute 2 Setter", 1, true);
    setter.Link((mixer).c_str(), UWORD(cInputMixer::MUTE + 1), 0, 1, true);
    ASSERT_TRUE(BuilderSettled());
    ASSERT_FALSE(second->GetMuteSwitchDriver()->GetValue());
    setter.setValue(true);
    EXPECT_TRUE(WaitUntil([&] { return second->GetMuteSwitchDriver()->GetValue(); }, 30000)) << mConsole.Dump();
    level.Set(kFaderLaw.mEntries[90]);
    EXPECT_TRUE(WaitUntil([&] { return fader->GetNetworkValue() == 90; }, 30000))
        << fader->GetNetworkValue() << "\n" << mConsole.Dump();
    setter.Link((mixer).c_str(), UWORD(cInputMixer::MUTE + 1), 1, 1, true);
    ASSERT_TRUE(BuilderSettled());
}
INSTANTIATE_TEST_SUITE_P(BothUnitTypes, cEmbeddedSurfaceOnlineConsoleTest,
                         ::testing::Values(sConsole{1, TRELON_FULL, "FullSize"}, sConsole{3, TRELON_HALF, "HalfSize"}),
                         [](const ::testing::TestParamInfo<sConsole>& console) { return std::string(console.param.mName); });
} // namespace

int main(int argc, char** argv)
{
    return RunOnlineTests(argc, argv);
}
