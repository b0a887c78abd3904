#pragma once

// The transparent overlay of one touch screen that holds every bubble of the
// help file, shows those whose tag is on the help path and counts the shown
// ones; outside edit mode it reports AllHelpTurnedOff() when the last one is
// closed. Help authoring (edit mode) is decided once, at construction: the
// marker "EnableHelpEdit.dat" on the selected USB drive, and, where the unit
// keeps user profiles, the administrator logged in. A file read only in part
// (a bad line, a read error, a file that exists but cannot be opened) is never
// saved over; a save replaces the file whole or leaves it as it was. The
// screen's user-interface dialog owns it (Qt parent) and drives it; the
// bubbles and buttons are its children. GUI thread only; the file is read and
// written synchronously there.
#include "Common/Misc/TouchScreenPosition.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <QWidget>

class QToolButton;
class cHelpBubble;

class cHelpViewer : public QWidget
{
    Q_OBJECT
public:
    cHelpViewer(nTouchScreen::ePosition position, QWidget* parent);

    void LoadHelpFile();
    // One bubble from one line of the file, or null (with the parse traces).
    cHelpBubble* CreateHelpBubbleFromFileLine(QString line);
    // One line, line feed included; empty, with a trace, for a bubble whose tag the file cannot hold.
    QString CreateFileLineFromHelpBubble(cHelpBubble* bubble);
    void ClearHelpBubbles();
    void SetHelpPath(QStringList helpPath);
    void Show();
    void Hide();
    void ShowHelpBubble(cHelpBubble* bubble);
    void HideHelpBubble(cHelpBubble* bubble);
    void PushOverrideHelpTag(const QString& tag);
    void PopOverrideHelpTag();
    // The newest entry of that tag; false when there is none.
    bool RemoveOverrideHelpTag(const QString& tag);
    void SetHelpBubblesShownCount(int count);
    void ConnectHelpBubbleSignals(cHelpBubble* bubble);
    // The first line of "Version.txt" in the help folder; empty, with a trace, when it cannot be read.
    static QString GetHelpVersion();
    // Whether a viewer made now opens for help authoring.
    static bool IsHelpEditAllowed();

    bool IsEditEnabled() const { return mEditEnabled; }
    int GetShownCount() const { return mShownCount; }
    const QMultiMap<QString, cHelpBubble*>& GetHelpBubbles() const { return mHelpBubbles; }
    QStringList GetHelpPath() const { return mHelpPath; }
    QStringList GetOverrideHelpTags() const { return mOverrideHelpTags; }
    // Null outside edit mode.
    QToolButton* GetNewButton() const { return mNewButton; }
    QToolButton* GetSaveButton() const { return mSaveButton; }
    QToolButton* GetReloadButton() const { return mReloadButton; }
    nTouchScreen::ePosition GetPosition() const { return mPosition; }
    // False after a load that stopped before the file's end: saving would lose the rest.
    bool IsHelpFileReadInFull() const { return mReadInFull; }

signals:
    void AllHelpTurnedOff();

public slots:
    void HelpBubbleShownChanged(bool shown);
    void HelpBubbleDeleted();
    void HelpBubbleTagChanged();
    void CreateNewHelpBubble();
    void SaveToHelpFile();
    void ReloadHelpFile();
    void HelpBubbleDirty();

private:
    void CreateEditButtons();
    QToolButton* CreateEditButton(int x, const char* style);
    // The save and reload buttons, when there are any.
    void SetSaveReloadEnabled(bool enabled);
    // Removes every entry holding the bubble, under any tag; false when there was none.
    bool RemoveFromMap(cHelpBubble* bubble);
    // The file's lines for every bubble, sorted; false (traced) when one cannot be written.
    bool MakeFileLines(QStringList& lines);

    QMultiMap<QString, cHelpBubble*> mHelpBubbles;
    int mShownCount = 0;
    QToolButton* mNewButton = nullptr;
    QToolButton* mSaveButton = nullptr;
    QToolButton* mReloadButton = nullptr;
    QStringList mHelpPath;
    QStringList mOverrideHelpTags;
    bool mEditEnabled = false;
    const nTouchScreen::ePosition mPosition;
    bool mReadInFull = false;
};
