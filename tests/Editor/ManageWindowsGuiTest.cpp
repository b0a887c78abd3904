// The editor's Manage windows in its window in a real X server, opened from the "&Connection" menu
// of an offline run as a user opens them: a show stored on the editor's own back end is listed in
// "Ostrand Shows", copied to the USB drive (the archive read back with GNU tar), deleted there,
// recalled into the running system (which closes the window) and deleted; the library window; the
// menu's check marks follow both windows; "Select USB Drive" choosing the folder the shows go to;
// the shown page's help tag on its screen's help path. Against the in-process surface's show file manager
// through the editor's local show client. Checked on screenshots.
#include "Editor/Application.h"
#include "JVNet/Core/Syscall.h"
#include "Surface/Core/ShowManagement/ShowFileManager.h"
#include "Surface/Core/ShowManagement/ShowFolders.h"
#include "Surface/Core/Surface.h"
#include "TouchScreen/Core/HelpItemBackend.h"
#include "TouchScreen/Forms/Setup/Memory/LibraryManagerFormBackend.h"
#include "TouchScreen/Forms/Setup/Memory/ShowManagerFormBackend.h"
#include "tests/Editor/SetupPagesFixture.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMenuBar>
#include <QSettings>
#include <QProcess>
#include <QQuickWindow>

