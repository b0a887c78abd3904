#pragma once

// The shared pictures and note map of the tap-delay note selectors: one state per note value
// (sixteenth triplet, 0, to dotted whole, 14), a picture of each note and of each note in its
// unavailable look, loaded on first use from their resource paths and kept for every widget of
// the set, an overlay shown while a widget is connected to the external controller, and whether
// a drag runs the other way. The state map (cStateMapable) is the set's, so the last panel that
// sets it sets it for every widget on the set. Built by the FX image catalogue, owned by it;
// pictures are loaded on the GUI thread only.
#include "Common/TouchScreen/FXUnits/StateMapable.h"

#include <QImage>
#include <QPixmap>
#include <QString>

#include <array>
#include <memory>

class cFXTapNoteWidgetImages : public cStateMapable
{
public:
    static constexpr int kNumberOfNotes = 15;
    static constexpr int kFirstGreyedNote = 7;
    static constexpr int kLastGreyedNote = 13;
    // Indexes are one byte.
    static constexpr int kMaximumStates = 255;

    // notePaths and unavailablePaths hold numberOfStates paths each and stay the caller's; a count
    // outside 1 .. 255 is traced and held to it.
    cFXTapNoteWidgetImages(int numberOfStates, QPixmap overlay, const QString* notePaths,
                           const QString* unavailablePaths, bool invertDrag);
    // A set of 15 notes, drag inverted, whose pictures the catalogue hands over in mNotes,
    // mGreyed and mOverlay rather than by path.
    cFXTapNoteWidgetImages();
    ~cFXTapNoteWidgetImages() override;

    bool IsDragInverted() const { return mInvertDrag; }
    // GUI thread: the note's picture in its usual or unavailable look, loaded on first use; null
    // for an index outside the set or a picture that cannot be loaded.
    const QPixmap& NotePixmap(UBYTE index, bool unavailable);
    const QPixmap& OverlayPixmap();
    QString NoteImagePath(UBYTE index) const;
    QString UnavailableImagePath(UBYTE index) const;

    // Pictures handed over instead of paths (15-note sets only); a null greyed picture falls
    // back to the note's own.
    std::array<QImage, kNumberOfNotes> mNotes;
    std::array<QImage, kNumberOfNotes> mGreyed;
    QImage mOverlay;

private:
    static int HeldCount(int numberOfStates);

    QPixmap mOverlayPixmap;
    std::unique_ptr<QPixmap[]> mNotePixmaps;
    std::unique_ptr<QPixmap[]> mUnavailablePixmaps;
    std::unique_ptr<QString[]> mNoteImagePaths;
    std::unique_ptr<QString[]> mUnavailableImagePaths;
    bool mInvertDrag;
};
