#pragma once
// The colour markup of log texts ("<color=green>...</color>", a colour name
// or "#RRGGBB"/"#RRGGBBAA"), shown as ANSI colour on a terminal. The texts
// themselves keep their markup: only what a terminal displays changes.

#include <string>
#include <string_view>

namespace platform {

// The text with every colour tag replaced by its ANSI escape sequence; a
// closing tag goes back to the colour around it, and a colour still open at
// the end is reset. An unknown colour or a tag that is not a colour stays as
// written.
std::string RenderLogMarkupAsAnsi(std::string_view text);

}  // namespace platform
