#pragma once

#include <QString>

class PreferencesStore;

// FreshMart's session as taking up a shift leaves it in the preferences: Chidi Eze, a cashier,
// signed in (a manager's approval is checked under the business's e-mail),
// at "Till 1" on the open shift "shift_open_1" with a float of 5000. `staffExtra` adds members
// to the stored staff record (",\"shift_enabled\":true" and so on).
void signInAtTill(PreferencesStore& preferences, const QString& staffExtra = QString());
