// The decision listener the web view hands its policy delegate: the first answer counts, later
// ones are ignored, and an answer from another thread is carried to the main thread.
#pragma once

#import <WebKit/WebView.h>

typedef enum { WebPolicyUse, WebPolicyIgnore, WebPolicyDownload } WebPolicyAction;
typedef enum { WebPolicyForNavigation, WebPolicyForNewWindow } WebPolicyQuestion;

@interface WebPolicyListener : NSObject <WebPolicyDecisionListenerFile> {
  WebView* _webView;  // not retained; the web view invalidates its listeners when it goes
  WebPolicyQuestion _question;
  NSURLRequest* _request;
  NSString* _frameName;
  NSString* _decidedFile;
  int _answered;
}
- (id)initWithWebView:(WebView*)webView
             question:(WebPolicyQuestion)question
              request:(NSURLRequest*)request
            frameName:(NSString*)frameName;
- (WebPolicyQuestion)question;
- (NSURLRequest*)request;
- (NSString*)frameName;
// The file named by useFileAtPath:, or nil.
- (NSString*)decidedFile;
// Detaches the listener from its web view; answers that arrive later go nowhere.
- (void)invalidate;
@end

@interface WebView (WebPolicyAnswers)
- (void)_policyListener:(WebPolicyListener*)listener answered:(WebPolicyAction)action;
@end
