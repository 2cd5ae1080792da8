/*
 * Compares ShapedLabel with a plain QLabel beside it in one window, under the same style sheet.
 * Each look is applied to both labels, their size hints are compared, and then both get one size
 * and their pictures must be equal. The two labels live through the whole table, so each look
 * after the first also tests the change from the one before it.
 */
#include "widgets/shaped_label.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

#include "widgets/plain_label.h"
#include "widgets/theme.h"

namespace {

// One row of the table. The name appears in the failure trace, a minimumWidth of 0 asks for no
// minimum, and the margins run left, top, right, bottom.
struct Look {
    const char* name;
    QString text;
    Qt::Alignment alignment;
    int pixelSize;
    int weight;
    int minimumWidth;
    QMargins margins;
};

// Sized and drawn to the pixel as QLabel sizes and draws the same text in the same font, and
// again after the text or the font changes; what it cannot stand for is QLabel's own work.
TEST(ShapedLabelTest, MeasuresAndDrawsAsQLabel) {
    const QString naira = QString(QChar(0x20A6));
    const Look looks[] = {
        {"left", QStringLiteral("Subtotal"), Qt::AlignLeft | Qt::AlignVCenter, 15, 400, 0, {}},
        {"right amount",
         naira + QStringLiteral("1102315.75"),
         Qt::AlignRight | Qt::AlignVCenter,
         24,
         800,
         0,
         {}},
        {"centred in a minimum width", QStringLiteral("12"), Qt::AlignCenter, 16, 700, 32, {}},
        {"inside margins",
         QStringLiteral("Voucher SAVE500 applied"),
         Qt::AlignLeft | Qt::AlignVCenter,
         14,
         600,
         0,
         {3, 2, 5, 1}},
        {"trailing space",
         QStringLiteral("Total "),
         Qt::AlignRight | Qt::AlignVCenter,
         18,
         600,
         0,
         {}},
        {"empty", QString(), Qt::AlignLeft | Qt::AlignVCenter, 15, 400, 0, {}},
        {"several lines", QStringLiteral("Cash\nCard"), Qt::AlignLeft, 14, 400, 0, {}},
        {"right to left", QStringLiteral("\u0623\u0631\u0632"), Qt::AlignLeft, 14, 400, 0, {}},
    };
    QWidget window;
    window.setStyleSheet(AppTheme::lightTheme().styleSheet);
    auto* shaped = new ShapedLabel;
    auto* plain = new QLabel;
    auto* row = new QHBoxLayout(&window);
    row->addWidget(shaped);
    row->addWidget(plain);
    window.resize(900, 80);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    for (const Look& look : looks) {
        SCOPED_TRACE(look.name);
        for (QLabel* label : {static_cast<QLabel*>(shaped), plain}) {
            label->setTextFormat(Qt::PlainText);
            label->setText(look.text);
            label->setAlignment(look.alignment);
            // This also replaces the minimum width that setFixedSize left behind from the look
            // before.
            label->setMinimumWidth(look.minimumWidth);
            label->setContentsMargins(look.margins);
            setTextLook(label, look.pixelSize, look.weight, AppColors::textStrong);
        }
        // Lets pending layout and style events run, so that both labels are measured in their new
        // state.
        QApplication::processEvents();
        EXPECT_EQ(shaped->sizeHint(), plain->sizeHint());
        EXPECT_EQ(shaped->minimumSizeHint(), plain->minimumSizeHint());
        for (QLabel* label : {static_cast<QLabel*>(shaped), plain}) {
            // The spare 21 by 9 pixels give the alignment room to show: at exactly the hinted
            // size, left, right and centred text could land in the same place. Both labels take
            // the plain one's hint, so the two pictures have the same size.
            label->setFixedSize(plain->sizeHint() + QSize(21, 9));
        }
        EXPECT_EQ(shaped->grab().toImage(), plain->grab().toImage());
    }
}

}  // namespace
