/*
 * Decides whether the logged-in staff member may take an action and, where the rules ask for it,
 * has a second person approve it by name and password. approve() hands check() to the prompt as a
 * callback, so each try runs the whole chain: slow-down, session, input, identity, then the rules.
 * identify() settles who is typing through the back office, or through this till's records when no
 * online answer comes; an online answer also renews those records. The tries share one counter of
 * wrong passwords, which a refused sign-in raises and an accepted approval clears.
 */
#include "services/approval_service.h"

#include <QtGlobal>
#include <algorithm>
#include <stdexcept>
#include <utility>

#include "backoffice/back_office_status.h"
#include "backoffice/lost_connection.h"
#include "backoffice/staff_client.h"
#include "models/map_fields.h"
#include "models/staff_info.h"
#include "platform/clock.h"
#include "services/approver_records.h"
#include "services/auth_service.h"
#include "utils/failure.h"
#include "utils/failure_pattern.h"
#include "utils/log_categories.h"

namespace {

// QT_TRANSLATE_NOOP only marks these texts for translation under the context "Failure"; the
// constants keep the source text, and that is what a Failure is built from.
const char* const kNobodyLoggedIn =
    QT_TRANSLATE_NOOP("Failure", "No staff member is logged in on this till");
const char* const kNameAndPassword =
    QT_TRANSLATE_NOOP("Failure", "Enter the approver's staff name and password");
const char* const kOwnApproval =
    QT_TRANSLATE_NOOP("Failure", "The approval must come from someone other than the cashier");
const char* const kOtherBusiness =
    QT_TRANSLATE_NOOP("Failure", "The approver is not staff of this business");
const char* const kInvalidStaff =
    QT_TRANSLATE_NOOP("Failure", "The back office's answer about the approver cannot be read");
const char* const kDeactivated =
    QT_TRANSLATE_NOOP("Failure", "This staff account has been deactivated and cannot approve");
const FailurePattern kNotAnApprover(QT_TRANSLATE_NOOP("Failure", "%1 may not approve this"));
const FailurePattern kNotForRole(QT_TRANSLATE_NOOP("Failure",
                                                   "Staff with the role %1 may not do this"));
const FailurePattern kSlowedDown(QT_TRANSLATE_NOOP("Failure",
                                                   "Too many wrong passwords. Try again in %1 s."));

// Wrong passwords allowed in a row before tries are spaced out, the first pause, and the longest.
constexpr std::int64_t kFreeTries = 3;
constexpr std::int64_t kFirstPauseSeconds = 30;
constexpr std::int64_t kLongestPauseSeconds = 300;

// Doubles the pause for each wrong try past kFreeTries, up to the longest: 3 wrong tries give 30
// s, 4 give 60, 5 give 120, 6 give 240, and 7 reach 480, which is cut to 300. The loop stops once
// the cap is passed, so a large count cannot overflow the pause.
std::int64_t pauseSeconds(std::int64_t wrongTries) {
    std::int64_t pause = kFirstPauseSeconds;
    for (std::int64_t extra = kFreeTries; extra < wrongTries && pause < kLongestPauseSeconds;
         ++extra) {
        pause *= 2;
    }
    return std::min(pause, kLongestPauseSeconds);
}

// Only an explicit false or the number 0 means inactive; null or a text does not. JSON keeps
// booleans and numbers apart, so each form needs its own test.
bool saysInactive(const JsonMap& staff) {
    const JsonMap& active = MapFields::valueOrNull(staff, "is_active");
    return (active.is_boolean() && !active.get<bool>()) ||
           (active.is_number() && active.get<double>() == 0);
}

}  // namespace

// The four services are held by reference and must outlive this object. Tasks from approve() and
// check() work on the object itself, so it must in turn outlive them.
ApprovalService::ApprovalService(ApprovalRules rules, AuthService& auth, StaffClient& staffClient,
                                 BackOfficeStatus& backOffice, ApproverRecords& records,
                                 std::chrono::milliseconds loginBudget)
    : m_rules(std::move(rules)),
      m_auth(auth),
      m_staffClient(staffClient),
      m_backOffice(backOffice),
      m_records(records),
      m_loginBudget(loginBudget) {}

