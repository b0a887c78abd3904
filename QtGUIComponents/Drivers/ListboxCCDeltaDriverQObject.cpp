/*
 * Maps the list box's position to a 16-bit value and back, and turns rotary deltas into writes of
 * such values. WriteControllerDelta picks a branch by item count: short lists collect counts in
 * mDeltaRemainder until they make up an item, long lists scale the move with the size of the
 * delta. Both end in ApplyRawModifierInt, which reads the current value, shifts it and writes it
 * back. The position itself is kept only by the list box, so each step starts from wherever the
 * list stands.
 */
#include "QtGUIComponents/Drivers/ListboxCCDeltaDriverQObject.h"

#include "QtGUIComponents/Drivers/DeltaControlBinding.h"
#include "QtGUIComponents/Widgets/ListboxWidget.h"

#include "JVNet/Core/ContinuousController.h"
#include "JVNet/Core/Convert.h"

#include <algorithm>
#include <cstdlib>

namespace
{
constexpr UWORD kControllerDeltaParameter = 0x1004;
constexpr UWORD kTop = 0xFFFF;

// The least share of a long list that a fast turn moves, by counts per call.
double LeastFraction(int counts)
{
    static constexpr double kFractions[] = {0.0001, 0.00033, 0.001, 0.0033, 0.01, 0.02, 0.04, 0.04, 0.06, 0.06};
    if (counts <= 12)
    {
        // The table covers 3 to 12 counts, 3 at index 0 and 12 at index 9. Fewer than 3 would
        // index before the array, so LargeRangeSteps answers those itself.
        return kFractions[counts - 3];
    }
    // The differences wrap as bytes, as the encoders have always had them.
    double fraction = 0.06 + double(UBYTE(counts - 12)) * 0.007;
    if (counts >= 27)
    {
        // From 27 counts on both slopes add up: 27 gives 0.06 + 15 * 0.007 + 1 * 0.01 = 0.175 of
        // the list.
        fraction += double(UBYTE(counts - 26)) * 0.01;
    }
    return fraction;
}
} // namespace

cListboxCCDeltaDriverQObject::cListboxCCDeltaDriverQObject(cListboxWidget* list, const char* name,
                                                           cExternalControllerManagerBase* manager)
    : QObject(list), cContinuousControllerWithDeltaDriver(name, 0, kTop, false, true), mListbox(list),
      mManager(manager)
{
    // Without a list no signal is connected, and the read and write methods each test mListbox for
    // null.
    if (list == nullptr)
    {
        return;
    }
    list->setObjectName(QString::fromUtf8(name != nullptr ? name : ""));
    connect(list, &cUserControl::ToggleConnection, this, &cListboxCCDeltaDriverQObject::ToggleConnection);
    connect(list, &cUserControl::ConnectionRequested, this, &cListboxCCDeltaDriverQObject::ConnectionRequested);
    connect(list, &cUserControl::DisconnectionRequested, this, &cListboxCCDeltaDriverQObject::DisconnectionRequested);
}

UBYTE cListboxCCDeltaDriverQObject::ReadControllerTouched()
{
    return BoolToUBYTE(mListbox != nullptr && mListbox->IsDragging());
}

UWORD cListboxCCDeltaDriverQObject::ReadControllerValue()
{
    const float position = mListbox != nullptr ? mListbox->GetPosition() : 0.0f;
    // Adding 0.5 before the cut rounds to the nearest value: position 0.5 over a range of 65535
    // gives 32768.
    const int value = int(GetMinimum()) + int(UWORD(position * float(GetRange()) + 0.5f));
    return EncodeLevelTypeValue(ClampValue(value));
}

void cListboxCCDeltaDriverQObject::WriteControllerValue(UWORD value)
{
    if (mListbox != nullptr)
    {
        mListbox->UpdateToPos(GetFloatForUWORD(DecodeLevelTypeValue(value)));
    }
}

