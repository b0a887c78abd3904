/*
 * Routes every setter of the link item through one helper, Store, which compares, writes and then
 * emits the signal the setter names. This is what ends the loops between item and page: a value
 * that comes back unchanged goes no further.
 */
#include "TouchScreen/Forms/Setup/Audio/IOPort/MADIMk2OptionCardLinkInfo.h"

namespace
{
// The signal is passed as a pointer to member, so one body serves all the fields. tValue is
// deduced from both the field and the value, which must therefore have exactly the same type.
template <class tValue, class tSignal>
void Store(cMADIMk2OptionCardLinkInfo* item, tValue& field, tValue value, tSignal signal)
{
    if (field != value)
    {
        // Written before the emit, because the pages' slots call the getter to learn the new value
        // and would otherwise read the old one.
        field = value;
        emit(item->*signal)();
    }
}
} // namespace

cMADIMk2OptionCardLinkInfo::~cMADIMk2OptionCardLinkInfo() = default;

void cMADIMk2OptionCardLinkInfo::SetChannelCount(int value)
{
    // The only int among the fields. On a new item, a count of 0 is silent and 56 emits once; a
    // second 56 is silent again.
    Store(this, mChannelCount, value, &cMADIMk2OptionCardLinkInfo::channelCountChanged);
}

void cMADIMk2OptionCardLinkInfo::SetSymbolError(bool value)
{
    Store(this, mSymbolError, value, &cMADIMk2OptionCardLinkInfo::symbolErrorChanged);
}

void cMADIMk2OptionCardLinkInfo::SetSignalOK(bool value)
{
    Store(this, mSignalOK, value, &cMADIMk2OptionCardLinkInfo::signalOKChanged);
}

void cMADIMk2OptionCardLinkInfo::SetClockOK(bool value)
{
    Store(this, mClockOK, value, &cMADIMk2OptionCardLinkInfo::clockOKChanged);
}

void cMADIMk2OptionCardLinkInfo::SetStreamLock(bool value)
{
    Store(this, mStreamLock, value, &cMADIMk2OptionCardLinkInfo::streamLockChanged);
}

void cMADIMk2OptionCardLinkInfo::SetStreamOK(bool value)
{
    Store(this, mStreamOK, value, &cMADIMk2OptionCardLinkInfo::streamOKChanged);
}

void cMADIMk2OptionCardLinkInfo::SetParityError(bool value)
{
    Store(this, mParityError, value, &cMADIMk2OptionCardLinkInfo::parityErrorChanged);
}

void cMADIMk2OptionCardLinkInfo::SetParityInverted(bool value)
{
    Store(this, mParityInverted, value, &cMADIMk2OptionCardLinkInfo::parityInvertedChanged);
}

void cMADIMk2OptionCardLinkInfo::SetParityStuckLow(bool value)
{
    Store(this, mParityStuckLow, value, &cMADIMk2OptionCardLinkInfo::parityStuckLowChanged);
}

void cMADIMk2OptionCardLinkInfo::SetParityStuckHigh(bool value)
{
    Store(this, mParityStuckHigh, value, &cMADIMk2OptionCardLinkInfo::parityStuckHighChanged);
}

void cMADIMk2OptionCardLinkInfo::SetValidInverted(bool value)
{
    Store(this, mValidInverted, value, &cMADIMk2OptionCardLinkInfo::validInvertedChanged);
}

void cMADIMk2OptionCardLinkInfo::SetActiveInverted(bool value)
{
    Store(this, mActiveInverted, value, &cMADIMk2OptionCardLinkInfo::activeInvertedChanged);
}

void cMADIMk2OptionCardLinkInfo::SetIgnoreParity(bool value)
{
    // Both QML and the page reach this setter. The signal it emits leads to the page's slot that
    // passes the choice on to the card.
    Store(this, mIgnoreParity, value, &cMADIMk2OptionCardLinkInfo::ignoreParityChanged);
}

void cMADIMk2OptionCardLinkInfo::SetIgnoreValid(bool value)
{
    Store(this, mIgnoreValid, value, &cMADIMk2OptionCardLinkInfo::ignoreValidChanged);
}

void cMADIMk2OptionCardLinkInfo::SetIgnoreActive(bool value)
{
    Store(this, mIgnoreActive, value, &cMADIMk2OptionCardLinkInfo::ignoreActiveChanged);
}

void cMADIMk2OptionCardLinkInfo::SetIgnoreSymbolErrors(bool value)
{
    Store(this, mIgnoreSymbolErrors, value, &cMADIMk2OptionCardLinkInfo::ignoreSymbolErrorsChanged);
}
