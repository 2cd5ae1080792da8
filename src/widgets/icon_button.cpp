#include "widgets/icon_button.h"

#include <QEvent>
#include <QIcon>
#include <QPainter>
#include <QPixmap>

#include "widgets/glyph.h"
#include "widgets/theme.h"

IconButton::IconButton(char16_t icon, const QString& text, QWidget* parent)
    : QPushButton(parent), m_icon(icon) {
    setCursor(Qt::PointingHandCursor);
    // An 18 px icon and a 6 px gap before the text, which the style would set too tight.
    setIconSize(QSize(24, 18));
    setLabel(text);
    refreshIcon();
}

void IconButton::setLabel(const QString& text) {
    m_label = text;
    // "&&" draws one "&"; a single one would mark a shortcut and vanish.
    setText(QString(text).replace(QLatin1Char('&'), QStringLiteral("&&")));
}

void IconButton::changeEvent(QEvent* event) {
    QPushButton::changeEvent(event);
    // The style sheet sets the text colour when it is applied.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) {
        refreshIcon();
    }
}

void IconButton::drawIcon(QPainter& painter, const QRectF& square, const QColor& colour) const {
    Glyph::paint(painter, square, m_icon, qRound(square.height()), colour);
}

void IconButton::refreshIcon() {
    const qreal ratio = devicePixelRatioF();
    QIcon picture;
    for (const auto& [mode, group] : {std::pair{QIcon::Normal, QPalette::Active},
                                      std::pair{QIcon::Disabled, QPalette::Disabled}}) {
        QPixmap pixmap(iconSize() * ratio);
        pixmap.setDevicePixelRatio(ratio);
        pixmap.fill(AppColors::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        const qreal edge = iconSize().height();
        drawIcon(painter, QRectF(0, 0, edge, edge), palette().color(group, QPalette::ButtonText));
        painter.end();
        picture.addPixmap(pixmap, mode);
    }
    setIcon(picture);
}
