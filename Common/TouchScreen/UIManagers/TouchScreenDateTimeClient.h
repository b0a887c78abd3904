#pragma once

// The touch screen's date/time client, which its login makes and its unload
// deletes: from the login on, the event log takes its time stamps from the
// engine's clock, found through the stage-box prefix. GUI thread.
#include <string>

class cDateTimeNTPClient;

namespace nTouchScreenDateTimeClient
{
constexpr const char* kName = "Touch ScreenDate Time NTP Client";

// Made under the message-poll lock, which the caller must not hold; traced "Switching to Internal
// Clock", and given to the event logger as its date/time source.
cDateTimeNTPClient* Create(const std::string& stageBoxPrefix);
// The event logger goes back to the local clock before the client's net object goes (under the
// message-poll lock, which the caller must not hold); the client itself is deleted later, once
// the messages already queued to it have been dropped. Null does nothing.
void Delete(cDateTimeNTPClient* client);
} // namespace nTouchScreenDateTimeClient
