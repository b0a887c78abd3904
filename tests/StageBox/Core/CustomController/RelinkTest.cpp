// A runner subscribed to control paths at the in-process engine's configuration manager hears of
// real changes of the engine: a mixer configuration, an input stereo configuration, the automatic
// mic mixers' count and an FX unit's program. Each change sends a change message to every path
// whose answer changed, with the new answer, and to no other; the tap tempo interface follows the
// FX units' programs and carries a runner's taps to the unit's delay.
#include "JVFXSystem/CPPHostCode/Manager/FXTapUtility.h"
#include "JVNet/Core/Encryption.h"
#include "JVNet/Core/MethodNumbers.h"
#include "StageBox/Core/AudioCoreDM.h"
#include "StageBox/Core/AutoMicMixer.h"
#include "StageBox/Core/CustomController/ConfigManagerQRM.h"
#include "StageBox/Core/CustomController/TapTempoInterface.h"
#include "StageBox/Core/FXManagerDriver.h"
#include "StageBox/Core/FXManagerNetObject.h"
#include "StageBox/Core/FXManagerStatus.h"
#include "StageBox/Core/FXTapParameters.h"
#include "tests/CustomController/CustomControllerRunner.h"
#include "tests/Support/CustomControllerClient.h"
#include "tests/Support/EventLoopWait.h"
#include "tests/StageBox/Core/CustomController/CustomControllerEngineFixture.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{
using CustomController::cConfigManagerQRM;
using CustomController::cTapTempoInterface;
using tTargets = std::vector<std::pair<std::string, UWORD>>;

constexpr const char* kTapTempo = cConfigManagerQRM::kTapTempoInterfaceName;
const tTargets kFailed{{"", 0}};

sMixerConfigurationSettings Mixer(UBYTE monoGroups, UBYTE stereoGroups, UBYTE monoAux, UBYTE monoMatrices,
                                  UBYTE stereoMatrices)
{
    sMixerConfigurationSettings c;
    c.mNumberOfMonoGroups = monoGroups;
    c.mNumberOfStereoGroups = stereoGroups;
    c.mNumberOfMonoAuxes = monoAux;
    c.mNumberOfMonoMatrices = monoMatrices;
    c.mNumberOfStereoMatrices = stereoMatrices;
    c.mNumberOfPAFLs = 1;
    c.mMainMixMode = nMixerConfig::LR;
    c.mStereoLRChannels = true;
    c.UpdateCache();
    return c;
}

// What follows a change message's path: result, count, then each name, NUL and parameter method.
std::string Answer(UWORD result, const tTargets& targets)
{
    using nCustomControllerClient::WordBytes;
    QByteArray bytes = WordBytes(result) + WordBytes(UWORD(targets.size()));
    for (const auto& target : targets)
    {
        bytes += QByteArray(target.first.c_str(), int(target.first.size()) + 1) + WordBytes(target.second);
    }
    return bytes.toHex(' ').toStdString();
}

class RelinkTest : public cCustomControllerEngineFixture
{
protected:
    using tChanges = std::map<std::string, std::string>;

    void SetUp() override
    {
        cCustomControllerEngineFixture::SetUp();
        ASSERT_TRUE(StartEngine());
        ASSERT_NE(Manager(), nullptr);
        {
            cSyscallMessagesPollLocker pollLock;
            mRunner = std::make_unique<cCustomControllerRunner>("Relink Test Runner");
            mManagerHandle = Manager()->GetHandle();
        }
        Send(cConfigManagerQRM::M_AUTHENTICATE, QByteArray());
        const auto salt = Await();
        ASSERT_EQ(M_REPLY_OK, salt.first);
        Send(cConfigManagerQRM::M_AUTHENTICATE_PART_2,
             nCustomControllerClient::LoginProofs("Admin", std::to_string(cEncryption::BlankPasswordHash()),
                                                  salt.second));
        ASSERT_EQ(M_REPLY_OK, Await().first);
    }
    void TearDown() override
    {
        {
            cSyscallMessagesPollLocker pollLock;
            mRunner.reset();
        }
        cCustomControllerEngineFixture::TearDown();
    }


