#pragma once

// The unit side of an IP controller's display brightness: the net object
// "IP Controller Brightness Object" takes the mixer's three brightness words
// and hands them to its driver. The driver makes the object in its
// constructor (under the message-poll lock or on the syscall thread); the
// object's messages and the driver's calls arrive on the syscall thread.
// DestroyDriver may be called from any other thread: it takes the poll lock.
#include "JVNet/Core/NetObject.h"

#include <memory>

class cIPCtlrBrightnessDriverBase;

class cIPCtlrBrightnessNetObject : public cNetObject
{
public:
    static constexpr const char* kName = "IP Controller Brightness Object";

    cIPCtlrBrightnessNetObject(const char* name, cIPCtlrBrightnessDriverBase* driver);
    ~cIPCtlrBrightnessNetObject() override;

    // A record shorter than its three words is traced and dropped.
    void EntrypointMessage(cJVNetMessage& message) override;

private:
    cIPCtlrBrightnessDriverBase* mDriver;
};

class cIPCtlrBrightnessDriverBase
{
public:
    explicit cIPCtlrBrightnessDriverBase(const char* name);
    // Deletes the net object unless DestroyDriver already has.
    virtual ~cIPCtlrBrightnessDriverBase();

    cIPCtlrBrightnessDriverBase(const cIPCtlrBrightnessDriverBase&) = delete;
    cIPCtlrBrightnessDriverBase& operator=(const cIPCtlrBrightnessDriverBase&) = delete;

    virtual void SetBrightnessValue(UWORD first, UWORD second, UWORD third) = 0;

    // Deletes the net object under the message-poll lock and forgets it; called off the syscall thread.
    void DestroyDriver();

    cIPCtlrBrightnessNetObject* GetNetObject() const { return mNetObject.get(); }

private:
    std::unique_ptr<cIPCtlrBrightnessNetObject> mNetObject;
};
