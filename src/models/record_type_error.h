#pragma once

#include <stdexcept>
#include <string>

// A map value of the wrong type: a programming error, never a failure shown to the cashier.
class RecordTypeError : public std::logic_error {
public:
    explicit RecordTypeError(const std::string& what) : std::logic_error(what) {}
};
