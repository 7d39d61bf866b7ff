/*
 * Turns the process's arguments into a CommandLine and shows the answer to those that call for no
 * window. parseCommandLine reads the arguments from left to right and stops at the first mistake,
 * which it returns as a finished sentence through refused. Help and version are only noted on the
 * way and settled after the loop, so a mistake anywhere outranks them.
 */
#include "commandline.h"

#include "core/numbertext.h"
#include "core/projector.h"
#include "core/texts.h"
#include "widetext.h"

#include <windows.h>

#include <shellapi.h>

#include <vector>

namespace
{

// A text of the core with its "%1" filled in.
std::string filled(wave::TextId id, const std::string &value)
{
    // Only the first "%1" is replaced and the inserted value is not searched again, so an argument
    // containing "%1" appears as typed.
    std::string text(wave::text(id));
    const std::size_t at = text.find("%1");
    return at == std::string::npos ? text : text.replace(at, 2, value);
}

std::vector<std::string> arguments()
{
    int count = 0;
    LPWSTR *wide = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> result;
    // Starts at 1 because the first entry is the program's own name.
    for (int k = 1; k < count; ++k)
        result.push_back(utf8Text(wide[k]));
    LocalFree(wide);
    return result;
}

CommandLine refused(std::string mistake)
{
    CommandLine result;
    result.action = CommandLine::Action::Refuse;
    result.mistake = std::move(mistake);
    return result;
}

} // namespace

CommandLine parseCommandLine()
{
    using wave::TextId;
    const std::vector<std::string> given = arguments();
    CommandLine result;
    bool help = false;
    bool version = false;
    for (std::size_t k = 0; k < given.size(); ++k) {
        const std::string &argument = given[k];
        // A lone "-" is too short for an option and is refused like any other stray word.
        if (argument.size() < 2 || argument[0] != '-')
            return refused(filled(TextId::ExtraArgument, argument));
        const std::size_t equals = argument.find('=');
        // Without an "=", equals is npos and the whole argument is taken. "--scale=1.5" gives the
        // option "--scale", the name "scale" and later the value "1.5"; the option keeps its
        // dashes for the messages.
        const std::string option = argument.substr(0, equals);
        const std::string name = option.substr(option.compare(0, 2, "--") == 0 ? 2 : 1);
        if (name == "h" || name == "help" || name == "v" || name == "version") {
            if (equals != std::string::npos)
                return refused(filled(TextId::OptionTakesNoValue, option));
            (name[0] == 'h' ? help : version) = true;
        } else if (name == "scale") {
            if (equals == std::string::npos && k + 1 == given.size())
                return refused(filled(TextId::OptionLacksValue, option));
            // The next argument is consumed as the value even if it begins with a dash: "--scale
            // -2" reads "-2". A repeated --scale replaces the earlier factor.
            const std::string value =
                equals == std::string::npos ? given[++k] : argument.substr(equals + 1);
            result.scale = wave::numberOf(value);
            if (wave::isUnreadable(value) || !wave::isValidProjectorFactor(result.scale))
                return refused(filled(TextId::BadScale, value));
        } else {
            return refused(filled(TextId::UnknownOption, option));
        }
    }
    // Help wins when both were asked for.
    if (help)
        result.action = CommandLine::Action::ShowHelp;
    else if (version)
        result.action = CommandLine::Action::ShowVersion;
    return result;
}

int answerWithoutWindow(const CommandLine &commandLine)
{
    using wave::TextId;
    const std::wstring title = wideText(wave::text(TextId::WindowTitle));
    if (commandLine.action == CommandLine::Action::Refuse) {
        MessageBoxW(nullptr, wideText(filled(TextId::UsageMistake, commandLine.mistake)).c_str(),
                    title.c_str(), MB_OK | MB_ICONWARNING);
        return 2;
    }
    // Whatever is neither a refusal nor a request for help gets the version, so Run must be dealt
    // with before calling this.
    const std::string answer = commandLine.action == CommandLine::Action::ShowHelp
                                   ? std::string(wave::text(TextId::Help))
                                   : "wavedemo " WAVEDEMO_VERSION "\n";
    MessageBoxW(nullptr, wideText(answer).c_str(), title.c_str(), MB_OK | MB_ICONINFORMATION);
    return 0;
}
