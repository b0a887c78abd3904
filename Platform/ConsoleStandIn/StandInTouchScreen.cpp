#include "Platform/ConsoleStandIn/StandInTouchScreen.h"

#include "Common/SurfaceDiscovery.h"
#include "Common/SurfaceDiscoveryObjectBase.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/SystemBuilder.h"
#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/ControlData.h"
#include "TouchScreen/Core/MeterHub.h"
#include "TouchScreen/Core/ShowRecallActivationClient.h"
#include "TouchScreen/Core/SystemBusyStatusClient.h"
#include "TouchScreen/Core/WestFormBackend.h"
#include "TouchScreen/Forms/East/EastComponentBlock.h"
#include "TouchScreen/Forms/Ganging/GangingFormBackend.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMetaObject>
#include <QThread>

#include <string>
#include <utility>

cStandInTouchScreen::cStandInTouchScreen() = default;

cStandInTouchScreen::~cStandInTouchScreen()
{
    Stop();
}

void cStandInTouchScreen::CreateHolder()
{
    cUIManagerHolder::CreateInstance();
    cSyscallMessagesPollLocker pollLock;
    mRunning = true;
}

void cStandInTouchScreen::ConnectSurface()
{
    // The surface is in this process: its objects have no prefix.
    cSurfaceDiscovery::Instance()->Connect("", this, ENABLE_LOCAL_OBJECTS);
}

void cStandInTouchScreen::Stop()
{
    if (mStopped)
    {
        return;
    }
    mStopped = true;
    mLoggedIn = false;
    {
        // No report reaches the holder from here on: the shared tables go with it.
        cSyscallMessagesPollLocker pollLock;
        mRunning = false;
    }
    WaitForIdleSystemBuilder();
    if (cUIManagerHolder* const holder = cUIManagerHolder::Instance())
    {
        holder->UnloadAll();
    }
    DeleteLoginObjects();
    cUIManagerHolder::DeleteInstance();
    cSurfaceDiscovery::DeleteInstance();
    // What went by deleteLater goes now, while the registry still runs: the event loop has ended.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    DEBUG_DIAGNOSTIC_TRACE("%s", kUnloadedTrace);
}

void cStandInTouchScreen::WaitForIdleSystemBuilder()
{
    // Managers built just before the stop (a recall's end rebuilds a set) still have links queued:
    // taken down first, the builder would look for them in vain.
    QElapsedTimer elapsed;
    elapsed.start();
    while (gSystemBuilder != nullptr && gSystemBuilder->IsBusy())
    {
        if (elapsed.elapsed() >= kIdleBuilderBudgetMilliseconds)
        {
            DEBUG_ERR_TRACE("The system builder is still busy after %d ms: the touch screen stops regardless",
                            kIdleBuilderBudgetMilliseconds);
            return;
        }
        QThread::msleep(1);
    }
}

// ---------------------------------------------------------------- the phases

void cStandInTouchScreen::EnquiryPartComplete()
{
    if (!mRunning || !mEngineEnquired || !mSurfaceEnquired || mPhasesQueued)
    {
        return;
    }
    mPhasesQueued = true;
    QMetaObject::invokeMethod(this, &cStandInTouchScreen::RunPhases, Qt::QueuedConnection);
}

void cStandInTouchScreen::RunPhases()
{
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    if (mStopped || holder == nullptr)
    {
        return;
    }
    holder->InitialEnquiryComplete();
    // No dialog asks anyone to log in or to recall a show: the login follows at once.
    CreateLoginObjects();
    holder->InitialUserLoginComplete(mShowRecallClient, mBusyStatusClient);
    CreateEastBlocks();
    mLoggedIn = true;
    DEBUG_DIAGNOSTIC_TRACE("Touch screen logged in");
}

void cStandInTouchScreen::CreateLoginObjects()
{
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    const std::string prefix = cUIManagerHolder::GetStageBoxPrefix();
    {
        cSyscallMessagesPollLocker pollLock;
        mBusyStatusClient = new cSystemBusyStatusClient(this);
        mBusyStatusClient->CreateAssignments(prefix.c_str());
        mShowRecallClient = new cShowRecallActivationClient(this);
        mShowRecallClient->CreateAssignments(prefix.c_str());
    }
    // The hub and the gangs as the editor's meters and ganging page have them.
    cMeterHub::CreateInstance();
    {
        // Outside any screen, as the editor's ganging page makes its drivers.
        cSyscallMessagesPollLocker pollLock;
        mGangingBackend = new cGangingFormBackend(cControlData(), nullptr);
    }
    // The west panel outside any screen, as the editor's pop-out screen has it; its drivers take the
    // message-poll lock themselves.
    mWestBackend = new cWestFormBackend(cControlData(), nullptr);
    // The holder answers a recall once its managers have let go of what the recall replaces.
    holder->SetShowRecallActivationClient(mShowRecallClient);
}

