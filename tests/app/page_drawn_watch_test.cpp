/*
 * Follows one watch through a start page, a replacement and a pushed page, counting its signal at
 * each step. The spy is emptied between steps, so each wait for a count of 1 concerns the newest
 * page alone.
 */
#include "app/page_drawn_watch.h"

#include <QLabel>
#include <QSignalSpy>
#include <QStackedWidget>

#include <gtest/gtest.h>

#include "support/qt_printers.h"
#include "support/wait_for.h"
#include "widgets/navigator.h"

namespace {

// The page is a QLabel, which is why the signal's argument reads "QLabel" and not the object name.
QWidget* namedPage(const QString& name) {
    auto* page = new QLabel(name);
    page->setObjectName(name);
    return page;
}

TEST(PageDrawnWatchTest, SaysOnceForEachPageAfterItsFirstPaint) {
    QStackedWidget stack;
    Navigator navigator(&stack);
    navigator.addRoute(Routes::login, [] { return namedPage("login"); });
    navigator.openStartPage(namedPage("splash"));
    PageDrawnWatch watch(navigator);
    QSignalSpy drawn(&watch, &PageDrawnWatch::pageDrawn);

    // Not before the page is painted.
    settle();
    EXPECT_EQ(drawn.count(), 0);

    stack.resize(320, 240);
    stack.show();
    ASSERT_TRUE(waitFor([&] { return drawn.count() == 1; }));
    EXPECT_EQ(drawn.takeFirst().at(0).toString(), "QLabel");

    navigator.replaceWith(Routes::login);
    ASSERT_TRUE(waitFor([&] { return drawn.count() == 1; }));
    drawn.clear();

    // Painted again, and shown again under a page pushed over it: said once only.
    QCoro::Task<QVariant> pushed = navigator.push(namedPage("closeShift"));
    ASSERT_TRUE(waitFor([&] { return drawn.count() == 1; }));
    navigator.pop();
    navigator.currentPage()->repaint();
    settle();
    // The one signal is the pushed page's. The login page, uncovered by pop() and repainted, has
    // added none.
    EXPECT_EQ(drawn.count(), 1);
}

}  // namespace
