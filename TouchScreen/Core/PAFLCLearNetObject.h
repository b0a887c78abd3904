#pragma once

// The west panel's PAFL clear key on the network: a one-parameter net object
// linked one way to the screen's channel selector, whose PAFL-clear control
// (0x10DF) hears a 1 whenever the key is pressed. Made, linked, unregistered
// and deleted by its west back end on the GUI thread, made and deleted under
// the message-poll lock; the send and DestroyDriver take the lock themselves.
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"

class cPAFLCLearNetObject : public cNetObject
{
public:
    static constexpr const char* kName = "West PAFL Clear Driver";
    static constexpr UWORD kClearMethod = 0x1000;
    static constexpr UWORD kSelectorClearParameter = 0x10DF;

    explicit cPAFLCLearNetObject(const char* name);
    ~cPAFLCLearNetObject() override;

    // Queues the link to (or, with remove, from) the selector of that name on the stage box.
    bool Link(const char* name, bool remove);
    void clearPAFL();
    void DestroyDriver();
};
