#include "env_options.h"

#include <utility>

namespace launcher {
namespace {

bool is_separator(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

EnvOptions failure(std::string why) {
    EnvOptions result;
    result.error = std::move(why);
    return result;
}

}  // namespace

EnvOptions split_env_options(const std::string& text) {
    EnvOptions result;
    std::string token;
    bool in_token = false;
    size_t i = 0;
    while (i < text.size()) {
        char c = text[i];
        if (is_separator(c)) {
            if (in_token) result.tokens.push_back(token);
            token.clear();
            in_token = false;
            ++i;
            continue;
        }
        in_token = true;
        if (c == '\'') {
            size_t close = text.find('\'', i + 1);
            if (close == std::string::npos) {
                return failure("unterminated single quote at offset " + std::to_string(i));
            }
            token.append(text, i + 1, close - i - 1);
            i = close + 1;
        } else if (c == '"') {
            size_t j = i + 1;
            for (; j < text.size() && text[j] != '"'; ++j) {
                if (text[j] == '\\' && j + 1 < text.size() && (text[j + 1] == '"' || text[j + 1] == '\\')) ++j;
                token.push_back(text[j]);
            }
            if (j >= text.size()) {
                return failure("unterminated double quote at offset " + std::to_string(i));
            }
            i = j + 1;
        } else if (c == '\\') {
            if (i + 1 >= text.size()) {
                return failure("trailing backslash");
            }
            token.push_back(text[i + 1]);
            i += 2;
        } else {
            token.push_back(c);
            ++i;
        }
    }
    if (in_token) result.tokens.push_back(token);
    return result;
}

}  // namespace launcher
