// The test folders, the same on every system; names are UTF-8.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "testsupport/process.h"
#include "textio/path.h"

namespace testsupport {

// The error_code overload keeps a failed removal from throwing out of the destructor, which would
// end the whole test program.
TempFolder::~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(textio::PathFromUtf8(path_), ignored);
}

void TempFolder::Write(const std::string& name, const std::string& bytes) const {
    // Binary mode keeps the bytes as given; text mode would turn "\n" into "\r\n" on Windows.
    std::ofstream out(textio::PathFromUtf8(File(name)), std::ios::binary);
    out << bytes;
}

// A file that cannot be opened reads as an empty string.
std::string TempFolder::Read(const std::string& name) const {
    std::ifstream in(textio::PathFromUtf8(File(name)), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> FileNames(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(textio::PathFromUtf8(folder)))
        names.push_back(textio::Utf8FromPath(entry.path().filename()));
    // The directory iterator gives no fixed order, so sorting makes comparisons repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace testsupport