namespace
{
using nEditorWindowItems::Named;

class cManageWindowsTest : public cSetupPagesTest
{
protected:
    QAction* Action(const char* trigger) { return mProgram.GetMenuBar()->findChild<QAction*>(trigger); }
    bool PopupOpened(const char* name)
    {
        QObject* const popup = nEditorWindowItems::Object(Window(), name);
        return popup != nullptr && popup->property("opened").toBool();
    }
    bool PopupClosed(const char* name)
    {
        QObject* const popup = nEditorWindowItems::Object(Window(), name);
        return popup != nullptr && !popup->property("visible").toBool();
    }
    // The window's message box, once it shows that title; then its button pressed.
    ::testing::AssertionResult Answer(const char* title, const char* button)
    {
        QObject* box = nullptr;
        const auto shows = [&] {
            QQuickItem* const page = Named(mScreen, "ostrandShowManager");
            box = page != nullptr ? page->property("messageBox").value<QObject*>() : nullptr;
            return box != nullptr && box->property("opened").toBool() && box->property("title").toString() == title;
        };
        if (!WaitUntil(shows))
        {
            return ::testing::AssertionFailure()
                   << "no message \"" << title << "\", but \""
                   << (box != nullptr ? box->property("title").toString().toStdString() : std::string()) << "\"";
        }
        QTest::qWait(300);
        QQuickItem* const content = box->property("contentItem").value<QQuickItem*>();
        QQuickItem* const item = content != nullptr ? Named(content, button) : nullptr;
        if (item == nullptr)
        {
            return ::testing::AssertionFailure() << "no " << button;
        }
        const QPoint centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
        QTest::mouseClick(&Window(), Qt::LeftButton, Qt::NoModifier, centre);
        if (!WaitUntil([&] { return !box->property("opened").toBool(); }))
        {
            return ::testing::AssertionFailure() << "\"" << title << "\" stays after " << button;
        }
        return ::testing::AssertionSuccess();
    }
    QString SelectedName(const char* list)
    {
        QQuickItem* const view = Named(mScreen, list);
        QObject* const row = view != nullptr ? view->property("currentItem").value<QObject*>() : nullptr;
        return row != nullptr ? row->objectName() : QString();
    }
    static cShowFileManager* Shows()
    {
        cSyscallMessagesPollLocker pollLock;
        return cApplication::Instance()->GetSurface()->GetShowFileManager();
    }
    static bool Idle()
    {
        cSyscallMessagesPollLocker pollLock;
        cShowFileManager* const shows = cApplication::Instance()->GetSurface()->GetShowFileManager();
        return !shows->IsArchiveInProgress() && !shows->IsRecallInProgress() && !shows->IsRecallPending();
    }
    static QString CurrentShow()
    {
        cSyscallMessagesPollLocker pollLock;
        return cApplication::Instance()->GetSurface()->GetShowFileManager()->GetCurrentShowName();
    }
};

TEST_F(cManageWindowsTest, ShowsAreCopiedRecalledAndDeletedFromTheManageShowsWindow)
{
    cUserInterfaceDialog* left = nullptr;
    QQuickItem* screen = nullptr;
    RunOfflineToTheLeftScreen(left, screen);
    if (HasFatalFailure())
    {
        return;
    }
    ContinueEveryShowRecallQuestion(mProgram.GetLauncher()->connectionFormBackend());
    mScreen = Window().quickWindow()->contentItem();
    const QString internal = GetShowFilePath(SHOW_LOCATION_USER, QStringLiteral("Tour"));
    QFile::remove(internal);
    ASSERT_TRUE(WaitUntil([&] { return Shows() != nullptr; }));
    const QString usb = GetShowFilePath(SHOW_LOCATION_USB, QStringLiteral("Tour"));
    ASSERT_FALSE(usb.isEmpty()) << "the stand-by USB drive";
    QFile::remove(usb);

    // The editor's own shows are the local back end's; a show stored there first.
    cApplication* const application = cApplication::Instance();
    cShowManagerFormBackend* const local = application->GetShowManagerFormBackend(cApplication::LOCAL_MANAGER);
    ASSERT_NE(local, nullptr);
    ASSERT_NE(application->GetShowManagerFormBackend(cApplication::REMOTE_MANAGER), nullptr);
    local->storeShow(QStringLiteral("Tour"));
    ASSERT_TRUE(WaitUntil([&] { return QFile::exists(internal) && Idle(); }, 60000));

    // Opened from the menu, which marks it; offline the console's panel and the transfers hide, and
    // the editor's own lists store nothing.
    QAction* const manage = Action("actionManageShowsToggled");
    ASSERT_NE(manage, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return manage->isEnabled(); }));
    manage->trigger();
    ASSERT_TRUE(WaitUntil([&] { return PopupOpened("showManagerPopup"); }));
    EXPECT_TRUE(manage->isChecked());
    QQuickItem* const page = Shown("ostrandShowManager");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->property("localBackend").value<QObject*>(), static_cast<QObject*>(local));
    EXPECT_EQ(Named(page, "ostrandShowManagerTitle")->property("text").toString(), QStringLiteral("Manage Ostrand Shows"));
    EXPECT_EQ(Named(page, "localTitle")->property("text").toString(), QStringLiteral("Ostrand Shows"));
    EXPECT_EQ(Named(page, "localUSBTitle")->property("text").toString(), QStringLiteral("Ostrand USB Shows"));
    EXPECT_FALSE(Named(page, "remoteTitle")->isVisible());
    EXPECT_FALSE(Named(page, "uploadButton")->isVisible());
    EXPECT_FALSE(Named(page, "downloadButton")->isVisible());
    EXPECT_FALSE(Named(page, "localStoreButton")->isVisible());
    EXPECT_FALSE(Named(page, "localOverwriteButton")->isVisible());
    EXPECT_TRUE(Named(page, "selectUSBDriveButton")->isVisible());

    // "<< Copy To Ostrand USB": an archive GNU tar reads, one "Show" folder with its version.
    ASSERT_TRUE(Press("localRow_Tour"));
    ASSERT_TRUE(WaitUntil([&] { return SelectedName("localList") == QLatin1String("localRow_Tour"); }));
    Shot("manage-shows.png");
    ASSERT_TRUE(Press("copyToLocalUSBButton"));
    // Its "Please Wait" is modal: the rows are pressed once it has gone, as a user would.
    ASSERT_TRUE(WaitUntil([&] {
        return QFile::exists(usb) && Named(mScreen, "localUSBRow_Tour") != nullptr &&
               PopupClosed("ostrandShowManagerProgress");
    }, 60000));
    QProcess tar;
    tar.start(QStringLiteral("tar"), {QStringLiteral("-tzf"), usb});
    ASSERT_TRUE(tar.waitForFinished(30000));
    EXPECT_EQ(tar.exitCode(), 0);
    const QStringList members = QString::fromUtf8(tar.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    EXPECT_TRUE(members.contains(QStringLiteral("Show/Version.dat"))) << members.join(' ').toStdString();
    for (const QString& member : members)
    {
        EXPECT_TRUE(member.startsWith(QLatin1String("Show/")) || member == QLatin1String("Show")) << member.toStdString();
    }
    // The engine's receiver registry keeps its status in the show: version 1, then its bytes.
    const QString registry = QStringLiteral("Show/ExternalDeviceManager/ExternalDeviceManager.dat");
    ASSERT_TRUE(members.contains(registry)) << members.join(' ').toStdString();
    QProcess extract;
    extract.start(QStringLiteral("tar"), {QStringLiteral("-xzOf"), usb, registry});
    ASSERT_TRUE(extract.waitForFinished(30000));
    const QList<QByteArray> lines = extract.readAllStandardOutput().split('\n');
    ASSERT_GE(lines.size(), 2);
    EXPECT_EQ(lines[0], QByteArray("1"));
    EXPECT_TRUE(lines[1].startsWith("1,") && lines[1].endsWith(",")) << lines[1].toStdString();

    // Deleted from the USB list after the question; the internal show stays.
    ASSERT_TRUE(Press("localUSBRow_Tour"));
    ASSERT_TRUE(WaitUntil([&] { return SelectedName("localUSBList") == QLatin1String("localUSBRow_Tour"); }));
    ASSERT_TRUE(Press("localUSBDeleteButton"));
    ASSERT_TRUE(Answer("Delete Show?", "popupMessagePositive"));
    ASSERT_TRUE(WaitUntil([&] { return !QFile::exists(usb); }, 30000));
    EXPECT_TRUE(WaitUntil([&] {
        return Named(mScreen, "localUSBRow_Tour") == nullptr && PopupClosed("ostrandShowManagerProgress");
    }));
    EXPECT_TRUE(QFile::exists(internal));

    // Recalled into the running system: a successful recall closes the window and its mark.
    ASSERT_TRUE(Press("localRow_Tour"));
    ASSERT_TRUE(Press("localRecallButton"));
    ASSERT_TRUE(Answer("Recall Show?", "popupMessagePositive"));
    ASSERT_TRUE(WaitUntil([&] { return Idle() && CurrentShow() == QLatin1String("Tour"); }, 60000))
        << "current show \"" << CurrentShow().toStdString() << "\"";
    EXPECT_TRUE(WaitUntil([&] { return PopupClosed("showManagerPopup"); }, 30000));
    EXPECT_TRUE(WaitUntil([&] { return !manage->isChecked(); }));

    // Opened again and the show deleted; then "Close" and the mark goes.
    manage->trigger();
    ASSERT_TRUE(WaitUntil([&] { return PopupOpened("showManagerPopup"); }));
    EXPECT_TRUE(manage->isChecked());
    ASSERT_TRUE(Press("localRow_Tour"));
    ASSERT_TRUE(WaitUntil([&] { return SelectedName("localList") == QLatin1String("localRow_Tour"); }));
    ASSERT_TRUE(Press("localDeleteButton"));
    ASSERT_TRUE(Answer("Delete Show?", "popupMessagePositive"));
    ASSERT_TRUE(WaitUntil([&] { return !QFile::exists(internal); }, 30000));
    EXPECT_TRUE(WaitUntil([&] { return Named(mScreen, "localRow_Tour") == nullptr; }));
    ASSERT_TRUE(Press("ostrandShowManagerClose"));
    EXPECT_TRUE(WaitUntil([&] { return PopupClosed("showManagerPopup"); }));
    EXPECT_TRUE(WaitUntil([&] { return !manage->isChecked(); }));
}

