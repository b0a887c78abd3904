// The on-screen surface controls and the GEQ fader-flip manager of the console stand-in's touch
// screen, reached by name over TCP 51321 from this process: each on-screen switch moves the
// stand-in's own surface object, and the surface's change comes back to the on-screen switch.
#include "Common/StageBox/InputStereoConfiguration.h"
#include "Common/StageBox/MixerConfigurationSettings.h"
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Surface/Core/BankSwitcherManager.h"
#include "TouchScreen/Core/GEQFaderFlipManager.h"
#include "tests/Platform/ConsoleStandInHarness.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QCoreApplication>

#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr UWORD kSwitchState = 0x1000;

std::string Remote(const std::string& name)
{
    return "127.0.0.1/" + name;
}

class cConsoleStandInEmbeddedSurfaceTest : public cConsoleStandInHarness
{
protected:
    // Whether the object's latest value of the parameter becomes the one expected within the bound:
    // what comes first may be an echo of the value before.
    bool Becomes(const sRemote& from, UWORD parameter, const QByteArray& expected)
    {
        return WaitUntil(
            [&] {
                const std::vector<QByteArray> received = mRecorder->From(from.mHandle, parameter);
                return !received.empty() && received.back() == expected;
            },
            kAnswerTimeOutMilliseconds);
    }
};

TEST_F(cConsoleStandInEmbeddedSurfaceTest, TheOnScreenControlsAnswerByNameOverTCP)
{
    ASSERT_TRUE(StartStandIn());
    for (const char* name : {cGEQFaderFlipManager::kName, "Pre Switch", "GEQ Switch", "Rotary Mode Driver",
                             "Softkey LED 24", "Left Custom Rotary 3", "Right Custom Rotary Colour 1",
                             "Left Touch And Turn Rotary", "Right Peak LED for Layer 6", "Rotary 0 on Strip 1",
                             "Fader on Strip 12", "FaderTouch on Strip 12", "Rotary 5 on Strip 12"})
    {
        EXPECT_NE(Find(Remote(name).c_str()).mHandle, kNoHandle) << name;
    }
    EXPECT_TRUE(mStandIn.Finish()) << mStandIn.Dump();
}

struct sSwitchLink
{
    const char* mOnScreen;
    const char* mSurface;
    UWORD mSurfaceParameter;
};

TEST_F(cConsoleStandInEmbeddedSurfaceTest, EachOnScreenSwitchDrivesTheSurfaceAndFollowsIt)
{
    ASSERT_TRUE(StartStandIn());
    const std::vector<sSwitchLink> links{
        {"Mute Switch on Strip 1", "Control Surface Channel 01 Mute Switch", kSwitchState},
        {"Pafl Switch on Strip 12", "Control Surface Channel 12 PAFL Switch", kSwitchState},
        {"Pre Switch", "Control Surface Pre Post Switch", kSwitchState},
        {"Softkey Switch 1", "Control Surface User 01 Switch", kSwitchState},
        {"Freeze Switch", "Surface Switch Manager", 0x1004},
    };
    for (const sSwitchLink& link : links)
    {
        SCOPED_TRACE(link.mOnScreen);
        const sRemote onScreen = Find(Remote(link.mOnScreen).c_str());
        const sRemote surface = Find(Remote(link.mSurface).c_str());
        ASSERT_NE(onScreen.mHandle, kNoHandle);
        ASSERT_NE(surface.mHandle, kNoHandle) << link.mSurface;
        EXPECT_EQ(Subscribe(surface, link.mSurfaceParameter), Bytes({0}));
        EXPECT_EQ(Subscribe(onScreen, kSwitchState), Bytes({0}));
        // A touch on screen, as the page's driver sends it.
        Send(onScreen, kSwitchState, Bytes({1}));
        EXPECT_TRUE(Becomes(surface, link.mSurfaceParameter, Bytes({1}))) << mStandIn.Dump();
        // The surface's own change reaches the on-screen switch.
        Send(surface, link.mSurfaceParameter, Bytes({0}));
        EXPECT_TRUE(Becomes(onScreen, kSwitchState, Bytes({0}))) << mStandIn.Dump();
    }
    EXPECT_TRUE(mStandIn.Finish()) << mStandIn.Dump();
}
TEST_F(cConsoleStandInEmbeddedSurfaceTest, TheStandInsBankSwitcherTakesEachFlipAndPassesItOn)
{
    ASSERT_TRUE(StartStandIn());
    const sRemote bankSwitcher = Find(Remote(cBankSwitcherManager::kName).c_str());
    ASSERT_NE(bankSwitcher.mHandle, kNoHandle);
    // This unit's recorder hears what the bank switcher passes on; the query after it answers only
    // once the subscription, sent before it on the same connection, is made.
    Send(bankSwitcher, M_OBJECT_ADD_TO_INFORM_LIST,
         SubscribePayload(kLocalConnection, mRecorder->GetHandle(), cGEQFaderFlipManager::kBankSwitcherParameter,
                          cGEQFaderFlipManager::kBankSwitcherParameter, 0, 0));
    Ask(bankSwitcher, M_ALL_GET_CURRENT_STORE);

    // A manager of this unit's touch screen on the full-size console, linked to the stand-in's bank
    // switcher both ways as its assignments link it to its own surface's.
    std::unique_ptr<cGEQFaderFlipManager> manager;
    std::unique_ptr<cChannel> input;
    {
        cSyscallMessagesPollLocker pollLock;
        manager = std::make_unique<cGEQFaderFlipManager>("Test GEQ Fader Flip Manager", TRELON_FULL, nullptr);
        ASSERT_TRUE(manager->AddObjectToInformList(bankSwitcher.mConnectionId, bankSwitcher.mHandle,
                                                   cGEQFaderFlipManager::kBankSwitcherParameter,
                                                   cGEQFaderFlipManager::kStateMethod, 0, 0, false));
    }
    input = std::make_unique<cChannel>(cChannel::INPUT_CHANNEL, 0, nullptr, sMixerConfigurationSettings(),
                                       sInputConfigurationSettings(), false, nullptr);
    const std::vector<QByteArray> expected{Bytes({1, 1, 0}), Bytes({2, 1, 0}), Bytes({0, 0, 0})};
    for (size_t press = 0; press < expected.size(); ++press)
    {
        manager->setGEQChannel(input.get());
        EXPECT_EQ(Next(bankSwitcher, cGEQFaderFlipManager::kBankSwitcherParameter, press), expected[press])
            << "press " << press;
    }
    EXPECT_EQ(manager->state(), cGEQFaderFlipManager::Off);
    manager.reset();
    input.reset();
    EXPECT_TRUE(mStandIn.Finish()) << mStandIn.Dump();
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
