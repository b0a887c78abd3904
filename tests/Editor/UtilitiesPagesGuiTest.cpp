// The utilities tab's pages in the editor's window in a real X server, reached as a user reaches
// them: an offline run, the Utility screen, "Utilities", then "Firmware" and "History", each by a
// real click. The firmware page lists the program's versions without the console's update button;
// the history page's options pop-up switches to the detailed view, whose rows the program's own
// events fill, and its "Delete Logs", asked first, has the program's server delete its logs.
#include "JVNet/Core/Trace.h"
#include "TouchScreen/Core/EventLogAggregator.h"
#include "TouchScreen/Forms/Setup/UtilitiesFormBackend.h"
#include "TouchScreen/Forms/Setup/Utility/EventLogEntry.h"
#include "TouchScreen/Forms/Setup/Utility/EventLogFormBackend.h"
#include "TouchScreen/Forms/Setup/Utility/FirmwareFormBackend.h"
#include "TouchScreen/Forms/Setup/UtilityFormBackend.h"
#include "tests/Editor/SetupPagesFixture.h"

#include <QSignalSpy>
#include <QSysInfo>

namespace
{
using nEditorWindowItems::Named;
using nEditorWindowItems::Object;

class cUtilitiesPagesTest : public cSetupPagesTest
{
protected:
    // A real click at the centre of an item that may sit in a pop-up, outside the screen's tree.
    ::testing::AssertionResult PressItem(const char* name)
    {
        QQuickItem* item = nullptr;
        if (!WaitUntil([&] {
                item = qobject_cast<QQuickItem*>(Object(Window(), name));
                return item != nullptr && item->isVisible() && item->width() > 0 && item->isEnabled();
            }))
        {
            return ::testing::AssertionFailure() << name << " does not show enabled";
        }
        const QPoint centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
        QTest::mouseClick(&Window(), Qt::LeftButton, Qt::NoModifier, centre);
        return ::testing::AssertionSuccess();
    }
    QString Text(const char* name)
    {
        QQuickItem* const item = Named(mScreen, name);
        return item != nullptr ? item->property("text").toString() : QStringLiteral("<none>");
    }
    static bool ModelHas(const cEventLogFormBackend& backend, const QString& text)
    {
        for (const cEventLogEntry* entry : *backend.GetEventLogModel())
        {
            if (entry->eventLogEntryName().contains(text))
            {
                return true;
            }
        }
        return false;
    }
    void ToUtilities()
    {
        RunOfflineToTheLeftScreen(mLeft, mScreen);
        if (HasFatalFailure())
        {
            return;
        }
        ASSERT_TRUE(Press("tab7"));
        ASSERT_TRUE(Press("utilityTab2"));
        ASSERT_TRUE(WaitUntil([&] { return Named(mScreen, "utilitiesTab0") != nullptr; }));
    }
};

TEST_F(cUtilitiesPagesTest, TheFirmwarePageListsTheVersions)
{
    ToUtilities();
    if (HasFatalFailure())
    {
        return;
    }
    cUtilitiesFormBackend* const utilities = mLeft->GetUtilityFormBackend()->GetUtilitiesFormBackend();
    ASSERT_NE(utilities, nullptr);
    EXPECT_FALSE(utilities->IsFirmwareBuilt());
    // "Date/Time" and "Calibration" show, but a click on either chooses nothing and builds nothing.
    for (const char* name : {"utilitiesTab1", "utilitiesTab2"})
    {
        QQuickItem* const tab = Named(mScreen, name);
        ASSERT_NE(tab, nullptr) << name;
        EXPECT_TRUE(tab->isVisible()) << name;
        EXPECT_FALSE(tab->isEnabled()) << name;
        const QPoint centre = tab->mapToScene(QPointF(tab->width() / 2, tab->height() / 2)).toPoint();
        QTest::mouseClick(&Window(), Qt::LeftButton, Qt::NoModifier, centre);
        QCoreApplication::processEvents();
        EXPECT_EQ(CurrentTabId(utilities->GetTabModel()), int(cUtilitiesFormBackend::EVENT_LOGS)) << name;
    }
    EXPECT_FALSE(utilities->IsDateTimeBuilt());
    EXPECT_FALSE(utilities->IsCalibrateBuilt());
    ASSERT_TRUE(Press("utilitiesTab3"));
    ASSERT_TRUE(WaitUntil([&] {
        QQuickItem* const page = Named(mScreen, "firmwareScreen");
        return page != nullptr && page->isVisible();
    }));
    EXPECT_TRUE(utilities->IsFirmwareBuilt());
    EXPECT_EQ(CurrentTabId(utilities->GetTabModel()), int(cUtilitiesFormBackend::FIRMWARE));
    EXPECT_EQ(Text("Firmware Version For Surface"), "Tarquel Ostrand");
    EXPECT_EQ(Text("Firmware Version For Touchscreen Firmware"), "V1.30 - Rev. 80199");
    EXPECT_EQ(Text("Firmware Version For Bootloader"), "Bootloader version unavailable");
    EXPECT_EQ(Text("Firmware Version For Operating System"), QSysInfo::prettyProductName());
    EXPECT_EQ(Text("Firmware Version For Help Set"), utilities->GetFirmwareFormBackend()->property("helpSet").toString());
    // The editor offers no update.
    QQuickItem* const update = Named(mScreen, "Firmware Update Button");
    ASSERT_NE(update, nullptr);
    EXPECT_FALSE(update->isVisible());
    Shot("utilities-firmware.png");
}

TEST_F(cUtilitiesPagesTest, TheHistoryOptionsShowTheDetailedLogsWhichDeleteLogsDeletes)
{
    ToUtilities();
    if (HasFatalFailure())
    {
        return;
    }
    ASSERT_TRUE(Press("utilitiesTab0"));
    ASSERT_TRUE(WaitUntil([&] {
        QQuickItem* const page = Named(mScreen, "eventLogPage");
        return page != nullptr && page->isVisible();
    }));
    cEventLogFormBackend* const backend = mLeft->GetEventLogFormBackend();
    ASSERT_NE(backend, nullptr);
    DEBUG_DIAGNOSTIC_TRACE("Utilities page test event");
    DEBUG_NOTIF_TRACE("Utilities page test notification");
    ASSERT_TRUE(WaitUntil([&] { return ModelHas(*backend, "Utilities page test notification"); }));
    EXPECT_FALSE(ModelHas(*backend, "Utilities page test event"));
    EXPECT_EQ(Text("Event Logs Clear Button"), "Clear Logs");
    Shot("utilities-history.png");

    ASSERT_TRUE(Press("Event Logs Options Button"));
    ASSERT_TRUE(PressItem("Event Logs Show Detailed Button"));
    ASSERT_TRUE(WaitUntil([&] { return backend->GetShowDiagnostics(); }));
    ASSERT_TRUE(WaitUntil([&] { return ModelHas(*backend, "Utilities page test event"); }));
    QObject* const options = Object(Window(), "Event Logs Options Popup");
    ASSERT_NE(options, nullptr);
    EXPECT_TRUE(WaitUntil([&] { return !options->property("visible").toBool(); }));
    EXPECT_EQ(Text("Event Logs Clear Button"), "Delete Logs");
    ASSERT_TRUE(WaitUntil([&] { return Named(mScreen, "eventLogRow") != nullptr; }));
    Shot("utilities-history-detailed.png");

    ASSERT_TRUE(Press("Event Logs Clear Button"));
    QObject* const question = Object(Window(), "Event Logs Confirmation Popup");
    ASSERT_NE(question, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return question->property("opened").toBool(); }));
    QSignalSpy cleared(backend->GetAggregator(), &cEventLogAggregator::EventLogsCleared);
    QSignalSpy yesClicked(Object(Window(), "eventLogYes"), SIGNAL(clicked()));
    QSignalSpy noClicked(Object(Window(), "eventLogNo"), SIGNAL(clicked()));
    ASSERT_TRUE(PressItem("eventLogYes"));
    ASSERT_TRUE(WaitUntil([&] { return !question->property("visible").toBool(); }));
    // "Yes" was answered, not "No" drawn over it.
    EXPECT_EQ(yesClicked.size(), 1);
    EXPECT_EQ(noClicked.size(), 0);
    ASSERT_TRUE(WaitUntil([&] { return !question->property("visible").toBool(); }));
    // The program's server deleted its logs and said so.
    ASSERT_TRUE(WaitUntil([&] { return !cleared.isEmpty(); }));
}
} // namespace

int main(int argc, char** argv)
{
    return RunEditorTests(argc, argv);
}
