// Writes the web page's shell: the page's source (web/page/) made one file, with the window made
// from the layout of core/windowlayout.h, the texts of core/texts.h, and everything the page's
// script and the program's module agree on (web/pageprotocol.h).
//   pagegen PAGE OUT
// In PAGE, @INCLUDE name@ becomes the file of that name beside it; then @WINDOW@ becomes the
// window's markup, @GRAPH@ the vibration graph's panel, @LAYOUT@ the layout object for the script,
// @STYLE_VARIABLES@ the layout's colours and faces as CSS variables, @CAPTIONS_FACE@ the name of
// the captions' face, and each of the page's text markers its text.

#include "core/graphpicture.h"
#include "core/numbertext.h"
#include "core/stroke.h"
#include "core/texts.h"
#include "core/tools.h"
#include "core/windowlayout.h"
#include "web/pageprotocol.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace
{

std::string escaped(std::string_view text)
{
    std::string result;
    for (const char c : text) {
        switch (c) {
        case '&':
            result += "&amp;";
            break;
        case '<':
            result += "&lt;";
            break;
        case '>':
            result += "&gt;";
            break;
        case '"':
            result += "&quot;";
            break;
        default:
            result += c;
        }
    }
    return result;
}

// A JSON string, which is a CSS string too; the layout's texts hold no control characters.
std::string quoted(std::string_view text)
{
    std::string result = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\')
            result += '\\';
        result += c;
    }
    return result + "\"";
}

const char *kindName(wave::ControlKind kind)
{
    switch (kind) {
    case wave::ControlKind::Box:
        return "Box";
    case wave::ControlKind::Button:
        return "Button";
    case wave::ControlKind::CheckBox:
        return "CheckBox";
    case wave::ControlKind::Label:
        break;
    case wave::ControlKind::DirectionToggle:
        return "DirectionToggle";
    }
    return "Label";
}

const char *shownName(wave::Shown shown)
{
    switch (shown) {
    case wave::Shown::Always:
        break;
    case wave::Shown::Never:
        return "Never";
    case wave::Shown::ParticleView:
        return "ParticleView";
    }
    return "Always";
}

std::string position(const wave::Rect &rect, int fontPixels)
{
    std::ostringstream style;
    style << "left:" << rect.left << "px;top:" << rect.top << "px;width:" << rect.width
          << "px;height:" << rect.height << "px;font-size:" << fontPixels << "px";
    return style.str();
}

// Browsers put back the values of a page's inputs on a reload (Firefox) or on going back to it
// (Chromium), the hidden running flag too, which took the first "开始" for a stop: the inputs
// ask for none of it, so every load starts from the layout.
const std::string kNothingRestored = " autocomplete=\"off\"";

// One control as an element of the page: a box an input, a check box an input in a label, a
// caption naming a box a label of it. The element's id is the control's name.
std::string element(const wave::ControlLayout &entry)
{
    using wave::ControlKind;
    std::string classes;
    std::string tag = "div";
    std::string attributes;
    std::string content = escaped(entry.text);
    switch (entry.kind) {
    case ControlKind::Box:
        tag = "input";
        attributes = kNothingRestored + " type=\"text\" value=\"" + escaped(entry.text) + "\"";
        content.clear();
        break;
    case ControlKind::Button:
        tag = "button";
        break;
    case ControlKind::CheckBox:
        tag = "label";
        classes = "check";
        content = "<input" + kNothingRestored + " type=\"checkbox\">" + content;
        break;
    case ControlKind::Label:
        classes = "label";
        if (*entry.buddy) {
            tag = "label";
            attributes = std::string(" for=\"") + entry.buddy + "\"";
        }
        // The arrow is read out as the description of the direction toggle.
        if (entry.name == std::string(wave::control(wave::Caption::DirectionArrow).name))
            attributes += " aria-hidden=\"true\"";
        break;
    case ControlKind::DirectionToggle:
        classes = "label";
        attributes = " role=\"button\" tabindex=\"0\" aria-describedby=\"direction\"";
        break;
    }
    if (entry.face == wave::TextFace::Credit)
        classes += classes.empty() ? "credit" : " credit";

    std::string html = "  <" + tag + " id=\"" + entry.name + "\"";
    if (!classes.empty())
        html += " class=\"" + classes + "\"";
    html += attributes;
    if (entry.tab == 0)
        html += " autofocus";
    if (*entry.accessibleName)
        html += std::string(" aria-label=\"") + escaped(entry.accessibleName) + "\"";
    if (entry.shown != wave::Shown::Always)
        html += " hidden";
    html += " style=\"" + position(entry.rect, wave::fontPixels(entry.face)) + "\">";
    if (tag != "input")
        html += content + "</" + tag + ">";
    return html + "\n";
}

