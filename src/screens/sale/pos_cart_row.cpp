#include "screens/sale/pos_cart_row.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "screens/sale/pos_widgets.h"
#include "utils/number_text.h"
#include "widgets/plain_label.h"
#include "widgets/theme.h"

using namespace PosWidgets;

PosCartRow::PosCartRow(const CartItem& item, const QString& symbol, QWidget* parent)
    : QFrame(parent),
      m_name(elidedLabel(item.product.name, 15, 600, AppColors::textStrong)),
      m_price(elidedLabel(QString(), 13, 400, AppColors::textMedium)),
      m_quantity(plainLabel(QString(), 16, 700, AppColors::textStrong)),
      m_lineTotal(plainLabel(QString(), 15, 700, AppColors::textStrong)) {
    setObjectName(QStringLiteral("cartRow"));
    setAccessibleName(item.product.name);
    setStyleSheet(
        QStringLiteral("#cartRow { background: #FFFFFF; border: 1px solid #E2E8F0; "
                       "border-radius: 10px; }"));
    m_name->setObjectName(QStringLiteral("cartRowName"));
    m_price->setObjectName(QStringLiteral("cartRowPrice"));
    m_quantity->setObjectName(QStringLiteral("cartRowQuantity"));
    m_quantity->setAlignment(Qt::AlignCenter);
    m_quantity->setMinimumWidth(32);
    m_lineTotal->setObjectName(QStringLiteral("cartRowTotal"));
    m_lineTotal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_lineTotal->setFixedWidth(90);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(m_name);
    texts->addWidget(m_price);
    if (item.product.barcode) {
        // Elided like the name: the column of texts must not push the controls out of view.
        QLabel* barcode = elidedLabel(QStringLiteral("Barcode: ") + *item.product.barcode, 11, 400,
                                      AppColors::textFaint);
        barcode->setObjectName(QStringLiteral("cartRowBarcode"));
        texts->addWidget(barcode);
    }

    QPushButton* minus =
        iconButton(MaterialIcon::removeCircleOutline, 24, AppColors::textMedium,
                   QStringLiteral("Decrease quantity"), QStringLiteral("cartRowMinus"));
    QPushButton* plus =
        iconButton(MaterialIcon::addCircleOutline, 24, AppColors::primary,
                   QStringLiteral("Increase quantity"), QStringLiteral("cartRowPlus"));
    QPushButton* remove =
        iconButton(MaterialIcon::deleteOutline, 24, AppColors::error, QStringLiteral("Remove item"),
                   QStringLiteral("cartRowDelete"));
    connect(minus, &QPushButton::clicked, this, [this] { emit minusPressed(this); });
    connect(plus, &QPushButton::clicked, this, [this] { emit plusPressed(this); });
    connect(remove, &QPushButton::clicked, this, [this] { emit deletePressed(this); });

    auto* line = new QHBoxLayout(this);
    line->setContentsMargins(14, 10, 10, 10);
    line->setSpacing(6);
    line->addLayout(texts, 1);
    line->addWidget(minus);
    line->addWidget(m_quantity);
    line->addWidget(plus);
    line->addSpacing(8);
    line->addWidget(m_lineTotal);
    line->addWidget(remove);
    redraw(item, symbol);
}

void PosCartRow::redraw(const CartItem& item, const QString& symbol) {
    m_price->setText(formatMoney(symbol, item.product.sellingPrice) + QStringLiteral(" each"));
    m_quantity->setText(QString::number(item.quantity));
    m_lineTotal->setText(formatMoney(symbol, item.lineTotal()));
}
