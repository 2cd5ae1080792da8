/*
 * Checks how Navigator replaces, pushes, pops and clears pages on a QStackedWidget. The fixture
 * registers three routes and opens a splash page; pages are labels whose object name tells which
 * one is current. A pushed page is followed through the task that push returns, which the tests
 * wait on after the page has gone.
 */
#include "widgets/navigator.h"

#include <QCoroTask>
#include <QLabel>
#include <QPointer>
#include <QStackedWidget>

#include <gtest/gtest.h>

#include "support/qt_printers.h"

namespace {

QWidget* namedPage(const QString& name) {
    auto* page = new QLabel(name);
    page->setObjectName(name);
    return page;
}

class NavigatorTest : public ::testing::Test {
protected:
    NavigatorTest() : navigator(&stack) {
        navigator.addRoute(Routes::login, [] { return namedPage("login"); });
        navigator.addRoute(Routes::till, [] { return namedPage("till"); });
        navigator.addRoute(Routes::pos, [] { return namedPage("pos"); });
        navigator.openStartPage(namedPage("splash"));
    }

    QString current() const { return navigator.currentPage()->objectName(); }

    // The stack is declared first because the navigator is built on it; members are destroyed in
    // reverse, so the navigator goes before its stack.
    QStackedWidget stack;
    Navigator navigator;
};

TEST_F(NavigatorTest, NamedRoutesReplaceTheCurrentPage) {
    EXPECT_TRUE(navigator.replaceWith(Routes::login));
    EXPECT_EQ(current(), "login");
    EXPECT_TRUE(navigator.replaceWith(Routes::till));
    EXPECT_EQ(current(), "till");
    // Two replacements leave a depth of 1: the pages were swapped, not piled up.
    EXPECT_EQ(navigator.depth(), 1);
    EXPECT_EQ(stack.currentWidget(), navigator.currentPage());

    // A route nobody registered opens nothing.
    QStackedWidget otherStack;
    Navigator bare(&otherStack);
    bare.openStartPage(namedPage("splash"));
    EXPECT_FALSE(bare.replaceWith(Routes::till));
    EXPECT_EQ(bare.currentPage()->objectName(), "splash");
}

TEST_F(NavigatorTest, PushedPageCompletesWithThePoppedResult) {
    navigator.replaceWith(Routes::pos);
    // QPointer turns null when the page is deleted, which lets the last check see the deletion.
    QPointer<QWidget> closeShift = namedPage("closeShift");
    QCoro::Task<QVariant> result = navigator.push(closeShift);
    EXPECT_EQ(current(), "closeShift");
    EXPECT_EQ(navigator.depth(), 2);
    navigator.pop(true);
    EXPECT_EQ(current(), "pos");
    EXPECT_EQ(QCoro::waitFor(std::move(result)), QVariant(true));
    // Carries out pending deleteLater calls by hand, so the check below does not depend on a
    // further turn of the event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(closeShift.isNull());
}

TEST_F(NavigatorTest, ClearingTheStackCompletesPushedPagesWithoutResult) {
    navigator.replaceWith(Routes::pos);
    QCoro::Task<QVariant> settings = navigator.push(namedPage("settings"));
    EXPECT_TRUE(navigator.clearAndOpen(Routes::login));
    EXPECT_EQ(navigator.depth(), 1);
    EXPECT_EQ(current(), "login");
    // An invalid QVariant tells the pusher that the page ended without a result, unlike the
    // QVariant(true) of a pop with a value.
    EXPECT_FALSE(QCoro::waitFor(std::move(settings)).isValid());
    // The last page is never popped off.
    navigator.pop(true);
    EXPECT_EQ(current(), "login");
}

}  // namespace
