/*
 * Holds a position and a table value and translates between them: EntryAt goes from position to
 * value, the lookup's GetIndex from value to position, both limited to the table's range. The two
 * SetAndFlush operations do a whole translation and return the limited result. The smaller
 * operations do half of it, storing one side or deriving the other, so the two may disagree until
 * the matching flush has run.
 */
#include "QtGUIComponents/Drivers/NonLinearContCntrDriver.h"

#include "QtGUIComponents/Drivers/NonLinearContCntrNetObject.h"

#include "JVNet/Core/NonLinearLookup.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"

#include <algorithm>

namespace
{
// A driver made without a table still answers: one entry of 0.
constexpr UWORD kNoTableEntry = 0;
// Drivers keep this object's address in mLookup, so it has to outlive them; do not make it a
// local.
const cNonLinearLookup kNoTable(&kNoTableEntry, 0);
} // namespace

// The other initialisers read the table through mLookup, which works because the header declares
// mLookup before them. The value starts at entry 0 to match the starting position 0.
cNonLinearContCntrDriver::cNonLinearContCntrDriver(const char* name, const cNonLinearLookup* lookup)
    : mLookup(lookup != nullptr ? lookup : &kNoTable),
      mNonLinearValue(mLookup->GetEntry(0)),
      mLinearRangeUpper(mLookup->GetLastIndex())
{
    if (lookup == nullptr)
    {
        DEBUG_ERR_TRACE("Non-linear driver \"%s\" made without a lookup table", name != nullptr ? name : "");
    }
    // Without a name there is no net object: translation still works, but Link and ReverseLink are
    // refused.
    if (name != nullptr && name[0] != '\0')
    {
        mAudioObject = new cNonLinearContCntrNetObject(name, this, cNonLinearContCntrNetObject::kNumberOfParameters);
    }
}

cNonLinearContCntrDriver::~cNonLinearContCntrDriver()
{
    if (mAudioObject == nullptr)
    {
        return;
    }
    // The syscall thread may be ticking or delivering to the object right now.
    cSyscallMessagesPollLocker pollLock;
    DestroyAudioObject();
}

cNonLinearContCntrNetObject* cNonLinearContCntrDriver::GetNetObject() const
{
    // The unchecked cast relies on mAudioObject holding only what the constructor put there.
    return static_cast<cNonLinearContCntrNetObject*>(mAudioObject);
}

void cNonLinearContCntrDriver::Link(const char* name, UWORD parameter, UBYTE remove, bool twoWay)
{
    if (mAudioObject == nullptr)
    {
        DEBUG_ERR_TRACE("Link to \"%s\" refused: no controller object", name != nullptr ? name : "");
        return;
    }
    QueueLinkCommand(name, parameter, mAudioObject->GetName(), M_NON_LINEAR_VALUE, remove != 0, true, twoWay);
}

void cNonLinearContCntrDriver::ReverseLink(const char* name, UWORD parameter, UBYTE remove, bool twoWay)
{
    if (mAudioObject == nullptr)
    {
        DEBUG_ERR_TRACE("Reverse link to \"%s\" refused: no controller object", name != nullptr ? name : "");
        return;
    }
    QueueLinkCommand(mAudioObject->GetName(), M_NON_LINEAR_VALUE, name, parameter, remove != 0, true, twoWay);
}

UWORD cNonLinearContCntrDriver::GetControllerRangeLower() const
{
    return mLookup->GetEntry(0);
}

UWORD cNonLinearContCntrDriver::GetControllerRangeUpper() const
{
    return mLookup->GetEntry(UBYTE(mLinearRangeUpper));
}

UWORD cNonLinearContCntrDriver::LimitValue(UWORD value) const
{
    // std::clamp is undefined when its lower bound exceeds the upper one; the max keeps the bounds
    // in order even for a table whose last entry is below its first.
    return std::clamp(value, GetControllerRangeLower(), std::max(GetControllerRangeLower(), GetControllerRangeUpper()));
}

UWORD cNonLinearContCntrDriver::EntryAt(UWORD position) const
{
    // Limiting comes before the cast to a byte: with a last index of 200, position 300 becomes
    // 200, where the bare cast would give 44.
    return LimitValue(mLookup->GetEntry(UBYTE(RangeLimitLinearValue(position))));
}

UWORD cNonLinearContCntrDriver::RangeLimitLinearValue(UWORD position) const
{
    return std::clamp(position, mLinearRangeLower, mLinearRangeUpper);
}

void cNonLinearContCntrDriver::SetLinearValue(UWORD position)
{
    const UWORD limited = RangeLimitLinearValue(position);
    // Stores the position alone; the value follows only with FlushLinearValueTodBValue.
    if (limited != GetLinearValue())
    {
        mLinearValue.store(limited, std::memory_order_relaxed);
        InternalValueChanged();
    }
}

void cNonLinearContCntrDriver::FlushLinearValueTodBValue(UWORD position)
{
    // Works from the position passed in, not the stored one, and does not call
    // InternalValueChanged.
    mNonLinearValue.store(EntryAt(position), std::memory_order_relaxed);
}

void cNonLinearContCntrDriver::WritedBControllerValue(UWORD value)
{
    mNonLinearValue.store(LimitValue(value), std::memory_order_relaxed);
}

void cNonLinearContCntrDriver::FlushdBValueToLinearValue()
{
    // Starts from the value WritedBControllerValue stored, so that call has to come first.
    mLinearValue.store(RangeLimitLinearValue(mLookup->GetIndex(GetNonLinearValue())), std::memory_order_relaxed);
    InternalValueChanged();
}

UWORD cNonLinearContCntrDriver::SetAndFlushLinearValueToNonLinearValue(UWORD position)
{
    const UWORD limited = RangeLimitLinearValue(position);
    // Only positions are compared. If a value of 130 between entries 100 and 200 was placed at
    // position 4, sending position 4 again leaves 130 in place instead of pulling it to the entry.
    if (limited == GetLinearValue())
    {
        return limited;
    }
    // Both sides are stored before InternalValueChanged, so an override finds a matching pair.
    // Relaxed stores order nothing between threads: a GUI reader may briefly see one new and one
    // old.
    mNonLinearValue.store(EntryAt(limited), std::memory_order_relaxed);
    mLinearValue.store(limited, std::memory_order_relaxed);
    InternalValueChanged();
    return limited;
}

UWORD cNonLinearContCntrDriver::SetAndFlushNonLinearValueToLinearValue(UWORD value)
{
    // The value is limited to the range but not moved to a table entry; only the position is
    // rounded to an index.
    WritedBControllerValue(value);
    const UWORD index = RangeLimitLinearValue(mLookup->GetIndex(GetNonLinearValue()));
    if (index != GetLinearValue())
    {
        mLinearValue.store(index, std::memory_order_relaxed);
    }
    // Also when the position stays: the control and its text follow the value.
    InternalValueChanged();
    return GetNonLinearValue();
}
