/*
 * Builds the bubbles from the help file, shows those on the current help path and, in edit mode,
 * writes them back. A dialog calls SetHelpPath to mark bubbles as shown, then Show to bring them
 * up; Hide clears the marks again. The count of shown bubbles follows their ShownChanged signals
 * and decides when help is reported as ended. The event filter on the child widgets keeps the
 * viewer's mask to what is showing. A load records whether it reached the end of the file, and
 * saving depends on that.
 */
#include "QtGUIComponents/Widgets/HelpViewer.h"

#include "Common/Misc/FileLocations.h"
#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/FontManager.h"
#include "JVNet/Core/UserIdentification.h"
#include "QtGUIComponents/ProjectGraphicsFactory.h"
#include "QtGUIComponents/Widgets/HelpBubble.h"
#include "QtGUIComponents/Widgets/HelpBubbleDialogSource.h"
#include "QtGUIComponents/Widgets/HelpFile.h"
#include "QtGUIComponents/Widgets/ScreenScaling.h"
#include "StageBox/Core/UserProfileManager.h"

#include <QChildEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QEvent>
#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QRegion>
#include <QSaveFile>
#include <QToolButton>

#include <algorithm>
#include <cmath>

namespace
{
// The viewer's place over its parent, in the parent's pixels (not scaled).
const QRect kViewerGeometry(242, 0, 1920, 1080);
// The authoring buttons and a new bubble, in reference pixels.
constexpr double kButtonSide = 50;
constexpr double kButtonTop = 20;
constexpr double kNewButtonLeft = 432;
constexpr double kButtonGap = 5;
// Two buttons and two gaps, 2 * (50 + 5), counted from the left edge of the first button.
constexpr double kReloadButtonOffset = 110;
constexpr double kNewBoxY = 90;
constexpr double kNewTargetX = 532;
constexpr double kNewTargetY = 110;
const char* const kNewBubbleText = "Enter text";

// Cuts the fraction off, unlike the rounding of the file's coordinates: at a scale of 0.75, 50
// becomes 37.5 and then 37.
int Scaled(double reference)
{
    return int(reference * cScreenScaling::GetScalingFactor());
}
} // namespace

cHelpViewer::cHelpViewer(nTouchScreen::ePosition position, QWidget* parent)
    : QWidget(parent), mPosition(position)
{
    setObjectName(QStringLiteral("HelpViewer"));
    // Decided before the load, because each bubble is given the mode when it is made and its edit
    // signals are connected only in edit mode.
    mEditEnabled = IsHelpEditAllowed();
    LoadHelpFile();
    setGeometry(kViewerGeometry);
    if (mEditEnabled)
    {
        CreateEditButtons();
    }
    CreateEmptyState();
}

void cHelpViewer::CreateEmptyState()
{
    mEmptyState = new QLabel(this);
    mEmptyState->setObjectName(QStringLiteral("helpEmptyState"));
    mEmptyState->setAlignment(Qt::AlignCenter);
    // The bubbles' font, where the program has set its fonts up.
    if (cFontManager::HasInstance())
    {
        mEmptyState->setFont(cFontManager::Instance()->mScaledFonts[cFontManager::kStandardFontSlot].mFont);
    }
    // Drawn as a bubble is: yellow, outlined in black, with rounded corners.
    mEmptyState->setStyleSheet(QStringLiteral("QLabel { background-color: rgba(255, 255, 0, 230); color: black;"
                                              " border: 2px solid black; border-radius: 10px; padding: 10px; }"));
    mEmptyState->installEventFilter(this);
    // Nor its release: the touch is the note's alone.
    mEmptyState->setAttribute(Qt::WA_NoMousePropagation);
    mEmptyState->hide();
}

void cHelpViewer::UpdateEmptyState()
{
    // In edit mode the note stays away even with no bubble shown, since the author still needs the
    // viewer to add one.
    const bool shown = mUp && !mEditEnabled && mShownCount == 0;
    if (!shown)
    {
        mEmptyState->hide();
        return;
    }
    // The widest reason comes first: without a file there are no bubbles either, and without
    // bubbles none can be on the path.
    const QString reason = !mFileFound ? tr(kNoHelpFileText)
                           : mHelpBubbles.isEmpty() ? tr(kNoHelpTextsText)
                                                    : tr(kNoHelpHereText);
    mEmptyState->setText(reason + QLatin1Char('\n') + tr(kCloseHelpText));
    // The size must be settled before the move, which centres by the note's width: 400 pixels in a
    // viewer of 1920 put it at 760.
    mEmptyState->adjustSize();
    mEmptyState->move(std::max(0, (width() - mEmptyState->width()) / 2), Scaled(kButtonTop + kButtonSide + 20));
    mEmptyState->show();
    mEmptyState->raise();
}

