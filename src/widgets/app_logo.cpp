/*
 * Draws the logo and lays it out as a column. AppLogo's constructor stacks a LogoMark with a soft
 * shadow and, on request, two text lines made by textLine, taking gaps, fonts and shadow as
 * fractions of the one size passed in. LogoMark draws itself on demand: a paint asks pictureFor
 * for the scaled picture, which is decoded on the first paint and then kept until the pixel ratio
 * calls for another size.
 */
#include "widgets/app_logo.h"

#include <QGraphicsDropShadowEffect>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QVBoxLayout>

#include "widgets/glyph.h"
#include "widgets/theme.h"

namespace {

// The square itself: picture clipped to the rounded corners, or the till icon without it.
class LogoMark : public QWidget {
public:
    LogoMark(int size, QWidget* parent) : QWidget(parent), m_size(size) {
        setFixedSize(size, size);
        setObjectName(QStringLiteral("logoMark"));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        QPainterPath rounded;
        const qreal radius = 0.24 * m_size;
        rounded.addRoundedRect(rect(), radius, radius);
        // The fill lies beneath both outcomes: it shows through any transparent part of the
        // picture and is the ground of the fallback icon.
        painter.fillPath(rounded, AppColors::primary);
        painter.setClipPath(rounded);
        const QPixmap& picture = pictureFor(devicePixelRatioF());
        if (!picture.isNull()) {
            painter.drawPixmap(rect(), picture);
            return;
        }
        Glyph::paint(painter, rect(), MaterialIcon::pointOfSale, m_size / 2, AppColors::onPrimary);
    }

private:
    // The picture at the size it is drawn: the file's own 256 px square would stay in memory
    // (and in the pixmap cache) for the whole run.
    const QPixmap& pictureFor(qreal pixelRatio) {
        // Counted in device pixels, as QPixmap::width() is. A size of 80 at a ratio of 1.5 gives
        // 120; on a screen with ratio 1 it gives 80, which no longer matches, so the file is read
        // again.
        const int side = qRound(m_size * pixelRatio);
        if (m_picture.isNull() || m_picture.width() != side) {
            // Read as the PNG it is: left to find its format, Qt would load every image plugin
            // it has to ask each whether the file is theirs.
            QImageReader reader(QStringLiteral(":/assets/images/ovanta_logo.png"), "png");
            reader.setAutoDetectImageFormat(false);
            const QImage file = reader.read();
            // A failed read leaves m_picture as it was. If it was still null, the caller draws the
            // icon, and the next paint tries the file again.
            if (!file.isNull()) {
                m_picture = QPixmap::fromImage(
                    file.scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
                m_picture.setDevicePixelRatio(pixelRatio);
            }
        }
        return m_picture;
    }

    int m_size;
    QPixmap m_picture;
};

QLabel* textLine(const QString& text, const QString& name, qreal pixelSize, int weight,
                 const QColor& colour, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    QFont font = label->font();
    // A pixel size must be above zero, so a tiny logo is held at 1.
    font.setPixelSize(qMax(1, qRound(pixelSize)));
    font.setWeight(static_cast<QFont::Weight>(weight));
    label->setFont(font);
    label->setAlignment(Qt::AlignHCenter);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    // name() yields #rrggbb without alpha, so a translucent colour would come out opaque here.
    label->setStyleSheet(QStringLiteral("color: %1;").arg(colour.name()));
    return label;
}

}  // namespace

AppLogo::AppLogo(int size, bool showText, QWidget* parent)
    : QWidget(parent), m_size(size), m_showText(showText) {
    setObjectName(QStringLiteral("appLogo"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* mark = new LogoMark(size, this);
    auto* shadow = new QGraphicsDropShadowEffect(mark);
    QColor shadowColour = AppColors::primary;
    shadowColour.setAlphaF(0.3f);
    shadow->setColor(shadowColour);
    // Both follow the size: at 100 the shadow falls 8 px down and has a blur radius of 20 px.
    shadow->setOffset(0, 0.08 * size);
    shadow->setBlurRadius(0.2 * size);
    mark->setGraphicsEffect(shadow);
    column->addWidget(mark, 0, Qt::AlignHCenter);

    if (showText) {
        column->addSpacing(qRound(0.24 * size));
        column->addWidget(textLine(QStringLiteral("Ovanta Dorix"), QStringLiteral("logoName"),
                                   0.28 * size, QFont::Bold, AppColors::textStrong, this));
        column->addSpacing(qRound(0.08 * size));
        column->addWidget(textLine(tr("Supermarket POS Made Simple"), QStringLiteral("logoTagline"),
                                   0.14 * size, QFont::Normal, AppColors::textMedium, this));
    }
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}
