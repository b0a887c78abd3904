/*
 * Sets up the Utilities tab with its event-log page handed in from outside and its other pages
 * deferred until something reads them. Later calls respect that: a screen state only moves the tab
 * index, and tearing down drivers passes over pages that were not built.
 */
#include "TouchScreen/Forms/Setup/UtilitiesFormBackend.h"

#include "TouchScreen/Forms/Setup/SetupFormBackend.h"
#include "TouchScreen/Forms/Setup/Utility/CalibrateFormBackend.h"
#include "TouchScreen/Forms/Setup/Utility/DateTimeFormBackend.h"
#include "TouchScreen/Forms/Setup/Utility/FirmwareFormBackend.h"

namespace
{
constexpr nSetupTabs::sTabRow kTabs[] = {
    {"History", cUtilitiesFormBackend::EVENT_LOGS, true},
    {"Date/Time", cUtilitiesFormBackend::DATE_TIME, false},
    {"Calibration", cUtilitiesFormBackend::CALIBRATE, false},
    {"Firmware", cUtilitiesFormBackend::FIRMWARE, true},
};
} // namespace

cUtilitiesFormBackend::cUtilitiesFormBackend(const cControlData& controlData, cEventLogFormBackend* eventLog,
                                             QObject* parent)
    : cSetupTabBackend(controlData, parent, nullptr, kTabs), mEventLog(eventLog)
{
    // Its pages are loaded by URL, from the Setup screen's resources.
    cSetupFormBackend::EnsurePageResources();
    const cControlData& data = *this;
    // These two are made with the net-object variant because they have drivers to destroy; the
    // firmware page below uses the plain one.
    mDateTime = MakeLazy<cDateTimeFormBackend, LazyQObjectWithNetObjects>(data, static_cast<QObject*>(this));
    mCalibrate = MakeLazy<cCalibrateFormBackend, LazyQObjectWithNetObjects>(data, static_cast<QObject*>(this));
    mFirmware = MakeLazy<cFirmwareFormBackend, LazyQObject>(data, false, static_cast<QObject*>(this));
}

void cUtilitiesFormBackend::SetScreenState(cScreen::eScreenState state)
{
    // Relies on the event-log states being consecutive in the enum, so 2 and 5 match while 1 and 6
    // leave the tab alone.
    if (state >= cScreen::EVENT_LOG_STATE && state <= cScreen::EVENT_LOG_TOUCHSCREEN_ERROR_STATE)
    {
        GetTabModel()->setCurrentIndex(EVENT_LOGS);
    }
}

void cUtilitiesFormBackend::DestroyDrivers()
{
    // Resolve would build the page just to tear it down, so IsResolved is asked first.
    if (mDateTime.IsResolved())
    {
        mDateTime.Resolve()->DestroyDrivers();
    }
    if (mCalibrate.IsResolved())
    {
        mCalibrate.Resolve()->DestroyDrivers();
    }
}
