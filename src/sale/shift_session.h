#pragma once

#include <QString>
#include <optional>

class PreferencesStore;
struct CashShift;
struct Till;

// The till and the cash shift this terminal sells at, as the preferences keep them between
// starts. Every read and write of their keys goes through here.
struct ShiftSession {
    std::optional<QString> shiftId;
    std::optional<QString> shiftOpenedAt;
    // The opening float; 0 when the key is missing or not a number.
    double openingFloat = 0.0;
    std::optional<QString> tillId;
    std::optional<QString> tillName;
    std::optional<QString> tillNumber;

    static ShiftSession read(const PreferencesStore& preferences);
    // A shift taken up at a till: opened or continued.
    static void save(PreferencesStore& preferences, const CashShift& shift, const Till& till);
    // The shift the queued sales move onto when an offline shift is registered at the back office.
    static void saveShiftId(PreferencesStore& preferences, const QString& shiftId);
    // Forgets shift and till, in the order a logout removes them.
    static void forget(PreferencesStore& preferences);
};
