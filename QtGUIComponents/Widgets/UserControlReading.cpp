/*
 * Converts between a control's position and a driver's controller value, for drivers that poll the
 * control and also receive values for it. Reading scales the position to the driver's range,
 * clamps and encodes it; moving decodes the value and turns it into a position. cKnownPosition
 * remembers the last position and value, to tell a move not yet read from one already handled.
 */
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

namespace
{
float PositionOf(const cUserControl* control)
{
    return control != nullptr ? control->GetPosition() : 0.0f;
}

UWORD ValueAt(const cContinuousControllerDriver& driver, float position)
{
    // The 0.5 makes the cast round to nearest: minimum 100, range 200 and position 0.25 give
    // 150.5, hence 150.
    const double raw = double(driver.GetMinimum()) + double(float(driver.GetRange()) * position) + 0.5;
    return driver.EncodeLevelTypeValue(driver.ClampValue(int(raw)));
}

// Within 0..1, so the controls store it as it is.
float PositionFor(const cContinuousControllerDriver& driver, UWORD value)
{
    return driver.GetFloatForUWORD(driver.DecodeLevelTypeValue(value));
}
} // namespace

UWORD Value(const cContinuousControllerDriver& driver, const cUserControl* control)
{
    return ValueAt(driver, PositionOf(control));
}

void MoveTo(const cContinuousControllerDriver& driver, cUserControl* control, UWORD value)
{
    if (control != nullptr)
    {
        control->UpdateToPos(PositionFor(driver, value));
    }
}

UWORD ValueAfterMoveTo(const cContinuousControllerDriver& driver, const cUserControl* control, UWORD value)
{
    return control != nullptr ? ValueAt(driver, PositionFor(driver, value)) : Value(driver, nullptr);
}

void SetRange(cUserControl* control, UWORD minimum, UWORD maximum, bool levelType)
{
    if (control != nullptr)
    {
        control->SetContinuousControlSettings(minimum, maximum, levelType);
    }
}

UWORD cKnownPosition::Read(const cContinuousControllerDriver& driver, const cUserControl* control)
{
    // Position and value come from one read; with two, a move in between would pair a position
    // with another position's value.
    mPosition = PositionOf(control);
    mValue = ValueAt(driver, mPosition);
    mKnown = true;
    return mValue;
}

void cKnownPosition::Receive(const cContinuousControllerDriver& driver, cUserControl* control, UWORD value)
{
    // If 40 was read and the user has since moved the control, another 40 is ignored, while a 41
    // still moves it.
    if (mKnown && PositionOf(control) != mPosition && value == mValue)
    {
        return;
    }
    MoveTo(driver, control, value);
    // Read back from the control, since the next comparison is exact and must use what the control
    // stores.
    mPosition = PositionOf(control);
    mValue = value;
    mKnown = true;
}
} // namespace UserControlReading
