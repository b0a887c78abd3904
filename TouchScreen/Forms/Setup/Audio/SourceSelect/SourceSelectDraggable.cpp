/*
 * Shows a slot's picture under the finger and picks the icon over its corner from what the drag is
 * above. The drag source sets the trash, swap and source options after construction; HoverEnter
 * and HoverLeave then turn them into an icon name for ShowIcon.
 */
#include "TouchScreen/Forms/Setup/Audio/SourceSelect/SourceSelectDraggable.h"

#include "QtGUIComponents/Widgets/ImageWidget.h"
#include "QtGUIComponents/Widgets/ScreenScaling.h"
#include "TouchScreen/Forms/Setup/Audio/SourceSelect/SourceChannelWidget.h"

cSourceSelectDraggable::cSourceSelectDraggable(UBYTE slot, UBYTE selector, sChannelStripKey key, int width,
                                               int height, const cControlData& controlData, QWidget* parent)
    : cDraggableWidget(parent), cControlData(controlData),
      mPicture(new cSourceChannelWidget(slot, selector, key, width, height, false, controlData, this)),
      mIcon(new cImageWidget(this))
{
    const double scale = cScreenScaling::GetScalingFactor();
    // The margin leaves room at the top left, where the icon sits at 0,0 and overlaps the
    // picture's corner: 35 wide against a margin of 18.
    mPicture->move(int(kMargin * scale), int(kMargin * scale));
    mIcon->hide();
}

void cSourceSelectDraggable::ShowIcon(const QString& name)
{
    if (name.isEmpty())
    {
        mIcon->hide();
        mIconName.clear();
        return;
    }
    // The icon is loaded only when its name changes, since hovering can ask for the same one
    // repeatedly.
    if (name != mIconName)
    {
        mIcon->SetIcon(name, cImageWidget::STRETCH_TO_WIDGET);
        mIconName = name;
    }
    mIcon->raise();
    mIcon->show();
}

void cSourceSelectDraggable::HoverEnter(cDropReceiver* target)
{
    const double scale = cScreenScaling::GetScalingFactor();
    mIcon->setGeometry(0, 0, int(kIconSize * scale), int(kIconSize * scale));
    if (mSwapping)
    {
        ShowIcon(mDragSource == nullptr || target == mDragSource ? QString() : QStringLiteral("SWAP"));
    }
    else
    {
        ShowIcon(QStringLiteral("TICK_LIST"));
    }
}

void cSourceSelectDraggable::HoverLeave()
{
    ShowIcon(mTrashIfNoTarget ? QStringLiteral("DELETE_LIST") : QString());
}

QRect cSourceSelectDraggable::ActiveGeometry() const
{
    // Leaves the margin out and uses the parent's coordinates: at scale 1, a widget at 100,50 has
    // its active area start at 118,68.
    return mPicture->geometry().translated(pos());
}

QString cSourceSelectDraggable::GetIconName() const
{
    return mIcon->isVisibleTo(this) ? mIconName : QString();
}
