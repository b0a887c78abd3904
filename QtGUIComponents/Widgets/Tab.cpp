/*
 * Keeps a tab's label, icon and visibility, announces changes by signal, and counts the groups
 * that own it through mOwners.
 */
#include "QtGUIComponents/Widgets/Tab.h"

#include "QtGUIComponents/Widgets/TabGroup.h"
#include "QtGUIComponents/Widgets/TabLinkedObject.h"

cTab::cTab(QString label, cTabLinkedObject* linkedObject) : QObject(nullptr), mLabel(label), mLinkedObject(linkedObject)
{
    setObjectName(label + QStringLiteral("Tab"));
}

void cTab::SetLabel(QString label)
{
    mLabel = label;
    emit LabelChanged(mLabel);
}

void cTab::SetIcon(QPixmap icon)
{
    mIcon = icon;
    emit IconChanged(mIcon);
}

void cTab::SetVisibility(bool visible)
{
    // Setting the same visibility again tells nobody, unlike SetLabel and SetIcon, which emit on
    // every call.
    if (visible == mVisible)
    {
        return;
    }
    mVisible = visible;
    emit IsVisibleChanged(visible);
    // A group may let the tab go while it is told; walk a copy.
    const QList<cTabGroup*> owners = mOwners;
    for (cTabGroup* group : owners)
    {
        group->TabVisibilityChanged(this, visible);
    }
}

void cTab::ReleaseOwner(cTabGroup* group)
{
    // Removes one entry, so a group added twice must release twice.
    mOwners.removeOne(group);
    if (mOwners.isEmpty())
    {
        // The tab must have been made with new, and a caller must not touch it after releasing the
        // last owner.
        delete this;
    }
}

bool cTab::TabCanClose() const
{
    return mLinkedObject == nullptr || mLinkedObject->TabCanClose();
}