bool cHelpViewer::eventFilter(QObject* watched, QEvent* event)
{
    // The note ends help as the last bubble's touch does; the press goes no further, to the page below.
    if (watched == mEmptyState && event->type() == QEvent::MouseButtonPress)
    {
        // Hidden before the signal goes out, so a receiver already finds the note gone.
        mEmptyState->hide();
        emit AllHelpTurnedOff();
        return true;
    }
    const QEvent::Type type = event->type();
    // Qt sends these events once the child's geometry and hidden flag are already the new ones, so
    // the mask can be worked out here. The event itself is still passed on.
    if (watched->parent() == this &&
        (type == QEvent::Show || type == QEvent::Hide || type == QEvent::Move || type == QEvent::Resize))
    {
        ShapeToShown();
    }
    return QWidget::eventFilter(watched, event);
}

bool cHelpViewer::event(QEvent* event)
{
    // Each widget made with the viewer as its parent is watched from here, so its maker need not
    // register it for the mask. The child may still be under construction, so it is used only as a
    // plain QWidget.
    if (event->type() == QEvent::ChildAdded)
    {
        if (QWidget* const child = qobject_cast<QWidget*>(static_cast<QChildEvent*>(event)->child()))
        {
            child->installEventFilter(this);
        }
    }
    return QWidget::event(event);
}

// Adds up the rectangles of the children that are not hidden. Since a mask also limits where a
// widget takes the mouse, presses beside them reach the page below.
void cHelpViewer::ShapeToShown()
{
    QRegion shown;
    for (QObject* const child : children())
    {
        const QWidget* const widget = qobject_cast<QWidget*>(child);
        // The test is for hidden, not for visible: while the viewer itself is hidden no child is
        // visible, yet those not hidden on their own will appear with it.
        if (widget != nullptr && !widget->isHidden())
        {
            shown += widget->geometry();
        }
    }
    // An empty mask is none at all: a viewer that shows nothing keeps one pixel.
    setMask(shown.isEmpty() ? QRegion(0, 0, 1, 1) : shown);
}

bool cHelpViewer::IsHelpEditAllowed()
{
    const cHelpBubbleDialogSource* const source = cHelpBubbleDialogSource::Instance();
    if (source == nullptr)
    {
        return false;
    }
    // Only a selected drive counts: with none, the marker's relative path would be looked for in
    // whatever folder the program runs in.
    const QString drive = source->GetUSBFolder();
    if (drive.isEmpty() || QDir::isRelativePath(drive) ||
        !QFileInfo::exists(drive + cFileLocations::HelpEnableEditFileUSBPath()))
    {
        return false;
    }
    const cUserIdentification* const users = source->GetUserIdentification();
    // Where no user profiles are kept, the marker file alone decides.
    if (users != nullptr && users->GetCurrentUserID() != cUserProfileManager::kAdministrator)
    {
        DEBUG_ERR_TRACE("Help editing is for the administrator only: the help opens for reading");
        return false;
    }
    return true;
}

QToolButton* cHelpViewer::CreateEditButton(int x, const char* style)
{
    const double scale = cScreenScaling::GetScalingFactor();
    const int side = int(std::floor(kButtonSide * scale + 0.5));
    QToolButton* const button = new QToolButton(this);
    // The x passed in is already in screen pixels; the other measures are scaled here.
    button->setGeometry(x, Scaled(kButtonTop), Scaled(kButtonSide), Scaled(kButtonSide));
    button->setIcon(QIcon(QPixmap::fromImage(tProjectGraphicsFactory::GetImage<cProjectGraphicsFactory::Icon>(
        QSize(side, side), QLatin1String(style)))));
    return button;
}

