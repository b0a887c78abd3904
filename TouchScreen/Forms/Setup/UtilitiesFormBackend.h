#pragma once

// The back end of the Utility screen's "Utilities" tab: the tab model of its history, date/time,
// calibration and firmware pages (date/time and calibration shown but not to be chosen), and the
// event-log page it shows under "History", which its dialog owns; the date/time, calibration and
// firmware pages come on first read, Qt children. Made on first use by the utility back end, its
// Qt child; GUI thread only, no lock of its own.
#include "Common/TouchScreen/UIManagers/Lazy.h"
#include "TouchScreen/Core/Screen.h"
#include "TouchScreen/Forms/Setup/SetupTabBackend.h"

class cCalibrateFormBackend;
class cDateTimeFormBackend;
class cEventLogFormBackend;
class cFirmwareFormBackend;

class cUtilitiesFormBackend : public cSetupTabBackend
{
    Q_OBJECT
    Q_PROPERTY(cEventLogFormBackend* eventLogFormBackend READ GetEventLogFormBackend CONSTANT)
    Q_PROPERTY(cDateTimeFormBackend* dateTimeFormBackend READ GetDateTimeFormBackend CONSTANT)
    Q_PROPERTY(cCalibrateFormBackend* calibrateFormBackend READ GetCalibrateFormBackend CONSTANT)
    Q_PROPERTY(cFirmwareFormBackend* firmwareFormBackend READ GetFirmwareFormBackend CONSTANT)
public:
    enum eUtilitiesTabs
    {
        EVENT_LOGS = 0,
        DATE_TIME = 1,
        CALIBRATE = 2,
        FIRMWARE = 3,
    };
    Q_ENUM(eUtilitiesTabs)

    cUtilitiesFormBackend(const cControlData& controlData, cEventLogFormBackend* eventLog, QObject* parent);

    // The event-log states (2 to 5) show "History"; any other does nothing.
    void SetScreenState(cScreen::eScreenState state);
    // The pages with drivers that exist; the event-log page is the dialog's, the firmware page
    // has none. Nothing is built.
    void DestroyDrivers();

    cEventLogFormBackend* GetEventLogFormBackend() const { return mEventLog; }
    // Each built on first read, a Qt child.
    cDateTimeFormBackend* GetDateTimeFormBackend() { return mDateTime.Resolve(); }
    bool IsDateTimeBuilt() const { return mDateTime.IsResolved(); }
    cCalibrateFormBackend* GetCalibrateFormBackend() { return mCalibrate.Resolve(); }
    bool IsCalibrateBuilt() const { return mCalibrate.IsResolved(); }
    cFirmwareFormBackend* GetFirmwareFormBackend() { return mFirmware.Resolve(); }
    bool IsFirmwareBuilt() const { return mFirmware.IsResolved(); }

private:
    cEventLogFormBackend* const mEventLog;
    Lazy<cDateTimeFormBackend> mDateTime;
    Lazy<cCalibrateFormBackend> mCalibrate;
    Lazy<cFirmwareFormBackend> mFirmware;
};
