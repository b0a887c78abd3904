#pragma once

// The console stand-in's touch screen: the touch screen's discovery objects on
// the stand-in's own engine and surface (no name prefix, as an offline editor
// has them) and the UI manager holder run through its phases, with no dialogs.
// Once the engine's and the surface's initial enquiries are both complete, the
// holder's enquiry phase runs and then at once its login phase, there being no
// one to log in: with the stand-in's own show-recall and busy clients, the meter
// hub, a ganging page's back end with its sixteen gang drivers, a west panel's
// back end (PAFL meters and clear key), the date/time client, and an east
// column of soft-rotary blocks of the editor position (made once the login has
// run, as they read its channels). Made, started and stopped on the main
// thread, which the holder lives on; the discovery objects report on the
// syscall thread, under the message-poll lock, and what the holder must hear
// reaches it queued.
#include "Common/ApplicationSurfaceInterface.h"
#include "JVNet/Core/Types.h"

#include <QObject>

#include <atomic>

class cEastComponentBlock;
class cGangingFormBackend;
class cShowRecallActivationClient;
class cSystemBusyStatusClient;
class cWestFormBackend;

class cStandInTouchScreen : public QObject, public cApplicationSurfaceInterface
{
    Q_OBJECT
public:
    // Traced once the touch screen is down, before the engine and the surface stop.
    static constexpr const char* kUnloadedTrace = "Touch screen unloaded";

    cStandInTouchScreen();
    ~cStandInTouchScreen() override;

    // Makes the holder; call before the engine's discovery object is connected, outside the
    // message-poll lock.
    void CreateHolder();
    // Connects the surface discovery object; any thread holding the message-poll lock.
    void ConnectSurface();
    // Unloads the holder and deletes it, the clients and the surface discovery object, while the
    // engine, the surface and the syscall thread still run. Does nothing the second time.
    void Stop();

    // Any thread: the holder's login phase has run, and Stop has not.
    bool IsLoggedIn() const { return mLoggedIn.load(); }

    // The engine's discovery object's reports, on the syscall thread.
    void StageBoxInitialEnquiryComplete();
    void NewMixerConfiguration(bool showRecall, bool changed);
    void NewInputConfiguration();

    // The surface discovery object's reports, on the syscall thread.
    void SurfaceConnectionTimeout(cSurfaceDiscoveryObjectBase* discovery) override;
    void SurfaceUnitTypeInvalid(cSurfaceDiscoveryObjectBase* discovery) override;
    void SurfaceVersionMissmatch(cSurfaceDiscoveryObjectBase* discovery) override;
    void SurfaceInitialEnquiryComplete() override;
    void SurfacesConnectionState(eSurfaceApplicationState state, eSurfaceConnectionFailedSubTypes subType) override;
    void SurfacePAFLNumberChanged(UBYTE paflNumber) override;

private:
    // Syscall thread: queues the holder's phases once both enquiries are complete.
    void EnquiryPartComplete();
    // Main thread.
    void RunPhases();
    void CreateLoginObjects();
    void DeleteLoginObjects();
    // Outside the message-poll lock: a block waits for the builder while it is made.
    void CreateEastBlocks();
    void DeleteEastBlocks();
    // Main thread, outside the message-poll lock: a bounded wait for the queued links.
    static void WaitForIdleSystemBuilder();
    static constexpr int kIdleBuilderBudgetMilliseconds = 5000;

    // Written on the main thread under the message-poll lock, read by the reports under it.
    bool mRunning = false;
    // Syscall thread, under the message-poll lock.
    bool mEngineEnquired = false;
    bool mSurfaceEnquired = false;
    bool mPhasesQueued = false;
    std::atomic<bool> mLoggedIn{false};
    // Main thread.
    bool mStopped = false;
    cSystemBusyStatusClient* mBusyStatusClient = nullptr;
    cShowRecallActivationClient* mShowRecallClient = nullptr;
    cGangingFormBackend* mGangingBackend = nullptr;
    cWestFormBackend* mWestBackend = nullptr;
    static constexpr int kNumberOfEastBlocks = 2;
    cEastComponentBlock* mEastBlocks[kNumberOfEastBlocks] = {};
};
