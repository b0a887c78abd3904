// The date/time page's back end beside the in-process engine and the UI manager holder logged in:
// what it loads from the holder's NTP client, the calendar's month steps, the dirty rule, and
// "Apply" reaching the engine's date-time manager through the real client (a time past the
// engine's clock range is refused there with a trace naming the seconds sent); without a client
// "Apply" says so and keeps the edits.
#include "JVNet/QT/DateTimeNTPClient.h"
#include "QtGUIComponents/Widgets/TabInfo.h"
#include "QtGUIComponents/Widgets/TabModel.h"
#include "TouchScreen/Forms/Setup/UtilitiesFormBackend.h"
#include "TouchScreen/Forms/Setup/Utility/DateTimeFormBackend.h"
#include "tests/Common/TouchScreen/UIManagers/HolderChannelsFixture.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <QSignalSpy>

#include <memory>
#include <string>

namespace
{
// Select() passes this time with each date, so a test knows what the time drivers must show again
// after a month step.
const QTime kHeld(10, 20, 30);

// Each test gets a page built on a client that has already found its manager. The holder owns the
// client and the fixture owns the page, so the page has to go before the base fixture ends the
// holder's side.
class cDateTimeFormBackendTest : public cHolderChannelsFixture
{
protected:
    void SetUp() override
    {
        cHolderChannelsFixture::SetUp();
        // An ASSERT that fails in the base SetUp returns only from that function, so without this
        // check the code below would go on to use a holder that may not exist.
        if (HasFatalFailure())
        {
            return;
        }
        mClient = mHolder->GetDateTimeClient();
        ASSERT_NE(mClient, nullptr);
        // The page is built only once the client has its manager, so that a later "Apply" has
        // something to reach.
        ASSERT_TRUE(WaitUntil([&] { return mClient->IsManagerFound(); }));
        mPage = std::make_unique<cDateTimeFormBackend>(mScreen, nullptr);
    }
    // GoogleTest calls this even when SetUp failed, so the page may be null. The order matters:
    // the drivers and the page go first, then the control data they were built with, then the base
    // fixture.
    void TearDown() override
    {
        if (mPage != nullptr)
        {
            mPage->DestroyDrivers();
            mPage.reset();
        }
        Settle();
        mScreen.DestroyControlData();
        cHolderChannelsFixture::TearDown();
    }
    // Sets the page's date and held time without touching the loaded ones, which leaves the page
    // dirty whenever the two differ.
    void Select(const QDate& date) { mPage->SetSelectedDateTime(date, kHeld); }
    // Reads the driver and not the page's held time, because the two part as soon as a test edits
    // the driver.
    int Hour() const { return mPage->GetHourDriver()->GetNetworkValue(); }

