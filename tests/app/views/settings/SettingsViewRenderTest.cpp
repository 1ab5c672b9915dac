// The page as drawn: the swatches' previews stay inside their rounded
// outline, and (with QUORVEX_SCREENSHOT_DIR set) full-page pictures for a
// person to look at, in a light and a dark theme.

#include "tests/app/views/settings/SettingsViewTest.h"

#include "app/style/ThemeCatalog.h"

#include <QDir>

#include <algorithm>
#include <cstdlib>
#include <functional>

namespace Quorvex::Testing {
namespace {

// How far two colours are apart, by the largest channel difference.
int Distance(QColor a, QColor b)
{
    return std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()), std::abs(a.blue() - b.blue())});
}

// The glow runs past the preview's top-right corner and the pane fills its
// left edge: beyond the rounded outline only the card shows. Sampled in a
// theme whose glow stands out against the light card.
TEST_F(SettingsViewTest, SwatchPreviewsStayInsideTheirRoundedOutline)
{
    ASSERT_NE(view, nullptr);
    ColorTheme* coral = ThemeCatalog::Get(BuiltInTheme::Light2);
    ASSERT_NE(coral, page->SelectedTheme()) << "the swatch must not wear the selection frame";
    QQuickItem* preview = FindIn(Find("themeSwatch_" + coral->Name()), "swatchPreview");
    ASSERT_NE(preview, nullptr);
    const QImage picture = Grab();
    const QRect box = preview->mapRectToScene(QRectF(0, 0, preview->width(), preview->height())).toRect();
    const auto at = [&](int x, int y) { return picture.pixelColor(x, y); };
    const QColor card = at(box.left() - 2, box.top() + box.height() / 2);

    const struct {
        const char* Where;
        QPoint Point;
    } outside[] = {
        {"top-right corner, outside the rounding", {box.right() - 1, box.top() + 1}},
        {"right of the preview, where the glow would run on", {box.right() + 2, box.top() + 8}},
        {"above the preview, where the glow would run on", {box.right() - 12, box.top() - 2}},
        {"top-left corner, outside the rounding", {box.left() + 1, box.top() + 1}},
        {"bottom-left corner, outside the rounding", {box.left() + 1, box.bottom() - 1}},
    };
    for (const auto& [where, point] : outside) {
        EXPECT_LE(Distance(at(point.x(), point.y()), card), 8) << where;
    }
    // Inside, the glow does show: its corner is tinted, unlike the card.
    EXPECT_GT(Distance(at(box.right() - 8, box.top() + 8), card), 20) << "the glow inside the preview";
    EXPECT_GT(Distance(at(box.left() + 6, box.top() + box.height() / 2), card), 60) << "the pane";
}

// On a narrow window the column narrows with it and the swatches wrap onto
// more rows; on a wide one it keeps 900 and stays at the left.
TEST_F(SettingsViewTest, ThePageKeepsToItsColumn)
{
    ASSERT_NE(view, nullptr);
    QQuickItem* stack = Find("pageStack");
    QQuickItem* list = Find("themeList");
    ASSERT_NE(stack, nullptr);
    ASSERT_NE(list, nullptr);
    const struct {
        int WindowWidth;
        double StackWidth;
    } cases[] = {{1600, 900}, {980, 900}, {700, 620}, {520, 440}};
    // Everything the cards can show, shown.
    page->SetServerViewToggle(true);
    page->SetServerMode(SettingsViewModel::SecondServerMode);
    page->SetMailEnabled(true);
    page->SetIsAlternateTargetMode(true);
    page->SetTargetUseAccountLogin(true);
    page->SetIsApplyingTarget(true);
    page->SetServerResult(QString("The print host did not answer in time. ").repeated(4), false);
    page->SetStatus(QString("The target could not be reached. ").repeated(4), true);
    double previousListHeight = 0;
    for (const auto& [windowWidth, stackWidth] : cases) {
        SCOPED_TRACE(windowWidth);
        window->resize(windowWidth, 800);
        Polish();
        EXPECT_DOUBLE_EQ(stack->width(), stackWidth);
        EXPECT_DOUBLE_EQ(stack->mapToScene(QPointF(0, 0)).x(), 40.0) << "kept at the left";
        for (const char* name : {"themeCard", "connectionCard", "serverCard", "mailCard", "targetCard"}) {
            QQuickItem* card = Find(name);
            EXPECT_DOUBLE_EQ(card->width(), stackWidth) << name;
            // Nothing runs past the card's right edge: the pairs of radio
            // buttons wrap, texts wrap, fields share the width.
            const double right = card->mapToScene(QPointF(card->width(), 0)).x();
            std::function<void(QQuickItem*)> walk = [&](QQuickItem* item) {
                for (QQuickItem* child : item->childItems()) {
                    if (!child->isVisible() || child->width() <= 0) {
                        continue;
                    }
                    const double childRight = child->mapToScene(QPointF(child->width(), 0)).x();
                    EXPECT_LE(childRight, right + 0.5)
                        << name << ": " << child->metaObject()->className() << " " << child->objectName().toStdString();
                    walk(child);
                }
            };
            // The content, not the card's shadow, which spreads by design.
            walk(qvariant_cast<QQuickItem*>(card->property("contentItem")));
        }
        const double listRight = list->mapToScene(QPointF(list->width(), 0)).x();
        for (QQuickItem* swatch : list->childItems()) {
            if (swatch->objectName().startsWith("themeSwatch_")) {
                EXPECT_LE(swatch->mapToScene(QPointF(swatch->width(), 0)).x(), listRight + 0.5)
                    << swatch->objectName().toStdString();
            }
        }
        EXPECT_GE(list->height(), previousListHeight) << "narrower, the list wraps onto more rows";
        previousListHeight = list->height();
    }
}

// Draws the whole page, card by card, into one tall picture per theme.
TEST_F(SettingsViewTest, RendersForALook)
{
    const QString folder = qEnvironmentVariable("QUORVEX_SCREENSHOT_DIR");
    if (folder.isEmpty()) {
        GTEST_SKIP() << "set QUORVEX_SCREENSHOT_DIR to write the pictures";
    }
    ASSERT_NE(view, nullptr);
    ShowPage();
    page->SetServerViewToggle(true);
    page->SetIsApplyingTarget(true);
    page->SetServerResult("Testing the server settings...", true);
    page->SetMailResult("Relay refused the sender address.", false);
    page->SetStatus("Connected to http://127.0.0.1/ (4.2).", false);
    const int width = qEnvironmentVariableIntValue("QUORVEX_SCREENSHOT_WIDTH");
    window->resize(width > 0 ? width : 1100, 4200);
    Polish();
    for (const int index : {0, 5, 8}) {
        page->SetSelectedTheme(ThemeCatalog::Themes().at(index));
        window->setColor(Theme::Instance()->WindowBackgroundBrush());
        const QImage picture = Grab();
        ASSERT_FALSE(picture.isNull());
        const QString file = QDir(folder).filePath(QStringLiteral("settings-%1.png").arg(index));
        EXPECT_TRUE(picture.save(file)) << file.toStdString();
    }
}

} // namespace
} // namespace Quorvex::Testing
