/*
 * Presents one output of an effects unit as a patch matrix row, so a unit with two outputs needs
 * two rows. Texts, colour and source number are computed from the unit's index and the output
 * number, both counted from zero and shown from one. The assignment is looked up through the
 * output's send point on each call, and the unit's signals tell views when to read again.
 */
#include "TouchScreen/Forms/IO/FXUnitIORow.h"

#include "Common/TouchScreen/FXUnits/FXUnit.h"
#include "Common/TouchScreen/UIManagers/AudioSendReceivePoint.h"
#include "Common/TouchScreen/UIManagers/Socket.h"

cFXUnitIORow::cFXUnitIORow(cFXUnit* unit, int output, QObject* parent) : cIORow(parent), mUnit(unit), mOutput(output)
{
    if (mUnit != nullptr)
    {
        connect(mUnit.data(), &cFXUnit::EFXUnitTypeChanged, this, &cFXUnitIORow::FXUnitTypeChanged);
        connect(mUnit.data(), &cFXUnit::ProgramNameChanged, this, &cFXUnitIORow::FXUnitTypeChanged);
        // A patch of either output changes the unit's send points.
        connect(mUnit.data(), &cFXUnit::SendPointUpdated, this, [this] {
            emit AssignedChanged(Assigned());
            emit AssignmentStringChanged(AssignmentString());
        });
    }
}

int cFXUnitIORow::UnitIndex() const
{
    // A missing unit reads as index 0, so its row has the same name and number as the first
    // unit's.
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
    // Spreads neighbouring units round the colour circle: indexes 0, 1, 2 and 3 give the hues 0,
    // 111, 223 and 79. The result stays within 0 to 254 and repeats after 16 units.
    return int(((unitIndex * 1785u) >> 4) % 255u);
}

QColor cFXUnitIORow::colour() const
{
    return QColor::fromHsv(HueOf(unsigned(UnitIndex())), kSaturation, kValue, 255);
}

int cFXUnitIORow::SourceNumber() const
{
    // Numbers the outputs in pairs without gaps: index 2 with output 1 gives 5. This holds only
    // while mOutput is 0 or 1.
    return 2 * UnitIndex() + mOutput;
}

cAudioSendPoint* cFXUnitIORow::GetSendPoint() const
{
    return mUnit != nullptr ? mUnit->GetAudioSendPoint(UBYTE(mOutput)) : nullptr;
}

cSocket* cFXUnitIORow::lookupAssignment() const
{
    const cAudioSendPoint* const point = GetSendPoint();
    if (point == nullptr)
    {
        return nullptr;
    }
    for (const cAudioReceivePoint* const target : point->GetReceivePoints())
    {
        // An output can feed several receive points; the first one on a socket is the one shown,
        // and the others are passed over.
        if (target != nullptr && target->GetParentType() == AUDIO_POINT_PARENT_SOCKET)
        {
            return dynamic_cast<cSocket*>(target->GetParent());
        }
    }
    return nullptr;
}

QString cFXUnitIORow::AssignmentString() const
{
    const cSocket* const socket = lookupAssignment();
    return socket != nullptr ? socket->GetName() : QString();
}

QObject* cFXUnitIORow::raw() const
{
    return mUnit;
}

QString cFXUnitIORow::UnitName() const
{
    const QString type = mUnit != nullptr ? mUnit->GetProgramName() : QString();
    // The program name goes in last, so a percent sign and digit inside it are not taken for a
    // placeholder.
    return QStringLiteral("%1: %2").arg(UnitIndex() + 1).arg(type);
}

QString cFXUnitIORow::OutputName() const
{
    // arg fills the lowest-numbered placeholder present, so %2 alone works: output 0 gives "OP1".
    return QStringLiteral("OP%2").arg(mOutput + 1);
}

void cFXUnitIORow::FXUnitTypeChanged()
{
    // Bindings to UnitName read it again; the argument is the row's name, as the header expects.
    emit UnitNameChanged(name());
}
