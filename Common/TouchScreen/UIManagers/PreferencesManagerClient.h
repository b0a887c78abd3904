#pragma once

// The touch screen's copy of the surface's user preferences ("Preferences
// Manager"), one Qt property per preference for QML: net object "Preferences
// Manager Client", linked two-way to the server's parameters, which send their
// values when linked. The values are kept and changed on the GUI thread only:
// a message from the server is merely handed over by a queued private signal,
// so QML never sees a value change on the message thread, and no lock is
// needed. A change made here is sent at once under the message-poll lock.
// Made on the GUI thread under the message-poll lock by the UI manager holder
// (no parent), which calls DestroyDrivers before deleting it.
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"

#include <QObject>

#include <array>
#include <string>

class cJVNetMessage;

class cPreferencesManagerClient : public QObject, public cNetObject
{
    Q_OBJECT
    Q_PROPERTY(bool autoPlayNextUSBAudioTrack READ autoPlayNextUSBAudioTrack WRITE SetAutoPlayNextUSBAudioTrack NOTIFY usbAudioTrackPrefChange)
    Q_PROPERTY(bool autoRepeatCurrentUSBAudioTrack READ autoRepeatCurrentUSBAudioTrack WRITE SetAutoRepeatCurrentUSBAudioTrack NOTIFY usbAudioTrackPrefChange)
    Q_PROPERTY(bool displayAllUSBAudioTracks READ displayAllUSBAudioTracks WRITE SetDisplayAllUSBAudioTracks NOTIFY usbAudioTrackPrefChange)
    Q_PROPERTY(bool displayPlaybackUSBAudioTracks READ displayPlaybackUSBAudioTracks WRITE SetDisplayPlaybackUSBAudioTracks NOTIFY usbAudioTrackPrefChange)
    Q_PROPERTY(bool displayRecordUSBAudioTracks READ displayRecordUSBAudioTracks WRITE SetDisplayRecordUSBAudioTracks NOTIFY usbAudioTrackPrefChange)
    Q_PROPERTY(bool fillPEQGraphSeparateCurves READ fillPEQGraphSeparateCurves WRITE SetFillPEQGraphSeparateCurves NOTIFY fillPEQGraphSeparateCurvesPrefChange)
    Q_PROPERTY(bool syncStripAssignsLayersWithSurface READ syncStripAssignsLayersWithSurface WRITE SetSyncStripAssignsLayersWithSurface NOTIFY syncStripAssignsLayersWithSurfacePrefChange)
    Q_PROPERTY(bool sceneStoreConfirmation READ sceneStoreConfirmation WRITE SetSceneStoreConfirmation NOTIFY sceneStoreConfirmationChange)
    Q_PROPERTY(bool sceneRecallConfirmation READ sceneRecallConfirmation WRITE SetSceneRecallConfirmation NOTIFY sceneRecallConfirmationChange)
    Q_PROPERTY(bool sceneDisplayLastRecalled READ sceneDisplayLastRecalled WRITE SetSceneDisplayLastRecalled NOTIFY sceneDisplayLastRecalledChange)
    Q_PROPERTY(bool sceneAutoUpdate READ sceneAutoUpdate WRITE SetSceneAutoUpdate NOTIFY sceneAutoUpdateChange)
    Q_PROPERTY(bool sceneAutoIncrement READ sceneAutoIncrement WRITE SetSceneAutoIncrement NOTIFY sceneAutoIncrementChange)
    Q_PROPERTY(bool sceneMoveCurrentWithEmbedded READ sceneMoveCurrentWithEmbedded WRITE SetSceneMoveCurrentWithEmbedded NOTIFY sceneMoveCurrentWithEmbeddedChange)
    Q_PROPERTY(bool sceneGoOnTouch READ sceneGoOnTouch WRITE SetSceneGoOnTouch NOTIFY sceneGoOnTouchChange)
    Q_PROPERTY(bool sceneDisableSurfaceControls READ sceneDisableSurfaceControls WRITE SetSceneDisableSurfaceControls NOTIFY sceneDisableSurfaceControlsChange)
    Q_PROPERTY(bool sceneImportConfirmation READ sceneImportConfirmation WRITE SetSceneImportConfirmation NOTIFY sceneImportConfirmationChange)
    Q_PROPERTY(bool sceneDisplayNextRecall READ sceneDisplayNextRecall WRITE SetSceneDisplayNextRecall NOTIFY sceneDisplayNextRecallChange)
    Q_PROPERTY(bool ioConfirmReassign READ ioConfirmReassign WRITE SetIOConfirmReassign NOTIFY ioConfirmReassignChanged)
    Q_PROPERTY(bool ioAssignMode READ ioAssignMode WRITE SetIOAssignMode NOTIFY ioAssignModeChanged)
    Q_PROPERTY(bool ioFullscreen READ ioFullscreen WRITE SetIOFullscreen NOTIFY ioFullscreenChanged)
    Q_PROPERTY(bool ioRadioMode READ ioRadioMode WRITE SetIORadioMode NOTIFY ioRadioModeChanged)
    Q_PROPERTY(UBYTE rfDeviceListSortMode READ rfDeviceListSortMode WRITE SetRFDeviceListSortMode NOTIFY rfDeviceListSortModeChanged)

public:
    static constexpr const char* kName = "Preferences Manager Client";
    static constexpr const char* kServerName = "Preferences Manager";
    static constexpr UWORD kNumberOfParameters = 23;
    static constexpr UWORD kFirstMethod = 4096;
    static constexpr int kNumberOfBooleans = 21;
    static constexpr UWORD kControlBlocked = 4117;
    static constexpr UWORD kRFDeviceListSortMode = 4118;

