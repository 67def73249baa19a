#include "bundle_identifier.h"

namespace launcher {
namespace {

bool is_label_character(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
}

}  // namespace

bool is_reverse_dns_name(const std::string& identifier) {
    size_t labels = 0;
    size_t label_length = 0;
    for (char c : identifier) {
        if (c == '.') {
            if (label_length == 0) return false;
            ++labels;
            label_length = 0;
        } else if (is_label_character(c)) {
            ++label_length;
        } else {
            return false;
        }
    }
    if (label_length == 0) return false;
    return labels + 1 >= 2;
}

}  // namespace launcher
