#pragma once

// Shared by the help tests: the help folder of this run (a temporary factory
// data folder, see HelpTestFolder.cpp) emptied for each test, a stand-in for
// what the help viewer asks of the running application (selected USB drive,
// who is logged in), and helpers to write and read the help file.
#include "tests/QtGUIComponents/HelpTraces.h"
#include "tests/QtGUIComponents/WidgetTestSupport.h"

#include "QtGUIComponents/Widgets/HelpBubbleDialogSource.h"

#include <QByteArray>
#include <QEvent>
#include <QObject>
#include <QString>
#include <QTemporaryDir>

class cUserIdentification;

// The application as the help viewer sees it; installed by the fixture while a test sets it.
class cFakeHelpApplication : public cHelpBubbleDialogSource
{
public:
    cHelpBubbleDialog* GetHelpBubbleDialog(UBYTE) const override { return nullptr; }
    QString GetUSBFolder() const override { return mUSBFolder; }
    const cUserIdentification* GetUserIdentification() const override { return mUsers; }

    QString mUSBFolder;
    const cUserIdentification* mUsers = nullptr;
};

// Counts the mouse presses that reach the widget it watches: what lies behind help.
class cPressCounter : public QObject
{
public:
    bool eventFilter(QObject*, QEvent* event) override
    {
        mPresses += event->type() == QEvent::MouseButtonPress ? 1 : 0;
        return false;
    }
    int mPresses = 0;
};

class cHelpTest : public cWidgetTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes the help file (made with its folder), or the version file, as given.
    static void WriteHelpFile(const QByteArray& contents);
    static void WriteVersionFile(const QByteArray& contents);
    static QByteArray ReadHelpFile();
    // A USB drive folder with the edit-mode marker on it, installed as the selected drive.
    void SelectDriveWithMarker();
    void InstallApplication() { cHelpBubbleDialogSource::SetInstance(&mApplication); }

    cFakeHelpApplication mApplication;
    QTemporaryDir mDrive;
};
