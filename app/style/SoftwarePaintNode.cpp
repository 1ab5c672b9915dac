#include "app/style/SoftwarePaintNode.h"

#include <QtGui/QPainter>
#include <QtQuick/QQuickWindow>
#include <QtQuick/QSGRendererInterface>

namespace Quorvex {

SoftwarePaintNode::SoftwarePaintNode(QQuickWindow* window)
    : window(window)
{
}

void SoftwarePaintNode::SetSize(QSizeF value)
{
    size = value;
}

void SoftwarePaintNode::render(const RenderState* state)
{
    auto* const painter =
        static_cast<QPainter*>(window->rendererInterface()->getResource(window, QSGRendererInterface::PainterResource));
    if (painter == nullptr) {
        return;
    }
    // The renderer saves and restores the painter around each node. The clip
    // is in window coordinates, so it goes before the transform.
    if (const QRegion* clip = state->clipRegion(); clip != nullptr && !clip->isEmpty()) {
        painter->setClipRegion(*clip, Qt::ReplaceClip);
    }
    painter->setTransform(matrix()->toTransform());
    painter->setOpacity(inheritedOpacity());
    Paint(*painter);
}

} // namespace Quorvex
