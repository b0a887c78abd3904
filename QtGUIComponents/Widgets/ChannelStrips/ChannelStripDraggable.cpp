/*
 * Shows a strip copy with an icon that follows the hover calls. HoverEnter() and HoverLeave()
 * choose the icon from the swap, trash and source settings, so these have to be set before the
 * first hover. mIconName remembers what was drawn last and is cleared whenever the icon is hidden.
 */
#include "QtGUIComponents/Widgets/ChannelStrips/ChannelStripDraggable.h"

#include "QtGUIComponents/Widgets/ChannelStrips/ChannelStripWidget.h"
#include "QtGUIComponents/Widgets/ImageWidget.h"

cChannelStripDraggable::cChannelStripDraggable(sChannelStripKey key, sChannelStripWidgetStyle style,
                                               QWidget* parent)
    : cDraggableWidget(parent)
{
    mStrip = new cChannelStripWidget(key, std::move(style), this, false);
    mStrip->move(kMargin, kMargin);
    mIcon = new cImageWidget(this);
    mIcon->hide();
}

// The new strip is neither reparented nor moved here, so the caller hands it over as a placed
// child of this image.
void cChannelStripDraggable::ReplaceStripWidget(cChannelStripWidget* strip)
{
    mStrip->hide();
    mStrip->deleteLater();
    mStrip = strip;
    // A child added later lies above the icon, which would be covered.
    mIcon->raise();
}

void cChannelStripDraggable::HoverEnter(cDropReceiver* target)
{
    // One less than the width, since right() is inclusive. The two corner points are inclusive as
    // well, so a strip 80 wide gives an icon of 80 by 80.
    const int side = mStrip->geometry().right() - mStrip->geometry().left();
    mIcon->setGeometry(QRect(QPoint(0, 0), QPoint(side, side)));
    if (mSwapping)
    {
        // Back over its own slot, or with no source set, a swap would change nothing to announce,
        // so no icon is shown.
        if (mDragSource == nullptr || target == mDragSource)
        {
            mIcon->hide();
            mIconName.clear();
            return;
        }
        ShowIcon(QStringLiteral("SWAP"));
        return;
    }
    ShowIcon(QStringLiteral("TICK_LIST"));
}

void cChannelStripDraggable::HoverLeave()
{
    if (mTrashIfNoTarget)
    {
        ShowIcon(QStringLiteral("DELETE_LIST"));
        return;
    }
    mIcon->hide();
    mIconName.clear();
}

void cChannelStripDraggable::ShowIcon(const QString& name)
{
    // Repeated at every move: the same icon is not drawn again.
    if (mIconName != name)
    {
        mIconName = name;
        mIcon->SetIcon(name, cImageWidget::SIZE_TO_IMAGE);
    }
    mIcon->show();
    mIcon->raise();
}

QRect cChannelStripDraggable::ActiveGeometry() const
{
    // In the parent's coordinates: an image at (100, 50) with its strip at (18, 18) is active from
    // (118, 68).
    return mStrip->geometry().translated(pos());
}

QString cChannelStripDraggable::GetIconName() const
{
    // isHidden() looks at the icon's own state, so the name is also given while the image itself
    // is not on screen.
    return !mIcon->isHidden() ? mIconName : QString();
}
