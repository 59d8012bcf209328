#pragma once
// What the window tells a screen reader and a newcomer: the accessible name and
// description of its controls («Ra, Ом», «Uч, В»), a description of the picture with
// the network shown and the mode of the run, the keys, the help (F1) and the About
// text. Every shell (the Qt window, the browser page) shows the same texts.
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace simcore {

class WindowModel;
struct Control;

// The accessible name and description of a control of the window.
struct AccessibleText {
    const char* control;
    const char* name;
    const char* description;
};

// Every input, result box, list and button of the window, and the picture.
std::span<const AccessibleText> AccessibleTexts();
// The row of that control, or nullptr.
const AccessibleText* AccessibleTextOf(std::string_view control);

// The picture in words: the network drawn (from the title), the mode of the run and
// the insulation monitor's alarm where they are shown.
std::string PictureDescription(const WindowModel& form);

// A key of the window and what it does, as the context menu and the help name them.
struct Shortcut {
    const char* keys;    // "Ctrl+S", in the toolkit's portable notation
    const char* action;  // "Сохранить рисунок…"
};
// The window's own keys (every one is in the picture's context menu too).
std::span<const Shortcut> WindowShortcuts();
// The keys of the controls and the journal, which the toolkit gives them.
std::span<const Shortcut> ControlKeys();

// A section of the help: its heading and its paragraphs.
struct HelpSection {
    std::string heading;
    std::vector<std::string> paragraphs;
};
// The help in Russian: working with the window, each network type and what its
// experiments show, the colours, the keys.
std::vector<HelpSection> Help();

// The About text: the program, its version, the licence's name and its text (when
// the shell has it).
extern const char* const kProgramTitle;
extern const char* const kLicenceName;  // "MIT (Expat)"
std::string AboutText(std::string_view version, std::string_view licenceText);

}  // namespace simcore
