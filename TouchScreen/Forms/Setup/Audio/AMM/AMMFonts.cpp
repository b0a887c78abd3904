#include "TouchScreen/Forms/Setup/Audio/AMM/AMMFonts.h"

#include "QtGUIComponents/ProjectFontManager.h"

sFontStyle nAMMFonts::Exo(int designFont, const QColor& colour)
{
    if (cProjectFontManager::HasInstance())
    {
        if (sScaledFont* const font = cProjectFontManager::Instance()->ScaledEntryOf(designFont))
        {
            return sFontStyle{font, &colour};
        }
    }
    sFontStyle style = cFontManager::HasInstance() ? cFontManager::Instance()->mStyle12White : sFontStyle{};
    style.mColour = &colour;
    return style;
}
