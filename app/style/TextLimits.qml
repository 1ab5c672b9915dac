pragma ComponentBehavior: Bound
pragma Singleton
import QtQml

// How long a value the client's text boxes let a person edit, and how they
// show one that is longer.
//
// Laying a text out costs time that grows faster than its length (for one
// unbroken paragraph that wraps, with its square: a megabyte holds the window
// for half a minute), and a value from the server may be megabytes long. A
// box never takes such a value whole: it shows it cut, like every other long
// text, and read-only, while the value itself stays whole where it came from
// (and a save sends it back as it was). The limits lie far above any real
// value of the boxes that use them, and low enough that laying out a value
// of that length, even unbroken, takes a tenth of a second at most.
QtObject {
    // One-line boxes: names, patterns, templates, folders, addresses and
    // lists of addresses (a hundred addresses take about 4,000 characters).
    // Below the 32,767 at which a one-line box would cut a value unasked.
    readonly property int singleLine: 10000
    // Multi-line boxes that wrap: mail texts, tables of a key and its
    // addresses per line (a thousand lines of 50 characters).
    readonly property int wrapping: 50000
    // Multi-line boxes that do not wrap (a sample print job): each line is
    // laid out on its own, at about half a second a megabyte.
    readonly property int unwrapped: 1000000

    // What a value too long to edit shows: its first characters and an
    // ellipsis, as every long text the client shows.
    readonly property int shownLength: 1000
    readonly property string ellipsis: "\u2026"

    // A box's value as text: none (undefined or null) is empty.
    function textOf(value) {
        return value === undefined || value === null ? "" : String(value);
    }

    // What a box whose limit is limit shows of text: text itself, or, when
    // it is longer, text cut.
    function shown(text, limit) {
        return text.length > limit ? cut(text) : text;
    }

    // What a box says of a value of that many characters, too long to edit.
    function tooLongText(length) {
        return qsTr("This value has %1 characters, too many to edit here. It is shown cut; the value itself is kept whole and sent on unchanged.")
            .arg(length.toLocaleString(Qt.locale(), "f", 0));
    }

    // The first shownLength characters of text and the ellipsis, or text
    // itself when it is no longer. Counts characters, not UTF-16 units: a
    // surrogate pair is never split.
    function cut(text) {
        let units = 0;
        for (let characters = 0; characters < shownLength && units < text.length; ++characters) {
            const code = text.charCodeAt(units);
            const pair = code >= 0xD800 && code <= 0xDBFF && units + 1 < text.length
                && text.charCodeAt(units + 1) >= 0xDC00 && text.charCodeAt(units + 1) <= 0xDFFF;
            units += pair ? 2 : 1;
        }
        return units >= text.length ? text : text.slice(0, units) + ellipsis;
    }
}
