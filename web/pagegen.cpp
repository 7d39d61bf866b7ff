// Writes the web page's shell with the window made from the layout of core/windowlayout.h: the
// controls as HTML, so the window shows before the WebAssembly has loaded, and the layout as a
// JavaScript object for the page's script and its tests, together with how a colour is packed.
//   pagegen SHELL OUT
// In SHELL, @WINDOW@ becomes the window's markup and @LAYOUT@ the layout object.

#include "core/numbertext.h"
#include "core/stroke.h"
#include "core/windowlayout.h"

#include <algorithm>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

std::string escaped(const std::string &text)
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

// A JSON string; the layout's texts hold no control characters.
std::string quoted(const std::string &text)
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
        const wave::SignPlace &place = sign.place;
        html << "  <div id=\"" << sign.name
             << "\" class=\"caption sign\" hidden aria-live=\"polite\""
             << " style=\""
             << position({place.left, place.top, place.width, place.height}, place.fontPixels)
             << "\">" << escaped(std::string(sign.text)) << "</div>\n";
    }
    html << "</div>";
    return html.str();
}

template <typename Names> std::string nameList(const Names &names)
{
    std::string list = "[";
    for (const char *name : names)
        list += (list.size() > 1 ? ", " : "") + quoted(name);
    return list + "]";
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
         << "},\n    \"axes\": [";
    for (const wave::Line &line : wave::kAxisLines) {
        json << (&line == wave::kAxisLines.data() ? "" : ", ") << "[" << line.x1 << ", " << line.y1
             << ", " << line.x2 << ", " << line.y2 << "]";
    }
    json << "],\n    \"controls\": [";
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
        throw std::runtime_error("the shell has no " + marker);
    text.replace(at, marker.size(), with);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::cerr << "usage: pagegen SHELL OUT\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    std::string page((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in) {
        std::cerr << "pagegen: cannot read " << argv[1] << "\n";
        return 1;
    }
    try {
        replace(page, "@WINDOW@", windowMarkup());
        replace(page, "@LAYOUT@", layoutObject());
    } catch (const std::exception &error) {
        std::cerr << "pagegen: " << error.what() << "\n";
        return 1;
    }
    std::ofstream out(argv[2], std::ios::binary);
    out << page;
    return out ? 0 : 1;
}
