// Policy and UI delegates that record what the web view asks and answer as a test tells them.
#pragma once

#import <WebKit/WebKit.h>

typedef enum {
  AnswerUse,
  AnswerIgnore,
  AnswerDownload,
  AnswerLater  // keep the listener; the test answers it
} RecordedAnswer;

// One policy question as the delegate received it.
@interface PolicyQuestion : NSObject {
 @public
  WebView* webView;
  NSDictionary* action;
  NSURLRequest* request;
  WebFrame* frame;        // navigation questions
  NSString* newFrameName; // new-window questions
  id<WebPolicyDecisionListener> listener;
  BOOL onMainThread;
}
@end

@interface RecordingPolicyDelegate : NSObject {
 @public
  RecordedAnswer answer;
  NSMutableArray* navigations;  // PolicyQuestion
  NSMutableArray* newWindows;   // PolicyQuestion
}
- (PolicyQuestion*)lastNavigation;
- (PolicyQuestion*)lastNewWindow;
@end

// Answers navigations only: new-window questions get WebKit's default.
@interface NavigationOnlyPolicyDelegate : NSObject {
 @public
  int asked;
}
@end

@interface RecordingUIDelegate : NSObject {
 @public
  NSMutableArray* requests;  // NSURLRequest, one per window asked for
  WebView* createdView;      // what it returns, or nil
}
@end

void answer_listener(id<WebPolicyDecisionListener> listener, RecordedAnswer how);
