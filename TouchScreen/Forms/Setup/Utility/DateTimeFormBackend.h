#pragma once

// The back end of the "Date/Time" page: a month calendar and three time drivers (hour, minute,
// second) over the date and time it last loaded from the UI manager holder's NTP client, "Apply"
// and "Cancel" enabled only while the edits differ from it. Apply sends the new time through the
// client to the unit's date-time manager. Made on first use by the utilities back end, its Qt
// parent, on the GUI thread, where it lives; no lock of its own. The drivers are its Qt children,
// linked to nothing; the holder calls DestroyDrivers before it goes.
#include "QtGUIComponents/ControlData.h"
#include "QtGUIComponents/Drivers/QtSignalSlotContinuousControllerDriver.h"

#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTime>

class cDateTimeNTPClient;

class cDateTimeFormBackend : public QObject, public cControlData
{
    Q_OBJECT
    Q_PROPERTY(QString dateDescription READ GetDateDescription WRITE setDateDescription NOTIFY
                   dateDescriptionChanged)
    Q_PROPERTY(int positionOfFirstDayOfMonth READ GetPositionOfFirstDayOfMonth WRITE setPositionOfFirstDayOfMonth
                   NOTIFY positionOfFirstDayOfMonthChanged)
    Q_PROPERTY(int daysInMonth READ GetDaysInMonth WRITE setDaysInMonth NOTIFY daysInMonthChanged)
    Q_PROPERTY(int selectedYear READ GetSelectedYear WRITE setSelectedYear NOTIFY selectedYearChanged)
    Q_PROPERTY(int selectedMonth READ GetSelectedMonth WRITE setSelectedMonth NOTIFY selectedMonthChanged)
    Q_PROPERTY(int selectedDay READ GetSelectedDay WRITE setSelectedDay NOTIFY selectedDayChanged)
    Q_PROPERTY(bool applyEnabled READ IsApplyEnabled WRITE SetApplyEnabled NOTIFY applyEnabledChanged)
    Q_PROPERTY(bool cancelEnabled READ IsCancelEnabled WRITE SetCancelEnabled NOTIFY cancelEnabledChanged)
    Q_PROPERTY(cQtSignalSlotContinuousControllerDriver* selectedHourDriver READ GetHourDriver CONSTANT)
    Q_PROPERTY(cQtSignalSlotContinuousControllerDriver* selectedMinuteDriver READ GetMinuteDriver CONSTANT)
    Q_PROPERTY(cQtSignalSlotContinuousControllerDriver* selectedSecondDriver READ GetSecondDriver CONSTANT)
    // Whether the current user may change the page's controls.
    Q_PROPERTY(bool utilityAllowed READ IsUtilityAllowed NOTIFY utilityAllowedChanged)
public:
    static constexpr UBYTE kReadDivider = 50;
    static constexpr const char* kHourName = "Date Time Selected Hour";
    static constexpr const char* kMinuteName = "Date Time Selected Minute";
    static constexpr const char* kSecondName = "Date Time Selected Second";

    cDateTimeFormBackend(const cControlData& controlData, QObject* parent);
    ~cDateTimeFormBackend() override;

    Q_INVOKABLE void hourChanged();
    Q_INVOKABLE void minuteChanged();
    Q_INVOKABLE void secondChanged();
    Q_INVOKABLE void displayPreviousMonth();
    Q_INVOKABLE void displayNextMonth();
    // False, traced and told to the page, with the page left dirty and both buttons enabled, when
    // there is no client or the client could send nothing: nothing was set.
    Q_INVOKABLE bool applyDateTimeSelection();
    Q_INVOKABLE void cancelDateTimeSelection();

    virtual void AboutToShowForm();
    bool IsFormDirty() const;
    void UpdateApplyCancelEnabled();
    void SetSelectedDateTime(const QDate& date, const QTime& time);
    void ConnectSignalSlots();
    void DestroyDrivers();

