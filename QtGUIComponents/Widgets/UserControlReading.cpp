#include "QtGUIComponents/Widgets/UserControlReading.h"

#include "QtGUIComponents/Widgets/UserControl.h"

#include "JVNet/Core/ContinuousControllerDriver.h"

namespace UserControlReading
{
void Attach(cUserControl* control, const char* name, UWORD minimum, UWORD maximum, bool levelType)
{
    if (control == nullptr)
    {
        return;
    }
    control->SetContinuousControlSettings(minimum, maximum, levelType);
    control->setObjectName(QString::fromLocal8Bit(name != nullptr ? name : ""));
}

UBYTE Touched(const cUserControl* control)
{
    return control != nullptr && control->IsDragging() ? 1 : 0;
}

UWORD Value(const cContinuousControllerDriver& driver, const cUserControl* control)
{
    const float position = control != nullptr ? control->GetPosition() : 0.0f;
    const double raw = double(driver.GetMinimum()) + double(float(driver.GetRange()) * position) + 0.5;
    return driver.EncodeLevelTypeValue(driver.ClampValue(int(raw)));
}

void MoveTo(const cContinuousControllerDriver& driver, cUserControl* control, UWORD value)
{
    if (control != nullptr)
    {
        control->UpdateToPos(driver.GetFloatForUWORD(driver.DecodeLevelTypeValue(value)));
    }
}

void SetRange(cUserControl* control, UWORD minimum, UWORD maximum, bool levelType)
{
    if (control != nullptr)
    {
        control->SetContinuousControlSettings(minimum, maximum, levelType);
    }
}
} // namespace UserControlReading
