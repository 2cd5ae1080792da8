/*
 * Builds widgets for card pages as free functions that hold no state. Most return a parentless
 * widget, which the caller owns until it goes into a layout; buildPage instead fills a page it is
 * given and hands back the inner column. clearLayout empties such a column so that it can be
 * filled again.
 */
#include "widgets/page_parts.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>

#include "widgets/notice_slot.h"
#include "widgets/plain_label.h"
#include "widgets/theme.h"

namespace PageParts {

QWidget* labelValueRow(const QString& label, const QString& value) {
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("infoRow"));
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 4, 0, 4);
    QLabel* name = wrappedLabel(label, 13, 400, AppColors::textMedium);
    name->setObjectName(QStringLiteral("infoLabel"));
    QLabel* shown = wrappedLabel(value, 13, 600, AppColors::textStrong);
    shown->setObjectName(QStringLiteral("infoValue"));
    shown->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    line->addWidget(name);
    // The stretch takes the spare width, which pushes the value to the right edge.
    line->addStretch();
    line->addWidget(shown);
    return row;
}

// The page must not have a layout yet, as this one installs its own. A null action leaves the
// title alone in the bar.
QVBoxLayout* buildPage(QWidget* page, const QString& title, QWidget* action, int maxWidth,
                       int margin) {
    page->setObjectName(QStringLiteral("page"));
    page->setAttribute(Qt::WA_StyledBackground);
    auto* outer = new QVBoxLayout(page);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    auto* bar = new QWidget;
    bar->setObjectName(QStringLiteral("appBar"));
    bar->setAttribute(Qt::WA_StyledBackground);
    auto* barLine = new QHBoxLayout(bar);
    barLine->setContentsMargins(16, 12, 16, 12);
    auto* heading = new QLabel(title);
    heading->setObjectName(QStringLiteral("appBarTitle"));
    barLine->addWidget(heading);
    barLine->addStretch();
    if (action) {
        barLine->addWidget(action);
    }
    outer->addWidget(bar);

    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* canvas = new QWidget;
    // The same object name as the page, so one style rule for it paints both the frame and the
    // scrolled area.
    canvas->setObjectName(QStringLiteral("page"));
    auto* rows = new QVBoxLayout(canvas);
    rows->setContentsMargins(margin, margin, margin, margin);
    auto* centre = new QHBoxLayout;
    rows->addLayout(centre);
    // Keeps a short column at the top instead of spreading it over the height.
    rows->addStretch();
    auto* holder = new QWidget;
    holder->setMaximumWidth(maxWidth);
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    // The column takes up to its maximum width; the stretches share what is left.
    centre->addStretch(1);
    // With a maxWidth of 600 in 1000 free pixels the holder stops at 600 and each side gets 200.
    // In a narrower page the 1000 to 1 ratio leaves the sides next to nothing.
    centre->addWidget(holder, 1000);
    centre->addStretch(1);
    scroll->setWidget(canvas);
    outer->addWidget(scroll, 1);
    // Outside the scroll area, so a notice stays in view wherever the column is scrolled.
    outer->addWidget(new NoticeSlot);
    return column;
}

// The box takes ownership of the layout, which must not already belong to another widget.
QFrame* tintedBox(const QColor& colour, QBoxLayout* layout) {
    auto* box = new QFrame;
    // The rule is tied to the object name because QLabel is a QFrame too: a bare QFrame rule would
    // draw the border around each label inside.
    box->setStyleSheet(
        QStringLiteral("QFrame#tintedBox { background: %1; border: 1px solid %2; "
                       "border-radius: 10px; }")
            .arg(styleColour(withAlpha(colour, 28)), styleColour(withAlpha(colour, 90))));
    box->setObjectName(QStringLiteral("tintedBox"));
    layout->setContentsMargins(16, 12, 16, 12);
    box->setLayout(layout);
    return box;
}

// The edit is the caller's and can be passed again; it moves into the new field each time.
QWidget* moneyField(const QString& caption, const QString& symbol, QLineEdit* edit) {
    auto* field = new QWidget;
    auto* column = new QVBoxLayout(field);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    column->addWidget(wrappedLabel(caption, 13, 500, AppColors::textMedium));
    // A field shown again is given a fresh prefix.
    delete edit->findChild<QLabel*>(QStringLiteral("currencyPrefix"));
    // A widget holds one layout at a time, so the overlay made below could not be installed while
    // an earlier one remains.
    delete edit->layout();
    auto* prefix = new QLabel(symbol);
    prefix->setObjectName(QStringLiteral("currencyPrefix"));
    prefix->setStyleSheet(QStringLiteral("color: %1; font-size: 16px; padding-left: 14px;")
                              .arg(AppColors::textMedium.name()));
    edit->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    // Keeps typed text clear of the symbol drawn over the edit: a prefix 30 pixels wide starts the
    // text at 34.
    edit->setTextMargins(prefix->sizeHint().width() + 4, 0, 0, 0);
    auto* overlay = new QHBoxLayout(edit);
    overlay->setContentsMargins(0, 0, 0, 0);
    overlay->addWidget(prefix);
    overlay->addStretch();
    column->addWidget(edit);
    return field;
}

void clearLayout(QBoxLayout* layout) {
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            // Deletion waits for the event loop; without hiding, the old widget would stay on
            // display among the new contents until then.
            widget->hide();
            widget->deleteLater();
        }
        if (auto* nested = qobject_cast<QBoxLayout*>(item->layout())) {
            // Emptied before the item is deleted: for a nested layout the item is the layout
            // itself, and its widgets could not be reached afterwards.
            clearLayout(nested);
        }
        delete item;
    }
}

}  // namespace PageParts
