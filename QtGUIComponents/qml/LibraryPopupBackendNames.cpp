// The library popup's net-object names: which block of the current channel (or which unit of the
// stage box or surface) holds each object of a library.
#include "Common/TouchScreen/UIManagers/DiscoveryPrefixes.h"
#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/qml/LibraryPopupBackend.h"

#include <algorithm>

using namespace nLibrary;

namespace
{
// Pointer to a const cChannel getter, which lets the table below pair an object with the method
// that names its block.
typedef QString (cChannel::*tNameOf)() const;

// The objects that are always one block of the channel.
struct sChannelBlock
{
    eObject mObject;
    tNameOf mName;
};
// Objects found here take the same path for store and recall. Those whose name depends on the
// direction, on includePreamp or on no channel at all are handled in the switch of
// GetLibraryObjectTargetNames.
constexpr sChannelBlock kChannelBlocks[] = {
    {OBJECT_HPF, &cChannel::GetHPFAudioObjectName},
    {OBJECT_LPF, &cChannel::GetLPFAudioObjectName},
    {OBJECT_GATE, &cChannel::GetGateAudioObjectName},
    {OBJECT_GATE_SC, &cChannel::GetGateSCFAudioObjectName},
    {OBJECT_CHANNEL_PEQ, &cChannel::GetPEQAudioObjectName},
    {OBJECT_COMP, &cChannel::GetCompAudioObjectName},
    {OBJECT_DELAY, &cChannel::GetDelayAudioObjectName},
    {OBJECT_GEQ, &cChannel::GetGEQAudioObjectName},
    {OBJECT_FX_UNIT_PEQ, &cChannel::GetFXUnitPEQAudioObjectName},
    {OBJECT_PREAMP_MODEL, &cChannel::GetPreampModelAudioObjectName},
};

// Adds the stage box's discovery prefix, needed for objects that belong to the unit rather than to
// a channel.
QString StageBoxName(const QString& name)
{
    return QString::fromStdString(nDiscoveryPrefixes::StageBox()) + name;
}
} // namespace

// Looks in the block table first and then in the switch. An object that can't be reached still
// adds an empty string, so that the list keeps a place for it.
QList<QString> cLibraryPopupBackend::GetLibraryObjectTargetNames(eObject object, bool forStore,
                                                                 bool includePreamp) const
{
    const cChannel* const channel = mChannel.data();
    QList<QString> names;
    const auto* const block = std::find_if(std::begin(kChannelBlocks), std::end(kChannelBlocks),
                                           [object](const sChannelBlock& b) { return b.mObject == object; });
    if (block != std::end(kChannelBlocks))
    {
        // Calls the getter through the member pointer; without a channel the place is kept with an
        // empty name.
        names.append(channel != nullptr ? (channel->*(block->mName))() : QString());
    }
    else
    {
        switch (object)
        {
        case OBJECT_TRIM:
            // A store names the trim regardless of includePreamp, while a recall touches it only
            // when includePreamp is set.
            names.append(channel != nullptr && (forStore || includePreamp) ? channel->GetDigitalAttenuatorName()
                                                                           : QString());
            break;
        case OBJECT_PRE_AMP:
            // Follows the same rule as the trim, and the channel must also have a preamp.
            if (channel != nullptr && (forStore || includePreamp) && channel->HasPreamp())
            {
                names.append(channel->GetPreampName());
                // A stereo channel's settings go into both preamps of the pair.
                const cChannel* const partner = forStore ? nullptr : channel->GetPairedChannel();
                // With both preamps present a recall returns two names and a store one, because a
                // store reads its settings from a single source.
                if (partner != nullptr && partner->HasPreamp())
                {
                    names.append(partner->GetPreampName());
                }
            }
            else
            {
                names.append(QString());
            }
            break;
        case OBJECT_STEREO_IMAGE:
            // A recall to a mono channel leaves the stereo image out, but a store still names it.
            names.append(channel != nullptr && (forStore || channel->IsStereo())
                             ? channel->GetStereoImageAudioObjectName()
                             : QString());
            break;
        case OBJECT_METERING_BALLISTICS:
            // Needs no channel, which fits a library type that is valid only when none is
            // selected.
            names.append(StageBoxName(QStringLiteral("Metering Repeater")));
            break;
        case OBJECT_DYNAMICS:
            // The unit number counts from 0 and the object names from 1 with two digits: 0 gives
            // "Dynamics Unit 01" and 11 gives "Dynamics Unit 12". The value -1 means no unit is
            // inserted.
            names.append(mDynamicsUnit < 0 ? QString()
                                           : StageBoxName(QString::asprintf("Dynamics Unit %02d", mDynamicsUnit + 1)));
            break;
        case OBJECT_STAGEBOX_RTA:
            names.append(StageBoxName(QStringLiteral("RTA Control Manager")));
            break;
        case OBJECT_SURFACE_RTA:
            names.append(QString::fromStdString(nDiscoveryPrefixes::Surface()) +
                         QLatin1String("Surface RTA Control"));
            break;
        default:
            DEBUG_ERR_TRACE("Unhandeled nLibrary::eObject");
            break;
        }
    }
    // A store pairs names with the type's objects by position, so a second name for one object
    // would shift all that follow.
    if (forStore && names.size() >= 2)
    {
        DEBUG_ERR_TRACE("Multiple net object names for library object");
    }
    else if (names.isEmpty())
    {
        DEBUG_ERR_TRACE("No net object name for library object");
    }
    return names;
}

// Walks the type's objects in their fixed order and joins the results. With no channel selected, a
// gate library yields only empty names, which the store commands then refuse.
QList<QString> cLibraryPopupBackend::GetAllLibraryObjectTargetNamesForStore(bool includePreamp) const
{
    QList<QString> names;
    for (eObject object : sLibraryKey::GetLibraryObjects(mType))
    {
        names.append(GetLibraryObjectTargetNames(object, true, includePreamp));
    }
    return names;
}
