#include "bundle_identifier.h"

namespace launcher {
namespace {

// C0 controls and DEL as bytes; the C1 controls, U+0080-U+009F, as their UTF-8 form C2 80-C2 9F.
bool holds_control_character(const std::string& text) {
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7f) return true;
        if (c == 0xc2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) <= 0x9f) return true;
    }
    return false;
}

}  // namespace

std::string path_component_problem(const std::string& identifier) {
    if (identifier.empty()) return "is empty";
    if (identifier == "." || identifier == "..") return "names a directory itself";
    if (identifier.find('/') != std::string::npos) return "holds a '/'";
    if (holds_control_character(identifier)) return "holds a control character";
    return std::string();
}

}  // namespace launcher
