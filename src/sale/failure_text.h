#pragma once

#include <QString>
#include <exception>

// A failure as the sale screen shows it: "Exception: " + the message of a reported failure,
// the bare description of any other error.
QString failureText(const std::exception_ptr& error);
