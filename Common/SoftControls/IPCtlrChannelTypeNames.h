#pragma once

// The short words for each kind of channel strip that an IP controller's LCD
// texts put before a channel's number; the controller's screens are too
// narrow for the full names. Stateless; callable from any thread.
#include "Common/StageBox/MixerConfigurationSettings.h"

class cIPCtlrUtility
{
public:
    // Empty, untraced, for a key of no channel; empty and traced for a type the
    // controllers do not show. Never null; the text is static.
    static const char* ChannelStripTypeString(const sChannelStripKey& key);
};
