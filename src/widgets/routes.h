#pragma once

#include <QString>

// A named page of the cashier window. Only the names below exist, so that a typo in a
// navigation does not compile.
class Route {
public:
    constexpr explicit Route(const char* name) : m_name(name) {}

    QString name() const { return QString::fromLatin1(m_name); }

private:
    const char* m_name;
};

namespace Routes {

inline constexpr Route login{"/login"};
inline constexpr Route till{"/till"};
inline constexpr Route pos{"/pos"};

}  // namespace Routes
