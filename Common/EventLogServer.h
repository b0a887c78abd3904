#pragma once

// The net object "Event Log Server" through which event-log clients, here or
// on other units, reach this unit's event log. The application base creates
// and deletes it on the GUI thread under the message-poll lock; messages and
// ticks reach it on the syscall thread. This first shape answers to its name,
// keeps its eleven parameters' inform lists and links clients; the events,
// the prior-event list and the archives come with the event logger.
#include "JVNet/Core/Message.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"

#include <QObject>

class cEventLogServer : public QObject, public cNetObject
{
    Q_OBJECT
public:
    static constexpr UWORD kNumberOfParameters = 11;

    enum eMethod : UWORD
    {
        NEW_EVENT = 0x1000,
        PRIOR_EVENT_LIST = 0x1001,
        LOGS_CLEARED = 0x1003,
        REQUEST_PRIOR_EVENTS = 0x1004,
        REMOVE_ALL_LOGS = 0x1005,
        COPY_LOGS = 0x1006,
        LOGS_COPIED = 0x1007,
    };

    explicit cEventLogServer(const char* name);
    // Unregisters, which tells the subscribers.
    ~cEventLogServer() override;

    void ActionTick() override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD subscriberMethod, UWORD ownMethod) override;

    // Any thread. Queues, with the system builder, the links between this server and the client
    // event-log object at clientPath; none of them asks for the current value.
    void LinkToClient(const char* clientPath);
};
