#pragma once

// The talkback page's settings back end, so far only what the shared tables
// name: the choices of what feeds the console's talkback input, declared to
// the meta-object system so that they travel in properties and signals. The
// page itself (drivers, socket, preamp) comes with the talkback forms.
#include <QObject>

class cTalkbackSettingsBackend : public QObject
{
    Q_OBJECT
public:
    // Also the rows of the page's source list, in this order.
    enum eSourceSelection : int
    {
        UNASSIGN_SELECTION = 0,
        LOCAL_INPUT_SOCKET_SELECTION = 1,
        USB_SELECTION = 2,
        PZ_SELECTION = 3,
        IO_PORT_1_SELECTION = 4,
        IO_PORT_2_SELECTION = 5,
        RACK_FX_SELECTION = 6,
    };
    Q_ENUM(eSourceSelection)

    explicit cTalkbackSettingsBackend(QObject* parent = nullptr) : QObject(parent) {}
};
