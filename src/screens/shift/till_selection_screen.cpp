/*
 * Draws the page from its state fields: a handler or coroutine sets them, then _render clears the
 * column and builds the view they call for. The first load fetches the tills, a click on a card
 * looks up the shift open on that till, and the shift view opens a new shift or continues the one
 * found. Both ways store shift and till in the preferences before moving on to the selling page. A
 * coroutine may outlive the page, so each one holds a QPointer that turns null when the page is
 * destroyed.
 */
#include "screens/shift/till_selection_screen.h"

#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <chrono>
#include <exception>

#include "platform/clock.h"
#include "platform/preferences_store.h"
#include "sale/shift_session.h"
#include "services/till_service.h"
#include "utils/constants.h"
#include "utils/failure.h"
#include "utils/failure_translation.h"
#include "utils/log_categories.h"
#include "utils/number_text.h"
#include "widgets/app_logo.h"
#include "widgets/busy_button.h"
#include "widgets/card_button.h"
#include "widgets/glyph.h"
#include "widgets/icon_button.h"
#include "widgets/navigator.h"
#include "widgets/notice_bar.h"
#include "widgets/page_parts.h"
#include "widgets/plain_label.h"
#include "widgets/theme.h"

using namespace PageParts;
using namespace std::chrono_literals;

