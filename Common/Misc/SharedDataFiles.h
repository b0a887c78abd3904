#pragma once

// The names of the small data files every component shares, in one place,
// and the file name of a user profile. Constants only; any thread.
#include <QString>

namespace nSharedDataFiles
{
constexpr const char* kLibraryFile = "Library.dat";
constexpr const char* kHelpVersionFile = "Version.txt";
// %1: the custom metering layout's index + 1.
constexpr const char* kCustomMeteringFile = "Custom%1.dat";
constexpr const char* kCuelistFile = "Cuelist.dat";
constexpr const char* kLastLoadedCuelistFile = "LastLoadedCuelist.dat";
constexpr const char* kChannelQuickNameFile = "ChannelQuickName.dat";
constexpr const char* kPreferencesFile = "Preferences.dat";
constexpr const char* kSceneUpdateFiltersFile = "SceneUpdateFilters.dat";
// %1: the user ID + 1 as three digits; the administrator (ID 0) is kAdministratorProfile.
constexpr const char* kUserProfileFile = "User %1";
constexpr const char* kAdministratorProfile = "Admin";
constexpr const char* kUserProfileExtension = "prof";

inline QString CustomMeteringFileName(int layout)
{
    return QString::fromLatin1(kCustomMeteringFile).arg(layout + 1);
}

// The profile's file name in the user profiles folder: its name, ".", the extension.
inline QString UserProfileFileName(int userID)
{
    const QString name = userID == 0 ? QString::fromLatin1(kAdministratorProfile)
                                     : QString::fromLatin1(kUserProfileFile).arg(userID + 1, 3, 10, QChar('0'));
    return name + QChar('.') + QString::fromLatin1(kUserProfileExtension);
}
} // namespace nSharedDataFiles
