#pragma once

// Maps a control position (0.0 to 1.0) onto one of a few discrete states: the
// second base of the multi-state switch and of the tap-note image set. The
// values are written on the GUI thread when the map is built and when a panel
// binds its control; after that they only are read, from the GUI thread and
// from the message thread when a driver moves the control, so no lock. The map
// owns its values and is not copied.
#include "JVFXSystem/CPPHostCode/Common/JVFXTypes.h"
#include "JVNet/Core/Types.h"

#include <memory>

struct sZezovuParameterType;

class cStateMapable
{
public:
    // At most 255 states: indexes are UBYTEs. The defaults are evenly spaced from 0.0 to 1.0.
    explicit cStateMapable(UWORD numberOfStates);
    virtual ~cStateMapable();
    cStateMapable(const cStateMapable&) = delete;
    cStateMapable& operator=(const cStateMapable&) = delete;

    UWORD GetNumberOfStates() const { return mNumberOfStates; }
    float GetStateValue(UBYTE state) const { return state < mNumberOfStates ? mStateValues[state] : 0.0f; }
    // Copies number-of-states values in index order; the array is trusted, and not sorted.
    void SetStateMap(const float* values);
    // The state whose value the position reaches: an exact match, else the state below it.
    UBYTE GetCurrentIndex(float position) const;
    // State k stands for the parameter value minimum + 16 * k of the range. A format other than 4
    // is traced and computed the same way.
    void SetStateMapForLinearOffsetParam(eJVFXParameterFormat format, UWORD minimum, UWORD maximum,
                                         UWORD parameterType);
    void SetStateMapForLinearOffsetParam(const sJVFXParameterType& type);
    void SetStateMapForLinearOffsetParam(const sZezovuParameterType& type);

private:
    const UWORD mNumberOfStates;
    std::unique_ptr<float[]> mStateValues;
};
