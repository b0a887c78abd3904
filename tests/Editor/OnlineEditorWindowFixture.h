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
    // A real touch on an item of an open pop-up: the pointer comes to it first, as a finger does,
    // since a pop-up's overlay takes a press that arrives from elsewhere.
    ::testing::AssertionResult TouchInPopup(QQuickItem* item, const QString& what)
    {
        if (!WaitUntil([&] { return item != nullptr && item->isVisible() && item->width() > 0 && item->isEnabled(); }))
        {
            return ::testing::AssertionFailure() << what.toStdString() << " does not show enabled";
        }
        // A frame first: a pop-up's rows are laid out as it renders, and until then its items lie
        // where they were.
        Window().grabFramebuffer();
        nEditorWindowItems::ClickWithThePointerThere(Window(), item);
        return ::testing::AssertionSuccess();
    }
    // The field's text replaced on the pop-up keyboard that a touch on the field opens: its text
    // taken back key by key with "Back", the characters typed on their keys (Shift first for a
    // key's shifted face), then "Apply"; the field then holds shown (the text unless given).
    ::testing::AssertionResult TypeInto(QQuickItem* field, const QString& text, const QString& shown = QString())
    {
        const QString what = field != nullptr ? field->objectName() : QStringLiteral("(no field)");
        const ::testing::AssertionResult pressed = PressItem(field, what);
        if (!pressed)
        {
            return pressed;
        }
        QQuickItem* keys = nullptr;
        if (!WaitUntil([&] {
                keys = Anywhere(QStringLiteral("keyboard"));
                return keys != nullptr && keys->width() > 0 && Anywhere(QStringLiteral("Keyboard Text")) != nullptr;
            }))
        {
            return ::testing::AssertionFailure() << what.toStdString() << " opens no keyboard";
        }
        // Keys touched while the pop-up is still opening are missed: its item's owner says when it is open.
        QObject* popup = nullptr;
        for (QQuickItem* up = keys; up != nullptr && popup == nullptr; up = up->parentItem())
        {
            if (up->parent() != nullptr && up->parent()->property("opened").isValid())
            {
                popup = up->parent();
            }
        }
        if (popup == nullptr || !WaitUntil([&] { return popup->property("opened").toBool(); }))
        {
            return ::testing::AssertionFailure() << "the keyboard of " << what.toStdString() << " does not open";
        }
        QQuickItem* const typed = nEditorWindowItems::Named(keys, QStringLiteral("Keyboard Text"));
        const auto key = [&](const QString& name) { return nEditorWindowItems::Named(keys, name); };
        for (int left = typed->property("text").toString().size(); left > 0; --left)
        {
            const ::testing::AssertionResult back = TouchInPopup(key(QStringLiteral("Back")), QStringLiteral("Back"));
            if (!back)
            {
                return back;
            }
            if (!WaitUntil([&] { return typed->property("text").toString().size() < left; }))
            {
                return ::testing::AssertionFailure() << "\"Back\" took nothing from \""
                                                     << typed->property("text").toString().toStdString() << "\"";
            }
        }
        if (!typed->property("text").toString().isEmpty())
        {
            return ::testing::AssertionFailure() << "\"Back\" leaves \"" << typed->property("text").toString().toStdString()
                                                 << "\" on the keyboard";
        }
        for (const QChar character : text)
        {
            const QString name = QStringLiteral("Key_%1").arg(int(character.unicode()));
            if (key(name) == nullptr)
            {
                const ::testing::AssertionResult shift = TouchInPopup(key(QStringLiteral("Shift")), QStringLiteral("Shift"));
                if (!shift)
                {
                    return shift;
                }
            }
            const ::testing::AssertionResult touched = TouchInPopup(key(name), QStringLiteral("the key of ") + character);
            if (!touched)
            {
                return touched;
            }
        }
        const ::testing::AssertionResult applied = TouchInPopup(key(QStringLiteral("Apply")), QStringLiteral("Apply"));
        if (!applied)
        {
            return applied;
        }
        const QString wanted = shown.isNull() ? text : shown;
        if (!WaitUntil([&] { return !keys->isVisible() && field->property("text").toString() == wanted; }))
        {
            return ::testing::AssertionFailure() << what.toStdString() << " holds \""
                                                 << field->property("text").toString().toStdString() << "\", not \""
                                                 << wanted.toStdString() << "\"";
        }
        return ::testing::AssertionSuccess();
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
