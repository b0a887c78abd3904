/*
 * Holds two constant tables and the lookups over them: the RUV card's modes with their texts, and
 * the names of the permission groups. The mode texts are fixed QStrings, found by index or by
 * matching a redundancy flag and an input split. The group names are kept as untranslated source
 * text and go through Qt's translator at each call. Nothing is written after initialisation, so
 * callers need no lock.
 */
#include "Common/TouchScreen/UIManagers/UIStaticTables.h"

#include "JVNet/Core/Trace.h"

#include <QCoreApplication>

namespace
{
// QT_TRANSLATE_NOOP3 expands to a brace pair of source and comment, so these two fields must keep
// this order.
struct sTranslatable
{
    const char* mSource;
    const char* mComment;
};

// A line break shows the name on two lines of its tab.
const sTranslatable kPermissionGroupNames[NUMBER_OF_PERMISSION_GROUPS] = {
    QT_TRANSLATE_NOOP3("User Permission Groups", "Setup", "tab of the user-permissions page"),
    QT_TRANSLATE_NOOP3("User Permission Groups", "Memories", "tab of the user-permissions page"),
    QT_TRANSLATE_NOOP3("User Permission Groups", "Routing", "tab of the user-permissions page"),
    QT_TRANSLATE_NOOP3("User Permission Groups", "Input/Grp", "tab of the user-permissions page: inputs and groups"),
    QT_TRANSLATE_NOOP3("User Permission Groups", "Mix", "tab of the user-permissions page"),
    QT_TRANSLATE_NOOP3("User Permission Groups", "FX", "tab of the user-permissions page: effects"),
    QT_TRANSLATE_NOOP3("User Permission Groups", "DCA", "tab of the user-permissions page"),
    QT_TRANSLATE_NOOP3("User Permission Groups", "MIDI\nStrip", "tab of the user-permissions page, two lines"),
    QT_TRANSLATE_NOOP3("User Permission Groups", "Mute\nGroup", "tab of the user-permissions page, two lines"),
    QT_TRANSLATE_NOOP3("User Permission Groups", "IP\nController", "tab of the user-permissions page, two lines"),
    QT_TRANSLATE_NOOP3("User Permission Groups", "AMM", "tab of the user-permissions page: automatic mic mixer"),
};
} // namespace

const std::array<sRUVModeInfo, NUMBER_OF_RUV_MODES>& nRUVModes::Table()
{
    // Built on the first call; C++ guards that initialisation against concurrent callers, and the
    // reference stays valid afterwards. The rows must stay in enum order, because callers may
    // index the table by mode.
    static const std::array<sRUVModeInfo, NUMBER_OF_RUV_MODES> kModes = {{
        {RUV_MODE_REDUNDANCY_ON, true, 0, QStringLiteral("1- Redundancy On"),
         QStringLiteral("Used for two cable redundant backup\nAuto switches between 1&2 on cable error\n\n"
                        "Link 1&2 (inputs 1-64) Example:\n- 64 channel split (e.g. FOH/Monitor)")},
        {RUV_MODE_LINK_1, false, 0, QStringLiteral("2- Redundancy Off: In1-64 from Link1"),
         QStringLiteral("Link 1 (inputs 1-64) Example:\n- 64 channel split (e.g. FOH/Monitor)\n"
                        "Link 2 (no inputs) Example:\n- Daisy chain 64 outputs to another RUV card")},
        {RUV_MODE_SPLIT, false, 1, QStringLiteral("3- Redundancy Off: In1-32 Link1, 33-64 Link2"),
         QStringLiteral("Link 1 (inputs 1-32):\n- 32 input channels\nPlus 64 output channels\n\n"
                        "Link 2 (inputs 33-64):\n- 32 input channels\nPlus 64 output channels (same as Link 1)")},
    }};
    return kModes;
}

// Redundancy off with split 1 gives RUV_MODE_SPLIT; redundancy on with split 1 matches no row, so
// the result is false and mode keeps the caller's value.
bool nRUVModes::FindMode(bool redundancy, int inputSplit, eRUVMode& mode)
{
    for (const sRUVModeInfo& row : Table())
    {
        if (row.mRedundancy == redundancy && row.mInputSplit == inputSplit)
        {
            mode = row.mMode;
            return true;
        }
    }
    return false;
}

QString cUserPermissionGroups::GetPermissionGroupName(eUserPermissionGroups group)
{
    if (group < 0 || group >= NUMBER_OF_PERMISSION_GROUPS)
    {
        DEBUG_ERR_TRACE("Invalid pemission %d", int(group));
        return QString();
    }
    const sTranslatable& name = kPermissionGroupNames[group];
    // Translated at each call, so a newly installed language shows the next time the name is asked
    // for. Qt finds the entry by context, source and comment together.
    return QCoreApplication::translate(kContext, name.mSource, name.mComment);
}
