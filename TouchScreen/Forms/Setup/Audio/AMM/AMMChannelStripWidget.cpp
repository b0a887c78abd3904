/*
 * Draws a strip in its channel's colour, with an overlay that marks either a disabled strip or the
 * mixer the channel feeds. SetAMMNumber and a change of the enabled state both lead to
 * ConfigureOverlay, which picks one of three looks, with disabled taking precedence over assigned.
 * SetColour keeps the colour's alpha in mBackgroundAlpha and SetBackground applies it, so the
 * alpha has to be stored before the colour reaches the panel.
 */
#include "TouchScreen/Forms/Setup/Audio/AMM/AMMChannelStripWidget.h"

#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/ChannelManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/Widgets/DrawingUtility.h"
#include "QtGUIComponents/Widgets/ImageWidget.h"
#include "QtGUIComponents/Widgets/ScreenScaling.h"
#include "QtGUIComponents/Widgets/TrelonStyledPanel.h"

#include <QEvent>
#include <QPainter>

namespace
{
struct sColour
{
    int mRed;
    int mGreen;
    int mBlue;
    int mAlpha;
};
// By channel colour 0 (off) to 7.
constexpr sColour kColours[] = {
    {0, 0, 0, cAMMChannelStripWidget::kOffAlpha},       {236, 30, 39, cAMMChannelStripWidget::kColourAlpha},
    {0, 178, 10, cAMMChannelStripWidget::kColourAlpha},  {255, 255, 0, cAMMChannelStripWidget::kColourAlpha},
    {0, 112, 225, cAMMChannelStripWidget::kColourAlpha}, {184, 82, 158, cAMMChannelStripWidget::kColourAlpha},
    {0, 232, 214, cAMMChannelStripWidget::kColourAlpha}, {255, 255, 255, cAMMChannelStripWidget::kColourAlpha},
};
// The strip's colour while its channel feeds a mixer.
const QColor kAssignedColour(20, 60, 70);

// Gives null for an empty key or while the holder or channel manager does not exist, so callers
// must test the result.
cChannel* ChannelOf(sChannelStripKey key)
{
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    cChannelManager* const channels = holder != nullptr ? holder->GetChannelManager() : nullptr;
    return channels != nullptr && key.mChannelStripType != NO_CHANNEL ? channels->GetChannel(key) : nullptr;
}

const sFontStyle& NameFont(const sChannelStripWidgetStyle& style)
{
    return style.mNameFont;
}
} // namespace

cAMMChannelStripWidget::cAMMChannelStripWidget(sChannelStripKey key, sChannelStripWidgetStyle style, QWidget* parent)
    : cChannelStripWidget(key, std::move(style), parent, false)
{
    // Virtual calls made while the base is being constructed do not reach this class, so the
    // channel's colour is applied here.
    ResetColour();
}

// The table has eight entries, so 0 to 7 are valid. For -1 or 8, rgb becomes black and alpha keeps
// the caller's value, which leaves SetColour with the previous mBackgroundAlpha.
bool cAMMChannelStripWidget::ColourOf(int colour, QColor& rgb, int& alpha)
{
    if (colour < 0 || colour >= int(sizeof(kColours) / sizeof(kColours[0])))
    {
        rgb = QColor(0, 0, 0);
        return false;
    }
    const sColour& entry = kColours[colour];
    rgb = QColor(entry.mRed, entry.mGreen, entry.mBlue);
    alpha = entry.mAlpha;
    return true;
}

QColor cAMMChannelStripWidget::OverlayColour(int amm)
{
    QColor colour;
    switch (amm)
    {
    case 0:
        // Red is already at 255, so lighter cannot raise the brightness; Qt lowers the saturation
        // instead and the orange turns paler.
        colour = QColor(255, 74, 0).lighter(120);
        break;
    case 1:
        colour = QColor(197, 255, 139);
        break;
    case 2:
        colour = QColor(206, 0, 174).lighter(120);
        break;
    case 3:
        colour = QColor(227, 199, 0);
        break;
    default:
        // Returns before the alpha is set, because kOverlayAlpha on this colour would give a black
        // tint instead of nothing.
        return QColor(Qt::transparent);
    }
    colour.setAlpha(kOverlayAlpha);
    return colour;
}

void cAMMChannelStripWidget::ResetColour()
{
    // Strips of other kinds, and inputs whose channel is not found, keep the colour they have.
    if (GetRequestedKey().mChannelStripType != INPUT_CHANNEL)
    {
        return;
    }
    if (cChannel* const channel = ChannelOf(GetRequestedKey()))
    {
        SetColour(channel->GetColour());
    }
}

void cAMMChannelStripWidget::SetColour(eRGBLEDColours colour)
{
    QColor rgb;
    if (!ColourOf(int(colour), rgb, mBackgroundAlpha))
    {
        DEBUG_ERR_TRACE("Unknown colour: %d", int(colour));
    }
    cChannelStripWidget::SetColour(rgb);
}