// The window: the surface and the axes drawn over it, then the controls, the ones that take the
// focus first and in the tab order, as the document's order is the page's tab order.
std::string windowMarkup()
{
    std::vector<const wave::ControlLayout *> controls;
    for (const wave::ControlLayout &entry : wave::kControls)
        controls.push_back(&entry);
    std::stable_sort(controls.begin(), controls.end(),
                     [](const wave::ControlLayout *a, const wave::ControlLayout *b) {
                         const auto place = [](const wave::ControlLayout *c) {
                             return c->tab == wave::kNotInTabOrder ? int(wave::kControls.size())
                                                                   : c->tab;
                         };
                         return place(a) < place(b);
                     });
    std::ostringstream html;
    html << "<div id=\"window\" style=\"width:" << wave::kWindowSize.width
         << "px;height:" << wave::kWindowSize.height << "px\">\n"
         << "  <canvas id=\"surface\" aria-hidden=\"true\"></canvas>\n"
         << "  <canvas id=\"axes\" aria-hidden=\"true\"></canvas>\n";
    for (const wave::ControlLayout *entry : controls)
        html << element(*entry);
    // The signs over the surface, shown and hidden by the core's window port.
    for (const wave::SignItem &sign : wave::kSigns) {
        html << "  <div id=\"" << sign.name
             << "\" class=\"caption sign\" hidden aria-live=\"polite\""
             << " style=\"" << position(sign.place, sign.fontPixels) << "\">" << escaped(sign.text)
             << "</div>\n";
    }
    html << "</div>";
    return html.str();
}

// The vibration graph's panel, under the window while it is shown: its axes, and the curves
// over them.
std::string graphMarkup()
{
    std::ostringstream html;
    html << "<div id=\"graph\" role=\"img\" aria-label=\""
         << escaped(wave::text(wave::TextId::VibrationGraph))
         << "\" hidden style=\"width:" << wave::kGraphSize.width
         << "px;height:" << wave::kGraphSize.height << "px\">\n"
         << "  <canvas id=\"graphaxes\"></canvas>\n"
         << "  <canvas id=\"graphcurves\"></canvas>\n"
         << "</div>";
    return html.str();
}

template <typename Names> std::string nameList(const Names &names)
{
    std::string list = "[";
    for (const char *name : names)
        list += (list.size() > 1 ? ", " : "") + quoted(name);
    return list + "]";
}

// The name the page gives the face it carries, assets/fonts/captions.otf.
constexpr std::string_view kCaptionsFace = "wavedemo captions";

// The layout's colours by the names the page's style sheet and script know them by.
struct NamedColour {
    const char *name;
    wave::ColourValue value;
};
constexpr NamedColour kColours[] = {
    {"window", wave::kWindowColour},
    {"text", wave::kTextColour},
    {"unreadable", wave::kUnreadableTextColour},
    {"box", wave::kBoxColour},
    {"button", wave::kButtonColour},
    {"edge", wave::kControlEdgeColour},
};

std::string cssColour(wave::ColourValue value)
{
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", wave::red(value), wave::green(value),
                  wave::blue(value));
    return text;
}

