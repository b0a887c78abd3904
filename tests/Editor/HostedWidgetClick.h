#pragma once

// A real click on a widget of a form the window hosts, where the user would touch it: only once the
// widget (or a child of it) lies topmost at that point of the window, so that a widget covered by
// another, or drawn off its page, is not clicked through. Main thread, in an X server.
#include "tests/Support/EventLoopWait.h"
#include "tests/Support/HostedFormPoints.h"

#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>

#include <string>

namespace nHostedWidgetClick
{
// The window's point at the widget's local point and the widget found there, once it lies topmost.
inline ::testing::AssertionResult Reach(QWidget& window, QWidget* widget, QPoint local, QPoint& at, QWidget*& target)
{
    if (widget == nullptr || !widget->isVisible())
    {
        return ::testing::AssertionFailure() << "no visible widget to reach";
    }
    const auto reachable = [&] { return target != nullptr && (target == widget || widget->isAncestorOf(target)); };
    WaitUntil([&] {
        at = nHostedFormPoints::InWindow(window, widget, local);
        target = nHostedFormPoints::TopmostAt(window, at);
        return reachable();
    });
    if (!reachable())
    {
        return ::testing::AssertionFailure()
               << (target == nullptr ? std::string("nothing") : std::string(target->metaObject()->className()) + " " +
                                                                    target->objectName().toStdString())
               << " lies over " << widget->objectName().toStdString() << " at " << at.x() << "," << at.y();
    }
    return ::testing::AssertionSuccess();
}

// A press and release at the widget's local point (its centre by default) once it lies topmost there.
inline ::testing::AssertionResult Click(QWidget& window, QWidget* widget, QPoint local = QPoint(-1, -1))
{
    QPoint at;
    QWidget* target = nullptr;
    const QPoint point = local.x() < 0 && widget != nullptr ? widget->rect().center() : local;
    const ::testing::AssertionResult found = Reach(window, widget, point, at, target);
    if (!found)
    {
        return found;
    }
    QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, nHostedFormPoints::InWidget(window, target, at));
    return ::testing::AssertionSuccess();
}
} // namespace nHostedWidgetClick
