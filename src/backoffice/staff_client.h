#pragma once

#include <QCoroTask>
#include <QString>
#include <optional>

#include "backoffice/api_service.h"
#include "utils/json_map.h"

// The staff and login endpoints: "/auth/staff-login", "/settings/profile" and "/staff". Reads
// their answers and hands back what the terminal keeps of them.
class StaffClient {
public:
    // An accepted login: the business and staff objects of the answer, exactly as received,
    // which are the records the session stores.
    struct Login {
        JsonMap business;
        JsonMap staff;
        // The business's "id" as text, for the requests that name the business.
        QString businessId;
    };

    // The business's contact details; "" for each one the profile lacks.
    struct Profile {
        QString businessAddress;
        QString phoneNumber;
        QString contactPerson;

        // The business record with these details written over its own.
        JsonMap over(JsonMap business) const;
    };

    // One staff member as the staff list shows them.
    struct StaffMember {
        // Nothing when the list gives no text.
        std::optional<QString> fullName;
        std::optional<QString> role;
        // False when the list says "is_active" false or 0.
        bool active = true;
    };

    explicit StaffClient(ApiService& api);

    // Throws Failure: the back office's refusal ("Login failed" when it gives no reason), the
    // invalid-answer text for an answer without its business and staff objects, or the
    // client's own failure. The time limit ends the request early; none is the request limit.
    QCoro::Task<Login> staffLogin(QString businessEmail, QString staffName, QString password,
                                  ApiService::TimeLimit timeLimit = {});
    // Nothing when the back office refuses or sends no profile; throws Failure when it cannot
    // be asked.
    QCoro::Task<std::optional<Profile>> profile(QString businessId);
    // The first entry of the business's staff list with that id; nothing when the list has
    // none or the back office refuses. Throws Failure when it cannot be asked.
    QCoro::Task<std::optional<StaffMember>> staffMember(QString businessId, QString staffId);

private:
    ApiService& m_api;
};
