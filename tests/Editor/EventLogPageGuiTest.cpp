// The event-log page ("History" on the Utility screen) in the editor's window
// in a real X server, reached as a user reaches it: an offline run, the
// screen's utility tab, then its "History" tab, over the program's own file
// event logger and event log server. A notification reported by the program
// is listed; the detailed view shows every event; "Copy Logs To USB Key"
// puts one archive on the editor's USB folder; "Delete Logs", asked first,
// empties the list.
#include "Common/EventLogger.h"
#include "Common/Misc/FileLocations.h"
#include "Editor/Application.h"
#include "Editor/ApplicationLauncher.h"
#include "Editor/EditorProgram.h"
#include "Editor/MainWidget.h"
#include "JVNet/Core/Trace.h"
#include "TouchScreen/Core/UserInterfaceDialog.h"
#include "TouchScreen/Forms/Setup/Utility/EventLogFormBackend.h"
#include "tests/Editor/EditorTestMain.h"
#include "tests/Editor/EditorWindowItems.h"
#include "tests/Editor/OfflineLeftScreenFixture.h"
#include "tests/Support/EventLoopWait.h"
#include "tests/Support/ImageContent.h"

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QImage>
#include <QQuickItem>

#include <functional>
#include <vector>

namespace
{
using nEditorWindowItems::Collect;
using nEditorWindowItems::Item;
using nEditorWindowItems::Named;
using nEditorWindowItems::Object;

// The shown rows of the list whose text holds text.
int RowsWith(QQuickItem* page, const QString& text)
{
    std::vector<QQuickItem*> found;
    Collect(page,
            [&](QQuickItem* item) {
                return item->objectName() == QLatin1String("eventLogRow") && item->property("text").toString().contains(text);
            },
            found);
    return int(found.size());
}

// The model's row whose text holds text, or -1.
int ModelRow(const cEventLogFormBackend& backend, const QString& text)
{
    for (int row = 0; row < backend.GetEventLogModel()->count(); ++row)
    {
        if (backend.GetEventLogModel()->at(row)->eventLogEntryName().contains(text))
        {
            return row;
        }
    }
    return -1;
}

// The list shows the model's row with text, scrolled to it: an earlier run's logs may fill the page.
bool Shown(QQuickItem* page, const cEventLogFormBackend& backend, const QString& text)
{
    QQuickItem* const list = Named(page, "Event Log List Box");
    return list != nullptr && WaitUntil([&] {
               const int row = ModelRow(backend, text);
               return row >= 0 && QMetaObject::invokeMethod(list, "positionViewAtIndex", Q_ARG(int, row), Q_ARG(int, 0)) &&
                      RowsWith(page, text) == 1;
           });
}

QStringList USBArchives()
{
    QStringList archives;
    QDirIterator found(cFileLocations::USBDriveDirectory() + "/Jorvane-Tarquel/EventLogs", {"All Logs *.tar.gz"},
                       QDir::Files);
    while (found.hasNext())
    {
        archives.append(found.next());
    }
    return archives;
}

class cEventLogPageTest : public cOfflineLeftScreenTest
{
};

TEST_F(cEventLogPageTest, TheHistoryTabListsCopiesAndDeletesTheLogs)
{
    cUserInterfaceDialog* left = nullptr;
    QQuickItem* screen = nullptr;
    RunOfflineToTheLeftScreen(left, screen);
    if (HasFatalFailure())
    {
        return;
    }

    // Utility, its "Utilities" tab, then "History" there.
    ASSERT_TRUE(Click(Named(screen, "tab7")));
    ASSERT_TRUE(WaitUntil([&] { return Named(screen, "utilityTab2") != nullptr; }));
    ASSERT_TRUE(Click(Named(screen, "utilityTab2")));
    ASSERT_TRUE(WaitUntil([&] { return Named(screen, "utilitiesTab0") != nullptr; }));
    ASSERT_TRUE(Click(Named(screen, "utilitiesTab0")));
    ASSERT_TRUE(WaitUntil([&] { return Named(screen, "eventLogPage") != nullptr; }));
    QQuickItem* const page = Named(screen, "eventLogPage");
    cEventLogFormBackend* const backend = left->GetEventLogFormBackend();
    ASSERT_NE(backend, nullptr);
    EXPECT_EQ(page->property("backend").value<QObject*>(), backend);

    DEBUG_NOTIF_TRACE("Event log page test notification");
    ASSERT_TRUE(Shown(page, *backend, "Event log page test notification"));
    QImage history;
    ASSERT_TRUE(Frame(history));
    history.save(EditorTestFolder() + "/event-log-history.png");

    // The detailed view, chosen in the options pop-up: every event, and the button deletes.
    ASSERT_TRUE(Click(Named(page, "Event Logs Options Button")));
    QQuickItem* const detailed = qobject_cast<QQuickItem*>(Object(Window(), "Event Logs Show Detailed Button"));
    ASSERT_NE(detailed, nullptr);
    EXPECT_EQ(detailed->property("text").toString(), "Show detailed event logs");
    ASSERT_TRUE(Click(detailed));
    ASSERT_TRUE(WaitUntil([&] { return backend->GetShowDiagnostics(); }));
    EXPECT_EQ(detailed->property("text").toString(), "Show history");
    QQuickItem* const clear = Named(page, "Event Logs Clear Button");
    EXPECT_EQ(clear->property("text").toString(), "Delete Logs");
    ASSERT_TRUE(Shown(page, *backend, "Event log page test notification"));
    QImage detailedFrame;
    ASSERT_TRUE(Frame(detailedFrame));
    detailedFrame.save(EditorTestFolder() + "/event-log-detailed.png");
    EXPECT_NE(detailedFrame, history);

    // The editor's USB folder is the key: copied, one archive of the logs on it, the message gone.
    QQuickItem* const copy = Named(page, "Event Logs Copy Button");
    ASSERT_TRUE(WaitUntil([&] { return copy->property("enabled").toBool(); }));
    ASSERT_TRUE(Click(copy));
    QObject* const popup = page->findChild<QObject*>("Event Logs Confirmation Popup");
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return USBArchives().size() == 1; }));
    ASSERT_TRUE(WaitUntil([&] { return !popup->property("opened").toBool(); }));
    EXPECT_FALSE(QFileInfo::exists(cFileLocations::EventExportParentDirectory()));

    // "Delete Logs" asks, and on "Yes" the servers delete theirs: the list empties.
    ASSERT_TRUE(Click(clear));
    ASSERT_TRUE(WaitUntil([&] { return popup->property("opened").toBool(); }));
    QQuickItem* const yes = popup->findChild<QQuickItem*>("eventLogYes");
    ASSERT_TRUE(Click(yes));
    ASSERT_TRUE(WaitUntil([&] {
        return ModelRow(*backend, "Event log page test notification") < 0 && RowsWith(page, "Event log page test notification") == 0;
    }));
    EXPECT_EQ(ModelRow(*backend, "Event log page test notification"), -1);
}
} // namespace
