#pragma once

// A panel's FX library browser: shows one library entry of the panel's effect at a time (factory,
// local and USB entries whose stored FX manager status names that effect, by name), scrolls through
// them by drag or external controller, and on release recalls the shown entry into the unit's FX
// manager through the holder's library manager client. GUI thread; the client's list changes come
// by its queued signal; a position from a driver on the syscall thread is applied here queued. The
// unit and the form are not owned.
#include "Common/Surface/LibraryData.h"
#include "Common/TouchScreen/FXUnits/FXUnitTypes.h"
#include "QtGUIComponents/FontManager.h"
#include "QtGUIComponents/Widgets/UserControl.h"

#include <QList>
#include <QPoint>

class cFormBase;
class cFXUnit;
class QPaintEvent;

class cFXLibraryScroller : public cUserControl
{
    Q_OBJECT
public:
    // The positions a driver's range spans: 0 to 256.
    static constexpr int kRange = 256;
    // Pixels of drag per entry.
    static constexpr int kDragStep = 20;

    cFXLibraryScroller(QFlags<cControlData::ControlFlags> flags, cFormBase* form, cFXUnit* fxUnit, eFXUnitType type,
                       const sFontStyle& style);

    int Count() const { return mEntries.size(); }
    int CurrentIndex() const { return mIndex; }
    // Empty without entries.
    QString CurrentText() const;
    const QList<sLibraryKey>& GetEntries() const { return mEntries; }
    void SetCurrentIndex(int index);
    // Recalls the shown entry into the unit's FX manager; false, traced, without an entry, a unit
    // or a library client.
    bool RecallCurrent();

    void SetCurrentPos(float position) override;
    void UpdateToPos(float position) override;
    void BeginGesture(QPoint point) override;
    void UpdateGesture(QPoint point) override;
    void EndGesture(QPoint point) override;

public slots:
    // Reads the entries of the effect again, keeping the shown one where it still exists.
    void Refresh();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void ApplyPosition(float position);

    cFXUnit* const mFXUnit;
    const eFXUnitType mType;
    sFontStyle mStyle;
    QList<sLibraryKey> mEntries;
    int mIndex = -1;
    QPoint mGestureStart;
    int mGestureStartIndex = -1;
};