// The shown page's help tag is on its screen's help path while it is shown, and only then.
TEST_F(cManageWindowsTest, TheShownPagesHelpTagIsOnItsScreensHelpPath)
{
    RunOfflineToTheLeftScreen(mLeft, mScreen);
    if (HasFatalFailure())
    {
        return;
    }
    cHelpItemBackend* const help = mLeft->GetHelpItemBackend();
    ASSERT_NE(help, nullptr);
    const auto listed = [&](const char* tag) { return help->GetHelpTagList().contains(QLatin1String(tag)); };
    EXPECT_FALSE(listed("IO-Inputs"));
    // The I/O page opens on its inputs' matrix.
    ASSERT_TRUE(Press("tab3"));
    EXPECT_TRUE(WaitUntil([&] { return listed("IO-Inputs"); })) << help->GetHelpTagList().join(' ').toStdString();
    EXPECT_FALSE(listed("IO-Outputs"));
    ASSERT_TRUE(Press("tab9"));
    EXPECT_TRUE(WaitUntil([&] { return !listed("IO-Inputs"); })) << help->GetHelpTagList().join(' ').toStdString();
}

// "Select USB Drive", from the Settings menu and from the Manage Shows window, opens one folder
// chooser in the current drive; a folder accepted there becomes the drive the shows go to, a
// cancelled chooser changes nothing.
TEST_F(cManageWindowsTest, SelectUSBDriveChoosesTheFolderTheShowsGoTo)
{
    cUserInterfaceDialog* left = nullptr;
    QQuickItem* screen = nullptr;
    RunOfflineToTheLeftScreen(left, screen);
    if (HasFatalFailure())
    {
        return;
    }
    mScreen = Window().quickWindow()->contentItem();
    const auto chooser = []() -> QFileDialog* {
        for (QWidget* const widget : QApplication::topLevelWidgets())
        {
            QFileDialog* const dialog = qobject_cast<QFileDialog*>(widget);
            if (dialog != nullptr && dialog->objectName() == QLatin1String("usbDriveChooser") && dialog->isVisible())
            {
                return dialog;
            }
        }
        return nullptr;
    };
    const auto choosers = [] {
        int count = 0;
        for (QWidget* const widget : QApplication::topLevelWidgets())
        {
            count += qobject_cast<QFileDialog*>(widget) != nullptr && widget->isVisible() ? 1 : 0;
        }
        return count;
    };
    const QString before = GetShowFilePath(SHOW_LOCATION_USB, QStringLiteral("Tour"));
    const QString stick = QDir::home().absoluteFilePath(QStringLiteral("stick"));
    ASSERT_TRUE(QDir().mkpath(stick));
    ASSERT_FALSE(before.startsWith(stick));

    // From the menu; cancelled: nothing changes.
    QAction* const select = Action("actionSelectUSBDriveTriggered");
    ASSERT_NE(select, nullptr);
    select->trigger();
    ASSERT_TRUE(WaitUntil([&] { return chooser() != nullptr; }));
    EXPECT_EQ(chooser()->windowTitle(), QStringLiteral("Select your USB drive or directory"));
    EXPECT_EQ(chooser()->fileMode(), QFileDialog::Directory);
    select->trigger();
    QTest::qWait(200);
    EXPECT_EQ(choosers(), 1) << "a second chooser";
    chooser()->reject();
    ASSERT_TRUE(WaitUntil([&] { return chooser() == nullptr; }));
    EXPECT_EQ(GetShowFilePath(SHOW_LOCATION_USB, QStringLiteral("Tour")), before);

    // From the window's button; the folder accepted becomes the drive.
    QAction* const manage = Action("actionManageShowsToggled");
    ASSERT_TRUE(WaitUntil([&] { return manage->isEnabled(); }));
    manage->trigger();
    ASSERT_TRUE(WaitUntil([&] { return PopupOpened("showManagerPopup"); }));
    ASSERT_TRUE(Press("selectUSBDriveButton"));
    ASSERT_TRUE(WaitUntil([&] { return chooser() != nullptr; }));
    QFileDialog* const dialog = chooser();
    // Into the folder, nothing typed: the chooser's answer is the folder it shows.
    dialog->setDirectory(stick);
    QMetaObject::invokeMethod(dialog, "accept");
    ASSERT_TRUE(WaitUntil([&] { return chooser() == nullptr; }));
    EXPECT_EQ(QSettings().value(QStringLiteral("Setup/USBDrive")).toUrl(), QUrl::fromLocalFile(stick));
    // The hot-plug manager's next poll finds the new drive present.
    EXPECT_TRUE(WaitUntil([&] {
        return GetShowFilePath(SHOW_LOCATION_USB, QStringLiteral("Tour")).startsWith(stick + QLatin1Char('/'));
    })) << GetShowFilePath(SHOW_LOCATION_USB, QStringLiteral("Tour")).toStdString();
    // The next chooser starts where the drive now is.
    select->trigger();
    ASSERT_TRUE(WaitUntil([&] { return chooser() != nullptr; }));
    EXPECT_EQ(QDir(chooser()->directory()).absolutePath(), stick);
    chooser()->reject();
    ASSERT_TRUE(Press("ostrandShowManagerClose"));
}

