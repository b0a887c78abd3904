#pragma once

// What an outgoing connection asks to turn a unit name into an address: the
// units that discovery has found. The process's unit finder implements it and
// installs itself with SetInstance on the main thread once it runs; connection
// threads call it through a cUse while they resolve. With none installed, only
// dotted IPv4 addresses resolve.
//
// Shutdown: the finder calls SetInstance(nullptr) before it is destroyed
// (cMultiUnitFinder does so first thing in its destructor); that returns only
// once no connection thread is still inside FindUnitAddress, so the finder may
// go while connections are still being made. The caller must not hold a lock
// that FindUnitAddress takes.
#include "JVNet/Core/GuardedInstance.h"

#include <QHostAddress>
#include <QString>

class cUnitFinderInterface
{
public:
    virtual ~cUnitFinderInterface() = default;

    // Any thread. The IPv4 address of the found unit whose name is exactly
    // unitName; false, address untouched, when no such unit has been found.
    virtual bool FindUnitAddress(const QString& unitName, QHostAddress& address) = 0;

    // The installed finder, kept alive until the use ends; null while none.
    class cUse : public cGuardedInstance<cUnitFinderInterface>::cUse
    {
    public:
        cUse() : cGuardedInstance<cUnitFinderInterface>::cUse(Guard()) {}
    };

    // The installed finder, null while none; only to compare against. Calling
    // into it from another thread needs a cUse.
    static cUnitFinderInterface* Instance() { return Guard().Current(); }
    // Returns once no other thread is still inside the finder it replaced.
    static void SetInstance(cUnitFinderInterface* finder) { Guard().Set(finder); }

private:
    static cGuardedInstance<cUnitFinderInterface>& Guard()
    {
        static cGuardedInstance<cUnitFinderInterface> guard;
        return guard;
    }
};
