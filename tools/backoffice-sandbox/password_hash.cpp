#include "password_hash.h"

#include <stdexcept>

#include <sodium.h>

namespace sandbox {

namespace {

// Lighter than libsodium's interactive preset: the sandbox is seeded afresh by every test
// run, and 16 MiB of Argon2id is still far beyond anything a plain digest offers.
constexpr std::size_t kMemLimit = 16U * 1024U * 1024U;

void ensureSodium() {
    if (sodium_init() < 0) {
        throw std::runtime_error("libsodium failed to initialise");
    }
}

}  // namespace

std::string hashPassword(const std::string& password) {
    ensureSodium();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          kMemLimit) != 0) {
        throw std::runtime_error("password hashing ran out of memory");
    }
    return std::string(out);
}

bool verifyPassword(const std::string& storedHash, const std::string& password) {
    ensureSodium();
    return crypto_pwhash_str_verify(storedHash.c_str(), password.data(), password.size()) == 0;
}

}  // namespace sandbox
