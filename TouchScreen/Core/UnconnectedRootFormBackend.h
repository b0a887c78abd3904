#pragma once

// The back end of the page a touch screen shows instead of its pages when it
// cannot reach its system: the title naming the failure, a state line with
// the detail and the firmware version, the desk's power-down and restart, and
// the firmware and event-log panels, whose back ends it makes on first read
// (its children). While the failure leaves the surface's network settings to
// follow, it keeps the surface's connection counter and network settings.
// The screen's dialog makes it when the connection fails (the editor's
// application does where no dialog exists yet) and deletes it with the page;
// GUI thread, the counter made and deleted under the message-poll lock. The
// static text functions are pure and serve the application's connection page
// too (any thread).
#include "Common/TouchScreen/UIManagers/Lazy.h"
#include "JVNet/Core/Types.h"
#include "QtGUIComponents/ControlData.h"

#include <QObject>
#include <QString>

class cEventLogFormBackend;
class cFirmwareFormBackend;
class cNetworkConnectionCounter;
class cUINetworkSettingsManager;

class cUnconnectedRootFormBackend : public QObject, public cControlData
{
    Q_OBJECT
    Q_PROPERTY(QString title READ GetTitle CONSTANT)
    Q_PROPERTY(QString surfaceState READ GetSurfaceState CONSTANT)
    Q_PROPERTY(QString firmwareVersion READ GetFirmwareVersion CONSTANT)
    // Made on first read; the same object afterwards.
    Q_PROPERTY(cEventLogFormBackend* eventLogFormBackend READ GetEventLogFormBackend CONSTANT)
    Q_PROPERTY(cFirmwareFormBackend* firmwareFormBackend READ GetFirmwareFormBackend CONSTANT)
public:
    // The surface's connection counter, prefixed for the screen's position.
    static constexpr const char* kConnectionCounterName = "Surface UI Unit Name Manager";
    // The editor's name and version, as the texts give them.
    static constexpr const char* kEditorName = "Ostrand";
    static constexpr const char* kFirmwareVersion = "V1.30 - Rev. 80199";
    // What a unit reports when there is no unit to ask.
    static constexpr UBYTE kHardwareStateUnknown = 13;

    // subType is the application's connection-failure sub type (0..13).
    cUnconnectedRootFormBackend(int subType, const cControlData& controlData, QObject* parent);
    ~cUnconnectedRootFormBackend() override;

    int GetFailedSubType() const { return mSubType; }
    QString GetTitle() const { return mTitle; }
    QString GetSurfaceState() const { return mSurfaceState; }
    QString GetFirmwareVersion() const { return mFirmwareVersion; }
    cEventLogFormBackend* GetEventLogFormBackend() { return mEventLog.Resolve(); }
    cFirmwareFormBackend* GetFirmwareFormBackend() { return mFirmware.Resolve(); }
    // Null unless the failure leaves the surface's network settings to follow.
    cNetworkConnectionCounter* GetConnectionCounter() const { return mConnectionCounter; }
    cUINetworkSettingsManager* GetNetworkSettingsManager() const { return mNetworkSettings; }

    // %1 in every text is the product name. An unknown sub type gives "Unknown error".
    static QString GetTitleForFailedSubType(int subType, const QString& productName);
    // Empty for a sub type that names no failure the detail can add to (0, 5, 7, 8, 13 and unknown ones).
    static QString GetDetailForFailedSubType(int subType, UBYTE stageBoxFailure, UBYTE surfaceFailure,
                                             const char* unitTypeText, const QString& productName);
    // The text of a unit's boot status; an error trace and "Unhandled boot failure" for 12 and above 13.
    static QString GetErrorString(UBYTE hardwareFailure);
    // Whether the page follows the surface's network settings: not for 1, 3 and 4.
    static bool ShouldConstructSurfaceNetworkSettings(int subType);

public slots:
    // The page asks first; these only act. In the editor there is no desk: the UI manager holder
    // stands in for it.
    void shutdown();
    void restart();

private:
    void CreateUI();

    const int mSubType;
    Lazy<cFirmwareFormBackend> mFirmware;
    Lazy<cEventLogFormBackend> mEventLog;
    QString mTitle;
    QString mSurfaceState;
    QString mFirmwareVersion;
    cNetworkConnectionCounter* mConnectionCounter = nullptr;
    cUINetworkSettingsManager* mNetworkSettings = nullptr;
};
