#pragma once

// The help tags of one screen's shown page elements, in order of first
// appearance and without duplicates, and the door to its dialog's override
// stack: every help element of the screen's pages reports itself here when it
// is shown and hidden, and the dialog builds the help path from the list.
// A child of its dialog; GUI thread only.
#include <QObject>
#include <QString>
#include <QStringList>

class cUserInterfaceDialog;

class cHelpItemBackend : public QObject
{
    Q_OBJECT
public:
    explicit cHelpItemBackend(cUserInterfaceDialog* dialog);

    // An empty tag is ignored by every call that takes one.
    Q_INVOKABLE void addHelpTag(const QString& tag);
    // Every occurrence; the bubbles are updated also when the tag was not listed.
    Q_INVOKABLE void removeHelpTag(const QString& tag);
    Q_INVOKABLE void pushOverrideHelpTag(const QString& tag);
    // Without a tag, the tag pushed last; with one, the one that element pushed: the newest entry
    // of that tag, nothing when there is none. An element that pushed thus never takes another's.
    Q_INVOKABLE void popOverrideHelpTag(const QString& tag = QString());

    QStringList GetHelpTagList() const { return mHelpTags; }

private:
    QStringList mHelpTags;
    cUserInterfaceDialog* const mDialog;
};
