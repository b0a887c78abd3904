#include "QtGUIComponents/Widgets/TwinTextLayout.h"

#include "QtGUIComponents/Widgets/TextDisplay.h"

#include <QWidgetItem>

cTwinTextLayout::cTwinTextLayout(QWidget* parent) : QLayout(parent)
{
    setContentsMargins(0, 0, 0, 0);
}

cTwinTextLayout::~cTwinTextLayout()
{
    delete mFirstItem;
    delete mSecondItem;
}

void cTwinTextLayout::SetTextDisplays(cTextDisplay* first, cTextDisplay* second, cUIUtility::eAlignment alignment)
{
    delete mFirstItem;
    delete mSecondItem;
    mFirstDisplay = first;
    mSecondDisplay = second;
    mFirstItem = first != nullptr ? new QWidgetItem(first) : nullptr;
    mSecondItem = second != nullptr ? new QWidgetItem(second) : nullptr;
    mAlignment = alignment;
    invalidate();
}

void cTwinTextLayout::addItem(QLayoutItem*)
{
    // Only the two displays are laid out; QLayout's adding of a child widget is not wanted here.
}

int cTwinTextLayout::count() const
{
    return (mFirstItem != nullptr ? 1 : 0) + (mSecondItem != nullptr ? 1 : 0);
}

QLayoutItem* cTwinTextLayout::itemAt(int index) const
{
    if (index == 0)
    {
        return mFirstItem;
    }
    if (index == 1)
    {
        return mSecondItem;
    }
    return nullptr;
}

QLayoutItem* cTwinTextLayout::takeAt(int index)
{
    QLayoutItem* item = nullptr;
    if (index == 0)
    {
        item = mFirstItem;
        mFirstItem = nullptr;
        mFirstDisplay = nullptr;
    }
    else if (index == 1)
    {
        item = mSecondItem;
        mSecondItem = nullptr;
        mSecondDisplay = nullptr;
    }
    return item;
}

Qt::Orientations cTwinTextLayout::expandingDirections() const
{
    return Qt::Orientations();
}

QSize cTwinTextLayout::sizeHint() const
{
    return minimumSize();
}

QSize cTwinTextLayout::minimumSize() const
{
    const QSize first = mFirstItem != nullptr ? mFirstItem->minimumSize() : QSize(-1, -1);
    const QSize second = mSecondItem != nullptr ? mSecondItem->minimumSize() : QSize(0, 0);
    const QMargins margins = contentsMargins();
    return QSize(first.width() + second.width() + margins.left() + margins.right(),
                 qMax(first.height(), second.height()) + margins.top() + margins.bottom());
}

void cTwinTextLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    cUIUtility::LayoutTwinTextDisplays(rect, mFirstDisplay, mSecondDisplay, mAlignment);
}

void cTwinTextLayout::FontSizeAdjusterChanged()
{
    cUIUtility::LayoutTwinTextDisplays(geometry(), mFirstDisplay, mSecondDisplay, mAlignment);
}
