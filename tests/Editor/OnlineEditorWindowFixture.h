#pragma once

// An editor program in its window in a real X server, started beside the console stand-in behind
// a veth pair (OnlineConsoleFixture.h): connecting to the console, items found anywhere in the
// window, real clicks and screenshots, for the online GUI tests.
#include "Editor/Application.h"
#include "Editor/ApplicationLauncher.h"
#include "Editor/EditorProgram.h"
#include "Editor/MainWidget.h"
#include "tests/Editor/EditorTestMain.h"
#include "tests/Editor/EditorWindowItems.h"
#include "tests/Editor/OnlineConsoleFixture.h"
#include "tests/Support/EventLoopWait.h"
#include "tests/Support/ImageContent.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QKeyEvent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

namespace
{
constexpr int kConnectTimeOutMilliseconds = 60000;

class cOnlineEditorWindowTest : public cConsoleBehindVethTest
{
protected:
    // The folder a screenshot is saved to as well, when that variable is set.
    explicit cOnlineEditorWindowTest(const char* shotsVariable) : mShotsVariable(shotsVariable) {}

    void SetUp() override
    {
        cConsoleBehindVethTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
        {
            return;
        }
        mProgram.Start();
        ContinueEveryShowRecallQuestion(mProgram.GetLauncher()->connectionFormBackend());
    }
    void TearDown() override
    {
        mProgram.ShutDown();
        cConsoleBehindVethTest::TearDown();
    }

    cMainWidget& Window() { return *mProgram.GetMainWindow(); }
    // Connects to the stand-in by its address and waits for the surface interface to load.
    void ConnectToTheConsole()
    {
        mProgram.GetLauncher()->connectToRemoteUnitSlot(kConsoleAddress, false);
        ASSERT_TRUE(WaitUntil(
            [this] {
                cApplication* const application = cApplication::Instance();
                return application != nullptr && application->IsConnected() &&
                       nEditorWindowItems::Item(Window(), "surfaceInterface")->property("status").toInt() == 1;
            },
            kConnectTimeOutMilliseconds))
            << mConsole.Dump();
        ASSERT_FALSE(cApplication::Instance()->IsRunningOffline());
    }
    // Items anywhere in the window, pop-ups' content too.
    QQuickItem* Anywhere(const QString& name)
    {
        return nEditorWindowItems::Named(Window().quickWindow()->contentItem(), name);
    }
    // A real click at the centre of the item, once it shows enabled.
    ::testing::AssertionResult PressItem(QQuickItem* item, const QString& what)
    {
        if (!WaitUntil([&] { return item != nullptr && item->isVisible() && item->width() > 0 && item->isEnabled(); }))
        {
            return ::testing::AssertionFailure() << what.toStdString() << " does not show enabled";
        }
        const QPoint centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
        QTest::mouseClick(&Window(), Qt::LeftButton, Qt::NoModifier, centre);
        return ::testing::AssertionSuccess();
    }
    // The same for the named item, looked for until it shows enabled.
    ::testing::AssertionResult Press(const QString& name)
    {
        QQuickItem* item = nullptr;
        WaitUntil([&] {
            item = Anywhere(name);
            return item != nullptr && item->isVisible() && item->width() > 0 && item->isEnabled();
        });
        return PressItem(item, name);
    }
    // The field emptied and typed into by key events on the window, after a real click on it: the
    // pages sit in focus scopes of their own, so the click gives the field the keys.
    ::testing::AssertionResult TypeInto(QQuickItem* field, const QString& text)
    {
        Window().activateWindow();
        Window().setFocus(Qt::MouseFocusReason);
        const QString what = field != nullptr ? field->objectName() : QStringLiteral("(no field)");
        const ::testing::AssertionResult pressed = PressItem(field, what);
        if (!pressed)
        {
            return pressed;
        }
        if (!WaitUntil([&] { return field->hasActiveFocus(); }))
        {
            return ::testing::AssertionFailure() << what.toStdString() << " takes no keys";
        }
        const auto key = [this](int code, Qt::KeyboardModifiers modifiers, const QString& character) {
            QKeyEvent press(QEvent::KeyPress, code, modifiers, character);
            QKeyEvent release(QEvent::KeyRelease, code, modifiers, character);
            QCoreApplication::sendEvent(Window().quickWindow(), &press);
            QCoreApplication::sendEvent(Window().quickWindow(), &release);
        };
        key(Qt::Key_A, Qt::ControlModifier, QString());
        key(Qt::Key_Backspace, Qt::NoModifier, QString());
        for (const QChar character : text)
        {
            key(0, Qt::NoModifier, QString(character));
        }
        if (!WaitUntil([&] { return field->property("text").toString() == text; }))
        {
            return ::testing::AssertionFailure() << what.toStdString() << " holds \""
                                                 << field->property("text").toString().toStdString() << "\"";
        }
        return ::testing::AssertionSuccess();
    }
    // Return on the field with the keys: its edit ends.
    void EndEdit()
    {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(Window().quickWindow(), &press);
        QCoreApplication::sendEvent(Window().quickWindow(), &release);
    }
    // A frame of the window once it shows more than a blank page.
    bool Frame(QImage& frame)
    {
        return WaitUntil([&] {
            frame = Window().grabFramebuffer();
            return !frame.isNull() && nImageContent::DistinctColours(frame) > 8;
        });
    }
    void Shot(const char* name)
    {
        QImage frame;
        ASSERT_TRUE(Frame(frame));
        frame.save(EditorTestFolder() + "/" + name);
        // For a look by eye: a folder of one's choosing.
        if (qEnvironmentVariableIsSet(mShotsVariable))
        {
            frame.save(qEnvironmentVariable(mShotsVariable) + "/" + name);
        }
    }

    const char* mShotsVariable;
    cEditorProgram mProgram;
};
} // namespace
