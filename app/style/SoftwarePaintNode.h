#pragma once

#include <QtCore/QSizeF>
#include <QtQuick/QSGRenderNode>

class QPainter;
class QQuickWindow;

namespace Quorvex {

// A scene-graph node of Qt's software scene graph that paints straight into
// the window with the window's own painter, in the item's coordinates, so
// that an item needs no texture of its own size. Only for windows whose
// graphics API is QSGRendererInterface::Software.
class SoftwarePaintNode : public QSGRenderNode {
public:
    explicit SoftwarePaintNode(QQuickWindow* window);

    // The item's size: the area the node paints in, and the part of the window it dirties.
    void SetSize(QSizeF value);
    [[nodiscard]] QSizeF Size() const { return size; }

    // Opaque: the node covers every whole pixel of its area with opaque
    // colour, so that the renderer skips painting what lies beneath.
    void SetOpaque(bool value) { opaque = value; }

    void render(const RenderState* state) final;
    [[nodiscard]] StateFlags changedStates() const final { return {}; }
    [[nodiscard]] RenderingFlags flags() const final
    {
        return opaque ? RenderingFlags(BoundedRectRendering | OpaqueRendering) : RenderingFlags(BoundedRectRendering);
    }
    [[nodiscard]] QRectF rect() const final { return QRectF(QPointF(0, 0), size); }

protected:
    // Paints with the painter in the item's coordinates, clipped and faded as the item is.
    virtual void Paint(QPainter& painter) = 0;

private:
    QQuickWindow* window;
    QSizeF size {};
    bool opaque {false};
};

} // namespace Quorvex
