#include "TouchScreen/Forms/IO/FXUnitIORow.h"

#include "Common/TouchScreen/FXUnits/FXUnit.h"

cFXUnitIORow::cFXUnitIORow(cFXUnit* unit, int output, QObject* parent) : cIORow(parent), mUnit(unit), mOutput(output)
{
    if (mUnit != nullptr)
    {
        connect(mUnit.data(), &cFXUnit::EFXUnitTypeChanged, this, &cFXUnitIORow::FXUnitTypeChanged);
        connect(mUnit.data(), &cFXUnit::ProgramNameChanged, this, &cFXUnitIORow::FXUnitTypeChanged);
    }
}

int cFXUnitIORow::UnitIndex() const
{
    return mUnit != nullptr ? mUnit->GetIndex() : 0;
}

QString cFXUnitIORow::name() const
{
    return QStringLiteral("Unit%1 OP%2").arg(UnitIndex() + 1).arg(mOutput + 1);
}

QString cFXUnitIORow::ShortName() const
{
    return QStringLiteral("%1:%2").arg(UnitIndex() + 1).arg(mOutput + 1);
}

int cFXUnitIORow::HueOf(unsigned unitIndex)
{
    return int(((unitIndex * 1785u) >> 4) % 255u);
}

QColor cFXUnitIORow::colour() const
{
    return QColor::fromHsv(HueOf(unsigned(UnitIndex())), kSaturation, kValue, 255);
}

int cFXUnitIORow::SourceNumber() const
{
    return 2 * UnitIndex() + mOutput;
}

QObject* cFXUnitIORow::raw() const
{
    return mUnit;
}

QString cFXUnitIORow::UnitName() const
{
    const QString type = mUnit != nullptr ? mUnit->GetProgramName() : QString();
    return QStringLiteral("%1: %2").arg(UnitIndex() + 1).arg(type);
}

QString cFXUnitIORow::OutputName() const
{
    return QStringLiteral("OP%2").arg(mOutput + 1);
}

void cFXUnitIORow::FXUnitTypeChanged()
{
    // Bindings to UnitName read it again; the argument is the row's name, as the header expects.
    emit UnitNameChanged(name());
}
