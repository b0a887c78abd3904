/*
 * Draws one meter as a textured quad whose vertices also carry the level and the peak, so a new
 * reading rewrites a few floats and leaves the textures alone. Nodes of one window with the same
 * pixel size and style share a texture pair through GetTexture. A weak table finds pairs in use,
 * and a strong one keeps persistent pairs alive without any node. ReleasePair runs when the last
 * reference goes, and ReleaseWindow empties a window's tables when its scene graph or the window
 * itself ends. One mutex guards all these tables.
 */
#include "QtGUIComponents/qml/MeterNode.h"

#include "QtGUIComponents/qml/MeterShader.h"

#include <QQuickWindow>
#include <QSGTexture>
#include <QtGlobal>

#include <atomic>
#include <cstring>

// Shared by all windows, whose render threads may differ. It is not recursive, so no pair may lose
// its last reference while it is held: the deleter locks it too.
std::mutex MeterNode::sTexturesLock;
// Weak references: an entry lets another node find a pair but does not keep it alive.
QHash<QWindow*, MeterNode::tWeakPairs> MeterNode::mKnownTextures;
QHash<QWindow*, MeterNode::tStrongPairs> MeterNode::mPersistentTextures;
// Holds the scene-graph and the destruction connection of each watched window. An entry's mere
// presence marks the window as watched, even before the connections are filled in.
QHash<QWindow*, std::pair<QMetaObject::Connection, QMetaObject::Connection>> MeterNode::mWatchedWindows;

namespace
{
// The memory layout of one vertex. The order of the fields must match the attribute list in
// defaultAttributes_TexturedPoint2DWithMeterData: position at byte 0, texture coordinates at 8,
// level and peak at 16.
struct sVertex
{
    float mX;
    float mY;
    float mU;
    float mV;
    float mValue;
    float mPeak;
};
static_assert(sizeof(sVertex) == 24, "a vertex is six floats");

// Atomic because textures can be made and destroyed on the render threads of several windows while
// LiveTextures reads the count elsewhere.
std::atomic<int> gLiveTextures{0};

QSGTexture* CountedTexture(QQuickWindow* window, const QImage& image)
{
    QSGTexture* const texture = window->createTextureFromImage(image);
    if (texture != nullptr)
    {
        gLiveTextures.fetch_add(1);
        // The lambda has no receiver object, so it runs at once on the thread that destroys the
        // texture. A texture given to deleteLater is counted until it is really gone.
        QObject::connect(texture, &QObject::destroyed, [] { gLiveTextures.fetch_sub(1); });
    }
    return texture;
}

// The caller owns the material. Its type is fixed for the node's life, which is why a change of
// inversion or RTA look needs a new node.
MeterShaderMaterial* MaterialFor(bool inverted, bool rtaStyle)
{
    // Inverted wins over the RTA look.
    if (inverted)
    {
        return new MeterShaderMaterialImpl<InvertedMeter>();
    }
    if (rtaStyle)
    {
        return new MeterShaderMaterialImpl<RTAMeter>();
    }
    return new MeterShaderMaterialImpl<StandardMeter>();
}
} // namespace

MeterNode::MeterNode(QSize size, const QString& style, QQuickWindow* window, const QImage& background,
                     const QImage& foreground, float scaledPeakThickness, bool inverted, bool persistTextures,
                     bool rtaStyle, bool hideAllExceptPeak, bool opaque)
{
    mMaterial = MaterialFor(inverted, rtaStyle);
    const auto texture = GetTexture(size, style, window, background, foreground, persistTextures);
    MeterShaderState& state = mMaterial->mState;
    // The reference kept in the material's state holds the shared textures for as long as this
    // node draws with them.
    state.mTextures = texture.second;
    state.mWidth = texture.first.mWidth;
    state.mHeight = texture.first.mHeight;
    state.mStyleHash = texture.first.mStyleHash;
    state.mScaledPeakThickness = scaledPeakThickness;
    state.mHideValue = hideAllExceptPeak ? 0.0f : 1.0f;
    mMaterial->setFlag(QSGMaterial::Blending, !opaque);
    setMaterial(mMaterial);
    setFlag(QSGNode::OwnsMaterial);
    // Four vertices and no indices: the default drawing mode, a triangle strip, makes the
    // rectangle out of them.
    QSGGeometry* const geometry =
        new QSGGeometry(defaultAttributes_TexturedPoint2DWithMeterData(), 4, 0, QSGGeometry::UnsignedShortType);
    // updateTexturedRectGeometry reads level and peak back from the vertices to preserve them, and
    // fresh vertex memory is not initialised.
    std::memset(geometry->vertexData(), 0, size_t(4) * sizeof(sVertex));
    setGeometry(geometry);
    // The ownership flags make the node delete its geometry and material, and let a parent node
    // delete this one.
    setFlag(QSGNode::OwnsGeometry);
    setFlag(QSGNode::OwnedByParent);
}

