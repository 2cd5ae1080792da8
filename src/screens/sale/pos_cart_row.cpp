/*
 * Builds and draws one line of the cart. The constructor makes the labels blank, fill() sets what
 * stays fixed for the line, and redraw() sets the amounts; it is also fill()'s last step, so later
 * changes take the same path as the first. Button clicks leave as signals carrying the row itself,
 * not an index, since a row's place changes as others come and go. The background is a pixmap from
 * Qt's shared cache, which rows of equal size and pixel ratio have in common.
 */
#include "screens/sale/pos_cart_row.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QVBoxLayout>

#include "utils/number_text.h"
#include "widgets/glyph_button.h"
#include "widgets/plain_label.h"
#include "widgets/theme.h"

namespace {

// The card's 1 px border sits inside its rectangle, like a framed box's.
constexpr int kBorder = 1;
constexpr qreal kRadius = 10;

// Every card of a cart has one of few sizes: each is drawn once, antialiased, and then copied.
QPixmap cardPixmap(QSize size, qreal pixelRatio) {
    // The pixel ratio is part of the key because it sets the real size: a 300 by 60 card at ratio
    // 2 needs 600 by 120 pixels. The cache may drop entries at any time, so a miss simply draws
    // the card again.
    const QString key =
        QStringLiteral("cartCard:%1x%2@%3").arg(size.width()).arg(size.height()).arg(pixelRatio);
    QPixmap card;
    if (QPixmapCache::find(key, &card)) {
        return card;
    }
    card = QPixmap(size * pixelRatio);
    card.setDevicePixelRatio(pixelRatio);
    card.fill(AppColors::transparent);
    QPainter painter(&card);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(AppColors::outline, kBorder));
    painter.setBrush(AppColors::surface);
    // A pen is centred on its path, so half its width is taken off each side: a card 300 wide is
    // outlined from 0.5 to 299.5 and the stroke stays inside the pixmap.
    const qreal inset = kBorder / 2.0;
    painter.drawRoundedRect(QRectF(QPointF(), QSizeF(size)).adjusted(inset, inset, -inset, -inset),
                            kRadius, kRadius);
    // Ended before the pixmap is shared: copying one that is still being painted on makes a full
    // copy.
    painter.end();
    QPixmapCache::insert(key, card);
    return card;
}

ElidedLabel* rowText(int pixelSize, int weight, const QColor& colour, const QString& objectName,
                     QWidget* row) {
    return static_cast<ElidedLabel*>(
        lightElidedLabel(QString(), pixelSize, weight, colour, objectName, row));
}

GlyphButton* rowButton(char16_t icon, const QColor& colour, const QString& accessibleName,
                       const QString& objectName, QWidget* row) {
    auto* button = new GlyphButton(icon, 24, colour, accessibleName, row);
    button->setObjectName(objectName);
    return button;
}

}  // namespace

