// The layout walker on small scenes: each fault a person has seen on a page
// is found, and what pages do on purpose passes.
#include "tests/app/views/layout/LayoutWalker.h"
#include "tests/app/views/layout/QmlScene.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace Quorvex::Testing {
namespace {

// Drives LayoutWalker with a table of small QML scenes and compares the faults it reports with
// what each row expects. Every row becomes its own parameterised test, which shows the row's
// scene, walks the window once and then reads the walker's results. A row with an expected
// fragment needs at least one fault containing it, while a row with an empty one needs a walk
// without any fault. The fragments are pieces of the walker's messages, so rewording a message
// there means changing the rows here too.
struct WalkCase {
    const char* Name;
    const char* Qml; // the body of the scene's item (400 x 300)
    const char* Expected; // a part of the fault it must report; "" for none
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// WalkCase. Without it, a failure would show the parameter as raw bytes.
void PrintTo(const WalkCase& c, std::ostream* out)
{
    *out << c.Name;
}

// Sizes are chosen so that the fault follows from the numbers: a button at x 300 in the 400 wide
// scene has 100 left, and in the 120 wide list the second 100 wide text starts at 100, so only 20
// of it can show.
const WalkCase Cases[] = {
    {"LabelsPrintedOverEachOther",
     R"(RowLayout { width: 150
            FieldLabel { text: "Machine pattern"; Layout.fillWidth: true; Layout.preferredWidth: 1 }
            FieldLabel { text: "Queue pattern"; Layout.fillWidth: true; Layout.preferredWidth: 1 } })",
     "is drawn over"},
    {"ColumnsRunningIntoEachOther",
     R"(Row { MonospaceText { text: "DELIVERY_NOTES" } MonospaceText { text: "100100" } })", "runs into"},
    {"FieldDrawnOverAnotherInTheSameCell",
     R"(Item { width: 300; height: 80
            Field { width: 200; label: "Output format"; ComboBox { model: ["DirectoryFiles"]; Layout.fillWidth: true } }
            Field { width: 200; label: "Directory"; TextField { Layout.fillWidth: true } } })",
     "is drawn over"},
    {"ButtonCutOffAtTheRightEdge",
     R"(RowLayout { x: 300; IconButton { text: "Process again"; iconName: "reprocess" } })",
     "reaches past the window's edge"},
    {"TextWrappingOneCharacterPerLine", R"(Hint { width: 9; text: "Three documents, one failed" })",
     "wraps inside the word"},
    {"HeadingWithoutWidth",
     R"(RowLayout { width: 200
            SectionTitle { text: "BILLING — March invoices"; Layout.fillWidth: true }
            IconButton { text: "Export job data"; Layout.minimumWidth: 200 } })",
     "has no width"},
    {"CardTitleCutWithAnEllipsis",
     R"(Panel { width: 80; SectionTitle { width: 40; text: "Profile and match criteria" } })",
     "is cut with an ellipsis"},
    {"CaptionLargerThanItsButton", R"(IconButton { width: 50; text: "Refresh"; iconName: "refresh" })",
     "caption does not fit"},
    {"ChoiceCutInANarrowComboBox", R"(ComboBox { width: 60; model: ["DirectoryFiles"] })", "is cut with an ellipsis"},
    {"ControlOutOfItsCard",
     R"(Panel { width: 200; height: 80
            RowLayout { IconButton { text: "Export job data" } IconButton { text: "Process again" } } })",
     "sticks out of"},
    {"TextCutByAClipThatDoesNotScroll",
     R"(Item { width: 60; height: 30; clip: true; Text { text: "DELIVERY_NOTES" } })", "cut at the side"},
    {"RowCutByAListThatDoesNotScrollSideways",
     R"(ListView { width: 120; height: 100; clip: true; model: 3
            delegate: Row { required property int index
                Text { width: 100; text: "Q" + index } Text { width: 100; text: "KEY-100100-" + index } } })",
     "cut at the side"},

    {"AControlsOwnParts",
     R"(ColumnLayout {
            ComboBox { model: ["Default", "DirectoryFiles", "FieldList"]; Layout.preferredWidth: 180 }
            TextField { placeholderText: "a placeholder longer than the field can show"; Layout.preferredWidth: 120 }
            DatePicker { placeholderText: "From" }
            CheckBox { text: "Enabled" }
            AccentButton { text: "Search"; iconName: "search" } })",
     ""},
    {"RowsScrolledOutOfAFlickable",
     R"(Flickable { width: 200; height: 100; clip: true; contentWidth: width; contentHeight: column.height
            contentY: 35
            Column { id: column; width: parent.width
                Repeater { model: 20; FieldLabel { required property int index; text: "Label " + index } } } })",
     ""},
    {"ClosedPopups",
     R"(Item { width: 200; height: 100
            Popup { Text { text: "never shown" } }
            ToolTip { text: "a tool tip" }
            Text { text: "the page" } })",
     ""},
    {"ListCellCutWithAnEllipsis",
     R"(ListView { width: 300; height: 100; model: 3
            delegate: Row { required property int index; spacing: 8
                Text { width: 80; elide: Text.ElideRight; text: "DELIVERY_NOTES_" + index }
                Text { text: "100100" } } })",
     ""},
    {"ScrollBarOverAList",
     R"(ListView { width: 200; height: 100; clip: true; model: 20
            ScrollBar.vertical: ScrollBar { policy: ScrollBar.AlwaysOn }
            delegate: Text { required property int index; width: ListView.view.width; text: "Row " + index } })",
     ""},
    {"LongAddressWrappedAnywhere",
     R"(Hint { width: 120; text: "see https://print-host.example.com/api/processed-jobs/detail/J-1" })", ""},
};

// GoogleTest builds a new fixture for each row, so no items or window state carry over from one
// scene to the next.
class LayoutWalkerTest : public ::testing::TestWithParam<WalkCase> {
protected:
    QmlScene scene;
};

TEST_P(LayoutWalkerTest, FindsTheFaultOrPassesTheIntendedLook)
{
    const WalkCase& c = GetParam();
    // An assertion rather than an expectation: the walk below makes sense only once the scene is
    // shown.
    ASSERT_TRUE(scene.Show(c.Qml));
    const LayoutWalker walk(scene.Window());
    // Guards the rows that expect no fault, since a walk that found no pieces would have nothing
    // to report and would pass them.
    EXPECT_GT(walk.PieceCount(), 0u) << "the walk saw nothing";
    const QStringList& faults = walk.Faults();
    // Looks at the first character, so Expected must be "" and not null for a scene that should
    // pass.
    if (*c.Expected == '\0') {
        EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
    } else {
        const QString expected = QString::fromUtf8(c.Expected);
        // One match is enough, and further faults in the same scene are tolerated. The comparison
        // is case-sensitive.
        EXPECT_TRUE(std::any_of(faults.begin(), faults.end(), [&](const QString& f) { return f.contains(expected); }))
            << "expected a fault '" << c.Expected << "', found:\n"
            << faults.join(QLatin1Char('\n')).toStdString();
    }
}

// The row's Name becomes the last part of the test's name, so it must be unique in the table and
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Scenes, LayoutWalkerTest, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<WalkCase>& info) { return std::string(info.param.Name); });

} // namespace
} // namespace Quorvex::Testing
