#pragma once
// The window program's --help and --version. They are answered before any
// window-system connection is made, so they work without a display (for a
// terminal over ssh, and for the manual page made from --help at build time).

#include <optional>

namespace quillet {

// When argv asks for help or the version, prints it to standard output and
// returns the exit status; otherwise returns nothing and the program starts.
std::optional<int> answerInfoOptions(int argc, char** argv);

}  // namespace quillet
