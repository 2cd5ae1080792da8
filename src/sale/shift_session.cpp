/*
 * Carries the current shift and till between the preferences and a ShiftSession. save() writes the
 * whole set, read() returns it and forget() removes it, so the three must cover the same keys.
 * Values are stored as text, numbers included.
 */
#include "sale/shift_session.h"

#include "models/cash_shift.h"
#include "models/till.h"
#include "platform/preference_keys.h"
#include "platform/preferences_store.h"
#include "utils/number_text.h"

namespace {

std::optional<QString> textOf(const PreferencesStore& preferences, const char* key) {
    return preferences.getString(QString::fromLatin1(key));
}

}  // namespace

ShiftSession ShiftSession::read(const PreferencesStore& preferences) {
    ShiftSession session;
    session.shiftId = textOf(preferences, PreferenceKeys::shiftId);
    session.shiftOpenedAt = textOf(preferences, PreferenceKeys::shiftOpenedAt);
    session.openingFloat =
        parseDecimal(textOf(preferences, PreferenceKeys::shiftFloat).value_or(QString()))
            .value_or(0.0);
    session.tillId = textOf(preferences, PreferenceKeys::tillId);
    session.tillName = textOf(preferences, PreferenceKeys::tillName);
    session.tillNumber = textOf(preferences, PreferenceKeys::tillNumber);
    return session;
}

void ShiftSession::save(PreferencesStore& preferences, const CashShift& shift, const Till& till) {
    preferences.setString(PreferenceKeys::shiftId, shift.id);
    preferences.setString(PreferenceKeys::shiftOpenedAt, shift.openedAt.toIsoText());
    // read() turns this text back into a number with parseDecimal(), so the two formats must stay
    // compatible.
    preferences.setString(PreferenceKeys::shiftFloat, shortestDoubleText(shift.openingFloat));
    preferences.setString(PreferenceKeys::tillId, till.id);
    preferences.setString(PreferenceKeys::tillName, till.name);
    preferences.setString(PreferenceKeys::tillNumber, QString::number(till.tillNumber));
}

// Replaces the id alone; opening time, float and till stay as save() left them.
void ShiftSession::saveShiftId(PreferencesStore& preferences, const QString& shiftId) {
    preferences.setString(PreferenceKeys::shiftId, shiftId);
}

// A key added to save() belongs in this list too, or its value would outlive the logout and show
// up in the next read().
void ShiftSession::forget(PreferencesStore& preferences) {
    for (const char* key :
         {PreferenceKeys::shiftId, PreferenceKeys::shiftOpenedAt, PreferenceKeys::shiftFloat,
          PreferenceKeys::tillId, PreferenceKeys::tillName, PreferenceKeys::tillNumber}) {
        preferences.remove(QString::fromLatin1(key));
    }
}
