/*
 * Keeps the picture as a ring of encoded levels in main memory, one row per pixel column, and
 * draws it as one textured rectangle. After prepareTexture a paint runs setSize, then NewData for
 * each column, then update, which sends the ring to OpenGL. mWriteRow links the two sides: NewData
 * writes there and moves it on, and UploadRing turns it into the texture offset that scrolls the
 * picture, so old rows are not moved in memory.
 */
#include "QtGUIComponents/qml/SonogramNode.h"

#include "QtGUIComponents/ProjectUIUtility.h"
#include "QtGUIComponents/qml/SonogramShader.h"
#include "QtGUIComponents/qml/SonogramShaderMaterial.h"

#include <QOpenGLContext>
#include <QOpenGLTexture>

#include <algorithm>

namespace
{
// Order and size must match the attribute set below, by which the vertex data is read.
struct sVertex
{
    float mX;
    float mY;
    float mU;
    float mV;
    float mOffset;
};
static_assert(sizeof(sVertex) == 20, "a vertex is five floats");

QOpenGLTexture::TextureFormat ColourFormat()
{
    const QOpenGLContext* const context = QOpenGLContext::currentContext();
    // OpenGL ES 2 takes unsized texture formats; desktop OpenGL gets the sized one, as does a call
    // with no current context.
    return context != nullptr && context->isOpenGLES() ? QOpenGLTexture::RGBAFormat : QOpenGLTexture::RGBA8_UNorm;
}
} // namespace

ULONG EncodeFloatRGBA(float level)
{
    const int v = int(level);
    // Flipping the top bit adds 32768 to a 16-bit level: 4608 is 0x1200, giving blue 0x92 and
    // alpha 0x00, and 0x9200 is 37376 = 4608 + 32768. Levels beyond 16 bits wrap.
    const ULONG blue = ULONG(((v >> 8) & 0xFF) ^ 0x80);
    const ULONG alpha = ULONG(v & 0xFF);
    return (blue << 16) | (alpha << 24);
}

const QSGGeometry::AttributeSet& defaultAttributes_TexturedPoint2D()
{
    // Static because the geometry keeps a reference to the set. Positions 0, 1 and 2 follow the
    // order of SonogramShader::attributeNames.
    static QSGGeometry::Attribute attributes[] = {
        QSGGeometry::Attribute::create(0, 2, QSGGeometry::FloatType, true),
        QSGGeometry::Attribute::create(1, 2, QSGGeometry::FloatType),
        QSGGeometry::Attribute::create(2, 1, QSGGeometry::FloatType),
    };
    static QSGGeometry::AttributeSet set = {3, int(sizeof(sVertex)), attributes};
    return set;
}

// One empty row, to match the initial mWidth of 1. Read back by the encoding above, 0x0101 is 257
// - 32768 = -32511.
cSonogramNode::cSonogramNode() : mRing(size_t(kBytesPerRow), kEmptyByte) {}

// Needs a current OpenGL context and must run before update, which does nothing without the
// textures. They get no storage here; the uploads allocate it.
void cSonogramNode::prepareTexture()
{
    mDataTexture = std::make_shared<QOpenGLTexture>(QOpenGLTexture::Target2D);
    mDataTexture->create();
    mGradientTexture = std::make_shared<QOpenGLTexture>(QOpenGLTexture::Target2D);
    mGradientTexture->create();
    mMaterial = SonogramShader::createMaterial();
    mMaterial->mState.mDataTexture = mDataTexture;
    mMaterial->mState.mGradientTexture = mGradientTexture;
    mMaterial->mState.mMinLevel = -15360.0f;
    mMaterial->mState.mMaxLevel = 4608.0f;
    mMaterial->setFlag(QSGMaterial::Blending, false);
    setMaterial(mMaterial);
    setFlag(QSGNode::OwnsMaterial);
    QSGGeometry* const geometry = new QSGGeometry(defaultAttributes_TexturedPoint2D(), 4, 0,
                                                  QSGGeometry::UnsignedShortType);
    geometry->setDrawingMode(QSGGeometry::DrawTriangleStrip);
    // The offset goes first, because updateTexturedRectGeometry carries over whatever offset the
    // vertices hold.
    updateOffsetGeometry(geometry, 0.0f);
    updateTexturedRectGeometry(geometry, QRectF(0, 0, mWidth, mHeight), QRectF(0, 0, 1, 1));
    setGeometry(geometry);
    setFlag(QSGNode::OwnsGeometry);
    setFlag(QSGNode::OwnedByParent);
}

void cSonogramNode::setSize(int width, int height)
{
    // The item never asks for less than one pixel; a ring of no rows would have nowhere to write.
    width = std::max(width, 1);
    height = std::max(height, 1);
    const bool changed = width != mWidth || height != mHeight;
    if (width != mWidth)
    {
        mWidth = width;
        // The ring has one row per pixel of width, so a new width discards the history. A new
        // height only stretches the same 61 bands.
        mRing.assign(size_t(width) * kBytesPerRow, kEmptyByte);
        mWriteRow = 0;
    }
    mHeight = height;
    if (changed && geometry() != nullptr)
    {
        updateTexturedRectGeometry(geometry(), QRectF(0, 0, mWidth, mHeight), QRectF(0, 0, 1, 1));
        markDirty(QSGNode::DirtyGeometry);
    }
}

void cSonogramNode::setFramesPerPixel(int framesPerPixel)
{
    if (framesPerPixel != mFramesPerPixel)
    {
        mFramesPerPixel = framesPerPixel;
        // Rows written at the old scale would not line up in time with new ones.
        clear();
    }
}

