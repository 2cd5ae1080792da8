#include "widgets/glyph.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include "widgets/icons.h"
#include "widgets/theme.h"

namespace {

int pixelsOf(const QImage& image, const QColor& colour) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            count += image.pixelColor(x, y) == colour ? 1 : 0;
        }
    }
    return count;
}

// A picture for a high-density screen has as many more device pixels; the icon is drawn in
// its colour on nothing, with its corners left clear.
TEST(GlyphTest, PictureIsTheIconInItsColourAtThePixelRatio) {
    ASSERT_TRUE(AppTheme::loadFonts());
    for (const qreal ratio : {1.0, 2.0}) {
        const QPixmap picture =
            Glyph::picture(MaterialIcon::checkCircle, 40, AppColors::success, 48, ratio);
        EXPECT_EQ(picture.size(), QSize(48, 48) * ratio) << ratio;
        EXPECT_EQ(picture.devicePixelRatio(), ratio);
        const QImage image = picture.toImage();
        EXPECT_GT(pixelsOf(image, AppColors::success), 0) << ratio;
        EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0);
    }
}

// A list's delegate paints its own texts after the icon in the font and pen it had set.
TEST(GlyphTest, PaintLeavesThePainterAsItWas) {
    ASSERT_TRUE(AppTheme::loadFonts());
    QImage image(64, 64, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    QFont text = painter.font();
    text.setPixelSize(13);
    painter.setFont(text);
    painter.setPen(AppColors::textStrong);
    Glyph::paint(painter, QRectF(0, 0, 64, 64), MaterialIcon::receipt, 22, AppColors::primary);
    EXPECT_EQ(painter.font(), text);
    EXPECT_EQ(painter.pen().color(), AppColors::textStrong);
    painter.end();
    EXPECT_GT(pixelsOf(image, AppColors::primary), 0);
}

}  // namespace
