// The editor's "Manage Shows" window online, in the editor's window in a real X server, against the
// console stand-in in a network namespace of its own joined to the test's by a veth pair. Opened from
// the menu as a user opens it; by real clicks a show is stored on the console (named on the window's
// keyboard), downloaded to this computer, deleted on the console, uploaded back to it and recalled
// there. Every archive the console's data folder or this computer's show folder holds is read back
// with GNU tar, and the window's lists follow each step.
#include "Common/Misc/FileLocations.h"
#include "Editor/Application.h"
#include "Editor/ApplicationLauncher.h"
#include "Editor/EditorProgram.h"
#include "Editor/MainWidget.h"
#include "Surface/Core/ShowManagement/ShowFolders.h"
#include "TouchScreen/Forms/Setup/Memory/ShowManagerFormBackend.h"
#include "tests/Editor/EditorTestMain.h"
#include "tests/Editor/EditorWindowItems.h"
#include "tests/Editor/OnlineEditorWindowFixture.h"
#include "tests/Support/EventLoopWait.h"
#include "tests/Support/ImageContent.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QMenuBar>
#include <QProcess>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

namespace
{
using nEditorWindowItems::Named;

constexpr int kTransferTimeOutMilliseconds = 90000;

// The members GNU tar lists of an archive; empty when it does not read.
QStringList TarMembers(const QString& archive)
{
    QProcess tar;
    tar.start(QStringLiteral("tar"), {QStringLiteral("-tzf"), archive});
    if (!tar.waitForFinished(30000) || tar.exitCode() != 0)
    {
        return {};
    }
    return QString::fromUtf8(tar.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
}

class cOnlineManageShowsTest : public cOnlineEditorWindowTest
{
protected:
    cOnlineManageShowsTest() : cOnlineEditorWindowTest("MANAGE_SHOWS_SHOTS") {}

    // The window's message box or keyboard, and a part of it by name.
    QObject* Popup(const char* property)
    {
        QQuickItem* const page = Anywhere(QStringLiteral("ostrandShowManager"));
        return page != nullptr ? page->property(property).value<QObject*>() : nullptr;
    }
    QQuickItem* PopupPart(const char* property, const char* name)
    {
        QObject* const popup = Popup(property);
        QQuickItem* const content = popup != nullptr ? popup->property("contentItem").value<QQuickItem*>() : nullptr;
        return content != nullptr ? Named(content, name) : nullptr;
    }
    bool Opened(const char* property)
    {
        QObject* const popup = Popup(property);
        return popup != nullptr && popup->property("opened").toBool();
    }
    QString MessageTitle()
    {
        QObject* const box = Popup("messageBox");
        return box != nullptr ? box->property("title").toString() : QString();
    }
    // The message box once it shows that title; then its button pressed.
    ::testing::AssertionResult Answer(const char* title, const char* button)
    {
        if (!WaitUntil([&] { return Opened("messageBox") && MessageTitle() == title; }, kTransferTimeOutMilliseconds))
        {
            return ::testing::AssertionFailure() << "no message \"" << title << "\", but \""
                                                 << MessageTitle().toStdString() << "\"";
        }
        // Pressed once it has been laid out in its place and drawn there.
        QTest::qWait(300);
        const ::testing::AssertionResult pressed = PressItem(PopupPart("messageBox", button), button);
        if (!pressed)
        {
            return pressed;
        }
        if (!WaitUntil([&] { return !Opened("messageBox") || MessageTitle() != title; }))
        {
            return ::testing::AssertionFailure() << "\"" << title << "\" stays after " << button;
        }
        return ::testing::AssertionSuccess();
    }
    void Type(const QString& text)
    {
        for (const QChar character : text)
        {
            const QString key = QStringLiteral("Key_%1").arg(int(character.unicode()));
            ASSERT_TRUE(PressItem(PopupPart("keyboard", key.toLatin1().constData()), key));
        }
    }
    QString Current(const QString& list)
    {
        QQuickItem* const view = Anywhere(list);
        QObject* const current = view != nullptr ? view->property("currentItem").value<QObject*>() : nullptr;
        return current != nullptr ? current->objectName() : QString();
    }
    // A row is selected once the list's current item is it.
    ::testing::AssertionResult Select(const QString& list, const QString& row)
    {
        const ::testing::AssertionResult pressed = Press(row);
        if (!pressed)
        {
            return pressed;
        }
        if (!WaitUntil([&] { return Current(list) == row; }))
        {
            return ::testing::AssertionFailure() << row.toStdString() << " is not selected in " << list.toStdString();
        }
        return ::testing::AssertionSuccess();
    }
    // The console's archive of a user show in its data folder; empty while there is none.
    QString ConsoleShow(const QString& name)
    {
        // Its storage lives below its data home or its data folder, both in the stand-in's folder.
        QDirIterator files(mFolder.path(), {name + ".tar.gz"}, QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext())
        {
            const QString path = files.next();
            // Not the factory show of that name, nor one on the console's USB stand-by drive.
            if (path.contains(QLatin1String("/Shows/User/")))
            {
                return path;
            }
        }
        return {};
    }
    // Every archive in the stand-in's folder and this computer's, for a failure's message.
    QStringList Files()
    {
        QStringList found;
        for (const QString& root : {mFolder.path(), cFileLocations::UserShowDirectory()})
        {
            QDirIterator files(root, {QStringLiteral("*.tar.gz")}, QDir::Files, QDirIterator::Subdirectories);
            while (files.hasNext())
            {
                found << files.next();
            }
        }
        return found;
    }
};

TEST_F(cOnlineManageShowsTest, AShowIsStoredDownloadedUploadedAndRecalledOnTheConsoleFromTheManageShowsWindow)
{
    ConnectToTheConsole();
    if (HasFatalFailure())
    {
        return;
    }
    const QString name = QStringLiteral("tour");
    const QString local = GetShowFilePath(SHOW_LOCATION_USER, name);
    QFile::remove(local);
    cApplication* const application = cApplication::Instance();
    cShowManagerFormBackend* const remote = application->GetShowManagerFormBackend(cApplication::REMOTE_MANAGER);
    ASSERT_NE(remote, nullptr);
    // The stand-in's data folder starts with no show.
    EXPECT_EQ(remote->GetSBCShowsModel()->count(), 0);

    // Opened from the menu; online the console's list and the transfers show.
    QAction* const manage = mProgram.GetMenuBar()->findChild<QAction*>("actionManageShowsToggled");
    ASSERT_NE(manage, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return manage->isEnabled(); }));
    manage->trigger();
    ASSERT_TRUE(WaitUntil([&] {
        QObject* const popup = nEditorWindowItems::Object(Window(), "showManagerPopup");
        return popup != nullptr && popup->property("opened").toBool();
    }));
    QQuickItem* const page = Anywhere(QStringLiteral("ostrandShowManager"));
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->property("online").toBool());
    EXPECT_TRUE(WaitUntil([&] { return Anywhere("remoteTitle") != nullptr && Anywhere("remoteTitle")->isVisible(); }));
    EXPECT_TRUE(Anywhere("uploadButton")->isVisible());
    EXPECT_TRUE(Anywhere("downloadButton")->isVisible());
    EXPECT_EQ(Anywhere("remoteRow_" + name), nullptr);

    // Stored on the console under the name typed on the window's keyboard.
    ASSERT_TRUE(Press("remoteStoreButton"));
    ASSERT_TRUE(WaitUntil([&] { return Opened("keyboard"); }, kTransferTimeOutMilliseconds)) << MessageTitle().toStdString();
    Type(name);
    if (HasFatalFailure())
    {
        return;
    }
    ASSERT_TRUE(PressItem(PopupPart("keyboard", "Apply"), "Apply"));
    ASSERT_TRUE(Answer("Show Stored", "popupMessagePositive"));
    ASSERT_TRUE(WaitUntil([&] { return !ConsoleShow(name).isEmpty(); }, kTransferTimeOutMilliseconds))
        << Files().join(' ').toStdString();
    const QStringList stored = TarMembers(ConsoleShow(name));
    EXPECT_TRUE(stored.contains(QStringLiteral("Show/Version.dat"))) << stored.join(' ').toStdString();
    ASSERT_TRUE(WaitUntil([&] { return Anywhere("remoteRow_" + name) != nullptr; }));
    Shot("online-manage-shows-stored.png");

    // "<< Copy To Ostrand": downloaded to this computer's shows.
    ASSERT_TRUE(Select("remoteList", "remoteRow_" + name));
    ASSERT_TRUE(Press("downloadButton"));
    ASSERT_TRUE(WaitUntil([&] { return QFile::exists(local) && !TarMembers(local).isEmpty(); },
                          kTransferTimeOutMilliseconds));
    EXPECT_EQ(TarMembers(local), stored);
    ASSERT_TRUE(WaitUntil([&] { return Anywhere("localRow_" + name) != nullptr; }));

    // Deleted on the console: its archive and its row go; this computer's copy stays.
    ASSERT_TRUE(Select("remoteList", "remoteRow_" + name));
    ASSERT_TRUE(Press("remoteDeleteButton"));
    ASSERT_TRUE(Answer("Delete Show?", "popupMessagePositive"));
    ASSERT_TRUE(WaitUntil([&] { return ConsoleShow(name).isEmpty(); }, kTransferTimeOutMilliseconds));
    EXPECT_TRUE(WaitUntil([&] { return Anywhere("remoteRow_" + name) == nullptr; }));
    EXPECT_TRUE(QFile::exists(local));

    // "Copy To ... >>": uploaded back, the same archive on the console.
    ASSERT_TRUE(Select("localList", "localRow_" + name));
    ASSERT_TRUE(Press("uploadButton"));
    ASSERT_TRUE(WaitUntil([&] { return !ConsoleShow(name).isEmpty() && !TarMembers(ConsoleShow(name)).isEmpty(); },
                          kTransferTimeOutMilliseconds));
    EXPECT_EQ(TarMembers(ConsoleShow(name)), stored);
    ASSERT_TRUE(WaitUntil([&] { return Anywhere("remoteRow_" + name) != nullptr; }));
    // The console's list was empty: its only show is selected again, its buttons usable.
    EXPECT_TRUE(WaitUntil([&] { return Current("remoteList") == "remoteRow_" + name; })) << Current("remoteList").toStdString();
    EXPECT_TRUE(WaitUntil([&] { return Anywhere("remoteRecallButton")->isEnabled(); }));
    Shot("online-manage-shows-uploaded.png");

    // Recalled on the console: a recall there that succeeds closes the window and its mark.
    ASSERT_TRUE(Select("remoteList", "remoteRow_" + name));
    ASSERT_TRUE(Press("remoteRecallButton"));
    ASSERT_TRUE(Answer("Recall Show?", "popupMessagePositive"));
    EXPECT_TRUE(WaitUntil(
        [&] {
            QObject* const popup = nEditorWindowItems::Object(Window(), "showManagerPopup");
            return popup != nullptr && !popup->property("visible").toBool();
        },
        kTransferTimeOutMilliseconds))
        << MessageTitle().toStdString();
    EXPECT_TRUE(WaitUntil([&] { return !manage->isChecked(); }));

    // Opened again, this computer's copy recalled on the console: it is sent there and recalled,
    // which the console tells; the window stays, since the console answers on its own pages.
    QSignalSpy recalled(remote, &cShowManagerFormBackend::showRecallResultSignal);
    manage->trigger();
    ASSERT_TRUE(WaitUntil([&] {
        QObject* const popup = nEditorWindowItems::Object(Window(), "showManagerPopup");
        return popup != nullptr && popup->property("opened").toBool();
    }));
    ASSERT_TRUE(Select("localList", "localRow_" + name));
    ASSERT_TRUE(Press("localRecallButton"));
    ASSERT_TRUE(Answer("Recall Show?", "popupMessagePositive"));
    ASSERT_TRUE(WaitUntil([&] { return !recalled.isEmpty(); }, kTransferTimeOutMilliseconds));
    EXPECT_EQ(recalled[0][0].toInt() & 0xFF, int(nShowManager::RECALL_COMPLETE_SUCCESS_RESULT));
    EXPECT_TRUE(manage->isChecked());
    Shot("online-manage-shows-recalled.png");
}
} // namespace

int main(int argc, char** argv)
{
    return RunOnlineTests(argc, argv);
}
