/*
 * Holds at most one label item, at index 0, and one component item, at index 1. Replacing either
 * deletes the old item and invalidates the layout; setGeometry places the label first and works
 * out the component's place from the height used. A QWidgetItem does not own its widget, so
 * deleting the item leaves the widget alone.
 */
#include "QtGUIComponents/Widgets/LabeledComponentLayout.h"

#include <QWidgetItem>

cLabeledComponentLayout::cLabeledComponentLayout(int spacing, eLabelAlignment alignment, QWidget* parent)
    : QLayout(parent), mLabelAlignment(alignment)
{
    setSpacing(spacing);
    setContentsMargins(0, 0, 0, 0);
}

cLabeledComponentLayout::~cLabeledComponentLayout()
{
    delete mLabelItem;
    delete mComponentItem;
}

void cLabeledComponentLayout::SetLabel(QWidget* label)
{
    delete mLabelItem;
    mLabelItem = label != nullptr ? new QWidgetItem(label) : nullptr;
    invalidate();
}

void cLabeledComponentLayout::SetComponent(QWidget* component)
{
    addItem(new QWidgetItem(component));
}

void cLabeledComponentLayout::addItem(QLayoutItem* item)
{
    // QLayout::addWidget also ends here, so adding a further widget replaces the component.
    delete mComponentItem;
    mComponentItem = item;
    invalidate();
}

int cLabeledComponentLayout::count() const
{
    return (mLabelItem != nullptr ? 1 : 0) + (mComponentItem != nullptr ? 1 : 0);
}

QLayoutItem* cLabeledComponentLayout::itemAt(int index) const
{
    return index == 0 ? mLabelItem : index == 1 ? mComponentItem : nullptr;
}

QLayoutItem* cLabeledComponentLayout::takeAt(int index)
{
    QLayoutItem* item = nullptr;
    if (index == 0)
    {
        // The swap leaves the member null, so the item passes to the caller and the destructor
        // does not delete it.
        std::swap(item, mLabelItem);
    }
    else if (index == 1)
    {
        std::swap(item, mComponentItem);
    }
    return item;
}

Qt::Orientations cLabeledComponentLayout::expandingDirections() const
{
    // The layout asks for no extra space, though setGeometry lets an expanding component fill what
    // it is given.
    return Qt::Orientations();
}

QSize cLabeledComponentLayout::sizeHint() const
{
    return minimumSize();
}

QSize cLabeledComponentLayout::minimumSize() const
{
    const QMargins m = contentsMargins();
    const QSize component = mComponentItem != nullptr ? mComponentItem->sizeHint() : QSize(0, 0);
    if (mLabelItem == nullptr)
    {
        return component + QSize(m.left() + m.right(), m.top() + m.bottom());
    }
    const QSize label = mLabelItem->minimumSize();
    // Spacing counts only when there is a label: with no margins, a 40 x 12 label, a 60 x 30
    // component and spacing 2 need 60 x 44, the component alone 60 x 30.
    return QSize(qMax(component.width(), label.width()) + m.left() + m.right(),
                 component.height() + spacing() + label.height() + m.top() + m.bottom());
}

void cLabeledComponentLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    const QRect inner = rect.marginsRemoved(contentsMargins());
    const int x = inner.x();
    const int y = inner.y();
    const int W = inner.width();
    const int H = inner.height();
    int used = 0;
    if (mLabelItem != nullptr)
    {
        const QSize label = mLabelItem->minimumSize();
        const int left = label.width() < W ? x + (W - label.width()) / 2 : x;
        const int top = mLabelAlignment == ALIGN_BOTTOM ? y + H - label.height() : y;
        mLabelItem->setGeometry(QRect(left, top, label.width(), label.height()));
        used = label.height() + spacing();
    }
    if (mComponentItem == nullptr)
    {
        return;
    }
    const QSize component = mComponentItem->sizeHint();
    const int top = mLabelAlignment == ALIGN_TOP ? y + used : y;
    const Qt::Orientations expanding = mComponentItem->expandingDirections();
    const bool horizontal = expanding & Qt::Horizontal;
    const bool vertical = expanding & Qt::Vertical;
    // In an area of 100 x 100 with 14 used, a 60 x 30 component that expands both ways gets 100 x
    // 86; one that does not keeps 60 x 30 and starts 20 from the left. The size never drops below
    // the component's hint.
    const int width = horizontal ? qMax(W, component.width()) : component.width();
    const int height = vertical ? qMax(component.height(), H - used) : component.height();
    const int left = horizontal ? x : x + (W - width) / 2;
    mComponentItem->setGeometry(QRect(left, top, width, height));
}
