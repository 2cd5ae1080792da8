#include "widgets/kept_push_button.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <cstdlib>
#include <functional>

#include <gtest/gtest.h>

#include "widgets/theme.h"

namespace {

// The largest difference of one colour channel between two pictures of the same size. A
// kept picture is laid over the background instead of drawn onto it: antialiased edges may
// round a step apart.
int largestDifference(const QImage& first, const QImage& second) {
    int largest = 0;
    for (int y = 0; y < first.height(); ++y) {
        for (int x = 0; x < first.width(); ++x) {
            const QColor a = first.pixelColor(x, y);
            const QColor b = second.pixelColor(x, y);
            largest = std::max({largest, std::abs(a.red() - b.red()),
                                std::abs(a.green() - b.green()), std::abs(a.blue() - b.blue())});
        }
    }
    return largest;
}

// After each change the kept button looks as a plain button given the same change: it draws
// again whatever changed, and only then.
TEST(KeptPushButtonTest, LooksAsAPlainButtonAfterEachChange) {
    QWidget window;
    window.setStyleSheet(AppTheme::lightTheme().styleSheet);
    auto* kept = new KeptPushButton(QStringLiteral("Checkout"));
    auto* plain = new QPushButton(QStringLiteral("Checkout"));
    auto* row = new QHBoxLayout(&window);
    row->addWidget(kept);
    row->addWidget(plain);
    window.resize(500, 80);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    struct Change {
        const char* name;
        std::function<void(QPushButton*)> apply;
        bool newLook;
    };
    // The theme gives a button held down no look of its own.
    const Change changes[] = {
        {"as made", [](QPushButton*) {}, false},
        {"text", [](QPushButton* button) { button->setText(QStringLiteral("Pay")); }, true},
        {"disabled", [](QPushButton* button) { button->setEnabled(false); }, true},
        {"enabled again", [](QPushButton* button) { button->setEnabled(true); }, true},
        {"held down", [](QPushButton* button) { button->setDown(true); }, false},
        {"let go", [](QPushButton* button) { button->setDown(false); }, false},
        {"own style sheet",
         [](QPushButton* button) {
             button->setStyleSheet(QStringLiteral("QPushButton { background: #16A34A; }"));
         },
         true},
        {"resized", [](QPushButton* button) { button->setFixedWidth(120); }, true},
    };
    QImage before;
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        change.apply(kept);
        change.apply(plain);
        QApplication::processEvents();
        const QImage drawn = kept->grab().toImage();
        ASSERT_EQ(drawn.size(), plain->size());
        EXPECT_LE(largestDifference(drawn, plain->grab().toImage()), 2);
        if (change.newLook) {
            EXPECT_NE(drawn, before);
        }
        before = drawn;
    }
}

}  // namespace
