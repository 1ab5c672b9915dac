// Where the page frame's own positioners put things: the profile editor's
// uniform field grid (equal columns that stay equal when a field is hidden
// or shown later, fewer columns when too narrow), the row that moves its
// buttons under its heading when narrow, list headings that give up width
// on a narrow list, and the page header's busy sign, which takes no room.
#include "tests/app/views/layout/LayoutWalker.h"
#include "tests/app/views/layout/QmlScene.h"
#include "tests/support/AwaitTask.h"

#include <QtCore/QVariant>
#include <QtGui/QAccessible>

#include <gtest/gtest.h>

#include <vector>

namespace Quorvex::Testing {
namespace {

struct Place {
    const char* Name;
    double X;
    double Y; // < 0: not checked
    double Width;
};

struct FrameCase {
    const char* Name;
    const char* Qml;
    // A step a person's action stands for: objectName=true/false shows or
    // hides that item after the first look; "" for none.
    const char* Toggle;
    std::vector<Place> Places; // after the toggle
};

void PrintTo(const FrameCase& c, std::ostream* out)
{
    *out << c.Name;
}

// Three fields of the profile editor's output card in a grid 600 wide:
// columns of (600 - 2 * 12) / 3 = 192, starting at 0, 204 and 408.
constexpr const char* OutputGrid = R"(
    UniformFieldGrid { width: 600; columns: 3
        Field { objectName: "format"; label: "Output format"; rightGap: 12; TextField { Layout.fillWidth: true } }
        Field { objectName: "directory"; label: "Directory"; rightGap: 12; visible: false
                TextField { Layout.fillWidth: true } }
        Field { objectName: "template"; label: "File name template"; TextField { Layout.fillWidth: true } } })";

const FrameCase Cases[] = {
    {"HiddenFieldLeavesTheColumnsUniform", OutputGrid, "", {{"format", 0, 0, 192}, {"template", 204, 0, 192}}},
    {"FieldShownLaterTakesItsOwnCell",
     OutputGrid,
     "directory=true",
     {{"format", 0, 0, 192}, {"directory", 204, 0, 192}, {"template", 408, 0, 192}}},
    {"SpanTakesTwoColumnsAndTheGapBetween",
     R"(UniformFieldGrid { width: 600; columns: 3
            Field { objectName: "name"; label: "Name"; Layout.columnSpan: 2; TextField { Layout.fillWidth: true } }
            Field { objectName: "priority"; label: "Priority"; TextField { Layout.fillWidth: true } } })",
     "",
     {{"name", 0, 0, 396}, {"priority", 408, 0, 192}}},
    // Each field needs 150 (its control's minimum): two columns of 144 are
    // too narrow, so one column of the whole width, rows 8 apart.
    {"TooNarrowForTheColumnsUsesFewer",
     R"(UniformFieldGrid { width: 300; columns: 3
            Field { objectName: "a"; label: "Line"; minimumControlWidth: 150; TextField { Layout.fillWidth: true } }
            Field { objectName: "b"; label: "Start"; minimumControlWidth: 150; TextField { Layout.fillWidth: true } } })",
     "",
     {{"a", 0, 0, 300}, {"b", 0, -1, 300}}},
    // Room for the title's minimum and the buttons: the buttons at the right.
    {"ButtonsBesideTheHeadingWhenThereIsRoom",
     R"(WrappingRow { width: 400; leadMinimum: 120
            Text { objectName: "title"; text: "Heading"; Layout.fillWidth: true }
            Rectangle { objectName: "actions"; implicitWidth: 150; implicitHeight: 30 } })",
     "",
     {{"title", 0, -1, 250}, {"actions", 250, 0, 150}}},
    {"ButtonsUnderTheHeadingWhenNarrow",
     R"(WrappingRow { width: 250; leadMinimum: 120
            Text { objectName: "title"; text: "Heading"; Layout.fillWidth: true }
            Rectangle { objectName: "actions"; implicitWidth: 150; implicitHeight: 30; Layout.leftMargin: 12 } })",
     "",
     {{"title", 0, 0, 250}, {"actions", 0, -1, 150}}},
};