// A CSS list of faces: `first`, then `families`, then `last`.
template <typename Families>
std::string faceList(std::string_view first, const Families &families, std::string_view last)
{
    std::string list = first.empty() ? "" : quoted(first) + ", ";
    for (const char *family : families)
        list += quoted(family) + ", ";
    return list + std::string(last);
}

// The layout's colours as --window, --text and so on, the captions' faces as --sans (the page's
// own face first), the credit lines' as --serif (the page's own face where no serif is
// installed), and the menu's tick as --tick.
std::string styleVariables()
{
    std::string css;
    for (const NamedColour &colour : kColours)
        css += "  --" + std::string(colour.name) + ": " + cssColour(colour.value) + ";\n";
    css += "  --sans: " + faceList(kCaptionsFace, wave::kSansFamilies, "sans-serif") + ";\n";
    css += "  --serif: " + faceList("", wave::kSerifFamilies, quoted(kCaptionsFace) + ", serif") +
           ";\n";
    return css + "  --tick: " + quoted(wave::text(wave::TextId::Ticked)) + ";";
}

// {"name": value, ...} of a table of named enum values.
template <typename Enum, std::size_t size>
std::string valuesByName(const webpage::Named<Enum> (&names)[size])
{
    std::string object = "{";
    for (const webpage::Named<Enum> &entry : names) {
        object += (object.size() > 1 ? ", " : "") + quoted(entry.name) + ": " +
                  std::to_string(int(entry.value));
    }
    return object + "}";
}

// Each tool as the page's menu and key handler need it: its caption, its key as data and as the
// menu shows it, and whether the menu ticks it while it is on.
std::string toolList()
{
    std::ostringstream json;
    json << "[";
    for (const wave::ToolItem &item : wave::kToolItems) {
        const wave::KeyChord &key = item.key;
        json << (&item == wave::kToolItems ? "" : ",")
             << "\n      {\"caption\": " << quoted(item.caption)
             << ", \"key\": {\"ctrl\": " << std::boolalpha << key.ctrl << ", \"alt\": " << key.alt
             << ", \"shift\": " << key.shift
             << ", \"letter\": " << (key.letter ? quoted(std::string(1, key.letter)) : "null")
             << "}, \"keyText\": " << quoted(wave::keyText(key))
             << ", \"switchesOn\": " << item.switchesOn << "}";
    }
    json << "]";
    return json.str();
}

// A field of an event or a stroke as the script finds it in the module's memory: its place in
// words from the start.
std::string wordField(const char *name, std::size_t offset)
{
    return quoted(name) + ": " + std::to_string(offset / webpage::kWord);
}

std::string lineList(const wave::Line *lines, std::size_t count)
{
    std::ostringstream json;
    json << "[";
    for (std::size_t k = 0; k < count; ++k) {
        const wave::Line &line = lines[k];
        json << (k ? ", " : "") << "[" << line.x1 << ", " << line.y1 << ", " << line.x2 << ", "
             << line.y2 << "]";
    }
    json << "]";
    return json.str();
}

std::string rectList(const wave::Rect &rect)
{
    return "[" + std::to_string(rect.left) + ", " + std::to_string(rect.top) + ", " +
           std::to_string(rect.width) + ", " + std::to_string(rect.height) + "]";
}

std::string captionObject(const wave::GraphCaption &caption)
{
    return "{\"text\": " + quoted(wave::text(caption.text)) +
           ", \"rect\": " + rectList(caption.place) +
           ", \"fontPixels\": " + std::to_string(caption.fontPixels) + "}";
}

