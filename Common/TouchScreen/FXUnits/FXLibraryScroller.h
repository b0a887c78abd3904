#pragma once

// The strip of an effect panel that shows the program loaded in the panel's FX unit. A touch
// connects it to the screen's external rotary or disconnects it; while connected, each position
// the rotary's driver sends selects one of the libraries that hold the panel's effect (factory,
// local and USB, sorted by name without case) and recalls it into the unit's engine "FX Manager
// NN" at once. The list is rebuilt on the GUI thread after every library change; UpdateToPos runs
// on the thread that delivers the driver's messages. mLibrariesMutex guards the list and the last
// recalled index; it is never held while the library client is called. The recall is refused
// while the current user lacks the library permission, and a connected scroller lets go of the
// rotary when the user loses it. Owned by its panel through Qt parentage; the unit is not owned.
#include "Common/Surface/LibraryData.h"
#include "Common/TouchScreen/FXUnits/FXUnitTypes.h"
#include "QtGUIComponents/FontManager.h"
#include "QtGUIComponents/Widgets/UserControl.h"

#include <QList>
#include <QMutex>
#include <QString>

#include <atomic>

class cFormBase;
class cFXUnit;
class cTextDisplay;
class QMouseEvent;

class cFXLibraryScroller : public cUserControl
{
    Q_OBJECT
public:
    // The positions a driver's range spans: 0 to 256.
    static constexpr int kRange = 256;

    // The form is also the parent. unit may be null (no name shown, recalls to FX Manager 00).
    cFXLibraryScroller(QFlags<cControlData::ControlFlags> flags, cFormBase* form, cFXUnit* unit, eFXUnitType type,
                       const sFontStyle& style);
    ~cFXLibraryScroller() override;

    // The index a position selects among count libraries: the position times count, less one,
    // truncated, held to 0 .. count - 1; -1 without libraries.
    static int IndexForPosition(float position, int count);

    // A copy of the sorted list, and the index recalled last (-1 after a rebuild). Any thread.
    QList<sLibraryKey> GetLibraries() const;
    int GetLastRecalledIndex() const;
    int Count() const { return GetLibraries().size(); }
    const QString& GetFXManagerName() const { return mFXManagerName; }
    bool MayRecall() const { return mMayRecall.load(); }

    void SetCurrentPos(float position) override;
    // Any thread: recalls the library the position selects when it is a new one.
    void UpdateToPos(float position) override;
    void BeginGesture(QPoint point) override;
    void UpdateGesture(QPoint point) override;
    void EndGesture(QPoint point) override;
    cTextDisplay* GetTextDisplay() override { return mTextDisplay; }

public slots:
    void UpdateLibraryData();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void FollowPermissionSource();
    void LibraryPermissionChanged(bool hasPermission);

    const eFXUnitType mUnitType;
    QList<sLibraryKey> mLibraries;
    int mLastRecalledIndex = -1;
    mutable QMutex mLibrariesMutex;
    QString mFXManagerName;
    cTextDisplay* mTextDisplay = nullptr;
    // Written on the GUI thread as the user's permissions change, read where the recall acts.
    std::atomic<bool> mMayRecall{true};
    // To the current permission source; replaced when another source comes.
    QMetaObject::Connection mPermissionConnection;
};
