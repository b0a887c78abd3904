#pragma once

// The transparent overlay of one touch screen that holds every bubble of the
// help file, shows those whose tag is on the help path and counts the shown
// ones; outside edit mode it reports AllHelpTurnedOff() when the last one is
// closed; hidden, it leaves the page below uncovered. Help authoring (edit
// mode) is decided once, at construction: the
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

class QLabel;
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
    // Whether the last load found the help file and could open it.
    bool IsHelpFileFound() const { return mFileFound; }
    // The note the shown viewer gives, outside edit mode, while it has no bubble to show: that
    // there is no help file, no help text in it, or none for the page; touching it ends help.
    QLabel* GetEmptyState() const { return mEmptyState; }
    static constexpr const char* kNoHelpFileText = "No help file is installed.";
    static constexpr const char* kNoHelpTextsText = "The help file holds no help texts.";
    static constexpr const char* kNoHelpHereText = "No help for this page.";
    static constexpr const char* kCloseHelpText = "Touch here to close help.";

signals:
    void AllHelpTurnedOff();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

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
    void CreateEmptyState();
    // Shown while the viewer is up with no bubble shown, outside edit mode.
    void UpdateEmptyState();
    // The viewer covers only what it shows (its bubbles, their touch areas, the buttons and the
    // note): where it lies in a window of its own over the page, the page shows beside them.
    void ShapeToShown();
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
    bool mFileFound = false;
    // Up between Show() and Hide().
    bool mUp = false;
    QLabel* mEmptyState = nullptr;
};
