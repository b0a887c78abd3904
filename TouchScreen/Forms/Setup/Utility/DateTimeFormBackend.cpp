/*
 * Lets the user pick a date on a month calendar and a time on three controller drivers, and sends
 * the result to the console's clock. A reload takes the time from the clock client, or from the
 * local clock without one, and stores it both as the selection and as the baseline that edits are
 * compared with. Each edit repeats that comparison, which switches Apply and Cancel on or off.
 * Apply sends the choice but leaves the baseline alone; the next reload moves it.
 */
#include "TouchScreen/Forms/Setup/Utility/DateTimeFormBackend.h"

#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/Trace.h"
#include "JVNet/Core/UserPermissions.h"
#include "JVNet/QT/DateTimeNTPClient.h"
#include "QtGUIComponents/Widgets/UserPermissionSource.h"

#include <QLocale>

// The order matters: the reload at the end writes to the three drivers, so they must be made
// first. The day slot is connected before that and may already run during setSelectedDay, so it
// must not touch the drivers.
cDateTimeFormBackend::cDateTimeFormBackend(const cControlData& controlData, QObject* parent)
    : QObject(parent), cControlData(controlData)
{
    setObjectName(QStringLiteral("DateTimeForm"));
    connect(this, &cDateTimeFormBackend::selectedDayChanged, this, &cDateTimeFormBackend::selectedDayChangedSlot);
    setSelectedYear(mSelectedDate.year());
    setSelectedMonth(mSelectedDate.month());
    setSelectedDay(mSelectedDate.day());
    mHourDriver = MakeDriver(kHourName, 23);
    mMinuteDriver = MakeDriver(kMinuteName, 59);
    mSecondDriver = MakeDriver(kSecondName, 59);
    ConnectSignalSlots();
    FollowPermission();
    SetFormToCurrentDateTime();
    UpdateCalendar();
}

cDateTimeFormBackend::~cDateTimeFormBackend()
{
    DestroyDrivers();
}

cQtSignalSlotContinuousControllerDriver* cDateTimeFormBackend::MakeDriver(const char* name, UWORD maximum)
{
    // The range runs from 0 to the maximum inclusive, hence 23 for hours and 59 for minutes and
    // seconds.
    auto* const driver = new cQtSignalSlotContinuousControllerDriver(ApplyPrefix(GetPosition(), name).Text(), 0,
                                                                     maximum, false, kReadDivider, this);
    // A time edit needs the utility permission; the page's own reloads are let through.
    driver->SetWriteGate([this, name] {
        if (mSystemWrite || IsUtilityAllowed())
        {
            return true;
        }
        DEBUG_ERR_TRACE("Date/Time page: \"%s\" refused, the current user has no utility permission", name);
        return false;
    });
    return driver;
}

void cDateTimeFormBackend::FollowPermission()
{
    auto attach = [this] {
        if (cUserPermissionSource* const source = cUserPermissionSource::Current())
        {
            connect(source, &cUserPermissionSource::PermissionChanged, this,
                    [this](bool, nPermissions::eUserPermissions permission) {
                        if (permission == nPermissions::UTILITY)
                        {
                            emit utilityAllowedChanged();
                        }
                    },
                    Qt::UniqueConnection);
        }
    };
    attach();
    connect(cUserPermissionSource::Notifier(), &cUserPermissionSource::SourceChanged, this, [this, attach] {
        // A new source can give a different answer without any permission having changed, so the
        // page is told to ask again every time, even if there is now no source.
        attach();
        emit utilityAllowedChanged();
    });
}

bool cDateTimeFormBackend::IsUtilityAllowed() const
{
    return cUserPermissionSource::CurrentUserHasPermission(nPermissions::UTILITY);
}

cDateTimeNTPClient* cDateTimeFormBackend::Client()
{
    // The lookup is repeated on each call until a client is found, so one that appears after the
    // page was made is still picked up. Connecting only at that moment keeps it to one connection
    // per client found.
    if (mClient.isNull())
    {
        cUIManagerHolder* const holder = cUIManagerHolder::Instance();
        cDateTimeNTPClient* const client = holder != nullptr ? holder->GetDateTimeClient() : nullptr;
        if (client != nullptr)
        {
            mClient = client;
            connect(client, &cDateTimeNTPClient::TimeUpdated, this, &cDateTimeFormBackend::DateTimeChanged);
        }
    }
    return mClient.data();
}

void cDateTimeFormBackend::ConnectSignalSlots()
{
    Client();
}

void cDateTimeFormBackend::DestroyDrivers()
{
    // The destructor calls this too, so an earlier call by the owner must turn the second into a
    // no-op.
    if (mDestroyed)
    {
        return;
    }
    mDestroyed = true;
    for (cQtSignalSlotContinuousControllerDriver* const driver : {mHourDriver, mMinuteDriver, mSecondDriver})
    {
        driver->DestroyDriver();
    }
}

