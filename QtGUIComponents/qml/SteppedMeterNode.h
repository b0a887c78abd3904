#pragma once

// A stepped meter in the scene graph: one opaque rectangle of four vertices
// textured with the unlit and the lit picture, the lit count and the peak
// step in its vertex data, so that a new state rewrites vertices only. The
// textures are shared by every node of one window with the same pixel size and
// pictures, and released (deleteLater) when the last node lets go, or all of a
// window's when its scene graph is invalidated. Made, changed and deleted on
// the window's render thread; the table is shared by every window's render
// thread and guarded by its own mutex, which is never held while a texture is
// made or released.
#include <QImage>
#include <QRectF>
#include <QSGGeometryNode>
#include <QSize>
#include <QString>

#include <map>
#include <memory>
#include <tuple>
#include <utility>

class QQuickWindow;
class QSGTexture;
class SteppedMeterShaderMaterial;

class SteppedMeterNode : public QSGGeometryNode
{
public:
    using tTexturePair = std::pair<QSGTexture*, QSGTexture*>;
    // Width, height, hash of the style text: ordered in that order.
    using tTextureKey = std::tuple<int, int, unsigned>;
    using tWindowTextures = std::map<tTextureKey, std::weak_ptr<tTexturePair>>;

    SteppedMeterNode(QSize size, const QString& style, QQuickWindow* window, const QImage& background,
                     const QImage& foreground, float scaledStep, bool horizontal, bool inverted);

    void setRect(const QRectF& rect);
    void setMeterValue(int litPips, int litPeak);

    int GetLitPips() const { return mLitPips; }
    int GetLitPeak() const { return mLitPeak; }
    SteppedMeterShaderMaterial* GetMaterial() const { return mMaterial; }

    // The window's texture pair of the key, made from the two pictures when there is none.
    static std::pair<tTextureKey, std::shared_ptr<tTexturePair>> GetTexture(QSize size, const QString& style,
                                                                             QQuickWindow* window,
                                                                             const QImage& background,
                                                                             const QImage& foreground);
    // For the tests: the keys the window's table holds, expired ones included.
    static int KnownTextureCount(QQuickWindow* window);
    static bool HasWindow(QQuickWindow* window);

    // Three attributes of two floats: position, texture coordinate and meter data.
    static const QSGGeometry::AttributeSet& defaultAttributes_TexturedPoint2DWithMeterData();
    static void updateTexturedRectWithMeterDataGeometry(QSGGeometry* geometry, const QRectF& rect,
                                                        const QRectF& textureRect, float value, float peak);
    static void updateTexturedRectGeometry(QSGGeometry* geometry, const QRectF& rect, const QRectF& textureRect);
    static void updateMeterDataGeometry(QSGGeometry* geometry, float value, float peak);

private:
    // The window's entries, on its render thread as its scene graph goes.
    static void ForgetWindow(QQuickWindow* window);
    static void Release(tTexturePair* pair, QQuickWindow* window, const tTextureKey& key);

    int mLitPips = -1;
    int mLitPeak = -1;
    double mX = 0.0;
    double mY = 0.0;
    double mWidth = 0.0;
    double mHeight = 0.0;
    SteppedMeterShaderMaterial* mMaterial = nullptr;
};
