/*
 * Turns the argument list into a CommandLine and answers, on the standard streams, those that open
 * no window. Parsing registers the program's own options beside Qt's, then settles on one action,
 * the first that applies: a parse mistake, a stray argument, help, version, a bad scale, else Run.
 * displayMissing works on the platform that parsing stored, so it has to come after it. Nothing is
 * kept between calls; the CommandLine carries all that the later steps need.
 */
#include "commandline.h"

#include "core/projector.h"
#include "core/texts.h"

#include <QCommandLineParser>

#include <algorithm>
#include <cstdio>

namespace
{

QString shownText(wave::TextId id)
{
    const std::string_view text = wave::text(id);
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// QGuiApplication's and QApplication's own options, those of X11 among them, with and without
// a value. QApplication takes them out of the arguments as it starts.
const char *const kQtOptionsWithValue[] = {
    "platform",        "platformpluginpath",
    "platformtheme",   "plugin",
    "qwindowgeometry", "qwindowicon",
    "qwindowtitle",    "session",
    "display",         "geometry",
    "title",           "name",
    "visual",          "style",
    "stylesheet",
};
const char *const kQtFlags[] = {"reverse", "widgetcount", "nograb", "dograb"};

void print(std::FILE *stream, const QString &text)
{
    // The temporary byte array lives until the call ends, so the pointer stays valid throughout.
    std::fputs(text.toUtf8().constData(), stream);
}

// The parser reports unknown names without their dashes, so they are put back by length: "x"
// becomes "-x", "foo" becomes "--foo", even if typed as "-foo".
QString dashed(const QString &name)
{
    return (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
}

// Meant for after a failed parse only: the last return assumes a missing value once the other
// causes are ruled out.
QString mistakeIn(const QCommandLineParser &parser, const QStringList &arguments,
                  const QStringList &flags)
{
    QStringList unknown = parser.unknownOptionNames();
    if (!unknown.isEmpty()) {
        std::transform(unknown.begin(), unknown.end(), unknown.begin(), dashed);
        return shownText(wave::TextId::UnknownOption)
            .arg(unknown.join(shownText(wave::TextId::ListSeparator)));
    }
    // Otherwise a value is missing after the last option, or one was given to an option that
    // takes none.
    for (const QString &argument : arguments) {
        if (!argument.startsWith(QLatin1Char('-')) || !argument.contains(QLatin1Char('=')))
            continue;
        const QString option = argument.section(QLatin1Char('='), 0, 0);
        // Strips one or two dashes to match the bare names: "--help=1" gives the option "--help"
        // and the name "help", which is a flag, while "--scale=2" is passed over.
        if (flags.contains(option.mid(option.startsWith(QLatin1String("--")) ? 2 : 1)))
            return shownText(wave::TextId::OptionTakesNoValue).arg(option);
    }
    return shownText(wave::TextId::OptionLacksValue).arg(arguments.last());
}

} // namespace

CommandLine parseCommandLine(const QStringList &arguments)
{
    QCommandLineParser parser;
    // "-platform" is one option, as Qt reads it, not the letters p, l, a, ...
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
    const QCommandLineOption scale(QStringLiteral("scale"), QString(),
                                   shownText(wave::TextId::ScaleValueName));
    parser.addOptions({help, version, scale});
    // Registered with a value so that "-style fusion" is taken as a pair; otherwise "fusion" would
    // be left as a positional argument and refused.
    for (const char *name : kQtOptionsWithValue)
        parser.addOption({QLatin1String(name), QString(), QStringLiteral("value")});
    QStringList flags = help.names() + version.names();
    for (const char *name : kQtFlags) {
        parser.addOption(QCommandLineOption(QLatin1String(name)));
        flags << QLatin1String(name);
    }

    CommandLine result;
    if (!parser.parse(arguments)) {
        result.action = CommandLine::Action::Refuse;
        result.mistake = mistakeIn(parser, arguments, flags);
        return result;
    }
    if (!parser.positionalArguments().isEmpty()) {
        result.action = CommandLine::Action::Refuse;
        result.mistake = shownText(wave::TextId::ExtraArgument)
                             .arg(parser.positionalArguments().join(QLatin1Char(' ')));
        return result;
    }
    // Stored before the help and version returns, but a refusal above leaves it empty.
    result.platform = parser.value(QStringLiteral("platform"));
    if (parser.isSet(help)) {
        result.action = CommandLine::Action::ShowHelp;
        return result;
    }
    // Help is tested first, so "--version --help" shows the help, and either one wins over a bad
    // scale.
    if (parser.isSet(version)) {
        result.action = CommandLine::Action::ShowVersion;
        return result;
    }
    if (parser.isSet(scale)) {
        bool isNumber = false;
        result.scale = parser.value(scale).toDouble(&isNumber);
        // A refused value stays in result.scale, so the action must be looked at before the scale
        // is used.
        if (!isNumber || !wave::isValidProjectorFactor(result.scale)) {
            result.action = CommandLine::Action::Refuse;
            result.mistake = shownText(wave::TextId::BadScale).arg(parser.value(scale));
        }
    }
    return result;
}

bool displayMissing(const CommandLine &commandLine, const QProcessEnvironment &environment)
{
    const QString platform = commandLine.platform.isEmpty()
                                 ? environment.value(QStringLiteral("QT_QPA_PLATFORM"))
                                 : commandLine.platform;
    // Qt tries the platforms of a list such as "wayland;xcb" in turn, each perhaps with
    // ":options".
    const QStringList tried =
        platform.isEmpty() ? QStringList{QStringLiteral("xcb")} : platform.split(QLatin1Char(';'));
    // One platform that needs no display is enough: "xcb;offscreen" gives false, "wayland;xcb"
    // gives true. The prefix test also takes in names such as "wayland-egl".
    const bool allNeedADisplay = std::all_of(tried.begin(), tried.end(), [](const QString &name) {
        const QString plugin = name.section(QLatin1Char(':'), 0, 0);
        return plugin == QLatin1String("xcb") || plugin.startsWith(QLatin1String("wayland"));
    });
    // A variable set to an empty string counts the same as one that is unset.
    return allNeedADisplay && environment.value(QStringLiteral("DISPLAY")).isEmpty() &&
           environment.value(QStringLiteral("WAYLAND_DISPLAY")).isEmpty();
}

int answerWithoutWindow(const CommandLine &commandLine)
{
    // parseCommandLine never sets this action; it is for the caller to set.
    if (commandLine.action == CommandLine::Action::RefuseWithoutDisplay) {
        print(stderr, shownText(wave::TextId::NeedsDisplay));
        return 1;
    }
    if (commandLine.action == CommandLine::Action::Refuse) {
        print(stderr, shownText(wave::TextId::UsageMistake).arg(commandLine.mistake));
        return 2;
    }
    // Whatever is not ShowHelp prints the version here, Run included, so Run must not be passed
    // in.
    print(stdout, commandLine.action == CommandLine::Action::ShowHelp
                      ? shownText(wave::TextId::Help) + shownText(wave::TextId::HelpQtOptions)
                      : QStringLiteral("wavedemo " WAVEDEMO_VERSION "\n"));
    return 0;
}