void cHelpViewer::CreateEditButtons()
{
    const double scale = cScreenScaling::GetScalingFactor();
    mNewButton = CreateEditButton(Scaled(kNewButtonLeft), "HELP_EDIT_NEW");
    // Summed before the fraction is cut, so the losses do not add up: at a scale of 0.75, 324 +
    // 37.5 + 3.75 gives 365, where cutting each part first would give 364.
    mSaveButton = CreateEditButton(int(kNewButtonLeft * scale + kButtonSide * scale + kButtonGap * scale),
                                   "HELP_EDIT_SAVE");
    mReloadButton = CreateEditButton(int(kNewButtonLeft * scale + kReloadButtonOffset * scale), "HELP_EDIT_RELOAD");
    // With no edits there is nothing to save or take back; HelpBubbleDirty enables both buttons.
    SetSaveReloadEnabled(false);
    connect(mNewButton, &QToolButton::clicked, this, &cHelpViewer::CreateNewHelpBubble);
    connect(mSaveButton, &QToolButton::clicked, this, &cHelpViewer::SaveToHelpFile);
    connect(mReloadButton, &QToolButton::clicked, this, &cHelpViewer::ReloadHelpFile);
}

void cHelpViewer::SetSaveReloadEnabled(bool enabled)
{
    // The null tests matter because ReloadHelpFile comes here in either mode, and outside edit
    // mode there are no buttons.
    if (mSaveButton != nullptr)
    {
        mSaveButton->setEnabled(enabled);
    }
    if (mReloadButton != nullptr)
    {
        mReloadButton->setEnabled(enabled);
    }
}

void cHelpViewer::LoadHelpFile()
{
    // The old bubbles go before the file is opened, so a failed open leaves the viewer with none.
    // Pointers to bubbles taken before a load are dead after it.
    ClearHelpBubbles();
    const QString path = cHelpFile::HelpFilePath();
    QFile file(path);
    mFileFound = file.open(QIODevice::ReadOnly | QIODevice::Text);
    if (!mFileFound)
    {
        DEBUG_ERR_TRACE("Could not open help file '%s'", qUtf8Printable(path));
        // A missing file may be written afresh; one that is there but unreadable must stay.
        mReadInFull = !file.exists();
        return;
    }
    // Stays false until the loop has proved that it reached the end.
    mReadInFull = false;
    int lineNumber = 0;
    QString line;
    bool stopped = false;
    while (cHelpFile::ReadLine(file, line))
    {
        if (!line.isEmpty())
        {
            cHelpBubble* const bubble = CreateHelpBubbleFromFileLine(line);
            if (bubble == nullptr)
            {
                DEBUG_ERR_TRACE("Unable to parse line %d of help file '%s'", lineNumber, qUtf8Printable(path));
                // Bubbles from the lines before the bad one are kept and can be shown, but the
                // file can no longer be saved over.
                stopped = true;
                break;
            }
            // Several bubbles may share a tag; the multi-map keeps them all, and they show
            // together.
            mHelpBubbles.insert(bubble->GetTag(), bubble);
        }
        ++lineNumber;
    }
    // ReadLine returns false both at the end and on a read error; only the device's position tells
    // the two apart.
    if (!stopped && !file.atEnd())
    {
        DEBUG_ERR_TRACE("Could not read help file '%s' beyond line %d", qUtf8Printable(path), lineNumber);
        stopped = true;
    }
    mReadInFull = !stopped;
    // The bubbles just made have not been marked as shown; SetHelpPath does that afterwards.
    mShownCount = 0;
    if (!mEditEnabled)
    {
        emit AllHelpTurnedOff();
    }
}

cHelpBubble* cHelpViewer::CreateHelpBubbleFromFileLine(QString line)
{
    sHelpFileLine record;
    if (!cHelpFile::ParseLine(line, cScreenScaling::GetScalingFactor(), record))
    {
        return nullptr;
    }
    cHelpBubble* const bubble = new cHelpBubble(record.mTag, record.mX, record.mY, record.mTargetX,
                                                record.mTargetY, record.mText, mEditEnabled, this);
    // Connected only after construction, so the count starts with the first change made after
    // this.
    ConnectHelpBubbleSignals(bubble);
    return bubble;
}

