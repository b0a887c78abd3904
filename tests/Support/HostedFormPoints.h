#pragma once

// Points of a window over the QWidget forms its pages host. A hosted form may be drawn
// at a scale inside a graphics view: a widget of it is found, and clicked, where the window draws
// it, through the view's own mapping of its scene (Qt's mapping of such widgets to the screen lies
// a few pixels off at a scale). GUI thread.
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPoint>
#include <QWidget>

namespace nHostedFormPoints
{
// The widget a graphics view holds with the widget in it, and the widget's point in its
// coordinates; null when no view holds it.
inline QGraphicsProxyWidget* Embedding(const QWidget* widget, QPointF& point)
{
    const QWidget* top = widget;
    while (top->parentWidget() != nullptr && !top->isWindow())
    {
        point = QPointF(top->mapToParent(QPoint(0, 0))) + point;
        top = top->parentWidget();
    }
    QGraphicsProxyWidget* const proxy = top->graphicsProxyWidget();
    return proxy != nullptr && proxy->scene() != nullptr && !proxy->scene()->views().isEmpty() ? proxy : nullptr;
}

// Where the window draws the widget's point: through the view's drawing for a widget a view holds.
inline QPoint InWindow(const QWidget& window, const QWidget* widget, QPoint local)
{
    QPointF point(local);
    if (QGraphicsProxyWidget* const proxy = Embedding(widget, point))
    {
        QGraphicsView* const view = proxy->scene()->views().first();
        const QPointF inViewport = view->viewportTransform().map(proxy->mapToScene(point));
        return (QPointF(view->viewport()->mapTo(&window, QPoint(0, 0))) + inViewport).toPoint();
    }
    return widget->mapTo(&window, local);
}

// The target's own position of the window's point.
inline QPoint InWidget(const QWidget& window, const QWidget* target, QPoint at)
{
    QPointF offset;
    if (QGraphicsProxyWidget* const proxy = Embedding(target, offset))
    {
        QGraphicsView* const view = proxy->scene()->views().first();
        const QPointF inViewport = QPointF(at) - QPointF(view->viewport()->mapTo(&window, QPoint(0, 0)));
        return (proxy->mapFromScene(view->viewportTransform().inverted().map(inViewport)) - offset).toPoint();
    }
    return target->mapFrom(&window, at);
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
    const QPointF inScene = view->viewportTransform().inverted().map(QPointF(at) - QPointF(view->viewport()->mapTo(&window, QPoint(0, 0))));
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

// The top-level window that draws the widget: the view's for a widget a view holds.
inline QWidget* DrawingWindow(QWidget* widget)
{
    QPointF unused;
    if (QGraphicsProxyWidget* const proxy = Embedding(widget, unused))
    {
        return proxy->scene()->views().first()->window();
    }
    return widget->window();
}
} // namespace nHostedFormPoints
