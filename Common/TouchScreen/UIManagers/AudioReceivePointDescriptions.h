#pragma once

// The display texts of a receive point (a patch target): its description
// (long, with channel names), its short description (with numbers) and its
// parent-based name (the thing that owns it), by target type, translated in
// the context of the receive point's class. Constant tables; GUI thread (see AudioPointTexts.h).
#include "Common/TouchScreen/UIManagers/AudioPointTexts.h"

namespace nAudioReceivePointDescriptions
{
constexpr const char* kContext = "cAudioReceivePoint";

// Empty without names.
QString CreateDescription(const sAudioPointTextInputs& inputs);
QString CreateShortDescription(const sAudioPointTextInputs& inputs);
// Empty without names.
QString CreateParentBasedName(const sAudioPointTextInputs& inputs);
// The parent-based name of the point's send point, or, when it has none, "No SendPoint set for"
// its own description.
QString GetSendPointsParentBasedName(const QString* sendPointParentBasedName, const QString& ownDescription);

const nAudioPointTexts::sTable& DescriptionTable();
const nAudioPointTexts::sTable& ShortDescriptionTable();
const nAudioPointTexts::sTable& ParentBasedNameTable();
} // namespace nAudioReceivePointDescriptions
