#include "Common/TouchScreen/FXUnits/FXLibraryScroller.h"

#include "Common/TouchScreen/FXUnits/FXUnit.h"
#include "Common/TouchScreen/UIManagers/LibraryManagerClient.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "QtGUIComponents/Widgets/FormBase.h"
#include "JVNet/Core/Trace.h"

#include <QPainter>
#include <QPointer>
#include <QThread>

#include <algorithm>
#include <cmath>

namespace
{
cLibraryManagerClient* Client()
{
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    return holder != nullptr ? holder->libraryManager() : nullptr;
}
} // namespace

cFXLibraryScroller::cFXLibraryScroller(QFlags<cControlData::ControlFlags> flags, cFormBase* form, cFXUnit* fxUnit,
                                       eFXUnitType type, const sFontStyle& style)
    // The form is the scroller's parent.
    : cUserControl(flags, form), mFXUnit(fxUnit), mType(type), mStyle(style)
{
    if (cLibraryManagerClient* const client = Client())
    {
        connect(client, &cLibraryManagerClient::LibraryChangedSignal, this, &cFXLibraryScroller::Refresh);
    }
    Refresh();
}

void cFXLibraryScroller::Refresh()
{
    const sLibraryKey shown = mIndex >= 0 && mIndex < mEntries.size() ? mEntries[mIndex] : sLibraryKey();
    mEntries.clear();
    if (cLibraryManagerClient* const client = Client())
    {
        for (const nLibrary::eLocation location :
             {nLibrary::FACTORY_LIBRARIES, nLibrary::LOCAL_LIBRARIES, nLibrary::USB_LIBRARIES})
        {
            QList<sLibraryKey> keys;
            client->GetLibraries(keys, location, nLibrary::TYPE_FX);
            for (const sLibraryKey& key : keys)
            {
                if (cFXUnit::GetFXUnitTypeFromLibrary(key, client->GetCopyOfLibraryDataList(key)).mType == mType)
                {
                    mEntries.append(key);
                }
            }
        }
    }
    std::stable_sort(mEntries.begin(), mEntries.end(), sLibraryKey::CaseInsensitiveLibraryCompare);
    const int kept = mEntries.indexOf(shown);
    mIndex = kept >= 0 ? kept : (mEntries.isEmpty() ? -1 : 0);
    update();
}

QString cFXLibraryScroller::CurrentText() const
{
    return mIndex >= 0 && mIndex < mEntries.size() ? mEntries[mIndex].mName : QString();
}

void cFXLibraryScroller::SetCurrentIndex(int index)
{
    if (mEntries.isEmpty())
    {
        mIndex = -1;
        return;
    }
    const int clamped = std::clamp(index, 0, int(mEntries.size()) - 1);
    if (clamped != mIndex)
    {
        mIndex = clamped;
        update();
    }
}

bool cFXLibraryScroller::RecallCurrent()
{
    cLibraryManagerClient* const client = Client();
    if (mFXUnit == nullptr || client == nullptr || mIndex < 0 || mIndex >= mEntries.size())
    {
        DEBUG_ERR_TRACE("FX library recall refused: no entry, unit or library client");
        return false;
    }
    char name[cFXUnit::kLinkNameLength];
    mFXUnit->SetFXCCName(name);
    client->RecallObjectFromLibrary(mEntries[mIndex], nLibrary::OBJECT_FX_UNIT, QString::fromLatin1(name));
    return true;
}

void cFXLibraryScroller::ApplyPosition(float position)
{
    if (mEntries.isEmpty())
    {
        return;
    }
    // The driver's range of 256 steps walks the entries one step each, round the list.
    const int step = int(std::lround(double(position) * kRange));
    SetCurrentIndex(((step % int(mEntries.size())) + int(mEntries.size())) % int(mEntries.size()));
}

void cFXLibraryScroller::SetCurrentPos(float position)
{
    StorePosition(position);
    ApplyPosition(position);
}

void cFXLibraryScroller::UpdateToPos(float position)
{
    StorePosition(position);
    if (QThread::currentThread() == thread())
    {
        ApplyPosition(position);
        return;
    }
    const QPointer<cFXLibraryScroller> self(this);
    QMetaObject::invokeMethod(
        this,
        [self, position] {
            if (self != nullptr)
            {
                self->ApplyPosition(position);
            }
        },
        Qt::QueuedConnection);
}

void cFXLibraryScroller::BeginGesture(QPoint point)
{
    mGestureStart = point;
    mGestureStartIndex = mIndex;
}

void cFXLibraryScroller::UpdateGesture(QPoint point)
{
    if (mGestureStartIndex < 0)
    {
        return;
    }
    SetCurrentIndex(mGestureStartIndex + (point.x() - mGestureStart.x()) / kDragStep);
}

void cFXLibraryScroller::EndGesture(QPoint point)
{
    UpdateGesture(point);
    mGestureStartIndex = -1;
    RecallCurrent();
}

void cFXLibraryScroller::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (mStyle.mFont != nullptr)
    {
        painter.setFont(mStyle.mFont->mFont);
    }
    if (mStyle.mColour != nullptr)
    {
        painter.setPen(*mStyle.mColour);
    }
    painter.drawText(rect(), Qt::AlignCenter, CurrentText());
}
