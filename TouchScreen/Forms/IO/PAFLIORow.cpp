/*
 * Answers a patch matrix's questions about one PAFL bus by asking the bus afresh on each call; the
 * row itself stores just the bus pointer and the matrix type. That type decides which assignment
 * counts: the external input on the input matrix, the outputs on the output matrix. The bus is
 * held through a QPointer, so once it is destroyed the getters that read it fall back to empty,
 * false or zero values.
 */
#include "TouchScreen/Forms/IO/PAFLIORow.h"

#include "Common/TouchScreen/UIManagers/PAFLObject.h"
#include "Common/TouchScreen/UIManagers/Socket.h"

cPAFLIORow::cPAFLIORow(cPAFLObject* pafl, ePatchingMatrixType type, QObject* parent)
    : cIORow(parent), mPAFL(pafl), mType(type)
{
    if (mPAFL == nullptr)
    {
        return;
    }
    connect(mPAFL.data(), &cPAFLObject::IsValidChanged, this, &cIORow::VisibleChanged);
    // The cells move on the assignment, so the row announces it on the matrix it was made for.
    auto assignment = [this] { emit AssignmentStringChanged(AssignmentString()); };
    if (mType == INPUT_PATCHING_MATRIX)
    {
        connect(mPAFL.data(), &cPAFLObject::HasExtInputAssignedChanged, this, &cIORow::AssignedChanged);
        connect(mPAFL.data(), &cPAFLObject::HasExtInputAssignedChanged, this, assignment);
    }
    else if (mType == OUTPUT_PATCHING_MATRIX)
    {
        // No assignment text is announced here: lookupAssignment is null off the input matrix, so
        // AssignmentString stays empty.
        connect(mPAFL.data(), &cPAFLObject::IsAssignedToOutputChanged, this, &cIORow::AssignedChanged);
    }
}

QString cPAFLIORow::name() const
{
    return mPAFL != nullptr ? mPAFL->GetName() : QString();
}

QString cPAFLIORow::ShortName() const
{
    return mPAFL != nullptr ? mPAFL->GetShortName() : QString();
}

QString cPAFLIORow::part() const
{
    // A row without a bus reads as the right side, since LeftHandSide is false then.
    return LeftHandSide() ? tr("L") : tr("R");
}

bool cPAFLIORow::LeftHandSide() const
{
    return mPAFL != nullptr && mPAFL->LeftHandSide();
}

QColor cPAFLIORow::colour() const
{
    return mPAFL != nullptr ? mPAFL->GetColour() : QColor();
}

bool cPAFLIORow::Visible() const
{
    return mPAFL != nullptr && mPAFL->IsValid();
}

int cPAFLIORow::SourceNumber() const
{
    return mPAFL != nullptr ? mPAFL->GetNumber() : 0;
}

bool cPAFLIORow::Assigned() const
{
    if (mPAFL == nullptr)
    {
        return false;
    }
    switch (mType)
    {
    case INPUT_PATCHING_MATRIX:
        return mPAFL->HasExtInputAssigned();
    case OUTPUT_PATCHING_MATRIX:
        return mPAFL->IsAssignedToOutput();
    default:
        return false;
    }
}

QObject* cPAFLIORow::raw() const
{
    return mPAFL;
}

ePatchScreenGroupings cPAFLIORow::Grouping() const
{
    switch (mType)
    {
    case INPUT_PATCHING_MATRIX:
        return PATCH_GROUP_PAFL_EXT_IN;
    case OUTPUT_PATCHING_MATRIX:
        return PATCH_GROUP_PAFL_OUT;
    default:
        return PATCH_GROUP_NONE;
    }
}

cSocket* cPAFLIORow::lookupAssignment() const
{
    if (mPAFL == nullptr || mType != INPUT_PATCHING_MATRIX || !mPAFL->HasExtInputAssigned())
    {
        return nullptr;
    }
    const cAudioSendPoint* const source = mPAFL->GetExtInputSendPoint();
    // The external input may be fed by something other than a socket. Assigned is then true while
    // this returns null and AssignmentString is empty.
    if (source == nullptr || source->GetParentType() != AUDIO_POINT_PARENT_SOCKET)
    {
        return nullptr;
    }
    return dynamic_cast<cSocket*>(source->GetParent());
}

QString cPAFLIORow::AssignmentString() const
{
    const cSocket* const socket = lookupAssignment();
    return socket != nullptr ? socket->GetName() : QString();
}
