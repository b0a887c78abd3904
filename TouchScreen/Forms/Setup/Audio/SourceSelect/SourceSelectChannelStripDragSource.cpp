/*
 * Keeps the strip's draggable flag and enabled look equal to the manager's answer for one pair of
 * selector and key. The constructor, a new strip widget, a change of selector and the manager's
 * signals all lead to CheckAvailability, which asks again instead of tracking what changed.
 */
#include "TouchScreen/Forms/Setup/Audio/SourceSelect/SourceSelectChannelStripDragSource.h"

#include "Common/TouchScreen/UIManagers/SourceSelectorManager.h"
#include "QtGUIComponents/Widgets/ChannelStrips/ChannelStripWidget.h"

cSourceSelectChannelStripDragSource::cSourceSelectChannelStripDragSource(cSourceSelectorManager* manager,
                                                                         UBYTE selector, sChannelStripKey key,
                                                                         int width, QWidget* parent)
    : cChannelStripDragSource(key, width, parent), mManager(manager), mSelector(selector)
{
    if (mManager != nullptr)
    {
        connect(mManager, &cSourceSelectorManager::SourcesChanged, this,
                &cSourceSelectChannelStripDragSource::SourcesChanged);
        // An aux output refuses aux and main sources: the strips follow the output too.
        connect(mManager, &cSourceSelectorManager::OutputChanged, this,
                [this](UBYTE selector, sChannelStripKey) { SourcesChanged(selector); });
    }
    CheckAvailability();
}

void cSourceSelectChannelStripDragSource::CheckAvailability()
{
    // With no manager the strip can never be dragged. The flag is set even while there is no strip
    // widget to grey out.
    mDraggable = mManager != nullptr && mManager->CanSetSourceChannelStripKey(mSelector, mKey);
    if (mStrip != nullptr)
    {
        mStrip->setEnabled(mDraggable);
    }
}

void cSourceSelectChannelStripDragSource::RecreateStripWidget(sChannelStripKey key)
{
    cChannelStripDragSource::RecreateStripWidget(key);
    // Has to follow the base call: the enabled state belongs to the widget, so a newly made one
    // needs it set again.
    CheckAvailability();
}

void cSourceSelectChannelStripDragSource::SetCurrentSourceSelector(UBYTE selector)
{
    if (selector != mSelector)
    {
        mSelector = selector;
        CheckAvailability();
    }
}

void cSourceSelectChannelStripDragSource::SourcesChanged(UBYTE selector)
{
    // The manager signals for every selector; changes to the others do not affect this strip.
    if (selector == mSelector)
    {
        CheckAvailability();
    }
}
