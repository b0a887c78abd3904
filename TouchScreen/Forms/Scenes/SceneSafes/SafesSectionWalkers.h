#pragma once

// The walkers of the record sections' tables (one per section, in its own
// source), which the record mapping's walker table lists. Each names, for a
// mixer configuration, every cell address of its section with the packed
// position of its flag, in table order, and never a position outside its
// section. Pure arithmetic over the configuration: any thread.
#include "TouchScreen/Forms/Scenes/SceneSafes/SafesRecordMapping.h"

namespace nSafesRecordMapping
{
// The Input grid against the Input section (the first message part): 96 blocks of 432 flags, one per input strip.
void WalkInputSection(const sMixerConfigurationSettings& configuration, const tCellFlagVisitor& visit);
// The Mixes grid against the Mix section: 56 blocks of 373 flags, one per mix number.
void WalkMixSection(const sMixerConfigurationSettings& configuration, const tCellFlagVisitor& visit);
// The DCA and Mute Groups grids against the DCA section: 24 blocks of three flags.
void WalkDCASection(const sMixerConfigurationSettings& configuration, const tCellFlagVisitor& visit);
// The FX unit grid against part 3: two flags for each of 16 FX units.
void WalkFXSection(const sMixerConfigurationSettings& configuration, const tCellFlagVisitor& visit);
// The FX send grid against part 4: 16 blocks of 29 flags, the mono FX sends' first.
void WalkFXSendSection(const sMixerConfigurationSettings& configuration, const tCellFlagVisitor& visit);
// The FX return grid against part 5: both legs' blocks of 422 flags for each of the 12 FX returns.
void WalkFXReturnSection(const sMixerConfigurationSettings& configuration, const tCellFlagVisitor& visit);
// The Other, preamp and dynamics-unit grids against part 7.
void WalkOtherSection(const sMixerConfigurationSettings& configuration, const tCellFlagVisitor& visit);
// The surface rows of the Other grid, the Misc, soft-key, MIDI and controller grids against the surface record.
void WalkSurfaceSection(const sMixerConfigurationSettings& configuration, const tCellFlagVisitor& visit);

// The RTA control is one safe in both records (the Other grid's cell and the Misc cell are twins):
// its Other position is loaded and stored, but a dirty check looks at the surface's byte alone.
constexpr ULONG kOtherRTAControlPosition = 34;
constexpr ULONG kSurfaceRTAControlPosition = 3;
} // namespace nSafesRecordMapping
