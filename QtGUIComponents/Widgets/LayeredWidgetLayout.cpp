/*
 * Keeps the widgets of a form area in per-layer lists and turns those lists into Qt sibling
 * stacking order. AddToLayer files an entry in two parallel lists, mLayerItems and mLayerWidgets,
 * where the same index means the same entry; the item holds either the widget itself or, for a
 * blocking entry, the panel that became its parent. Whatever adds or removes an entry must change
 * both lists at that index and then restack through ValidateStack. An entry leaves through
 * RemoveFromLayer while it is alive, or through ForgetDestroyed once its owner has deleted it.
 */
#include "QtGUIComponents/Widgets/LayeredWidgetLayout.h"

#include "QtGUIComponents/ThemeColours.h"
#include "QtGUIComponents/Widgets/ColouredWidget.h"

#include "JVNet/Core/Trace.h"

#include <QPropertyAnimation>
#include <QWidgetItem>

namespace
{
// The panel behind a blocking entry does not fade in.
constexpr bool ANIMATE_BLOCKING_LAYER_OPACITY = false;
constexpr int kBlockingAlpha = 170;
} // namespace

cLayeredWidgetLayout::cLayeredWidgetLayout(QRect rect, QWidget* parent)
    : QLayout(parent), mRect(rect), mLayerItems(kNumberOfUILayers), mLayerWidgets(kNumberOfUILayers)
{
    setSpacing(0);
    setContentsMargins(0, 0, 0, 0);
}

cLayeredWidgetLayout::~cLayeredWidgetLayout()
{
    for (QList<QLayoutItem*>& items : mLayerItems)
    {
        // Deletes the layout items only: a QWidgetItem does not own its widget, so entries and
        // panels stay with their Qt parents.
        qDeleteAll(items);
        items.clear();
    }
}

bool cLayeredWidgetLayout::AddToLayer(sLayeredWidgetDetail detail)
{
    if (detail.mLayer < 0 || detail.mLayer >= kNumberOfUILayers || detail.mWidget == nullptr)
    {
        DEBUG_ERR_TRACE("AddToLayer refused: layer %d is outside 0..%d or there is no widget (\"%s\")", detail.mLayer,
                        kNumberOfUILayers - 1,
                        detail.mWidget != nullptr ? qPrintable(detail.mWidget->objectName()) : "NULL");
        return false;
    }
    if (detail.mBlocking)
    {
        AddBlocking(detail);
    }
    else
    {
        // setParent hides a widget, which is why AddToLayer ends with show().
        detail.mWidget->setParent(parentWidget());
        mLayerItems[detail.mLayer].append(new QWidgetItem(detail.mWidget));
        ValidateStack();
    }
    // Appended last in its layer, as the item was, so both get the same index. The removal methods
    // look the index up here and take the item at it.
    mLayerWidgets[detail.mLayer].append(detail.mWidget);
    // A widget deleted by its owner leaves the stack, and its dimmed panel goes with it.
    QWidget* const widget = detail.mWidget;
    connect(widget, &QObject::destroyed, this, [this, widget] { ForgetDestroyed(widget); });
    // The geometry is relative to the new parent: the panel for a blocking entry, the layout's
    // parent widget for a plain one.
    detail.mWidget->setGeometry(detail.mGeometry);
    detail.mWidget->show();
    return true;
}

void cLayeredWidgetLayout::ForgetDestroyed(QWidget* widget)
{
    // Only its address is left: nothing of it may be called.
    for (int layer = 0; layer < kNumberOfUILayers; ++layer)
    {
        const int index = mLayerWidgets[layer].indexOf(widget);
        if (index < 0)
        {
            continue;
        }
        mLayerWidgets[layer].removeAt(index);
        QLayoutItem* const item = mLayerItems[layer].takeAt(index);
        QWidget* const panel = item->widget();
        // A plain entry's item holds the widget itself, so the pointers are equal and only the
        // item goes. A different pointer is the panel of a blocking entry.
        if (panel != widget)
        {
            // Later: the panel may itself be in its destructor, deleting the entry as its child.
            panel->disconnect();
            panel->deleteLater();
        }
        delete item;
        ValidateStack();
    }
}

void cLayeredWidgetLayout::AddBlocking(const sLayeredWidgetDetail& detail)
{
    const cThemeColours* const theme = cThemeColours::Instance();
    cColouredWidget* const panel =
        new cColouredWidget(parentWidget(), theme != nullptr ? theme->blockingLayerColour : QColor(0, 0, 0));
    panel->setObjectName(QStringLiteral("BlockingLayerWidget for ") + detail.mWidget->objectName());
    panel->SetMouseReportingEnabled(true);
    panel->setGeometry(mRect);
    // As a child of the panel the entry is drawn over it and moves in the stack with it. The item
    // below therefore wraps the panel, not the entry.
    detail.mWidget->setParent(panel);
    mLayerItems[detail.mLayer].append(new QWidgetItem(panel));
    ValidateStack();
    // By name: every widget used as a blocking entry offers the slot. A press on the entry itself
    // that the entry leaves unhandled reaches the panel too; only presses outside it ask to close.
    QWidget* const entry = detail.mWidget;
    // The entry is the connection's context, so the connection ends with it. With an entry at
    // (100, 50) sized 200 x 100, a press at (99, 60) asks it to close and one at (150, 60) does
    // not.
    connect(panel, &cColouredWidget::Pressed, entry, [entry](QPoint point) {
        if (!entry->geometry().contains(point))
        {
            QMetaObject::invokeMethod(entry, "ExternalCloseRequest", Q_ARG(QPoint, point));
        }
    });
    if (ANIMATE_BLOCKING_LAYER_OPACITY)
    {
        panel->SetAlpha(0);
        QPropertyAnimation* const animation = new QPropertyAnimation(panel, "Alpha", panel);
        animation->setStartValue(0);
        animation->setEndValue(kBlockingAlpha);
        animation->setDuration(130);
        animation->start(QAbstractAnimation::DeleteWhenStopped);
    }
    else
    {
        panel->SetAlpha(kBlockingAlpha);
    }
    panel->show();
}