void cListboxCCDeltaDriverQObject::WriteControllerDelta(SWORD delta)
{
    const ULONG count = mListbox != nullptr ? mListbox->GetItemCount() : 0;
    // With fewer than two items there is nothing to step to, and the divisions by count further on
    // never see zero.
    if (count < 2)
    {
        return;
    }
    if (count >= mLargeRangeThreshold)
    {
        ApplyDeltaForLargeRange(count, delta);
        return;
    }
    ApplyDeltaForSmallRange(count, delta);
}

void cListboxCCDeltaDriverQObject::ApplyDeltaForSmallRange(ULONG count, SWORD delta)
{
    // Counts needed per item, fewer as the list grows: 13 items or fewer take the cap of 10, 20
    // items take 136 / 20 = 6, 100 items take 1.
    const int units = std::min(int(mLargeRangeThreshold / count), int(mMaxCountsPerStep));
    if (units <= 0)
    {
        return;
    }
    const int remainder = int(SWORD(mDeltaRemainder + delta));
    if (remainder >= units)
    {
        // The delta passes on only its direction; the distance is in the steps. At 6 counts per
        // item, two deltas of 4 give 4, which is kept, then 8, which moves one item and leaves 2.
        ApplyRawModifierInt(delta, ULONG(remainder / units), count);
        mDeltaRemainder = SWORD(remainder % units);
    }
    else if (remainder <= -units)
    {
        // Divides the magnitude and puts the sign back, so turning down mirrors turning up: -8 at
        // 6 counts per item moves one item and leaves -2.
        ApplyRawModifierInt(delta, ULONG(-remainder / units), count);
        mDeltaRemainder = SWORD(-(-remainder % units));
    }
    else
    {
        mDeltaRemainder = SWORD(remainder);
    }
}

ULONG cListboxCCDeltaDriverQObject::LargeRangeSteps(ULONG count, SWORD delta)
{
    const int counts = std::abs(int(delta));
    // One or two counts move exactly that many items, so slow turning stays precise on a list of
    // any length.
    if (counts <= 2)
    {
        return ULONG(counts);
    }
    // The signed share: a decrease moves by the least fraction alone.
    const double fraction = std::max(double(delta) / double(count), LeastFraction(counts));
    // In a list of 1000, 12 counts up take max(0.012, 0.06) and move 60 items, while 3 counts down
    // round to 0 steps, which ApplyRawModifierInt raises to 1.
    return ULONG(std::abs(int(fraction * double(count) + 0.5)));
}

void cListboxCCDeltaDriverQObject::ApplyDeltaForLargeRange(ULONG count, SWORD delta)
{
    ApplyRawModifierInt(delta, LargeRangeSteps(count, delta), count);
}

void cListboxCCDeltaDriverQObject::ApplyRawModifierInt(SWORD delta, ULONG steps, ULONG count)
{
    if (count == 0)
    {
        return;
    }
    const int value = ReadControllerValue();
    // One item's share of the 16-bit range, rounded down: 200 items give 327, so 3 steps add 981.
    // Above 65535 items the share is 0 and the single-unit writes below do the moving.
    const int increment = int(kTop / count) * int(steps == 0 ? 1 : steps);
    if (delta >= 0)
    {
        WriteControllerValue(UWORD(std::min(value + increment, int(kTop))));
        // If the list reads back the old value, the step was lost in rounding, and one unit more
        // is tried. The test against kTop keeps value + 1 from wrapping to 0.
        if (value != kTop && ReadControllerValue() == value)
        {
            WriteControllerValue(UWORD(value + 1));
        }
        return;
    }
    WriteControllerValue(UWORD(std::max(value - increment, 0)));
    if (value != 0 && ReadControllerValue() == value)
    {
        WriteControllerValue(UWORD(value - 1));
    }
}

void cListboxCCDeltaDriverQObject::ToggleConnection()
{
    nDeltaControlBinding::Toggle(mManager, mListbox, GetController(), kControllerDeltaParameter);
}

void cListboxCCDeltaDriverQObject::ConnectionRequested()
{
    nDeltaControlBinding::Connect(mManager, mListbox, GetController(), kControllerDeltaParameter);
}

void cListboxCCDeltaDriverQObject::DisconnectionRequested()
{
    nDeltaControlBinding::Disconnect(mManager, mListbox);
}
