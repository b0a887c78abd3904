/*
 * Keeps a control's 0..1 position and an index of the lookup table in step, in both directions. A
 * gesture only raises an atomic flag in PositionChanged; SyncControl later clears it and hands the
 * index nearest the control's latest position to SyncLinearValue, so several moves between two
 * calls become one update. The other way round, InternalValueChanged moves the control to the
 * current index and emits the table's value.
 */
#include "QtGUIComponents/Widgets/UserControlNonLinearCCDriverQObject.h"

#include "QtGUIComponents/Drivers/NonLinearContCntrNetObject.h"
#include "QtGUIComponents/Widgets/UserControl.h"

#include "JVNet/Core/NonLinearLookup.h"

cUserControlNonLinearCCDriverQObject::cUserControlNonLinearCCDriverQObject(const cJVCCFormat* format,
                                                                           cUserControl* control, const char* name,
                                                                           const cNonLinearLookup* lookup,
                                                                           cExternalControllerManagerBase* manager)
    : cJVCCValueInterpreterQObject(lookup != nullptr ? lookup->GetEntry(0) : UWORD(0), format, control),
      cNonLinearContCntrDriver(name, lookup),
      mUserControl(control)
{
    if (control == nullptr)
    {
        return;
    }
    // The control counts in table indices, not in the values the table holds.
    control->SetContinuousControlSettings(0, GetLinearRangeUpper(), false);
    control->setObjectName(QString::fromLocal8Bit(name != nullptr ? name : ""));
    if (manager != nullptr && GetAudioObject() != nullptr)
    {
        SetExternalControllerParams(control, GetAudioObject()->GetName(), manager, M_NON_LINEAR_POSITION,
                                    M_NON_LINEAR_LINEAR_RANGE, cExternalControllerManagerBase::ABSOLUTE_CONTROL);
    }
    connect(control, &cUserControl::PositionChanged, this, &cUserControlNonLinearCCDriverQObject::PositionChanged);
}

float cUserControlNonLinearCCDriverQObject::CalculatePosition(UWORD index) const
{
    const int lowest = GetLinearRangeLower();
    const int highest = GetLinearRangeUpper();
    if (highest <= lowest)
    {
        return 0.0f;
    }
    return float(int(index) - lowest) / float(highest - lowest);
}

void cUserControlNonLinearCCDriverQObject::PositionChanged(float position)
{
    // InternalValueChanged sets the control with this same calculation, so the exact comparison
    // holds and a move it made marks nothing to send back.
    if (position != CalculatePosition(GetLinearValue()))
    {
        mSyncPending.store(true);
    }
}

void cUserControlNonLinearCCDriverQObject::SyncControl()
{
    // The flag is cleared before the position is read: a gesture that comes in between raises it
    // again and is taken by the next call.
    if (mUserControl == nullptr || !mSyncPending.exchange(false))
    {
        return;
    }
    const int lowest = GetLinearRangeLower();
    const int highest = GetLinearRangeUpper();
    // A position outside 0..1 (or NaN) must not wrap round to the far end of the table.
    const float position = mUserControl->GetPosition();
    const float limited = position > 0.0f ? (position < 1.0f ? position : 1.0f) : 0.0f;
    // Adding 0.5 rounds to the nearest index: with a range of 0..10, position 0.26 gives 3.1 and
    // so index 3.
    SyncLinearValue(UWORD(lowest + int(float(highest - lowest) * limited + 0.5f)));
}

void cUserControlNonLinearCCDriverQObject::InternalValueChanged()
{
    if (mUserControl != nullptr)
    {
        mUserControl->UpdateToPos(CalculatePosition(GetLinearValue()));
    }
    EmitInterpretedValue(GetNonLinearValue());
}
