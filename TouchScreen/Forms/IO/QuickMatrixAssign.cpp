// The assignment requests of the patch matrices: the reassignment rule, the page's confirmation
// popup and the pending assignments a confirmation carries out.
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/PreferencesManagerClient.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "TouchScreen/Forms/IO/IORow.h"
#include "TouchScreen/Forms/IO/QuickMatrix.h"

#include <QQmlContext>
#include <QQmlExpression>
#include <QStringList>

namespace
{
constexpr const char* kMultipleConfirmationText =
    "Some of these channels are already assigned to something.\nDo you want to reassign them?\n"
    "Existing Assignments:\n";

// False when there is no holder, no preferences object or no such property (an invalid QVariant
// converts to false), so in those cases a used crosspoint is patched without a question.
bool ConfirmReassignPreference()
{
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    QObject* const preferences = holder != nullptr ? holder->preferences() : nullptr;
    return preferences != nullptr && preferences->property("ioConfirmReassign").toBool();
}
} // namespace

// Tells whether patching this pair would take something over and the user wants to be asked. Which
// side counts depends on the matrix type: the row for inputs, the socket for outputs and tie
// lines, either one for the virtual soundcheck. With the preference off the answer is false for
// every pair, which also switches off the confirmation for whole runs.
bool cQuickMatrix::Reassigning(cIORow* row, cSocket* socket) const
{
    if (row == nullptr || socket == nullptr || !ConfirmReassignPreference())
    {
        return false;
    }
    switch (type())
    {
    case INPUT_PATCHING_MATRIX:
        return row->Assigned();
    case OUTPUT_PATCHING_MATRIX:
    case TIE_LINE_PATCHING_MATRIX:
        return socket->Assigned();
    case VIRTUAL_SOUNDCHECK_PATCHING_MATRIX:
        return row->Assigned() || socket->Assigned();
    }
    return false;
}

// Looked up afresh on each call rather than kept, so no pointer to a popup the page has since
// destroyed can linger. The typeof test matters: naming an undeclared id directly would raise a
// ReferenceError.
QObject* cQuickMatrix::ConfirmPopup() const
{
    QQmlContext* const context = qmlContext(this);
    if (context == nullptr)
    {
        return nullptr;
    }
    // The page's id, looked up as the page's own bindings would; null when the page has none.
    QQmlExpression expression(context, const_cast<cQuickMatrix*>(this),
                              QStringLiteral("typeof confirmPopup !== 'undefined' ? confirmPopup : null"));
    const QVariant popup = expression.evaluate();
    return expression.hasError() ? nullptr : popup.value<QObject*>();
}

// Entry point for a single crosspoint. Either it patches at once through assign, or it hands the
// pair to the popup and returns with nothing changed. Unpatching (Assign false) skips the
// question.
void cQuickMatrix::requestAssign(cIORow* Row, cSocket* Socket, bool Assign)
{
    if (!MayPatch("requestAssign"))
    {
        return;
    }
    if (Assign && type() <= VIRTUAL_SOUNDCHECK_PATCHING_MATRIX && Reassigning(Row, Socket))
    {
        QObject* const popup = ConfirmPopup();
        if (popup == nullptr)
        {
            // Without the page's popup nobody could agree: nothing is patched.
            return;
        }
        // Functions declared in QML without parameter types are invoked with QVariant arguments,
        // hence the wrapping of both pointers.
        QMetaObject::invokeMethod(popup, "showConfirmationMessage",
                                  Q_ARG(QVariant, QVariant::fromValue<QObject*>(Row)),
                                  Q_ARG(QVariant, QVariant::fromValue<QObject*>(Socket)));
        return;
    }
    assign(Row, Socket, Assign);
}

