/*
 * Fills in the default sizes and fonts of a strip style from the screen scale and the project font
 * manager.
 */
#include "QtGUIComponents/Widgets/ChannelStrips/ChannelStripWidgetStyle.h"

#include "QtGUIComponents/ProjectFontManager.h"
#include "QtGUIComponents/Widgets/ScreenScaling.h"

namespace
{
int Scaled(int size)
{
    return int(size * cScreenScaling::GetScalingFactor());
}
} // namespace

// Sizes are cut to whole pixels: the name height of 19 at a scale of 1.5 becomes 28.
sChannelStripWidgetStyle::sChannelStripWidgetStyle()
    : mMinimumWidth(Scaled(27)), mHeight(Scaled(130)), mTypeTextWidth(Scaled(36)), mTypeAreaHeight(Scaled(36)),
      mNameWidth(Scaled(54)), mNameHeight(Scaled(19)), mCornerRadius(Scaled(3))
{
    if (cProjectFontManager::HasInstance())
    {
        const cProjectFontManager* const fonts = cProjectFontManager::Instance();
        mInfoFont = fonts->GetFontStyle(kInfoFontStyle);
        mTypeFont = fonts->GetFontStyle(kTypeFontStyle);
        mNarrowTypeFont = fonts->GetFontStyle(kNarrowTypeFontStyle);
        // Copies mTypeFont, so it must come after that font is set.
        mNameFont = mTypeFont;
    }
}