QString cHelpViewer::CreateFileLineFromHelpBubble(cHelpBubble* bubble)
{
    sHelpFileLine record;
    record.mTag = bubble->GetTag();
    record.mX = bubble->GetX();
    record.mY = bubble->GetY();
    record.mTargetX = bubble->GetTargetX();
    record.mTargetY = bubble->GetTargetY();
    record.mText = bubble->GetText();
    QString line;
    // The result needs no check: on failure the line stays empty, and a line that was written
    // holds at least its separators and line feed. MakeFileLines relies on this.
    cHelpFile::FormatLine(record, cScreenScaling::GetScalingFactor(), line);
    return line;
}

bool cHelpViewer::MakeFileLines(QStringList& lines)
{
    for (cHelpBubble* const bubble : mHelpBubbles)
    {
        const QString line = CreateFileLineFromHelpBubble(bubble);
        if (line.isEmpty())
        {
            return false;
        }
        lines.append(line);
    }
    // Bubbles under one tag come out of the map newest first. Sorting the whole lines makes the
    // file's order depend on its content alone. The order is that of text, so a "10" sorts before
    // a "9".
    std::sort(lines.begin(), lines.end());
    return true;
}

void cHelpViewer::SaveToHelpFile()
{
    const QString path = cHelpFile::HelpFilePath();
    if (!mReadInFull)
    {
        DEBUG_ERR_TRACE("Help file '%s' was not read in full: not saved, so that nothing of it is lost",
                        qUtf8Printable(path));
        return;
    }
    QStringList lines;
    // All lines are made before the file is opened, so one tag that cannot be written stops the
    // save with the disk untouched.
    if (!MakeFileLines(lines))
    {
        DEBUG_ERR_TRACE("Help file '%s' not saved", qUtf8Printable(path));
        return;
    }
    // The bytes go to a temporary file that takes the old one's place only at commit.
    QSaveFile file(path);
    if (!QDir().mkpath(cFileLocations::HelpDirectory()) || !file.open(QIODevice::WriteOnly | QIODevice::Text))
    {
        DEBUG_ERR_TRACE("Could not open help file '%s'", qUtf8Printable(path));
        return;
    }
    for (const QString& line : lines)
    {
        const QByteArray bytes = line.toUtf8();
        if (file.write(bytes) != bytes.size())
        {
            // After this, commit returns false, so a short write ends in the same error branch as
            // a failed flush.
            file.cancelWriting();
            break;
        }
    }
    // The last of the file is written by the flush; commit would not see it fail and would put a cut
    // file in the old one's place.
    if (!file.flush())
    {
        file.cancelWriting();
    }
    // A failed write leaves the file as it was; the edits stay, and so do the buttons to try again.
    if (!file.commit())
    {
        DEBUG_ERR_TRACE("Could not write help file '%s': %s", qUtf8Printable(path), qUtf8Printable(file.errorString()));
        return;
    }
    // The bubbles are made anew from what was just written, so the screen shows what the file
    // really holds.
    ReloadHelpFile();
    SetSaveReloadEnabled(false);
}

// The order matters. Hide clears the shown marks while the old bubbles still exist, the load
// replaces them, SetHelpPath marks the new ones, and Show brings up only marked ones. Unsaved
// edits are lost.
void cHelpViewer::ReloadHelpFile()
{
    Hide();
    LoadHelpFile();
    SetHelpPath(QStringList(mHelpPath));
    Show();
    SetSaveReloadEnabled(false);
}

void cHelpViewer::ClearHelpBubbles()
{
    const QList<cHelpBubble*> bubbles = mHelpBubbles.values();
    // Emptied before the bubbles are destroyed, so nothing that runs during their destruction
    // finds a dead pointer in the map.
    mHelpBubbles.clear();
    qDeleteAll(bubbles);
}

