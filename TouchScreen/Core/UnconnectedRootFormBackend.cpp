#include "TouchScreen/Core/UnconnectedRootFormBackend.h"

#include <array>

namespace
{
constexpr std::array<const char*, 14> kTitles = {
    "Unknown error",                          // 0
    "Connection to %1 failed",                // 1
    "%1 hardware failure",                    // 2
    "Version mismatch with %1",               // 3
    "Invalid Surface type",                   // 4
    "Connection to %1 failed",                // 5
    "%1 hardware failure",                    // 6
    "Version mismatch with %1",               // 7
    "Invalid %1 type",                        // 8
    "Surface's connection to Pendrix failed", // 9
    "%1 hardware failure",                    // 10
    "Version mismatch with %1",               // 11
    "Invalid %1 type",                        // 12
    "Connection cancelled",                   // 13
};

constexpr const char* kEditorVersion = "V1.30 - Rev. 80199";

QString Fill(const char* text, const QString& familyName)
{
    QString filled = QString::fromLatin1(text);
    return filled.contains(QLatin1String("%1")) ? filled.arg(familyName) : filled;
}
} // namespace

QString cUnconnectedRootFormBackend::GetTitleForFailedSubType(int subType, const QString& familyName)
{
    if (subType < 0 || size_t(subType) >= kTitles.size())
    {
        return Fill(kTitles[0], familyName);
    }
    return Fill(kTitles[size_t(subType)], familyName);
}

QString cUnconnectedRootFormBackend::GetDetailForFailedSubType(int subType, UBYTE stageBoxBootStatus,
                                                               UBYTE surfaceBootStatus,
                                                               const char* reportedUnitType,
                                                               const QString& familyName)
{
    const QString unitType = QString::fromLatin1(reportedUnitType != nullptr ? reportedUnitType : "");
    switch (subType)
    {
    case 1:
    case 5:
    case 9:
        return QStringLiteral("The %1 did not answer in time. Check the host name and the network.").arg(familyName);
    case 2:
        return QStringLiteral("The surface reports hardware failure %1.").arg(surfaceBootStatus);
    case 6:
        return QStringLiteral("The %1 reports hardware failure %2.").arg(familyName).arg(stageBoxBootStatus);
    case 10:
        return QStringLiteral("The surface reports a hardware failure of its %1.").arg(familyName);
    case 3:
    case 7:
    case 11:
        return QStringLiteral("The %1 runs software that does not match this editor (%2).")
            .arg(familyName, QLatin1String(kEditorVersion));
    case 4:
    case 8:
    case 12:
        return QStringLiteral("The unit type \"%1\" is not supported.").arg(unitType);
    default:
        return QStringLiteral("Connected");
    }
}
