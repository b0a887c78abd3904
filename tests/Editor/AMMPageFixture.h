#pragma once

// The automatic mic mixer page's tests: the run to Setup, Audio and "AMM" by real clicks, the
// screen's hosted AMM form, real clicks and drags where the user would touch it, and bytes to the
// in-process engine's "AutoMicMixer" as a peer's link would deliver them. Main thread, in an X
// server.
#include "JVNet/Core/Message.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Syscall.h"
#include "QtGUIComponents/Widgets/BlockingWidget.h"
#include "QtGUIComponents/Widgets/FormHolder.h"
#include "StageBox/Core/AutoMicMixer.h"
#include "TouchScreen/Core/LegacyWidgetManager.h"
#include "TouchScreen/Forms/Setup/Audio/AMM/AMMForm.h"
#include "tests/Support/HostedFormPoints.h"
#include "tests/Editor/EditorTestMain.h"
#include "tests/Editor/EditorWindowItems.h"
#include "tests/Editor/SetupPagesFixture.h"
#include "tests/Support/EventLoopWait.h"
#include "tests/Support/SendAsItsLink.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QImage>
#include <QQuickItem>
#include <QTest>
#include <QWindow>

#include <algorithm>
#include <string>

namespace nAMMEngine
{
// The engine's mixer; read it under the poll lock.
inline const cAutoMicMixer* Mixer()
{
    const UWORD handle = gRegistryRouter->GetHandle(cAutoMicMixer::kName);
    return dynamic_cast<const cAutoMicMixer*>(handle == kNoHandle ? nullptr : gRegistryRouter->GetObject(handle));
}

// Bytes to the engine's mixer as a peer's link would deliver them.
inline bool Send(UWORD method, const QByteArray& payload)
{
    return SendAsItsLink(cAutoMicMixer::kName, method, payload);
}

inline bool SendByte(UWORD method, UBYTE value)
{
    return Send(method, QByteArray(1, char(value)));
}

inline bool SendWord(UWORD method, UWORD value)
{
    QByteArray payload;
    payload.append(char(value >> 8)).append(char(value & 0xFF));
    return Send(method, payload);
}
} // namespace nAMMEngine

class cAMMPageTest : public cSetupPagesTest
{
protected:
    // Runs to the AMM tab and finds the screen's form, shown over the page's placeholder.
    void OpenTheAMMTab()
    {
        RunOfflineToTheLeftScreen(mLeft, mScreen);
        if (::testing::Test::HasFatalFailure())
        {
            return;
        }
        ASSERT_TRUE(Press("tab6"));
        ASSERT_TRUE(Press("setupTab1"));
        ASSERT_TRUE(Press("audioTab6"));
        ASSERT_TRUE(WaitUntil([&] { return nEditorWindowItems::Named(mScreen, "ammPlaceholder") != nullptr; }));
        mHolder = qobject_cast<cFormHolder*>(
            cLegacyWidgetManager::Instance()->GetWidget(nTouchScreen::Left, cLegacyWidgetManager::AMMForm));
        ASSERT_NE(mHolder, nullptr);
        mForm = qobject_cast<cAMMForm*>(mHolder->GetForm());
        ASSERT_NE(mForm, nullptr);
        ASSERT_TRUE(WaitUntil([&] { return mHolder->isVisible(); }));
    }
    // A real click where the user would touch the widget, once it lies topmost there (or, when the
    // user lacks the right, the permission overlay over it).
    ::testing::AssertionResult ClickOn(QWidget* widget, bool blocked = false)
    {
        QPoint at;
        QWidget* target = nullptr;
        const ::testing::AssertionResult found = Reach(widget, blocked, at, target);
        if (!found)
        {
            return found;
        }
        QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, nHostedFormPoints::InWidget(Window(), target, at));
        return ::testing::AssertionSuccess();
    }
    // A real drag from the widget's centre by (dx, dy) in steps, as a finger on a mouse would.
    ::testing::AssertionResult DragOn(QWidget* widget, int dx, int dy)
    {
        QPoint at;
        QWidget* target = nullptr;
        const ::testing::AssertionResult found = Reach(widget, false, at, target);
        if (!found)
        {
            return found;
        }
        // Through the window, so that the moves carry the held button as a real drag's do.
        QWindow* const window = Window().windowHandle();
        if (window == nullptr)
        {
            return ::testing::AssertionFailure() << "no window";
        }
        const QPoint start = Window().mapTo(Window().window(), at);
        QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, start);
        constexpr int kSteps = 10;
        for (int step = 1; step <= kSteps; ++step)
        {
            QTest::mouseMove(window, start + QPoint(dx * step / kSteps, dy * step / kSteps));
            QCoreApplication::processEvents();
        }
        QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, start + QPoint(dx, dy));
        return ::testing::AssertionSuccess();
    }
    // The window's point at the widget's centre and the widget found there, once it lies topmost.
    ::testing::AssertionResult Reach(QWidget* widget, bool blocked, QPoint& at, QWidget*& target)
    {
        if (widget == nullptr || !widget->isVisible())
        {
            return ::testing::AssertionFailure() << "no visible widget to reach";
        }
        QWidget& window = Window();
        const auto reachable = [&] {
            return target != nullptr && (target == widget || widget->isAncestorOf(target) ||
                                         (blocked && qobject_cast<cPermissionBlockingWidget*>(target) != nullptr));
        };
        WaitUntil([&] {
            at = nHostedFormPoints::InWindow(window, widget, widget->rect().center());
            target = nHostedFormPoints::TopmostAt(window, at);
            return reachable();
        });
        if (!reachable())
        {
            const QRect holder = mHolder != nullptr ? mHolder->geometry() : QRect();
            return ::testing::AssertionFailure()
                   << (target == nullptr ? std::string("nothing") : std::string(target->metaObject()->className()))
                   << " at " << at.x() << "," << at.y() << " over the form's holder at " << holder.x() << ","
                   << holder.y() << " " << holder.width() << "x" << holder.height();
        }
        return ::testing::AssertionSuccess();
    }
    QImage Grab() const { return mForm->grab().toImage(); }
    // Kept in the test's folder, and in SETUP_PAGES_SHOTS for a look by eye.
    static void Keep(const QImage& image, const QString& name)
    {
        image.save(EditorTestFolder() + "/" + name);
        if (qEnvironmentVariableIsSet("SETUP_PAGES_SHOTS"))
        {
            image.save(qEnvironmentVariable("SETUP_PAGES_SHOTS") + "/" + name);
        }
    }

    cFormHolder* mHolder = nullptr;
    cAMMForm* mForm = nullptr;
};
