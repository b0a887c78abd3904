/*
 * Passes help tags from a help item to its dialog and has the help bubbles updated after a change.
 * Ordinary tags are kept here, while override tags live in the dialog.
 */
#include "TouchScreen/Core/HelpItemBackend.h"

#include "TouchScreen/Core/UserInterfaceDialog.h"

cHelpItemBackend::cHelpItemBackend(cUserInterfaceDialog* dialog) : QObject(dialog), mDialog(dialog) {}

void cHelpItemBackend::addHelpTag(const QString& tag)
{
    // A duplicate is not stored, so one removeHelpTag undoes any number of adds.
    if (tag.isEmpty() || mHelpTags.contains(tag))
    {
        return;
    }
    mHelpTags.append(tag);
    mDialog->UpdateHelpBubbles();
}

void cHelpItemBackend::removeHelpTag(const QString& tag)
{
    if (tag.isEmpty())
    {
        return;
    }
    mHelpTags.removeAll(tag);
    mDialog->UpdateHelpBubbles();
}

void cHelpItemBackend::pushOverrideHelpTag(const QString& tag)
{
    if (tag.isEmpty())
    {
        return;
    }
    mDialog->PushOverrideHelpTag(tag);
    mDialog->UpdateHelpBubbles();
}

void cHelpItemBackend::popOverrideHelpTag(const QString& tag)
{
    // Unlike in the other methods, an empty tag has a meaning here: it pops without naming a tag.
    if (tag.isEmpty())
    {
        mDialog->PopOverrideHelpTag();
    }
    else
    {
        mDialog->RemoveOverrideHelpTag(tag);
    }
    mDialog->UpdateHelpBubbles();
}
