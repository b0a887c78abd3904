#pragma once

// The member types of DCA, mute-group and solo-in-place assignment: which strip types each tab
// and label groups, how many members a type has, and the engine parameter through which a member
// channel's assignment to an owner is switched, so that a page can link a switch driver to it.
// Static operations on one constant table; no state, no lock, any thread (the channels they read
// are the GUI thread's, so callers ask there).
#include "Common/StageBox/MixerConfigurationSettings.h"
#include "JVNet/Core/Types.h"

#include <QString>
#include <QVector>

class cChannel;

class cDCAManager
{
public:
    enum eMemberType
    {
        INPUT_MEMBERS = 0,
        FX_RETURN_MEMBERS = 1,
        GROUP_MEMBERS = 2,
        AUX_MEMBERS = 3,
        FX_SEND_MEMBERS = 4,
        STEREO_MAIN_MEMBER = 5,
        MONO_MAIN_MEMBER = 6,
        MATRIX_MEMBERS = 7,
        INVALID_MEMBER_TYPE = 8,
    };
    static constexpr const char* kInvalidTrace = "Invalid ChannelType";

    // The member type of a channel by its strip type; a main by its stereo flag. Null or any
    // strip type that is no member gives INVALID_MEMBER_TYPE.
    static eMemberType Translate(const cChannel* channel);
    static eMemberType Translate(eChannelStripType stripType, bool stereo);
    // The strip types of a member type, in table order; none for 6, 8 and anything beyond.
    static QVector<eChannelStripType> ChannelTypeToStripType(eMemberType type);
    // How many members the type has; 0 with the trace for 8 and anything beyond.
    static int GetChannelTypeCount(eMemberType type);
    // The tab label; empty for 6, 8 and anything beyond.
    static QString DescribeMemberType(eMemberType type);
    // The tabs of DCA and mute-group assignment, and of solo-in-place assignment.
    static QVector<eMemberType> GetRelevantChannelTypesDCA();
    static QVector<eMemberType> GetRelevantChannelTypesSIP();
    // The parameter of the member's engine object that switches its assignment to the owner (a DCA,
    // mute group or SIP group channel); 0 with the trace for a member of no valid type or a null channel.
    static UWORD GetRoutingInfo(const cChannel* member, const cChannel* owner);
    // The same from the numbers: member type k, member number m, owner kind o (0 to 2), owner number n.
    static UWORD RoutingParameter(eMemberType type, UBYTE member, UBYTE ownerKind, UBYTE owner);
};
