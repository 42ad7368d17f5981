#include "CommandLine.h"

#include "version.h"

#include <QCommandLineParser>
#include <QFileInfo>

#include <algorithm>
#include <iterator>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace vemo {

namespace {

// The exit code of a command line the program does not understand, as for most commands.
constexpr int UsageError = 2;

// The exit code when the answer could not be written (to a full disk, a closed pipe).
constexpr int WriteError = 1;

// Longer arguments are shown cut, to this many characters.
constexpr qsizetype shownLength = 64;

// Qt's options that take a value in the next argument (QGuiApplication's, QApplication's and the
// X11 plugin's); Qt leaves one without its value on the command line.
constexpr const char* qtValueOptions[] = {"display",
                                          "geometry",
                                          "name",
                                          "platform",
                                          "platformpluginpath",
                                          "plugin",
                                          "session",
                                          "platformtheme",
                                          "qwindowgeometry",
                                          "qwindowicon",
                                          "qwindowtitle",
                                          "style",
                                          "stylesheet",
                                          "title"};

// While it lives, a write to a pipe whose reader has gone fails with EPIPE instead of ending the
// program by SIGPIPE; the disposition before it comes back after.
class PipeErrorsReturned {
public:
    PipeErrorsReturned() {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        sigaction(SIGPIPE, &ignore, &previous_);
    }
    ~PipeErrorsReturned() { sigaction(SIGPIPE, &previous_, nullptr); }
    PipeErrorsReturned(const PipeErrorsReturned&) = delete;
    PipeErrorsReturned& operator=(const PipeErrorsReturned&) = delete;

private:
    struct sigaction previous_ {};
};

// False when the text could not be written whole.
bool print(std::FILE* stream, const QString& text) {
    const PipeErrorsReturned pipeErrors;
    const bool written = std::fputs(text.toLocal8Bit().constData(), stream) >= 0;
    return std::fflush(stream) == 0 && written && !std::ferror(stream);
}

} // namespace

QString shownArgument(const QString& argument) {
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

namespace {

// Whether the argument is a Qt option that takes a value ("-display", "--style").
bool isQtValueOption(const QString& argument) {
    return std::any_of(std::begin(qtValueOptions), std::end(qtValueOptions), [&](const char* name) {
        const QLatin1StringView option(name);
        return argument == QLatin1Char('-') + option || argument == QLatin1String("--") + option;
    });
}

// The Qt option that ends the command line without the value it takes, as given; empty when
// there is none. One just after another such option is that option's value.
QString optionWithoutValue(const QStringList& arguments) {
    const qsizetype n = arguments.size();
    if (n < 2 || !isQtValueOption(arguments[n - 1]) || (n > 2 && isQtValueOption(arguments[n - 2])))
        return {};
    return arguments[n - 1];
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
        const QString withoutValue = optionWithoutValue(arguments);
        const QString error =
            !withoutValue.isEmpty() ? QStringLiteral("Option '%1' needs a value.").arg(withoutValue)
            : !unknown.isEmpty()
                ? QStringLiteral("Unknown option '%1'.").arg(shownArgument(unknown[0]))
            : !parser.positionalArguments().isEmpty()
                ? QStringLiteral("Unexpected argument '%1'.")
                      .arg(shownArgument(parser.positionalArguments()[0]))
                : shownArgument(parser.errorText());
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

void keepStandardStreamsTaken() {
    for (int stream = STDIN_FILENO; stream <= STDERR_FILENO; ++stream) {
        if (fcntl(stream, F_GETFD) != -1 || errno != EBADF)
            continue;
        // The lowest free number is this one: those below it are open by now.
        const int opened = open("/dev/null", O_RDONLY);
        if (opened >= 0 && opened != stream) {
            dup2(opened, stream);
            close(opened);
        }
    }
}

QStringList argumentList(int argc, char* argv[]) {
    QStringList list;
    for (int i = 0; i < argc; ++i)
        list.append(QString::fromLocal8Bit(argv[i]));
    return list;
}

} // namespace vemo
