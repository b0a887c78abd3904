/*
 * Keeps one offered input's draggable flag, enabled state and mixer mark in step with the channel
 * model and the AMM manager. The constructor puts the AMM strip in place, hooks up two change
 * notices and runs CheckDraggable once; each notice then runs the same full check, so neither
 * depends on the other having come first. mKey selects the channel to look up and mStrip shows the
 * result, which is why RecreateStripWidget replaces both together.
 */
#include "TouchScreen/Forms/Setup/Audio/AMM/AMMChannelStripDragSource.h"

#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/ChannelManager.h"
#include "Common/TouchScreen/UIManagers/UIAutoMicMixerManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/Widgets/ScreenScaling.h"
#include "TouchScreen/Forms/Setup/Audio/AMM/AMMChannelStripDraggable.h"
#include "TouchScreen/Forms/Setup/Audio/AMM/AMMChannelStripStyle.h"
#include "TouchScreen/Forms/Setup/Audio/AMM/AMMChannelStripWidget.h"

cAMMChannelStripDragSource::cAMMChannelStripDragSource(cUIAutoMicMixerManager* manager, sChannelStripKey key,
                                                       QWidget* parent)
    : cChannelStripDragSource(key, int(kStripWidth * cScreenScaling::GetScalingFactor()), parent), mManager(manager)
{
    // The strip left by the base constructor is dereferenced and replaced here, so this can run
    // only once the base is built.
    RecreateStripWidget(key);
    mStrip->Squishable = false;
    setFixedHeight(mStrip->height());
    if (mManager != nullptr)
    {
        connect(mManager, &cUIAutoMicMixerManager::AMMInputsChanged, this,
                &cAMMChannelStripDragSource::AMMInputsChanged, Qt::QueuedConnection);
    }
    if (cUIManagerHolder* const holder = cUIManagerHolder::Instance())
    {
        connect(holder, &cUIManagerHolder::inputConfigurationChanged, this,
                &cAMMChannelStripDragSource::InputConfigurationChanged, Qt::QueuedConnection);
    }
    // The two signals report later changes only; the first state has to be worked out here.
    CheckDraggable();
}

cAMMChannelStripWidget* cAMMChannelStripDragSource::GetAMMStripWidget() const
{
    return qobject_cast<cAMMChannelStripWidget*>(mStrip);
}

void cAMMChannelStripDragSource::CheckDraggable()
{
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    cChannelManager* const channels = holder != nullptr ? holder->GetChannelManager() : nullptr;
    const cChannel* const channel =
        channels != nullptr && mKey.mChannelStripType != NO_CHANNEL ? channels->GetChannel(mKey) : nullptr;
    // Without a manager the input counts as feeding no mixer, so a mono channel stays draggable.
    const int amm =
        mManager != nullptr ? int(mManager->GetAMMNumberFromChannelStrip(mKey)) : int(cUIAutoMicMixerManager::NO_AMM);
    // Without a channel there is nothing a mixer could take: disabled, as a stereo channel is.
    if (channel == nullptr || channel->IsStereo())
    {
        mDraggable = false;
        mStrip->setEnabled(false);
    }
    else
    {
        // A mono input already on mixer 2 gives amm 2: it stays enabled and shows its mixer, but
        // cannot be dragged.
        mDraggable = amm == int(cUIAutoMicMixerManager::NO_AMM);
        mStrip->setEnabled(true);
    }
    if (cAMMChannelStripWidget* const strip = GetAMMStripWidget())
    {
        // Comes after setEnabled because the strip picks its overlay from isEnabled. It is also
        // needed when the enabled state stays the same, as Qt then sends no change event that
        // would refresh the overlay.
        strip->SetAMMNumber(amm);
    }
}

void cAMMChannelStripDragSource::AMMInputsChanged()
{
    CheckDraggable();
}

void cAMMChannelStripDragSource::InputConfigurationChanged()
{
    CheckDraggable();
}

void cAMMChannelStripDragSource::RecreateStripWidget(sChannelStripKey key)
{
    if (int(key.mChannelStripType) > 17)
    {
        DEBUG_ERR_TRACE("Recreating invalid strip (%d)", int(key.mChannelStripType));
    }
    mKey = key;
    cChannelStripWidget* const old = mStrip;
    old->hide();
    // Deletion waits for the event loop, so a handler of the old strip that is still running does
    // not lose its object.
    old->deleteLater();
    mStrip = new cAMMChannelStripWidget(key, nAMMChannelStripStyle::Get(), this);
    mStrip->Squishable = false;
    mStrip->move(int(5 * cScreenScaling::GetScalingFactor()), 0);
    mStrip->lower();
    mStrip->show();
}

QWidget* cAMMChannelStripDragSource::CreateDraggableWidget(QPoint) const
{
    // The image is a child of our parent, not of this source, because Qt clips a child to its
    // parent's area.
    auto* const image = new cAMMChannelStripDraggable(mKey, mStrip->GetStyle(), parentWidget());
    image->setGeometry(DraggableGeometry());
    return image;
}
