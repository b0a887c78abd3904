#pragma once

// "Last Show Recalled Manager": remembers the name of the show recalled last
// for the show file managers. Its file and messages come with the show files;
// so far the object stands under its name. Created by the engine box under
// the message-poll lock and owned by it; syscall thread only; no lock.
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"

class cLastShowRecalledManager : public cNetObject
{
public:
    static constexpr const char* kName = "Last Show Recalled Manager";
    static constexpr UWORD kNumberOfParameters = 2;

    cLastShowRecalledManager();
    ~cLastShowRecalledManager() override;
};