// Takes a live widget off the stack without deleting it; the caller has it back, hidden. A widget
// that is on no layer is ignored.
void cLayeredWidgetLayout::RemoveFromLayer(QWidget* widget)
{
    for (int layer = 0; layer < kNumberOfUILayers; ++layer)
    {
        const int index = mLayerWidgets[layer].indexOf(widget);
        if (index < 0)
        {
            continue;
        }
        mLayerWidgets[layer].removeAt(index);
        // Without this, a later deletion of the widget would still call ForgetDestroyed for a
        // stack it has left.
        disconnect(widget, &QObject::destroyed, this, nullptr);
        QLayoutItem* const item = mLayerItems[layer].takeAt(index);
        if (item->widget() == widget)
        {
            widget->hide();
        }
        else
        {
            QWidget* const panel = item->widget();
            // Must come before the panel is deleted, or the panel would delete the entry as its
            // child.
            widget->setParent(parentWidget());
            panel->disconnect();
            panel->hide();
            delete panel;
        }
        delete item;
        ValidateStack();
    }
}

void cLayeredWidgetLayout::SetBaseWidget(QWidget* widget)
{
    // Only the first widget of layer 0 is replaced. It is removed before the new one is checked,
    // so a null widget leaves the area without it.
    if (!mLayerWidgets[0].isEmpty())
    {
        RemoveFromLayer(mLayerWidgets[0].first());
    }
    AddToLayer(sLayeredWidgetDetail{widget, mRect, UI_LAYER_BASE, false});
}

// Walks from the topmost entry down, raising the first and putting the others directly under the
// one before. With A and B on layer 0 and C on layer 3, C is raised, B goes under C and A under B.
// stackUnder needs siblings, which holds because panels and plain entries share the layout's
// parent widget.
void cLayeredWidgetLayout::ValidateStack()
{
    QWidget* above = nullptr;
    for (int layer = kNumberOfUILayers - 1; layer >= 0; --layer)
    {
        const QList<QLayoutItem*>& items = mLayerItems[layer];
        for (int index = items.size() - 1; index >= 0; --index)
        {
            QWidget* const widget = items[index]->widget();
            if (widget == nullptr)
            {
                continue;
            }
            if (above == nullptr)
            {
                widget->raise();
            }
            else
            {
                widget->stackUnder(above);
            }
            above = widget;
        }
    }
}

void cLayeredWidgetLayout::addItem(QLayoutItem*)
{
    // Widgets enter only through AddToLayer.
}

int cLayeredWidgetLayout::count() const
{
    int total = 0;
    for (const QList<QLayoutItem*>& items : mLayerItems)
    {
        total += items.size();
    }
    return total;
}

// Walks the layers, taking off the size of those passed. With sizes 2, 0 and 3, index 3 becomes 1
// after layer 0, stays 1 after layer 1 and gives layer 2, position 1. On false the outputs mean
// nothing.
bool cLayeredWidgetLayout::Locate(int index, int& layer, int& position) const
{
    if (index < 0)
    {
        return false;
    }
    for (layer = 0; layer < kNumberOfUILayers; ++layer)
    {
        if (index < mLayerItems[layer].size())
        {
            position = index;
            return true;
        }
        index -= mLayerItems[layer].size();
    }
    return false;
}

QLayoutItem* cLayeredWidgetLayout::itemAt(int index) const
{
    int layer = 0;
    int position = 0;
    return Locate(index, layer, position) ? mLayerItems[layer][position] : nullptr;
}

// The caller owns the returned item. The size check covers the moment within AddToLayer when the
// item is listed but its widget is not yet.
QLayoutItem* cLayeredWidgetLayout::takeAt(int index)
{
    int layer = 0;
    int position = 0;
    if (!Locate(index, layer, position))
    {
        return nullptr;
    }
    QLayoutItem* const item = mLayerItems[layer].takeAt(position);
    if (position < mLayerWidgets[layer].size())
    {
        mLayerWidgets[layer].removeAt(position);
    }
    return item;
}

Qt::Orientations cLayeredWidgetLayout::expandingDirections() const
{
    return Qt::Orientations();
}

QSize cLayeredWidgetLayout::sizeHint() const
{
    return minimumSize();
}

QSize cLayeredWidgetLayout::minimumSize() const
{
    // Fixed by the area given at construction; the entries' own size hints play no part.
    return mRect.size();
}
