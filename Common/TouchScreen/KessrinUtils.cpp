/*
 * Turns enum values and card IDs into display text through constant tables whose positions are
 * those values. Pick returns null for an index outside its table, and each caller then chooses its
 * own fallback text and whether to trace. The port description is put together from the location
 * and device names.
 */
#include "Common/TouchScreen/KessrinUtils.h"

#include "JVNet/Core/Trace.h"

namespace
{
constexpr const char* kUnitTypes[] = {"KQ32",  "KQ168", "KQ164", "KQ Hub", "OW2412", "OW84",
                                      "OY168", "PZ4816", "KQ012", "KQ88",  "Ulvrin"};
constexpr const char* kLocations[] = {"Ulvrin Port", "I/O Port 1", "I/O Port 2"};
constexpr const char* kDevices[] = {"KQ 1 Primary", "KQ 1 Secondary", "KQ 2 Primary", "KQ 2 Secondary",
                                    "KQ 3 Primary", "KQ 3 Secondary", "KQ 4 Primary", "KQ 4 Secondary",
                                    "Primary Hub",  "Secondary Hub"};
constexpr const char* kNotRecognised = "Card not recognised";
// Indexed by card ID. The unrecognised entries hold the place of IDs without a name and must stay,
// or later cards shift. Several IDs share a name: 9 and 13 both read KQ168 IO.
constexpr const char* kCards[] = {
    "Not Fitted", "Y-AIN",    "Y-AOUT",    "Y-DIN",     "Y-DOUT",         "Card not recognised", "Vendral Line Out",
    "Vendral Mic Pre", "Card not recognised", "KQ168 IO", "KQ164 IO", "PZ4816 IO", "KQ012 Out", "KQ168 IO",
    "Card not recognised", "KQ012 Out", "PZ4816 IO", "KQ164 IO", "KQ88 Input", "KQ88 Output", "KQ88 Input + Output",
    "Card not recognised",
};
static_assert(sizeof(kCards) / sizeof(kCards[0]) == cKessrinStatusManager::kNumberOfCardDescriptions,
              "a display name for each card the engine knows");

// The length is deduced from the array, so a table can grow without a change here.
template <size_t tCount>
const char* Pick(const char* const (&names)[tCount], SLONG index)
{
    return index >= 0 && size_t(index) < tCount ? names[index] : nullptr;
}
} // namespace

// An unknown type is not traced, unlike an unknown location or device.
QString KessrinUtils::GetKQUnitTypeString(cKessrinStatusManager::eAudioRackProductType type)
{
    const char* name = Pick(kUnitTypes, type);
    return QString::fromLatin1(name != nullptr ? name : "Unknown");
}

QString KessrinUtils::GetKessrinLocationString(cKessrinStatusManager::eKessrinLocation location)
{
    const char* name = Pick(kLocations, location);
    if (name == nullptr)
    {
        DEBUG_ERR_TRACE("Invalid Kessrin Location");
        return QStringLiteral("Unknown");
    }
    return QString::fromLatin1(name);
}

QString KessrinUtils::GetKessrinDeviceString(cKessrinStatusManager::eKessrinDevice device)
{
    const char* name = Pick(kDevices, device);
    if (name == nullptr)
    {
        DEBUG_ERR_TRACE("Invalid Kessrin Port");
        return QStringLiteral("Unknown");
    }
    return QString::fromLatin1(name);
}

QString KessrinUtils::GetKessrinPortDescription(cKessrinStatusManager::eKessrinLocation location,
                                                cKessrinStatusManager::eKessrinDevice device)
{
    // Location 1 with device 2 gives "I/O Port 1 KQ 2 Primary".
    return QStringLiteral("%1 %2").arg(GetKessrinLocationString(location), GetKessrinDeviceString(device));
}

QString KessrinUtils::GetKessrinCardDescription(UBYTE cardID)
{
    // Tested before the table, so this ID gets its name whatever the table holds.
    if (cardID == cKessrinStatusManager::kQuarvelIOCard)
    {
        return QStringLiteral("Quarvel IO");
    }
    const char* name = Pick(kCards, cardID);
    return QString::fromLatin1(name != nullptr ? name : kNotRecognised);
}

UBYTE KessrinUtils::GetIOPortNumberForKessrinLocation(cKessrinStatusManager::eKessrinLocation location)
{
    switch (location)
    {
    case cKessrinStatusManager::KESSRIN_LOCATION_IO_PORT_1:
        return 0;
    case cKessrinStatusManager::KESSRIN_LOCATION_IO_PORT_2:
        return 1;
    default:
        // The 0 returned here is also port 1's number, so the value alone does not tell a caller
        // of the failure.
        DEBUG_ERR_TRACE("KQ Port is not on an I/O Port");
        return 0;
    }
}
