#pragma once

#include <string>

namespace sandbox {

// Salted Argon2id verifier strings (libsodium); the parameters travel inside the string.
std::string hashPassword(const std::string& password);
bool verifyPassword(const std::string& storedHash, const std::string& password);

}  // namespace sandbox
