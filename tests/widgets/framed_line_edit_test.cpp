#include "widgets/framed_line_edit.h"

#include <QApplication>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

#include "widgets/theme.h"

namespace {

// Under the theme's style sheet, the field draws the theme's frame itself, the primary colour's
// 2 px while it has the focus, the outline's 1 px else, with white inside and rounded corners
// that show what lies beneath; the text keeps its inset.
TEST(FramedLineEditTest, DrawsTheThemesFrameForEachFocusState) {
    const QString sheetBefore = qApp->styleSheet();
    qApp->setStyleSheet(AppTheme::lightTheme().styleSheet);
    QWidget window;
    auto* other = new QLineEdit(&window);
    auto* field = new FramedLineEdit(15, 17, QString(), &window);
    other->setGeometry(0, 0, 200, 40);
    field->setGeometry(0, 60, 400, 52);
    window.resize(420, 130);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    struct Case {
        bool focused;
        QColor edge;
        int width;
    };
    for (const Case& test :
         {Case{false, AppColors::outline, 1}, Case{true, AppColors::primary, 2}}) {
        SCOPED_TRACE(test.focused);
        (test.focused ? field : other)->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return field->hasFocus() == test.focused; }));
        const QImage drawn = field->grab().toImage();
        const int middle = drawn.width() / 2;
        for (int y = 0; y < test.width; ++y) {
            EXPECT_EQ(drawn.pixelColor(middle, y), test.edge) << y;
            EXPECT_EQ(drawn.pixelColor(0, drawn.height() / 2 + y), test.edge) << y;
        }
        EXPECT_EQ(drawn.pixelColor(middle, test.width), AppColors::surface);
        EXPECT_NE(drawn.pixelColor(0, 0), test.edge);
        EXPECT_NE(drawn.pixelColor(0, 0), AppColors::surface);
    }
    // The theme's own field: 14 px by 16 px of padding inside a 1 px border.
    EXPECT_EQ(field->sizeHint(), other->sizeHint());
    qApp->setStyleSheet(sheetBefore);
}

}  // namespace
