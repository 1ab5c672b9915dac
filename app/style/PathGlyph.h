#pragma once

#include <QtCore/QString>
#include <QtGui/QColor>
#include <QtQml/qqmlregistration.h>
#include <QtQuick/QQuickPaintedItem>

class QSvgRenderer;

namespace Quorvex {

// A vector glyph from SVG path data, stroked (not filled) and stretched
// uniformly into the item; the path's coordinates are read in a square box of
// viewBoxSize units. Qt Quick Shapes is not part of this client's stack, and
// this also draws with the software scene graph.
//   PathGlyph { width: 22; height: 22; path: "M3 6h18"; strokeColor: "white"; strokeWidth: 2.4 }
class PathGlyph : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString path READ Path WRITE SetPath NOTIFY PathChanged FINAL)
    Q_PROPERTY(QColor strokeColor READ StrokeColor WRITE SetStrokeColor NOTIFY StrokeColorChanged FINAL)
    Q_PROPERTY(double strokeWidth READ StrokeWidth WRITE SetStrokeWidth NOTIFY StrokeWidthChanged FINAL)
    Q_PROPERTY(double viewBoxSize READ ViewBoxSize WRITE SetViewBoxSize NOTIFY ViewBoxSizeChanged FINAL)
    // False when the path text is not valid path data (nothing is drawn then).
    Q_PROPERTY(bool valid READ IsValid NOTIFY PathChanged FINAL)

public:
    explicit PathGlyph(QQuickItem* parent = nullptr);
    ~PathGlyph() override;

    [[nodiscard]] QString Path() const { return path; }
    void SetPath(const QString& value);
    [[nodiscard]] QColor StrokeColor() const { return strokeColor; }
    void SetStrokeColor(const QColor& value);
    [[nodiscard]] double StrokeWidth() const { return strokeWidth; }
    void SetStrokeWidth(double value);
    [[nodiscard]] double ViewBoxSize() const { return viewBoxSize; }
    void SetViewBoxSize(double value);
    [[nodiscard]] bool IsValid() const;

    void paint(QPainter* painter) override;

Q_SIGNALS:
    void PathChanged();
    void StrokeColorChanged();
    void StrokeWidthChanged();
    void ViewBoxSizeChanged();

private:
    void Rebuild();

    QString path {};
    QColor strokeColor {Qt::white};
    double strokeWidth {2.0};
    double viewBoxSize {24.0};
    QSvgRenderer* renderer {};
};

} // namespace Quorvex