    QString GetDateDescription() const { return mDateDescription; }
    int GetPositionOfFirstDayOfMonth() const { return mPositionOfFirstDayOfMonth; }
    int GetDaysInMonth() const { return mDaysInMonth; }
    int GetSelectedYear() const { return mSelectedYear; }
    int GetSelectedMonth() const { return mSelectedMonth; }
    int GetSelectedDay() const { return mSelectedDay; }
    bool IsApplyEnabled() const { return mApplyEnabled; }
    bool IsCancelEnabled() const { return mCancelEnabled; }
    bool IsDirty() const { return mDirty; }
    QDate GetSelectedDate() const { return mSelectedDate; }
    QDate GetLoadedDate() const { return mLoadedDate; }
    QTime GetHeldTime() const { return mHeldTime; }
    bool IsUtilityAllowed() const;
    cQtSignalSlotContinuousControllerDriver* GetHourDriver() const { return mHourDriver; }
    cQtSignalSlotContinuousControllerDriver* GetMinuteDriver() const { return mMinuteDriver; }
    cQtSignalSlotContinuousControllerDriver* GetSecondDriver() const { return mSecondDriver; }

public slots:
    void setDateDescription(const QString& text);
    void setPositionOfFirstDayOfMonth(int position);
    void setDaysInMonth(int days);
    void setSelectedYear(int year);
    void setSelectedMonth(int month);
    void setSelectedDay(int day);
    void SetApplyEnabled(bool enabled);
    void SetCancelEnabled(bool enabled);
    bool ApplyButtonPressed();
    void ResetButtonPressed();
    void DateTimeChanged();
    void selectedDayChangedSlot(int day);
    void SelectedDateChanged();
    void UpdateIsDirtyState();

signals:
    void dateDescriptionChanged(QString dateDescription);
    void positionOfFirstDayOfMonthChanged(int positionOfFirstDayOfMonth);
    void daysInMonthChanged(int daysInMonth);
    void selectedYearChanged(int selectedYear);
    void selectedMonthChanged(int selectedMonth);
    void selectedDayChanged(int selectedDay);
    void applyEnabledChanged(bool applyEnabled);
    void cancelEnabledChanged(bool cancelEnabled);
    void utilityAllowedChanged();
    // Nothing was set; the page shows the reason.
    void applyFailed(QString reason);

private:
    // The holder's client, followed from the first time it is found; null while there is none.
    cDateTimeNTPClient* Client();
    void SetFormToCurrentDateTime();
    void UpdateCalendar();
    // One month back (-1) or forward (1), the day kept inside the target month.
    void DisplayMonth(int step);
    cQtSignalSlotContinuousControllerDriver* MakeDriver(const char* name, UWORD maximum);
    void FollowPermission();

    QDate mSelectedDate{1970, 1, 1};
    QTime mHeldTime{1, 1, 1, 0};
    int mEditedHour = 1;
    int mEditedMinute = 1;
    int mEditedSecond = 1;
    QDate mLoadedDate{1970, 1, 1};
    int mLoadedHour = 1;
    int mLoadedMinute = 1;
    int mLoadedSecond = 1;
    bool mDirty = false;

    QString mDateDescription;
    int mPositionOfFirstDayOfMonth = 0;
    int mDaysInMonth = 0;
    int mSelectedYear = 1970;
    int mSelectedMonth = 1;
    int mSelectedDay = 1;
    bool mApplyEnabled = false;
    bool mCancelEnabled = false;
    bool mDestroyed = false;
    // Set while the page itself puts the drivers back, which needs no permission.
    bool mSystemWrite = false;

    cQtSignalSlotContinuousControllerDriver* mHourDriver = nullptr;
    cQtSignalSlotContinuousControllerDriver* mMinuteDriver = nullptr;
    cQtSignalSlotContinuousControllerDriver* mSecondDriver = nullptr;
    QPointer<cDateTimeNTPClient> mClient;
};
