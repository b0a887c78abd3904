#pragma once

// "Stagebox Port B Plus Socket Type, %02d": for each of a port-B slot's 128
// inputs, the kind of input socket behind it (parameter c for input c), so
// that patching, the surface and the touch screen offer the right controls.
// The cards and expander drivers set the types; a parameter message sets one
// too and is passed on. Created by the audio core under the
// message-poll lock, before the port-B manager and drivers that keep it, and
// owned by it; syscall thread only; no lock.
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"

#include <array>

// 32 bits wide where it is kept.
enum eInputSocketType : SLONG
{
    INPUT_SOCKET_NO_REMOTE_PREAMP = 0,
    INPUT_SOCKET_DIGITAL_INPUT = 1,
    INPUT_SOCKET_REMOTE_PREAMP = 2,
    INPUT_SOCKET_DELUXE_MIC_PREAMP = 3,
};

class cPortBSocketType : public cNetObject
{
public:
    static constexpr const char* kNameFormat = "Stagebox Port B Plus Socket Type, %02d";
    static constexpr UWORD kNumberOfInputs = 128;
    static constexpr UWORD kNumberOfParameters = kNumberOfInputs;

    explicit cPortBSocketType(const char* name);
    ~cPortBSocketType() override;

    // INPUT_SOCKET_NO_REMOTE_PREAMP for an input beyond 127.
    eInputSocketType GetInputSocketType(UBYTE input) const;
    // Stores and tells a changed type; a channel beyond 127 is traced and ignored.
    void SetInputSocketType(UBYTE channel, eInputSocketType type);

    void EntrypointMessage(cJVNetMessage& message) override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

protected:
    // Around every store of a type; nothing here (the surface's subclass listens).
    virtual void InputSocketTypeChanging(UBYTE) {}
    virtual void InputSocketTypeChanged(UBYTE) {}

private:
    std::array<eInputSocketType, kNumberOfInputs> mSocketTypes;
};
