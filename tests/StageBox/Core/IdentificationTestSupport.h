#pragma once

// For engine tests that hold their own identification: the input stereo
// configuration sent to it as a surface sends it. Called on the test's thread
// with messages delivered there.
#include "Common/StageBox/InputStereoConfiguration.h"
#include "JVNet/Core/Message.h"
#include "StageBox/Core/VXIdentification.h"

#include <initializer_list>

// True when identification takes the configuration with the given pairs stereo and the others mono.
inline bool SetStereoPairs(cVXIdentification& identification, std::initializer_list<int> pairs)
{
    sInputConfigurationSettings stereo;
    for (int pair : pairs)
    {
        stereo.mIsStereo[pair] = true;
    }
    cJVNetMessage message(cVXIdentification::kInputStereoConfigurationMessageLength);
    message.SetDataBufferUBYTE(0, stereo.PackJVNetMessage(message, 0));
    return identification.SetInputStereoConfiguration(message, false);
}
