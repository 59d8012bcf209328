#pragma once
// Test double of the terminal: keys come from a script, everything written
// is kept, the size is set by the test, and so are the terminal's
// capabilities (xterm's unless told) and its answers to questions. A hook
// runs before every key read (a test or a tool looks at the screen there).
// An exchange with a question gets the answers; one without (waiting for
// more input) takes keys of the script until it is complete, a pause or the
// end of the script.
#include <functional>
#include <string>
#include <string_view>

#include "screen/terminal_device.h"

namespace screen {

class ScriptedTerminal final : public TerminalDevice {
public:
    explicit ScriptedTerminal(std::string keys = {}, bool canShow = true,
                              TerminalSize size = {80, 30})
        : keys_(std::move(keys)), canShow_(canShow), size_(size) {}

    bool CanShowGraphics() override { return canShow_; }
    TextForm TextFormOfSchemes() override { return textForm; }
    TerminalCapabilities Capabilities() override { return capabilities; }
    TerminalSize Size() override { return size_; }
    void BeginGraphics(std::string restoreBytes, std::string resumeBytes) override {
        restore_ = std::move(restoreBytes);
        resume_ = std::move(resumeBytes);
        raw_ = true;
    }
    void EndGraphics() override { raw_ = false; }
    void Write(std::string_view bytes) override { output_ += bytes; }
    int ReadByte() override {
        if (beforeRead) beforeRead();
        if (next_ >= keys_.size()) return kEndOfInput;
        char c = keys_[next_++];
        while (c == kPauseMark) {
            if (next_ >= keys_.size()) return kEndOfInput;
            c = keys_[next_++];
        }
        if (c == kResizeMark) {
            size_ = resizeTo;
            return kResized;
        }
        if (c == kContinueMark) {
            output_ += restore_;
            output_ += resume_;
            return kRedraw;
        }
        return static_cast<unsigned char>(c);
    }
    std::string Exchange(std::string_view request, int milliseconds,
                         const std::function<bool(std::string_view)>& complete) override {
        output_ += request;
        ++exchanges_;
        exchangeWait_ = milliseconds;
        if (!request.empty()) return replies;
        std::string answer;
        while (!complete(answer) && next_ < keys_.size()) {
            const char c = keys_[next_++];
            if (c == kPauseMark) break;
            answer += c;
        }
        return answer;
    }
    bool WaitForResize(int) override {
        ++resizeWaits_;
        if (!growsOnRequest) return false;
        size_ = {80, 30};
        return true;
    }

    void SetSize(TerminalSize size) { size_ = size; }
    void AddKeys(std::string_view keys) { keys_ += keys; }
    const std::string& Output() const { return output_; }
    void ClearOutput() { output_.clear(); }
    const std::string& RestoreBytes() const { return restore_; }
    const std::string& ResumeBytes() const { return resume_; }
    bool Raw() const { return raw_; }
    int ResizeWaits() const { return resizeWaits_; }
    int Exchanges() const { return exchanges_; }
    int ExchangeWait() const { return exchangeWait_; }

    // In the key script this byte stands for "the window became resizeTo".
    static constexpr char kResizeMark = '\x01';
    // ... and this one for "stopped and continued": the terminal gets the
    // restore and resume bytes, the shell a redraw.
    static constexpr char kContinueMark = '\x02';
    // ... and this one for "a while passes": an exchange waiting for more
    // input ends there.
    static constexpr char kPauseMark = '\x03';
    TerminalSize resizeTo{80, 30};
    // Whether the window follows the request to become 80x30.
    bool growsOnRequest = false;
    std::function<void()> beforeRead;
    TerminalCapabilities capabilities = TerminalCapabilities::Xterm();
    // How schemes are shown where graphics cannot be.
    TextForm textForm = TextForm::Plain;
    // What the terminal answers when asked anything (with keys typed
    // meanwhile, if a test wants them).
    std::string replies;

private:
    std::string keys_;
    std::size_t next_ = 0;
    bool canShow_;
    TerminalSize size_;
    std::string output_;
    std::string restore_;
    std::string resume_;
    bool raw_ = false;
    int resizeWaits_ = 0;
    int exchanges_ = 0;
    int exchangeWait_ = 0;
};

}  // namespace screen
