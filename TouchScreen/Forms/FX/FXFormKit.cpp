/*
 * Wraps the scaling, font and discovery singletons in small functions, giving default styles and
 * an empty prefix where a manager or the engine is missing.
 */
#include "TouchScreen/Forms/FX/FXFormKit.h"

#include "Common/Discovery.h"
#include "JVNet/Core/DiscoveryObjectBase.h"
#include "QtGUIComponents/Widgets/ScreenScaling.h"

#include <cmath>

namespace nFXFormKit
{
double Scale()
{
    return cScreenScaling::GetScalingFactor();
}

// Truncates toward zero: 26 at a scale of 0.75 is 19.5 and gives 19, where Rounded would give 20.
int Scaled(int value)
{
    return int(value * Scale());
}

int Rounded(double value)
{
    return int(std::lround(value));
}

QRect ScaledRect(int x, int y, int width, int height)
{
    return cQRMScreenScaling::GetScaledGeometry(x, y, width, height);
}

QRect ScaledRect(const QRect& rect)
{
    return ScaledRect(rect.x(), rect.y(), rect.width(), rect.height());
}

sFontStyle Style(cTouchScreenFontManager::eStyle style)
{
    const cTouchScreenFontManager* const fonts = cTouchScreenFontManager::Instance();
    return fonts != nullptr ? fonts->GetStyle(style) : sFontStyle();
}

// Returns a copy of its own, so callers may keep it without holding on to the discovery object.
QByteArray EnginePrefix()
{
    cDiscovery* const discovery = cDiscovery::Instance();
    const cDiscoveryObjectBase* const engine = discovery != nullptr ? discovery->GetStageBoxDiscoveryObject() : nullptr;
    return engine != nullptr ? QByteArray(engine->GetHostPrefix()) : QByteArray();
}
} // namespace nFXFormKit
