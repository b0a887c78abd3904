/*
 * Holds the link logic that the digital output list boxes share, remembering the last name and
 * parameter so that a later removal matches what was made. Link replaces one socket's link with
 * another's; Unlink leaves the name in place, so it can be repeated.
 */
#include "TouchScreen/Forms/IO/DigitalOutputListBoxLink.h"

#include "Common/TouchScreen/UIManagers/Socket.h"
#include "QtGUIComponents/Drivers/QtListBoxBackend.h"

#include <cstdio>

namespace
{
constexpr UBYTE kMake = 0;
constexpr UBYTE kRemove = 255;
} // namespace

void cDigitalOutputListBoxLink::Link(cQtListBoxBackendBase& box, const cSocket* socket)
{
    if (mLinked)
    {
        box.Link(mName, mParameter, kRemove, 1);
        mLinked = false;
    }
    // The buffer has 129 bytes, so at most 128 characters and the terminator fit; a longer name is
    // cut. The old link must be gone by now, since this overwrites its name.
    std::snprintf(mName, sizeof(mName), "%.*s", kNameLength, socket != nullptr ? socket->GetDigitalOutputName() : "");
    if (socket == nullptr)
    {
        mParameter = 0;
        return;
    }
    mParameter = mParameterKind == SAMPLE_RATE ? socket->GetDigitalOutputSampleRateParameter()
                                               : socket->GetDigitalOutputModeParameter();
    if (mName[0] != '\0')
    {
        box.Link(mName, mParameter, kMake, 1);
        mLinked = true;
    }
}

void cDigitalOutputListBoxLink::Unlink(cQtListBoxBackendBase& box)
{
    // No object has the empty name; a removal for it would only be refused.
    if (mName[0] != '\0')
    {
        box.Link(mName, mParameter, kRemove, 1);
    }
    mLinked = false;
}
