#pragma once

// For tests with no unit on the network: a unit finder that knows no name,
// so whatever looks a unit up by name finds none and goes on waiting.
#include "JVNet/QT/UnitFinderInterface.h"

#include <QHostAddress>
#include <QString>

class cNoUnitFinder : public cUnitFinderInterface
{
public:
    bool FindUnitAddress(const QString&, QHostAddress&) override { return false; }
};
