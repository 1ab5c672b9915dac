#include "app/style/BoxShadowItem.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

#include <QtCore/QHashFunctions>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtQuick/QQuickWindow>
#include <QtQuick/QSGImageNode>
#include <QtQuick/QSGRendererInterface>
#include <QtQuick/QSGTexture>

#include "app/style/ImageCache.h"
#include "app/style/SoftwarePaintNode.h"

namespace Quorvex {
namespace {

// Sums of a box window divided by its width, looked up rather than divided
// for every pixel.
std::vector<uchar> DivisionTable(int window)
{
    std::vector<uchar> table(static_cast<std::size_t>(255 * window + 1));
    for (std::size_t sum = 0; sum < table.size(); ++sum) {
        table[sum] = static_cast<uchar>(sum / static_cast<std::size_t>(window));
    }
    return table;
}

// A running-sum box blur of one row, in place; outside the row counts as 0.
void BlurRow(uchar* row, int length, int radius, const uchar* divide, uchar* original)
{
    std::memcpy(original, row, static_cast<std::size_t>(length));
    int sum = 0;
    for (int i = 0; i <= std::min(radius, length - 1); ++i) {
        sum += original[i];
    }
    for (int i = 0; i < length; ++i) {
        row[i] = divide[sum];
        const int leaving = i - radius;
        const int entering = i + radius + 1;
        if (leaving >= 0) {
            sum -= original[leaving];
        }
        if (entering < length) {
            sum += original[entering];
        }
    }
}

// The horizontal pass. The rows along a card's straight sides are all alike,
// so a row equal to the one above takes that row's result.
void BlurRows(uchar* bits, qsizetype stride, int width, int height, int radius, const uchar* divide)
{
    std::vector<uchar> original(static_cast<std::size_t>(width));
    std::vector<uchar> previous(static_cast<std::size_t>(width));
    for (int y = 0; y < height; ++y) {
        uchar* row = bits + y * stride;
        if (y > 0 && std::memcmp(row, previous.data(), previous.size()) == 0) {
            std::memcpy(row, row - stride, previous.size());
            continue;
        }
        std::memcpy(previous.data(), row, previous.size());
        BlurRow(row, width, radius, divide, original.data());
    }
}

// The widest run of columns [first + 1, end) that all equal column first in
// every row; none (first + 1 == end) when no two neighbours are alike.
std::pair<std::size_t, std::size_t> WidestEqualRun(const uchar* image, std::size_t width, std::size_t height)
{
    std::vector<uchar> differs(width, 0);
    for (std::size_t y = 0; y < height; ++y) {
        const uchar* row = image + y * width;
        for (std::size_t x = 1; x < width; ++x) {
            differs[x] |= static_cast<uchar>(row[x] != row[x - 1]);
        }
    }
    std::pair<std::size_t, std::size_t> widest {0, 1};
    std::size_t x = 1;
    while (x < width) {
        if (differs[x] != 0) {
            ++x;
            continue;
        }
        const std::size_t first = x - 1;
        while (x < width && differs[x] == 0) {
            ++x;
        }
        if (x - first > widest.second - widest.first) {
            widest = {first, x};
        }
    }
    return widest;
}

// The vertical pass, a row at a time over running sums of the columns, so
// that memory is read in order. Alike columns (a card's straight top and
// bottom) blur alike, so a run of them is worked out once.
void BlurColumns(uchar* bits, qsizetype stride, int width, int height, int radius, const uchar* divide)
{
    const auto w = static_cast<std::size_t>(width);
    const auto h = static_cast<std::size_t>(height);
    std::vector<uchar> original(w * h);
    for (std::size_t y = 0; y < h; ++y) {
        std::memcpy(&original[w * y], bits + static_cast<qsizetype>(y) * stride, w);
    }
    const auto [runFirst, runEnd] = WidestEqualRun(original.data(), w, h);
    // The columns worked out: all but the run's copies.
    const std::pair<std::size_t, std::size_t> spans[] = {{0, runFirst + 1}, {runEnd, w}};
    const auto add = [&](std::vector<int>& sums, std::size_t y, int sign) {
        const uchar* row = &original[w * y];
        for (const auto& [from, to] : spans) {
            for (std::size_t x = from; x < to; ++x) {
                sums[x] += sign * row[x];
            }
        }
    };
    std::vector<int> sums(w, 0);
    for (int y = 0; y <= std::min(radius, height - 1); ++y) {
        add(sums, static_cast<std::size_t>(y), 1);
    }
    for (int y = 0; y < height; ++y) {
        uchar* out = bits + y * stride;
        for (const auto& [from, to] : spans) {
            for (std::size_t x = from; x < to; ++x) {
                out[x] = divide[sums[x]];
            }
        }
        std::memset(out + runFirst + 1, out[runFirst], runEnd - runFirst - 1);
        if (const int leaving = y - radius; leaving >= 0) {
            add(sums, static_cast<std::size_t>(leaving), -1);
        }
        if (const int entering = y + radius + 1; entering < height) {
            add(sums, static_cast<std::size_t>(entering), 1);
        }
    }
}

// Three box blurs approximate a Gaussian whose standard deviation is half the
// blur length, which is how box-shadow blur lengths are meant. The radius of
// each box; 0 for no blur.
int BoxRadius(double blurLength)
{
    const double sigma = blurLength / 2.0;
    if (sigma < 0.5) {
        return 0;
    }
    // Three passes of width 2r+1 have a variance of r(r+1).
    return std::max(1, static_cast<int>(std::lround((std::sqrt(1.0 + 4.0 * sigma * sigma) - 1.0) / 2.0)));
}

void Blur(QImage& alpha, double blurLength)
{
    const int radius = BoxRadius(blurLength);
    if (radius == 0 || alpha.isNull()) {
        return;
    }
    const std::vector<uchar> divide = DivisionTable(2 * radius + 1);
    uchar* const bits = alpha.bits();
    const qsizetype stride = alpha.bytesPerLine();
    for (int pass = 0; pass < 3; ++pass) {
        BlurRows(bits, stride, alpha.width(), alpha.height(), radius, divide.data());
        BlurColumns(bits, stride, alpha.width(), alpha.height(), radius, divide.data());
    }
}

// The shape rasterised into an alpha mask of the given size, blurred, and
// tinted in the shadow's colour.
QImage RenderShadow(QSize size, const QRectF& shape, double corner, double blurLength, const QColor& colour)
{
    QImage mask(size, QImage::Format_Alpha8);
    mask.fill(0);
    {
        QPainter maskPainter(&mask);
        maskPainter.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.addRoundedRect(shape, corner, corner);
        maskPainter.fillPath(path, Qt::black);
    }
    Blur(mask, blurLength);
    QImage tinted(mask.size(), QImage::Format_ARGB32_Premultiplied);
    tinted.fill(colour);
    {
        QPainter tintPainter(&tinted);
        tintPainter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        tintPainter.drawImage(0, 0, mask);
    }
    return tinted;
}

// Everything an item's shadow image is made from.
struct ImageKey {
    // The item's own size (which the painting follows), the image's, and the
    // texture's in pixels.
    double Width {};
    double Height {};
    QSize Size;
    QSize TextureSize;
    double Extent {};
    double Radius {};
    bool Antialiased {};
    QList<BoxShadow> Shadows;

