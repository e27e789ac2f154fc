#pragma once
// Display HTML next to the Markdown texts of challenges and vouchers.

#include "json.h"

#include <string>
#include <string_view>

namespace ghp {

/// Adds an HTML twin ("…Html") next to every Markdown member, at any depth.
void html_ergaenzen(Json& wert);

/// The display HTML of a Markdown text; never fails.
std::string markdown_html(std::string_view markdown);

} // namespace ghp