// The vibration graph's layout, and how its picture lies in the module's memory.
std::string graphObject()
{
    std::ostringstream json;
    json << "{\"width\": " << wave::kGraphSize.width << ", \"height\": " << wave::kGraphSize.height
         << ", \"axes\": " << lineList(wave::kGraphAxisLines.data(), wave::kGraphAxisLines.size())
         << ",\n      \"captions\": [";
    for (const wave::GraphCaption &caption : wave::kGraphCaptions)
        json << (&caption == wave::kGraphCaptions ? "" : ", ") << captionObject(caption);
    json << "], \"hint\": " << captionObject(wave::kGraphHint) << ",\n      \"tick\": ["
         << wave::kGraphTickLeft << ", " << wave::kGraphTickRight
         << "], \"markFontPixels\": " << wave::kGraphMarkFontPixels
         << ", \"penWidth\": " << wave::kGraphPenWidth
         << ", \"newestDiameter\": " << wave::kGraphNewestDiameter
         << ",\n      \"point\": {\"words\": " << sizeof(wave::GraphPoint) / webpage::kWord << ", "
         << wordField("x", offsetof(wave::GraphPoint, x)) << ", "
         << wordField("y", offsetof(wave::GraphPoint, y))
         << "}, \"curve\": {\"words\": " << sizeof(webpage::GraphCurveHeader) / webpage::kWord
         << ", " << wordField("colour", offsetof(webpage::GraphCurveHeader, colour)) << ", "
         << wordField("pointCount", offsetof(webpage::GraphCurveHeader, pointCount))
         << "}, \"mark\": {\"words\": " << sizeof(webpage::GraphMarkPlace) / webpage::kWord << ", "
         << wordField("y", offsetof(webpage::GraphMarkPlace, y)) << ", "
         << wordField("left", offsetof(webpage::GraphMarkPlace, left)) << ", "
         << wordField("top", offsetof(webpage::GraphMarkPlace, top)) << ", "
         << wordField("width", offsetof(webpage::GraphMarkPlace, width)) << ", "
         << wordField("height", offsetof(webpage::GraphMarkPlace, height)) << "}}";
    return json.str();
}

std::string layoutObject()
{
    std::ostringstream json;
    json << "{\n    \"width\": " << wave::kWindowSize.width
         << ", \"height\": " << wave::kWindowSize.height
         << ",\n    \"boxMaxLength\": " << wave::kBoxMaxLength
         << ", \"unreadableTip\": " << quoted(wave::kUnreadableTip)
         << ",\n    \"boxes\": " << nameList(wave::kBoxNames)
         << ", \"checks\": " << nameList(wave::kCheckNames)
         << ", \"captions\": " << nameList(wave::kCaptionNames)
         << ",\n    \"clickable\": " << nameList(wave::kClickableNames)
         << ",\n    \"colourShifts\": {\"red\": " << wave::kRedShift
         << ", \"green\": " << wave::kGreenShift << ", \"blue\": " << wave::kBlueShift
         << "},\n    \"markColours\": [";
    for (const wave::ColourValue colour : wave::kMarkColours)
        json << (colour == wave::kMarkColours[0] ? "" : ", ") << colour;
    json << "], \"markPenWidth\": " << wave::kMarkPenWidth
         << ", \"labelFontPixels\": " << wave::kLabelFontPixels << ",\n    \"colours\": {";
    for (const NamedColour &colour : kColours) {
        json << (&colour == kColours ? "" : ", ") << quoted(colour.name) << ": "
             << quoted(cssColour(colour.value));
    }
    json << "},\n    \"captionsFace\": " << quoted(kCaptionsFace)
         << ",\n    \"events\": " << valuesByName(webpage::kEventKindNames)
         << ",\n    \"event\": {\"words\": " << sizeof(webpage::Event) / webpage::kWord << ", "
         << wordField("kind", offsetof(webpage::Event, kind)) << ", "
         << wordField("which", offsetof(webpage::Event, which)) << ", "
         << wordField("key", offsetof(webpage::Event, key)) << ", "
         << wordField("repeat", offsetof(webpage::Event, repeat))
         << "},\n    \"stroke\": {\"words\": " << sizeof(wave::Stroke) / webpage::kWord << ", "
         << wordField("x", offsetof(wave::Stroke, x)) << ", "
         << wordField("y1", offsetof(wave::Stroke, y1)) << ", "
         << wordField("y2", offsetof(wave::Stroke, y2)) << ", "
         << wordField("colour", offsetof(wave::Stroke, colour))
         << "},\n    \"buttonKeys\": " << valuesByName(webpage::kButtonKeyNames)
         << ", \"clickSteps\": " << webpage::kClickSteps << ",\n    \"tools\": " << toolList()
         << ",\n    \"axes\": " << lineList(wave::kAxisLines.data(), wave::kAxisLines.size())
         << ",\n    \"graph\": " << graphObject() << ",\n    \"controls\": [";
    for (const wave::ControlLayout &entry : wave::kControls) {
        json << (&entry == wave::kControls.data() ? "" : ",") << "\n      {\"kind\": \""
             << kindName(entry.kind) << "\", \"name\": " << quoted(entry.name) << ", \"rect\": ["
             << entry.rect.left << ", " << entry.rect.top << ", " << entry.rect.width << ", "
             << entry.rect.height << "], \"text\": " << quoted(entry.text)
             << ", \"fontPixels\": " << wave::fontPixels(entry.face) << ", \"shown\": \""
             << shownName(entry.shown) << "\", \"tab\": " << entry.tab
             << ", \"accessibleName\": " << quoted(entry.accessibleName)
             << ", \"buddy\": " << quoted(entry.buddy) << "}";
    }
    json << "]\n  }";
    return json.str();
}

