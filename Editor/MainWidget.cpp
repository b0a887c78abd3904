#include "Editor/MainWidget.h"

#include "Common/TouchScreen/UIManagers/QMLEngineManager.h"

#include <QChildEvent>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QOpenGLContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QResizeEvent>
#include <QSGTexture>
#include <QSGTextureProvider>
#include <QSurfaceFormat>
#include <QThread>
#include <QTouchEvent>
#include <QUrl>
#include <QWheelEvent>

#include <vector>

cMainWidget::cMainWidget()
{
    // Qt Quick packs the small pictures a window draws into one texture, which it sizes from the
    // window: 4096 x 2048 pixels here, 32 MiB that the software rasteriser holds in full, where the
    // pages' pictures take a small part of one of 1024 x 1024. A picture that does not fit gets a
    // texture of its own at its size. Unless the user asks for another size; before any scene has a
    // renderer, which reads these when it makes its first texture.
    for (const char* const side : {"QSG_ATLAS_WIDTH", "QSG_ATLAS_HEIGHT"})
    {
        if (!qEnvironmentVariableIsSet(side))
        {
            qputenv(side, QByteArray::number(kAtlasSide));
        }
    }
    mView = new QQuickView(cQMLEngineManager::Instance()->GetEngine(), nullptr);
    // Qt Quick asks for a depth and a stencil buffer at the window's size, which the software
    // rasteriser holds in the process's memory (4 bytes a pixel, 17 MiB at 2600 x 1700). The scene
    // needs neither: without a depth buffer Qt's renderer draws every batch, in the window as in the
    // layers' pictures, in the items' order, as it draws its translucent ones; and every clip in the
    // scene is a rectangle upright on the window, which it cuts with the scissor. A clip on an item
    // turned other than by quarter turns would need the stencil buffer back.
    QSurfaceFormat format = mView->requestedFormat();
    format.setDepthBufferSize(0);
    format.setStencilBufferSize(0);
    mView->setFormat(format);
    // The view lays its root out at its own size, which follows the window system's answers; each
    // of those is put right to the widget's present size.
    const auto fit = [this] { FitTheScene(); };
    connect(mView, &QWindow::widthChanged, this, fit);
    connect(mView, &QWindow::heightChanged, this, fit);
    // The window's background is its clear colour, which every frame writes anyway: the root page
    // leaves it transparent rather than painting the whole window over it on each frame.
    mView->setColor(QColor::fromRgba(kBackground));
    mView->setResizeMode(QQuickView::SizeRootObjectToView);
    // Under the basic render loop a frame is polished, synchronised and rendered on this thread in
    // one go, with the view's context made current once before the polish. A polish may move a hosted
    // form's placeholder, which takes a picture of the form; a form holding a QQuickWidget renders it
    // for that with the widget's own context and leaves that context current. The scene's textures
    // (its glyph caches among them) and buffers are then drawn in a context they do not belong to,
    // which Mesa's rasteriser reads through null pointers. Each stage makes the view's context
    // current again where something took it away.
    const auto ownContext = [view = mView] { TakeTheContext(view); };
    connect(mView, &QQuickWindow::beforeSynchronizing, mView, ownContext, Qt::DirectConnection);
    connect(mView, &QQuickWindow::beforeRendering, mView, ownContext, Qt::DirectConnection);
    mAfterRendering = connect(mView, &QQuickWindow::afterRendering, mView, [this] { QuietTheLayers(); },
                              Qt::DirectConnection);
    mSceneContainer = QWidget::createWindowContainer(mView, this);
    mSceneContainer->setObjectName(QStringLiteral("sceneContainer"));
    // The scene's own window takes the window system's input where it lies. What the widget stack
    // is handed at a point of the scene comes to this widget, which passes it on.
    mSceneContainer->setAttribute(Qt::WA_TransparentForMouseEvents);
    mSceneContainer->setGeometry(rect());
    // Native windows of their own cover the whole widget: its background painted into the window's
    // backing store would never be seen, and would hold a window-sized picture in memory.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
}

void cMainWidget::TakeTheContext(QQuickWindow* view)
{
    QOpenGLContext* const context = view->openglContext();
    if (context != nullptr && QOpenGLContext::currentContext() != context)
    {
        context->makeCurrent(view);
    }
}

cMainWidget::~cMainWidget()
{
    disconnect(mAfterRendering);
}

void cMainWidget::QuietTheLayers()
{
    constexpr qint64 kFindingIntervalMilliseconds = 1000;
    // Only where the scene renders on this thread: the walk reads the items, and the pictures are the
    // rendering thread's.
    if (QThread::currentThread() != thread() ||
        (mSinceLayersFound.isValid() && mSinceLayersFound.elapsed() < kFindingIntervalMilliseconds))
    {
        return;
    }
    mSinceLayersFound.start();
    std::vector<QQuickItem*> below{mView->contentItem()};
    while (!below.empty())
    {
        QQuickItem* const item = below.back();
        below.pop_back();
        for (QQuickItem* const child : item->childItems())
        {
            // A hidden item draws nothing, its layer with it.
            if (child->isVisible())
            {
                below.push_back(child);
            }
        }
        // A layer drawn once when asked, or drawn over its own picture, needs the frames it asks for.
        if (!item->inherits("QQuickShaderEffectSource") || !item->property("live").toBool() ||
            item->property("recursive").toBool())
        {
            continue;
        }
        // Its picture is made again after the scene's graph is lost, and asks again: cut when found.
        QSGTextureProvider* const provider = item->textureProvider();
        if (QSGTexture* const picture = provider != nullptr ? provider->texture() : nullptr)
        {
            QObject::disconnect(picture, SIGNAL(updateRequested()), item, SLOT(update()));
        }
    }
}

