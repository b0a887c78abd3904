#pragma once

// The touch screen's check, for the process's system builder, of the links it queues to the surface's
// objects by their bare names: in a process that neither has a surface of its own nor follows one
// (the surface prefix is empty), those names are never made, so such links are given up at their
// first miss instead of being retried for ten seconds. Every other name is left to the other checks.
// Main thread: set at each initial enquiry of the holder, withdrawn when it goes.
namespace nAbsentSurfaceLinks
{
// Whether path is the name format gives, each "%02d" in it standing for two digits.
bool MatchesNameFormat(const char* format, const char* path);
// Whether path is the bare name of one of the surface's objects that the touch screen links to.
bool IsSurfaceObjectName(const char* path);
// Whether this process follows a surface's discovery object or has the surface's objects itself.
// Takes the message-poll lock.
bool HasOrFollowsASurface();

// Looks whether this process has or follows a surface now, and sets owner's check to match: none
// when it does, one for the surface's bare names when it does not. Takes the message-poll lock.
void Update(const void* owner);
// Withdraws owner's check.
void Withdraw(const void* owner);
} // namespace nAbsentSurfaceLinks