namespace {

QProgressBar* spinner(const QString& name) {
    auto* bar = new QProgressBar;
    bar->setObjectName(name);
    // A range from 0 to 0 puts a QProgressBar into its busy mode, which shows movement without a
    // percentage.
    bar->setRange(0, 0);
    bar->setTextVisible(false);
    bar->setFixedHeight(6);
    return bar;
}

IconButton* flatButton(char16_t icon, const QString& text, const QString& name) {
    auto* button = new IconButton(icon, text);
    button->setObjectName(name);
    button->setProperty("flat", true);
    return button;
}

// A full-width card for one till; its labels let clicks through to the card.
CardButton* tillCard(const Till& till) {
    auto* card = new CardButton;
    // The till id in the object name tells the cards apart; the labels inside carry the same names
    // on each card.
    card->setObjectName(QStringLiteral("tillCard_") + till.id);
    card->setAccessibleName(till.name);
    auto* line = new QHBoxLayout(card);
    line->setContentsMargins(16, 14, 16, 14);
    line->setSpacing(14);
    line->addWidget(Glyph::label(MaterialIcon::store, 28, AppColors::primary));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    QLabel* name = wrappedLabel(till.name, 16, 600, AppColors::textStrong);
    name->setObjectName(QStringLiteral("tillName"));
    texts->addWidget(name);
    QLabel* number = wrappedLabel(
        QCoreApplication::translate("TillSelectionScreen", "Till #%1").arg(till.tillNumber), 13,
        400, AppColors::textMedium);
    number->setObjectName(QStringLiteral("tillNumber"));
    texts->addWidget(number);
    // The hours line needs the flag and both times. With one time missing the card leaves it out,
    // so the dereferences below have a value.
    if (till.operatingEnabled && till.operatingStartTime && till.operatingEndTime) {
        QLabel* hours =
            wrappedLabel(QCoreApplication::translate("TillSelectionScreen", "Hours: %1 - %2")
                             .arg(TillSelectionScreen::_formatShiftTime(*till.operatingStartTime),
                                  TillSelectionScreen::_formatShiftTime(*till.operatingEndTime)),
                         11, 400, AppColors::textFaint);
        hours->setObjectName(QStringLiteral("tillHours"));
        texts->addWidget(hours);
    }
    line->addLayout(texts, 1);
    line->addWidget(Glyph::label(MaterialIcon::chevronRight, 24, AppColors::textFaint));
    // Runs after the layouts are filled: the labels in the nested layout become children of the
    // card once addLayout ties it to the card's own layout, and findChildren then reaches them at
    // any depth. A label added after this loop would miss the attribute.
    for (QLabel* label : card->findChildren<QLabel*>()) {
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    return card;
}

// A tinted notice with an icon and lines of text, the first one optionally bold.
QFrame* noticeBox(const QString& name, char16_t icon, const QColor& colour,
                  const QStringList& lines, bool boldFirst) {
    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    row->addWidget(Glyph::label(icon, 22, colour), 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    for (qsizetype index = 0; index < lines.size(); ++index) {
        // With boldFirst, the text at index 0 gets weight 700 and the ones after it 400; without
        // it they all get 400.
        const bool bold = boldFirst && index == 0;
        texts->addWidget(wrappedLabel(lines[index], 14, bold ? 700 : 400, AppColors::textStrong));
    }
    row->addLayout(texts, 1);
    QFrame* box = tintedBox(colour, row);
    box->setObjectName(name);
    return box;
}

}  // namespace

TillSelectionScreen::TillSelectionScreen(AuthService& auth, TillService& tills,
                                         PreferencesStore& preferences, Navigator& navigator,
                                         NoticeBar& notices, QWidget* parent)
    : QWidget(parent),
      m_auth(auth),
      m_tillService(tills),
      m_preferences(preferences),
      m_navigator(navigator),
      m_notices(notices),
      m_floatField(new QLineEdit(this)) {
    setObjectName(QStringLiteral("tillSelectionScreen"));
    IconButton* logout =
        flatButton(MaterialIcon::logout, tr("Logout"), QStringLiteral("logoutButton"));
    connect(logout, &QPushButton::clicked, this, [this] { _logout(); });
    m_column = buildPage(this, tr("Select a Till"), logout, 500, 24);
    m_floatField->setObjectName(QStringLiteral("floatField"));
    m_floatField->hide();
    // Connected once here because the field survives the redraws, while the open button is built
    // anew and connected in _buildShiftScreen.
    connect(m_floatField, &QLineEdit::returnPressed, this, [this] { _openShift(); });
    // m_loading starts true and there are no tills yet, so this first drawing shows the loading
    // indicator.
    _render();
    // Started once the page is in place: the load may replace it at once.
    QTimer::singleShot(0, this, [this] { _loadData(); });
}

TillSelectionScreen::~TillSelectionScreen() = default;

// Reads the stored session, then fetches the tills. Past the session check m_business and m_staff
// are set, and the later steps dereference them on that ground: no till card exists before this
// point.
QCoro::Task<> TillSelectionScreen::_loadData() {
    QPointer<TillSelectionScreen> self(this);
    try {
        m_business = m_auth.getCurrentBusiness();
        m_staff = m_auth.getCurrentStaff();
    } catch (const Failure& failure) {
        qCWarning(tillLog).noquote().nospace()
            << "Stored session unreadable: " << failure.message();
    }
    // A session that could not be read ends here too, since an exception above leaves at least one
    // of the two empty.
    if (!m_business || !m_staff) {
        m_navigator.replaceWith(Routes::login);
        co_return;
    }

    TillService& tills = m_tillService;
    std::optional<std::vector<Till>> list;
    QString error;
    try {
        list = co_await tills.getTills(m_business->id, m_staff->id);
    } catch (const Failure& failure) {
        error = failure.toString();
    } catch (const std::exception& failure) {
        error = QStringLiteral("Exception: ") + QString::fromUtf8(failure.what());
    }
    // The page may have been destroyed during the await, so its fields must not be touched until
    // this test has passed.
    if (!self) {
        co_return;
    }
    if (list) {
        m_tills = std::move(*list);
        // Remembers where the list came from. With this flag set, _selectTill and _openShift do
        // not ask the back office.
        m_fromCache = tills.isOffline();
    } else if (const ShiftSession stored = ShiftSession::read(m_preferences);
               stored.tillId && stored.shiftId) {
        // The load failed, but a till and a shift are both stored from before, so the cashier goes
        // on selling and sees no error. With either id missing, the notice below appears instead.
        m_loading = false;
        m_navigator.replaceWith(Routes::pos);
        co_return;
    } else {
        m_notices.showNotice(
            tr("Failed to load tills: %1").arg(FailureTranslation::translated(error)),
            NoticeBar::Kind::error, 4s);
    }
    m_loading = false;
    _render();
}

// Takes the till by value: the redraw clears the card whose click handler holds the original, and
// the coroutine still compares the id after the await.
QCoro::Task<> TillSelectionScreen::_selectTill(Till till) {
    QPointer<TillSelectionScreen> self(this);
    m_selectedTill = till;
    m_loading = true;
    _render();
    // With a cached list there is no lookup: the till counts as having no open shift, and the page
    // offers the opening form at once.
    if (m_fromCache) {
        m_hasActiveShift = false;
        m_activeShift.reset();
        m_loading = false;
        _render();
        co_return;
    }

    TillService& tills = m_tillService;
    std::optional<CashShift> found;
    try {
        for (CashShift& shift : co_await tills.getActiveShifts(m_business->id)) {
            // The shifts are asked for by business, so the one for this till is picked out by its
            // id; the first match wins.
            if (shift.tillId == till.id) {
                found = std::move(shift);
                break;
            }
        }
    } catch (const std::exception& failure) {
        // A failed lookup is logged and leaves found empty, which leads to the opening form just
        // as for a till without a shift.
        qCWarning(tillLog).noquote().nospace() << "Active shifts not available: " << failure.what();
    }
    // The cashier may have gone back and picked another till meanwhile.
    if (!self || !m_selectedTill || m_selectedTill->id != till.id) {
        // Nothing is reset on this path, because the fields already describe what the cashier has
        // done since.
        co_return;
    }
    // The optional and the flag change together: _openShift tests the flag,
    // _continueWithActiveShift the optional.
    m_activeShift = std::move(found);
    m_hasActiveShift = m_activeShift.has_value();
    m_loading = false;
    _render();
}

// Opens a shift on the selected till, locally or at the back office, stores it and goes on to
// selling. The guard on m_opening matters because Return in the float field gets here without
// passing through the busy button.
QCoro::Task<> TillSelectionScreen::_openShift() {
    if (m_opening || !m_selectedTill || m_hasActiveShift) {
        co_return;
    }
    QPointer<TillSelectionScreen> self(this);
    // Text that parseDecimal cannot turn into a number counts as an opening float of 0.0.
    const double openingFloat = parseDecimal(m_floatField->text()).value_or(0.0);
    // A copy, because going back to the till list during the await resets m_selectedTill.
    const Till till = *m_selectedTill;
    // Set before the redraw, which builds a new button and takes its busy state from this flag.
    m_opening = true;
    _render();

    std::optional<CashShift> shift;
    QString error;
    if (m_fromCache) {
        CashShift local;
        const Timestamp now = Clock::now();
        // The division turns microseconds into milliseconds: 5000999 gives "offline_5000".
        local.id = QStringLiteral("offline_") + QString::number(now.microsSinceEpoch() / 1000);
        local.tillId = till.id;
        local.openingFloat = openingFloat;
        local.openedAt = now;
        local.staffName = m_staff->fullName;
        shift = local;
    } else {
        TillService& tills = m_tillService;
        try {
            shift = co_await tills.openShift(m_business->id, m_staff->id, till.id, openingFloat);
        } catch (const Failure& failure) {
            error = stripExceptionPrefix(failure.toString());
        }
    }
    if (shift) {
        // Stored even when the page has gone meanwhile: the shift is open at the back office.
        try {
            _saveShiftAndTill(*shift, till);
        } catch (const Failure& failure) {
            // Dropping the shift sends a failed save down the same path as a failed opening: a
            // notice appears and the page stays.
            shift.reset();
            error = stripExceptionPrefix(failure.toString());
        }
    }
    if (!self) {
        co_return;
    }
    if (shift) {
        // m_opening stays set on this path, so no second shift can be started while the page is
        // being replaced.
        m_navigator.replaceWith(Routes::pos);
        co_return;
    }
    m_notices.showNotice(error, NoticeBar::Kind::error, 4s);
    // Lets the cashier try again; the float already typed is still in the field after the redraw.
    m_opening = false;
    _render();
}

// Stores the pair of ids that _loadData looks for when the tills cannot be fetched.
void TillSelectionScreen::_saveShiftAndTill(const CashShift& shift, const Till& till) {
    ShiftSession::save(m_preferences, shift, till);
}

// Stores first and navigates after: when the write fails, the cashier stays here with a notice
// instead of reaching the selling page without a stored shift.
void TillSelectionScreen::_continueWithActiveShift() {
    if (!m_activeShift || !m_selectedTill) {
        return;
    }
    try {
        _saveShiftAndTill(*m_activeShift, *m_selectedTill);
    } catch (const Failure& failure) {
        m_notices.showNotice(stripExceptionPrefix(failure.toString()), NoticeBar::Kind::error, 4s);
        return;
    }
    m_navigator.replaceWith(Routes::pos);
}

// Also abandons a lookup still under way: with m_selectedTill empty, _selectTill drops its result.
// m_loading may then stay true, but _render still draws the list because m_tills is not empty.
void TillSelectionScreen::_backToTills() {
    m_selectedTill.reset();
    m_activeShift.reset();
    m_hasActiveShift = false;
    m_floatField->clear();
    _render();
}

void TillSelectionScreen::_logout() {
    m_auth.logout();
    m_navigator.replaceWith(Routes::login);
}

// Keeps the first two parts between colons, so "08:30:00" becomes "08:30". Text without a colon,
// such as "0830", comes back unchanged.
QString TillSelectionScreen::_formatShiftTime(const QString& text) {
    const QStringList parts = text.split(QLatin1Char(':'));
    if (parts.size() < 2) {
        return text;
    }
    return parts[0] + QLatin1Char(':') + parts[1];
}

// Day and month are not padded, the year is filled up to four digits and the time to two digits
// each: day 5 of month 3 at seven past nine gives "5/3/", the year and "09:07".
QString TillSelectionScreen::_formatDateTime(const Timestamp& time) {
    const QDateTime value = time.toQDateTime();
    const QDate date = value.date();
    return QStringLiteral("%1/%2/%3 %4")
        .arg(date.day())
        .arg(date.month())
        .arg(date.year(), 4, 10, QLatin1Char('0'))
        .arg(value.time().toString(QStringLiteral("HH:mm")));
}

QWidget* TillSelectionScreen::_infoRow(const QString& label, const QString& value) const {
    return labelValueRow(label, value);
}

// Uses the code NGN as long as no business is loaded.
QString TillSelectionScreen::_currencySymbol() const {
    return AppConstants::currencySymbol(m_business ? m_business->currency : QStringLiteral("NGN"));
}

// Rebuilds the whole column, so a change to the state fields becomes visible only after a call to
// this method.
void TillSelectionScreen::_render() {
    // The float field outlives the redraw so that what the cashier typed stays.
    m_floatField->hide();
    // Has to come before clearLayout: the field may sit inside the widget that moneyField built
    // for the last drawing, and would be cleared away with it.
    m_floatField->setParent(this);
    clearLayout(m_column);
    // All three conditions are needed: the lookup for a chosen till sets m_loading as well, but
    // its indicator belongs to the shift view.
    if (m_loading && m_tills.empty() && !m_selectedTill) {
        m_column->addSpacing(100);
        m_column->addWidget(spinner(QStringLiteral("loadingIndicator")));
    } else if (!m_selectedTill) {
        _buildTillList(m_column);
    } else {
        _buildShiftScreen(m_column);
    }
}

void TillSelectionScreen::_buildTillList(QVBoxLayout* column) {
    column->addWidget(new AppLogo(60, false), 0, Qt::AlignHCenter);
    QLabel* prompt =
        wrappedLabel(tr("Choose your counter for this shift"), 14, 400, AppColors::textMedium);
    prompt->setAlignment(Qt::AlignCenter);
    column->addWidget(prompt);

    if (m_staff && m_staff->shiftEnabled && m_staff->shiftStartTime && m_staff->shiftEndTime) {
        auto* pillLine = new QHBoxLayout;
        pillLine->addWidget(Glyph::label(MaterialIcon::schedule, 16, AppColors::primary));
        QLabel* text = wrappedLabel(tr("Your shift: %1 - %2")
                                        .arg(_formatShiftTime(*m_staff->shiftStartTime),
                                             _formatShiftTime(*m_staff->shiftEndTime)),
                                    13, 600, AppColors::primary);
        text->setObjectName(QStringLiteral("shiftPillText"));
        pillLine->addWidget(text);
        QFrame* pill = tintedBox(AppColors::primary, pillLine);
        pill->setObjectName(QStringLiteral("shiftPill"));
        column->addWidget(pill, 0, Qt::AlignHCenter);
    }
    if (m_fromCache) {
        column->addWidget(noticeBox(
            QStringLiteral("cachedTillsNotice"), MaterialIcon::cloudOff, AppColors::warning,
            {tr("Showing cached tills (offline). Assignments may have changed.")}, false));
    }
    if (m_tills.empty()) {
        column->addWidget(noticeBox(
            QStringLiteral("noTillsBox"), MaterialIcon::warning, AppColors::warning,
            {tr("No tills configured"), tr("Ask your manager to add a till from the dashboard.")},
            true));
    } else {
        CardButton* first = nullptr;
        for (const Till& till : m_tills) {
            CardButton* card = tillCard(till);
            // The handler keeps its own copy of the till and so does not depend on m_tills staying
            // as it is.
            connect(card, &CardButton::clicked, this, [this, till] { _selectTill(till); });
            column->addWidget(card);
            // Holds on to the first card of the loop. The list is not empty in this branch, so the
            // pointer is set when the focus is given.
            first = first ? first : card;
        }
        // Tab moves on from the first till; Enter picks.
        first->setFocus(Qt::OtherFocusReason);
    }
    IconButton* back = flatButton(MaterialIcon::arrowBack, tr("Back to Login"),
                                  QStringLiteral("backToLoginButton"));
    connect(back, &QPushButton::clicked, this, [this] { _logout(); });
    column->addWidget(back, 0, Qt::AlignHCenter);
}

// Expects m_selectedTill to be set, which _render checks before the call. Under the same heading
// it shows one of three bodies: an indicator during the lookup, the form for a new shift, or the
// details of the shift already open.
void TillSelectionScreen::_buildShiftScreen(QVBoxLayout* column) {
    const Till& till = *m_selectedTill;
    column->addWidget(new AppLogo(60, false), 0, Qt::AlignHCenter);
    QLabel* heading = wrappedLabel(tr("Open Cash Shift"), 22, 700, AppColors::textStrong);
    heading->setAlignment(Qt::AlignCenter);
    column->addWidget(heading);
    QLabel* tillLine =
        wrappedLabel(tr("%1 (Till #%2)").arg(till.name, QString::number(till.tillNumber)), 14, 400,
                     AppColors::textMedium);
    tillLine->setObjectName(QStringLiteral("selectedTillLabel"));
    tillLine->setAlignment(Qt::AlignCenter);
    column->addWidget(tillLine);

    if (m_loading) {
        column->addWidget(spinner(QStringLiteral("shiftLookupIndicator")));
    } else if (!m_hasActiveShift || !m_activeShift) {
        column->addWidget(
            moneyField(tr("Opening Float (Cash in Drawer)"), _currencySymbol(), m_floatField));
        // _render has hidden the field, and a widget hidden explicitly stays hidden in its new
        // parent until it is shown again.
        m_floatField->show();
        auto* open = new BusyButton(MaterialIcon::playArrow, tr("Open Shift & Start Selling"),
                                    tr("Opening..."));
        open->setObjectName(QStringLiteral("openShiftButton"));
        open->setFixedHeight(52);
        open->setBusy(m_opening);
        connect(open, &QPushButton::clicked, this, [this] { _openShift(); });
        column->addWidget(open);
        // Comes last, when the field is shown and in its place, so that the cashier can type the
        // float and press Return.
        m_floatField->setFocus();
    } else {
        const CashShift& shift = *m_activeShift;
        auto* lines = new QVBoxLayout;
        auto* headline = new QHBoxLayout;
        headline->addWidget(Glyph::label(MaterialIcon::checkCircle, 22, AppColors::success));
        headline->addWidget(
            wrappedLabel(tr("Shift already open on this till"), 14, 600, AppColors::success), 1);
        lines->addLayout(headline);
        lines->addWidget(_infoRow(tr("Opened"), _formatDateTime(shift.openedAt)));
        lines->addWidget(
            _infoRow(tr("Opening Float"), formatMoney(_currencySymbol(), shift.openingFloat)));
        if (shift.staffName) {
            lines->addWidget(_infoRow(tr("Cashier"), *shift.staffName));
        }
        QFrame* box = tintedBox(AppColors::success, lines);
        box->setObjectName(QStringLiteral("activeShiftBox"));
        column->addWidget(box);
        // Continuing has no await and never sets this button busy, so the busy text simply repeats
        // the normal one.
        auto* proceed = new BusyButton(MaterialIcon::pointOfSale, tr("Continue Selling"),
                                       tr("Continue Selling"));
        proceed->setObjectName(QStringLiteral("continueButton"));
        proceed->setFixedHeight(48);
        connect(proceed, &QPushButton::clicked, this, [this] { _continueWithActiveShift(); });
        column->addWidget(proceed);
    }
    IconButton* back = flatButton(MaterialIcon::arrowBack, tr("Back to Tills"),
                                  QStringLiteral("backToTillsButton"));
    // Offered in all three states, also during the lookup, which is why a lookup result can arrive
    // after the cashier has left the till.
    connect(back, &QPushButton::clicked, this, [this] { _backToTills(); });
    column->addWidget(back, 0, Qt::AlignHCenter);
}
