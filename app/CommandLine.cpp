#include "CommandLine.h"

#include "version.h"

#include <QCommandLineParser>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace vemo {

namespace {

// The exit code of a command line the program does not understand, as for most commands.
constexpr int UsageError = 2;

// The exit code when the answer could not be written (to a full disk, a closed pipe).
constexpr int WriteError = 1;

// Longer arguments are shown cut, to this many characters.
constexpr qsizetype shownLength = 64;

// False when the text could not be written whole.
bool print(std::FILE* stream, const QString& text) {
    const bool written = std::fputs(text.toLocal8Bit().constData(), stream) >= 0;
    return std::fflush(stream) == 0 && written && !std::ferror(stream);
}

// An argument as it can be shown on a terminal: control characters written as escapes (\e,
// \x9b), so that none of them reaches the terminal, and a long one cut.
QString shown(const QString& argument) {
    QString text;
    qsizetype characters = 0;
    for (const QChar c : argument) {
        if (characters == shownLength) {
            if (text.back().isHighSurrogate())
                text.chop(1);
            text += QStringLiteral("...");
            break;
        }
        ++characters;
        const char16_t u = c.unicode();
        if (u == u'\\')
            text += QStringLiteral("\\\\");
        else if (u == u'\n')
            text += QStringLiteral("\\n");
        else if (u == u'\t')
            text += QStringLiteral("\\t");
        else if (u == u'\r')
            text += QStringLiteral("\\r");
        else if (u == 0x1b)
            text += QStringLiteral("\\e");
        else if (u < 0x20 || (u >= 0x7f && u < 0xa0))
            text += QStringLiteral("\\x%1").arg(static_cast<int>(u), 2, 16, QLatin1Char('0'));
        else if (c.category() == QChar::Other_Format || c.category() == QChar::Other_Control ||
                 u == 0x2028 || u == 0x2029)
            text += QStringLiteral("\\u%1").arg(static_cast<int>(u), 4, 16, QLatin1Char('0'));
        else
            text += c;
    }
    return text;
}

// An answer on stdout; a message on stderr and an error when it cannot be written.
int answer(const QString& name, const QString& what, const QString& text) {
    if (print(stdout, text))
        return 0;
    const int error = errno;
    print(stderr, QStringLiteral("%1: cannot write the %2: %3\n")
                      .arg(name, what, QString::fromLocal8Bit(std::strerror(error))));
    return WriteError;
}

} // namespace

std::optional<int> answerCommandLine(const QStringList& arguments, bool qtOptionsTaken) {
    // The program's name alone asks for nothing: the game starts.
    if (arguments.size() <= 1)
        return std::nullopt;
    const QString name = QFileInfo(arguments.value(0, QStringLiteral("vemo"))).fileName();
    QCommandLineParser parser;
    // Qt's own options are single-dash words (-platform): parsed as one name, not as letters.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(
        QStringLiteral("Battleships against the computer or for two players."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Print this usage and exit."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Print the version and exit."));
    parser.addOption(help);
    parser.addOption(version);

    const bool understood = parser.parse(arguments) && parser.positionalArguments().isEmpty();
    if (!understood) {
        if (!qtOptionsTaken)
            return std::nullopt;
        // The first thing not understood, shown safely (Qt's own error text echoes it raw).
        const QStringList unknown = parser.unknownOptionNames();
        const QString error = !unknown.isEmpty()
                                  ? QStringLiteral("Unknown option '%1'.").arg(shown(unknown[0]))
                              : !parser.positionalArguments().isEmpty()
                                  ? QStringLiteral("Unexpected argument '%1'.")
                                        .arg(shown(parser.positionalArguments()[0]))
                                  : shown(parser.errorText());
        print(stderr,
              QStringLiteral("%1: %2\nTry '%1 --help' for more information.\n").arg(name, error));
        return UsageError;
    }
    if (parser.isSet(help)) {
        return answer(name, QStringLiteral("usage"),
                      QStringLiteral("Usage: %1 [option]\n%2\n\n"
                                     "Options:\n"
                                     "  -h, --help     %3\n"
                                     "  -v, --version  %4\n\n"
                                     "Qt's own options (-platform, -style, ...) work as well.\n"
                                     "Without options the game starts on its menu.\n")
                          .arg(name, parser.applicationDescription(), help.description(),
                               version.description()));
    }
    if (parser.isSet(version)) {
        return answer(name, QStringLiteral("version"),
                      QStringLiteral("vemo %1.%2.%3\n")
                          .arg(version::major)
                          .arg(version::minor)
                          .arg(version::revision));
    }
    return std::nullopt;
}

QStringList argumentList(int argc, char* argv[]) {
    QStringList list;
    for (int i = 0; i < argc; ++i)
        list.append(QString::fromLocal8Bit(argv[i]));
    return list;
}

} // namespace vemo
