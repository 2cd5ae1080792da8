#pragma once

#include <QByteArray>
#include <cstdint>

// The driven terminal's announcements on standard output. The step between a failed checkout
// and the queue lies inside the sale core, which says so on the console only: the watch reads
// the terminal's own console lines and announces that step for the sale being paid.
namespace StepWatch {

// Installs the console handler; every line still goes to standard error.
void install();
// The sale being paid, named in a "queueing" announcement.
void setSale(std::int64_t number);
// Writes one line to standard output at once, unbuffered.
void announce(const QByteArray& line);

}  // namespace StepWatch