class PageFrameLayoutTest : public ::testing::TestWithParam<FrameCase> {
protected:
    QmlScene scene;
};

TEST_P(PageFrameLayoutTest, PlacesItsItems)
{
    const FrameCase& c = GetParam();
    ASSERT_TRUE(scene.Show(c.Qml, {700, 400}));
    if (*c.Toggle != '\0') {
        const QStringList toggle = QString::fromLatin1(c.Toggle).split(QLatin1Char('='));
        QQuickItem* item = scene.Find(toggle[0]);
        ASSERT_NE(item, nullptr) << c.Toggle;
        item->setVisible(toggle[1] == QLatin1String("true"));
        ASSERT_TRUE(SettleScene(scene.Window()));
    }
    double previousBottom = 0;
    for (const Place& place : c.Places) {
        SCOPED_TRACE(place.Name);
        QQuickItem* item = scene.Find(QString::fromLatin1(place.Name));
        ASSERT_NE(item, nullptr);
        EXPECT_TRUE(item->isVisible());
        EXPECT_NEAR(item->x(), place.X, 0.5);
        EXPECT_NEAR(item->width(), place.Width, 0.5);
        if (place.Y >= 0) {
            EXPECT_NEAR(item->y(), place.Y, 0.5);
        } else {
            // Under what came before, never over it.
            EXPECT_GE(item->y(), previousBottom);
        }
        previousBottom = item->y() + item->height();
    }
}

INSTANTIATE_TEST_SUITE_P(Frame, PageFrameLayoutTest, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<FrameCase>& info) { return std::string(info.param.Name); });

// The widths a narrow list's rows get from its headings.
TEST(PageFrameHeadings, FixedColumnsShrinkTowardTheirHeadingsAndTheFreeColumnKeepsItsShare)
{
    QmlScene scene;
    ASSERT_TRUE(scene.Show(R"(
        ColumnHeadings { objectName: "wide"; width: 600
            columns: [{ text: "Key", width: 100 }, { text: "Recipients", width: 0 }, { text: "Pages", width: 100 }] }
        ColumnHeadings { objectName: "narrow"; y: 40; width: 200
            columns: [{ text: "Key", width: 100 }, { text: "Recipients", width: 0 }, { text: "Pages", width: 100 }] })",
                           {700, 400}));
    const QVariantList wide = scene.Find(QStringLiteral("wide"))->property("fittedWidths").toList();
    ASSERT_EQ(wide.size(), 3);
    EXPECT_EQ(wide[0].toInt(), 100);
    EXPECT_EQ(wide[1].toInt(), 0);
    EXPECT_EQ(wide[2].toInt(), 100);

    const QVariantList narrow = scene.Find(QStringLiteral("narrow"))->property("fittedWidths").toList();
    ASSERT_EQ(narrow.size(), 3);
    // 200 - 80 left for the two fixed columns, taken alike from both.
    EXPECT_NEAR(narrow[0].toDouble() + narrow[2].toDouble(), 120, 1);
    EXPECT_NEAR(narrow[0].toDouble(), narrow[2].toDouble(), 1);
    EXPECT_EQ(narrow[1].toInt(), 0);
}

// The busy sign of a page header, on headers of three widths: it shows
// after its delay on the title's line, past the title and clear of the
// line's end, with its text where that fits and its bar alone where only
// that fits; nothing where not even the bar fits. The title, the hint and
// the header keep their places and sizes; the sign keeps its role and name.
struct BusyCase {
    const char* Name;
    int Width;
    bool Bar;
    bool Text;
};

void PrintTo(const BusyCase& c, std::ostream* out)
{
    *out << c.Name;
}

