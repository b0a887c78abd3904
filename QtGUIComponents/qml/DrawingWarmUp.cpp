#include "QtGUIComponents/qml/DrawingWarmUp.h"

#include "QtGUIComponents/qml/MeterNode.h"

#include <QImage>
#include <QQuickWindow>
#include <QSGGeometryNode>
#include <QSGNode>
#include <QSGTexture>
#include <QSGTextureMaterial>

namespace
{
// A meter look as the pages' meters make it: inverted for a gain reduction; an RTA band's meter
// blends over its graph, the others are opaque.
struct sMeterLook
{
    bool mInverted;
    bool mRta;
    bool mOpaque;
};
constexpr sMeterLook kMeterLooks[] = {{false, false, true}, {true, false, true}, {false, true, false}};

// A picture as an Image draws it into a page: with or without opacity, smoothed or not, clamped or
// tiled. The kinds that the main pages' first frames were found to be first to draw; each other kind
// would cost the interface's first frame as much again (about 8 ms each, on the software
// rasteriser) for a page that may never be shown.
struct sPicture
{
    bool mOpacity;
    QSGTexture::Filtering mFiltering;
    QSGTexture::WrapMode mWrap;
};
constexpr sPicture kPictures[] = {{false, QSGTexture::Linear, QSGTexture::ClampToEdge},
                                  {true, QSGTexture::Linear, QSGTexture::ClampToEdge},
                                  {true, QSGTexture::Nearest, QSGTexture::Repeat}};

constexpr int kMeterCount = int(sizeof(kMeterLooks) / sizeof(kMeterLooks[0]));
constexpr int kPictureCount = int(sizeof(kPictures) / sizeof(kPictures[0]));

// A style text of its own, so that the warm-up's meter textures are never shared with a page's.
const QString kStyle = QStringLiteral("{\"warmUp\":true}");

// The pages' pictures are rarely a power of two on a side, and the rasteriser's code differs for
// those that are: the examples are not either.
QSize OddSize(const QSizeF& size)
{
    const auto odd = [](double length) { return qMax(3, int(length)) | 1; };
    return QSize(odd(size.width()), odd(size.height()));
}

// A node that lets go of its picture's texture as it goes: the texture lives on the render thread.
class cTextureOwner : public QSGNode
{
public:
    explicit cTextureOwner(QSGTexture* texture)
        : mTexture(texture)
    {
    }
    ~cTextureOwner() override { mTexture->deleteLater(); }

private:
    QSGTexture* mTexture;
};

// One picture: its own texture (premultiplied, with alpha, as the pages' pictures) in the material
// of the kind, under the node that owns the texture; null without a texture.
QSGNode* PictureNode(QQuickWindow* window, const QImage& image, const sPicture& kind, const QRectF& rect)
{
    QSGTexture* const texture = window->createTextureFromImage(image);
    if (texture == nullptr)
    {
        return nullptr;
    }
    texture->setHorizontalWrapMode(kind.mWrap);
    texture->setVerticalWrapMode(kind.mWrap);
    QSGOpaqueTextureMaterial* const material =
        kind.mOpacity ? new QSGTextureMaterial : new QSGOpaqueTextureMaterial;
    material->setTexture(texture);
    material->setFiltering(kind.mFiltering);
    material->setHorizontalWrapMode(kind.mWrap);
    material->setVerticalWrapMode(kind.mWrap);
    // As an Image's node marks a picture with alpha.
    material->setFlag(QSGMaterial::Blending, true);
    auto* const geometry = new QSGGeometry(QSGGeometry::defaultAttributes_TexturedPoint2D(), 4);
    QSGGeometry::updateTexturedRectGeometry(geometry, rect, QRectF(0, 0, 1, 1));
    auto* const node = new QSGGeometryNode;
    node->setGeometry(geometry);
    node->setMaterial(material);
    node->setFlags(QSGNode::OwnsGeometry | QSGNode::OwnsMaterial | QSGNode::OwnedByParent);
    auto* const owner = new cTextureOwner(texture);
    owner->appendChildNode(node);
    return owner;
}
} // namespace

DrawingWarmUp::DrawingWarmUp(QQuickItem* parent)
    : QQuickItem(parent)
{
    setFlag(ItemHasContents, true);
}

int DrawingWarmUp::Kinds()
{
    return kMeterCount + kPictureCount;
}

int DrawingWarmUp::MeterKinds()
{
    return kMeterCount;
}

QSGNode* DrawingWarmUp::updatePaintNode(QSGNode* old, UpdatePaintNodeData*)
{
    if (old != nullptr || width() <= 0 || height() <= 0 || window() == nullptr)
    {
        return old;
    }
    const QSize pixels = OddSize(size());
    QImage background(pixels, QImage::Format_ARGB32_Premultiplied);
    background.fill(QColor(20, 24, 28));
    QImage foreground(pixels, QImage::Format_ARGB32_Premultiplied);
    foreground.fill(QColor(60, 200, 60));
    auto* const root = new QSGNode;
    // Side by side, each at the examples' size: what lies outside the picture is still drawn.
    int index = 0;
    for (const sMeterLook& look : kMeterLooks)
    {
        auto* const meter = new MeterNode(pixels, kStyle, window(), background, foreground, 0.01f, look.mInverted,
                                          false, look.mRta, false, look.mOpaque);
        meter->setRect(QRectF(QPointF(index++ * pixels.width(), 0), pixels));
        meter->setMeterValue(0.5f, 0.75f);
        root->appendChildNode(meter);
    }
    for (const sPicture& kind : kPictures)
    {
        if (QSGNode* const picture =
                PictureNode(window(), foreground, kind, QRectF(QPointF(index++ * pixels.width(), 0), pixels)))
        {
            root->appendChildNode(picture);
        }
    }
    // The sync that made the nodes is followed by the frame that draws them before the GUI thread
    // takes this call; the nodes stay until the next sync, after that frame, even if the item goes.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (!mDrawn)
            {
                mDrawn = true;
                emit drawnChanged();
            }
        },
        Qt::QueuedConnection);
    return root;
}