    cPreferencesManagerClient();
    ~cPreferencesManagerClient() override;

    // Links the server (surface prefix and "Preferences Manager"); the other form reads the prefix
    // from the surface discovery.
    void CreateAssignments();
    void CreateAssignments(const std::string& surfacePrefix);
    void DestroyDrivers();

    // Message thread: hands every value over to the GUI thread.
    void EntrypointMessage(cJVNetMessage& message) override;

    // GUI thread. The five track preferences take a bool; the others are slots below.
    void SetAutoPlayNextUSBAudioTrack(bool value) { SetTrackPreference(0, value); }
    void SetAutoRepeatCurrentUSBAudioTrack(bool value) { SetTrackPreference(1, value); }
    void SetDisplayAllUSBAudioTracks(bool value) { SetTrackPreference(2, value); }
    void SetDisplayPlaybackUSBAudioTracks(bool value) { SetTrackPreference(3, value); }
    void SetDisplayRecordUSBAudioTracks(bool value) { SetTrackPreference(4, value); }

    bool autoPlayNextUSBAudioTrack() const { return mBooleans[0]; }
    bool autoRepeatCurrentUSBAudioTrack() const { return mBooleans[1]; }
    bool displayAllUSBAudioTracks() const { return mBooleans[2]; }
    bool displayPlaybackUSBAudioTracks() const { return mBooleans[3]; }
    bool displayRecordUSBAudioTracks() const { return mBooleans[4]; }
    bool fillPEQGraphSeparateCurves() const { return mBooleans[5]; }
    bool syncStripAssignsLayersWithSurface() const { return mBooleans[6]; }
    bool sceneStoreConfirmation() const { return mBooleans[7]; }
    bool sceneRecallConfirmation() const { return mBooleans[8]; }
    bool sceneDisplayLastRecalled() const { return mBooleans[9]; }
    bool sceneAutoUpdate() const { return mBooleans[10]; }
    bool sceneAutoIncrement() const { return mBooleans[11]; }
    bool sceneMoveCurrentWithEmbedded() const { return mBooleans[12]; }
    bool sceneGoOnTouch() const { return mBooleans[13]; }
    bool sceneDisableSurfaceControls() const { return mBooleans[14]; }
    bool sceneImportConfirmation() const { return mBooleans[15]; }
    bool sceneDisplayNextRecall() const { return mBooleans[16]; }
    bool ioConfirmReassign() const { return mBooleans[17]; }
    bool ioAssignMode() const { return mBooleans[18]; }
    bool ioFullscreen() const { return mBooleans[19]; }
    bool ioRadioMode() const { return mBooleans[20]; }
    UBYTE rfDeviceListSortMode() const { return mSortMode; }