    void Send(UWORD method, const QByteArray& data)
    {
        cJVNetMessage message;
        message.mConnectionId = kLocalConnection;
        message.mDestination = mManagerHandle;
        message.mSource = mRunner->GetHandle();
        message.mMethod = method;
        message.AppendDataBufferUBYTES(reinterpret_cast<const UBYTE*>(data.constData()), UWORD(data.size()));
        SyscallSendMessage(message);
    }
    std::pair<UWORD, QByteArray> Await()
    {
        if (!WaitUntil([&] { return mRunner->Count() != 0; }))
        {
            ADD_FAILURE() << "nothing came";
            return {0, QByteArray()};
        }
        const auto received = mRunner->Take();
        EXPECT_EQ(1u, received.size());
        return received.front();
    }
    // Asks for each path, which subscribes it; the answers are dropped.
    void Subscribe(const std::vector<std::string>& paths)
    {
        for (const std::string& path : paths)
        {
            Send(cConfigManagerQRM::M_REQUEST_NAME_PARAM, QByteArray("0000") + QByteArray(path.c_str(), int(path.size()) + 1));
            EXPECT_EQ(cConfigManagerQRM::N_NAME_PARAM_ANSWER, Await().first) << path;
        }
    }
    // Every change message that came before the answer to a request sent now, by path. The manager
    // sends them in the pass that moves its copy, which the caller has waited for.
    tChanges Changes()
    {
        Send(cConfigManagerQRM::M_REQUEST_NAME_PARAM, QByteArray("9999custmidi", 13));
        tChanges changes;
        std::vector<std::pair<UWORD, QByteArray>> received;
        const bool answered = WaitUntil([&] {
            for (auto& message : mRunner->Take())
            {
                received.push_back(std::move(message));
            }
            return !received.empty() && received.back().first == cConfigManagerQRM::N_NAME_PARAM_ANSWER;
        });
        EXPECT_TRUE(answered);
        for (const auto& message : received)
        {
            if (message.first != cConfigManagerQRM::N_NAME_PARAM_CHANGED)
            {
                continue;
            }
            const int end = message.second.indexOf('\0');
            const std::string path = message.second.left(end).toStdString();
            EXPECT_EQ(0u, changes.count(path)) << "two change messages for " << path;
            changes[path] = message.second.mid(end + 1).toHex(' ').toStdString();
        }
        return changes;
    }
    bool UseMixer(const sMixerConfigurationSettings& configuration)
    {
        return ApplyMixerConfiguration(configuration) &&
               WaitUnderLock([&] { return Manager()->GetMixerConfiguration() == configuration; });
    }
    bool UseStereoPairs(const std::vector<int>& pairs)
    {
        sInputConfigurationSettings wanted;
        QByteArray flags(sInputConfigurationSettings::kJVNetMessageLength + 1, '\0');
        for (int pair : pairs)
        {
            wanted.mIsStereo[pair] = true;
            flags[pair] = 1;
        }
        return SendFromNowhere(cVXIdentification::kName, cVXIdentification::SET_INPUT_STEREO_CONFIGURATION, flags) &&
               WaitUnderLock([&] { return Manager()->GetInputConfiguration() == wanted; });
    }
    bool UseAMMs(UBYTE count)
    {
        return SendFromNowhere(cAutoMicMixer::kName, cAutoMicMixer::NUMBER_OF_AMMS, QByteArray(1, char(count))) &&
               WaitUnderLock([&] { return Manager()->GetNumberOfAMMs() == count; });
    }

    std::unique_ptr<cCustomControllerRunner> mRunner;
    UWORD mManagerHandle = kNoHandle;
};

