#pragma once

// A touch-screen manager of this process against the console stand-in's surface over TCP 51321:
// this process is a second unit on 127.0.0.1 whose surface discovery object finds the stand-in's
// surface, so that the manager links to its surface objects behind "127.0.0.1/". The test makes
// the manager (tManager) under the message-poll lock; the fixture takes it down.
#include "Common/ApplicationSurfaceInterface.h"
#include "Common/Discovery.h"
#include "Common/SurfaceDiscovery.h"
#include "Common/TouchScreen/UIManagers/DiscoveryPrefixes.h"
#include "tests/Platform/ConsoleStandInHarness.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

class cStandInSurfaceReports : public cApplicationSurfaceInterface
{
public:
    void SurfaceConnectionTimeout(cSurfaceDiscoveryObjectBase*) override {}
    void SurfaceUnitTypeInvalid(cSurfaceDiscoveryObjectBase*) override {}
    void SurfaceVersionMissmatch(cSurfaceDiscoveryObjectBase*) override {}
    void SurfaceInitialEnquiryComplete() override { mComplete = true; }
    void SurfacesConnectionState(eSurfaceApplicationState, eSurfaceConnectionFailedSubTypes) override {}
    void SurfacePAFLNumberChanged(UBYTE) override {}
    std::atomic<bool> mComplete{false};
};

// Connects this unit's surface and stage-box discovery objects to the stand-in on loopback, as a
// touch screen does, and waits for the surface's bring-up and the stage box's enquiry.
template <typename tStageBoxReports>
void ConnectBothDiscoveriesToTheStandIn(cStandInSurfaceReports& surface, tStageBoxReports& stageBox,
                                        cStandInProcess& standIn)
{
    {
        cSyscallMessagesPollLocker pollLock;
        cSurfaceDiscovery::Instance()->Connect("127.0.0.1", &surface, DISABLE_LOCAL_OBJECTS);
    }
    ASSERT_TRUE(WaitUntil([&] { return surface.mComplete.load(); })) << standIn.Dump();
    cDiscovery::Instance()->Connect(DONT_FORCE_LOCAL_CONNECTION, "127.0.0.1", &stageBox, false,
                                    DISABLE_LOCAL_OBJECTS);
    ASSERT_TRUE(WaitUntil([&] { return stageBox.mEnquired.load(); })) << standIn.Dump();
}

template <class tManager>
class cStandInSurfaceClientFixture : public cConsoleStandInHarness
{
protected:
    void SetUp() override
    {
        cConsoleStandInHarness::SetUp();
        ASSERT_TRUE(StartStandIn());
        StartTicks();
        {
            cSyscallMessagesPollLocker pollLock;
            cSurfaceDiscovery::Instance()->Connect("127.0.0.1", &mReports, DISABLE_LOCAL_OBJECTS);
        }
        ASSERT_TRUE(WaitUntil([&] { return mReports.mComplete.load(); })) << mStandIn.Dump();
        ASSERT_EQ(nDiscoveryPrefixes::Surface(), "127.0.0.1/");
    }
    void TearDown() override
    {
        {
            cSyscallMessagesPollLocker pollLock;
            if (mManager)
            {
                mManager->DestroyDrivers();
            }
            mManager.reset();
        }
        {
            cSyscallMessagesPollLocker pollLock;
            cSurfaceDiscovery::DeleteInstance();
        }
        cConsoleStandInHarness::TearDown();
    }

    cStandInSurfaceReports mReports;
    std::unique_ptr<tManager> mManager;
};
