/*
 * Keeps one flag, visibleOverride, in step with the active overlay, the section's sub-target list
 * and a page-driven switch. Signals from the overlay manager and the section lead to
 * updateVisibleOverride, which recomputes the flag from the current state and emits only when it
 * changed. Setting the type or the section does not recompute it.
 */
#include "QtGUIComponents/qml/SectionHighlightBase.h"

#include "Common/TouchScreen/UIManagers/OverlayManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/Trace.h"

namespace
{
// The active overlay manager of the holder; null, with a trace, without a holder.
cOverlayManager* HolderOverlayManager(const char* who)
{
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    if (holder == nullptr)
    {
        DEBUG_ERR_TRACE("%s: no UI manager holder, no overlay manager", who);
        return nullptr;
    }
    // The cast gives null for a missing manager or one of another type, and ActiveOverlay then
    // reports None.
    return qobject_cast<cOverlayManager*>(holder->overlayManager());
}
} // namespace

cSectionHighlightBase::cSectionHighlightBase(QQuickItem* parent)
    : QQuickItem(parent), mOverlayManager(HolderOverlayManager("SectionHighlightBase"))
{
    // No first computation is needed: type None with additionalOverrides false gives false, which
    // is the flag's initial value.
    if (mOverlayManager != nullptr)
    {
        connect(mOverlayManager, &cOverlayManager::activeOverlayChanged, this,
                &cSectionHighlightBase::updateVisibleOverride);
    }
}

nOverlays::eType cSectionHighlightBase::ActiveOverlay() const
{
    return mOverlayManager != nullptr ? mOverlayManager->activeOverlay() : nOverlays::None;
}

bool cSectionHighlightBase::ComputeVisibleOverride() const
{
    switch (mOverlayType)
    {
    case nOverlays::None:
        // A None highlight is not matched against an active overlay of None; only the page's
        // switch counts.
        return mAdditionalOverrides;
    case nOverlays::Pre:
    case nOverlays::Safes:
    case nOverlays::Freeze:
    case nOverlays::Listen:
        return ActiveOverlay() == mOverlayType;
    case nOverlays::CopyPasteReset:
        // With the section's sub-targets open this is true even while another overlay is active.
        return (mStripSection != nullptr && mStripSection->showSubTargets()) ||
               ActiveOverlay() == nOverlays::CopyPasteReset;
    }
    return false;
}

void cSectionHighlightBase::updateVisibleOverride()
{
    const bool value = ComputeVisibleOverride();
    if (value != mVisibleOverride)
    {
        mVisibleOverride = value;
        emit visibleOverrideChanged(value);
    }
}

// Needs both the type and the section, which may be set in either order, so both setters call it.
void cSectionHighlightBase::ConnectSubTargets()
{
    // Unique: a repeated set neither doubles the recomputation nor leaves a stale one.
    if (mOverlayType == nOverlays::CopyPasteReset && mStripSection != nullptr)
    {
        connect(mStripSection, &cStripSectionBase::showSubTargetsChanged, this,
                &cSectionHighlightBase::updateVisibleOverride, Qt::UniqueConnection);
    }
}

void cSectionHighlightBase::setOverlayType(nOverlays::eType type)
{
    if (mOverlayType == type)
    {
        return;
    }
    mOverlayType = type;
    emit overlayTypeChanged();
    ConnectSubTargets();
}

void cSectionHighlightBase::setStripSection(cStripSectionBase* section)
{
    if (mStripSection == section)
    {
        return;
    }
    mStripSection = section;
    emit stripSectionChanged();
    ConnectSubTargets();
}

void cSectionHighlightBase::inhibitMousePress(bool inhibit)
{
    if (mInhibitMousePress != inhibit)
    {
        // Stored and announced only; the override does not depend on it.
        mInhibitMousePress = inhibit;
        emit inhibitMousePressChanged();
    }
}

void cSectionHighlightBase::setAdditionalOverrides(bool overrides)
{
    if (mAdditionalOverrides == overrides)
    {
        return;
    }
    mAdditionalOverrides = overrides;
    // Recomputed before the signal, so its handlers already read the new override.
    updateVisibleOverride();
    emit additionalOverridesChanged();
}
