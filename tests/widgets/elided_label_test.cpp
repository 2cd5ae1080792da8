#include "widgets/elided_label.h"

#include <QFontMetrics>

#include <gtest/gtest.h>

namespace {

const QString kLongText =
    QStringLiteral("Golden Penny Semovita 10kg, family pack with a long name");

// The drawn text follows the text, however it was set, and the width.
TEST(ElidedLabelTest, DrawnTextFollowsTextAndWidth) {
    ElidedLabel label(QStringLiteral("Rice"));
    label.resize(QFontMetrics(label.font()).horizontalAdvance(kLongText) / 3, 20);
    label.grab();
    EXPECT_EQ(label.shownText(), "Rice");

    label.setText(kLongText);
    label.grab();
    EXPECT_TRUE(label.shownText().endsWith(QChar(0x2026))) << label.shownText().toStdString();
    EXPECT_EQ(label.toolTip(), kLongText);

    label.resize(QFontMetrics(label.font()).horizontalAdvance(kLongText) + 10, 20);
    label.grab();
    EXPECT_EQ(label.shownText(), kLongText);

    // QLabel::setText is not virtual: a text set through the base still reaches the drawing.
    static_cast<QLabel&>(label).setText(QStringLiteral("Beans"));
    label.grab();
    EXPECT_EQ(label.shownText(), "Beans");
}

}  // namespace
