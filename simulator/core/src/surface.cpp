// Colours of the surface and the conversion error text.
#include "simcore/platform.h"
#include "simcore/surface.h"

namespace simcore {

Rgb DefaultRgb(Colour colour) {
  switch (colour) {
    case Colour::clBlack: return {0, 0, 0};
    case Colour::clBtnFace: return {240, 240, 240};
    case Colour::clRed: return {255, 0, 0};
    case Colour::clYellow: return {255, 255, 0};
    case Colour::clBlue: return {0, 0, 255};
  }
  return {0, 0, 0};
}

const char* ColourName(Colour colour) {
  switch (colour) {
    case Colour::clBlack: return "clBlack";
    case Colour::clBtnFace: return "clBtnFace";
    case Colour::clRed: return "clRed";
    case Colour::clYellow: return "clYellow";
    case Colour::clBlue: return "clBlue";
  }
  return "?";
}

std::string ConversionErrorMessage(const std::string& text) {
  return "\"" + text + "\" — не число";
}

}  // namespace simcore