void cDateTimeFormBackend::SetFormToCurrentDateTime()
{
    cDateTimeNTPClient* const client = Client();
    // Without a client the page shows the local clock; Apply will say nothing can be set.
    const QDateTime now = client != nullptr ? client->GetDateTime() : QDateTime::currentDateTime();
    mSelectedDate = now.date();
    mLoadedDate = mSelectedDate;
    mHeldTime = now.time();
    // Edited and loaded values are set alike, so the dirty check at the end finds no difference
    // and both buttons go off. Edits not yet applied are replaced.
    mEditedHour = mLoadedHour = mHeldTime.hour();
    mEditedMinute = mLoadedMinute = mHeldTime.minute();
    mEditedSecond = mLoadedSecond = mHeldTime.second();
    // Quietly: the calendar update below announces the whole selection.
    mSelectedYear = mSelectedDate.year();
    mSelectedMonth = mSelectedDate.month();
    UpdateCalendar();
    UpdateIsDirtyState();
}

void cDateTimeFormBackend::UpdateCalendar()
{
    setDateDescription(QLocale::system().toString(mSelectedDate, QLocale::LongFormat));
    const QDate first(mSelectedDate.year(), mSelectedDate.month(), 1);
    // Qt counts weekdays from Monday as 1 to Sunday as 7, so a month that begins on a Thursday
    // gives 4.
    setPositionOfFirstDayOfMonth(first.dayOfWeek());
    setDaysInMonth(mSelectedDate.daysInMonth());
    setSelectedDay(mSelectedDate.day());
    // Opens the write gate for these three writes, so a user without the utility permission still
    // sees the right time. It must be cleared again on every path, or that user's own edits would
    // pass.
    mSystemWrite = true;
    mHourDriver->setNetworkValue(mHeldTime.hour());
    mMinuteDriver->setNetworkValue(mHeldTime.minute());
    mSecondDriver->setNetworkValue(mHeldTime.second());
    mSystemWrite = false;
}

void cDateTimeFormBackend::hourChanged()
{
    mEditedHour = mHourDriver->GetNetworkValue();
    UpdateIsDirtyState();
}

void cDateTimeFormBackend::minuteChanged()
{
    mEditedMinute = mMinuteDriver->GetNetworkValue();
    UpdateIsDirtyState();
}

void cDateTimeFormBackend::secondChanged()
{
    mEditedSecond = mSecondDriver->GetNetworkValue();
    UpdateIsDirtyState();
}

void cDateTimeFormBackend::displayPreviousMonth()
{
    DisplayMonth(-1);
}

void cDateTimeFormBackend::displayNextMonth()
{
    DisplayMonth(1);
}

void cDateTimeFormBackend::DisplayMonth(int step)
{
    int year = mSelectedYear;
    int month = mSelectedMonth + step;
    // Handles a step of one month either way: from January, -1 gives 0, which becomes December of
    // the year before. A larger step would land on the wrong month.
    if (month < 1)
    {
        month = 12;
        --year;
    }
    else if (month > 12)
    {
        month = 1;
        ++year;
    }
    const int days = QDate(year, month, 1).daysInMonth();
    // Day 31 does not exist in a 30-day month and would make the QDate below invalid, so it
    // becomes 30. The shorter day is kept: stepping back does not restore 31.
    if (days < mSelectedDay)
    {
        // Quietly: the calendar update below announces it.
        mSelectedDay = days;
    }
    mSelectedDate = QDate(year, month, mSelectedDay);
    setSelectedYear(year);
    setSelectedMonth(month);
    UpdateIsDirtyState();
    UpdateCalendar();
}

bool cDateTimeFormBackend::applyDateTimeSelection()
{
    return ApplyButtonPressed();
}

bool cDateTimeFormBackend::ApplyButtonPressed()
{
    SetApplyEnabled(false);
    SetCancelEnabled(false);
    const QDateTime chosen(QDate(mSelectedYear, mSelectedMonth, mSelectedDay),
                           QTime(mHourDriver->GetNetworkValue(), mMinuteDriver->GetNetworkValue(),
                                 mSecondDriver->GetNetworkValue(), 0),
                           Qt::LocalTime);
    const QByteArray text = chosen.toString(Qt::TextDate).toUtf8();
    DEBUG_HISTORY_TRACE("Setting date/time to %s", text.constData());
    cDateTimeNTPClient* const client = Client();
    const qint64 seconds = chosen.toSecsSinceEpoch();
    QString reason;
    // The seconds are sent as 32 unsigned bits, so 0 to 4294967295 is accepted. The test is made
    // on the 64-bit value, before the cast, which would otherwise wrap silently. The chain stops
    // at the first failure, so the client is used only with a valid time and a non-null pointer.
    if (!chosen.isValid() || seconds < 0 || seconds > qint64(0xFFFFFFFFu))
    {
        reason = QStringLiteral("the date and time cannot be sent");
    }
    else if (client == nullptr)
    {
        reason = QStringLiteral("no console clock is connected");
    }
    else if (!client->SendDateTime(unsigned(seconds)))
    {
        reason = QStringLiteral("the console's clock could not be reached");
    }
    if (reason.isEmpty())
    {
        // Both buttons stay off after a successful send, until another edit or a reload decides
        // their state again.
        return true;
    }
    // Nothing was set: the edits stay, and so do the buttons to apply or drop them.
    DEBUG_ERR_TRACE("Date/Time page: %s not set, %s", text.constData(), reason.toUtf8().constData());
    UpdateApplyCancelEnabled();
    emit applyFailed(reason);
    return false;
}

