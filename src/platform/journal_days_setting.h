#pragma once

#include <QString>
#include <chrono>

#include "utils/json_map.h"

// The config file's "journalDays": how many days the electronic journal keeps its entries,
// a whole number of at least 1 (90 when absent). Throws Failure naming the file otherwise.
std::chrono::days parseJournalDaysSetting(const JsonMap& value, const QString& path);
