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

// An argument, or a value from the environment, as it can be shown on a terminal: control
// characters written as escapes (\e, \x9b), so that none of them reaches the terminal, and a long
// one cut.
QString shownArgument(const QString& argument);

// Gives each of the standard streams (0-2) that is closed /dev/null in its place, opened for
// reading only, so that the first file or socket the program opens (the display's connection)
// cannot take its number and receive the program's messages; writing to it still fails, as to the
// closed stream. To run first, before anything opens a file.
void keepStandardStreamsTaken();

} // namespace vemo