    friend bool operator==(const ImageKey&, const ImageKey&) = default;
};

size_t qHash(const ImageKey& key, size_t seed = 0)
{
    size_t hash = qHashMulti(seed, key.Width, key.Height, key.Size.width(), key.Size.height(), key.TextureSize.width(),
                             key.TextureSize.height(), key.Extent, key.Radius, key.Antialiased);
    for (const BoxShadow& shadow : key.Shadows) {
        hash = qHashMulti(hash, shadow.OffsetX, shadow.OffsetY, shadow.Blur, shadow.Spread,
                          quint64(shadow.Color.rgba64()), shadow.Color.spec(), shadow.IsInset);
    }
    return hash;
}

// Cards of one size and look (the dashboard's tiles; a tile going back and
// forth between its two shadows) blur their shadows once.
using ShadowImages = ImageCache<ImageKey>;

bool Shows(const BoxShadow& shadow)
{
    return !shadow.IsInset && shadow.Color.isValid() && shadow.Color.alpha() != 0;
}

// The outer shadows of a card that lies extent inside area, painted outside the card.
void PaintShadows(QPainter& painter, const QRectF& area, double extent, double radius, const QList<BoxShadow>& shadows)
{
    const QRectF card = area.adjusted(extent, extent, -extent, -extent);
    if (card.isEmpty() || shadows.isEmpty()) {
        return;
    }
    const double corner = std::clamp(radius, 0.0, std::min(card.width(), card.height()) / 2.0);
    QPainterPath cardPath;
    cardPath.addRoundedRect(card, corner, corner);
    QPainterPath outside;
    outside.addRect(area);
    outside = outside.subtracted(cardPath);

    painter.setRenderHint(QPainter::Antialiasing);
    painter.setClipPath(outside);
    // The first shadow of a list lies on top, so paint from the last one.
    for (auto it = shadows.crbegin(); it != shadows.crend(); ++it) {
        const BoxShadow& shadow = *it;
        if (!Shows(shadow)) {
            continue;
        }
        const QRectF shape = card.translated(shadow.OffsetX, shadow.OffsetY)
                                 .adjusted(-shadow.Spread, -shadow.Spread, shadow.Spread, shadow.Spread);
        if (shape.isEmpty()) {
            continue;
        }
        const double shapeCorner = std::max(0.0, corner + shadow.Spread);
        if (shadow.Blur <= 0.0) {
            QPainterPath path;
            path.addRoundedRect(shape, shapeCorner, shapeCorner);
            painter.fillPath(path, shadow.Color);
            continue;
        }
        // The shape in an image with room for the blur.
        const int margin = static_cast<int>(std::ceil(shadow.Blur)) + 2;
        const QRect maskRect = shape.toAlignedRect().adjusted(-margin, -margin, margin, margin);
        const QImage tinted = RenderShadow(maskRect.size(), shape.translated(-maskRect.topLeft()), shapeCorner,
                                           shadow.Blur, shadow.Color);
        painter.drawImage(maskRect.topLeft(), tinted);
    }
}

// The image of an item of the key's size, at the texture's resolution.
QImage RenderImage(const ImageKey& key)
{
    QImage painted(key.TextureSize, QImage::Format_ARGB32_Premultiplied);
    painted.fill(Qt::transparent);
    QPainter painter(&painted);
    if (key.Antialiased) {
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    }
    painter.scale(static_cast<double>(key.TextureSize.width()) / key.Size.width(),
                  static_cast<double>(key.TextureSize.height()) / key.Size.height());
    PaintShadows(painter, QRectF(0, 0, key.Width, key.Height), key.Extent, key.Radius, key.Shadows);
    return painted;
}

// Along a card's straight sides the shadows are the same in every column
// (above and below the card) and in every row (beside it), wherever the
// rounded corners and the blur of the corners do not reach. So a card at
// least as wide as a minimal one shows the minimal card's image with its
// middle column stretched, and likewise for the height: cards of one look
// share one small image, whatever their widths and heights.
struct Stretch final {
    // The minimal card, in whole units.
    QSize Card;
    // Where the middle column and row lie in the minimal item.
    QPoint Middle;
};

// The minimal card for a look, or none when the look cannot be stretched.
std::optional<Stretch> StretchFor(const QList<BoxShadow>& shadows, double radius, double extent)
{
    double reachX = 0.0;
    double reachY = 0.0;
    for (const BoxShadow& shadow : shadows) {
        if (!Shows(shadow)) {
            continue;
        }
        // A blurred pixel depends on the shape up to three box widths away, and
        // an edge pixel of the mask on its neighbours.
        const double reach = std::abs(shadow.Spread) + 3.0 * BoxRadius(shadow.Blur) + 2.0;
        reachX = std::max(reachX, std::abs(shadow.OffsetX) + reach);
        reachY = std::max(reachY, std::abs(shadow.OffsetY) + reach);
    }
    const double sideX = std::ceil(std::max(0.0, radius) + reachX);
    const double sideY = std::ceil(std::max(0.0, radius) + reachY);
    if (!(sideX < 4096.0 && sideY < 4096.0) || !(extent >= 0.0 && extent < 4096.0) || std::floor(extent) != extent) {
        return std::nullopt;
    }
    // Three alike columns and rows in the middle: the one stretched and one on
    // either side, so that a filtering scale never reads a changing neighbour.
    const int x = static_cast<int>(sideX);
    const int y = static_cast<int>(sideY);
    const int outside = static_cast<int>(extent);
    return Stretch {QSize(2 * x + 3, 2 * y + 3), QPoint(outside + x + 1, outside + y + 1)};
}

// Shows a shadow image in the window's own painter, over the item's rounded
// size: as it is, or with its middle column or row (or both) stretched. A
// middle in both directions lies under the card, where nothing is drawn.
class ShadowNode final : public SoftwarePaintNode {
public:
    using SoftwarePaintNode::SoftwarePaintNode;

