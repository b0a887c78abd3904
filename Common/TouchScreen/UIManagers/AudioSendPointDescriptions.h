#pragma once

// The display texts of a send point (a patch source): its description (long,
// with channel names), its short description (with numbers), its
// parent-based name (the thing that owns it), and the texts that join the
// receive points it feeds, by source type, translated in the context of the
// send point's class. Constant tables; GUI thread (see AudioPointTexts.h).
#include "Common/TouchScreen/UIManagers/AudioPointTexts.h"

#include <QStringList>

namespace nAudioSendPointDescriptions
{
constexpr const char* kContext = "cAudioSendPoint";

// Empty without names.
QString CreateDescription(const sAudioPointTextInputs& inputs);
QString CreateShortDescription(const sAudioPointTextInputs& inputs);
// Empty without names.
QString CreateParentBasedName(const sAudioPointTextInputs& inputs);
// The muted send point gives "Muted"; no fed points "No Receive points set for" the send point's
// own description; otherwise the fed points' descriptions in list order, each but the last
// followed by the separator.
QString GetConcatenatedReceivePointDescriptions(bool muted, const QStringList& receivePointDescriptions,
                                                const QString& ownDescription);
// The first fed point's parent-based name, or "No Receive points set for" the own description.
QString GetReceivePointsParentBasedName(const QStringList& receivePointParentBasedNames,
                                        const QString& ownDescription);

const nAudioPointTexts::sTable& DescriptionTable();
const nAudioPointTexts::sTable& ShortDescriptionTable();
const nAudioPointTexts::sTable& ParentBasedNameTable();
} // namespace nAudioSendPointDescriptions