void cDateTimeFormBackend::cancelDateTimeSelection()
{
    SetFormToCurrentDateTime();
}

void cDateTimeFormBackend::ResetButtonPressed()
{
    SetFormToCurrentDateTime();
}

void cDateTimeFormBackend::AboutToShowForm()
{
    SetFormToCurrentDateTime();
}

void cDateTimeFormBackend::DateTimeChanged()
{
    SetFormToCurrentDateTime();
}

void cDateTimeFormBackend::selectedDayChangedSlot(int day)
{
    // Only the day comes from the signal; year and month come from mSelectedDate, which must
    // already hold the month on show. Day 31 in a 30-day month is refused and the date stays as it
    // was.
    const QDate date(mSelectedDate.year(), mSelectedDate.month(), day);
    if (!date.isValid())
    {
        DEBUG_ERR_TRACE("Date/Time page: day %d is not in %d-%02d", day, mSelectedDate.year(), mSelectedDate.month());
        return;
    }
    mSelectedDate = date;
    setDateDescription(QLocale::system().toString(mSelectedDate, QLocale::LongFormat));
    UpdateIsDirtyState();
}

void cDateTimeFormBackend::SelectedDateChanged()
{
    UpdateIsDirtyState();
}

bool cDateTimeFormBackend::IsFormDirty() const
{
    // Compares values, not whether something was touched: with 14 loaded, turning the hour to 15
    // makes the form dirty and turning it back to 14 makes it clean.
    return mSelectedDate != mLoadedDate || mEditedHour != mLoadedHour || mEditedMinute != mLoadedMinute ||
           mEditedSecond != mLoadedSecond;
}

void cDateTimeFormBackend::UpdateIsDirtyState()
{
    mDirty = IsFormDirty();
    UpdateApplyCancelEnabled();
}

void cDateTimeFormBackend::UpdateApplyCancelEnabled()
{
    // Uses the stored result, so a failed Apply can switch its buttons back on without a new
    // comparison.
    SetApplyEnabled(mDirty);
    SetCancelEnabled(mDirty);
}

void cDateTimeFormBackend::SetSelectedDateTime(const QDate& date, const QTime& time)
{
    // Set before the calendar update, whose day change rebuilds the date from this one's year and
    // month.
    mSelectedDate = date;
    mHeldTime = time;
    // The month buttons step from the year and month shown, so they follow the new date.
    setSelectedYear(date.year());
    setSelectedMonth(date.month());
    UpdateCalendar();
}

void cDateTimeFormBackend::setDateDescription(const QString& text)
{
    if (text != mDateDescription)
    {
        mDateDescription = text;
        emit dateDescriptionChanged(text);
    }
}

void cDateTimeFormBackend::setPositionOfFirstDayOfMonth(int position)
{
    if (position != mPositionOfFirstDayOfMonth)
    {
        mPositionOfFirstDayOfMonth = position;
        emit positionOfFirstDayOfMonthChanged(position);
    }
}

void cDateTimeFormBackend::setDaysInMonth(int days)
{
    if (days != mDaysInMonth)
    {
        mDaysInMonth = days;
        emit daysInMonthChanged(days);
    }
}

void cDateTimeFormBackend::setSelectedYear(int year)
{
    if (year != mSelectedYear)
    {
        mSelectedYear = year;
        emit selectedYearChanged(year);
    }
}

void cDateTimeFormBackend::setSelectedMonth(int month)
{
    if (month != mSelectedMonth)
    {
        mSelectedMonth = month;
        emit selectedMonthChanged(month);
    }
}

void cDateTimeFormBackend::setSelectedDay(int day)
{
    // The comparison stops a value that QML writes back from signalling again without end, and the
    // field is stored first so that listeners read the new day. The other setters follow the same
    // pattern.
    if (day != mSelectedDay)
    {
        mSelectedDay = day;
        emit selectedDayChanged(day);
    }
}

void cDateTimeFormBackend::SetApplyEnabled(bool enabled)
{
    if (enabled != mApplyEnabled)
    {
        mApplyEnabled = enabled;
        emit applyEnabledChanged(enabled);
    }
}

void cDateTimeFormBackend::SetCancelEnabled(bool enabled)
{
    if (enabled != mCancelEnabled)
    {
        mCancelEnabled = enabled;
        emit cancelEnabledChanged(enabled);
    }
}
