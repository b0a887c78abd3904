#pragma once

// The kinds of send a routing cell shows, as QML names them: the kind of the
// page (or strip) the cell stands beside. Plain constants; any thread.
#include <QMetaType>
#include <QObject>

class cRoutingType
{
    Q_GADGET
public:
    enum eRoutingType
    {
        None = 0,
        Input = 1,
        Group = 2,
        Main = 3,
        Mix = 4,
        Matrix = 5,
        DCA = 6,
        Monitor = 7,
    };
    Q_ENUM(eRoutingType)
};
Q_DECLARE_METATYPE(cRoutingType::eRoutingType)
