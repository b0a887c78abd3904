// The engine's word to the system builder on the names it makes, through the real builder and the
// engine built as the editor starts it offline: a link to a channel the engine never makes is given
// up at its first miss with one trace, one to a channel it makes is made, and a mix that only a
// later mixer configuration makes is waited for, not refused.
#include "JVNet/Core/ParameterLinkingCommand.h"
#include "JVNet/Core/SystemBuilder.h"
#include "StageBox/Core/EngineMadeNames.h"
#include "tests/Support/JVNetFixture.h"
#include "tests/Support/OfflineEngineFixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

namespace
{
// Well inside the builder's bound for a missing end: a link still queued then is being retried.
constexpr auto kAtOnce = std::chrono::seconds(3);

class cEngineMadeNamesTest : public cOfflineEngineFixture
{
protected:
    void TearDown() override
    {
        {
            cSyscallMessagesPollLocker pollLock;
            mListener.reset();
        }
        cOfflineEngineFixture::TearDown();
    }
    // A listener of this test's for the engine's objects to inform.
    void MakeListener()
    {
        cSyscallMessagesPollLocker pollLock;
        mListener = std::make_unique<cRecordingObject>("Engine Made Names Listener", 1);
    }
    static void Link(const char* source)
    {
        sParameterLinkingCommand command;
        snprintf(command.mSourcePath, sizeof(command.mSourcePath), "%s", source);
        snprintf(command.mDestinationPath, sizeof(command.mDestinationPath), "%s", "Engine Made Names Listener");
        command.mSourceParameter = 0x1000;
        command.mDestinationParameter = 0x1000;
        ASSERT_TRUE(gSystemBuilder->AddLinkCommandToList(command, false));
    }
    static bool NothingQueuedWithin(std::chrono::steady_clock::duration limit)
    {
        return WaitUnderLock([] { return gSystemBuilder->GetQueued() == 0; }, limit);
    }

    std::unique_ptr<cRecordingObject> mListener;
};

TEST(EngineMadeNames, OnlyTheChannelsBeyondTheEnginesFixedFamiliesAreNeverMade)
{
    const struct
    {
        const char* mPath;
        bool mMayBeMade;
    } cases[] = {
        {"Gate, Input Channel 01", true},
        {"Gate, Input Channel 96", true},
        {"Gate, Input Channel 97", false},
        {"Gate, Input Channel 00", false},
        {"Gate, Input Channel 120", false},
        {"Input Channel 96", true},
        {"Input Channel 97", false},
        {"Compressor, Input Channel 97 - Intermediate", false},
        {"Virtual Sound Check Input Channel 97 - Intermediate", false},
        {"FX Channel 16", true},
        {"FX Channel 17", false},
        {"Parametric EQ, FX Return 17 - Intermediate", false},
        // Not spelt as the engine prints its numbers, or not its family: not judged.
        {"Gate, Input Channel 7", true},
        {"Input Channel 97 Delay TextField", true},
        {"Surface Strip, Input Channel 99", true},
        // Mixes come with mixer configurations: never judged.
        {"Compressor, Mono Group Channel 41 ", true},
        // Another unit's engine.
        {"127.0.0.1/Gate, Input Channel 97", true},
        {"", true},
        {nullptr, true},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(nEngineMadeNames::MayBeMade(c.mPath), c.mMayBeMade) << (c.mPath != nullptr ? c.mPath : "null");
    }
}

TEST_F(cEngineMadeNamesTest, ALinkToAChannelTheEngineNeverMakesIsGivenUpAtOnceWithOneTrace)
{
    ASSERT_TRUE(StartEngine());
    MakeListener();
    const auto start = std::chrono::steady_clock::now();
    Link("Gate, Input Channel 97");
    Link("Gate, Input Channel 97");
    EXPECT_TRUE(NothingQueuedWithin(kAtOnce)) << gSystemBuilder->GetQueued() << " still queued, "
                                               << gSystemBuilder->GetNumberOfWaitingRetries() << " waiting to retry";
    EXPECT_LT(std::chrono::steady_clock::now() - start, kAtOnce);
    EXPECT_EQ(mLog.Count("Link not retried: the current configuration makes no \"Gate, Input Channel 97\""), 1u);
    EXPECT_EQ(mLog.Count("Giving up link"), 0u);

    // A channel it makes is linked as ever.
    Link("Gate, Input Channel 96");
    ASSERT_TRUE(NothingQueuedWithin(kAtOnce));
    EXPECT_EQ(mLog.Count("Can't find = \"Gate, Input Channel 96\""), 0u);
    EXPECT_EQ(mLog.Count("not retried"), 1u);
}

TEST_F(cEngineMadeNamesTest, AMixOnlyALaterConfigurationMakesIsWaitedForAndLinkedOnceMade)
{
    ASSERT_TRUE(StartEngine());
    MakeListener();
    sMixerConfigurationSettings more;
    {
        cSyscallMessagesPollLocker pollLock;
        more = mApplication->GetBox()->GetAudioCore()->GetMixerConfiguration();
    }
    more.mNumberOfMonoGroups = UBYTE(more.mNumberOfMonoGroups + 1);
    if (!more.IsValid())
    {
        ASSERT_GT(more.mNumberOfMonoAuxes, 0);
        more.mNumberOfMonoAuxes = UBYTE(more.mNumberOfMonoAuxes - 1);
    }
    ASSERT_TRUE(more.IsValid());
    char name[64];
    snprintf(name, sizeof(name), "Compressor, Mono Group Channel %02d ", int(more.mNumberOfMonoGroups));
    ASSERT_FALSE(nVXBoxTest::IsRegistered(name)) << name;

    Link(name);
    ASSERT_TRUE(WaitUnderLock([] { return gSystemBuilder->GetNumberOfWaitingRetries() == 1; }, kAtOnce));
    EXPECT_EQ(mLog.Count("not retried"), 0u);
    ASSERT_TRUE(ApplyMixerConfiguration(more));
    ASSERT_TRUE(nVXBoxTest::IsRegistered(name)) << name;
    ASSERT_TRUE(NothingQueuedWithin(std::chrono::seconds(cSystemBuilder::kDefaultRetryTimeLimitMs / 1000)));
    EXPECT_EQ(mLog.Count("Giving up link"), 0u);
    EXPECT_EQ(mLog.Count("not retried"), 0u);
}

} // namespace