void MeterNode::setRect(const QRectF& rect)
{
    if (qFuzzyCompare(rect.x(), mX) && qFuzzyCompare(rect.y(), mY) && qFuzzyCompare(rect.width(), mWidth) &&
        qFuzzyCompare(rect.height(), mHeight))
    {
        return;
    }
    mX = rect.x();
    mY = rect.y();
    mWidth = rect.width();
    mHeight = rect.height();
    updateTexturedRectGeometry(geometry(), rect, QRectF(0, 0, 1, 1));
    markDirty(QSGNode::DirtyGeometry);
}

// The comparison is relative: going from 0.5 to 0.500001 is skipped, while any step away from
// exactly 0 counts. Without markDirty the renderer would not notice the rewritten vertices.
void MeterNode::setMeterValue(float value, float peak)
{
    if (qFuzzyCompare(value, mValue) && qFuzzyCompare(peak, mPeak))
    {
        return;
    }
    mValue = value;
    mPeak = peak;
    updateMeterDataGeometry(geometry(), value, peak);
    markDirty(QSGNode::DirtyGeometry);
}

// Looks among the persistent pairs, then among those in use, and makes a pair only when both fail.
// The images matter only in that last case. Thirty meters of 12 by 200 with one style in one
// window thus need two textures, not sixty.
std::pair<MeterNode::sTextureKey, std::shared_ptr<tMeterTexturePair>>
MeterNode::GetTexture(QSize size, const QString& style, QQuickWindow* window, const QImage& background,
                      const QImage& foreground, bool persist)
{
    const sTextureKey key{size.width(), size.height(), unsigned(qHash(style, 0))};
    {
        std::lock_guard<std::mutex> guard(sTexturesLock);
        const auto persistent = mPersistentTextures.constFind(window);
        if (persistent != mPersistentTextures.constEnd())
        {
            const auto found = persistent->find(key);
            if (found != persistent->end())
            {
                return {key, found->second};
            }
        }
        const auto known = mKnownTextures.constFind(window);
        if (known != mKnownTextures.constEnd())
        {
            const auto found = known->find(key);
            if (found != known->end())
            {
                // An entry can outlast its pair for a moment, between the loss of the last
                // reference and the deleter's clean-up. lock() then gives null and a new pair is
                // made.
                if (std::shared_ptr<tMeterTexturePair> pair = found->second.lock())
                {
                    return {key, pair};
                }
            }
        }
    }
    // A window's tables are filled by its own render thread alone, so nobody else makes this key
    // meanwhile.
    auto* const made = new tMeterTexturePair(CountedTexture(window, background), CountedTexture(window, foreground));
    // The deleter keeps the window's address only as a table key and never follows it, so it may
    // run after the window is gone.
    std::shared_ptr<tMeterTexturePair> pair(
        made, [key, window, persist](tMeterTexturePair* released) { ReleasePair(released, key, window, persist); });
    bool watch = false;
    {
        std::lock_guard<std::mutex> guard(sTexturesLock);
        mKnownTextures[window][key] = pair;
        if (persist)
        {
            mPersistentTextures[window][key] = pair;
        }
        if (!mWatchedWindows.contains(window))
        {
            // The empty entry claims the window while the lock is held, so it is watched once. The
            // connecting waits until the lock is free, as WatchWindow takes it itself.
            mWatchedWindows.insert(window, {});
            watch = true;
        }
    }
    if (watch)
    {
        WatchWindow(window);
    }
    return {key, pair};
}

void MeterNode::WatchWindow(QQuickWindow* window)
{
    // Direct: the signal comes on the render thread while the window's context is still current.
    const QMetaObject::Connection invalidated = QObject::connect(
        window, &QQuickWindow::sceneGraphInvalidated, window, [window] { ReleaseWindow(window); },
        Qt::DirectConnection);
    const QMetaObject::Connection destroyed =
        QObject::connect(window, &QObject::destroyed, window, [window] { ReleaseWindow(window); },
                         Qt::DirectConnection);
    std::lock_guard<std::mutex> guard(sTexturesLock);
    const auto watched = mWatchedWindows.find(window);
    if (watched != mWatchedWindows.end())
    {
        *watched = {invalidated, destroyed};
    }
}

// Everything is taken out of the tables in one locked step, so a later GetTexture for this window
// starts afresh and watches it again. Pairs still used by nodes live on until those nodes let go;
// their deleter then finds no entry and just frees the textures.
void MeterNode::ReleaseWindow(QQuickWindow* window)
{
    tStrongPairs persistent;
    std::pair<QMetaObject::Connection, QMetaObject::Connection> connections;
    {
        std::lock_guard<std::mutex> guard(sTexturesLock);
        persistent = mPersistentTextures.take(window);
        mKnownTextures.remove(window);
        connections = mWatchedWindows.take(window);
    }
    QObject::disconnect(connections.first);
    QObject::disconnect(connections.second);
    // Let go with the lock free: the last reference runs the deleter, which takes it.
    persistent.clear();
}

