#pragma once

// The walkers of the record sections' tables (one per section, in its own
// source), which the record mapping's walker table lists. Each names, for a
// mixer configuration, every cell address of its section with the packed
// position of its flag, in table order, and never a position outside its
// section. Pure arithmetic over the configuration: any thread.
#include "TouchScreen/Forms/Scenes/SceneSafes/SafesRecordMapping.h"

namespace nSafesRecordMapping
{
// The Input grid against part 1: 96 blocks of 432 flags, one per input strip.
void WalkInputSection(const sMixerConfigurationSettings& configuration, const tCellFlagVisitor& visit);
// The Mixes grid against part 2: 56 blocks of 373 flags, one per mix number.
void WalkMixSection(const sMixerConfigurationSettings& configuration, const tCellFlagVisitor& visit);
// The DCA and Mute Groups grids against part 6: 24 blocks of three flags.
void WalkDCASection(const sMixerConfigurationSettings& configuration, const tCellFlagVisitor& visit);
} // namespace nSafesRecordMapping