TEST_F(RelinkTest, AMixerConfigurationChangeSendsTheNewAnswerOfEveryPathItMovesAndOnlyThose)
{
    // Groups 0-1, stereo group 2-3, auxes 4-7, mains 8-9, PAFL 10-11, matrices 12-13, stereo matrix 14-15.
    ASSERT_TRUE(UseMixer(Mixer(2, 1, 4, 2, 1)));
    Subscribe({"mute/aux/3", "mute/grp/0", "mute/stgrp/0", "mute/ip/64", "mute/ip/3", "mute/mtx/1"});
    ASSERT_TRUE(Changes().empty());

    // Only the stereo matrices go: the later strips keep their mixes, the matrices come last.
    ASSERT_TRUE(UseMixer(Mixer(2, 1, 4, 2, 0)));
    EXPECT_EQ(tChanges{}, Changes());

    // Three auxes: aux 3 goes, and the mains and matrices move down by one mix.
    ASSERT_TRUE(UseMixer(Mixer(2, 1, 3, 2, 0)));
    EXPECT_EQ((tChanges{{"mute/aux/3", Answer(1, kFailed)}, {"mute/mtx/1", Answer(0, {{"Mix Mixer", 7288 + 12}})}}),
              Changes());
    // Back to four: aux 3 resolves again.
    ASSERT_TRUE(UseMixer(Mixer(2, 1, 4, 2, 0)));
    EXPECT_EQ((tChanges{{"mute/aux/3", Answer(0, {{"Mix Mixer", 7288 + 7}})},
                        {"mute/mtx/1", Answer(0, {{"Mix Mixer", 7288 + 13}})}}),
              Changes());
    // A third mono group moves the stereo group and everything after it.
    ASSERT_TRUE(UseMixer(Mixer(3, 1, 4, 2, 0)));
    EXPECT_EQ((tChanges{{"mute/stgrp/0", Answer(0, {{"Mix Mixer", 7288 + 3}})},
                        {"mute/aux/3", Answer(0, {{"Mix Mixer", 7288 + 8}})},
                        {"mute/mtx/1", Answer(0, {{"Mix Mixer", 7288 + 14}})}}),
              Changes());
    // After the pass the manager's own answers are the new ones too.
    {
        cSyscallMessagesPollLocker pollLock;
        UWORD result = 1;
        CustomController::tParamTargets targets;
        Manager()->GetNetObjectNameAndParameter("mute/stgrp/0", result, targets);
        EXPECT_EQ(0, result);
        EXPECT_EQ((CustomController::tParamTargets{{"Mix Mixer", 7288 + 3}}), targets);
    }
}

TEST_F(RelinkTest, LinkingInputsAsAStereoPairMovesTheRightMembersTargets)
{
    ASSERT_TRUE(UseStereoPairs({}));
    Subscribe({"mute/ip/2", "mute/ip/3", "pan/mainlevel/ip/3", "mute/ip/5"});
    ASSERT_TRUE(UseStereoPairs({1}));
    EXPECT_EQ((tChanges{{"mute/ip/3", Answer(0, {{"Input Mixer", 9762}})}, {"pan/mainlevel/ip/3", Answer(1, kFailed)}}),
              Changes());
    ASSERT_TRUE(UseStereoPairs({}));
    EXPECT_EQ((tChanges{{"mute/ip/3", Answer(0, {{"Input Mixer", 9763}})},
                        {"pan/mainlevel/ip/3", Answer(0, {{"Input Mixer", 9859}})}}),
              Changes());
}

