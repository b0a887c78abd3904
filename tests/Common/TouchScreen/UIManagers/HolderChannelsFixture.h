#pragma once

// The in-process engine with the UI manager holder logged in beside it: the holder's channel
// manager linked to the engine, its channel proxies, and the configurations a test gives the
// engine and the proxies. Driven from the test's main thread, the GUI thread; the engine runs on
// the syscall thread.
#include "Common/TouchScreen/UIManagers/ChannelManager.h"
#include "Common/TouchScreen/UIManagers/ChannelProxyManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "Common/Discovery.h"
#include "JVNet/Core/SystemBuilder.h"
#include "tests/Common/TouchScreen/UIManagers/HolderStageBoxReports.h"
#include "tests/Support/EventLoopWait.h"
#include "tests/Support/OfflineEngineFixture.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <chrono>

class cHolderChannelsFixture : public cOfflineEngineFixture
{
protected:
    void SetUp() override
    {
        cOfflineEngineFixture::SetUp();
        ASSERT_TRUE(StartEngine());
        // No surface runs here: the links to its objects give up at once.
        gSystemBuilder->SetRetryTimeLimit(0);
        cUIManagerHolder::CreateInstance();
        mHolder = cUIManagerHolder::Instance();
        // The configurations reach the holder's channels as the program's own do: from the local
        // stage-box discovery object, through the holder.
        cDiscovery::Instance()->Connect(FORCE_LOCAL_CONNECTION, "", &mReports, false, ENABLE_LOCAL_OBJECTS);
        // The enquiry ends on the first answer of links the builder makes for it, so it has the
        // links' bound: tens of milliseconds as a rule, but seconds, and once past 15, when the
        // machine runs several times more threads than it has cores.
        ASSERT_TRUE(WaitUntil([&] { return mReports.mEnquired.load(); }, kEnquiryTimeOutMilliseconds));
        mHolder->InitialEnquiryComplete();
        mHolder->InitialUserLoginComplete(nullptr, nullptr);
        Settle();
        ASSERT_TRUE(nVXBoxTest::WaitForLinks());
        mChannels = mHolder->GetChannelManager();
        mProxies = mHolder->GetChannelProxyManager();
        ASSERT_NE(mChannels, nullptr);
        ASSERT_NE(mProxies, nullptr);
    }
    void TearDown() override
    {
        // No report reaches the holder once it goes.
        cDiscovery::DeleteInstance();
        cUIManagerHolder::DeleteInstance();
        Settle();
        cOfflineEngineFixture::TearDown();
    }

    // Until the builder has made every link queued so far, those the event loop queues meanwhile
    // too, and stayed idle for a while: what the login's managers link is in place then.
    static bool BuilderSettled()
    {
        QElapsedTimer idle;
        idle.start();
        return WaitUntil([&] {
            QCoreApplication::processEvents();
            if (gSystemBuilder->IsBusy() || gSystemBuilder->GetQueued() != 0)
            {
                idle.restart();
            }
            return idle.elapsed() > 300;
        });
    }

    // Runs the deferred deletions and queued calls posted so far.
    static void Settle()
    {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The engine runs the configuration and the channel manager has it.
    void ChannelsFollow(const sMixerConfigurationSettings& configuration)
    {
        ASSERT_TRUE(ApplyMixerConfiguration(configuration));
        ASSERT_TRUE(WaitUntil([&] { return mChannels->GetMixerConfiguration() == configuration; }));
    }

    // The channels take a configuration straight, as the holder hands it on, while the engine keeps
    // its own: the proxies a test then renews itself resolve on these channels' keys, with no
    // report of the engine's renewing them meanwhile.
    void ChannelsTake(const sMixerConfigurationSettings& configuration)
    {
        mChannels->NewMixerConfiguration(configuration, sInputConfigurationSettings(), false);
        Settle();
    }

    static sMixerConfigurationSettings Configuration(UBYTE monoGroups, UBYTE stereoGroups, UBYTE monoAuxes,
                                                     UBYTE stereoAuxes, UBYTE monoFXSends, UBYTE stereoFXSends,
                                                     UBYTE monoMatrices, UBYTE stereoMatrices,
                                                     nMixerConfig::eMainMixMode mode, bool pairedMains = false)
    {
        sMixerConfigurationSettings configuration;
        configuration.mNumberOfMonoGroups = monoGroups;
        configuration.mNumberOfStereoGroups = stereoGroups;
        configuration.mNumberOfMonoAuxes = monoAuxes;
        configuration.mNumberOfStereoAuxes = stereoAuxes;
        configuration.mNumberOfMonoFXSends = monoFXSends;
        configuration.mNumberOfStereoFXSends = stereoFXSends;
        configuration.mNumberOfMonoMatrices = monoMatrices;
        configuration.mNumberOfStereoMatrices = stereoMatrices;
        configuration.mMainMixMode = mode;
        configuration.mStereoLRChannels = pairedMains;
        configuration.UpdateCache();
        return configuration;
    }

    static constexpr int kEnquiryTimeOutMilliseconds =
        int(std::chrono::duration_cast<std::chrono::milliseconds>(nVXBoxTest::kLinkTimeOut).count());

    cHolderReports mReports;
    cUIManagerHolder* mHolder = nullptr;
    cChannelManager* mChannels = nullptr;
    cChannelProxyManager* mProxies = nullptr;
};
