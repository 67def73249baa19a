#include <gtest/gtest.h>

#include "env_options.h"

using launcher::split_env_options;

namespace {

struct SplitCase {
    const char* text;
    std::vector<std::string> tokens;
};

TEST(EnvOptions, SplitsWellFormedText) {
    const SplitCase cases[] = {
        {"", {}},
        {"   \t ", {}},
        {"--verbose", {"--verbose"}},
        {"  --debug=casts   --verbose  ", {"--debug=casts", "--verbose"}},
        {"\t--a\n--b\r", {"--a", "--b"}},
        {"'--gc-params=a b'", {"--gc-params=a b"}},
        {"\"--x=\\\"q\\\" \\\\\"", {"--x=\"q\" \\"}},
        {"\"a\\b\"", {"a\\b"}},          // a backslash before another character stays inside double quotes
        {"'a\\b'", {"a\\b"}},            // and always inside single quotes
        {"pre'quoted part'post", {"prequoted partpost"}},
        {"a\\ b c", {"a b", "c"}},
        {"''", {""}},
        {"\"\" x", {"", "x"}},
        {"--opt='single \" double'", {"--opt=single \" double"}},
    };
    for (const SplitCase& c : cases) {
        launcher::EnvOptions options = split_env_options(c.text);
        EXPECT_EQ(options.error, "") << c.text;
        EXPECT_EQ(options.tokens, c.tokens) << c.text;
    }
}

TEST(EnvOptions, RejectsUnterminatedTextWithoutTokens) {
    const std::pair<const char*, const char*> cases[] = {
        {"--a '--b", "unterminated single quote"},
        {"\"--a", "unterminated double quote"},
        {"\"--a\\\"", "unterminated double quote"},
        {"--a \\", "trailing backslash"},
    };
    for (const auto& [text, reason] : cases) {
        launcher::EnvOptions options = split_env_options(text);
        EXPECT_NE(options.error.find(reason), std::string::npos) << text << " gave '" << options.error << "'";
        EXPECT_TRUE(options.tokens.empty()) << text;
    }
}

}  // namespace
