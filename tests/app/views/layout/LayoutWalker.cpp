/*
 * Walks the visible items of a Qt Quick window and writes down, as readable sentences, where texts
 * and controls are cut, squeezed, broken, out of bounds or drawn over each other. The constructor
 * does all the work: Visit descends the item tree, checks each text or control by itself, clips it
 * to what a person can see and keeps that rectangle as a piece; CheckOverlaps then compares the
 * pieces in pairs. Rectangles are compared in scene coordinates, while text ink is first measured
 * in the item's own. SettleScene builds walkers repeatedly to find out when the layout has stopped
 * moving.
 */
#include "tests/app/views/layout/LayoutWalker.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QEventLoop>
#include <QtCore/QRegularExpression>
#include <QtGui/QFont>
#include <QtGui/QFontMetricsF>

#include <algorithm>
#include <cmath>

namespace Quorvex::Testing {

namespace {

// Rounding of layouts and glyph metrics; nothing smaller is seen as a fault.
constexpr double Tolerance = 1.0;
// Words up to this length must never be broken when a text wraps; longer
// ones (paths, addresses, URLs) may be.
constexpr int LongestWholeWord = 20;
// Texts side by side on one line keep at least this much free between them,
// or they read as one ("DELIVERY_NOTES100100").
constexpr double SmallestGapBetweenTexts = 4.0;
// A list cell that cuts its value keeps at least this many characters.
constexpr double CharactersKeptByElision = 4;

// Qt::TextElideMode's ElideNone, Text.NoWrap.
constexpr int ElideNone = 3;
constexpr int NoWrap = 0;
// Flickable.flickableDirection values.
constexpr int AutoFlickDirection = 0x0;
// These two are single bits and can be tested with a mask; AutoFlickIfNeeded shares no bit with
// either, so Scrolls has to compare it by value.
constexpr int HorizontalFlick = 0x1;
constexpr int VerticalFlick = 0x2;
constexpr int AutoFlickIfNeeded = 0xc;

// Matches by class name along the whole inheritance chain, so types derived from the named one
// count too, including those defined in QML.
bool Is(const QQuickItem* item, const char* className)
{
    return item->inherits(className);
}

bool IsText(const QQuickItem* item)
{
    return Is(item, "QQuickText");
}

bool IsEditor(const QQuickItem* item)
{
    return Is(item, "QQuickTextInput") || Is(item, "QQuickTextEdit");
}

// Controls that are one piece for a person: their parts are theirs to draw.
bool IsLeafControl(const QQuickItem* item)
{
    // This test has to come first: an item delegate is also an abstract button, and the table
    // below would make the whole row one piece.
    if (Is(item, "QQuickItemDelegate")) {
        return false; // a list row: its cells are what a person reads
    }
    static const char* const leaves[] = {
        "QQuickAbstractButton", "QQuickComboBox",    "QQuickSpinBox",       "QQuickSlider",    "QQuickRangeSlider",
        "QQuickDial",           "QQuickProgressBar", "QQuickBusyIndicator", "QQuickTextInput", "QQuickTextEdit",
    };
    return std::any_of(std::begin(leaves), std::end(leaves), [&](const char* name) { return Is(item, name); });
}

// Drawn over their content on purpose, or not part of the page.
bool IsOverlay(const QQuickItem* item)
{
    return Is(item, "QQuickScrollBar") || Is(item, "QQuickScrollIndicator") || Is(item, "QQuickOverlay") ||
        Is(item, "QQuickPopupItem");
}

// A property the item lacks reads as 0, so an item without paddings is measured as having none.
double Number(const QObject* object, const char* name)
{
    return object->property(name).toDouble();
}

QRectF SceneRect(const QQuickItem* item, const QRectF& local)
{
    return item->mapRectToScene(local);
}

QRectF SceneBox(const QQuickItem* item)
{
    return SceneRect(item, QRectF(0, 0, item->width(), item->height()));
}

// Whole pixels keep the messages short and let Fingerprint ignore movements that don't change a
// rounded value.
QString Rounded(const QRectF& r)
{
    return QStringLiteral("%1,%2 %3x%4")
        .arg(std::lround(r.x()))
        .arg(std::lround(r.y()))
        .arg(std::lround(r.width()))
        .arg(std::lround(r.height()));
}

// Drops the suffix the QML engine adds and the common prefix: "QQuickText_QML_12" becomes "Text"
// and "Button_QMLTYPE_7" becomes "Button".
QString TypeName(const QQuickItem* item)
{
    QString name = QString::fromLatin1(item->metaObject()->className());
    static const QRegularExpression qmlSuffix(QStringLiteral("_QML(TYPE)?_\\d+$"));
    name.remove(qmlSuffix);
    if (name.startsWith(QLatin1String("QQuick"))) {
        name = name.mid(6);
    }
    return name;
}

bool InsideList(const QQuickItem* item)
{
    for (const QQuickItem* at = item->parentItem(); at != nullptr; at = at->parentItem()) {
        if (Is(at, "QQuickListView")) {
            return true;
        }
    }
    return false;
}

// True when a person can scroll to what lies beyond the edge in this direction, which makes
// clipping there acceptable. It takes an interactive flickable, a direction that permits it and
// content larger than the view by more than the tolerance: content of 300.5 in a view of 300 does
// not scroll.
bool Scrolls(const QQuickItem* flickable, bool horizontal)
{
    if (!Is(flickable, "QQuickFlickable") || !flickable->property("interactive").toBool()) {
        return false;
    }
    // A vertical list pans sideways only by dragging, without a scroll bar:
    // for a person at a desktop, what it cuts there is cut.
    if (Is(flickable, "QQuickListView") && horizontal && flickable->property("orientation").toInt() != Qt::Horizontal) {
        return false;
    }
    const int direction = flickable->property("flickableDirection").toInt();
    const double content = Number(flickable, horizontal ? "contentWidth" : "contentHeight");
    const double size = horizontal ? flickable->width() : flickable->height();
    const bool allowed = direction == AutoFlickDirection || direction == AutoFlickIfNeeded ||
        (direction & (horizontal ? HorizontalFlick : VerticalFlick)) != 0;
    return allowed && content > size + Tolerance;
}

// Computes where the glyphs lie inside the item, in its own coordinates, from padding, alignment
// and content size. With width 100, paddings of 10 and right alignment, content 40 wide starts at
// 10 + 80 - 40 = 50. Content 120 wide starts at -30; the negative value is kept, because CheckText
// recognises an overrun by it.
QRectF Ink(const QQuickItem* text, double contentWidth, double contentHeight)
{
    const double left = Number(text, "leftPadding");
    const double right = Number(text, "rightPadding");
    const double top = Number(text, "topPadding");
    const double bottom = Number(text, "bottomPadding");
    const double width = text->width() - left - right;
    const double height = text->height() - top - bottom;
    // The effective alignment takes mirroring for right-to-left layouts into account; the plain
    // one serves items that don't offer it.
    const char* const horizontalName = text->property("effectiveHorizontalAlignment").isValid()
        ? "effectiveHorizontalAlignment"
        : "horizontalAlignment";
    const int horizontal = text->property(horizontalName).toInt();
    const int vertical = text->property("verticalAlignment").toInt();
    double x = left;
    if ((horizontal & Qt::AlignRight) != 0) {
        x = left + width - contentWidth;
    } else if ((horizontal & Qt::AlignHCenter) != 0) {
        x = left + (width - contentWidth) / 2;
    }
    double y = top;
    if ((vertical & Qt::AlignBottom) != 0) {
        y = top + height - contentHeight;
    } else if ((vertical & Qt::AlignVCenter) != 0) {
        y = top + (height - contentHeight) / 2;
    }
    return {x, y, contentWidth, contentHeight};
}

// Opacity is the item's own value, not multiplied by its ancestors'. The walks therefore skip the
// whole subtree of an item that fails this test.
bool Shown(const QQuickItem* item)
{
    return item->isVisible() && item->opacity() > 0;
}

// Parents are visited before their children, and a return inside the visitor skips only that item,
// not what lies below it.
template <class Visit> void ForEachShownBelow(QQuickItem* item, const Visit& visit)
{
    for (QQuickItem* child : item->childItems()) {
        if (!Shown(child) || IsOverlay(child)) {
            continue;
        }
        visit(child);
        ForEachShownBelow(child, visit);
    }
}

} // namespace

// Object names exempt from the ellipsis check alone; the other checks still apply to these texts.
const QStringList LayoutWalker::ElisionAllowed {
    QStringLiteral("statusText"), // the server's version in the navigation pane
};

QRectF TextInk(const QQuickItem* text)
{
    return Ink(text, Number(text, "contentWidth"), Number(text, "contentHeight"));
}

QString Describe(const QQuickItem* item)
{
    if (item == nullptr) {
        return QStringLiteral("<none>");
    }
    QString what = TypeName(item);
    if (!item->objectName().isEmpty()) {
        what += QStringLiteral(" #") + item->objectName();
    }
    const QVariant text = item->property("text");
    if (text.isValid() && !text.toString().isEmpty()) {
        QString shown = text.toString().simplified();
        // Longer texts become 39 characters plus the ellipsis, so 40 in all.
        if (shown.size() > 40) {
            shown = shown.left(39) + QChar(0x2026);
        }
        what += QStringLiteral(" '") + shown + QLatin1Char('\'');
    }
    what += QStringLiteral(" (") + Rounded(SceneBox(item)) + QLatin1Char(')');
    QStringList path;
    // Collects up to three named ancestors, nearest first, and prepends each so that the path
    // reads from the outside in.
    for (const QQuickItem* at = item->parentItem(); at != nullptr && path.size() < 3; at = at->parentItem()) {
        if (!at->objectName().isEmpty()) {
            path.prepend(at->objectName());
        }
    }
    if (!path.isEmpty()) {
        what += QStringLiteral(" in ") + path.join(QLatin1Char('/'));
    }
    return what;
}

LayoutWalker::LayoutWalker(QQuickWindow& window)
    : window_(window)
    , windowRect_(0, 0, window.width(), window.height())
{
    // The order matters: CheckOverlaps works on the pieces that Visit collects. Duplicates go
    // last, since the same sentence can arise more than once.
    Visit(window.contentItem());
    CheckOverlaps();
    faults_.removeDuplicates();
}

// One line per piece, in the order visited. Descriptions are read from the items at the time of
// the call, whereas the shown rectangles date from construction.
QString LayoutWalker::Fingerprint() const
{
    QStringList parts;
    parts.reserve(static_cast<qsizetype>(pieces_.size()));
    for (const Piece& piece : pieces_) {
        parts.append(Describe(piece.Item) + QLatin1Char('|') + Rounded(piece.Shown));
    }
    return parts.join(QLatin1Char('\n'));
}

void LayoutWalker::Fault(const QString& what)
{
    faults_.append(what);
}

// Texts and leaf controls end the descent, so a control's caption never becomes a piece that
// overlaps its own control. Other items are only passed through to their children.
void LayoutWalker::Visit(QQuickItem* item)
{
    for (QQuickItem* child : item->childItems()) {
        if (!Shown(child) || IsOverlay(child)) {
            continue;
        }
        if (IsText(child)) {
            if (child->property("text").toString().trimmed().isEmpty()) {
                continue;
            }
            CheckText(child, false);
            // CheckText has judged the full ink by now; from here on only the part left after
            // clipping counts, and an item scrolled fully out of view leaves no piece.
            const QRectF shown = ClipAndCheck(child, SceneRect(child, TextInk(child)));
            CheckContained(child, shown);
            if (!shown.isEmpty()) {
                pieces_.push_back({child, shown, true});
            }
        } else if (IsLeafControl(child)) {
            if (child->width() <= 0 || child->height() <= 0) {
                continue;
            }
            CheckControl(child);
            const QRectF shown = ClipAndCheck(child, SceneBox(child));
            CheckContained(child, shown);
            if (!shown.isEmpty()) {
                pieces_.push_back({child, shown, false});
            }
        } else {
            Visit(child);
        }
    }
}

void LayoutWalker::CheckText(QQuickItem* text, bool insideControl)
{
    const QString content = text->property("text").toString();
    if (content.trimmed().isEmpty()) {
        return;
    }
    const double available = text->width() - Number(text, "leftPadding") - Number(text, "rightPadding");
    // Stops here because with no room every later check would report the same text again.
    if (text->height() > 0 && available < 1) {
        Fault(QStringLiteral("has no width: ") + Describe(text));
        return;
    }
    const QRectF ink = TextInk(text);
    // Both are needed: an elide mode alone only permits cutting, while truncated tells that it
    // happened.
    const bool elided = text->property("elide").toInt() != ElideNone && text->property("truncated").toBool();
    if (ink.left() < -Tolerance || ink.right() > text->width() + Tolerance) {
        Fault(QStringLiteral("runs out of its box sideways: ") + Describe(text));
    }
    if (ink.top() < -Tolerance || ink.bottom() > text->height() + Tolerance) {
        Fault(QStringLiteral("runs out of its box at the top or bottom: ") + Describe(text));
    }
    const QFont font = text->property("font").value<QFont>();
    const QFontMetricsF metrics(font);
    if (elided && !ElisionAllowed.contains(text->objectName())) {
        // Cells in a list may be elided as long as about four average characters fit: at 7 pixels
        // each, less than 28 is a fault. Captions inside controls get no such allowance, even in a
        // list.
        const bool listCell = !insideControl && InsideList(text);
        if (!listCell) {
            Fault(QStringLiteral("is cut with an ellipsis: ") + Describe(text));
        } else if (available < CharactersKeptByElision * metrics.averageCharWidth()) {
            Fault(QStringLiteral("list cell too narrow to show its value: ") + Describe(text));
        }
    }
    if (text->property("wrapMode").toInt() != NoWrap && text->property("lineCount").toInt() > 1) {
        static const QRegularExpression blanks(QStringLiteral("\\s+"));
        for (const QString& word : content.split(blanks, Qt::SkipEmptyParts)) {
            // A word wider than the line can't stay whole when wrapped. The half pixel absorbs
            // differences in glyph metrics, and one fault per text is enough.
            if (word.size() <= LongestWholeWord && metrics.horizontalAdvance(word) > available + 0.5) {
                Fault(QStringLiteral("wraps inside the word '%1' (%2 wide): ").arg(word).arg(std::lround(available)) +
                      Describe(text));
                break;
            }
        }
    }
}

void LayoutWalker::CheckControl(QQuickItem* control)
{
    if (IsEditor(control)) {
        // Typed text scrolls inside its field; placeholders are the field's own.
        if (control->width() < 40) {
            Fault(QStringLiteral("too narrow to type in: ") + Describe(control));
        }
        return;
    }
    const QRectF box = SceneBox(control);
    // Checks the captions of a control at any depth, since Visit doesn't descend into it.
    ForEachShownBelow(control, [&](QQuickItem* part) {
        QRectF ink;
        if (IsText(part)) {
            if (part->property("text").toString().trimmed().isEmpty()) {
                return;
            }
            CheckText(part, true);
            ink = TextInk(part);
        } else if (IsEditor(part) && Is(part, "QQuickTextInput")) {
            // A combo box shows its choice in a read-only text input.
            if (part->property("text").toString().isEmpty()) {
                return;
            }
            const double left = Number(part, "leftPadding");
            const double room = part->width() - left - Number(part, "rightPadding");
            const double needed = Number(part, "contentWidth");
            if (needed > room + Tolerance) {
                Fault(QStringLiteral("shows its choice cut: ") + Describe(control));
            }
            // Limited to the room available, so a choice already reported as cut is not reported
            // again as a caption that doesn't fit.
            ink = QRectF(left, 0, std::min(needed, room), part->height());
        } else {
            return;
        }
        const QRectF drawn = SceneRect(part, ink);
        if (drawn.left() < box.left() - Tolerance || drawn.right() > box.right() + Tolerance) {
            Fault(QStringLiteral("caption does not fit its control: ") + Describe(part) + QStringLiteral(" of ") +
                  Describe(control));
        }
    });
}

// Follows the clipping ancestors from the inside out and returns what remains visible. A cut is a
// fault only where the clipping item can't scroll in that direction.
QRectF LayoutWalker::ClipAndCheck(QQuickItem* item, QRectF rect)
{
    for (QQuickItem* at = item->parentItem(); at != nullptr; at = at->parentItem()) {
        if (!at->clip()) {
            continue;
        }
        const QRectF clip = SceneBox(at);
        if (!Scrolls(at, true) && (rect.left() < clip.left() - Tolerance || rect.right() > clip.right() + Tolerance)) {
            Fault(QStringLiteral("cut at the side by ") + Describe(at) + QStringLiteral(": ") + Describe(item));
        }
        if (!Scrolls(at, false) && (rect.top() < clip.top() - Tolerance || rect.bottom() > clip.bottom() + Tolerance)) {
            Fault(QStringLiteral("cut at the top or bottom by ") + Describe(at) + QStringLiteral(": ") +
                  Describe(item));
        }
        // Shrinking the rectangle at each step means an outer clip is judged only on what the
        // inner ones left, so one cut isn't blamed on several ancestors.
        rect = rect.intersected(clip);
        if (rect.isEmpty()) {
            return {};
        }
    }
    return rect;
}

// Works on the visible part, so content that is merely scrolled away doesn't count as sticking
// out. The walk ends at the innermost control that is exceeded.
void LayoutWalker::CheckContained(QQuickItem* item, const QRectF& shown)
{
    if (shown.isEmpty()) {
        return;
    }
    const QRectF window = windowRect_.adjusted(-Tolerance, -Tolerance, Tolerance, Tolerance);
    if (!window.contains(shown)) {
        Fault(QStringLiteral("reaches past the window's edge (%1): ").arg(Rounded(windowRect_)) + Describe(item));
    }
    for (QQuickItem* at = item->parentItem(); at != nullptr; at = at->parentItem()) {
        if (!Is(at, "QQuickControl")) {
            continue;
        }
        const QRectF box = SceneBox(at).adjusted(-Tolerance, -Tolerance, Tolerance, Tolerance);
        if (!box.contains(shown)) {
            Fault(QStringLiteral("sticks out of ") + Describe(at) + QStringLiteral(": ") + Describe(item));
            return;
        }
    }
}

void LayoutWalker::CheckOverlaps()
{
    for (std::size_t i = 0; i < pieces_.size(); ++i) {
        // Starting after i compares each pair once and never a piece with itself.
        for (std::size_t j = i + 1; j < pieces_.size(); ++j) {
            const QRectF common = pieces_[i].Shown.intersected(pieces_[j].Shown);
            // Both dimensions must exceed the tolerance, so pieces that only share an edge don't
            // count as overlapping.
            if (common.width() > Tolerance && common.height() > Tolerance) {
                Fault(Describe(pieces_[i].Item) + QStringLiteral(" is drawn over ") + Describe(pieces_[j].Item));
                continue;
            }
            if (!pieces_[i].IsText || !pieces_[j].IsText) {
                continue;
            }
            const QRectF& a = pieces_[i].Shown;
            const QRectF& b = pieces_[j].Shown;
            // Two texts share a line when their vertical ranges overlap by more than the
            // tolerance: 10 to 30 and 28 to 45 share 2 pixels and do.
            const bool sameLine = std::min(a.bottom(), b.bottom()) - std::max(a.top(), b.top()) > Tolerance;
            // The free space between the two, whichever is on the left, and negative if they
            // overlap: one ending at 100 and the next starting at 103 leave 3, which is too
            // little.
            const double gap = std::max(a.left(), b.left()) - std::min(a.right(), b.right());
            if (sameLine && gap < SmallestGapBetweenTexts) {
                Fault(Describe(pieces_[i].Item) + QStringLiteral(" runs into ") + Describe(pieces_[j].Item));
            }
        }
    }
}

// Returns true once three rounds in a row match the one before them, or false when the deadline
// passes first. The deadline is checked between rounds, so the last round can run past it.
bool SettleScene(QQuickWindow& window, std::chrono::milliseconds deadline)
{
    QElapsedTimer elapsed;
    elapsed.start();
    QString last;
    int unchanged = 0;
    while (elapsed.elapsed() < deadline.count()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // A frame runs every pending polish (layouts) and lets animations step.
        window.grabWindow();
        // This walker serves only for its fingerprint; faults found while things still move are
        // dropped with it.
        const QString now = LayoutWalker(window).Fingerprint();
        // Any change starts the count again, so a brief pause in an animation is less likely to
        // pass for the end.
        unchanged = now == last ? unchanged + 1 : 0;
        if (unchanged >= 3) {
            return true;
        }
        last = now;
    }
    return false;
}

} // namespace Quorvex::Testing