void cStandInTouchScreen::CreateEastBlocks()
{
    // The gate threshold and the compressor threshold of the first input, as a setup would store them.
    const nSoftRotary::eControlType types[kNumberOfEastBlocks] = {nSoftRotary::SRCT_GATE_THRESHOLD,
                                                                  nSoftRotary::SRCT_COMP_THRESHOLD};
    for (int index = 0; index < kNumberOfEastBlocks; ++index)
    {
        sSoftControlBlock block;
        block.mControlType = types[index];
        block.mBehaviour = nSoftRotary::SRBB_LOCKED;
        block.mSource = {INPUT_CHANNEL, 0};
        mEastBlocks[index] = new cEastComponentBlock(UBYTE(index), cControlData(), block, this);
    }
}

void cStandInTouchScreen::DeleteEastBlocks()
{
    for (cEastComponentBlock*& block : mEastBlocks)
    {
        if (block != nullptr)
        {
            block->DestroyDriver();
            std::exchange(block, nullptr)->deleteLater();
        }
    }
}

void cStandInTouchScreen::DeleteLoginObjects()
{
    DeleteEastBlocks();
    if (cUIManagerHolder* const holder = cUIManagerHolder::Instance())
    {
        holder->SetShowRecallActivationClient(nullptr);
    }
    cMeterHub::DestroyInstance();
    // Their drivers take the message-poll lock themselves.
    if (cWestFormBackend* const west = std::exchange(mWestBackend, nullptr))
    {
        west->DestroyDrivers();
        west->deleteLater();
    }
    cSyscallMessagesPollLocker pollLock;
    if (cGangingFormBackend* const ganging = std::exchange(mGangingBackend, nullptr))
    {
        ganging->DestroyDrivers();
        ganging->deleteLater();
    }
    // Unregistered under the lock; deleted once the messages already queued to them are dropped.
    if (cSystemBusyStatusClient* const busy = std::exchange(mBusyStatusClient, nullptr))
    {
        busy->DestroyDrivers();
        busy->deleteLater();
    }
    if (cShowRecallActivationClient* const recall = std::exchange(mShowRecallClient, nullptr))
    {
        recall->DestroyDrivers();
        recall->deleteLater();
    }
}

// ---------------------------------------------------------------- the engine's reports

void cStandInTouchScreen::StageBoxInitialEnquiryComplete()
{
    if (!mRunning)
    {
        return;
    }
    // The shared tables show the configurations the enquiry brought, not their plain numbering.
    cUIManagerHolder::InputConfigurationReceived();
    cUIManagerHolder::MixerConfigurationReceived();
    mEngineEnquired = true;
    EnquiryPartComplete();
}

void cStandInTouchScreen::NewMixerConfiguration(bool showRecall, bool changed)
{
    if (!mRunning || !(showRecall || changed))
    {
        return;
    }
    // The shared tables' new texts go ahead of the managers.
    cUIManagerHolder::MixerConfigurationReceived();
    QMetaObject::invokeMethod(
        this,
        [showRecall] {
            if (cUIManagerHolder* const holder = cUIManagerHolder::Instance())
            {
                holder->NewMixerConfiguration(showRecall);
            }
        },
        Qt::QueuedConnection);
}

void cStandInTouchScreen::NewInputConfiguration()
{
    if (!mRunning)
    {
        return;
    }
    cUIManagerHolder::InputConfigurationReceived();
    QMetaObject::invokeMethod(
        this,
        [] {
            if (cUIManagerHolder* const holder = cUIManagerHolder::Instance())
            {
                holder->NewInputConfiguration();
            }
        },
        Qt::QueuedConnection);
}

// ---------------------------------------------------------------- the surface's reports

void cStandInTouchScreen::SurfaceInitialEnquiryComplete()
{
    if (!mRunning)
    {
        return;
    }
    const cSurfaceDiscoveryObjectBase* const surface = cSurfaceDiscovery::Instance()->GetSurfaceDiscoveryObject();
    if (surface == nullptr)
    {
        return;
    }
    if (surface->GetBootStatus() != 0)
    {
        DEBUG_ERR_TRACE("The touch screen's surface reports a hardware failure");
        return;
    }
    mSurfaceEnquired = true;
    EnquiryPartComplete();
}

void cStandInTouchScreen::SurfaceConnectionTimeout(cSurfaceDiscoveryObjectBase*)
{
    DEBUG_ERR_TRACE("The touch screen's surface did not answer");
}

void cStandInTouchScreen::SurfaceUnitTypeInvalid(cSurfaceDiscoveryObjectBase*)
{
    DEBUG_ERR_TRACE("The touch screen's surface is of no known unit type");
}

void cStandInTouchScreen::SurfaceVersionMissmatch(cSurfaceDiscoveryObjectBase*)
{
    DEBUG_ERR_TRACE("The touch screen's surface has another version");
}

void cStandInTouchScreen::SurfacesConnectionState(eSurfaceApplicationState state, eSurfaceConnectionFailedSubTypes)
{
    // Its own stage box is in this process: only a failure is news.
    if (state == SAS_CONNECTION_FAILED || state == SAS_LOST_COMMS)
    {
        DEBUG_ERR_TRACE("The touch screen's surface reports state %d", int(state));
    }
}

void cStandInTouchScreen::SurfacePAFLNumberChanged(UBYTE)
{
}
