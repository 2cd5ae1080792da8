/*
 * Passes what is scanned, typed or searched to the shared sale state and draws that state's lookup
 * progress and texts back into the fields. User edits go out through textEdited, which Qt does not
 * emit for setText, so texts arriving through redrawInputs do not return as input. Enter, "Add"
 * and the look-up icon all end in _onScan, which takes no code along: the text must already have
 * reached the state through setBarcodeText. The spinner and the icon share one place at the end of
 * the barcode field and are swapped by the lookup state.
 */
#include "screens/sale/pos_scan_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "sale/pos_sale_state.h"
#include "sale/sale_weighing.h"
#include "screens/sale/pos_widgets.h"
#include "widgets/framed_line_edit.h"
#include "widgets/glyph.h"
#include "widgets/kept_push_button.h"
#include "widgets/progress_spinner.h"
#include "widgets/theme.h"

using namespace PosWidgets;

namespace {

// Drops each character Qt counts as a space, tabs included: "40 12" becomes "4012". The result is
// never longer than the input, which the caret arithmetic in the constructor relies on.
QString withoutWhitespace(const QString& text) {
    QString kept;
    kept.reserve(text.size());
    for (const QChar c : text) {
        if (!c.isSpace()) {
            kept.append(c);
        }
    }
    return kept;
}

// QLineEdit::setText moves the caret to the end and clears the selection and undo history.
// Skipping equal text keeps a redraw from disturbing someone who is editing in the middle of the
// field.
void setIfDifferent(QLineEdit* field, const QString& text) {
    if (field->text() != text) {
        field->setText(text);
    }
}

}  // namespace

PosScanBar::PosScanBar(PosSaleState& state, QWidget* parent)
    : QWidget(parent),
      m_state(state),
      // The theme's field insets: padding 14 px by 16 px inside a 1 px frame.
      m_barcode(new FramedLineEdit(15, 17, QStringLiteral("font-size: 17px;"))),
      m_search(new FramedLineEdit(9, 13)),
      m_add(new KeptPushButton(tr("Add"))),
      m_scanIcon(iconButton(MaterialIcon::search, 22, AppColors::primary, tr("Look up"),
                            QStringLiteral("barcodeLookupButton"))),
      m_spinner(new ProgressSpinner(20, 2, AppColors::primary)) {
    setObjectName(QStringLiteral("scanBar"));
    m_barcode->setObjectName(QStringLiteral("barcodeField"));
    m_barcode->setAccessibleName(tr("Scan or type barcode"));
    m_barcode->setPlaceholderText(tr("Scan barcode to add item"));
    m_barcode->setToolTip(tr("Scan or type barcode"));
    m_barcode->setMinimumHeight(52);
    m_add->setObjectName(QStringLiteral("addButton"));
    m_add->setAccessibleName(tr("Add"));
    m_add->setMinimumSize(96, 52);
    m_spinner->setObjectName(QStringLiteral("lookupSpinner"));

    auto* barcodeIcon = Glyph::label(MaterialIcon::barcode, 24, AppColors::textMedium);
    auto* barcodeLine = new QHBoxLayout;
    barcodeLine->setSpacing(8);
    auto* fieldBox = new QHBoxLayout;
    fieldBox->setSpacing(4);
    fieldBox->addWidget(barcodeIcon);
    fieldBox->addWidget(m_barcode, 1);
    fieldBox->addWidget(m_spinner);
    fieldBox->addWidget(m_scanIcon);
    barcodeLine->addLayout(fieldBox, 1);
    barcodeLine->addWidget(m_add);
    // Asked once, while the bar is built: without weighing, m_weigh stays null and the line ends
    // with "Add".
    if (m_state.weighing()) {
        m_weigh = labelledButton(MaterialIcon::scale, tr("Weigh"), QStringLiteral("weighButton"),
                                 AppColors::primary);
        m_weigh->setProperty("flat", true);
        m_weigh->setStyleSheet(
            QStringLiteral("QPushButton { background: %1; color: %2; border: 1px solid %2; }")
                .arg(styleColour(AppColors::surface), styleColour(AppColors::primary)));
        m_weigh->setMinimumSize(110, 52);
        connect(m_weigh, &QPushButton::clicked, this, [this] { m_state.openWeighing(); });
        barcodeLine->addWidget(m_weigh);
    }

    m_search->setObjectName(QStringLiteral("searchField"));
    m_search->setAccessibleName(tr("Search products by name"));
    m_search->setPlaceholderText(tr("Search products by name"));
    auto* searchLine = new QHBoxLayout;
    searchLine->setSpacing(4);
    searchLine->addWidget(Glyph::label(MaterialIcon::search, 20, AppColors::textMedium));
    searchLine->addWidget(m_search, 1);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    column->addLayout(barcodeLine);
    column->addLayout(searchLine);

    // Whitespace is dropped as it is typed; a scanner's trailing Enter submits.
    connect(m_barcode, &QLineEdit::textEdited, this, [this](const QString& text) {
        const QString kept = withoutWhitespace(text);
        if (kept != text) {
            // The caret moves back by the number of characters removed: "12 34" pasted with the
            // caret at 5 becomes "1234" with the caret at 4. It has to be read before setText,
            // which moves it to the end.
            const int cursor =
                m_barcode->cursorPosition() - static_cast<int>(text.size() - kept.size());
            m_barcode->setText(kept);
            m_barcode->setCursorPosition(qMax(0, cursor));
        }
        m_state.setBarcodeText(kept);
    });
    connect(m_barcode, &QLineEdit::returnPressed, this, [this] { m_state._onScan(); });
    connect(m_add, &QPushButton::clicked, this, [this] { m_state._onScan(); });
    connect(m_scanIcon, &QPushButton::clicked, this, [this] { m_state._onScan(); });
    connect(m_search, &QLineEdit::textEdited, this,
            [this](const QString& text) { m_state.setSearchText(text); });
    // Comes after the layouts are in place, since they give the spinner and icon their parent.
    // Showing a widget without a parent would open it as a window of its own.
    redrawLookup();
}

void PosScanBar::redrawLookup() {
    const bool busy = m_state.lookup().isLookingUp();
    m_add->setEnabled(!busy);
    // A lookup answered from the product cache ends within this pass of the event loop: the
    // spinner waits for the next pass, so such a scan does not lay the bar out twice.
    if (busy && !m_spinner->isVisible()) {
        // One pending timer is enough: further busy signals before it fires add nothing.
        if (!m_spinnerDue) {
            m_spinnerDue = true;
            QTimer::singleShot(0, this, [this] {
                m_spinnerDue = false;
                // Asks the state again instead of using the earlier answer. If the lookup ended
                // meanwhile, the icon simply stays.
                showSpinner(m_state.lookup().isLookingUp());
            });
        }
        return;
    }
    showSpinner(busy);
}

void PosScanBar::showSpinner(bool shown) {
    m_spinner->setVisible(shown);
    m_scanIcon->setVisible(!shown);
}

void PosScanBar::redrawInputs() {
    setIfDifferent(m_barcode, m_state.barcodeText());
    setIfDifferent(m_search, m_state.searchText());
}
