#import "policy_listener.h"

#import <WebKit/WebView.h>

@implementation WebPolicyListener

- (id)initWithWebView:(WebView*)webView
             question:(WebPolicyQuestion)question
              request:(NSURLRequest*)request
            frameName:(NSString*)frameName {
  if ((self = [super init])) {
    _webView = webView;
    _question = question;
    _request = [request copy];
    _frameName = [frameName copy];
  }
  return self;
}

- (void)dealloc {
  [_request release];
  [_frameName release];
  [super dealloc];
}

- (WebPolicyQuestion)question { return _question; }
- (NSURLRequest*)request { return _request; }
- (NSString*)frameName { return _frameName; }
- (void)invalidate { _webView = nil; }

- (void)deliver:(NSNumber*)action {
  WebView* webView = _webView;
  _webView = nil;
  [webView _policyListener:self answered:(WebPolicyAction)[action intValue]];
}

- (void)answer:(WebPolicyAction)action {
  // Only the first answer counts, whichever thread gives it.
  if (__atomic_exchange_n(&_answered, 1, __ATOMIC_ACQ_REL)) return;
  NSNumber* boxed = [NSNumber numberWithInt:action];
  if ([NSThread isMainThread])
    [self deliver:boxed];
  else
    [self performSelectorOnMainThread:@selector(deliver:) withObject:boxed waitUntilDone:NO];
}

- (void)use { [self answer:WebPolicyUse]; }
- (void)ignore { [self answer:WebPolicyIgnore]; }
- (void)download { [self answer:WebPolicyDownload]; }

@end
