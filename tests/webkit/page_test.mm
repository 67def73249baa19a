// Local pages are shown; a click on a link is a navigation or, with a target, a new-window request.
#import "page_fixture.h"

#include <string>

namespace {

std::string str(NSString* s) { return s != nil ? std::string([s UTF8String]) : std::string("(nil)"); }

TEST_F(WebViewTest, ShowsTheTextOfALocalPage) {
  show(@"start.html");
  EXPECT_TRUE(shows(@"Welcome\nThis is the start page.\nSecond page\n"));
  EXPECT_FALSE(shows(@"<h1>"));
  EXPECT_FALSE(shows(@"Start page"));  // the title is not part of the page's text
  EXPECT_EQ(str([view mainFrameTitle]), "Start page");
}

TEST_F(WebViewTest, ShowsAPlainTextFileAsIs) {
  NSString* path = [directory stringByAppendingPathComponent:@"notes.txt"];
  ASSERT_TRUE([@"<b>not markup</b>" writeToFile:path atomically:YES encoding:NSUTF8StringEncoding error:NULL]);
  load([NSURL fileURLWithPath:path]);
  EXPECT_TRUE(shows(@"<b>not markup</b>"));
}

TEST_F(WebViewTest, ClickingALinkIsALinkNavigationRequest) {
  show(@"start.html");
  delegate->answer = AnswerLater;
  click(@"Second page");

  ASSERT_EQ([delegate->navigations count], 2u);
  EXPECT_EQ([delegate->newWindows count], 0u);
  PolicyQuestion* q = [delegate lastNavigation];
  NSURL* target = page(@"second.html");
  EXPECT_EQ(q->webView, view);
  EXPECT_EQ(q->frame, [view mainFrame]);
  EXPECT_EQ(str([[q->request URL] absoluteString]), str([target absoluteString]));
  EXPECT_EQ([[q->action objectForKey:WebActionNavigationTypeKey] intValue], WebNavigationTypeLinkClicked);
  EXPECT_EQ(str([[q->action objectForKey:WebActionOriginalURLKey] absoluteString]), str([target absoluteString]));
  NSDictionary* element = [q->action objectForKey:WebActionElementKey];
  EXPECT_EQ(str([[element objectForKey:WebElementLinkURLKey] absoluteString]), str([target absoluteString]));
  EXPECT_EQ(str([element objectForKey:WebElementLinkLabelKey]), "Second page");

  EXPECT_TRUE(shows(@"Welcome"));  // still waiting for the answer
  [q->listener use];
  EXPECT_TRUE(shows(@"Second content"));
  EXPECT_FALSE(shows(@"Welcome"));
}

TEST_F(WebViewTest, LinksThatNameTheirOwnFrameNavigate) {
  show(@"start.html");
  click(@"Same frame");  // target="_self"
  EXPECT_EQ([delegate->newWindows count], 0u);
  EXPECT_EQ([delegate->navigations count], 2u);
  EXPECT_TRUE(shows(@"Second content"));
}

TEST_F(WebViewTest, ALinkToAnotherSiteIsAskedAboutAndNeverFetched) {
  show(@"start.html");
  delegate->answer = AnswerUse;
  click(@"Far away");
  EXPECT_EQ(str([[[delegate lastNavigation]->request URL] absoluteString]), "http://example.com/");
  EXPECT_TRUE(shows(@"This page cannot be shown."));
}

TEST_F(WebViewTest, ClickingWhereThereIsNoLinkDoesNothing) {
  show(@"start.html");
  NSUInteger outside[] = {0, index_of(@"start page."), [[view pageText] length], NSNotFound};
  for (NSUInteger index : outside) {
    SCOPED_TRACE(index);
    EXPECT_FALSE([view clickLinkAtIndex:index]);
  }
  EXPECT_EQ([delegate->navigations count], 1u);
  EXPECT_EQ([delegate->newWindows count], 0u);
}

class NewWindowTest : public WebViewTest {
 protected:
  void SetUp() override {
    WebViewTest::SetUp();
    ui = [[RecordingUIDelegate alloc] init];
    [view setUIDelegate:ui];
    show(@"start.html");
  }
  void TearDown() override {
    [view setUIDelegate:nil];
    [ui release];
    WebViewTest::TearDown();
  }
  RecordingUIDelegate* ui = nil;
};

TEST_F(NewWindowTest, ALinkWithATargetIsANewWindowRequestWithThatFrameName) {
  delegate->answer = AnswerLater;
  click(@"Side panel");
  ASSERT_EQ([delegate->newWindows count], 1u);
  EXPECT_EQ([delegate->navigations count], 1u);  // only the first page's
  PolicyQuestion* q = [delegate lastNewWindow];
  EXPECT_EQ(q->webView, view);
  EXPECT_EQ(str(q->newFrameName), "sidebar");
  EXPECT_EQ(str([[q->request URL] absoluteString]), str([page(@"side.html") absoluteString]));
  EXPECT_EQ([[q->action objectForKey:WebActionNavigationTypeKey] intValue], WebNavigationTypeLinkClicked);
  EXPECT_TRUE([[q->action objectForKey:WebActionOriginalURLKey] isEqual:page(@"side.html")]);
  EXPECT_TRUE([(id)q->listener conformsToProtocol:@protocol(WebPolicyDecisionListener)]);
  EXPECT_EQ([ui->requests count], 0u);  // nothing happens before the answer
  EXPECT_TRUE(shows(@"Welcome"));
}

struct NewWindowCase {
  const char* name;
  RecordedAnswer answer;
  bool opens;
};

class NewWindowAnswer : public NewWindowTest, public ::testing::WithParamInterface<NewWindowCase> {};

TEST_P(NewWindowAnswer, DecidesWhetherAWindowIsMade) {
  WebView* created = [[[WebView alloc] initWithFrame:NSMakeRect(0, 0, 100, 100)] autorelease];
  ui->createdView = created;
  delegate->answer = GetParam().answer;
  click(@"Side panel");
  ASSERT_EQ([delegate->newWindows count], 1u);
  EXPECT_EQ([ui->requests count], GetParam().opens ? 1u : 0u);
  EXPECT_EQ([[created pageText] rangeOfString:@"Side content"].location != NSNotFound, GetParam().opens);
  EXPECT_TRUE(shows(@"Welcome"));  // the asking view keeps its page either way
  // A second answer changes nothing.
  [[delegate lastNewWindow]->listener use];
  EXPECT_EQ([ui->requests count], GetParam().opens ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Answers, NewWindowAnswer,
                         ::testing::Values(NewWindowCase{"use", AnswerUse, true},
                                           NewWindowCase{"ignore", AnswerIgnore, false},
                                           NewWindowCase{"download", AnswerDownload, false}),
                         [](const ::testing::TestParamInfo<NewWindowCase>& info) { return std::string(info.param.name); });

TEST_F(NewWindowTest, WithoutTheDelegateMethodTheDefaultHandsTheWindowToTheUIDelegate) {
  NavigationOnlyPolicyDelegate* navigationOnly = [[[NavigationOnlyPolicyDelegate alloc] init] autorelease];
  [view setPolicyDelegate:navigationOnly];
  click(@"Side panel");
  ASSERT_EQ([ui->requests count], 1u);
  EXPECT_TRUE([[[ui->requests lastObject] URL] isEqual:page(@"side.html")]);
  EXPECT_EQ(navigationOnly->asked, 0);
}

TEST_F(NewWindowTest, WithoutAUIDelegateTheNewWindowIsDropped) {
  [view setUIDelegate:nil];
  delegate->answer = AnswerUse;
  click(@"Side panel");
  EXPECT_EQ([delegate->newWindows count], 1u);
  EXPECT_EQ([ui->requests count], 0u);
  EXPECT_TRUE(shows(@"Welcome"));
  EXPECT_EQ(str([view mainFrameURL]), str([page(@"start.html") absoluteString]));
}

}  // namespace
