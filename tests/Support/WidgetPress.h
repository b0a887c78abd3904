#pragma once

// A left press and release at a widget's centre, as the pointer gives them: for tests and benches
// that touch the hosted widget forms.
#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>

namespace nWidgetPress
{
inline void Press(QWidget* widget)
{
    const QPoint centre = widget->rect().center();
    QMouseEvent press(QEvent::MouseButtonPress, centre, widget->mapToGlobal(centre), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, centre, widget->mapToGlobal(centre), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &release);
}
} // namespace nWidgetPress
