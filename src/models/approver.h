#pragma once

#include <QString>

// The staff member who allowed an action, as the back office or this till's record of them
// knows them.
struct Approver {
    QString id;
    QString fullName;
    QString role;

    bool operator==(const Approver&) const = default;
};
