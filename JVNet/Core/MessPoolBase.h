#pragma once

class cJVNetMessage;

// What every message pool takes back. The pools have no lock of their own:
// the registry router takes from and returns to them under its queue lock.
class cJVNetMessPoolBase
{
public:
    virtual ~cJVNetMessPoolBase() = default;

    virtual void ReturnJVNetMessage(cJVNetMessage* message) = 0;
};
