#pragma once

// Points of the editor's window over the QWidget forms its pages host. A hosted form may be drawn
// at a scale inside a graphics view: a widget of it is found, and clicked, where the window draws
// it, through Qt's mapping of such embedded widgets to the screen. GUI thread.
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPoint>
#include <QWidget>

namespace nHostedFormPoints
{
// Where the window draws the widget's point.
inline QPoint InWindow(const QWidget& window, const QWidget* widget, QPoint local)
{
    return window.mapFromGlobal(widget->mapToGlobal(local));
}

// The widget topmost at the window's point: over a scaled form's view, the form's own widget drawn
// there.
inline QWidget* TopmostAt(QWidget& window, QPoint at)
{
    QWidget* const top = window.childAt(at);
    auto* const view = top != nullptr ? qobject_cast<QGraphicsView*>(top->parentWidget()) : nullptr;
    if (view == nullptr || top != view->viewport() || view->scene() == nullptr)
    {
        return top;
    }
    const QPointF inScene = view->mapToScene(view->viewport()->mapFrom(&window, at));
    for (QGraphicsItem* item : view->scene()->items(inScene))
    {
        auto* const proxy = dynamic_cast<QGraphicsProxyWidget*>(item);
        if (proxy != nullptr && proxy->widget() != nullptr)
        {
            QWidget* const form = proxy->widget();
            QWidget* const inner = form->childAt(proxy->mapFromScene(inScene).toPoint());
            return inner != nullptr ? inner : form;
        }
    }
    return top;
}

// The target's own position of the window's point.
inline QPoint InWidget(const QWidget& window, const QWidget* target, QPoint at)
{
    return target->mapFromGlobal(window.mapToGlobal(at));
}
} // namespace nHostedFormPoints