    // The value and parameter, to the server through the client's inform list of that parameter.
    void SendPreference(UBYTE value, UWORD parameter);

public slots:
    void SetFillPEQGraphSeparateCurves(UBYTE value) { SetFlagPreference(5, value); }
    void SetSyncStripAssignsLayersWithSurface(UBYTE value) { SetFlagPreference(6, value); }
    void SetSceneStoreConfirmation(UBYTE value) { SetFlagPreference(7, value); }
    void SetSceneRecallConfirmation(UBYTE value) { SetFlagPreference(8, value); }
    void SetSceneDisplayLastRecalled(UBYTE value) { SetFlagPreference(9, value); }
    void SetSceneAutoUpdate(UBYTE value) { SetFlagPreference(10, value); }
    void SetSceneAutoIncrement(UBYTE value) { SetFlagPreference(11, value); }
    void SetSceneMoveCurrentWithEmbedded(UBYTE value) { SetFlagPreference(12, value); }
    void SetSceneGoOnTouch(UBYTE value) { SetFlagPreference(13, value); }
    void SetSceneDisableSurfaceControls(UBYTE value) { SetFlagPreference(14, value); }
    void SetSceneImportConfirmation(UBYTE value) { SetFlagPreference(15, value); }
    void SetSceneDisplayNextRecall(UBYTE value) { SetFlagPreference(16, value); }
    void SetIOConfirmReassign(UBYTE value) { SetFlagPreference(17, value); }
    void SetIOAssignMode(UBYTE value) { SetFlagPreference(18, value); }
    void SetIOFullscreen(UBYTE value) { SetFlagPreference(19, value); }
    void SetIORadioMode(UBYTE value) { SetFlagPreference(20, value); }
    void SetRFDeviceListSortMode(UBYTE value);

signals:
    void usbAudioTrackPrefChange();
    void fillPEQGraphSeparateCurvesPrefChange(bool FillCurves);
    void syncStripAssignsLayersWithSurfacePrefChange(bool SyncLayers);
    void sceneStoreConfirmationChange(bool State);
    void sceneRecallConfirmationChange(bool State);
    void sceneDisplayLastRecalledChange(bool State);
    void sceneAutoUpdateChange(bool Value);
    void sceneAutoIncrementChange(bool Value);
    void sceneMoveCurrentWithEmbeddedChange(bool Value);
    void sceneGoOnTouchChange(bool Value);
    void sceneDisableSurfaceControlsChange(bool Value);
    void sceneImportConfirmationChange(bool Value);
    void sceneDisplayNextRecallChange(bool Value);
    void ioConfirmReassignChanged(bool NewValue);
    void ioAssignModeChanged(bool NewValue);
    void ioFullscreenChanged(bool NewValue);
    void ioRadioModeChanged(bool NewValue);
    void rfDeviceListSortModeChanged(UBYTE NewValue);
    // Message thread to GUI thread: a value (or the control-blocked notice) from the server.
    void PrivatePreferenceReceived(UWORD method, UBYTE value);

private slots:
    void PreferenceReceived(UWORD method, UBYTE value);

private:
    // Stores a changed boolean and emits its change signal; false when it equals the stored one.
    bool StoreBoolean(int index, bool value);
    void SetTrackPreference(int index, bool value);
    void SetFlagPreference(int index, UBYTE value);
    void ControlBlocked();

    std::array<bool, kNumberOfBooleans> mBooleans{};
    UBYTE mSortMode = 0;
};