// Every part is made in the row, so that each is polished once.
PosCartRow::PosCartRow(QWidget* parent)
    : QWidget(parent),
      m_name(rowText(15, 600, AppColors::textStrong, QStringLiteral("cartRowName"), this)),
      m_price(rowText(13, 400, AppColors::textMedium, QStringLiteral("cartRowPrice"), this)),
      // Elided like the name: the column of texts must not push the controls out of view.
      m_barcode(rowText(11, 400, AppColors::textFaint, QStringLiteral("cartRowBarcode"), this)),
      m_heldPrice(
          rowText(12, 600, AppColors::amberStrong, QStringLiteral("cartRowHeldPrice"), this)),
      m_quantity(lightLabel(QString(), 16, 700, AppColors::textStrong,
                            QStringLiteral("cartRowQuantity"), this)),
      m_lineTotal(lightLabel(QString(), 15, 700, AppColors::textStrong,
                             QStringLiteral("cartRowTotal"), this)),
      m_wasTotal(lightLabel(QString(), 12, 400, AppColors::textMedium,
                            QStringLiteral("cartRowWasTotal"), this)) {
    m_quantity->setAlignment(Qt::AlignCenter);
    m_quantity->setMinimumWidth(32);
    m_lineTotal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Both amounts have the same fixed width, so the controls beside them do not shift as the
    // figures grow or the struck-through one appears.
    m_lineTotal->setFixedWidth(90);
    m_wasTotal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_wasTotal->setFixedWidth(90);
    QFont struck = m_wasTotal->font();
    struck.setStrikeOut(true);
    m_wasTotal->setFont(struck);
    m_wasTotal->hide();
    auto* amounts = new QVBoxLayout;
    amounts->setSpacing(0);
    // The stretches above and below keep the line total centred while the amount under it is
    // hidden.
    amounts->addStretch();
    amounts->addWidget(m_lineTotal);
    amounts->addWidget(m_wasTotal);
    amounts->addStretch();

    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(m_name);
    texts->addWidget(m_price);
    texts->addWidget(m_barcode);
    texts->addWidget(m_heldPrice);
    m_heldPrice->hide();

    GlyphButton* minus = rowButton(MaterialIcon::removeCircleOutline, AppColors::textMedium,
                                   tr("Decrease quantity"), QStringLiteral("cartRowMinus"), this);
    GlyphButton* plus = rowButton(MaterialIcon::addCircleOutline, AppColors::primary,
                                  tr("Increase quantity"), QStringLiteral("cartRowPlus"), this);
    GlyphButton* remove = rowButton(MaterialIcon::deleteOutline, AppColors::error,
                                    tr("Remove item"), QStringLiteral("cartRowDelete"), this);
    connect(minus, &GlyphButton::clicked, this, [this] { emit minusPressed(this); });
    connect(plus, &GlyphButton::clicked, this, [this] { emit plusPressed(this); });
    GlyphButton* correct =
        rowButton(MaterialIcon::localOffer, AppColors::primary, tr("Discount or price"),
                  QStringLiteral("cartRowCorrect"), this);
    connect(remove, &GlyphButton::clicked, this, [this] { emit deletePressed(this); });
    connect(correct, &GlyphButton::clicked, this, [this] { emit correctPressed(this); });

    auto* line = new QHBoxLayout(this);
    // The layout knows nothing of the painted border, so its width is added to each margin.
    line->setContentsMargins(14 + kBorder, 10 + kBorder, 10 + kBorder, 10 + kBorder);
    line->setSpacing(6);
    line->addLayout(texts, 1);
    line->addWidget(minus);
    line->addWidget(m_quantity);
    line->addWidget(plus);
    line->addSpacing(8);
    line->addLayout(amounts);
    line->addWidget(correct);
    line->addWidget(remove);
}

// Meant for one call per row: a barcode label hidden here is not shown again, and a held price
// label shown here is not hidden again.
void PosCartRow::fill(const CartItem& item, const QString& symbol) {
    setObjectName(QStringLiteral("cartRow"));
    setAccessibleName(item.product.name);
    m_name->setText(item.product.name);
    if (item.product.barcode) {
        m_barcode->setText(tr("Barcode: %1").arg(*item.product.barcode));
    } else {
        // Hiding, unlike showing, asks the display server nothing. The layout learns of it at
        // once, so the row's size hint already has one line less when it is placed.
        m_barcode->hide();
        layout()->invalidate();
        layout()->activate();
    }
    if (item.heldPrice) {
        m_heldPrice->show();
        // The column's insertCard() reads the size hint, so the extra line has to count before the
        // row is placed.
        layout()->invalidate();
        layout()->activate();
    }
    redraw(item, symbol);
}

void PosCartRow::redraw(const CartItem& item, const QString& symbol) {
    QString price = tr("%1 each").arg(formatMoney(symbol, item.product.sellingPrice));
    if (item.listPrice) {
        price += QLatin1Char(' ') + tr("(was %1)").arg(formatMoney(symbol, *item.listPrice));
    }
    if (item.discount != 0.0) {
        price +=
            QStringLiteral(" \u00B7 ") + tr("discount %1").arg(formatMoney(symbol, item.discount));
    }
    m_price->setText(price);
    m_quantity->setText(QString::number(item.quantity));
    m_lineTotal->setText(formatMoney(symbol, item.lineTotal()));
    if (item.heldPrice) {
        m_heldPrice->setText(
            tr("Price changed: %1 when held").arg(formatMoney(symbol, *item.heldPrice)));
    }
    const bool corrected = item.isCorrected();
    if (corrected) {
        // The list price, when there is one, stands for the price before an override. With a list
        // price of 10, a selling price of 8 and a quantity of 3, the struck-through amount is 30;
        // with no list price it is 24.
        const double before =
            item.listPrice.value_or(item.product.sellingPrice) * static_cast<double>(item.quantity);
        m_wasTotal->setText(formatMoney(symbol, before));
        m_wasTotal->setAccessibleName(tr("Before: %1").arg(m_wasTotal->text()));
    }
    // Shown only for a corrected line: an ordinary row asks the display server nothing more.
    if (corrected != m_wasTotal->isVisibleTo(this)) {
        // The check asks isVisibleTo(), which tells whether the label would show once the row
        // does; isVisible() would be false for every label of a row not yet shown.
        m_wasTotal->setVisible(corrected);
    }
}

void PosCartRow::paintEvent(QPaintEvent*) {
    QPainter(this).drawPixmap(0, 0, cardPixmap(size(), devicePixelRatioF()));
}
