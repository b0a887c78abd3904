/*
 * Shares one rotary among several child controllers. A child's read comes back to
 * ReadControllerValue here, which adds the rotary's movement only to the selected child, and only
 * while that child is enabled. The selection arrives as a message, over a link that the
 * constructor queues.
 */
#include "JVNet/Core/MultiContinuousControllerDriverBase.h"

#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/MultiCCDriverChild.h"
#include "JVNet/Core/Trace.h"

// Both arrays start zeroed, so GetChild can give null for an index within the count, and the
// rotary moves no child until SetEnabled allows it.
cMultiContinuousControllerDriverBase::cMultiContinuousControllerDriverBase(const char* name,
                                                                           UBYTE numberOfChildren,
                                                                           const char* selectorName)
    : cNetObject(name, kNumberOfParameters),
      mNumberOfChildren(numberOfChildren),
      mChildren(new cMultiCCDriverChild*[numberOfChildren]()),
      mEnabled(new UBYTE[numberOfChildren]())
{
    CreateAssignments(selectorName);
}

cMultiContinuousControllerDriverBase::~cMultiContinuousControllerDriverBase()
{
    Unregister();
    // The count is at most 255, so the UBYTE index reaches it without wrapping.
    for (UBYTE index = 0; index < mNumberOfChildren; ++index)
    {
        delete mChildren[index];
        mChildren[index] = nullptr;
    }
}

void cMultiContinuousControllerDriverBase::CreateAssignments(const char* selectorName)
{
    // Both ends name the method that EntrypointMessage takes as the selection.
    cAudioDriver::QueueLinkCommand(selectorName, M_MULTI_CC_SELECTED_INDEX, GetName(), M_MULTI_CC_SELECTED_INDEX,
                                   false, true, false);
}

cMultiCCDriverChild* cMultiContinuousControllerDriverBase::GetChild(UBYTE index) const
{
    return index < mNumberOfChildren ? mChildren[index] : nullptr;
}

void cMultiContinuousControllerDriverBase::SetRange(UBYTE index, UWORD minimum, UWORD maximum, bool levelType)
{
    if (cMultiCCDriverChild* child = GetChild(index))
    {
        child->WriteControllerRange(minimum, maximum, levelType);
    }
}

void cMultiContinuousControllerDriverBase::SetEnabled(UBYTE index, bool enabled)
{
    if (index >= mNumberOfChildren)
    {
        DEBUG_ERR_TRACE("\"%s\": child %d enabled, but there are only %d", GetName(), index, mNumberOfChildren);
        return;
    }
    mEnabled[index] = enabled ? 1 : 0;
}

UWORD cMultiContinuousControllerDriverBase::ReadControllerValue(UBYTE index)
{
    cMultiCCDriverChild* child = GetChild(index);
    if (child == nullptr)
    {
        DEBUG_ERR_TRACE("\"%s\": no child %d of %d to read", GetName(), index, mNumberOfChildren);
        return 0;
    }
    if (index == mSelectedIndex)
    {
        // The rotary is read before the enabled test, so it is read for a disabled child too,
        // though the value then stays put.
        const SBYTE delta = ReadRotaryDelta();
        if (delta != 0 && mEnabled[index] != 0)
        {
            // The sum is formed in int so that it cannot wrap at 16 bits before the clamp: value
            // 100, delta -3 and factor 256 give -668.
            child->mValue = child->ClampValue(int(child->mValue) + int(delta) * int(child->mScaleFactor));
        }
    }
    // mValue stays unencoded; only the returned copy is encoded, so the next delta adds to the
    // plain value.
    return child->EncodeLevelTypeValue(child->mValue);
}

void cMultiContinuousControllerDriverBase::EntrypointMessage(cJVNetMessage& message)
{
    if (message.mMethod != M_MULTI_CC_SELECTED_INDEX)
    {
        cNetObject::EntrypointMessage(message);
        return;
    }
    if (!cAudioDriver::HasPayload(message, 1, GetName()))
    {
        return;
    }
    // Stored without a range check: an index past the last child selects none, since
    // ReadControllerValue refuses such an index before comparing it.
    mSelectedIndex = message.GetDataBufferUBYTE(0);
}
