#include "CommandLine.h"

#include "version.h"

#include <QCommandLineParser>
#include <QFileInfo>

#include <cstdio>

namespace vemo {

namespace {

// The exit code of a command line the program does not understand, as for most commands.
constexpr int UsageError = 2;

void print(std::FILE* stream, const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fflush(stream);
}

} // namespace

std::optional<int> answerCommandLine(const QStringList& arguments, bool qtOptionsTaken) {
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
        const QString error =
            !parser.errorText().isEmpty()
                ? parser.errorText()
                : QStringLiteral("Unexpected argument '%1'.").arg(parser.positionalArguments()[0]);
        print(stderr,
              QStringLiteral("%1: %2\nTry '%1 --help' for more information.\n").arg(name, error));
        return UsageError;
    }
    if (parser.isSet(help)) {
        print(stdout, QStringLiteral("Usage: %1 [option]\n%2\n\n"
                                     "Options:\n"
                                     "  -h, --help     %3\n"
                                     "  -v, --version  %4\n\n"
                                     "Qt's own options (-platform, -style, ...) work as well.\n"
                                     "Without options the game starts on its menu.\n")
                          .arg(name, parser.applicationDescription(), help.description(),
                               version.description()));
        return 0;
    }
    if (parser.isSet(version)) {
        print(stdout, QStringLiteral("vemo %1.%2.%3\n")
                          .arg(version::major)
                          .arg(version::minor)
                          .arg(version::revision));
        return 0;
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
