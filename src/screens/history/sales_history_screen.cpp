/*
 * Shows the history page in one of four states: loading, error, no sales, or the list.
 * _loadSessions sets m_loading, m_error and m_sessions and calls _render, which rebuilds the body
 * from them; it runs at opening, on Refresh and on Retry. A click, or a key caught by eventFilter,
 * opens a sale through _showSessionDetail, which disables the page until the dialog is destroyed.
 * List rows index m_sessions directly, so the list and m_sessions must change together.
 */
#include "screens/history/sales_history_screen.h"

#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QVBoxLayout>
#include <exception>
#include <utility>

#include "screens/history/sales_history_card_delegate.h"
#include "screens/history/sales_history_detail_dialog.h"
#include "screens/history/sales_history_list_model.h"
#include "services/pos_service.h"
#include "utils/failure.h"
#include "utils/failure_translation.h"
#include "widgets/glyph.h"
#include "widgets/navigator.h"
#include "widgets/notice_slot.h"
#include "widgets/page_parts.h"
#include "widgets/page_title_bar.h"
#include "widgets/plain_label.h"
#include "widgets/progress_spinner.h"
#include "widgets/theme.h"

namespace {

QLabel* centredLabel(const QString& text, int pixelSize, int weight, const QColor& colour,
                     const char* name) {
    QLabel* label = wrappedLabel(text, pixelSize, weight, colour, QString::fromLatin1(name));
    label->setAlignment(Qt::AlignCenter);
    return label;
}

}  // namespace

SalesHistoryScreen::SalesHistoryScreen(QString businessId, QString currencySymbol, PosService& pos,
                                       Navigator& navigator, ReceiptReprints* reprints,
                                       QWidget* parent)
    : QWidget(parent),
      m_businessId(std::move(businessId)),
      m_currencySymbol(std::move(currencySymbol)),
      m_pos(pos),
      m_navigator(navigator),
      m_reprints(reprints),
      m_content(new QWidget(this)),
      m_body(new QVBoxLayout) {
    setObjectName(QStringLiteral("salesHistoryScreen"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_content);

    m_content->setObjectName(QStringLiteral("page"));
    m_content->setAttribute(Qt::WA_StyledBackground);
    auto* column = new QVBoxLayout(m_content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* bar = new PageTitleBar(tr("Sales History"));
    QPushButton* refresh =
        bar->addIconAction(MaterialIcon::refresh, tr("Refresh"), QStringLiteral("refreshButton"));
    connect(bar, &PageTitleBar::backRequested, this, [this] { m_navigator.pop(); });
    connect(refresh, &QPushButton::clicked, this, [this] { _loadSessions(); });
    column->addWidget(bar);
    m_body->setContentsMargins(0, 0, 0, 0);
    column->addLayout(m_body, 1);
    column->addWidget(new NoticeSlot);

    // Runs up to its first wait inside the constructor, so m_body must already be in place for
    // _render to put the spinner in.
    _loadSessions();
}

// With no dialog open m_detail is null, and deleting null does nothing.
SalesHistoryScreen::~SalesHistoryScreen() {
    // Closed while the page is whole: its end re-enables the page.
    delete m_detail.data();
}

void SalesHistoryScreen::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape || event->matches(QKeySequence::Back)) {
        m_navigator.pop();
        return;
    }
    QWidget::keyPressEvent(event);
}

QString SalesHistoryScreen::_formatDate(const QString& text) {
    return SalesHistoryRecord::formatDate(text);
}

QColor SalesHistoryScreen::_paymentColor(const QString& method) {
    return SalesHistoryListModel::paymentColor(method);
}

// Loads may overlap. With two running, the first answer brings m_runningLoads from 2 to 1 and the
// spinner stays; the second brings it to 0, and _render shows the outcome of the answer that came
// last, be it sales or an error.
QCoro::Task<> SalesHistoryScreen::_loadSessions() {
    QPointer<SalesHistoryScreen> self(this);
    ++m_runningLoads;
    m_loading = true;
    m_error.reset();
    // Takes the old list off the page before the wait, so its rows are not used against sales that
    // arrive later.
    _render();

    PosService& pos = m_pos;
    // Stays without a value when the call fails. A successful answer with no sales is a present
    // but empty vector and leads to the empty view.
    std::optional<std::vector<SalesHistoryRecord>> sessions;
    QString failureText;
    try {
        sessions = co_await pos.salesHistory(m_businessId);
    } catch (const Failure& failure) {
        failureText = failure.toString();
    } catch (const std::exception& failure) {
        failureText = QString::fromUtf8(failure.what());
    }
    // The page may have been destroyed during the wait, and from here on members are used.
    if (!self) {
        co_return;
    }
    if (sessions) {
        // An answer that arrives after a failed one still shows: the last answer wins.
        m_error.reset();
        m_sessions = std::make_shared<const std::vector<SalesHistoryRecord>>(std::move(*sessions));
    } else {
        m_error = stripExceptionPrefix(failureText);
    }
    --m_runningLoads;
    m_loading = m_runningLoads > 0;
    _render();
}

