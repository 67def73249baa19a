// Turns a page into the text a reader sees, with its links and bold runs. The markup is read by
// libxml2's HTML parser, which recovers from malformed input as browsers do, decodes every HTML
// entity and honours the character set the page declares (UTF-8, or Latin-1 when the bytes are
// not UTF-8, when it declares none). It never fetches anything: no network, no external entity.
#pragma once

#include <string>
#include <vector>

namespace webkit {

struct HtmlLink {
  std::string href;    // as written in the page, entities decoded
  std::string target;  // empty when the link has no target attribute
};

struct HtmlRun {
  std::string text;  // UTF-8
  int link = -1;     // index into HtmlDocument::links, or -1
  bool bold = false;
};

struct HtmlDocument {
  std::string title;
  std::vector<HtmlRun> runs;  // neighbouring runs always differ in link or weight
  std::vector<HtmlLink> links;

  std::string text() const;  // all runs joined
};

// The page's bytes, in whatever character set it declares.
HtmlDocument parse_html(const std::string& bytes);

}  // namespace webkit
