/*
 * Builds the AMM strip style on the first call and hands out the same object afterwards. The
 * pointer is held in the shared cChannelStripWidgetStyles, so once it is null again the next call
 * builds a new style with the scale and fonts of that time.
 */
#include "TouchScreen/Forms/Setup/Audio/AMM/AMMChannelStripStyle.h"

#include "QtGUIComponents/ProjectFontManager.h"
#include "QtGUIComponents/Widgets/ScreenScaling.h"
#include "TouchScreen/Core/WidgetStyles.h"

namespace nAMMChannelStripStyle
{
const sChannelStripWidgetStyle& Get()
{
    // A reference to the shared pointer, so the assignment below fills the shared slot; with a
    // copy, every call would allocate another style.
    sChannelStripWidgetStyle*& style = cChannelStripWidgetStyles::mAMMChannelStripWidgetStyle;
    if (style == nullptr)
    {
        const double s = cScreenScaling::GetScalingFactor();
        style = new sChannelStripWidgetStyle();
        style->mDrawFrame = true;
        style->mFixedSize = true;
        style->mShowTypeText = true;
        style->mTypeOnOwnLine = true;
        style->mShowUnassigned = false;
        style->mOrientation = 2;
        // Scaled sizes are cut to whole pixels: at a scale of 1.5, 49 becomes 73 and 132 becomes
        // 198.
        style->mMinimumWidth = int(49 * s);
        style->mHeight = int(132 * s);
        style->mTypeTextWidth = int(36 * s);
        style->mTypeAreaHeight = int(30 * s);
        style->mNameWidth = int(50 * s);
        style->mNameHeight = int(19 * s);
        style->mCornerRadius = int(7 * s);
        style->mPanelMargins = QMargins(int(3 * s), int(2 * s), int(3 * s), int(4 * s));
        // Fonts are looked up only while the style is being built, so the font manager must exist
        // by the first call for them to be set.
        if (cProjectFontManager::HasInstance())
        {
            const cProjectFontManager* const fonts = cProjectFontManager::Instance();
            style->mInfoFont = fonts->GetFontStyle(kExo2Demi13White);
            style->mTypeFont = fonts->GetFontStyle(kExo2Demi8White);
            style->mNarrowTypeFont = fonts->GetFontStyle(kExo2Demi7White);
            style->mNameFont = fonts->GetFontStyle(kExo2Demi8White);
        }
        style->mPanelStyle = QStringLiteral("AMM_CHANNEL_STRIP_PANEL");
        style->mNamePanelStyle = QStringLiteral("AMM_STRIP_NAME_PANEL");
    }
    return *style;
}
} // namespace nAMMChannelStripStyle
