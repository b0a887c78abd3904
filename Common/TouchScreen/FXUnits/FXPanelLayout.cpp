/*
 * Converts design rectangles to pixels through cFXGUIIdentity, derives switch insets the same way
 * and composes the metering repeater's name, keeping no state of its own.
 */
#include "Common/TouchScreen/FXUnits/FXPanelLayout.h"

#include "Common/Discovery.h"
#include "Common/TouchScreen/FXUnits/FXGUIIdentity.h"
#include "Common/TouchScreen/FXUnits/UserControlSwitch.h"

namespace nFXPanelLayout
{
namespace
{
constexpr int kSwitchInset = 5;
}

QRect Scaled(const sRect& rect)
{
    return cFXGUIIdentity::GetResizedRect(rect.mX, rect.mY, rect.mWidth, rect.mHeight);
}

void SetSwitchInsets(cUserControlSwitch* control, const sRect& rect)
{
    if (control == nullptr)
    {
        return;
    }
    // For a switch at (100, 50) sized 60 by 40, the two inset squares start at (100, 50) and (155,
    // 85).
    const QRect topLeft = cFXGUIIdentity::GetResizedRect(rect.mX, rect.mY, kSwitchInset, kSwitchInset);
    const QRect bottomRight =
        cFXGUIIdentity::GetResizedRect(rect.mX + rect.mWidth - kSwitchInset, rect.mY + rect.mHeight - kSwitchInset,
                                       kSwitchInset, kSwitchInset);
    control->SetOffsets(topLeft.height(), bottomRight.width(), bottomRight.height(), topLeft.width());
}

std::string MeteringRepeaterName()
{
    cDiscovery* const discovery = cDiscovery::Instance();
    // With no discovery or no stage box object the name simply has no prefix.
    cDiscoveryObjectBase* const engine = discovery != nullptr ? discovery->GetStageBoxDiscoveryObject() : nullptr;
    return std::string(engine != nullptr ? engine->GetHostPrefix() : "") + "Metering Repeater";
}
} // namespace nFXPanelLayout
