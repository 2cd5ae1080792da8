/*
 * Forwards the query and the change signal straight from the status object and keeps no copy of
 * the state, so that object must outlive this one.
 */
#include "services/back_office_reachability.h"

#include "backoffice/back_office_status.h"

BackOfficeReachability::BackOfficeReachability(BackOfficeStatus& status, QObject* parent)
    : QObject(parent), m_status(status) {
    connect(&status, &BackOfficeStatus::reachabilityChanged, this,
            &BackOfficeReachability::reachabilityChanged);
}

bool BackOfficeReachability::isUnreachable() const {
    return m_status.isUnreachable();
}
