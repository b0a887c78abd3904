#pragma once

// Stands in for a console on a machine that has none: this system's own
// engine box (the engine as the editor builds it offline, every object
// reachable by name) and surface objects, as far as they exist, behind the
// real TCP server (online, every IPv4 address) and the connection table with
// lost comms, so that an editor in online mode, or a second unit, finds and
// drives it as it would a console. The surface is this system's surface, as
// far as it exists, beside the engine box: a stage-box discovery object on the
// in-process engine (no name prefix) completes its enquiry, and the surface
// then builds the rest of itself and hears of every configuration, expander
// and port-B change. Its files are in the data folder. When the environment variable
// OSTRAND_USB_DEVICE names a folder, the engine's board is a scripted device
// played from that folder (Platform/USBDevice); when OSTRAND_DSP_LOG names a
// file, every DSP and FPGA word the engine writes is appended to it
// (StandInDSPLog.h). Beside them runs a touch screen, the UI manager holder
// and its managers without dialogs (StandInTouchScreen.h); it goes before
// the engine and the surface stop. The one object of
// the program, on its main thread, which starts and stops it; the surface's
// requests reach it on the syscall thread.
#include "Common/ApplicationStageboxInterface.h"
#include "Common/KessrinStatusManagerParent.h"
#include "Common/Qt/ApplicationBase.h"
#include "Common/ShowRecallActivationManager.h"
#include "Common/SystemBusyStatusManager.h"
#include "JVNet/Core/Types.h"
#include "Surface/Core/Surface.h"
#include "Surface/Core/SurfaceIdentification.h"

#include <QString>

#include <atomic>
#include <memory>

class cJVNetTCPServer;
class cMultiUnitFinder;
class cScriptedUSBDevice;
class cStandInTouchScreen;
class cStandInDSPLog;
class cNetworkConnection;
class cUSBHotPlugFileManager;
class cVXBox;

class cConsoleStandInApplication : public cApplicationBase,
                                   public cSurfaceIdentificationApplication,
                                   public cApplicationStageboxInterface,
                                   public cKessrinStatusManagerParent
{
    Q_OBJECT
public:
    // Surface application states the stand-in reports.
    static constexpr UBYTE kSurfaceConnectingToStageBox = 1;
    static constexpr UBYTE kSurfaceConnected = 3;
    static constexpr UBYTE kSurfaceSafeShutDown = 7;
    // Traced once Stop has taken everything down.
    static constexpr const char* kStoppedTrace = "Engine and surface stopped";

    cConsoleStandInApplication();
    ~cConsoleStandInApplication() override;

    // Builds the message system, the engine and the surface in the data
    // folder, starts the syscall thread and the ticks and listens on the
    // port. False, with a trace, when the port cannot be had; Stop then
    // takes down what was built.
    bool Start(const QString& dataFolder, UWORD port);
    // Before Start: the engine takes this name (at most 16 characters) before it announces itself;
    // empty keeps the default.
    void SetUnitName(const QString& name) { mUnitName = name; }
    // True once the surface has heard from its stage box, the touch screen has logged in and the
    // system builder has made or given up every link queued so far. Any thread.
    bool IsLinked() const;
    // Pairs the surface's scene manager intermediate with the one at path (a
    // unit's address and the object's name), fetching its cue lists first;
    // false when the surface has no intermediate yet.
    bool PairSceneManagerIntermediate(const QByteArray& path);
    // Takes the touch screen down, then stops listening, then the ticks and
    // the deliveries, then the connections, then the objects; does nothing
    // when not started.
    void Stop();

    // Kicks the engine's USB manager; only a scripted device gives it anything to do.
    void TickEvent() override;

    // Recorded and reported as the surface's safe shut-down; the stand-in keeps running.
    void ShutDownRequested(bool shutDown) override;
    // The surface's stage box runs in this process: there is no connection to cancel.
    void StageboxConnectionCancelRequested() override;
    // Locks the surface's controls; an unlock needs a valid user.
    void SetSurfaceLock(bool locked) override;

    // The stage-box discovery object's reports, on the syscall thread: handed to the surface.
    void NewMixerConfiguration(bool showRecall, bool changed) override;
    void NewInputConfiguration() override;
    void StageBoxInitialEnquiryComplete() override;
    void StageBoxConnectionTimeout(cStageBoxDiscoveryObjectBase* discovery) override;
    void StageBoxVersionMissmatch(cStageBoxDiscoveryObjectBase* discovery) override;
    void StageBoxUnitTypeInvalid(cStageBoxDiscoveryObjectBase* discovery) override;
    // Expander status changes of the surface side's status managers, on the syscall thread.
    void KessrinDeviceStatusChanging(cKessrinStatusManager::eKessrinLocation location,
                                     cKessrinStatusManager::sKessrinDeviceStatus& status) override;
    void KessrinDeviceStatusChanged(cKessrinStatusManager::eKessrinLocation location,
                                    cKessrinStatusManager::sKessrinDeviceStatus& status) override;

    // The surface, for tests in the same process; null when not started.
    cSurface* GetSurface() override { return mSurface.get(); }
    // Any thread: the surface has built what follows the stage box's answer.
    bool IsSurfaceComplete() const { return mSurfaceComplete.load(); }

    // Any thread.
    bool WasShutDownRequested() const { return mShutDownRequested.load(); }

private:
    // The discovery responder, so that units on the network find the stand-in as they find a console.
    void CreateDiscoveryResponder();
    // The process's unit finder, as a console has one: the custom-controller server lists and
    // admits the units it finds by name.
    void CreateUnitFinder();
    void DeleteUnitFinder();

    bool mStarted = false;
    QString mUnitName;
    std::atomic<bool> mShutDownRequested{false};
    std::atomic<bool> mSurfaceComplete{false};
    cNetworkConnection* mConnectionTable = nullptr;
    // The unit's busy status and show-recall gate, which the touch screens follow.
    std::unique_ptr<cSystemBusyStatusManager> mBusyStatusManager;
    std::unique_ptr<cShowRecallActivationManager> mShowRecallActivationManager;
    // The board the engine's USB manager reaches, when OSTRAND_USB_DEVICE names a folder; it outlives the engine.
    std::unique_ptr<cScriptedUSBDevice> mUSBDevice;
    std::unique_ptr<cUSBHotPlugFileManager> mUSBHotPlugFileManager;
    // The DSP log, when OSTRAND_DSP_LOG names a file; made before the engine and deleted after it.
    std::unique_ptr<cStandInDSPLog> mDSPLog;
    std::unique_ptr<cVXBox> mEngine;
    std::unique_ptr<cSurface> mSurface;
    // Made before the discovery objects and deleted after them; stopped first.
    std::unique_ptr<cStandInTouchScreen> mTouchScreen;
    std::unique_ptr<cJVNetTCPServer> mServer;
    // Made on the main thread before the engine's objects are reached and deleted after the engine,
    // whose reply worker reads it from its own thread.
    std::unique_ptr<cMultiUnitFinder> mUnitFinder;
};
