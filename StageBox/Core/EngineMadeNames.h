#pragma once

// What the engine tells the system builder of the names it makes: its
// channel-numbered families (every input channel's blocks and intermediates,
// the FX channels and returns) are made for a fixed count of channels at the
// engine's build, whatever the mixer configuration, so a link to one numbered
// beyond that count is given up at its first miss instead of retried for the
// builder's whole bound. Every other name is taken to be made in time: the mix
// channels come and go with mixer configurations and are never judged here.
// Pure over constant tables; the check runs under the builder lock and takes no
// lock. The engine box sets it while it lives (under its own owner key).
namespace nEngineMadeNames
{
// False only for a name of this unit (no unit part before a "/") that spells one of the families
// above with a number the engine never makes; true for every other path, a null one too.
bool MayBeMade(const char* path);

// The engine's check with the process's builder, under owner; none without a builder.
void Install(const void* owner);
void Withdraw(const void* owner);
} // namespace nEngineMadeNames
