/*
 * Reduces incoming RTA frames to picture columns and hands them to the scene graph node.
 * NewSonogramData folds each frame into mPeak and, on coarse scales, mAverage, and pushes finished
 * columns on the front of mQueue; updatePaintNode takes them from the back, so the node gets them
 * oldest first. The setters and clear do not touch the node: they leave values or a flag for the
 * next paint to read. While paused, columns go on gathering but the paint leaves them queued.
 */
#include "QtGUIComponents/qml/SonogramItem.h"

#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "Common/TouchScreen/UIManagers/UIRTAControlManager.h"
#include "JVNet/Core/Convert.h"
#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/qml/SonogramNode.h"

#include <QMutexLocker>

#include <algorithm>

cSonogramItem::cSonogramItem(QQuickItem* parent) : QQuickItem(parent)
{
    // Without this flag the scene graph does not call updatePaintNode.
    setFlag(QQuickItem::ItemHasContents, true);
    setSize(QSizeF(500, 400));
    ResetBuffers();
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    cUIRTAControlManager* const meters = holder != nullptr ? holder->GetRTAMeters() : nullptr;
    if (meters != nullptr)
    {
        // The manager emits on the message thread: the slots run queued here.
        connect(meters, &cUIRTAControlManager::NewSonogramData, this, &cSonogramItem::NewSonogramData);
        connect(meters, &cUIRTAControlManager::RTACurrentChannelSourceUpdated, this, &cSonogramItem::clear);
    }
}

std::deque<cSonogramItem::tColumn> cSonogramItem::GetQueuedColumns() const
{
    QMutexLocker lock(&mMutex);
    return mQueue;
}

void cSonogramItem::UpdateWidth()
{
    // One pixel per mFramesPerPixel frames: 10 s at 50 frames a second and 5 frames a pixel make
    // 500 / 5 = 100 pixels.
    setWidth(double(mHistoryLengthSeconds * kFramesPerSecond) / double(mFramesPerPixel.load()));
}

void cSonogramItem::ResetBuffers()
{
    mPeak.fill(kNoLevel);
    mAverage.fill(0.0f);
}

void cSonogramItem::setFramesPerPixel(int framesPerPixel)
{
    if (framesPerPixel < 1)
    {
        DEBUG_ERR_TRACE("Sonogram frames per pixel must be at least 1, not %d", framesPerPixel);
        return;
    }
    if (framesPerPixel == mFramesPerPixel.load())
    {
        return;
    }
    {
        // The counters are measured against it.
        QMutexLocker lock(&mMutex);
        mFramesPerPixel.store(framesPerPixel);
    }
    // Outside the lock, since clear takes the same non-recursive mutex. clear also drops what was
    // gathered at the old scale.
    emit framesPerPixelChanged();
    UpdateWidth();
    clear();
}

void cSonogramItem::setHistoryLengthSeconds(int seconds)
{
    if (seconds < 0)
    {
        DEBUG_ERR_TRACE("Sonogram history length must not be negative, not %d", seconds);
        return;
    }
    if (seconds == mHistoryLengthSeconds)
    {
        return;
    }
    mHistoryLengthSeconds = seconds;
    emit historyLengthSecondsChanged();
    UpdateWidth();
    update();
}

void cSonogramItem::setMinDB(int level)
{
    if (level == mMinDB.load())
    {
        return;
    }
    // Only the low 16 bits are kept, so -15360 is stored as 50176; the paint passes them through
    // UWORDToGain.
    mMinDB.store(level & 0xFFFF);
    emit minDBChanged();
    update();
}

void cSonogramItem::setMaxDB(int level)
{
    if (level == mMaxDB.load())
    {
        return;
    }
    mMaxDB.store(level & 0xFFFF);
    emit maxDBChanged();
    update();
}

void cSonogramItem::NewSonogramData(bool paused, sRTASonogramCombinedMeterData frame)
{
    mPaused.store(paused);
    bool repaint = false;
    {
        QMutexLocker lock(&mMutex);
        // A pause or a hidden page keeps no more than the picture's width waiting.
        while (double(mQueue.size()) > width())
        {
            mQueue.pop_back();
        }
        for (int band = 0; band < kBands; ++band)
        {
            mPeak[size_t(band)] = std::max(mPeak[size_t(band)], float(frame.mBandGain[band]) + kLevelOffset);
        }
        const int framesPerPixel = mFramesPerPixel.load();
        const int groupCount = mGroupCount;
        ++mGroupCount;
        ++mFrameCount;
        if (framesPerPixel >= kGroupFrames)
        {
            // groupCount is the value before this frame, so 24 marks the 25th frame of a group. At
            // 100 frames a pixel there are 4 groups, and each adds a quarter of its peak to the
            // average.
            if (groupCount >= kGroupFrames - 1)
            {
                const float groups = float(framesPerPixel / double(kGroupFrames));
                for (int band = 0; band < kBands; ++band)
                {
                    mAverage[size_t(band)] += mPeak[size_t(band)] / groups;
                }
                mPeak.fill(kNoLevel);
                mGroupCount = groupCount - (kGroupFrames - 1);
            }
            // Checked after the group is closed, so a group that ends on the column's last frame
            // still counts in that column.
            if (mFrameCount >= framesPerPixel)
            {
                mQueue.push_front(mAverage);
                mAverage.fill(0.0f);
                mFrameCount -= framesPerPixel;
                repaint = true;
            }
        }
        else if (mFrameCount >= framesPerPixel)
        {
            // Below 25 frames a pixel there are no groups: the plain peak is the column.
            mQueue.push_front(mPeak);
            mPeak.fill(kNoLevel);
            mFrameCount -= framesPerPixel;
            repaint = true;
        }
    }
    if (repaint && isVisible())
    {
        update();
    }
}

void cSonogramItem::clear()
{
    // The node belongs to the scene graph, so its ring is emptied at the next paint, not here.
    mClearRequested.store(true);
    {
        QMutexLocker lock(&mMutex);
        mQueue.clear();
        ResetBuffers();
        mGroupCount = 0;
        mFrameCount = 0;
    }
    update();
}

QSGNode* cSonogramItem::updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData*)
{
    cSonogramNode* node = static_cast<cSonogramNode*>(oldNode);
    const QRectF bounds = boundingRect();
    // A picture less than a pixel across has no ring to write into.
    if (int(bounds.width()) < 1 || int(bounds.height()) < 1)
    {
        delete node;
        return nullptr;
    }
    if (node == nullptr)
    {
        node = new cSonogramNode();
        node->prepareTexture();
        // A new node's ring is empty already, so a waiting clear is settled.
        mClearRequested.store(false);
    }
    else if (mClearRequested.exchange(false))
    {
        node->clear();
    }
    // Size and scale go before the data: a change of width or scale empties the ring and would
    // wipe columns written earlier in this paint.
    node->setSize(int(bounds.width()), int(bounds.height()));
    node->setFramesPerPixel(mFramesPerPixel.load());
    node->setMindB(UWORDToGain(UWORD(mMinDB.load())));
    node->setMaxdB(UWORDToGain(UWORD(mMaxDB.load())));
    if (!mPaused.load())
    {
        QMutexLocker lock(&mMutex);
        while (!mQueue.empty())
        {
            node->NewData(mQueue.back().data());
            mQueue.pop_back();
        }
    }
    node->update();
    // The texture contents change while the material pointer stays the same, so the renderer must
    // be told.
    node->markDirty(QSGNode::DirtyMaterial);
    return node;
}
