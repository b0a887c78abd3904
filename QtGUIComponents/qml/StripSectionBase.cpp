/*
 * Holds a strip section's properties, whose setters store and notify only on a real change. The
 * sub-target list and the blocking parent's visibility are kept in step both ways, with the flag
 * written before the item is touched so that the resulting signal does not come back as a second
 * change.
 */
#include "QtGUIComponents/qml/StripSectionBase.h"

cStripSectionBase::cStripSectionBase(QQuickItem* parent) : QQuickItem(parent)
{
    setBlockingParent(this);
}

void cStripSectionBase::setProcessingTab(cProcessingTabs::eTab tab)
{
    if (mProcessingTab != tab)
    {
        mProcessingTab = tab;
        emit processingTabChanged();
    }
}

void cStripSectionBase::setChannel(cChannel* channel)
{
    if (mChannel != channel)
    {
        mChannel = channel;
        emit channelChanged();
    }
}

void cStripSectionBase::setNoMargins(bool noMargins)
{
    if (mNoMargins != noMargins)
    {
        mNoMargins = noMargins;
        emit noMarginsChanged();
    }
}

void cStripSectionBase::setCompact(bool compact)
{
    if (mCompact != compact)
    {
        mCompact = compact;
        emit compactChanged();
    }
}

void cStripSectionBase::setNoSelect(bool noSelect)
{
    if (mNoSelect != noSelect)
    {
        mNoSelect = noSelect;
        emit noSelectChanged();
    }
}

void cStripSectionBase::setShowSubTargets(bool show)
{
    if (mShowSubTargets == show)
    {
        return;
    }
    // Stored first, because hiding the item can run blockingParentVisibleChanged at once; that
    // slot then finds the flag false and returns, leaving a single notification.
    mShowSubTargets = show;
    if (mBlockingParent != nullptr)
    {
        mBlockingParent->setVisible(show);
    }
    emit showSubTargetsChanged(show);
}

void cStripSectionBase::setHighlightWidgetsVisible(bool visible)
{
    if (mHighlightWidgetsVisible != visible)
    {
        mHighlightWidgetsVisible = visible;
        emit highlightWidgetsVisibleChanged();
    }
}

void cStripSectionBase::setBlockingParent(QQuickItem* item)
{
    if (mBlockingParent == item)
    {
        return;
    }
    if (mBlockingParent != nullptr)
    {
        // Otherwise the former item could still trigger the slot.
        disconnect(mBlockingParent, &QQuickItem::visibleChanged, this, &cStripSectionBase::blockingParentVisibleChanged);
    }
    mBlockingParent = item;
    if (item != nullptr)
    {
        connect(item, &QQuickItem::visibleChanged, this, &cStripSectionBase::blockingParentVisibleChanged);
    }
    emit blockingParentChanged(item);
}

void cStripSectionBase::blockingParentVisibleChanged()
{
    if (mBlockingParent == nullptr || mBlockingParent->isVisible() || !mShowSubTargets)
    {
        return;
    }
    mShowSubTargets = false;
    // isVisible is also false when only an ancestor is hidden. Hiding the item explicitly keeps it
    // from reappearing with that ancestor while the list is closed.
    mBlockingParent->setVisible(false);
    emit showSubTargetsChanged(false);
}
