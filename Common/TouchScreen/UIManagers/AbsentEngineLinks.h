#pragma once

// The touch screen's check, for the process's system builder, of the links its channels and patching
// manager queue to the engine's objects by their bare names: in a process that follows a surface but
// has no engine of its own and follows none (the stage-box prefix is empty), those names are never
// made, so such links are given up at their first miss instead of being retried for ten seconds.
// With an engine followed (a console over the network) or made here, every name counts as made.
// Main thread: set as the holder makes the managers that queue those links, withdrawn when it goes.
namespace nAbsentEngineLinks
{
// Whether path is the bare name of one of the engine's objects that the channels or the patching
// manager link to.
bool IsEngineObjectName(const char* path);

// Looks whether this process has or follows an engine now, and sets owner's check to match: one for
// the engine's bare names only while it has neither and follows a surface, none otherwise. Takes the
// message-poll lock.
void Update(const void* owner);
// Withdraws owner's check.
void Withdraw(const void* owner);
} // namespace nAbsentEngineLinks