// Describes what the pair would displace, as one line of the popup's text. An empty string means
// there is nothing to warn about, notably when the crosspoint is already patched exactly this way;
// the caller then leaves the pair out of the question. Neither argument may be null.
QString cQuickMatrix::MultipleConfirmationLine(cIORow* row, cSocket* socket) const
{
    switch (type())
    {
    case INPUT_PATCHING_MATRIX:
        if (lookupRowAssignment(row) == socket)
        {
            return QString();
        }
        return row->ShortName() + QStringLiteral(" is assigned to ") + row->AssignmentString();
    case OUTPUT_PATCHING_MATRIX:
        // The row's raw object is compared by identity with what the socket is patched to, so
        // repeating an existing patch raises no warning.
        if (!socket->Assigned() || static_cast<QObject*>(socket->GetChannel()) == row->raw())
        {
            return QString();
        }
        return socket->GetName() + QStringLiteral(" is assigned to ") + socket->GetAssignmentsDescription();
    case TIE_LINE_PATCHING_MATRIX:
        if (!socket->Assigned() || static_cast<QObject*>(socket->GetTieLineSocket()) == row->raw())
        {
            return QString();
        }
        return socket->GetName() + QStringLiteral(" is assigned to ") + socket->GetAssignmentsDescription();
    case VIRTUAL_SOUNDCHECK_PATCHING_MATRIX:
    {
        const cSocket* assigned = lookupRowAssignment(row);
        if (assigned == nullptr || assigned == socket)
        {
            return QString();
        }
        return row->ShortName() + QString::fromUtf8(" \u2194 ") + row->AssignmentString();
    }
    }
    return QString();
}

// Patches a whole run or asks about it as a whole. A single warning line holds back every pair: in
// a run of four with one socket taken, none of the four is patched here, and the popup lists that
// one. The agreed run is then carried out by assignMultiple from mPendingAssignments, which the
// drag fills beforehand.
void cQuickMatrix::requestAssignMultiple(QList<QPair<cIORow*, cSocket*> > AssignmentPairs, bool Assign)
{
    if (!MayPatch("requestAssignMultiple"))
    {
        return;
    }
    QStringList lines;
    if (Assign && type() <= VIRTUAL_SOUNDCHECK_PATCHING_MATRIX)
    {
        for (const tAssignment& pair : qAsConst(AssignmentPairs))
        {
            if (pair.first == nullptr || pair.second == nullptr || !Reassigning(pair.first, pair.second))
            {
                continue;
            }
            const QString line = MultipleConfirmationLine(pair.first, pair.second);
            if (!line.isEmpty())
            {
                lines.append(line);
            }
        }
    }
    if (!lines.isEmpty())
    {
        QObject* const popup = ConfirmPopup();
        if (popup != nullptr)
        {
            QMetaObject::invokeMethod(popup, "showMultipleConfirmationMessage",
                                      Q_ARG(QVariant, QString::fromLatin1(kMultipleConfirmationText) +
                                                          lines.join(QLatin1Char('\n'))));
        }
        // Also reached when the page has no popup; the run is then dropped unpatched, as in
        // requestAssign.
        return;
    }
    for (const tAssignment& pair : qAsConst(AssignmentPairs))
    {
        assign(pair.first, pair.second, Assign);
    }
}

// Carries out the run the last drag left pending, without asking again. Permission is tested anew
// because it may have been withdrawn while the popup was open.
void cQuickMatrix::assignMultiple()
{
    // Taken first: a patch may rebuild the cells, which cancels what is pending.
    const QList<tAssignment> pending = mPendingAssignments;
    // Emptied before the permission test, so a refused run does not stay behind for a later call.
    mPendingAssignments.clear();
    if (!MayPatch("assignMultiple"))
    {
        return;
    }
    for (const tAssignment& pair : pending)
    {
        assign(pair.first, pair.second, mPendingAssignValue);
    }
}

void cQuickMatrix::cancelPending()
{
    mPendingAssignments.clear();
}

// Unlike cancelPending, this also closes the question on the screen, so the user cannot answer for
// a run that is gone.
void cQuickMatrix::CancelConfirmations()
{
    mPendingAssignments.clear();
    QObject* const popup = ConfirmPopup();
    // The popup's function is optional: it is called only if the popup declares it without
    // parameters.
    if (popup != nullptr && popup->metaObject()->indexOfMethod("cancelConfirmation()") >= 0)
    {
        QMetaObject::invokeMethod(popup, "cancelConfirmation");
    }
}