TEST_F(cManageWindowsTest, TheManageLibrariesWindowOpensFromTheMenuAndCloses)
{
    cUserInterfaceDialog* left = nullptr;
    QQuickItem* screen = nullptr;
    RunOfflineToTheLeftScreen(left, screen);
    if (HasFatalFailure())
    {
        return;
    }
    mScreen = Window().quickWindow()->contentItem();
    cLibraryManagerFormBackend* const local =
        cApplication::Instance()->GetLibraryManagerFormBackend(cApplication::LOCAL_MANAGER);
    ASSERT_NE(local, nullptr);
    QAction* const manage = Action("actionLibraryManagerToggled");
    ASSERT_NE(manage, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return manage->isEnabled(); }));
    manage->trigger();
    ASSERT_TRUE(WaitUntil([&] { return PopupOpened("libraryManagerPopup"); }));
    EXPECT_TRUE(manage->isChecked());
    QQuickItem* const page = Shown("ostrandLibraryManager");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->property("localBackend").value<QObject*>(), static_cast<QObject*>(local));
    EXPECT_EQ(Named(page, "ostrandLibraryManagerTitle")->property("text").toString(),
              QStringLiteral("Manage Ostrand Libraries"));
    EXPECT_EQ(Named(page, "localTitle")->property("text").toString(), QStringLiteral("Ostrand Libraries"));
    EXPECT_EQ(Named(page, "localUSBTitle")->property("text").toString(), QStringLiteral("USB Libraries"));
    EXPECT_FALSE(Named(page, "remoteTitle")->isVisible());
    EXPECT_FALSE(Named(page, "uploadButton")->isVisible());
    Shot("manage-libraries.png");
    // The menu closes it as it opened it.
    manage->trigger();
    EXPECT_TRUE(WaitUntil([&] { return PopupClosed("libraryManagerPopup"); }));
    manage->trigger();
    ASSERT_TRUE(WaitUntil([&] { return PopupOpened("libraryManagerPopup"); }));
    ASSERT_TRUE(Press("ostrandLibraryManagerClose"));
    EXPECT_TRUE(WaitUntil([&] { return PopupClosed("libraryManagerPopup"); }));
    EXPECT_TRUE(WaitUntil([&] { return !manage->isChecked(); }));
}
} // namespace

int main(int argc, char** argv)
{
    return RunEditorTests(argc, argv);
}
