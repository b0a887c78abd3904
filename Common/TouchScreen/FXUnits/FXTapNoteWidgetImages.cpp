/*
 * Holds two lazily filled pixmaps per state, one for each look, together with their sources: a
 * resource path or, for the first 15 states, an image handed over. NotePixmap fills a slot on
 * first request and returns a reference to it, valid as long as the set lives, since the arrays
 * are never resized. A null pixmap marks a slot as not loaded, so a failed load is tried again at
 * the next request.
 */
#include "Common/TouchScreen/FXUnits/FXTapNoteWidgetImages.h"

#include "JVNet/Core/Trace.h"

#include <algorithm>

// Static because it runs in the initialiser list, before the base is built. The held count goes to
// the base, whose GetNumberOfStates then sizes all four arrays: 0 becomes 1, and 300 becomes 255.
int cFXTapNoteWidgetImages::HeldCount(int numberOfStates)
{
    if (numberOfStates < 1 || numberOfStates > kMaximumStates)
    {
        DEBUG_ERR_TRACE("cFXTapNoteWidgetImages: %d states, held to 1 .. %d", numberOfStates, kMaximumStates);
        return numberOfStates < 1 ? 1 : kMaximumStates;
    }
    return numberOfStates;
}

cFXTapNoteWidgetImages::cFXTapNoteWidgetImages(int numberOfStates, QPixmap overlay, const QString* notePaths,
                                               const QString* unavailablePaths, bool invertDrag)
    : cStateMapable(UWORD(HeldCount(numberOfStates))), mOverlayPixmap(std::move(overlay)),
      mNotePixmaps(new QPixmap[GetNumberOfStates()]), mUnavailablePixmaps(new QPixmap[GetNumberOfStates()]),
      mNoteImagePaths(new QString[GetNumberOfStates()]), mUnavailableImagePaths(new QString[GetNumberOfStates()]),
      mInvertDrag(invertDrag)
{
    // A count that was held reads only as many paths as the caller gave.
    const int given = numberOfStates < GetNumberOfStates() ? std::max(numberOfStates, 0) : GetNumberOfStates();
    // With 300 states asked for, 255 paths are read; with -3, none are, and the single state keeps
    // empty paths. A null list also leaves its paths empty.
    for (int state = 0; state < given; ++state)
    {
        mNoteImagePaths[size_t(state)] = notePaths != nullptr ? notePaths[state] : QString();
        mUnavailableImagePaths[size_t(state)] = unavailablePaths != nullptr ? unavailablePaths[state] : QString();
    }
}

cFXTapNoteWidgetImages::cFXTapNoteWidgetImages()
    : cFXTapNoteWidgetImages(kNumberOfNotes, QPixmap(), nullptr, nullptr, true)
{
}

cFXTapNoteWidgetImages::~cFXTapNoteWidgetImages() = default;

QString cFXTapNoteWidgetImages::NoteImagePath(UBYTE index) const
{
    return index < GetNumberOfStates() ? mNoteImagePaths[index] : QString();
}

QString cFXTapNoteWidgetImages::UnavailableImagePath(UBYTE index) const
{
    return index < GetNumberOfStates() ? mUnavailableImagePaths[index] : QString();
}

const QPixmap& cFXTapNoteWidgetImages::NotePixmap(UBYTE index, bool unavailable)
{
    static const QPixmap kNone;
    if (index >= GetNumberOfStates())
    {
        return kNone;
    }
    // A reference, so that loading below fills the slot itself.
    QPixmap& pixmap = unavailable ? mUnavailablePixmaps[index] : mNotePixmaps[index];
    if (pixmap.isNull())
    {
        const QString& path = unavailable ? mUnavailableImagePaths[index] : mNoteImagePaths[index];
        // A path takes precedence over a handed image, even when loading from it fails.
        if (!path.isEmpty())
        {
            pixmap.load(path);
        }
        else if (index < kNumberOfNotes)
        {
            // The result is kept in the slot of the requested look, so once it has been converted,
            // a picture put into mNotes or mGreyed later has no effect on that slot.
            const QImage& handed = unavailable && !mGreyed[index].isNull() ? mGreyed[index] : mNotes[index];
            pixmap = QPixmap::fromImage(handed);
        }
    }
    return pixmap;
}

const QPixmap& cFXTapNoteWidgetImages::OverlayPixmap()
{
    // An overlay given to the constructor wins; mOverlay is converted only in its absence.
    if (mOverlayPixmap.isNull() && !mOverlay.isNull())
    {
        mOverlayPixmap = QPixmap::fromImage(mOverlay);
    }
    return mOverlayPixmap;
}
