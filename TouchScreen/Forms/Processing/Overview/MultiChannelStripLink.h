#pragma once

// What an overview strip remembers of one of its links: the object and parameter it was made
// with. Relink takes a remembered link away before it makes a new one, so that a driver holds at
// most one link whatever the configuration changes in between, and a removal takes away exactly
// what was made. Owned by one strip back end on the QML engine thread; no lock.
//
//   link.Relink(remove, object, parameter, [&](const char* o, UWORD p, bool r) { driver->Link(o, p, r); });
#include "JVNet/Core/Types.h"

#include <string>
#include <utility>

struct sMultiChannelStripLink
{
    bool mMade = false;
    std::string mObject;
    UWORD mParameter = 0;

    // Removes what is remembered; then, unless remove, makes the link to object and parameter when
    // both are given (a parameter of 0 or an empty object links nothing) and remembers it.
    // A link of several parameters passes any non-zero parameter and links them all in linkFn.
    template <class tLinkFn>
    void Relink(bool remove, const std::string& object, UWORD parameter, tLinkFn&& linkFn)
    {
        if (mMade)
        {
            std::forward<tLinkFn>(linkFn)(mObject.c_str(), mParameter, true);
            Forget();
        }
        if (!remove && !object.empty() && parameter != 0)
        {
            std::forward<tLinkFn>(linkFn)(object.c_str(), parameter, false);
            mMade = true;
            mObject = object;
            mParameter = parameter;
        }
    }
    void Forget()
    {
        mMade = false;
        mObject.clear();
        mParameter = 0;
    }
};
