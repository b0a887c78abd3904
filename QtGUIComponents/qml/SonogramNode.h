#pragma once

// The sonogram's picture in the scene graph: one row of 61 encoded levels per
// pixel column, kept as a ring in an OpenGL texture and scrolled by a texture
// offset, so that a paint uploads the ring once and copies no picture. Made,
// changed and deleted by the scene graph (the item's updatePaintNode) with
// the OpenGL context current; it owns its geometry and material and shares
// the textures with the material.
#include "JVNet/Core/Types.h"

#include <QRectF>
#include <QSGGeometryNode>

#include <memory>
#include <vector>

class QOpenGLTexture;
class SonogramShaderMaterial;

// A level as the four bytes of one texel, byte 0 lowest: red 0, green 0, blue the high byte
// and alpha the low byte of the truncated level + 32768.
ULONG EncodeFloatRGBA(float level);

// Three float attributes, 20 bytes a vertex: position, texture coordinate and ring offset.
const QSGGeometry::AttributeSet& defaultAttributes_TexturedPoint2D();

class cSonogramNode : public QSGGeometryNode
{
public:
    static constexpr int kBands = 61;
    static constexpr int kBytesPerRow = kBands * 4;
    static constexpr int kGradientEntries = 201;
    // Every texel of an empty ring: it decodes below any minimum level.
    static constexpr UBYTE kEmptyByte = 0x01;

    cSonogramNode();

    void prepareTexture();
    void setSize(int width, int height);
    void setFramesPerPixel(int framesPerPixel);
    void setMindB(short level);
    void setMaxdB(short level);
    // 61 levels, band 0 first; the write row moves on by one.
    void NewData(const float* column);
    void update();
    void clear();

    int GetWidth() const { return mWidth; }
    int GetHeight() const { return mHeight; }
    int GetWriteRow() const { return mWriteRow; }
    const std::vector<UBYTE>& GetRing() const { return mRing; }
    SonogramShaderMaterial* GetMaterial() const { return mMaterial; }

    static void updateTexturedRectGeometry(QSGGeometry* geometry, const QRectF& rect, const QRectF& textureRect);
    static void updateOffsetGeometry(QSGGeometry* geometry, const float& offset);

private:
    void UploadGradient();
    void UploadRing();

    int mWidth = 1;
    int mHeight = 1;
    int mFramesPerPixel = 3;
    std::shared_ptr<QOpenGLTexture> mDataTexture;
    std::shared_ptr<QOpenGLTexture> mGradientTexture;
    SonogramShaderMaterial* mMaterial = nullptr;
    int mWriteRow = 0;
    std::vector<UBYTE> mRing;
};
