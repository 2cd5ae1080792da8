#pragma once

// Every key of the preferences store.
namespace PreferenceKeys {

inline constexpr const char* business = "dorix_business";
inline constexpr const char* staff = "dorix_staff";
inline constexpr const char* lastActivity = "dorix_last_activity";
inline constexpr const char* offlineSessionActive = "dorix_offline_session_active";
inline constexpr const char* cachedCredentials = "dorix_cached_credentials";
inline constexpr const char* shiftId = "dorix_shift_id";
inline constexpr const char* shiftOpenedAt = "dorix_shift_opened_at";
inline constexpr const char* shiftFloat = "dorix_shift_float";
inline constexpr const char* tillId = "dorix_till_id";
inline constexpr const char* tillName = "dorix_till_name";
inline constexpr const char* tillNumber = "dorix_till_number";
inline constexpr const char* dualScreen = "dorix_dual_screen";
inline constexpr const char* autoPrint = "dorix_auto_print";
// The language chosen in Settings, for the next start: "en", a catalogue language or "system".
inline constexpr const char* language = "dorix_language";
// The approvers of this till, for approvals while the back office cannot be asked: a JSON list
// of records, each with a password verifier, never a password.
inline constexpr const char* approvers = "dorix_approvers";

}  // namespace PreferenceKeys
