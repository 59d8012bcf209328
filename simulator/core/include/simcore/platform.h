#pragma once
// What the experiment runs need from the system besides the window model and the
// drawing surface: event pumping, blocking pauses, the beep, the number conversions
// and the conversion error message.
#include <optional>
#include <stdexcept>
#include <string>

namespace simcore {

// Thrown by Pump or Pause when the window is being closed in the middle of a run:
// the run stops where it is. The generic entries of WindowModel swallow it.
struct RunAborted {};

class RunPlatform {
public:
    virtual ~RunPlatform() = default;

    // Handle every queued window event (paints, clicks) and return. A paint served
    // here runs WindowModel::FormCreate; a click runs its handler.
    virtual void Pump() = 0;

    // Block for the given number of milliseconds without handling events.
    virtual void Pause(int milliseconds) = 0;

    // The system's default sound.
    virtual void Beep() = 0;

    // Decimal number to text: general format with up to 15 significant digits and no
    // thousands separator (220 -> "220", 97.32772 / 2 -> "48.66386").
    virtual std::string NumberToText(double value) = 0;

    // Decimal text to number; the whole text must be a finite number, otherwise
    // nothing (not-a-number, infinity and overflow are refused like any non-number).
    virtual std::optional<double> TextToNumber(const std::string& text) = 0;

    // Show the toolkit's conversion error message (see ConversionErrorMessage).
    virtual void ShowError(const std::string& message) = 0;
};

// The message shown when an input does not read as a number, in the window's
// language: "abc" gives «"abc" — не число».
std::string ConversionErrorMessage(const std::string& text);

// Thrown when an input does not convert: the handler stops at that point and what it
// drew and wrote before stays. The generic click entry shows the message.
class ConversionError : public std::runtime_error {
public:
    explicit ConversionError(const std::string& text)
        : std::runtime_error(ConversionErrorMessage(text)), text_(text) {}
    const std::string& Text() const { return text_; }

private:
    std::string text_;
};

}  // namespace simcore