TEST_F(RelinkTest, TheAutomaticMicMixersCountBoundsTheirInputPaths)
{
    // The engine's mixers start at two.
    ASSERT_TRUE(WaitUnderLock([&] { return Manager()->GetNumberOfAMMs() == 2; }));
    Subscribe({"amminout/1", "amminout/3", "ammchactive/0"});
    ASSERT_TRUE(UseAMMs(4));
    EXPECT_EQ((tChanges{{"amminout/3", Answer(0, {{"AutoMicMixer", 4594}})}}), Changes());
    // The count already held sends nothing.
    {
        cSyscallMessagesPollLocker pollLock;
        Manager()->NumberOfAMMsChanged(4);
    }
    EXPECT_EQ(tChanges{}, Changes());
    ASSERT_TRUE(UseAMMs(1));
    EXPECT_EQ((tChanges{{"amminout/1", Answer(1, kFailed)}, {"amminout/3", Answer(1, kFailed)}}), Changes());
}

TEST_F(RelinkTest, AnFXUnitsProgramDecidesItsLocalTapPathsAndCarriesTapsToItsDelay)
{
    constexpr UBYTE kUnit = 3;
    Subscribe({"taptempo/3/local/lefths", "taptempo/3/local/righths", "taptempo/3/global/lefths",
               "taptempo/4/local/lefths"});
    ASSERT_TRUE(UseFXProgram(kUnit, JVFX_BUCKET_BRIGADE));
    EXPECT_EQ((tChanges{{"taptempo/3/local/lefths", Answer(0, {{kTapTempo, 0x1003}, {kTapTempo, 0x1024}})},
                        {"taptempo/3/local/righths", Answer(0, {{kTapTempo, 0x1013}, {kTapTempo, 0x1034}})}}),
              Changes());
    {
        cSyscallMessagesPollLocker pollLock;
        EXPECT_TRUE(Manager()->GetFXUnitHasTapTempo()[kUnit]);
        EXPECT_FALSE(Manager()->GetFXUnitHasTapTempo()[kUnit + 1]);
    }

    // A runner's tap now reaches the unit's delay time, within the program's range.
    const cFXManagerNetObject& manager = *mApplication->GetBox()->GetAudioCore()->GetFXManagerDriver(kUnit)->GetFXManager();
    const UBYTE leftSlot =
        UBYTE(cFXTapParameters::GetTapDelayParameter(JVFX_BUCKET_BRIGADE, kUnit, true) - cFXManagerNetObject::P_VALUE);
    const struct
    {
        UWORD mTap;
        UWORD mStored; // 0: dropped, the stored value stays as it was
    } taps[] = {{800, 800}, {3000, 2700}, {3300, 0}, {4, 0}, {5, 5}};
    UWORD stored = 0;
    for (const auto& tap : taps)
    {
        SCOPED_TRACE(tap.mTap);
        QByteArray data(2, '\0');
        data[0] = char(tap.mTap >> 8);
        data[1] = char(tap.mTap & 0xFF);
        ASSERT_TRUE(SendFromNowhere(kTapTempo, UWORD(cTapTempoInterface::P_LEFT_TAP + kUnit), data));
        if (tap.mStored != 0)
        {
            stored = tap.mStored;
            EXPECT_TRUE(WaitUnderLock([&] { return manager.GetStoredValue(leftSlot) == stored; }))
                << manager.GetStoredValue(leftSlot);
        }
        else
        {
            // The next tap proves this one was dropped: the value is still the last passed.
            ASSERT_TRUE(nVXBoxTest::WaitForLinks());
            cSyscallMessagesPollLocker pollLock;
            EXPECT_EQ(stored, manager.GetStoredValue(leftSlot));
        }
    }

    // Another program without a tap delay: the local paths fail, the global one stays.
    ASSERT_TRUE(UseFXProgram(kUnit, JVFX_REVERB_ROOM));
    EXPECT_EQ((tChanges{{"taptempo/3/local/lefths", Answer(1, kFailed)},
                        {"taptempo/3/local/righths", Answer(1, kFailed)}}),
              Changes());
    {
        cSyscallMessagesPollLocker pollLock;
        EXPECT_FALSE(Manager()->GetFXUnitHasTapTempo()[kUnit]);
    }
}
} // namespace
