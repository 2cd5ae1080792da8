#pragma once

#include <httplib.h>

namespace sandbox {

// The descriptor of the connection that carried the request, or -1. httplib does not hand its
// socket to handlers; it is found among the process's open descriptors by its two port numbers.
int connectionSocket(const httplib::Request& req);

}  // namespace sandbox
