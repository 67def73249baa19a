#import "page_content.h"

#include <string>

#include "file_reading.h"
#include "html_document.h"
#include "test_hooks.h"

NSString* const WebLinkTargetAttributeName = @"WebLinkTarget";

namespace {

NSString* string_from_bytes(NSData* data) {
  NSString* s = [[[NSString alloc] initWithData:data encoding:NSUTF8StringEncoding] autorelease];
  if (s == nil)  // not UTF-8: every byte is a Latin-1 character
    s = [[[NSString alloc] initWithData:data encoding:NSISOLatin1StringEncoding] autorelease];
  return s != nil ? s : @"";
}

NSString* ns(const std::string& s) {
  NSString* r = [NSString stringWithUTF8String:s.c_str()];
  return r != nil ? r : @"";
}

NSDictionary* run_attributes(const webkit::HtmlDocument& doc, const webkit::HtmlRun& run, NSURL* base) {
  NSMutableDictionary* attributes = [NSMutableDictionary dictionary];
  CGFloat size = [NSFont systemFontSize];
  [attributes setObject:(run.bold ? [NSFont boldSystemFontOfSize:size] : [NSFont systemFontOfSize:size])
                 forKey:NSFontAttributeName];
  if (run.link >= 0) {
    const webkit::HtmlLink& link = doc.links[static_cast<size_t>(run.link)];
    NSURL* url = [[NSURL URLWithString:ns(link.href) relativeToURL:base] absoluteURL];
    if (url != nil) {  // a link that is no URL is shown as plain text
      [attributes setObject:url forKey:NSLinkAttributeName];
      if (!link.target.empty()) [attributes setObject:ns(link.target) forKey:WebLinkTargetAttributeName];
    }
  }
  return attributes;
}

bool is_html_path(NSString* path) {
  NSString* extension = [[path pathExtension] lowercaseString];
  return [extension isEqualToString:@"html"] || [extension isEqualToString:@"htm"] ||
         [extension isEqualToString:@"xhtml"];
}

}  // namespace

@implementation WebPageContent

- (id)initWithText:(NSAttributedString*)text title:(NSString*)title {
  if ((self = [super init])) {
    _text = [text copy];
    _title = [title copy];
  }
  return self;
}

- (void)dealloc {
  [_text release];
  [_title release];
  [super dealloc];
}

- (NSAttributedString*)text { return _text; }
- (NSString*)title { return _title; }

+ (WebPageContent*)contentForHTML:(NSData*)html baseURL:(NSURL*)baseURL {
  // The parser reads the bytes itself, so that the character set the page declares applies.
  webkit::HtmlDocument doc =
      webkit::parse_html(std::string(static_cast<const char*>([html bytes]), [html length]));
  NSMutableAttributedString* text = [[[NSMutableAttributedString alloc] init] autorelease];
  for (const webkit::HtmlRun& run : doc.runs) {
    NSAttributedString* piece = [[NSAttributedString alloc] initWithString:ns(run.text)
                                                                attributes:run_attributes(doc, run, baseURL)];
    [text appendAttributedString:piece];
    [piece release];
  }
  return [[[self alloc] initWithText:text title:ns(doc.title)] autorelease];
}

+ (WebPageContent*)errorPageForURL:(NSURL*)url reason:(NSString*)reason {
  NSString* shown = [NSString stringWithFormat:@"This page cannot be shown.\n%@\n%@",
                                               url != nil ? [url absoluteString] : @"(no address)", reason];
  NSAttributedString* text = [[[NSAttributedString alloc] initWithString:shown] autorelease];
  return [[[self alloc] initWithText:text title:@"Page not shown"] autorelease];
}

+ (WebPageContent*)contentForURL:(NSURL*)url decidedFile:(NSString*)decidedFile {
  if (url == nil || ![url isFileURL]) {
    webkit::note_page_open(url, nullptr);
    return [self errorPageForURL:url reason:@"Only local files are shown; the network is never used."];
  }
  NSString* path = decidedFile != nil ? decidedFile : [url path];
  const char* utf8 = [path UTF8String];
  webkit::FileRead read;
  if (utf8 == nullptr)
    read.error = "the path is not text";
  else
    read = decidedFile != nil ? webkit::read_canonical_file(utf8) : webkit::read_resolved_file(utf8);
  webkit::note_page_open(url, read.ok ? &read.opened : nullptr);
  if (!read.ok)
    return [self errorPageForURL:url reason:[NSString stringWithFormat:@"The file cannot be read: %@.", ns(read.error)]];
  NSData* data = [NSData dataWithBytes:read.bytes.data() length:read.bytes.size()];
  if (is_html_path(path)) return [self contentForHTML:data baseURL:url];
  NSAttributedString* text = [[[NSAttributedString alloc] initWithString:string_from_bytes(data)] autorelease];
  return [[[self alloc] initWithText:text title:[path lastPathComponent]] autorelease];
}

@end
