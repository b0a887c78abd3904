/*
 * Runs one offline engine, the UI manager holder and the discovery object that joins them, with
 * the engine's state in one heap-allocated suite that the functions share through a file-scope
 * pointer. StartAndEnquire must come first, since it makes that suite. LogIn then brings the
 * holder to the point where it has a channel manager, which MakeInputPairStereo waits on. Stop
 * takes everything down in reverse order and clears the pointer.
 */
#include "tests/QtGUIComponents/HolderEngineBeside.h"

#include "Common/Discovery.h"
#include "Common/TouchScreen/UIManagers/ChannelManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/SystemBuilder.h"
#include "StageBox/Core/VXIdentification.h"
#include "tests/Common/TouchScreen/UIManagers/HolderStageBoxReports.h"
#include "tests/StageBox/Core/VXBoxTestSupport.h"
#include "tests/Support/EventLoopWait.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include <memory>

namespace
{
struct sSuite
{
    // Declared first and so destroyed last: the engine is gone before the folder it was given is
    // removed.
    QTemporaryDir mFolder;
    std::unique_ptr<nVXBoxTest::cOfflineEngineApplication> mEngine;
    cHolderReports mReports;
};
sSuite* gSuite = nullptr;
} // namespace

void nHolderEngineBeside::StartAndEnquire()
{
    gSuite = new sSuite();
    ASSERT_TRUE(gSuite->mFolder.isValid());
    gSuite->mEngine = std::make_unique<nVXBoxTest::cOfflineEngineApplication>(gSuite->mFolder.path());
    gSuite->mEngine->Start();
    ASSERT_TRUE(nVXBoxTest::WaitForLinks());
    // No surface runs here: the links to its objects give up at once.
    gSystemBuilder->SetRetryTimeLimit(0);
    cUIManagerHolder::CreateInstance();
    cDiscovery::Instance()->Connect(FORCE_LOCAL_CONNECTION, "", &gSuite->mReports, false, ENABLE_LOCAL_OBJECTS);
    ASSERT_TRUE(WaitUntil([] { return gSuite->mReports.mEnquired.load(); }));
}

void nHolderEngineBeside::LogIn()
{
    cUIManagerHolder::Instance()->InitialEnquiryComplete();
    cUIManagerHolder::Instance()->InitialUserLoginComplete(nullptr, nullptr);
    Settle();
    ASSERT_TRUE(nVXBoxTest::WaitForLinks());
    ASSERT_NE(cUIManagerHolder::Instance()->GetChannelManager(), nullptr);
}

void nHolderEngineBeside::MakeInputPairStereo(UBYTE pair)
{
    cJVNetMessage message;
    for (int i = 0; i < sIPStereoConfigurationData::kNumberOfInputPairs; ++i)
    {
        // The message carries one byte for each pair, so pair 2 gives 0, 0, 1 and zeros for the
        // rest: a pair made stereo by an earlier call is sent as 0 again.
        message.AppendDataBufferUBYTE(i == pair ? 1 : 0);
    }
    message.AppendDataBufferUBYTE(0);
    {
        cSyscallMessagesPollLocker pollLock;
        auto* const identification = dynamic_cast<cVXIdentification*>(nVXBoxTest::FindLocal(cVXIdentification::kName));
        ASSERT_NE(identification, nullptr);
        identification->SetInputStereoConfiguration(message, false);
    }
    // The discovery object reports the new configuration to the holder, which passes it on.
    ASSERT_TRUE(WaitUntil([&] {
        QCoreApplication::processEvents();
        cChannelManager* const channels = cUIManagerHolder::Instance()->GetChannelManager();
        return channels != nullptr && channels->IsInputPairStereo(pair);
    }));
    ASSERT_TRUE(nVXBoxTest::WaitForLinks());
}

void nHolderEngineBeside::Stop()
{
    // Discovery was given a pointer to mReports, which lives in gSuite, so it has to go before the
    // suite is deleted.
    cDiscovery::DeleteInstance();
    cUIManagerHolder::DeleteInstance();
    Settle();
    delete gSuite;
    gSuite = nullptr;
    Settle();
}

nVXBoxTest::cOfflineEngineApplication* nHolderEngineBeside::Engine()
{
    return gSuite != nullptr ? gSuite->mEngine.get() : nullptr;
}

void nHolderEngineBeside::Settle()
{
    // processEvents does not run deferred deletions, so they are sent explicitly; either step can
    // queue more work, hence the repeat.
    for (int round = 0; round < 3; ++round)
    {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