void cAMMChannelStripWidget::SetBackground(QColor colour)
{
    if (!IsValid() || GetPanel() == nullptr)
    {
        return;
    }
    // Replaces whatever alpha the colour came with.
    colour.setAlpha(mBackgroundAlpha);
    GetPanel()->SetBackground(colour);
}

void cAMMChannelStripWidget::SetAMMNumber(int amm)
{
    // Negative and too large numbers all become kNoAMM, so later code needs only the one
    // comparison with it.
    mAMMNumber = amm >= 0 && amm < kNoAMM ? amm : kNoAMM;
    ConfigureOverlay();
}

void cAMMChannelStripWidget::ConfigureOverlay()
{
    cImageWidget* const overlay = GetDisabledLayer();
    // The image is redrawn before the overlay is shown, so it does not come up in an earlier
    // mixer's colour.
    SetDisabledLayerPixmap();
    if (overlay == nullptr)
    {
        return;
    }
    const auto show = [overlay] {
        // While the overlay is up, mouse events it does not accept end there instead of passing to
        // the strip.
        overlay->setAttribute(Qt::WA_NoMousePropagation, true);
        overlay->raise();
        overlay->show();
    };
    // Tested before the mixer number, so a disabled strip keeps its channel colour and the
    // disabled look even if its channel feeds a mixer.
    if (!isEnabled())
    {
        ResetColour();
        show();
    }
    else if (mAMMNumber < kNoAMM)
    {
        show();
        // Calls the base directly because our own SetColour takes a palette number;
        // mBackgroundAlpha stays as it was.
        cChannelStripWidget::SetColour(kAssignedColour);
    }
    else
    {
        overlay->hide();
        overlay->setAttribute(Qt::WA_NoMousePropagation, false);
        overlay->lower();
        ResetColour();
    }
}

void cAMMChannelStripWidget::SetDisabledLayerPixmap()
{
    cImageWidget* const overlay = GetDisabledLayer();
    if (overlay == nullptr || !isEnabled())
    {
        cChannelStripWidget::SetDisabledLayerPixmap();
        return;
    }
    // An enabled strip shows its overlay only while the channel feeds a mixer: none is held otherwise.
    if (overlay->width() <= 0 || overlay->height() <= 0 || mAMMNumber >= kNoAMM)
    {
        // The null image also drops the tint of a mixer the channel no longer feeds.
        overlay->SetImage(QImage(), cImageWidget::UNSCALED);
        return;
    }
    const QColor colour = OverlayColour(mAMMNumber);
    QImage image(overlay->size(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so the corners outside the rounded rectangle must be
    // cleared first.
    image.fill(Qt::transparent);
    {
        // The inner block ends the painter before the image is handed to the overlay.
        QPainter painter(&image);
        cDrawingUtility::SetHighQuality(painter);
        painter.setPen(colour);
        painter.setBrush(colour);
        const double radius = GetStyle().mCornerRadius;
        painter.drawRoundedRect(QRectF(image.rect()), radius, radius);
    }
    overlay->SetImage(image, cImageWidget::UNSCALED);
}

void cAMMChannelStripWidget::changeEvent(QEvent* event)
{
    // Not the base's: the overlay here also marks the mixer the channel feeds.
    cSquishableWidget::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
    {
        // Qt sends this event for a parent's change too, so the overlay follows when a whole form
        // is disabled.
        ConfigureOverlay();
    }
}

void cAMMChannelStripWidget::paintEvent(QPaintEvent*)
{
    const double s = cScreenScaling::GetScalingFactor();
    QPainter painter(this);
    cDrawingUtility::SetHighQuality(painter);
    painter.setPen(QPen(QColor(182, 214, 194), 1));
    painter.setBrush(QColor(60, 90, 100));
    // The half-unit inset keeps the outline inside the widget: at scale 1 and width 49 it runs
    // from 0.5 to 48.5.
    painter.drawRoundedRect(QRectF(0.5 * s, 0.5 * s, width() - s, height() - s), 7 * s, 7 * s);
    if (GetRequestedKey().mChannelStripType == NO_CHANNEL || IsFixedWidthSpacer())
    {
        const sFontStyle& font = NameFont(GetStyle());
        // Moving the origin to the right edge and turning by 90 degrees makes x run down the strip
        // and y run leftwards. The text box is therefore height long and width less 5 deep: at
        // scale 1, a 49 by 132 strip gives 132 by 44, with 5 pixels left free at the left edge.
        painter.translate(width(), 0);
        painter.rotate(90);
        // The style's font and colour may be null, so the default font and white stand in for
        // them.
        painter.setFont(font.mFont != nullptr ? font.mFont->mFont : QFont());
        painter.setPen(font.mColour != nullptr ? *font.mColour : QColor(Qt::white));
        painter.drawText(QRect(0, 0, height(), int(width() - 5 * s)), Qt::AlignCenter, tr("Spacer"));
    }
}
