#pragma once

// "User Profile Manager": the unit's ten user profiles (parameter n for user
// n), who may log in to the touch screen and with which rights. The profile
// files and messages come with the user pages; so far the object stands
// under its name for the links and the custom-controller server that need it.
// Created by the engine box under the message-poll lock and owned by it;
// syscall thread only; no lock.
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"

class cUserProfileManager : public cNetObject
{
public:
    static constexpr const char* kName = "User Profile Manager";
    static constexpr UWORD kNumberOfParameters = 10;

    // The flag (a unit input's state) has no effect.
    explicit cUserProfileManager(bool unitInput);
    ~cUserProfileManager() override;
};