void replace(std::string &text, const std::string &marker, const std::string &with)
{
    const std::size_t at = text.find(marker);
    if (at == std::string::npos)
        throw std::runtime_error("the page has no " + marker);
    text.replace(at, marker.size(), with);
}

std::string fileText(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in)
        throw std::runtime_error("cannot read " + path);
    return text;
}

// Each @INCLUDE name@ of `page` replaced by the file of that name in `folder`.
void includeFiles(std::string &page, const std::string &folder)
{
    const std::string marker = "@INCLUDE ";
    for (std::size_t at = page.find(marker); at != std::string::npos; at = page.find(marker, at)) {
        const std::size_t end = page.find('@', at + marker.size());
        if (end == std::string::npos)
            throw std::runtime_error("an unfinished " + marker);
        const std::string name = page.substr(at + marker.size(), end - at - marker.size());
        const std::string included = fileText(folder + name);
        page.replace(at, end + 1 - at, included);
        at += included.size();
    }
}

// The page's texts, by their markers.
const std::pair<const char *, wave::TextId> kPageTexts[] = {
    {"@TITLE@", wave::TextId::WindowTitle},
    {"@NEEDS_JAVASCRIPT@", wave::TextId::NeedsJavaScript},
    {"@NEEDS_WEBASSEMBLY@", wave::TextId::NeedsWebAssembly},
    {"@TURN_THE_PHONE@", wave::TextId::TurnThePhone},
    {"@PROGRAM_ENDED@", wave::TextId::ProgramEnded},
};

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::cerr << "usage: pagegen PAGE OUT\n";
        return 2;
    }
    const std::string source = argv[1];
    std::string page;
    try {
        page = fileText(source);
        includeFiles(page, source.substr(0, source.find_last_of('/') + 1));
        replace(page, "@WINDOW@", windowMarkup());
        replace(page, "@GRAPH@", graphMarkup());
        replace(page, "@LAYOUT@", layoutObject());
        replace(page, "@STYLE_VARIABLES@", styleVariables());
        replace(page, "@CAPTIONS_FACE@", quoted(kCaptionsFace));
        for (const auto &[marker, id] : kPageTexts)
            replace(page, marker, escaped(wave::text(id)));
    } catch (const std::exception &error) {
        std::cerr << "pagegen: " << error.what() << "\n";
        return 1;
    }
    std::ofstream out(argv[2], std::ios::binary);
    out << page;
    return out ? 0 : 1;
}