void cMainWidget::setSource(const QUrl& url)
{
    mView->setSource(url);
    FitTheScene();
}

void cMainWidget::FitTheScene()
{
    // The window's own content item (and the pop-ups' overlay on it, which takes the window's size
    // when that item's changes) follows the window's size as the window system gives it.
    if (QQuickItem* const root = mView->rootObject())
    {
        root->setSize(size());
    }
}

QQuickItem* cMainWidget::rootObject() const
{
    return mView->rootObject();
}

QQuickWindow* cMainWidget::quickWindow() const
{
    return mView;
}

QQmlEngine* cMainWidget::engine() const
{
    return mView->engine();
}

QQuickView::Status cMainWidget::status() const
{
    return mView->status();
}

QList<QQmlError> cMainWidget::errors() const
{
    return mView->errors();
}

QImage cMainWidget::grabFramebuffer() const
{
    return mView->grabWindow();
}

bool cMainWidget::event(QEvent* event)
{
    switch (event->type())
    {
    case QEvent::ChildAdded:
        // Its own window comes once it is polished to be shown, at the place it is given by then: a
        // native window made with the widget would report each earlier place back to it on the way.
        if (QWidget* const widget = qobject_cast<QWidget*>(static_cast<QChildEvent*>(event)->child()))
        {
            widget->installEventFilter(this);
        }
        break;
    case QEvent::ChildPolished:
        OverTheScene(static_cast<QChildEvent*>(event)->child());
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        return ToTheScene(event);
    default:
        break;
    }
    return QWidget::event(event);
}

bool cMainWidget::ToTheScene(QEvent* event)
{
    // An event that came up from a child widget's own window holds points of that window: the scene
    // takes them in its own, which are this widget's.
    switch (event->type())
    {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    {
        TakeTheKeyboard(event);
        const QMouseEvent* const mouse = static_cast<QMouseEvent*>(event);
        QMouseEvent mapped(mouse->type(), mouse->localPos(), mouse->localPos(), mouse->screenPos(), mouse->button(),
                           mouse->buttons(), mouse->modifiers(), mouse->source());
        mapped.setTimestamp(mouse->timestamp());
        QCoreApplication::sendEvent(mView, &mapped);
        event->setAccepted(mapped.isAccepted());
        return true;
    }
    case QEvent::Wheel:
    {
        const QWheelEvent* const wheel = static_cast<QWheelEvent*>(event);
        QWheelEvent mapped(wheel->position(), wheel->globalPosition(), wheel->pixelDelta(), wheel->angleDelta(),
                           wheel->buttons(), wheel->modifiers(), wheel->phase(), wheel->inverted(), wheel->source());
        mapped.setTimestamp(wheel->timestamp());
        QCoreApplication::sendEvent(mView, &mapped);
        event->setAccepted(mapped.isAccepted());
        return true;
    }
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    {
        TakeTheKeyboard(event);
        const QTouchEvent* const touch = static_cast<QTouchEvent*>(event);
        QList<QTouchEvent::TouchPoint> points = touch->touchPoints();
        for (QTouchEvent::TouchPoint& point : points)
        {
            point.setScenePos(point.pos());
            point.setStartScenePos(point.startPos());
            point.setLastScenePos(point.lastPos());
        }
        QTouchEvent mapped(touch->type(), touch->device(), touch->modifiers(), touch->touchPointStates(), points);
        mapped.setTimestamp(touch->timestamp());
        QCoreApplication::sendEvent(mView, &mapped);
        event->setAccepted(mapped.isAccepted());
        return true;
    }
    default:
        QCoreApplication::sendEvent(mView, event);
        return true;
    }
}

void cMainWidget::TakeTheKeyboard(const QEvent* event)
{
    // As the window system activates the window a press lands in: the scene's items take the focus
    // only while its window has it.
    if ((event->type() == QEvent::MouseButtonPress || event->type() == QEvent::TouchBegin) &&
        QGuiApplication::focusWindow() != mView)
    {
        mView->requestActivate();
    }
}

void cMainWidget::OverTheScene(QObject* child)
{
    QWidget* const widget = qobject_cast<QWidget*>(child);
    // Null while the container is being made: it is the first child.
    if (widget == nullptr || mSceneContainer == nullptr || widget == mSceneContainer)
    {
        return;
    }
    widget->setAttribute(Qt::WA_NativeWindow);
    widget->installEventFilter(this);
}

bool cMainWidget::eventFilter(QObject* watched, QEvent* event)
{
    // A hosted form goes below the menu bar by lowering itself, which takes its window below the
    // scene's too.
    if (event->type() == QEvent::ZOrderChange && watched != mSceneContainer && watched->parent() == this)
    {
        mSceneContainer->lower();
    }
    return QWidget::eventFilter(watched, event);
}

void cMainWidget::resizeEvent(QResizeEvent* event)
{
    mSceneContainer->setGeometry(rect());
    // The scene's window takes its new size once the window system has answered; the pages are laid
    // out at the widget's size at once, as the widget itself is.
    FitTheScene();
    QWidget::resizeEvent(event);
}

void cMainWidget::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The children's windows are made as the window is first shown, in no set order.
    mSceneContainer->lower();
}

void cMainWidget::closeEvent(QCloseEvent* event)
{
    event->ignore();
    emit closeRequest();
}
