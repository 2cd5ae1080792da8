#pragma once

#include <QString>

#include "campaign.h"

// The campaign's table: what was done, what went wrong around the sales, and what the ledger
// found at the back office.
QString campaignReport(const CampaignOptions& options, const CampaignResult& result);
