/*
 * Turns SVG path text into a small in-memory SVG document and draws it through a QSvgRenderer. A
 * setter that sees a real change stores the value, rebuilds the document and only then emits its
 * signal, so a handler already finds the renderer up to date. Painting just replays the loaded
 * document; refused or blank text leaves the renderer invalid and the item empty.
 */
#include "app/style/PathGlyph.h"

#include <QtCore/QRegularExpression>
#include <QtGui/QPainter>
#include <QtSvg/QSvgRenderer>

namespace Quorvex {
namespace {

// Path data is letters, digits, signs, dots, commas and white space; anything
// else (a quote, an angle bracket) is refused instead of being put into the
// SVG document the glyph is drawn from.
bool IsPathData(const QString& text)
{
    static const QRegularExpression allowed(QStringLiteral("^[MmLlHhVvCcSsQqTtAaZz0-9eE+\\-.,\\s]*$"));
    return allowed.match(text).hasMatch();
}

} // namespace

PathGlyph::PathGlyph(QQuickItem* parent)
    : QQuickPaintedItem(parent)
    , renderer(new QSvgRenderer(this))
{
    setAntialiasing(true);
}

PathGlyph::~PathGlyph() = default;

void PathGlyph::SetPath(const QString& value)
{
    if (path == value) {
        return;
    }
    path = value;
    Rebuild();
    Q_EMIT PathChanged();
}

void PathGlyph::SetStrokeColor(const QColor& value)
{
    if (strokeColor == value) {
        return;
    }
    strokeColor = value;
    Rebuild();
    Q_EMIT StrokeColorChanged();
}

void PathGlyph::SetStrokeWidth(double value)
{
    if (qFuzzyCompare(strokeWidth, value)) {
        return;
    }
    strokeWidth = value;
    Rebuild();
    Q_EMIT StrokeWidthChanged();
}

void PathGlyph::SetViewBoxSize(double value)
{
    // Zero and negative sizes are dropped without a signal, since the size becomes the width and
    // height of the view box.
    if (qFuzzyCompare(viewBoxSize, value) || value <= 0.0) {
        return;
    }
    viewBoxSize = value;
    Rebuild();
    Q_EMIT ViewBoxSizeChanged();
}

bool PathGlyph::IsValid() const
{
    return !path.trimmed().isEmpty() && IsPathData(path) && renderer->isValid();
}

void PathGlyph::Rebuild()
{
    if (path.trimmed().isEmpty() || !IsPathData(path)) {
        // Loading empty data makes the renderer invalid, so paint() draws nothing rather than the
        // previous glyph.
        renderer->load(QByteArray());
        update();
        return;
    }
    const QString size = QString::number(viewBoxSize);
    // HexRgb leaves out alpha, so it travels as stroke-opacity: white at alpha 128 gives #ffffff
    // and about 0.502. Stroke width is in view box units: 2 in a 24 box shows as 4 in a 48 by 48
    // item.
    const QString svg =
        QStringLiteral("<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 %1 %1' width='%1' height='%1'>"
                       "<path d='%2' fill='none' stroke='%3' stroke-opacity='%4' stroke-width='%5' "
                       "stroke-linecap='round' stroke-linejoin='round'/></svg>")
            .arg(size, path, strokeColor.name(QColor::HexRgb), QString::number(strokeColor.alphaF()),
                 QString::number(strokeWidth));
    renderer->load(svg.toUtf8());
    // The mode belongs to the loaded document, so it has to follow each load.
    renderer->setAspectRatioMode(Qt::KeepAspectRatio);
    update();
}

void PathGlyph::paint(QPainter* painter)
{
    if (!renderer->isValid()) {
        return;
    }
    painter->setRenderHint(QPainter::Antialiasing);
    renderer->render(painter, boundingRect());
}

} // namespace Quorvex
