#pragma once

// "Stagebox Port B Plus Socket Type, %02d": for each of a port-B slot's 128
// inputs, the kind of input socket behind it (parameter c for input c), so
// that patching, the surface and the touch screen offer the right controls.
// So far every input reads as having no remote preamp; setting and answering
// the types come with the port-B cards. Created by the audio core under the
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

private:
    std::array<eInputSocketType, kNumberOfInputs> mSocketTypes;
};
