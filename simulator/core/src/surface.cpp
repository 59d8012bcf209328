// Colours of the surface and the conversion error text.
#include "simcore/surface.h"
#include "simcore/platform.h"

namespace simcore {

// The switch has no default, so a compiler can warn when a new colour is not handled here; a value
// outside the enumeration falls through to black.
Rgb DefaultRgb(Colour colour) {
    switch (colour) {
        case Colour::Black: return {0, 0, 0};
        case Colour::ButtonFace: return {240, 240, 240};
        case Colour::Red: return {255, 0, 0};
        case Colour::Yellow: return {255, 255, 0};
        case Colour::Blue: return {0, 0, 255};
    }
    return {0, 0, 0};
}

// Needs a case for each new colour, as DefaultRgb does; otherwise the name comes out as "?".
const char* ColourName(Colour colour) {
    switch (colour) {
        case Colour::Black: return "clBlack";
        case Colour::ButtonFace: return "clBtnFace";
        case Colour::Red: return "clRed";
        case Colour::Yellow: return "clYellow";
        case Colour::Blue: return "clBlue";
    }
    return "?";
}

// The text is quoted unchanged, so an empty input still shows as a pair of quotes.
std::string ConversionErrorMessage(const std::string& text) {
    return "\"" + text + "\" — не число";
}

}  // namespace simcore
