/*
 * Makes two unit lists and a temperature driver, links them to the engine's delay settings and
 * turns their values into what a page reads. The constructor builds and connects the drivers
 * before it links them. A new temperature comes in through its driver's signal and goes out as a
 * speed of sound. A unit change is only signalled on: the length flag and the value format are
 * worked out from the list's value each time they are read.
 */
#include "QtGUIComponents/qml/DelayUnitsBackend.h"

#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/Drivers/QtSignalSlotContinuousControllerDriver.h"
#include "QtGUIComponents/ProjectCCFormat.h"

#include <cstdio>
#include <string>

int cDelayUnitsBackend::mUniqueID = 0;

// The row order must follow the unit values, because FormatType uses the list's value as the index
// here; a row out of place would show delays in the wrong format.
const std::array<cDelayUnitsBackend::sUnit, 4> cDelayUnitsBackend::kUnits = {{
    {cDelaySettings::DELAY_UNITS_MILLISECONDS, "Milliseconds (ms)", cProjectCCFormat::DELAY_TIME_MS_96K},
    {cDelaySettings::DELAY_UNITS_METRES, "Metres (m)", cProjectCCFormat::DELAY_DISTANCE_M_96K},
    {cDelaySettings::DELAY_UNITS_FEET, "Feet (ft)", cProjectCCFormat::DELAY_DISTANCE_FT_96K},
    {cDelaySettings::DELAY_UNITS_SAMPLES, "Samples (S)", cJVCCFormat::DELAY_TIME_SAMPLES},
}};

cDelayUnitsBackend::cDelayUnitsBackend(const cControlData& controlData, QObject* parent)
    : QObject(parent), cControlData(controlData)
{
    setObjectName(QStringLiteral("DelayUnitsForm"));
    if (parent == nullptr)
    {
        DEBUG_ERR_TRACE("Delay units back end made without a parent; its control names carry no page name");
    }
    // Linking goes through the pointers that CreateUI sets, so the drivers must be made first.
    // Their signals are connected by then too, so a value that comes in on linking reaches the
    // slots.
    CreateUI(parent != nullptr ? parent->objectName() : QString());
    CreateAssignments(0);
}

cDelayUnitsBackend::~cDelayUnitsBackend()
{
    // The drivers are QObject children, deleted only after this body has run, so they can still be
    // reached here.
    DestroyDrivers();
}

cDelayUnitsBackend::tUnitsSelect* cDelayUnitsBackend::MakeUnitsSelect(const char* format, const QByteArray& parentName)
{
    char name[sScreenObjectName::kCapacity];
    // The format must take exactly two strings. A longer name is cut to fit the buffer.
    snprintf(name, sizeof(name), format, "Processing", parentName.constData());
    QStringList texts;
    QList<cDelaySettings::eDelayUnits> units;
    for (const sUnit& unit : kUnits)
    {
        texts.append(QString::fromLatin1(unit.mText));
        units.append(unit.mUnit);
    }
    return new tUnitsSelect(ApplyPrefix(GetPosition(), name).Text(), texts, units, this);
}

void cDelayUnitsBackend::CreateUI(const QString& parentName)
{
    const QByteArray parent = parentName.toLocal8Bit();
    const int id = mUniqueID++;
    char name[sScreenObjectName::kCapacity];
    snprintf(name, sizeof(name), "%s Delay Temperature TextField%s%d", "Processing", parent.constData(), id);
    mTemperature = new cQtSignalSlotContinuousControllerDriver(ApplyPrefix(GetPosition(), name).Text(),
                                                               kTemperatureMinimum, kTemperatureMaximum, false,
                                                               kReadDivider, this);
    mInputUnits = MakeUnitsSelect("%s Delay Input Units Combo%s", parent);
    mMixUnits = MakeUnitsSelect("%s Delay Mix Units Combo%s", parent);
    connect(mTemperature, &cQtSignalSlotContinuousControllerDriver::ValuePropertyChanged, this,
            &cDelayUnitsBackend::TemperatureChangedSlot);
    connect(mInputUnits, &cQtListBoxBackendBase::currentIndexChanged, this, &cDelayUnitsBackend::inputUnitsChanged);
    connect(mMixUnits, &cQtListBoxBackendBase::currentIndexChanged, this, &cDelayUnitsBackend::mixUnitsChanged);
}

void cDelayUnitsBackend::CreateAssignments(UBYTE remove)
{
    const std::string object = cUIManagerHolder::GetStageBoxPrefix() + cDelaySettings::kName;
    mTemperature->Link(object.c_str(), kTemperatureParameter, remove, true);
    mInputUnits->Link(object.c_str(), kInputUnitsParameter, remove, 0);
    mMixUnits->Link(object.c_str(), kMixUnitsParameter, remove, 0);
}

void cDelayUnitsBackend::DestroyDrivers()
{
    // A page calls this before deleting the object and the destructor calls it again; the flag
    // makes the second call do nothing.
    if (mDriversDestroyed)
    {
        return;
    }
    mDriversDestroyed = true;
    mInputUnits->DestroyDriver();
    mMixUnits->DestroyDriver();
    mTemperature->DestroyDriver();
}

double cDelayUnitsBackend::GetSpeedOfSoundAtTemperature(double celsius)
{
    // The constants as single-precision values, widened: the speeds match the console's to the last digit.
    return double(0.606f) * celsius + double(331.3f);
}

void cDelayUnitsBackend::TemperatureChangedSlot()
{
    // The word 0x9400 is 37888; less 32768 that is 5120, and divided by 256 it gives 20 degrees,
    // so a speed of about 343.42.
    const double celsius = (double(mTemperature->GetNetworkValue()) - 32768.0) * 0.00390625;
    mSpeedOfSound = GetSpeedOfSoundAtTemperature(celsius);
    emit speedOfSoundChanged(mSpeedOfSound);
}

// Milliseconds, 0, wraps to the largest unsigned value and samples, 3, gives 2, so both fail the
// test. A null list is no length.
bool cDelayUnitsBackend::IsLength(const tUnitsSelect* select)
{
    // Metres and feet: one less than the unit is below 2, unsigned.
    return select != nullptr && unsigned(select->GetValue()) - 1u < 2u;
}

QVariant cDelayUnitsBackend::FormatType(const tUnitsSelect* select)
{
    // A null list reads as milliseconds without a trace.
    const int unit = select != nullptr ? select->GetValue() : 0;
    if (unit < 0 || unit >= int(kUnits.size()))
    {
        DEBUG_ERR_TRACE("Delay unit %d is none of the four; shown in milliseconds", unit);
        return QVariant(kUnits[0].mFormatType);
    }
    return QVariant(kUnits[size_t(unit)].mFormatType);
}
