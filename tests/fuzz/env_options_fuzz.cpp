// MONO_ENV_OPTIONS text: any bytes either split into tokens or give an error, never both; and the
// tokens, quoted again, split back into themselves.
#include <string>

#include "env_options.h"
#include "fuzz_target.h"

namespace {

// Escapes only the quote and the backslash; for example, a"b becomes "a\"b". Every other byte,
// spaces included, is kept inside the quotes.
std::string double_quoted(const std::string& token) {
    std::string quoted = "\"";
    for (char c : token) {
        if (c == '"' || c == '\\') quoted.push_back('\\');
        quoted.push_back(c);
    }
    return quoted + "\"";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const launcher::Result<std::vector<std::string>> tokens = launcher::split_env_options(text);
    if (!tokens) {
        FUZZ_CHECK(!tokens.error().empty(), "a rejected text says why");
        return 0;
    }
    // Totals the bytes in the tokens; the splitter may drop quotes, escapes and separators but
    // must add nothing.
    size_t token_bytes = 0;
    std::string requoted;
    for (const std::string& token : *tokens) {
        token_bytes += token.size();
        // The trailing space separates tokens; an empty token still becomes "" and must survive
        // the round trip.
        requoted += double_quoted(token) + " ";
    }
    FUZZ_CHECK(token_bytes <= text.size(), "tokens never hold more bytes than the text");
    const launcher::Result<std::vector<std::string>> again = launcher::split_env_options(requoted);
    FUZZ_CHECK(static_cast<bool>(again), "quoted tokens are well formed");
    // Equal vectors mean the same count, the same order and the same bytes, empty tokens included.
    FUZZ_CHECK(*again == *tokens, "quoted tokens split back into themselves");
    return 0;
}
