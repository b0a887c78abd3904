/*
 * Builds the mode list box's names and values, and the page's descriptions, from one walk over the
 * card's mode numbers, so entry n of each list is the same mode.
 */
#include "TouchScreen/Forms/Setup/Audio/IOPort/RUVOptionCardFormBackend.h"

#include "TouchScreen/Forms/Setup/Audio/IOPort/IOPortNames.h"

namespace
{
// Relies on the modes being numbered from 0 without gaps, as each index is cast straight to the
// enum.
QList<eRUVMode> Modes()
{
    QList<eRUVMode> modes;
    for (int mode = 0; mode < cRUVOptionCard::kNumberOfModes; ++mode)
    {
        modes.append(eRUVMode(mode));
    }
    return modes;
}

QStringList ModeNames()
{
    QStringList names;
    for (const eRUVMode mode : Modes())
    {
        names.append(QString::fromUtf8(cRUVOptionCard::GetModeInfo(mode).mName));
    }
    return names;
}
} // namespace

// The slot counts from 0 but the names from 1: slot 0 gives "RUV Option Card, Port 1". mMode is
// declared before mCardModelName, so its initialiser must not use that name.
cRUVOptionCardFormBackend::cRUVOptionCardFormBackend(int slot, const cControlData& controlData, QObject* parent)
    : cOptionCardFormBackendBase(parent),
      cControlData(controlData),
      mMode(new cQtListBoxBackend<eRUVMode>(
          ApplyPrefix(GetPosition(), nIOPortNames::Format(kDriverNameFormat, slot + 1).c_str()).Text(), ModeNames(),
          Modes(), this)),
      mCardModelName(nIOPortNames::Format(kCardModelNameFormat, slot + 1))
{
    // The card model lives in this process: no prefix.
    mMode->Link(mCardModelName.c_str(), cRUVOptionCard::M_RUV_OPTION_CARD_MODE, 0, 1);
}

// The list box is still alive here, since Qt deletes children only later, in the QObject base's
// destructor.
cRUVOptionCardFormBackend::~cRUVOptionCardFormBackend()
{
    DestroyDrivers();
}

void cRUVOptionCardFormBackend::DestroyDrivers()
{
    mMode->DestroyDriver();
}

QStringList cRUVOptionCardFormBackend::GetDescriptions() const
{
    QStringList descriptions;
    for (const eRUVMode mode : Modes())
    {
        descriptions.append(QString::fromUtf8(cRUVOptionCard::GetModeInfo(mode).mDescription));
    }
    return descriptions;
}