    // The screen is the left one, which is why the expected driver names are built with the prefix
    // for nTouchScreen::Left.
    cControlData mScreen{new cControlData::cControlDataInternal(nullptr, {}, nTouchScreen::Left, nullptr, nullptr)};
    // Borrowed from the holder and never deleted here.
    cDateTimeNTPClient* mClient = nullptr;
    std::unique_ptr<cDateTimeFormBackend> mPage;
};

TEST_F(cDateTimeFormBackendTest, ItLoadsTheClientsDateAndTimeCleanWithItsThreeDrivers)
{
    const QDateTime now = mClient->GetDateTime();
    EXPECT_EQ(mPage->objectName(), QStringLiteral("DateTimeForm"));
    EXPECT_EQ(mPage->GetLoadedDate(), now.date());
    EXPECT_EQ(mPage->GetSelectedYear(), now.date().year());
    EXPECT_EQ(mPage->GetSelectedMonth(), now.date().month());
    EXPECT_EQ(mPage->GetSelectedDay(), now.date().day());
    EXPECT_EQ(mPage->GetDaysInMonth(), now.date().daysInMonth());
    // QDate counts weekdays from 1 for Monday to 7 for Sunday, so March 2027, which begins on a
    // Monday, gives 1.
    EXPECT_EQ(mPage->GetPositionOfFirstDayOfMonth(), QDate(now.date().year(), now.date().month(), 1).dayOfWeek());
    EXPECT_EQ(mPage->GetDateDescription(), QLocale::system().toString(now.date(), QLocale::LongFormat));
    EXPECT_FALSE(mPage->IsApplyEnabled());
    EXPECT_FALSE(mPage->IsCancelEnabled());
    // One row for each time driver. Only the name and the maximum differ, as the minimum is 0 for
    // all three.
    struct
    {
        cQtSignalSlotContinuousControllerDriver* mDriver;
        const char* mName;
        int mMaximum;
    } const drivers[] = {{mPage->GetHourDriver(), "Date Time Selected Hour", 23},
                         {mPage->GetMinuteDriver(), "Date Time Selected Minute", 59},
                         {mPage->GetSecondDriver(), "Date Time Selected Second", 59}};
    for (const auto& row : drivers)
    {
        // This must stop the test on null, since building a std::string from a null pointer is
        // undefined. A driver has no name once DestroyDrivers has run, so a name also shows that
        // it is still in use.
        ASSERT_NE(row.mDriver->GetObjectName(), nullptr) << row.mName;
        EXPECT_EQ(std::string(row.mDriver->GetObjectName()),
                  std::string(cControlData::ApplyPrefix(nTouchScreen::Left, row.mName).Text()));
        EXPECT_EQ(row.mDriver->GetMinimumValue(), 0) << row.mName;
        EXPECT_EQ(row.mDriver->GetMaximumValue(), row.mMaximum) << row.mName;
        // With the page as parent, Qt deletes the drivers together with it.
        EXPECT_EQ(row.mDriver->parent(), mPage.get()) << row.mName;
    }
    // The drivers hold the time loaded, to the second (it may have ticked over since).
    EXPECT_LE(std::abs(mPage->GetHeldTime().secsTo(now.time())), 1);
    EXPECT_EQ(Hour(), mPage->GetHeldTime().hour());
}

TEST_F(cDateTimeFormBackendTest, TheMonthStepsKeepTheDayInsideTheMonthAndCrossTheYear)
{
    // A day the new month lacks is cut to that month's last day: 31 March 2027 steps back to 28
    // February, and to the 29th in the leap year 2028. December and January steps also change the
    // year.
    struct
    {
        QDate mFrom;
        int mStep;
        QDate mTo;
    } const cases[] = {
        {QDate(2027, 3, 31), -1, QDate(2027, 2, 28)}, {QDate(2028, 3, 31), -1, QDate(2028, 2, 29)},
        {QDate(2027, 12, 15), 1, QDate(2028, 1, 15)}, {QDate(2027, 1, 15), -1, QDate(2026, 12, 15)},
        {QDate(2027, 1, 31), 1, QDate(2027, 2, 28)},  {QDate(2027, 5, 31), 1, QDate(2027, 6, 30)},
    };
    for (const auto& row : cases)
    {
        // Every row starts from its own date, so a day cut short in one row is not carried into
        // the next.
        Select(row.mFrom);
        // Only the sign of mStep counts: it picks the slot, and one call moves one month.
        row.mStep < 0 ? mPage->displayPreviousMonth() : mPage->displayNextMonth();
        const std::string what = row.mFrom.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(mPage->GetSelectedDate(), row.mTo) << what;
        EXPECT_EQ(mPage->GetSelectedYear(), row.mTo.year()) << what;
        EXPECT_EQ(mPage->GetSelectedMonth(), row.mTo.month()) << what;
        EXPECT_EQ(mPage->GetSelectedDay(), row.mTo.day()) << what;
        EXPECT_EQ(mPage->GetDaysInMonth(), row.mTo.daysInMonth()) << what;
        EXPECT_EQ(mPage->GetPositionOfFirstDayOfMonth(), QDate(row.mTo.year(), row.mTo.month(), 1).dayOfWeek())
            << what;
        EXPECT_TRUE(mPage->IsApplyEnabled()) << what;
    }
}

TEST_F(cDateTimeFormBackendTest, EditsMakeThePageDirtyAndReturningThemMakesItCleanAgain)
{
    QSignalSpy apply(mPage.get(), &cDateTimeFormBackend::applyEnabledChanged);
    const QDate loaded = mPage->GetLoadedDate();
    // Days 1 and 2 exist in every month, so the edit is valid whatever the date: a loaded 1st
    // becomes the 2nd, and a loaded 17th becomes the 1st.
    const int otherDay = loaded.day() == 1 ? 2 : 1;
    mPage->setSelectedDay(otherDay);
    EXPECT_EQ(mPage->GetSelectedDate(), QDate(loaded.year(), loaded.month(), otherDay));
    EXPECT_TRUE(mPage->IsApplyEnabled());
    EXPECT_TRUE(mPage->IsCancelEnabled());
    mPage->setSelectedDay(loaded.day());
    EXPECT_FALSE(mPage->IsApplyEnabled());
    EXPECT_FALSE(mPage->IsCancelEnabled());
    // One signal for turning dirty and one for turning clean again.
    EXPECT_EQ(apply.count(), 2);

    // A time field counts once the page hears of it, as the value widgets tell it.
    const int loadedHour = Hour();
    // The remainder keeps the new hour inside the driver's 0 to 23: a loaded 23 becomes 0.
    mPage->GetHourDriver()->setNetworkValue((loadedHour + 1) % 24);
    EXPECT_FALSE(mPage->IsApplyEnabled());
    mPage->hourChanged();
    EXPECT_TRUE(mPage->IsApplyEnabled());
    mPage->GetHourDriver()->setNetworkValue(loadedHour);
    mPage->hourChanged();
    EXPECT_FALSE(mPage->IsApplyEnabled());

    // "Cancel" reloads the client's time: the edits go.
    mPage->GetMinuteDriver()->setNetworkValue((mPage->GetMinuteDriver()->GetNetworkValue() + 7) % 60);
    mPage->minuteChanged();
    mPage->displayNextMonth();
    // The page has to be dirty here, or the checks after the cancel would pass without it having
    // done anything.
    ASSERT_TRUE(mPage->IsCancelEnabled());
    mPage->cancelDateTimeSelection();
    EXPECT_FALSE(mPage->IsCancelEnabled());
    EXPECT_EQ(mPage->GetSelectedDate(), mClient->GetDateTime().date());
}

TEST_F(cDateTimeFormBackendTest, ApplyReachesTheEnginesDateTimeManagerWithTheChosenLocalTime)
{
    // The engine's clock takes years to 2099 only: its refusal of 2100 names the seconds it got.
    Select(QDate(2100, 3, 31));
    // All three drivers are changed but only the hour is announced. The seconds expected below
    // include 34 minutes and 56 seconds, so "Apply" has to take up the other two fields as well.
    mPage->GetHourDriver()->setNetworkValue(12);
    mPage->GetMinuteDriver()->setNetworkValue(34);
    mPage->GetSecondDriver()->setNetworkValue(56);
    mPage->hourChanged();
    ASSERT_TRUE(mPage->IsApplyEnabled());
    // The same local-time conversion is made here as is expected of the page, so the seconds agree
    // in whatever time zone the test runs.
    const QDateTime chosen(QDate(2100, 3, 31), QTime(12, 34, 56), Qt::LocalTime);
    // Drops earlier traces, so the count of one below belongs to this "Apply" alone.
    mLog.Clear();

    // True says that the request went out, not that the engine took it: this very request is
    // refused afterwards.
    EXPECT_TRUE(mPage->applyDateTimeSelection());
    // Both buttons off until the next reload, though the page still differs from what it loaded.
    EXPECT_FALSE(mPage->IsApplyEnabled());
    EXPECT_FALSE(mPage->IsCancelEnabled());
    EXPECT_TRUE(mPage->IsDirty());
    EXPECT_EQ(mLog.Count("Setting date/time to " + chosen.toString(Qt::TextDate).toStdString()), 1u);
    const std::string refused =
        "new time " + std::to_string(chosen.toSecsSinceEpoch()) + " falls in 2100, outside 2000 to 2099: refused";
    // The refusal comes back from the engine in its own time, so it is waited for, while the
    // page's own trace above is there as soon as the call returns.
    EXPECT_TRUE(WaitUntil([&] { return mLog.HasErrorContaining(refused); })) << refused;

    // The client's next report reloads the page.
    emit mClient->TimeUpdated();
    EXPECT_EQ(mPage->GetSelectedDate(), mClient->GetDateTime().date());
    EXPECT_FALSE(mPage->IsDirty());
}

TEST_F(cDateTimeFormBackendTest, AMonthStepPutsTheTimeFieldsBackSoApplySendsTheHeldTime)
{
    // A year the engine refuses is chosen again, because the refusal is what shows the seconds
    // sent.
    Select(QDate(2100, 5, 10));
    mPage->GetHourDriver()->setNetworkValue(3);
    mPage->hourChanged();
    mPage->displayNextMonth();
    // The step wrote the held 10 over the edited 3 in the driver.
    EXPECT_EQ(Hour(), kHeld.hour());
    // The edited hour is still what the page compares, so it stays dirty.
    EXPECT_TRUE(mPage->IsApplyEnabled());
    mLog.Clear();
    EXPECT_TRUE(mPage->applyDateTimeSelection());
    // The hour expected is 10 and not the edited 3, so "Apply" sends what the drivers show after
    // the step.
    const QDateTime sent(QDate(2100, 6, 10), kHeld, Qt::LocalTime);
    EXPECT_TRUE(WaitUntil([&] {
        return mLog.HasErrorContaining("new time " + std::to_string(sent.toSecsSinceEpoch()) + " falls in 2100");
    }));
}

TEST_F(cDateTimeFormBackendTest, TheUtilitiesTabBuildsThePageOnceAndReachesItsDrivers)
{
    qRegisterMetaType<cDateTimeFormBackend*>("cDateTimeFormBackend*");
    cUtilitiesFormBackend utilities(mScreen, nullptr, nullptr);
    const cTabInfo* const tab = utilities.GetTabModel()->tabs()->at(cUtilitiesFormBackend::DATE_TIME);
    EXPECT_EQ(tab->name(), QStringLiteral("Date/Time"));
    EXPECT_FALSE(tab->enabled());
    // The page is built on first use. Neither making the tab model nor DestroyDrivers may build
    // it, and the property read below is what does.
    EXPECT_FALSE(utilities.IsDateTimeBuilt());
    utilities.DestroyDrivers();
    EXPECT_FALSE(utilities.IsDateTimeBuilt());
    auto* const page = utilities.property("dateTimeFormBackend").value<cDateTimeFormBackend*>();
    ASSERT_NE(page, nullptr);
    // The getter returns the page that the property built, not a second one.
    EXPECT_EQ(utilities.GetDateTimeFormBackend(), page);
    EXPECT_EQ(page->parent(), &utilities);
    utilities.DestroyDrivers();
    // A null name shows that the call was passed on to the page's drivers.
    EXPECT_EQ(page->GetHourDriver()->GetObjectName(), nullptr);
    // Repeating the call on drivers already destroyed has to be accepted.
    utilities.DestroyDrivers();
}

// Without the holder there is no client: the page shows the local clock and "Apply" sets nothing.
class cDateTimeWithoutClientTest : public cOfflineEngineFixture
{
};

TEST_F(cDateTimeWithoutClientTest, ApplyWithoutAClientFailsAndKeepsTheEdits)
{
    ASSERT_TRUE(StartEngine());
    // The whole test rests on this: a holder left by another test could supply a client.
    ASSERT_EQ(cUIManagerHolder::Instance(), nullptr);
    cDateTimeFormBackend page(cControlData(), nullptr);
    EXPECT_EQ(page.GetLoadedDate(), QDate::currentDate());
    page.displayNextMonth();
    ASSERT_TRUE(page.IsApplyEnabled());
    // The spy starts after the month step, so its single signal can only come from "Apply".
    QSignalSpy failed(&page, &cDateTimeFormBackend::applyFailed);
    EXPECT_FALSE(page.applyDateTimeSelection());
    ASSERT_EQ(failed.count(), 1);
    EXPECT_EQ(failed.at(0).at(0).toString(), QStringLiteral("no console clock is connected"));
    // Unlike an "Apply" that was sent, a failed one leaves both buttons on, so the user can try
    // again or cancel.
    EXPECT_TRUE(page.IsApplyEnabled());
    EXPECT_TRUE(page.IsCancelEnabled());
    EXPECT_TRUE(page.IsDirty());
    EXPECT_TRUE(mLog.HasErrorContaining("not set, no console clock is connected"));
    // The page is a local that no TearDown knows of, so its drivers are destroyed here before it
    // leaves scope.
    page.DestroyDrivers();
}
} // namespace
