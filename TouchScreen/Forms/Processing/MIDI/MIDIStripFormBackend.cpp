/*
 * Keeps a fixed set of net objects linked to the selected MIDI strip. The constructor makes them
 * in row order, and kRows, kFields and mFields share that row number from then on. A channel
 * change runs the same link routine twice, first to remove the old strip's links and then to make
 * the new one's, with mChannel replaced in between. Permission changes are passed on to the
 * fields, and DestroyDrivers ends the linking for good.
 */
#include "TouchScreen/Forms/Processing/MIDI/MIDIStripFormBackend.h"

#include "Common/SurfaceDiscovery.h"
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "Common/TouchScreen/UIManagers/UIUserProfileManager.h"
#include "JVNet/Core/Syscall.h"
#include "TouchScreen/Core/UserInterfaceDialog.h"
#include "TouchScreen/Forms/Processing/ProcessingPageLinks.h"

#include <cstdio>

using namespace nProcessingPage;

// The mix key's setting and flag come after the PAFL key's on the strip, though the rows list mix first.
const cMIDIStripFormBackend::sField cMIDIStripFormBackend::kFields[kNumberOfFields] = {
    {0x102A, 0}, {0x102B, 0}, {0x102C, 0}, {0x102D, 0},      {0x102E, 0},
    {0x102F, 0}, {0x1030, 0}, {0x1031, 0x1034}, {0x1033, 0x1036}, {0x1032, 0x1035},
};

namespace
{
// Any nonzero value removes, as the net object's Link only compares it with zero.
constexpr UBYTE kRemove = 255;
constexpr int kFaderRow = 0;
// Also marks the end of the rows without a local flag: 0 to 6 have a setting alone, 7 to 9 have
// both.
constexpr int kMuteRow = 7;
constexpr int kMixRow = 8;
constexpr int kPAFLRow = 9;

struct sRow
{
    const char* mName;
    const char* mNetObject;
    int mCustom;
};
const sRow kRows[cMIDIStripFormBackend::kNumberOfFields] = {
    {"Fader", "Fader Midi Strip UI Object", 0},
    {"Gain Rotary", "Rotary Gain Midi Strip UI Object", 0},
    {"Pan Rotary", "Rotary Pan Midi Strip UI Object", 0},
    {"Sends Rotary", "Rotary Sends Midi Strip UI Object", 0},
    {"Custom %1 Rotary", "Rotary Custom %d Midi Strip UI Object", 1},
    {"Custom %1 Rotary", "Rotary Custom %d Midi Strip UI Object", 2},
    {"Custom %1 Rotary", "Rotary Custom %d Midi Strip UI Object", 3},
    {"Mute Switch", "Switch Mute Midi Strip UI Object", 0},
    {"Mix Switch", "Switch Mix Midi Strip UI Object", 0},
    {"PAFL Switch", "Switch PAFL Midi Strip UI Object", 0},
};

bool IsMIDIStrip(const cChannel* channel)
{
    return channel != nullptr && channel->GetChannelType() == cChannel::MIDI_CHANNEL;
}
} // namespace

cMIDIStripFormBackend::cMIDIStripFormBackend(const cControlData& controlData, QObject* parent)
    : QObject(parent), cControlData(controlData)
{
    EnsurePageResources();
    setObjectName(QStringLiteral("MIDIStripForm"));
    mFields = new QQmlObjectListModel<cMIDIStripNetObject>(this);
    {
        cSyscallMessagesPollLocker pollLock;
        for (const sRow& row : kRows)
        {
            QString name = QString::fromLatin1(row.mName);
            char netObject[64];
            if (row.mCustom != 0)
            {
                // The first custom row is shown as "Custom 1 Rotary", but its net object is
                // "Rotary Custom 3 Midi Strip UI Object".
                name = name.arg(row.mCustom);
                // The surface counts gain and pan as its first two rotaries.
                std::snprintf(netObject, sizeof(netObject), row.mNetObject, row.mCustom + 2);
            }
            else
            {
                std::snprintf(netObject, sizeof(netObject), "%s", row.mNetObject);
            }
            const sScreenObjectName prefixed = ApplyPrefix(GetPosition(), netObject);
            mFields->append(new cMIDIStripNetObject(name, prefixed.Text(), mFields));
        }
    }
    if (cUserInterfaceDialog* const dialog = Dialog(*this))
    {
        connect(dialog, &cUserInterfaceDialog::selectedChannelChanged, this, &cMIDIStripFormBackend::ChangeChannel);
        // The signal tells only of later selections, so the current one is taken here; if it is no
        // MIDI strip, the page has no links until one is selected.
        ChangeChannel(dialog->GetSelectedChannel());
    }
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    cUIUserProfileManager* const profiles = holder != nullptr ? holder->GetUserProfileManager() : nullptr;
    if (profiles != nullptr)
    {
        connect(profiles, &cUserPermissionSource::PermissionChanged, this, &cMIDIStripFormBackend::PermissionChanged);
    }
    // Called directly so the fields start in the right state. mHavePermission begins as true, so
    // the signal goes out here only when permission is denied.
    PermissionChanged(profiles != nullptr ? profiles->GetCurrentUserPermission(nPermissions::MIDISTRIP_MIDI)
                                          : cUserPermissionSource::CurrentUserHasPermission(nPermissions::MIDISTRIP_MIDI),
                      nPermissions::MIDISTRIP_MIDI);
}

