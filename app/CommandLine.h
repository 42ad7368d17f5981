#pragma once

#include <QStringList>

#include <optional>

namespace vemo {

// The program's own options: --help and --version. It takes no arguments.
// Answers the command line (the program's name first) on stdout, or an error on stderr, and
// returns the exit code when the command line ends the program; std::nullopt when the game is
// to start. Until Qt has taken its own options (-platform, -style, ...) out of the command line,
// anything unknown may be one of them: qtOptionsTaken false leaves it for a second look.
std::optional<int> answerCommandLine(const QStringList& arguments, bool qtOptionsTaken);

// argv as a list, before any Qt application object exists.
QStringList argumentList(int argc, char* argv[]);

} // namespace vemo
