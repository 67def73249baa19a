// The HTML reader over libxml2: what a reader sees of a page, as a table, then links, bold, the
// title, and pages that are malformed or very large.
#include "html_document.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using webkit::HtmlDocument;
using webkit::parse_html;

// One case: its name becomes the test's suffix, html is the input page, and text is what text()
// must return for it.
struct TextCase {
  const char* name;
  std::string html;
  std::string text;
};

// Makes gtest print only the case's name when it reports a parameter, rather than the struct's raw
// bytes.
void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

// Loose text at the start of a page is a paragraph to the parser: it ends with a line break.
class HtmlText : public ::testing::TestWithParam<TextCase> {};

TEST_P(HtmlText, ShowsWhatAReaderSees) { EXPECT_EQ(parse_html(GetParam().html).text(), GetParam().text); }

// The lambda names each instance after its name field, so every name must be unique and must be a
// valid identifier.
INSTANTIATE_TEST_SUITE_P(
    Cases, HtmlText,
    ::testing::Values(
        TextCase{"plain", "hello", "hello\n"},
        TextCase{"whitespace_collapses", "  a \n\t  b  ", "a b\n"},
        TextCase{"blocks_break_lines", "<p>one</p><p>two</p><div>three</div>", "one\ntwo\nthree\n"},
        TextCase{"br_always_breaks", "a<br>b<br/><br>c", "a\nb\n\nc\n"},
        TextCase{"inline_tags_vanish", "<span>a</span><em>b</em> <b>c</b>", "ab c"},
        TextCase{"entities", "&lt;a&gt; &amp; &quot;q&quot; &#65;&#x42;&#x1F600;", "<a> & \"q\" AB\xF0\x9F\x98\x80\n"},
        TextCase{"named_entities_beyond_the_basic_five", "&eacute; &rarr; &trade; &euro; &nbsp;x",
                 "\xC3\xA9 \xE2\x86\x92 \xE2\x84\xA2 \xE2\x82\xAC \xC2\xA0x\n"},
        TextCase{"unknown_entity_stays", "&bogus; & &;", "&bogus; & &;\n"},
        TextCase{"quoted_attribute_holding_gt", "<p title=\"a > b\">shown</p><span title='x>y'>too</span>",
                 "shown\ntoo"},
        TextCase{"declared_latin1", "<html><head><meta charset=iso-8859-1></head><body>caf\xE9 \xA3</body></html>",
                 "caf\xC3\xA9 \xC2\xA3"},
        TextCase{"declared_latin1_http_equiv",
                 "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=ISO-8859-1\">"
                 "</head><body>na\xEFve</body></html>",
                 "na\xC3\xAFve"},
        TextCase{"declared_utf8", "<meta charset=utf-8><p>caf\xC3\xA9</p>", "caf\xC3\xA9\n"},
        TextCase{"undeclared_utf8", "<p>\xE2\x82\xAC</p>", "\xE2\x82\xAC\n"},
        TextCase{"undeclared_and_not_utf8_reads_as_latin1", "<p>caf\xE9</p>", "caf\xC3\xA9\n"},
        TextCase{"script_style_title_hidden",
                 "<head><title>T</title><style>p{}</style></head><script>if (a<b) x();</script>shown", "shown\n"},
        TextCase{"comments_and_doctype", "<!DOCTYPE html><!-- <p>hidden</p> -->x<?xml?>y", "xy\n"},
        TextCase{"stray_less_than_is_text", "1 < 2 <3", "1 < 2 <3\n"},
        TextCase{"unfinished_comment", "a<!-- never closed", "a\n"},
        TextCase{"pre_keeps_spaces", "<pre>a  b\n c</pre>d", "a  b\n c\nd"},
        TextCase{"external_entity_not_loaded",
                 "<!DOCTYPE html SYSTEM \"file:///etc/passwd\" [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>"
                 "<p>a&x;b</p>",
                 "]>\na&x;b\n"},  // the parser reads no internal subset: its end shows as text
        TextCase{"empty", "", ""}),
    [](const ::testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

// Covers an upper-case A HREF, an entity decoded inside an attribute (a&amp;b.html gives
// a&b.html), a missing target that reads as empty, and an a element with no href, which adds no
// link.
TEST(HtmlLinks, CarryHrefTargetAndText) {
  HtmlDocument doc = parse_html(
      "<p>Go <a href='next.html'>next</a> or <A HREF=\"a&amp;b.html\" target=side title=\"x > y\">side</A>.</p>"
      "<a name=anchor>not a link</a>");
  ASSERT_EQ(doc.links.size(), 2u);
  EXPECT_EQ(doc.links[0].href, "next.html");
  EXPECT_EQ(doc.links[0].target, "");
  EXPECT_EQ(doc.links[1].href, "a&b.html");
  EXPECT_EQ(doc.links[1].target, "side");

  std::vector<std::pair<std::string, int>> runs;
  for (const auto& run : doc.runs) runs.emplace_back(run.text, run.link);
  // A link of -1 means the run is outside any link. The paragraph's closing line break joins the
  // unlinked text after it into one run, ".\nnot a link".
  std::vector<std::pair<std::string, int>> expected = {
      {"Go ", -1}, {"next", 0}, {" or ", -1}, {"side", 1}, {".\nnot a link", -1}};
  EXPECT_EQ(runs, expected);
}

// A second <a> ends the first, so the first </a> closes link 1. The </a> after it is a stray, and
// "after" and "tail" merge into one unlinked run.
TEST(HtmlLinks, DoNotNestAndEndAtTheirClosingTag) {
  HtmlDocument doc = parse_html("<a href=1>one<a href=2>two</a>after</a>tail");
  ASSERT_EQ(doc.links.size(), 2u);
  ASSERT_EQ(doc.runs.size(), 3u);
  EXPECT_EQ(doc.runs[0].text, "one");
  EXPECT_EQ(doc.runs[0].link, 0);
  EXPECT_EQ(doc.runs[1].text, "two");
  EXPECT_EQ(doc.runs[1].link, 1);
  EXPECT_EQ(doc.runs[2].text, "aftertail");
  EXPECT_EQ(doc.runs[2].link, -1);
}

// b and strong both count as bold, so "b" and "c" merge into "bc". An h1 is bold, but the line
// breaks around it are not: "d\n" and "\n" stay plain.
TEST(HtmlStyle, BoldRunsAndHeadings) {
  HtmlDocument doc = parse_html("a<b>b<strong>c</strong></b>d<h1>e</h1>");
  std::vector<std::pair<std::string, bool>> runs;
  for (const auto& run : doc.runs) runs.emplace_back(run.text, run.bold);
  std::vector<std::pair<std::string, bool>> expected = {{"a", false}, {"bc", true}, {"d\n", false}, {"e", true}, {"\n", false}};
  EXPECT_EQ(runs, expected);
  // An unmatched closing tag does not turn later text bold or leave bold on.
  EXPECT_FALSE(parse_html("</b></b>x").runs.at(0).bold);
}

TEST(HtmlTitle, IsDecodedAndTrimmed) {
  EXPECT_EQ(parse_html("<title>\n  Fish &amp;\n chips &eacute; </title>body").title, "Fish & chips \xC3\xA9");
  EXPECT_EQ(parse_html("<title>unclosed").title, "unclosed");
  EXPECT_EQ(parse_html("no title").title, "");
  EXPECT_EQ(parse_html("<meta charset=iso-8859-1><title>\xC9t\xE9</title>").title, "\xC3\x89t\xC3\xA9");
}

// The reader's own promises: no empty run, link indexes in range, neighbours differ in style.
void expect_well_formed(const HtmlDocument& doc) {
  // Any run whose link and bold both equal its predecessor's shows that neighbouring runs were not
  // merged.
  for (size_t i = 0; i < doc.runs.size(); ++i) {
    const auto& run = doc.runs[i];
    EXPECT_FALSE(run.text.empty());
    EXPECT_GE(run.link, -1);
    EXPECT_LT(run.link, static_cast<int>(doc.links.size()));
    if (i > 0) {
      EXPECT_TRUE(run.link != doc.runs[i - 1].link || run.bold != doc.runs[i - 1].bold);
    }
  }
}

// Every prefix is checked, from the empty string to the whole page, so the input gets cut inside
// tags, entities, the comment, the script and attribute quotes.
TEST(HtmlRobustness, EveryTruncationOfAPageReadsWellFormed) {
  const std::string page =
      "<!DOCTYPE html><html><head><title>T &amp; U</title><script>a<b</script></head>"
      "<body><h1>Head</h1><p>One <a href=\"a.html\" target='x'>link &#x263A;</a> <b>bold <a href=b>"
      "both</a></b></p><pre> keep  this </pre><!-- note --><br/>&unknown; 1 < 2 &eacute;</body></html>";
  for (size_t length = 0; length <= page.size(); ++length) {
    SCOPED_TRACE(length);
    expect_well_formed(parse_html(page.substr(0, length)));
  }
}

TEST(HtmlRobustness, ArbitraryBytesReadWellFormed) {
  // A linear congruential step; the bits from 16 upward pick a character, and sizeof(alphabet) - 1
  // leaves out the terminating NUL. The alphabet mixes markup characters with the bytes 0x80 and
  // 0xFF, which are not valid UTF-8 on their own.
  uint32_t state = 12345;  // a fixed sequence, so that a failure repeats
  const char alphabet[] = "<>/!-=\"' &#;abxAH0\n\t\x80\xff";
  // 300 inputs of 200 characters each.
  for (int round = 0; round < 300; ++round) {
    std::string input;
    for (int i = 0; i < 200; ++i) {
      state = state * 1103515245u + 12345u;
      input += alphabet[(state >> 16) % (sizeof(alphabet) - 1)];
    }
    expect_well_formed(parse_html(input));
  }
}

TEST(HtmlRobustness, DeepNestingIsReadWithoutExhaustingTheStack) {
  std::string deep;
  // 200000 repetitions leave 600000 elements open, each repetition with a link, and none is ever
  // closed; the innermost text must still appear.
  for (int i = 0; i < 200000; ++i) deep += "<div><b><a href=x>";
  deep += "bottom";
  HtmlDocument doc = parse_html(deep);
  expect_well_formed(doc);
  EXPECT_NE(doc.text().find("bottom"), std::string::npos);
}

TEST(HtmlRobustness, ALargePageIsReadWhole) {
  std::string big = "<p>";
  // Each "bold" is a separate run because the plain " word & " text lies between, so a page read
  // whole yields exactly 400000 of them.
  for (int i = 0; i < 400000; ++i) big += "word &amp; <b>bold</b> ";
  big += "end</p>";
  HtmlDocument doc = parse_html(big);
  expect_well_formed(doc);
  size_t bold_runs = 0;
  for (const auto& run : doc.runs) bold_runs += run.bold && run.text == "bold";
  EXPECT_EQ(bold_runs, 400000u);
  // The last nine characters are the final bold word, the plain " end" and the paragraph's closing
  // line break.
  EXPECT_EQ(doc.text().substr(doc.text().size() - 9), "bold end\n");
}

}  // namespace
