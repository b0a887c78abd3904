/*
 * Shows, while a block of strips is dragged, how it would land on the slot under it. HoverEnter
 * asks the slot's layer widget for a state and UpdateHoverState turns that into an icon and a
 * text; HoverLeave hides both but keeps the state. The first resize that finds the message
 * sticking out widens the image, and ActiveGeometry takes that width off again.
 */
#include "QtGUIComponents/Widgets/ChannelStrips/DraggableBlock.h"

#include "QtGUIComponents/Widgets/ChannelStrips/ChannelStripDropReceiverBase.h"
#include "QtGUIComponents/Widgets/ImageWidget.h"
#include "QtGUIComponents/Widgets/OutlinedTextDisplay.h"
#include "TouchScreen/Core/TouchScreenFontManager.h"
#include "TouchScreen/Forms/Setup/LayerWidgetBase.h"

#include <QLayout>
#include <QSpacerItem>

namespace
{
sFontStyle MessageStyle()
{
    const cTouchScreenFontManager* const fonts = cTouchScreenFontManager::Instance();
    return fonts != nullptr ? fonts->GetStyle(cTouchScreenFontManager::BLOCK_DRAG_MESSAGE) : sFontStyle();
}

struct sHoverLook
{
    const char* mIcon;
    const char* mMessage;
};
// By hover state.
constexpr sHoverLook kHoverLooks[] = {
    {"TICK_LIST", ""},
    {"INFORMATION", QT_TRANSLATE_NOOP("cDraggableBlock", "Will wrap to next layer!")},
    {"WARNING", QT_TRANSLATE_NOOP("cDraggableBlock", "Will wrap to next layer! Not enough space for all strips.")},
    {"WARNING", QT_TRANSLATE_NOOP("cDraggableBlock", "Not enough space for all strips.")},
};
// UpdateHoverState indexes the table by state, so DOES_NOT_FIT, the highest state, must be its
// last row.
static_assert(sizeof(kHoverLooks) / sizeof(kHoverLooks[0]) == cDraggableBlock::DOES_NOT_FIT + 1,
              "one look per hover state");
} // namespace

cDraggableBlock::cDraggableBlock(int count, int stripWidth, QWidget* parent)
    : cDraggableWidget(parent), mCount(count), mStripWidth(stripWidth),
      mSpacer(new QSpacerItem(0, 0, QSizePolicy::Fixed, QSizePolicy::Fixed))
{
    mIcon = new cImageWidget(this);
    mIcon->hide();
    mMessage = new cOutlinedTextDisplay(QString(), MessageStyle(), this);
    mMessage->setFixedWidth(400);
    mMessage->SetAlignment(Qt::AlignLeft | Qt::AlignTop);
    mMessage->move(32, -10);
    mMessage->hide();
}

cDraggableBlock::~cDraggableBlock()
{
    // Once added, the spacer belongs to the layout, which goes after this destructor; deleting it
    // here as well would free it twice.
    if (!mSpacerAdded)
    {
        delete mSpacer;
    }
}

void cDraggableBlock::HoverEnter(cDropReceiver* receiver)
{
    QWidget* const widget = receiver != nullptr ? receiver->GetWidget() : nullptr;
    const cLayerWidgetBase* const layer =
        widget != nullptr ? qobject_cast<const cLayerWidgetBase*>(widget->parentWidget()) : nullptr;
    cChannelStripDropReceiverBase* const slot = dynamic_cast<cChannelStripDropReceiverBase*>(receiver);
    // A receiver that is no strip slot, or whose parent is no layer widget, leaves mHoverState at
    // its last answer.
    if (layer != nullptr && slot != nullptr)
    {
        mHoverState = layer->DoLayersHaveSpace(slot, mCount);
    }
    UpdateHoverState();
}

void cDraggableBlock::UpdateHoverState()
{
    mIcon->setGeometry(QRect(QPoint(0, 0), QPoint(28, 28)));
    // A state outside the table, such as 7, is shown as DOES_NOT_FIT.
    const int state = mHoverState >= FITS && mHoverState <= DOES_NOT_FIT ? mHoverState : DOES_NOT_FIT;
    const sHoverLook& look = kHoverLooks[state];
    const QString icon = QString::fromLatin1(look.mIcon);
    // Repeated at every move: the same icon is not drawn again.
    if (icon != mIconName)
    {
        mIconName = icon;
        mIcon->SetIcon(icon, cImageWidget::SIZE_TO_IMAGE);
    }
    mMessage->SetText(look.mMessage[0] == '\0' ? QString() : tr(look.mMessage));
    mMessage->show();
    mIcon->show();
    mIcon->raise();
}

void cDraggableBlock::HoverLeave()
{
    mIcon->hide();
    mMessage->hide();
}

QRect cDraggableBlock::ActiveGeometry() const
{
    // With strips 80 wide, a spacing of 4 and 50 of extra width, the left edge moves by 18 - 40 =
    // -22 and the right edge by -54.
    const int spacing = layout() != nullptr ? layout()->spacing() : 0;
    return geometry().adjusted(18 - mStripWidth / 2, 18, -(spacing + mExtraWidth), 0);
}

void cDraggableBlock::resizeEvent(QResizeEvent* event)
{
    cDraggableWidget::resizeEvent(event);
    // With the message at x 32 and 400 wide, its right edge is 431; an image 200 wide ends at 199,
    // so the overhang is 232 and the new width 432.
    const int overhang = mMessage->geometry().right() - (geometry().right() - geometry().left());
    // Once: the widened image leaves no overhang.
    if (overhang <= 0 || mExtraWidth != 0)
    {
        return;
    }
    // Set before setFixedWidth, whose own resize event then returns early instead of widening
    // again.
    mExtraWidth = overhang;
    mSpacer->changeSize(overhang, 0, QSizePolicy::Minimum, QSizePolicy::Minimum);
    if (layout() != nullptr)
    {
        layout()->addItem(mSpacer);
        mSpacerAdded = true;
    }
    setFixedWidth(width() + mExtraWidth);
}
