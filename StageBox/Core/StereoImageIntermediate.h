#pragma once

// The network face of a stereo input pair's stereo image: one width and one
// mode for both inputs' stereo images, which it keeps equal. Built with the
// pair's first input; the two images are named as the input channels name
// them. For now the intermediate stand-in (see ProcessingIntermediateStandIn.h).
#include "StageBox/Core/InputChannel.h"
#include "StageBox/Core/ProcessingIntermediateStandIn.h"

#include <cstdio>
#include <string>

class cStereoImageIntermediate : public cProcessingIntermediateStandIn
{
public:
    static constexpr UWORD kNumberOfParameters = 7;

    cStereoImageIntermediate(const char* name, UBYTE firstInput)
        : cProcessingIntermediateStandIn(name, kNumberOfParameters, ImageName(firstInput).c_str(),
                                         ImageName(UBYTE(firstInput + 1)).c_str()),
          mFirstInput(firstInput)
    {
    }

    UBYTE GetFirstInput() const { return mFirstInput; }

private:
    static std::string ImageName(UBYTE input)
    {
        char name[64];
        snprintf(name, sizeof(name), cInputChannel::kBlockNames[cInputChannel::BLOCK_STEREO_IMAGE], int(input) + 1);
        return name;
    }

    UBYTE mFirstInput;
};