void MeterNode::ReleasePair(tMeterTexturePair* pair, const sTextureKey& key, QWindow* window, bool persist)
{
    {
        std::lock_guard<std::mutex> guard(sTexturesLock);
        const auto known = mKnownTextures.find(window);
        if (known != mKnownTextures.end())
        {
            const auto found = known->find(key);
            // The key may already belong to a newer pair, made while this one was on its way out.
            // Only an expired entry is this pair's to remove.
            if (found != known->end() && found->second.expired())
            {
                known->erase(found);
            }
            // A window without pairs keeps no empty table behind.
            if (known->empty())
            {
                mKnownTextures.erase(known);
            }
        }
    }
    for (QSGTexture* texture : {pair->first, pair->second})
    {
        // createTextureFromImage can return null, and such a pair is stored like any other.
        if (texture == nullptr)
        {
            continue;
        }
        // A persistent pair goes with its window's scene graph (or the program), its context still
        // current; the others when the last node lets go, in the render thread's next turn.
        if (persist)
        {
            delete texture;
        }
        else
        {
            texture->deleteLater();
        }
    }
    delete pair;
}

int MeterNode::KnownTexturePairs(const QWindow* window)
{
    std::lock_guard<std::mutex> guard(sTexturesLock);
    // The cast only fits the table's key type; the window is not touched.
    const auto known = mKnownTextures.constFind(const_cast<QWindow*>(window));
    return known != mKnownTextures.constEnd() ? int(known->size()) : 0;
}

int MeterNode::PersistentTexturePairs(const QWindow* window)
{
    std::lock_guard<std::mutex> guard(sTexturesLock);
    const auto persistent = mPersistentTextures.constFind(const_cast<QWindow*>(window));
    return persistent != mPersistentTextures.constEnd() ? int(persistent->size()) : 0;
}

// Counts single textures over all windows, so a complete pair adds two.
int MeterNode::LiveTextures()
{
    return gLiveTextures.load();
}

const QSGGeometry::AttributeSet& MeterNode::defaultAttributes_TexturedPoint2DWithMeterData()
{
    // Static because QSGGeometry keeps a reference to the set, which must outlive every geometry
    // made with it.
    static QSGGeometry::Attribute attributes[] = {
        QSGGeometry::Attribute::createWithAttributeType(0, 2, QSGGeometry::FloatType, QSGGeometry::PositionAttribute),
        QSGGeometry::Attribute::createWithAttributeType(1, 2, QSGGeometry::FloatType,
                                                        QSGGeometry::TexCoordAttribute),
        QSGGeometry::Attribute::createWithAttributeType(2, 2, QSGGeometry::FloatType,
                                                        QSGGeometry::UnknownAttribute),
    };
    static QSGGeometry::AttributeSet set = {3, int(sizeof(sVertex)), attributes};
    return set;
}

// Like the two helpers it calls, this needs a geometry of at least four vertices in the sVertex
// layout.
void MeterNode::updateTexturedRectWithMeterDataGeometry(QSGGeometry* geometry, const QRectF& rect,
                                                        const QRectF& textureRect, float value, float peak)
{
    updateTexturedRectGeometry(geometry, rect, textureRect);
    updateMeterDataGeometry(geometry, value, peak);
}

void MeterNode::updateTexturedRectGeometry(QSGGeometry* geometry, const QRectF& rect, const QRectF& textureRect)
{
    sVertex* const v = static_cast<sVertex*>(geometry->vertexData());
    const float left = float(rect.left());
    const float top = float(rect.top());
    const float right = float(rect.right());
    const float bottom = float(rect.bottom());
    const float u0 = float(textureRect.left());
    const float v0 = float(textureRect.top());
    const float u1 = float(textureRect.right());
    const float v1 = float(textureRect.bottom());
    // Order is top left, bottom left, top right, bottom right, as a triangle strip needs. Level
    // and peak are written back unchanged, so a resize does not reset the reading.
    v[0] = {left, top, u0, v0, v[0].mValue, v[0].mPeak};
    v[1] = {left, bottom, u0, v1, v[1].mValue, v[1].mPeak};
    v[2] = {right, top, u1, v0, v[2].mValue, v[2].mPeak};
    v[3] = {right, bottom, u1, v1, v[3].mValue, v[3].mPeak};
}

void MeterNode::updateMeterDataGeometry(QSGGeometry* geometry, float value, float peak)
{
    sVertex* const v = static_cast<sVertex*>(geometry->vertexData());
    // All four corners get the same pair, so interpolation across the quad leaves it constant at
    // every pixel.
    for (int i = 0; i < 4; ++i)
    {
        v[i].mValue = value;
        v[i].mPeak = peak;
    }
}
