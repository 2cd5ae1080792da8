/*
 * Lays a back button, a heading and a stretch in one row, and appends further icon buttons behind
 * the stretch. The bar does no navigation itself: a click on the back button only emits
 * backRequested, and whoever made an action button connects its clicked signal.
 */
#include "widgets/page_title_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "widgets/glyph.h"
#include "widgets/theme.h"

namespace {

QPushButton* iconButton(char16_t icon, const QString& name, const QString& objectName) {
    auto* button = new QPushButton(Glyph::text(icon));
    button->setObjectName(objectName);
    // The button's text is an icon font character that a screen reader cannot read out, so the
    // words are given here.
    button->setAccessibleName(name);
    button->setToolTip(name);
    button->setCursor(Qt::PointingHandCursor);
    button->setFont(iconFont(24));
    button->setFixedSize(44, 44);
    // The font is named here as well because a style sheet's font wins over setFont. The radius of
    // 22 is half of the fixed 44, which makes the background a circle.
    button->setStyleSheet(
        QStringLiteral(
            "QPushButton { background: transparent; color: %1; padding: 0; border-radius: 22px; "
            "font-family: 'Material Icons'; font-size: 24px; font-weight: 400; }"
            "QPushButton:hover { background: %2; }"
            "QPushButton:focus { background: %3; }")
            .arg(styleColour(AppColors::textStrong), styleColour(AppColors::surfaceMuted),
                 styleColour(AppColors::outline)));
    return button;
}

}  // namespace

PageTitleBar::PageTitleBar(const QString& title, QWidget* parent)
    : QWidget(parent), m_line(new QHBoxLayout(this)) {
    setObjectName(QStringLiteral("appBar"));
    setAttribute(Qt::WA_StyledBackground);
    m_line->setContentsMargins(8, 6, 12, 6);
    m_line->setSpacing(8);
    QPushButton* back =
        iconButton(MaterialIcon::arrowBack, tr("Back"), QStringLiteral("backButton"));
    connect(back, &QPushButton::clicked, this, &PageTitleBar::backRequested);
    m_line->addWidget(back);
    auto* heading = new QLabel(title);
    heading->setObjectName(QStringLiteral("appBarTitle"));
    // A title with markup characters in it is shown as written.
    heading->setTextFormat(Qt::PlainText);
    m_line->addWidget(heading);
    m_line->addStretch();
}

// Buttons stand from left to right in the order of the calls. The bar owns the returned button.
QPushButton* PageTitleBar::addIconAction(char16_t icon, const QString& name,
                                         const QString& objectName) {
    QPushButton* button = iconButton(icon, name, objectName);
    m_line->addWidget(button);
    return button;
}
