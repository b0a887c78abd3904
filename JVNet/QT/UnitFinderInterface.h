#pragma once

// What an outgoing connection asks to turn a unit name into an address: the
// units that discovery has found. The process's unit finder implements it and
// installs itself with SetInstance on the main thread once it runs, and with
// null before it is destroyed; connection threads call it while they resolve.
// With none installed, only dotted IPv4 addresses resolve.
#include <QHostAddress>
#include <QString>

#include <atomic>

class cUnitFinderInterface
{
public:
    virtual ~cUnitFinderInterface() = default;

    // Any thread. The IPv4 address of the found unit whose name is exactly
    // unitName; false, address untouched, when no such unit has been found.
    virtual bool FindUnitAddress(const QString& unitName, QHostAddress& address) = 0;

    // Null while no finder is installed.
    static cUnitFinderInterface* Instance() { return Pointer().load(std::memory_order_acquire); }
    static void SetInstance(cUnitFinderInterface* finder) { Pointer().store(finder, std::memory_order_release); }

private:
    static std::atomic<cUnitFinderInterface*>& Pointer()
    {
        static std::atomic<cUnitFinderInterface*> finder{nullptr};
        return finder;
    }
};