// Marks the bubbles on the path and clears the mark on the others; the count is left to their
// signals. The note is not brought up to date here, so a change of path must be followed by Show.
void cHelpViewer::SetHelpPath(QStringList helpPath)
{
    mHelpPath.clear();
    if (mOverrideHelpTags.isEmpty())
    {
        for (const QString& tag : helpPath)
        {
            if (!tag.isEmpty())
            {
                mHelpPath.append(tag);
            }
        }
    }
    else
    {
        // The newest override stands in for the whole path: with "C" pushed, a path of "A" and "B"
        // becomes just "C".
        mHelpPath.append(mOverrideHelpTags.last());
    }
    for (cHelpBubble* const bubble : mHelpBubbles)
    {
        bool onPath = false;
        for (const QString& tag : mHelpPath)
        {
            if (!tag.isEmpty() && tag == bubble->GetTag())
            {
                onPath = true;
                bubble->setVisible(true);
                bubble->SetShown(true);
                if (mEditEnabled)
                {
                    bubble->SetHelpTags(mHelpPath);
                }
            }
        }
        if (!onPath)
        {
            bubble->setVisible(false);
            bubble->SetShown(false);
        }
    }
}

void cHelpViewer::Show()
{
    // Set first because UpdateEmptyState reads it at the end; the note appears only while the
    // viewer is up.
    mUp = true;
    show();
    raise();
    if (mEditEnabled)
    {
        mNewButton->show();
        mSaveButton->show();
        mReloadButton->show();
    }
    for (cHelpBubble* const bubble : mHelpBubbles)
    {
        ShowHelpBubble(bubble);
    }
    // Comes last, when the marks and the count have settled.
    UpdateEmptyState();
}

// Clears the shown mark of each bubble as well as hiding it, so a later Show alone brings no
// bubble back: SetHelpPath has to run again first.
void cHelpViewer::Hide()
{
    if (mEditEnabled)
    {
        mNewButton->hide();
        mSaveButton->hide();
        mReloadButton->hide();
    }
    mUp = false;
    // The note goes before the bubbles do, so it cannot be left over when the count falls to 0
    // below.
    mEmptyState->hide();
    for (cHelpBubble* const bubble : mHelpBubbles)
    {
        HideHelpBubble(bubble);
    }
    lower();
    // Nothing of it shows now: hidden, it is no widget over the page for the window to compose
    // and hand presses to.
    hide();
}

void cHelpViewer::ShowHelpBubble(cHelpBubble* bubble)
{
    // The mark, not the widget's visibility, decides; a bubble off the help path is passed over.
    if (!bubble->IsShown())
    {
        return;
    }
    bubble->show();
    bubble->GetTouchArea()->show();
    // Puts the bubble above its sibling widgets, so of two that overlap the one shown last lies on
    // top.
    bubble->raise();
    if (mEditEnabled)
    {
        for (QWidget* const widget : bubble->GetEditWidgets())
        {
            widget->show();
        }
    }
}

void cHelpViewer::HideHelpBubble(cHelpBubble* bubble)
{
    if (!bubble->IsShown())
    {
        return;
    }
    bubble->hide();
    if (mEditEnabled)
    {
        for (QWidget* const widget : bubble->GetEditWidgets())
        {
            widget->hide();
        }
    }
    // Cleared at the end because the test at the top reads it; a second call then does nothing.
    bubble->SetShown(false);
}

// Takes effect only at the next SetHelpPath; the bubbles now showing do not change. Popping and
// removing work the same way.
void cHelpViewer::PushOverrideHelpTag(const QString& tag)
{
    mOverrideHelpTags.append(tag);
}

void cHelpViewer::PopOverrideHelpTag()
{
    if (!mOverrideHelpTags.isEmpty())
    {
        mOverrideHelpTags.removeLast();
    }
}

bool cHelpViewer::RemoveOverrideHelpTag(const QString& tag)
{
    // The search runs from the newest entry: removing "A" from "A", "B", "A" leaves "A", "B".
    const int index = mOverrideHelpTags.lastIndexOf(tag);
    if (index < 0)
    {
        return false;
    }
    mOverrideHelpTags.removeAt(index);
    return true;
}

void cHelpViewer::SetHelpBubblesShownCount(int count)
{
    // Replaces the count outright without touching a bubble; later signals count on from this
    // value.
    mShownCount = count;
    if (count == 0 && !mEditEnabled)
    {
        emit AllHelpTurnedOff();
    }
}

