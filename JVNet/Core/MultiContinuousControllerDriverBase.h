#pragma once

// One physical rotary acting as several continuous controllers, of which a
// selector object picks one at a time: the children are ordinary controller
// drivers whose values only the selected, enabled child changes, by the
// rotary's movement times its scale factor. A derived class reads the rotary
// and creates the children into mChildren; this base owns and deletes them.
// Syscall thread only; created and deleted under the message-poll lock.
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"

#include <memory>

class cMultiCCDriverChild;

class cMultiContinuousControllerDriverBase : public cNetObject
{
public:
    static constexpr UWORD kNumberOfParameters = 1;
    // The selector's 0x1000 carries the selected index in its first byte.
    static constexpr UWORD M_MULTI_CC_SELECTED_INDEX = 0x1000;

    cMultiContinuousControllerDriverBase(const char* name, UBYTE numberOfChildren, const char* selectorName);
    ~cMultiContinuousControllerDriverBase() override;

    void EntrypointMessage(cJVNetMessage& message) override;
    // The rotary's movement since the last call.
    virtual SBYTE ReadRotaryDelta() = 0;

    // Links the selector's 0x1000 to this object's, with sync.
    void CreateAssignments(const char* selectorName);
    void SetRange(UBYTE index, UWORD minimum, UWORD maximum, bool levelType);
    void SetEnabled(UBYTE index, bool enabled);
    // The child's value, level-type encoded; the selected child takes the rotary's movement first.
    UWORD ReadControllerValue(UBYTE index);

    UBYTE GetNumberOfChildren() const { return mNumberOfChildren; }
    UBYTE GetSelectedIndex() const { return mSelectedIndex; }
    cMultiCCDriverChild* GetChild(UBYTE index) const;

protected:
    const UBYTE mNumberOfChildren;
    std::unique_ptr<cMultiCCDriverChild*[]> mChildren;
    UBYTE mSelectedIndex = 0;
    std::unique_ptr<UBYTE[]> mEnabled;
};