ApprovalRules::Decision ApprovalService::decide(ApprovalAction action) const {
    try {
        const std::optional<StaffInfo> staff = m_auth.getCurrentStaff();
        if (staff) {
            return m_rules.decide(action, staff->role);
        }
    } catch (const Failure&) {
        // An unreadable staff record allows nothing.
    }
    return ApprovalRules::Decision::refused;
}

bool ApprovalService::isApprover() const {
    try {
        const std::optional<StaffInfo> staff = m_auth.getCurrentStaff();
        return staff && m_rules.approvesAnything(staff->role);
    } catch (const Failure&) {
        return false;
    }
}

QCoro::Task<ApprovalOutcome> ApprovalService::approve(ApprovalRequest request,
                                                      ApprovalPrompt& prompt) {
    // Copied out first, because request is moved into the prompt below while the callback still
    // needs the action.
    const ApprovalAction action = request.action;
    switch (decide(action)) {
        case ApprovalRules::Decision::allowed:
            co_return ApprovalOutcome{};
        case ApprovalRules::Decision::refused: {
            // decide() gives no reason, so the staff is read again to choose the message: the role
            // when there is one, otherwise that nobody is logged in, also for an unreadable
            // record.
            std::optional<StaffInfo> staff;
            try {
                staff = m_auth.getCurrentStaff();
            } catch (const Failure&) {
                staff.reset();
            }
            co_return ApprovalOutcome{
                ApprovalOutcome::Kind::refused, std::nullopt,
                staff ? kNotForRole.arg(staff->role) : QString::fromUtf8(kNobodyLoggedIn)};
        }
        case ApprovalRules::Decision::needsApproval:
            break;
    }
    // The prompt may call this once per try, so the action is captured by value and each call
    // starts a fresh check().
    ApprovalPrompt::Check check = [this, action](QString staffName, QString password) {
        return this->check(action, std::move(staffName), std::move(password));
    };
    // Named before the await: GCC 12 mishandles temporaries in a co_await.
    QCoro::Task<std::optional<Approver>> asking = prompt.ask(std::move(request), std::move(check));
    std::optional<Approver> approver = co_await std::move(asking);
    if (!approver) {
        co_return ApprovalOutcome{ApprovalOutcome::Kind::cancelled, std::nullopt, QString()};
    }
    co_return ApprovalOutcome{ApprovalOutcome::Kind::approved, std::move(approver), QString()};
}

// The order matters: the pause comes before any password is looked at, and empty input is turned
// away without a request or a counted try. A Failure from any step goes to the prompt as that
// try's refusal.
QCoro::Task<Approver> ApprovalService::check(ApprovalAction action, QString staffName,
                                             QString password) {
    refuseWhileSlowedDown();
    const std::optional<StaffInfo> cashier = m_auth.getCurrentStaff();
    const std::optional<BusinessInfo> business = m_auth.getCurrentBusiness();
    if (!cashier || !business) {
        throw Failure(QString::fromUtf8(kNobodyLoggedIn));
    }
    // Only the name is trimmed; blanks in a password are part of it.
    const QString name = staffName.trimmed();
    if (name.isEmpty() || password.isEmpty()) {
        throw Failure(QString::fromUtf8(kNameAndPassword));
    }
    const Approver approver = co_await identify(business->id, name, password);
    // Compared by staff id after the sign-in, so the cashier is recognised however the name was
    // typed.
    if (approver.id == cashier->id) {
        throw Failure(QString::fromUtf8(kOwnApproval));
    }
    if (!m_rules.mayApprove(action, approver.role)) {
        throw Failure(kNotAnApprover.arg(approver.fullName.isEmpty() ? name : approver.fullName));
    }
    // Cleared only once the rules have accepted the approver, so a correct password from the
    // cashier or from someone who may not approve this action does not end the slow-down.
    m_wrongTries = 0;
    co_return approver;
}

