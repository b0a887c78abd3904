/*
 * Gives the page base its out-of-line destructor, which does no work itself.
 */
#include "TouchScreen/Forms/Setup/Audio/IOPort/OptionCardFormBackendBase.h"

cOptionCardFormBackendBase::~cOptionCardFormBackendBase() = default;