    // Units of the image, and where in them the column and the row to stretch lie.
    void Set(QSizeF size, const QImage& newImage, QSize newUnits, std::optional<int> newMiddleX,
             std::optional<int> newMiddleY)
    {
        if (size == Size() && newImage.cacheKey() == image.cacheKey() && newUnits == units && newMiddleX == middleX &&
            newMiddleY == middleY) {
            return;
        }
        SetSize(size);
        image = newImage;
        units = newUnits;
        middleX = newMiddleX;
        middleY = newMiddleY;
        markDirty(QSGNode::DirtyGeometry | QSGNode::DirtyMaterial);
    }

protected:
    void Paint(QPainter& painter) override
    {
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        // The pieces along one direction: where each begins in the image and in
        // the item, up to the whole length.
        struct Cuts {
            double From[4];
            double To[4];
            int Count;
        };
        const auto cut = [](std::optional<int> middle, double imageLength, double itemLength) {
            if (!middle) {
                return Cuts {{0.0, imageLength}, {0.0, itemLength}, 1};
            }
            const double end = *middle + 1.0;
            return Cuts {{0.0, double(*middle), end, imageLength},
                         {0.0, double(*middle), itemLength - (imageLength - end), itemLength},
                         3};
        };
        const Cuts across = cut(middleX, units.width(), Size().width());
        const Cuts down = cut(middleY, units.height(), Size().height());
        const double pixelsX = image.width() / double(units.width());
        const double pixelsY = image.height() / double(units.height());
        for (int row = 0; row < down.Count; ++row) {
            for (int column = 0; column < across.Count; ++column) {
                if (row == 1 && column == 1) {
                    continue;
                }
                const QRectF target(QPointF(across.To[column], down.To[row]),
                                    QPointF(across.To[column + 1], down.To[row + 1]));
                const QRectF source(QPointF(across.From[column] * pixelsX, down.From[row] * pixelsY),
                                    QPointF(across.From[column + 1] * pixelsX, down.From[row + 1] * pixelsY));
                if (!target.isEmpty()) {
                    painter.drawImage(target, image, source);
                }
            }
        }
    }

private:
    QImage image {};
    QSize units {};
    std::optional<int> middleX {};
    std::optional<int> middleY {};
};

// The image a software scene shows for an item of the given size, and where
// in it the middle column and row to stretch lie.
struct SoftwareImage final {
    ImageKey Key;
    std::optional<int> MiddleX;
    std::optional<int> MiddleY;
};

SoftwareImage SoftwareImageFor(QSizeF itemSize, double extent, double radius, bool antialiased,
                               const QList<BoxShadow>& shadows, double density)
{
    const QSize size(qRound(itemSize.width()), qRound(itemSize.height()));
    const std::optional<Stretch> stretch = StretchFor(shadows, radius, extent);
    const QSizeF card = QRectF(QPointF(0, 0), itemSize).adjusted(extent, extent, -extent, -extent).size();
    const bool acrossStretched = stretch && card.width() >= stretch->Card.width();
    const bool downStretched = stretch && card.height() >= stretch->Card.height();
    const int outside = static_cast<int>(extent);
    const QSize units(acrossStretched ? stretch->Card.width() + 2 * outside : size.width(),
                      downStretched ? stretch->Card.height() + 2 * outside : size.height());
    return SoftwareImage {ImageKey {acrossStretched ? double(units.width()) : itemSize.width(),
                                    downStretched ? double(units.height()) : itemSize.height(), units, units * density,
                                    extent, radius, antialiased, shadows},
                          acrossStretched ? std::optional<int>(stretch->Middle.x()) : std::nullopt,
                          downStretched ? std::optional<int>(stretch->Middle.y()) : std::nullopt};
}

} // namespace

BoxShadowItem::BoxShadowItem(QQuickItem* parent)
    : PrefetchingPaintedItem(parent)
{
    setAntialiasing(true);
}

void BoxShadowItem::SetShadows(const QVariantList& value)
{
    if (shadowValues == value) {
        return;
    }
    shadowValues = value;
    shadows.clear();
    for (const QVariant& entry : value) {
        if (entry.metaType() == QMetaType::fromType<BoxShadow>()) {
            shadows.append(entry.value<BoxShadow>());
        }
    }
    update();
    ImageInputsChanged();
    Q_EMIT ShadowsChanged();
}

void BoxShadowItem::SetRadius(double value)
{
    if (qFuzzyCompare(radius, value)) {
        return;
    }
    radius = value;
    update();
    ImageInputsChanged();
    Q_EMIT RadiusChanged();
}

void BoxShadowItem::SetExtent(double value)
{
    if (qFuzzyCompare(extent, value)) {
        return;
    }
    extent = value;
    update();
    ImageInputsChanged();
    Q_EMIT ExtentChanged();
}

void BoxShadowItem::PrefetchImage(QQuickWindow& scene) const
{
    if (!StretchFor(shadows, radius, extent) || boundingRect().adjusted(extent, extent, -extent, -extent).isEmpty()) {
        return;
    }
    const SoftwareImage shown =
        SoftwareImageFor(size(), extent, radius, antialiasing(), shadows, scene.effectiveDevicePixelRatio());
    ShadowImages::Instance().Prefetch(shown.Key, [key = shown.Key] { return RenderImage(key); });
}

void BoxShadowItem::paint(QPainter* painter)
{
    PaintShadows(*painter, boundingRect(), extent, radius, shadows);
}

QSGNode* BoxShadowItem::updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData*)
{
    QQuickWindow* const scene = window();
    // Sizes as a painted item rounds them: the image covers the rounded size,
    // at the window's pixel density.
    const QSize size(qRound(width()), qRound(height()));
    const bool nothingToShow = shadows.isEmpty() || boundingRect().adjusted(extent, extent, -extent, -extent).isEmpty();
    if (scene == nullptr || size.isEmpty() || nothingToShow) {
        delete oldNode;
        shownImage = QImage();
        return nullptr;
    }
    const double density = scene->effectiveDevicePixelRatio();
    if (scene->rendererInterface()->graphicsApi() == QSGRendererInterface::Software) {
        // Painted straight into the window; a side at least as long as the
        // minimal card's is drawn from the minimal card's image, stretched.
        auto* node = dynamic_cast<ShadowNode*>(oldNode);
        if (node == nullptr) {
            delete oldNode;
            node = new ShadowNode(scene);
        }
        const SoftwareImage shown =
            SoftwareImageFor(QSizeF(width(), height()), extent, radius, antialiasing(), shadows, density);
        const QImage image = ShadowImages::Instance().Get(shown.Key, [&] { return RenderImage(shown.Key); });
        node->Set(QSizeF(size), image, shown.Key.Size, shown.MiddleX, shown.MiddleY);
        MarkDrawn();
        return node;
    }
    const ImageKey key {width(), height(), size, size * density, extent, radius, antialiasing(), shadows};
    const QImage image = ShadowImages::Instance().Get(key, [&] { return RenderImage(key); });
    auto* node = dynamic_cast<QSGImageNode*>(oldNode);
    if (node == nullptr || image.cacheKey() != shownImage.cacheKey()) {
        // A new image: a new node with its own texture, the old one goes with its texture.
        delete oldNode;
        node = scene->createImageNode();
        node->setOwnsTexture(true);
        node->setTexture(scene->createTextureFromImage(image));
        shownImage = image;
    }
    node->setRect(QRectF(QPointF(0, 0), size));
    node->setFiltering(QSGTexture::Nearest);
    return node;
}

} // namespace Quorvex
