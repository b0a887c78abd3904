#pragma once

// The soft-control assignment helper as the custom controllers' path resolver
// uses it: quiet (an invalid path is an answer, not a fault) and with no name
// prefixes, so every name is the engine object's plain registry name. Adds the
// name-and-colour managers and the output balance that soft controls do not
// use. Owned by the engine's configuration manager, which keeps its copies of
// both configurations equal to its own; syscall thread only; no lock.
#include "Common/SoftControls/SoftControlAssignmentHelpersBase.h"
#include "JVNet/Core/Types.h"

namespace CustomController
{
class cAssignmentHelper : public cSoftControlAssignmentHelpersBase
{
public:
    // The first output-balance method of "Mix Mixer"; the strip's mix number is added.
    static constexpr UWORD kOutputBalanceParameter = 0x8832;

    cAssignmentHelper(const sMixerConfigurationSettings& mixerConfig, const sInputConfigurationSettings& inputConfig);
    ~cAssignmentHelper() override;

    // The output balance of an existing stereo group, stereo aux, main or stereo matrix;
    // 0 for every other key.
    UWORD GetOutputBalanceParameter(sChannelStripKey key) const;
    // The name-and-colour manager of a strip type (1 to 12); otherwise an empty name and a trace.
    // name holds at least kNameLength characters.
    void GetNameAndColourManagerName(char* name, eChannelStripType type) const;
    // The name (4096 + number) and colour methods of a channel in its type's manager. A number out
    // of the type's range, or a type outside 1 to 12, leaves both as the caller set them.
    void GetNameAndColourManagerParameters(int& nameParameter, int& colourParameter, eChannelStripType type,
                                           int number) const;
};
} // namespace CustomController