// The title "Dashboard" is about 141 wide; its sign begins 16 after it and
// keeps 12 free at the line's end: the bar alone needs about 241, the bar
// and "Loading..." about 310.
const BusyCase BusyCases[] = {
    {"BarAndTextWhereBothFit", 700, true, true},
    {"BarAloneWhereTheTextDoesNotFit", 270, true, false},
    {"NothingWhereNotEvenTheBarFits", 200, false, false},
};

class PageHeaderBusySign : public ::testing::TestWithParam<BusyCase> {
protected:
    // The item's box in the window (a text's boundingRect is its glyphs').
    static QRectF Box(const QQuickItem* item)
    {
        return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    }

    QmlScene scene;
};

TEST_P(PageHeaderBusySign, ShowsOnTheTitleLineWithoutMovingAnything)
{
    const BusyCase& c = GetParam();
    ASSERT_TRUE(scene.Show(QByteArrayLiteral("PageHeader { objectName: \"header\"; width: ") +
                               QByteArray::number(c.Width) +
                               R"(; title: "Dashboard"; busyText: "Loading..."
                                  hint: "6 d 03:12 | 3 active profiles, updated at 05:08:36; the server reports warnings" })",
                           {720, 300}));
    QQuickItem* header = scene.Find(QStringLiteral("header"));
    QQuickItem* title = scene.Find(QStringLiteral("pageTitle"));
    QQuickItem* hint = scene.Find(QStringLiteral("pageHint"));
    QQuickItem* sign = scene.Find(QStringLiteral("busySign"));
    ASSERT_TRUE(header && title && hint && sign);
    const QRectF titleBefore = Box(title);
    const QRectF hintBefore = Box(hint);
    const double headerHeight = header->height();
    ASSERT_FALSE(title->property("truncated").toBool());

    header->setProperty("busy", true);
    EXPECT_FALSE(sign->isVisible()) << "a quick reply makes no flicker";
    ASSERT_TRUE(WaitUntil([&] { return sign->property("waitedLong").toBool(); }));
    ASSERT_TRUE(SettleScene(scene.Window()));

    EXPECT_EQ(sign->isVisible(), c.Bar);
    EXPECT_EQ(scene.Find(QStringLiteral("busyText"))->isVisible(), c.Text);
    EXPECT_EQ(Box(title), titleBefore);
    EXPECT_EQ(Box(hint), hintBefore);
    EXPECT_EQ(header->height(), headerHeight);
    EXPECT_FALSE(title->property("truncated").toBool());
    if (c.Bar) {
        const QRectF shown = sign->mapRectToScene(QRectF(0, 0, sign->implicitWidth(), sign->height()));
        EXPECT_GE(shown.left(), titleBefore.left() + title->implicitWidth());
        EXPECT_LE(shown.right(), titleBefore.right());
        EXPECT_GE(shown.top(), titleBefore.top());
        EXPECT_LE(shown.bottom(), titleBefore.bottom()) << "on the title's line";
    }
    const LayoutWalker walk(scene.Window());
    EXPECT_TRUE(walk.Faults().isEmpty()) << walk.Faults().join(QLatin1Char('\n')).toStdString();

    QAccessible::setActive(true);
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(sign);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->role(), QAccessible::ProgressBar);
    EXPECT_EQ(face->text(QAccessible::Name), QStringLiteral("Loading...")) << "also with the bar alone";

    header->setProperty("busy", false);
    ASSERT_TRUE(SettleScene(scene.Window()));
    EXPECT_FALSE(sign->isVisible());
    EXPECT_EQ(Box(hint), hintBefore);
    EXPECT_EQ(header->height(), headerHeight);
}

INSTANTIATE_TEST_SUITE_P(Frame, PageHeaderBusySign, ::testing::ValuesIn(BusyCases),
                         [](const ::testing::TestParamInfo<BusyCase>& info) { return std::string(info.param.Name); });

} // namespace
} // namespace Quorvex::Testing
