#pragma once

// The page benchmarks' start beside the in-process engine: the engine in a temporary folder with its
// links made, then the UI manager holder with its stage-box enquiry answered and the offline login
// done; and a mixer configuration set on the engine as a peer sets it, until the holder's channels
// follow. Main thread of a benchmark program, after its QApplication.
#include "Common/Discovery.h"
#include "Common/StageBox/MixerConfigurationSettings.h"
#include "Common/StageBoxDiscoveryObjectBase.h"
#include "Common/TouchScreen/UIManagers/ChannelManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/SystemBuilder.h"
#include "StageBox/Core/VXIdentification.h"
#include "bench/Support/BuilderIdle.h"
#include "tests/Common/TouchScreen/UIManagers/HolderStageBoxReports.h"
#include "tests/StageBox/Core/VXBoxTestSupport.h"

#include <QTemporaryDir>

#include <cstdio>
#include <memory>

namespace nOfflineHolderBench
{
// What the benchmark keeps for its whole run.
struct sOfflineEngine
{
    QTemporaryDir mFolder;
    std::unique_ptr<nVXBoxTest::cOfflineEngineApplication> mEngine;
};

// The holder, or null with the reason printed. Links that can never be made are given up at once.
// beforeHolder runs once the engine's links are made, before the holder is: what the holder finds
// at its start (a library file manager of the bench's own files).
template <typename tBeforeHolder>
inline cUIManagerHolder* Start(sOfflineEngine& offline, tBeforeHolder&& beforeHolder)
{
    offline.mEngine = std::make_unique<nVXBoxTest::cOfflineEngineApplication>(offline.mFolder.path());
    offline.mEngine->Start();
    if (!nVXBoxTest::WaitForLinks())
    {
        std::printf("the engine's links were not made\n");
        return nullptr;
    }
    gSystemBuilder->SetRetryTimeLimit(0);
    beforeHolder();
    cUIManagerHolder::CreateInstance();
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    static cHolderReports reports;
    cDiscovery::Instance()->Connect(FORCE_LOCAL_CONNECTION, "", &reports, false, ENABLE_LOCAL_OBJECTS);
    nBuilderIdle::WaitIdle([] { return reports.mEnquired.load(); });
    holder->InitialEnquiryComplete();
    holder->InitialUserLoginComplete(nullptr, nullptr);
    nBuilderIdle::WaitIdle();
    return holder;
}
inline cUIManagerHolder* Start(sOfflineEngine& offline)
{
    return Start(offline, [] {});
}

// False, with the reason printed, when the holder's channels do not follow.
inline bool SetMixerConfiguration(cUIManagerHolder& holder, const sMixerConfigurationSettings& config)
{
    cJVNetMessage message(cStageBoxDiscoveryObjectBase::kMixerConfigurationMessageLength);
    config.PackJVNetMessage(message, 0);
    message.SetDataBufferUBYTE(0, sMixerConfigurationSettings::kJVNetMessageLength);
    {
        cSyscallMessagesPollLocker pollLock;
        message.mDestination = nVXBoxTest::FindLocal(cVXIdentification::kName)->GetHandle();
    }
    message.mConnectionId = kLocalConnection;
    message.mSource = kNoHandle;
    message.mMethod = cVXIdentification::SET_MIXER_CONFIGURATION;
    SyscallSendMessage(message);
    if (!nBuilderIdle::WaitIdle([&] { return holder.GetChannelManager()->GetMixerConfiguration() == config; }) ||
        !nVXBoxTest::WaitForLinks())
    {
        std::printf("the configuration did not reach the channels\n");
        return false;
    }
    return true;
}
} // namespace nOfflineHolderBench