void SalesHistoryScreen::_showSessionDetail(const SalesHistoryRecord& record) {
    if (m_detail) {
        // close() leaves the deletion for later, so the old dialog's destroyed signal arrives when
        // m_detail already points to the new one.
        m_detail->close();
    }
    // The dialog takes its own copy of the record, so a later load may replace m_sessions while it
    // is open.
    auto* dialog = new SalesHistoryDetailDialog(m_pos, record, m_currencySymbol, this, m_reprints);
    m_detail = dialog;
    // The page underneath takes no input, keyboard included, while the dialog is open.
    m_content->setEnabled(false);
    connect(dialog, &QObject::destroyed, this, [this, dialog] {
        // When the current dialog goes, m_detail is already null and the page is enabled again.
        // When an earlier dialog goes while a newer one is open, m_detail is neither null nor that
        // dialog, and the page stays disabled.
        if (m_detail.isNull() || m_detail.data() == dialog) {
            m_content->setEnabled(true);
        }
    });
}

// Returns a column with only the upper stretch in place. The caller adds its widgets and then a
// second stretch, and the two together centre them vertically. _render casts the layout back, so
// it must stay a QVBoxLayout.
QWidget* SalesHistoryScreen::_centredState() const {
    auto* state = new QWidget;
    auto* column = new QVBoxLayout(state);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(16);
    column->addStretch();
    return state;
}

void SalesHistoryScreen::_render() {
    PageParts::clearLayout(m_body);
    // Stays null in every state but the list, so eventFilter then matches no widget.
    m_list.clear();
    // The order of the tests matters: loading hides an error, and an error hides sales kept from
    // an earlier load.
    if (m_loading) {
        QWidget* state = _centredState();
        auto* spinner = new ProgressSpinner(40, 4, AppColors::primary);
        spinner->setObjectName(QStringLiteral("loadingSpinner"));
        spinner->setAccessibleName(tr("Loading sales"));
        auto* column = static_cast<QVBoxLayout*>(state->layout());
        column->addWidget(spinner, 0, Qt::AlignHCenter);
        column->addStretch();
        m_body->addWidget(state);
        return;
    }
    if (m_error) {
        QWidget* state = _centredState();
        state->setObjectName(QStringLiteral("errorView"));
        auto* column = static_cast<QVBoxLayout*>(state->layout());
        QLabel* icon = Glyph::label(MaterialIcon::error, 56, AppColors::error);
        icon->setAlignment(Qt::AlignCenter);
        column->addWidget(icon, 0, Qt::AlignHCenter);
        QLabel* text = centredLabel(FailureTranslation::translated(*m_error), 15, 500,
                                    AppColors::error, "errorText");
        // Full width and centred text: an aligned label would not get the height it wraps to.
        column->addWidget(text);
        auto* retry = new QPushButton(tr("Retry"));
        retry->setObjectName(QStringLiteral("retryButton"));
        retry->setAccessibleName(tr("Retry"));
        retry->setCursor(Qt::PointingHandCursor);
        connect(retry, &QPushButton::clicked, this, [this] { _loadSessions(); });
        column->addWidget(retry, 0, Qt::AlignHCenter);
        column->addStretch();
        m_body->addWidget(state);
        return;
    }
    if (m_sessions->empty()) {
        QWidget* state = _centredState();
        state->setObjectName(QStringLiteral("emptyView"));
        auto* column = static_cast<QVBoxLayout*>(state->layout());
        QLabel* icon = Glyph::label(MaterialIcon::receiptLong, 64, AppColors::textFaint);
        icon->setAlignment(Qt::AlignCenter);
        column->addWidget(icon, 0, Qt::AlignHCenter);
        column->addWidget(
            centredLabel(tr("No sales yet"), 16, 500, AppColors::textMedium, "emptyText"), 0,
            Qt::AlignHCenter);
        column->addStretch();
        m_body->addWidget(state);
        return;
    }

    auto* list = new QListView;
    list->setObjectName(QStringLiteral("salesList"));
    list->setAccessibleName(tr("Sales"));
    list->setFrameShape(QFrame::NoFrame);
    // The list is the model's parent and deletes it. The model holds its own share of the sales,
    // so they last as long as it does, even after m_sessions is replaced.
    list->setModel(new SalesHistoryListModel(m_sessions, m_currencySymbol, list));
    list->setItemDelegate(new SalesHistoryCardDelegate(list));
    // Every card as tall: the list places thousands without asking each for its size.
    list->setUniformItemSizes(true);
    // Keys still move the current index without a selection, and eventFilter opens the sale by
    // that index.
    list->setSelectionMode(QAbstractItemView::NoSelection);
    list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setMouseTracking(true);
    list->viewport()->setCursor(Qt::PointingHandCursor);
    connect(list, &QListView::clicked, this, [this](const QModelIndex& index) {
        _showSessionDetail((*m_sessions)[static_cast<std::size_t>(index.row())]);
    });
    // The focused list receives keys before this page does, so they have to be caught on their way
    // to it.
    list->installEventFilter(this);
    m_body->addWidget(list);
    m_list = list;
}

bool SalesHistoryScreen::eventFilter(QObject* watched, QEvent* event) {
    // Enter or Space opens the sale the keyboard is on, as a tap on its card does.
    if (watched == m_list && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const QModelIndex current = m_list->currentIndex();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) &&
            current.isValid()) {
            _showSessionDetail((*m_sessions)[static_cast<std::size_t>(current.row())]);
            // Consumed, so the list does not act on the same key as well.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
