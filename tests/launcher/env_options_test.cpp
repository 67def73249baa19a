// The expected tokens are how Mono's driver splits MONO_ENV_OPTIONS (checked against the real
// `mono` in bundle_run_test.cpp); written out here so that a change of splitter shows.
#include <gtest/gtest.h>

#include "env_options.h"

using launcher::split_env_options;

namespace {

struct SplitCase {
    const char* text;
    std::vector<std::string> tokens;
};

TEST(EnvOptions, SplitsAsTheRuntimeDoes) {
    const SplitCase cases[] = {
        {"", {}},
        {"   \t \n", {}},
        {"--verbose", {"--verbose"}},
        {"  --debug=casts   --verbose  ", {"--debug=casts", "--verbose"}},
        {"\t--a\n--b\r", {"--a", "--b\r"}},  // a carriage return is not a separator
        {"'--gc-params=a b'", {"--gc-params=a b"}},
        {"''", {}},                            // empty tokens are dropped
        {"\"\" x ''", {"x"}},
        {"--verbose\\", {"--verbose"}},         // a trailing backslash is dropped
        {"'a\\b'", {"ab"}},                    // a backslash escapes inside single quotes too
        {"'a\\'b'", {"a'b"}},
        {"\"a\\\"b\"", {"a\"b"}},
        {"pre'quoted part'post", {"prequoted partpost"}},
        {"a\\ b c", {"a b", "c"}},
        {"--opt='single \" double'", {"--opt=single \" double"}},
    };
    for (const SplitCase& c : cases) {
        launcher::Result<std::vector<std::string>> tokens = split_env_options(c.text);
        ASSERT_TRUE(tokens) << c.text << ": " << tokens.error();
        EXPECT_EQ(*tokens, c.tokens) << c.text;
    }
}

TEST(EnvOptions, RejectsUnmatchedQuotesWithoutTokens) {
    for (const char* text : {"--a '--b", "\"--a", "'x\\'", "--a \"b'"}) {
        launcher::Result<std::vector<std::string>> tokens = split_env_options(text);
        ASSERT_FALSE(tokens) << text;  // and so no tokens
        EXPECT_EQ(tokens.error(), std::string("Unmatched quotes in value: [") + text + "]") << text;
    }
}

}  // namespace