void cHelpViewer::ConnectHelpBubbleSignals(cHelpBubble* bubble)
{
    // A direct connection runs the slot inside the bubble's emit, so the count is up to date as
    // soon as the signal returns, before Show goes on to read it.
    connect(bubble, &cHelpBubble::ShownChanged, this, &cHelpViewer::HelpBubbleShownChanged, Qt::DirectConnection);
    if (mEditEnabled)
    {
        connect(bubble, &cHelpBubble::DeletePressed, this, &cHelpViewer::HelpBubbleDeleted, Qt::DirectConnection);
        connect(bubble, &cHelpBubble::TagChanged, this, &cHelpViewer::HelpBubbleTagChanged, Qt::DirectConnection);
        connect(bubble, &cHelpBubble::DirtyChanged, this, &cHelpViewer::HelpBubbleDirty, Qt::DirectConnection);
    }
}

void cHelpViewer::HelpBubbleShownChanged(bool shown)
{
    // Relies on one signal for each real change; a repeated one would shift the count and with it
    // the end of help.
    mShownCount += shown ? 1 : -1;
    if (mShownCount > 0)
    {
        mEmptyState->hide();
    }
    if (mShownCount == 0 && !mEditEnabled)
    {
        emit AllHelpTurnedOff();
    }
}

// Searches by pointer because the key may be out of date: when a tag changes, the bubble already
// carries the new tag while the map still files it under the old one.
bool cHelpViewer::RemoveFromMap(cHelpBubble* bubble)
{
    bool found = false;
    for (auto entry = mHelpBubbles.begin(); entry != mHelpBubbles.end();)
    {
        if (entry.value() == bubble)
        {
            // Erasing returns the entry that follows, so the iterator advances only in the other
            // branch.
            entry = mHelpBubbles.erase(entry);
            found = true;
        }
        else
        {
            ++entry;
        }
    }
    return found;
}

// Once out of the map the bubble is neither saved nor reached by ClearHelpBubbles; the viewer
// destroys it with its other children.
void cHelpViewer::HelpBubbleDeleted()
{
    cHelpBubble* const bubble = qobject_cast<cHelpBubble*>(sender());
    if (bubble == nullptr)
    {
        return;
    }
    // The deletion is itself a change to save, and only the DirtyChanged signal enables the
    // buttons for it.
    bubble->SetDirty(true);
    HideHelpBubble(bubble);
    // It stays a hidden child of the viewer: the press that deletes it is still being delivered to it.
    RemoveFromMap(bubble);
}

void cHelpViewer::HelpBubbleTagChanged()
{
    cHelpBubble* const bubble = qobject_cast<cHelpBubble*>(sender());
    // A bubble no longer in the map, such as a deleted one, is not put back by a late change of
    // tag.
    if (bubble != nullptr && RemoveFromMap(bubble))
    {
        mHelpBubbles.insert(bubble->GetTag(), bubble);
    }
}

void cHelpViewer::HelpBubbleDirty()
{
    if (mEditEnabled)
    {
        SetSaveReloadEnabled(true);
    }
}

void cHelpViewer::CreateNewHelpBubble()
{
    // A new bubble takes its tag from the path, so without a path there is none to give it.
    if (mHelpPath.isEmpty())
    {
        return;
    }
    // The last tag of the path is used: on "Page", "Tab" the bubble belongs to "Tab".
    cHelpBubble* const bubble =
        new cHelpBubble(mHelpPath.last(), Scaled(kNewButtonLeft), Scaled(kNewBoxY), Scaled(kNewTargetX),
                        Scaled(kNewTargetY), QLatin1String(kNewBubbleText), mEditEnabled, this);
    // Connected before the marks below are set, so the new bubble is counted and its edit enables
    // the save button.
    ConnectHelpBubbleSignals(bubble);
    mHelpBubbles.insert(bubble->GetTag(), bubble);
    bubble->setVisible(true);
    // Must come before ShowHelpBubble, which passes over an unmarked bubble.
    bubble->SetShown(true);
    bubble->SetHelpTags(mHelpPath);
    bubble->SetDirty(true);
    ShowHelpBubble(bubble);
}

QString cHelpViewer::GetHelpVersion()
{
    const QString path = cHelpFile::VersionFilePath();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
    {
        DEBUG_ERR_TRACE("Could not open help version file '%s'", qUtf8Printable(path));
        return QString();
    }
    QString version;
    // The result is not needed: at the end of an empty file the version simply stays empty,
    // without a trace.
    cHelpFile::ReadLine(file, version);
    return version;
}
