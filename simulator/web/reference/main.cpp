// The page's reference player (a developer tool of the browser tests, never
// installed): plays a scene script of the scenario driver on the core alone, with
// the page's own bridge and raster and instant pauses, and writes the picture at
// every "png" or "canvas" step as a binary PPM file named after the step's file
// (tns-00-start.png gives tns-00-start.ppm). The browser test plays the same script
// in the page and compares the canvas with these pictures byte for byte.
//
//   web_reference [-d SEPARATOR] [-o DIR] SCRIPT
//
// Steps other than type, pick, click, free, png and canvas are passed over.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "simcore/form.h"
#include "simcore/mending_surface.h"
#include "simcore/numtext.h"
#include "simcore/platform.h"
#include "simweb/bridge.h"

namespace {

class InstantPlatform : public simcore::RunPlatform {
public:
    explicit InstantPlatform(std::string decimalPoint) : decimalPoint_(std::move(decimalPoint)) {}
    void Pump() override {}
    void Pause(int) override {}
    void Beep() override {}
    std::string NumberToText(double value) override {
        return simcore::FormatGeneral15(value, decimalPoint_);
    }
    std::optional<double> TextToNumber(const std::string& text) override {
        return simcore::ParseDecimal(text, decimalPoint_);
    }
    void ShowError(const std::string& message) override {
        std::cout << "-- message box ConversionError \"" << message << "\"\n";
    }

private:
    std::string decimalPoint_;
};

bool WritePpm(simweb::PictureSurface& picture, const std::string& path) {
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << picture.Width() << ' ' << picture.Height() << "\n255\n";
    const auto& rgba = picture.Rgba();
    for (std::size_t i = 0; i < rgba.size(); i += 4)
        out.write(reinterpret_cast<const char*>(&rgba[i]), 3);
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    std::string separator = ".", dir = ".", script;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "-d" && i + 1 < argc)
            separator = argv[++i];
        else if (arg == "-o" && i + 1 < argc)
            dir = argv[++i];
        else
            script = arg;
    }
    std::ifstream in(script);
    if (script.empty() || !in) {
        std::cerr << "usage: web_reference [-d SEPARATOR] [-o DIR] SCRIPT\n";
        return 2;
    }
    simweb::PictureSurface picture;
    simcore::MendingSurface mending(picture);
    InstantPlatform platform(separator);
    simcore::WindowModel form(mending, platform);
    form.Paint();
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string verb, name;
        words >> verb;
        if (verb == "type") {
            words >> name;
            std::string text;
            if (words.peek() == ' ') words.get();  // the one blank before the text
            std::getline(words, text);
            simweb::ApplyInput(form, "type\n" + name + "\n" + text);
        } else if (verb == "pick") {
            int n = 0;
            words >> name >> n;
            simcore::Control* list = form.Find(name);
            if (list == nullptr || n < 1 || static_cast<std::size_t>(n) > list->items.size()) {
                std::cerr << "web_reference: no list item " << line << '\n';
                return 1;
            }
            simweb::ApplyInput(form, "type\n" + name + "\n" + list->items[n - 1]);
        } else if (verb == "click") {
            words >> name;
            if (!simweb::ApplyInput(form, "click\n" + name)) {
                std::cerr << "web_reference: no button " << name << '\n';
                return 1;
            }
        } else if (verb == "free") {
            simweb::ApplyInput(form, "free\n377\n510");
        } else if (verb == "png" || verb == "canvas") {
            std::string file;
            words >> file;
            if (const std::size_t dot = file.rfind('.'); dot != std::string::npos) file.resize(dot);
            const std::string path = dir + "/" + file + ".ppm";
            if (!WritePpm(picture, path)) {
                std::cerr << "web_reference: cannot write " << path << '\n';
                return 1;
            }
            std::cout << "wrote " << path << '\n';
        }
    }
    return 0;
}
