// Reading configuration files that the runtime accepts only as UTF-8 text.
#pragma once

#include <string>
#include <string_view>

#include "result.h"

namespace launcher {

// Well-formed UTF-8 (no overlong forms, surrogates or code points past U+10FFFF) without NUL bytes.
bool is_utf8_text(std::string_view bytes);

struct FileError {
    std::string message;
    bool missing = false;  // no such file (a link to none is not missing): callers may take that as no setting
};

// Files larger than this are not configuration files; they are refused rather than read.
constexpr size_t kMaxConfigFileSize = 16u << 20;

// A regular file of at most kMaxConfigFileSize bytes.
Result<std::string, FileError> read_config_file(const std::string& path);

// As read_config_file, and the bytes must be UTF-8 text.
Result<std::string, FileError> read_utf8_text_file(const std::string& path);

}  // namespace launcher
