#pragma once

// The grouping under which the permissions editor shows the permissions: one
// tab per group, its members in display order. Five permissions belong to no
// group and are never shown there, so they keep what the profile carries.
// Constant tables (the names in UIStaticTables.cpp); any thread.
#include "JVNet/Core/UserPermissions.h"

#include <QList>
#include <QObject>
#include <QString>

enum eUserPermissionGroups : int
{
    PERMISSION_GROUP_SETUP = 0,
    PERMISSION_GROUP_MEMORIES,
    PERMISSION_GROUP_ROUTING,
    PERMISSION_GROUP_INPUT_GROUP,
    PERMISSION_GROUP_MIX,
    PERMISSION_GROUP_FX,
    PERMISSION_GROUP_DCA,
    PERMISSION_GROUP_MIDI_STRIP,
    PERMISSION_GROUP_MUTE_GROUP,
    PERMISSION_GROUP_IP_CONTROLLER,
    PERMISSION_GROUP_AMM,
    NUMBER_OF_PERMISSION_GROUPS,
};

class cUserPermissionGroups
{
public:
    static constexpr const char* kContext = "User Permission Groups";
    // Translated in kContext; a group of 11 or more is traced and gives an empty text.
    static QString GetPermissionGroupName(eUserPermissionGroups group);
    // The group's members in display order; a group of 11 or more is traced and gives none.
    static QList<nPermissions::eUserPermissions> GetPermissionListForGroup(eUserPermissionGroups group);
};

