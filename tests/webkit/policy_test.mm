// The web view asks its policy delegate before every navigation and acts only on the answer.
#import "page_fixture.h"

#include <unistd.h>

#include <string>

int CountingWebView_deallocs = 0;

@interface CountingWebView : WebView
@end

@implementation CountingWebView
- (void)dealloc {
  ++CountingWebView_deallocs;
  [super dealloc];
}
@end

namespace {

std::string str(NSString* s) { return s != nil ? std::string([s UTF8String]) : std::string("(nil)"); }

TEST_F(WebViewTest, NavigationAsksTheDelegateWithFiveArgumentsAndWaitsForTheAnswer) {
  delegate->answer = AnswerLater;
  NSURL* url = page(@"start.html");
  load(url);

  ASSERT_EQ([delegate->navigations count], 1u);
  PolicyQuestion* q = [delegate lastNavigation];
  EXPECT_EQ(q->webView, view);
  EXPECT_EQ(q->frame, [view mainFrame]);
  EXPECT_EQ(str([[q->request URL] absoluteString]), str([url absoluteString]));
  EXPECT_EQ([[q->action objectForKey:WebActionNavigationTypeKey] intValue], WebNavigationTypeOther);
  EXPECT_TRUE([[q->action objectForKey:WebActionOriginalURLKey] isEqual:url]);
  EXPECT_EQ([q->action objectForKey:WebActionElementKey], nil);
  EXPECT_TRUE([(id)q->listener conformsToProtocol:@protocol(WebPolicyDecisionListener)]);
  EXPECT_TRUE(q->onMainThread);

  EXPECT_EQ([view mainFrameURL], nil);  // nothing is loaded before the answer
  EXPECT_FALSE(shows(@"Welcome"));
  [q->listener use];
  EXPECT_EQ(str([view mainFrameURL]), str([url absoluteString]));
  EXPECT_TRUE(shows(@"Welcome"));
  EXPECT_EQ(str([view mainFrameTitle]), "Start page");
}

struct AnswerCase {
  const char* name;
  RecordedAnswer answer;
  bool loads;
};

class NavigationAnswer : public WebViewTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(NavigationAnswer, DecidesWhetherThePageChanges) {
  show(@"start.html");
  delegate->answer = GetParam().answer;
  load(page(@"second.html"));
  EXPECT_EQ([delegate->navigations count], 2u);
  NSString* expected = [(GetParam().loads ? page(@"second.html") : page(@"start.html")) absoluteString];
  EXPECT_EQ(str([view mainFrameURL]), str(expected));
  EXPECT_EQ(shows(@"Second content"), GetParam().loads);
  EXPECT_EQ(shows(@"Welcome"), !GetParam().loads);
}

INSTANTIATE_TEST_SUITE_P(Answers, NavigationAnswer,
                         ::testing::Values(AnswerCase{"use", AnswerUse, true},
                                           AnswerCase{"ignore", AnswerIgnore, false},
                                           AnswerCase{"download", AnswerDownload, false}),
                         [](const ::testing::TestParamInfo<AnswerCase>& info) { return std::string(info.param.name); });

TEST_F(WebViewTest, AnAnswerOnALaterRunLoopTurnIsHonoured) {
  delegate->answer = AnswerLater;
  load(page(@"start.html"));
  id listener = [delegate lastNavigation]->listener;
  run_loop_turn();
  EXPECT_FALSE(shows(@"Welcome"));
  [listener performSelector:@selector(use) withObject:nil afterDelay:0];
  EXPECT_TRUE(run_loop_until([&] { return shows(@"Welcome"); }));
}

TEST_F(WebViewTest, AnAnswerFromAnotherThreadIsCarriedOutOnTheMainThread) {
  delegate->answer = AnswerLater;
  load(page(@"start.html"));
  id listener = [delegate lastNavigation]->listener;
  [NSThread detachNewThreadSelector:@selector(use) toTarget:listener withObject:nil];
  EXPECT_TRUE(run_loop_until([&] { return shows(@"Welcome"); }));
}

struct SecondAnswerCase {
  const char* name;
  RecordedAnswer first;
  RecordedAnswer second;
  bool loads;
};

class SecondAnswer : public WebViewTest, public ::testing::WithParamInterface<SecondAnswerCase> {};

TEST_P(SecondAnswer, IsIgnored) {
  show(@"start.html");
  delegate->answer = AnswerLater;
  load(page(@"second.html"));
  id<WebPolicyDecisionListener> listener = [delegate lastNavigation]->listener;
  answer_listener(listener, GetParam().first);
  answer_listener(listener, GetParam().second);
  run_loop_turn();
  EXPECT_EQ(shows(@"Second content"), GetParam().loads);
  if (GetParam().loads) {
    // Leave the page, then answer the old listener again: it must not bring the page back.
    show(@"start.html");
    [listener use];
    run_loop_turn();
    EXPECT_TRUE(shows(@"Welcome"));
  }
}

INSTANTIATE_TEST_SUITE_P(Answers, SecondAnswer,
                         ::testing::Values(SecondAnswerCase{"ignore_then_use", AnswerIgnore, AnswerUse, false},
                                           SecondAnswerCase{"download_then_use", AnswerDownload, AnswerUse, false},
                                           SecondAnswerCase{"use_then_ignore", AnswerUse, AnswerIgnore, true}),
                         [](const ::testing::TestParamInfo<SecondAnswerCase>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(WebViewTest, ANewerNavigationSupersedesOneStillBeingDecided) {
  delegate->answer = AnswerLater;
  load(page(@"start.html"));
  id first = [delegate lastNavigation]->listener;
  load(page(@"second.html"));
  id second = [delegate lastNavigation]->listener;
  [first use];
  EXPECT_EQ([view mainFrameURL], nil);
  [second use];
  EXPECT_TRUE(shows(@"Second content"));
}

TEST_F(WebViewTest, StopLoadingDropsTheNavigationBeingDecided) {
  delegate->answer = AnswerLater;
  load(page(@"start.html"));
  [[view mainFrame] stopLoading];
  [[delegate lastNavigation]->listener use];
  EXPECT_EQ([view mainFrameURL], nil);
}

TEST_F(WebViewTest, AListenerNeitherKeepsItsWebViewAliveNorReachesItWhenGone) {
  delegate->answer = AnswerLater;
  id listener = nil;
  {
    NSAutoreleasePool* inner = [[NSAutoreleasePool alloc] init];
    CountingWebView* counted = [[CountingWebView alloc] initWithFrame:NSMakeRect(0, 0, 100, 100)];
    [counted setPolicyDelegate:delegate];
    [[counted mainFrame] loadRequest:[NSURLRequest requestWithURL:page(@"start.html")]];
    listener = [[delegate lastNavigation]->listener retain];
    [delegate->navigations removeAllObjects];  // the recorded question holds the view too
    [counted release];
    [inner release];
  }
  EXPECT_EQ(CountingWebView_deallocs, 1);
  [listener use];  // must not message the released view
  [listener ignore];
  [listener release];
}

// Without a delegate, or with one that lacks the method, WebKit's default "use" applies.
struct DefaultCase {
  const char* name;
  id (*make)();
};

class DefaultPolicy : public WebViewTest, public ::testing::WithParamInterface<DefaultCase> {};

TEST_P(DefaultPolicy, LoadsTheRequest) {
  id other = GetParam().make();
  [view setPolicyDelegate:other];
  load(page(@"start.html"));
  EXPECT_TRUE(shows(@"Welcome"));
  EXPECT_EQ([delegate->navigations count], 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Delegates, DefaultPolicy,
    ::testing::Values(DefaultCase{"no_delegate", [] { return (id)nil; }},
                      DefaultCase{"delegate_without_the_method", [] { return (id)[[[NSObject alloc] init] autorelease]; }}),
    [](const ::testing::TestParamInfo<DefaultCase>& info) { return std::string(info.param.name); });

TEST_F(WebViewTest, OnlyLocalFilesAreShownOtherwiseAnErrorPage) {
  const char* urls[] = {"http://example.com/", "https://example.com/x.html", "ftp://example.com/a"};
  for (const char* u : urls) {
    SCOPED_TRACE(u);
    NSURL* url = [NSURL URLWithString:[NSString stringWithUTF8String:u]];
    load(url);
    EXPECT_EQ([delegate->navigations count] > 0, true);
    EXPECT_TRUE(shows(@"This page cannot be shown."));
    EXPECT_TRUE(shows(@"network is never used"));
    EXPECT_EQ(str([view mainFrameURL]), std::string(u));
  }
  load(page(@"missing.html"));
  EXPECT_TRUE(shows(@"The file cannot be read: the file does not exist."));
  load([NSURL fileURLWithPath:directory]);
  EXPECT_TRUE(shows(@"The file cannot be read: not a regular file."));
}

// "use" naming the decided file: that file is read, whatever the URL's own path reads, and a
// symbolic link on the way reads nothing.
TEST_F(WebViewTest, UseFileAtPathReadsTheDecidedFileAndFollowsNoLink) {
  NSString* real = [[directory stringByResolvingSymlinksInPath] stringByStandardizingPath];
  NSString* second = [real stringByAppendingPathComponent:@"second.html"];
  NSString* link = [real stringByAppendingPathComponent:@"link.html"];
  ASSERT_EQ(symlink("second.html", [link fileSystemRepresentation]), 0);
  struct Case {
    NSString* decided;
    bool shows_second;
  } cases[] = {{second, true}, {link, false}, {[real stringByAppendingPathComponent:@"./second.html"], false}};
  for (const Case& c : cases) {
    SCOPED_TRACE([c.decided UTF8String]);
    show(@"start.html");
    delegate->answer = AnswerLater;
    load(page(@"side.html"));  // the URL names another file: the decision is what counts
    [(id<WebPolicyDecisionListenerFile>)[delegate lastNavigation]->listener useFileAtPath:c.decided];
    EXPECT_EQ(shows(@"Second content"), c.shows_second);
    EXPECT_FALSE(shows(@"Side content"));
    EXPECT_EQ(shows(@"This page cannot be shown."), !c.shows_second);
  }
  // A path that is not absolute decides nothing: the page stays.
  show(@"start.html");
  delegate->answer = AnswerLater;
  load(page(@"second.html"));
  [(id<WebPolicyDecisionListenerFile>)[delegate lastNavigation]->listener useFileAtPath:@"second.html"];
  EXPECT_TRUE(shows(@"Welcome"));
  EXPECT_EQ(str([view mainFrameURL]), str([page(@"start.html") absoluteString]));
}

TEST_F(WebViewTest, SetMainFrameURLGoesThroughThePolicy) {
  delegate->answer = AnswerIgnore;
  [view setMainFrameURL:[page(@"start.html") absoluteString]];
  ASSERT_EQ([delegate->navigations count], 1u);
  EXPECT_EQ([view mainFrameURL], nil);
  delegate->answer = AnswerUse;
  [view setMainFrameURL:[page(@"start.html") absoluteString]];
  EXPECT_TRUE(shows(@"Welcome"));
}

}  // namespace
