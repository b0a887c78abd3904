/*
 * Feeds two independent states of the item. The entered and exited signals set the selected flag,
 * while changes of overlay, sub-targets or no-select meet in updateVisibility, which reads all the
 * conditions anew, so it does not matter which of them changed or in what order.
 */
#include "QtGUIComponents/qml/SelectHighlight.h"

#include "Common/TouchScreen/UIManagers/OverlayManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/Trace.h"

cSelectHighlight::cSelectHighlight(QQuickItem* parent) : QQuickItem(parent)
{
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    if (holder == nullptr)
    {
        DEBUG_ERR_TRACE("SelectHighlightBase: no UI manager holder, no overlay manager");
    }
    else
    {
        // If this stays null, updateVisibility takes it as no overlay being active.
        mOverlayManager = qobject_cast<cOverlayManager*>(holder->overlayManager());
    }
    if (mOverlayManager != nullptr)
    {
        connect(mOverlayManager, &cOverlayManager::activeOverlayChanged, this, &cSelectHighlight::updateVisibility);
    }
    connect(this, &cSelectHighlight::entered, this, [this] { setSelected(true); });
    connect(this, &cSelectHighlight::exited, this, [this] { setSelected(false); });
}

void cSelectHighlight::updateVisibility()
{
    // The section is held by a QPointer, so one that has been destroyed also ends here and the
    // item is hidden at the next update.
    if (mStripSection == nullptr)
    {
        setVisible(false);
        return;
    }
    const nOverlays::eType active = mOverlayManager != nullptr ? mOverlayManager->activeOverlay() : nOverlays::None;
    setVisible(!mStripSection->showSubTargets() && !mStripSection->noSelect() && active == nOverlays::None);
}

void cSelectHighlight::setSelected(bool selected)
{
    if (mSelected != selected)
    {
        mSelected = selected;
        emit selectedChanged();
    }
}

void cSelectHighlight::setHighlightWidgetsVisible(bool visible)
{
    if (mHighlightWidgetsVisible != visible)
    {
        mHighlightWidgetsVisible = visible;
        emit highlightWidgetsVisibleChanged();
    }
}

void cSelectHighlight::setStripSection(cStripSectionBase* section)
{
    if (mStripSection == section)
    {
        return;
    }
    // The old section is let go before the pointer is overwritten; otherwise its changes would go
    // on triggering updates for a section no longer shown. The early return for an equal section
    // also prevents double connections, which would run the slot twice a change.
    if (mStripSection != nullptr)
    {
        disconnect(mStripSection, &cStripSectionBase::showSubTargetsChanged, this, &cSelectHighlight::updateVisibility);
        disconnect(mStripSection, &cStripSectionBase::noSelectChanged, this, &cSelectHighlight::updateVisibility);
    }
    mStripSection = section;
    emit stripSectionChanged();
    if (section != nullptr)
    {
        connect(section, &cStripSectionBase::showSubTargetsChanged, this, &cSelectHighlight::updateVisibility);
        connect(section, &cStripSectionBase::noSelectChanged, this, &cSelectHighlight::updateVisibility);
    }
}