void cSonogramNode::setMindB(short level)
{
    if (mMaterial != nullptr)
    {
        mMaterial->mState.mMinLevel = float(level);
    }
}

void cSonogramNode::setMaxdB(short level)
{
    if (mMaterial != nullptr)
    {
        mMaterial->mState.mMaxLevel = float(level);
    }
}

void cSonogramNode::NewData(const float* column)
{
    UBYTE* const row = mRing.data() + size_t(mWriteRow) * kBytesPerRow;
    for (int band = 0; band < kBands; ++band)
    {
        const ULONG texel = EncodeFloatRGBA(column[band]);
        for (int byte = 0; byte < 4; ++byte)
        {
            // Written lowest byte first, so memory holds red, green, blue, alpha whatever the
            // machine's byte order.
            row[band * 4 + byte] = UBYTE(texel >> (8 * byte));
        }
    }
    // Once the ring is full, the next row to write is also the oldest; at width 100, row 99 is
    // followed by row 0.
    mWriteRow = mWriteRow + 1 >= mWidth ? 0 : mWriteRow + 1;
}

void cSonogramNode::clear()
{
    // mWriteRow may stay where it is, as all rows are now alike.
    std::fill(mRing.begin(), mRing.end(), kEmptyByte);
}

void cSonogramNode::update()
{
    if (!mDataTexture || !mGradientTexture)
    {
        return;
    }
    // The gradient goes first, since UploadRing reads its mip level count.
    UploadGradient();
    UploadRing();
}

void cSonogramNode::UploadGradient()
{
    if (mGradientTexture->width() == kGradientEntries && mGradientTexture->isStorageAllocated())
    {
        return;
    }
    mGradientTexture->bind();
    mGradientTexture->setSize(kGradientEntries, 1);
    mGradientTexture->setMipLevels(mGradientTexture->maximumMipLevels());
    mGradientTexture->setFormat(ColourFormat());
    mGradientTexture->setWrapMode(QOpenGLTexture::ClampToEdge);
    mGradientTexture->setMinMagFilters(QOpenGLTexture::LinearMipMapLinear, QOpenGLTexture::Linear);
    mGradientTexture->allocateStorage();
    std::vector<UBYTE> entries(size_t(kGradientEntries) * 4);
    for (int i = 0; i < kGradientEntries; ++i)
    {
        // 201 entries cover 0.0 to 1.0 inclusive: entry 100 is 0.5 and entry 200 is 1.0.
        const QColor colour = cProjectUIUtility::GetSonogramColour(i / 200.0);
        entries[size_t(i) * 4 + 0] = UBYTE(colour.red());
        entries[size_t(i) * 4 + 1] = UBYTE(colour.green());
        entries[size_t(i) * 4 + 2] = UBYTE(colour.blue());
        entries[size_t(i) * 4 + 3] = UBYTE(colour.alpha());
    }
    mGradientTexture->setData(QOpenGLTexture::RGBA, QOpenGLTexture::UInt8, static_cast<const void*>(entries.data()));
    mGradientTexture->release();
}

void cSonogramNode::UploadRing()
{
    mDataTexture->bind();
    if (mDataTexture->height() != mWidth || mDataTexture->width() != kBands)
    {
        // Allocated storage cannot be resized, so the texture is destroyed and created anew within
        // the same object, which the material also holds.
        if (mDataTexture->isStorageAllocated())
        {
            mDataTexture->destroy();
            mDataTexture->create();
            mDataTexture->bind();
        }
        mDataTexture->setSize(kBands, mWidth);
        mDataTexture->setMipLevels(mGradientTexture->maximumMipLevels());
        mDataTexture->setFormat(ColourFormat());
        mDataTexture->setMinMagFilters(QOpenGLTexture::LinearMipMapLinear, QOpenGLTexture::Linear);
        // Bands run along S and time along T: clamping keeps the lowest and highest band from
        // blending, and repeating lets the offset run past the last row back to the first.
        mDataTexture->setWrapMode(QOpenGLTexture::DirectionS, QOpenGLTexture::ClampToEdge);
        mDataTexture->setWrapMode(QOpenGLTexture::DirectionT, QOpenGLTexture::Repeat);
        mDataTexture->allocateStorage();
    }
    if (geometry() != nullptr)
    {
        // Write row 25 of 100 gives 0.25, the place of the oldest row in a full ring.
        updateOffsetGeometry(geometry(), float(mWriteRow) / float(mWidth));
        markDirty(QSGNode::DirtyGeometry);
    }
    mDataTexture->setData(QOpenGLTexture::RGBA, QOpenGLTexture::UInt8, static_cast<const void*>(mRing.data()));
    mDataTexture->release();
}

void cSonogramNode::updateTexturedRectGeometry(QSGGeometry* geometry, const QRectF& rect, const QRectF& textureRect)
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
    // Triangle strip order: top left, bottom left, top right, bottom right.
    v[0] = {left, top, u0, v0, v[0].mOffset};
    v[1] = {left, bottom, u0, v1, v[1].mOffset};
    v[2] = {right, top, u1, v0, v[2].mOffset};
    v[3] = {right, bottom, u1, v1, v[3].mOffset};
}

void cSonogramNode::updateOffsetGeometry(QSGGeometry* geometry, const float& offset)
{
    sVertex* const v = static_cast<sVertex*>(geometry->vertexData());
    for (int i = 0; i < 4; ++i)
    {
        v[i].mOffset = offset;
    }
}
