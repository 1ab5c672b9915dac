#pragma once

// Walks what a window shows and names what a person would see as broken:
// labels or controls drawn over each other, anything that reaches past the
// window's edge or out of the card or control it sits in, text cut by a
// clip that cannot be scrolled, text without width, wrapped text that
// breaks inside a word (one character per line), titles and labels cut
// with an ellipsis, and captions that do not fit their buttons.
//
// What is intended passes: a control's own parts (a control is one piece),
// rows and fields scrolled out of a scrolling area (its clip hides them on
// purpose), scroll bars drawn over a list, popups that are closed (they are
// not in the scene), and cells of list rows that cut a long value with an
// ellipsis while keeping a few characters.

#include <QtCore/QRectF>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>

#include <chrono>
#include <vector>

namespace Quorvex::Testing {

class LayoutWalker final {
public:
    // Walks the window's scene as it is now (call SettleScene first).
    explicit LayoutWalker(QQuickWindow& window);

    // One line per fault, naming the items and where they are.
    [[nodiscard]] const QStringList& Faults() const noexcept { return faults_; }
    // The pieces the walk looked at: texts and controls, as drawn.
    [[nodiscard]] std::size_t PieceCount() const noexcept { return pieces_.size(); }
    // A text that changes whenever a piece moves, resizes or changes text.
    [[nodiscard]] QString Fingerprint() const;

    // Objects whose text may be cut with an ellipsis outside a list (their
    // Part asks for it), by object name.
    static const QStringList ElisionAllowed;

private:
    struct Piece {
        QQuickItem* Item {};
        QRectF Shown; // in scene coordinates, after the clips that may hide it
        bool IsText {};
    };

    void Visit(QQuickItem* item);
    void CheckText(QQuickItem* text, bool insideControl);
    void CheckControl(QQuickItem* control);
    // The part of rect (scene) that the item's clipping ancestors let show;
    // reports a cut where a clip hides part of it that no scrolling reveals.
    [[nodiscard]] QRectF ClipAndCheck(QQuickItem* item, QRectF rect);
    void CheckContained(QQuickItem* item, const QRectF& shown);
    void CheckOverlaps();
    void Fault(const QString& what);

    QQuickWindow& window_;
    QRectF windowRect_;
    std::vector<Piece> pieces_;
    QStringList faults_;
};

// The drawn area of a Text item (its glyphs, not its box), in its own
// coordinates.
[[nodiscard]] QRectF TextInk(const QQuickItem* text);
// "FieldLabel 'Machine pattern' (x,y w×h) in editor/outputSettings".
[[nodiscard]] QString Describe(const QQuickItem* item);

// Lets layouts, deferred placements and animations run until what the window
// shows stops changing; false when it still changes at the deadline.
bool SettleScene(QQuickWindow& window, std::chrono::milliseconds deadline = std::chrono::seconds {10});

} // namespace Quorvex::Testing
