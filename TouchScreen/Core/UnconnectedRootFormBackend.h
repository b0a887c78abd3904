#pragma once

// The back end of the page a touch screen shows instead of its pages when it
// cannot reach its system: the title naming the failure, a state line with
// the detail and the firmware version. The screen's dialog makes it when the
// connection fails and deletes it with the page; GUI thread. The static text
// functions are pure and serve the application's connection page too (any
// thread).
#include "JVNet/Core/Types.h"
#include "QtGUIComponents/ControlData.h"

#include <QObject>
#include <QString>

class cUnconnectedRootFormBackend : public QObject, public cControlData
{
    Q_OBJECT
    Q_PROPERTY(QString title READ GetTitle CONSTANT)
    Q_PROPERTY(QString surfaceState READ GetSurfaceState CONSTANT)
    Q_PROPERTY(QString firmwareVersion READ GetFirmwareVersion CONSTANT)
public:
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

    // %1 in every text is the product name. An unknown sub type gives "Unknown error".
    static QString GetTitleForFailedSubType(int subType, const QString& productName);
    // Empty for a sub type that names no failure the detail can add to (0, 5, 7, 8, 13 and unknown ones).
    static QString GetDetailForFailedSubType(int subType, UBYTE stageBoxFailure, UBYTE surfaceFailure,
                                             const char* unitTypeText, const QString& productName);
    // The text of a unit's boot status; an error trace and "Unhandled boot failure" for 12 and above 13.
    static QString GetErrorString(UBYTE hardwareFailure);
    // Whether the page follows the surface's network settings: not for 1, 3 and 4.
    static bool ShouldConstructSurfaceNetworkSettings(int subType);

private:
    void CreateUI();

    const int mSubType;
    QString mTitle;
    QString mSurfaceState;
    QString mFirmwareVersion;
};
