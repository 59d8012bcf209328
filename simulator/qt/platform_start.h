#pragma once
// Without a usable display Qt's platform plugin ends the program with abort()
// and a message that advises reinstalling. While the application object sets
// up its platform, the simulator holds Qt's messages back; should the set-up
// fail, it says in one line that there is no display and how to start the
// program, and ends with ExitNoDisplay. Once the set-up has succeeded, the held
// messages go out as Qt would have written them.
namespace simqt {

// Exit code without a usable display (sysexits' EX_UNAVAILABLE).
inline constexpr int ExitNoDisplay = 69;

// The line written then, without its line end.
extern const char* const kNoDisplayMessage;

class PlatformStart {
public:
    PlatformStart();   // from here Qt's messages are held
    ~PlatformStart();  // calls Succeeded() if it was not called
    PlatformStart(const PlatformStart&) = delete;
    PlatformStart& operator=(const PlatformStart&) = delete;

    // The application object exists: the held messages go out, later ones
    // go straight to the handler that was in place before.
    void Succeeded();

private:
    bool holding_ = true;
};

}  // namespace simqt
