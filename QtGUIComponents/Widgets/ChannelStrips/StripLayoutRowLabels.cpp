/*
 * Places a column of gain labels at the heights their gains have on the meters. The constructor
 * makes the labels from kRowLabels, and UpdatePositions works out their places from the widget's
 * height, again after every resize.
 */
#include "QtGUIComponents/Widgets/ChannelStrips/StripLayoutRowLabels.h"

#include "QtGUIComponents/ProjectFontManager.h"
#include "QtGUIComponents/Widgets/ChannelStrips/ChannelStripWidgetStyle.h"
#include "QtGUIComponents/Widgets/ScaleUtility.h"
#include "QtGUIComponents/Widgets/ScreenScaling.h"
#include "QtGUIComponents/Widgets/TextDisplay.h"

#include "JVNet/Core/Types.h"

namespace
{
struct sRowLabel
{
    const char* mText;
    // In 1/256 dB.
    int mGain;
};
constexpr sRowLabel kRowLabels[] = {{"+10", 2560}, {"0", 0}, {"-10", -2560}, {"-20", -5120}};
static_assert(sizeof(kRowLabels) / sizeof(kRowLabels[0]) == cStripLayoutRowLabels::kNumberOfLabels,
              "one record per label");
// The meters' range, in 1/256 dB.
constexpr int kMeterMinimum = -7680;
// Divided by 256, the range runs from -30 to +18 dB, so the labels from -20 to +10 lie inside it.
constexpr int kMeterMaximum = 4608;
} // namespace

cStripLayoutRowLabels::cStripLayoutRowLabels(QWidget* parent) : QWidget(parent)
{
    const double scale = cScreenScaling::GetScalingFactor();
    const sFontStyle style = cProjectFontManager::HasInstance()
                                 ? cProjectFontManager::Instance()->GetFontStyle(
                                       sChannelStripWidgetStyle::kNarrowTypeFontStyle)
                                 : sFontStyle();
    for (int index = 0; index < kNumberOfLabels; ++index)
    {
        cTextDisplay* const label = new cTextDisplay(QString::fromLatin1(kRowLabels[index].mText), style, this);
        label->setFixedSize(int(15 * scale), int(20 * scale));
        mLabels[size_t(index)] = label;
    }
    // Needs the labels made above; a resize later places them again for the real height.
    UpdatePositions();
}

void cStripLayoutRowLabels::UpdatePositions()
{
    const double scale = cScreenScaling::GetScalingFactor();
    // The part of the height that the scale covers. At scaling 1 and height 498 it is 400; a gain
    // 300 high then gives y = 400 - 300 + 5 = 105, and its label, 20 high, starts at 95.
    const int base = UWORD(int(height() - 98 * scale));
    for (int index = 0; index < kNumberOfLabels; ++index)
    {
        const double y =
            base - cScaleUtility::GetHeightFromGain(kRowLabels[index].mGain, kMeterMinimum, kMeterMaximum, base) +
            5 * scale;
        // Centred on the gain's height.
        mLabels[size_t(index)]->move(0, int(y - 20 * scale * 0.5));
    }
}

void cStripLayoutRowLabels::SetAlignment(Qt::Alignment alignment)
{
    for (cTextDisplay* const label : mLabels)
    {
        label->SetAlignment(alignment);
    }
}

void cStripLayoutRowLabels::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    for (cTextDisplay* const label : mLabels)
    {
        // Only the width follows the widget; the height stays as the constructor set it, which the
        // centring relies on.
        label->setFixedWidth(width());
    }
    UpdatePositions();
}
