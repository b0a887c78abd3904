#pragma once

// The base of the status nodes that engine net objects feed (the console, an
// I/O port): the node is also a net object under its own name, which the
// system builder links to the engine objects that report what it shows. The
// entry point runs on the syscall thread, checks each payload, stores
// nothing and posts every effect to the node on the GUI thread as a queued
// invocation; everything else runs on the GUI thread. Made by the status back
// end under the message-poll lock; DestroyDrivers (which takes that lock)
// unregisters it before the back end goes.
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"
#include "TouchScreen/Forms/Setup/Status/SystemNode.h"

class cJVNetMessage;

class cNonKQSystemNode : public cSystemNode, public cNetObject
{
    Q_OBJECT
public:
    cNonKQSystemNode(QString name, QString subtitle, const char* netObjectName, QObject* parent);
    ~cNonKQSystemNode() override;

    // The node's shown name; the registered one is the net object's.
    using cSystemNode::GetName;
    const char* GetNetObjectName() const { return cNetObject::GetName(); }

    // The "Internal Error" row, opening the given screen, until clearError.
    void AddErrorNotification(cScreen::eScreenState screenState);
    cStatus* GetErrorStatus() const { return mErrorStatus; }
    cStatus* GetStatusSlot(int slot) const { return slot == 0 ? mStatus1 : slot == 1 ? mStatus2 : nullptr; }

    // Unregisters this node's net object and those of the nodes of this kind below it.
    void DestroyDrivers();

    // False, traced, when the message is shorter than needed. Syscall thread.
    bool HasPayload(const cJVNetMessage& message, UWORD length) const;

public slots:
    void clearError();

protected:
    // Queues one link from "<engine prefix><source>" to this node with the builder: the value at
    // once, one way; undone when remove. GUI thread.
    bool QueueStatusLink(const char* source, UWORD sourceParameter, UWORD ownParameter, bool remove);

    cStatus* mStatus1 = nullptr;
    cStatus* mStatus2 = nullptr;

private:
    cStatus* const mErrorStatus;
};