QCoro::Task<Approver> ApprovalService::identify(QString businessId, QString staffName,
                                                QString password) {
    // Found out before the request, because it decides both whether to ask and how long to wait:
    // with a fresh record the request gets the login budget, without one the default limit, as
    // nothing else could answer.
    const bool recordAnswers = m_records.canAnswer(businessId, staffName);
    const std::optional<QString> email = m_auth.businessEmail();
    // The back office decides whenever it can be asked; past the login budget the record
    // answers, as it does for a login.
    if (email && (m_backOffice.isWorthWaitingFor() || !recordAnswers)) {
        std::optional<StaffClient::Login> login;
        const ApiService::TimeLimit limit =
            recordAnswers ? ApiService::TimeLimit(m_loginBudget) : ApiService::TimeLimit();
        try {
            login = co_await m_staffClient.staffLogin(*email, staffName, password, limit);
        } catch (const Failure& failure) {
            // A lost connection falls through to the record below. Any other failure is taken as a
            // refusal: the try is counted and the same Failure goes on to the prompt.
            if (!LostConnection::meansLoginOffline(failure.toString())) {
                // Refused now: this till's record of the name is no good either.
                m_records.forget(businessId, staffName);
                countWrongTry();
                throw;
            }
            qCInfo(authLog).noquote()
                << QStringLiteral("Approval checked on this till: ") + failure.message();
        }
        if (login) {
            co_return co_await acceptOnline(std::move(login->business), std::move(login->staff),
                                            businessId, staffName, password);
        }
    }
    const ApproverRecords::Verdict verdict =
        co_await m_records.judge(businessId, staffName, password);
    // Only a mismatch against a fresh record counts as a wrong try; a missing, stale or unreadable
    // record is refused without raising the count.
    if (verdict.wrongPassword) {
        countWrongTry();
    }
    if (!verdict.approver) {
        throw Failure(verdict.refusal);
    }
    co_return *verdict.approver;
}

// Runs once the back office has accepted the password, so none of the refusals here counts as a
// wrong try.
QCoro::Task<Approver> ApprovalService::acceptOnline(JsonMap business, JsonMap staff,
                                                    QString businessId, QString staffName,
                                                    QString password) {
    const JsonMap& answeredId = MapFields::valueOrNull(business, "id");
    // A valid login is not enough: it must belong to the session's business. An id that is not a
    // string is refused as well.
    if (!answeredId.is_string() ||
        QString::fromStdString(answeredId.get<std::string>()) != businessId) {
        throw Failure(QString::fromUtf8(kOtherBusiness));
    }
    // Dropping the record too keeps a deactivated approver from being accepted later while the
    // back office cannot be asked.
    if (saysInactive(staff)) {
        m_records.forget(businessId, staffName);
        throw Failure(QString::fromUtf8(kDeactivated));
    }
    StaffInfo info;
    try {
        info = StaffInfo::fromMap(staff);
    } catch (const std::logic_error&) {
        throw Failure(QString::fromUtf8(kInvalidStaff));
    }
    Approver approver{info.id, info.fullName, info.role};
    // Done before check() applies the rules for the action, so a valid sign-in renews the record
    // even if this approval is then refused.
    try {
        co_await m_records.keep(businessId, staffName, password, approver);
    } catch (const Failure& failure) {
        // The approval stands; only an offline one later would miss the record.
        qCWarning(authLog).noquote()
            << QStringLiteral("Approver record not kept: ") + failure.message();
    }
    co_return approver;
}

void ApprovalService::refuseWhileSlowedDown() const {
    if (m_wrongTries < kFreeTries) {
        return;
    }
    // Part seconds are dropped, which rounds the remaining time up: 10.9 s after the third wrong
    // try, waited is 10 and the message says 20 s.
    const std::int64_t waited =
        (Clock::now().microsSinceEpoch() - m_lastWrongTry.microsSinceEpoch()) / 1'000'000;
    const std::int64_t pause = pauseSeconds(m_wrongTries);
    if (waited < pause) {
        throw Failure(kSlowedDown.arg(QString::number(pause - waited)));
    }
}

// Count and time change together, because the pause runs from the latest wrong try. Both live in
// memory only, so a new service object starts at zero.
void ApprovalService::countWrongTry() {
    ++m_wrongTries;
    m_lastWrongTry = Clock::now();
}
