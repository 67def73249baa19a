#import "page_fixture.h"

#include <cstdlib>

namespace {

void write(NSString* directory, NSString* name, NSString* html) {
  NSString* path = [directory stringByAppendingPathComponent:name];
  ASSERT_TRUE([html writeToFile:path atomically:YES encoding:NSUTF8StringEncoding error:NULL]);
}

}  // namespace

void WebViewTest::SetUp() {
  pool = [[NSAutoreleasePool alloc] init];
  char templ[] = "/tmp/kestavo-webkit-XXXXXX";
  ASSERT_NE(mkdtemp(templ), nullptr);
  directory = [[NSString alloc] initWithUTF8String:templ];
  write(directory, @"start.html",
        @"<html><head><title>Start page</title></head><body>"
        @"<h1>Welcome</h1><p>This is the start page.</p>"
        @"<p><a href=\"second.html\">Second page</a></p>"
        @"<p><a href=\"side.html\" target=\"sidebar\">Side panel</a></p>"
        @"<p><a href=\"second.html\" target=\"_self\">Same frame</a></p>"
        @"<p><a href=\"http://example.com/\">Far away</a></p>"
        @"</body></html>");
  write(directory, @"second.html", @"<p>Second content</p><a href=\"start.html\">Back home</a>");
  write(directory, @"side.html", @"<p>Side content</p>");
  view = [[WebView alloc] initWithFrame:NSMakeRect(0, 0, 640, 480)];
  delegate = [[RecordingPolicyDelegate alloc] init];
  [view setPolicyDelegate:delegate];
}

void WebViewTest::TearDown() {
  [view setPolicyDelegate:nil];
  [view release];
  [delegate release];
  [[NSFileManager defaultManager] removeItemAtPath:directory error:NULL];
  [directory release];
  [pool release];
}

NSURL* WebViewTest::page(NSString* name) const {
  return [NSURL fileURLWithPath:[directory stringByAppendingPathComponent:name]];
}

void WebViewTest::show(NSString* name) {
  RecordedAnswer saved = delegate->answer;
  delegate->answer = AnswerUse;
  load(page(name));
  delegate->answer = saved;
  ASSERT_EQ(std::string([[view mainFrameURL] UTF8String] ?: ""), std::string([[page(name) absoluteString] UTF8String]));
}

void WebViewTest::click(NSString* linkText) {
  NSUInteger index = index_of(linkText);
  ASSERT_NE(index, static_cast<NSUInteger>(NSNotFound)) << [linkText UTF8String];
  ASSERT_TRUE([view clickLinkAtIndex:index]);
}
