// DateTimeText: a date-time shown through a composite format text such as
// "{0:HH:mm}": the part after the colon inside the braces is a date-time
// pattern, text around the braces stays as it stands. An invalid or missing
// date-time shows nothing. 13 units, TextPrimaryBrush, elided on the right.
//   value    the date-time (a Date)
//   format   the composite format text
pragma ComponentBehavior: Bound
import QtQuick
import Quorvex

Text {
    id: root

    required property var value
    property string format: "{0}"

    function formatted(date, composite) {
        if (!(date instanceof Date) || isNaN(date.getTime()))
            return "";
        const open = composite.indexOf("{0");
        const close = open < 0 ? -1 : composite.indexOf("}", open);
        if (close < 0)
            return Qt.formatDateTime(date, composite);
        const colon = composite.indexOf(":", open);
        const pattern = colon >= 0 && colon < close ? composite.substring(colon + 1, close) : "";
        const shown = pattern.length > 0 ? Qt.formatDateTime(date, pattern) : date.toLocaleString();
        return composite.substring(0, open) + shown + composite.substring(close + 1);
    }

    text: formatted(value, format)
    font.pixelSize: Units.fontSizeBody
    color: Theme.TextPrimaryBrush
    elide: Text.ElideRight
    verticalAlignment: Text.AlignVCenter
}
