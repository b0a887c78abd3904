#pragma once

// Base of the switch drivers of the surface, widget and touch-screen layers:
// a derived driver reads and writes the real or virtual switch; this base
// owns the cSwitchObject that carries its state over the message system.
// Created, linked and deleted on the syscall thread or under the message-poll
// lock. A derived ReadSwitch that reads state written by another thread keeps
// that read safe.
#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Types.h"

class cSwitchObject;

class cSwitchBaseDriver : public cAudioDriver
{
public:
    // Without a name there is no switch object.
    explicit cSwitchBaseDriver(const char* name, bool tickScan = false);
    ~cSwitchBaseDriver() override;

    // The given object's parameter drives this switch's 0x1000.
    virtual void Link(const char* name, UWORD parameter, UBYTE remove, UBYTE sync, bool bothWays);
    // This switch's 0x1000 drives the given object's parameter.
    virtual void ReverseLink(const char* name, UWORD parameter, UBYTE remove, UBYTE sync, bool bothWays);
    virtual UBYTE ReadSwitch() = 0;
    virtual void WriteSwitch(UBYTE value) = 0;
    virtual void WriteSwitchDelta(SWORD delta) {}

    cSwitchObject* GetSwitchObject() const;
};