void cMIDIStripFormBackend::PermissionChanged(bool allowed, nPermissions::eUserPermissions permission)
{
    if (permission != nPermissions::MIDISTRIP_MIDI)
    {
        return;
    }
    for (cMIDIStripNetObject* field : *mFields)
    {
        field->SetEditable(allowed);
    }
    if (allowed != mHavePermission)
    {
        mHavePermission = allowed;
        emit havePermissionChanged(allowed);
    }
}

cMIDIStripFormBackend::~cMIDIStripFormBackend()
{
    // The fields are child objects that QObject's destructor deletes later, so they still exist
    // here.
    DestroyDrivers();
}

std::string cMIDIStripFormBackend::StripControllerName(const cChannel* channel)
{
    const cSurfaceDiscoveryObjectBase* const surface = cSurfaceDiscovery::Instance()->GetSurfaceDiscoveryObject();
    // The host prefix is added only when a surface is found whose local objects are not enabled.
    const bool own = surface == nullptr || surface->GetEnableLocalObjects() == ENABLE_LOCAL_OBJECTS;
    char name[64];
    // A strip type number of 0 gives "Surface Strip, MIDI 01"; a null channel gives 00.
    std::snprintf(name, sizeof(name), "Surface Strip, MIDI %02d",
                  channel != nullptr ? int(channel->GetKey().mChannelStripTypeNumber) + 1 : 0);
    return (own ? std::string() : std::string(surface->GetHostPrefix())) + name;
}

void cMIDIStripFormBackend::CreateDynamicChannelAssignments(UBYTE remove)
{
    // mChannel is null before the first MIDI strip is chosen and after the channel object is
    // destroyed; there is no strip to name then.
    if (!mChannel || mDriversDestroyed)
    {
        return;
    }
    const std::string strip = StripControllerName(mChannel);
    const char* const name = strip.c_str();
    // Fader, rotaries, then the keys by their order on the strip: mute, PAFL, mix.
    for (int row = kFaderRow; row < kMuteRow; ++row)
    {
        mFields->at(row)->LinkSetting(name, kFields[row].mSetting, remove);
    }
    // The parameters ascend in this order: 0x1031, 0x1032, 0x1033 for the settings and 0x1034,
    // 0x1035, 0x1036 for the flags.
    for (const int row : {kMuteRow, kPAFLRow, kMixRow})
    {
        mFields->at(row)->LinkSetting(name, kFields[row].mSetting, remove);
        mFields->at(row)->LinkIsLocal(name, kFields[row].mLocal, remove);
    }
}

void cMIDIStripFormBackend::ChangeChannel(cChannel* channel)
{
    if (!IsMIDIStrip(channel) || channel == mChannel)
    {
        return;
    }
    // Must run before mChannel changes, because the name of the strip to unlink is built from it.
    CreateDynamicChannelAssignments(kRemove);
    mChannel = channel;
    CreateDynamicChannelAssignments(kMake);
    emit channelChanged(channel);
}

void cMIDIStripFormBackend::DestroyDrivers()
{
    if (mDriversDestroyed)
    {
        return;
    }
    // From here on CreateDynamicChannelAssignments returns early; a later ChangeChannel still
    // stores the channel and emits, but makes no links.
    mDriversDestroyed = true;
    for (int row = 0; row < mFields->count(); ++row)
    {
        mFields->at(row)->DestroyDrivers();
    }
}
