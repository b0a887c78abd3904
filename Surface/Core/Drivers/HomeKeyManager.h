#pragma once

// "Home Key Manager": a press of the surface's home key selects the first
// encoder function, through a link to the encoder-function radio switch
// manager. The surface makes and owns it under the message-poll lock;
// messages arrive on the syscall thread.
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"

class cHomeKeyManager : public cNetObject
{
public:
    static constexpr const char* kName = "Home Key Manager";
    static constexpr UWORD kNumberOfParameters = 2;
    static constexpr UWORD M_HOME_KEY = 0x1000;
    static constexpr UWORD M_ENCODER_FUNCTION = 0x1001;

    cHomeKeyManager();
    ~cHomeKeyManager() override;

    void CreateAssignments();
    void EntrypointMessage(cJVNetMessage& message) override;
    void HomeKeyPressed();
};
