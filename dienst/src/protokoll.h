#pragma once
// The service's log: every line to standard error and, when open, to the log file.

#include <string>
#include <string_view>

namespace ghp {

/// Opens the process's log file once at start-up; a file above 300 KiB is emptied first.
/// When it cannot be opened, lines go to standard error only.
void protokoll_oeffnen(const std::string& pfad);

/// Writes one whole line; safe from any thread, never fails visibly.
void protokollieren(std::string_view nachricht);

} // namespace ghp
