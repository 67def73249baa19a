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
  [_decidedFile release];
  [super dealloc];
}

- (WebPolicyQuestion)question { return _question; }
- (NSURLRequest*)request { return _request; }
- (NSString*)frameName { return _frameName; }
- (NSString*)decidedFile { return _decidedFile; }
- (void)invalidate { _webView = nil; }

- (void)deliver:(NSNumber*)action {
  WebView* webView = _webView;
  _webView = nil;
  [webView _policyListener:self answered:(WebPolicyAction)[action intValue]];
}

- (void)answer:(WebPolicyAction)action file:(NSString*)decidedFile {
  // Only the first answer counts, whichever thread gives it.
  if (__atomic_exchange_n(&_answered, 1, __ATOMIC_ACQ_REL)) return;
  _decidedFile = [decidedFile copy];
  NSNumber* boxed = [NSNumber numberWithInt:action];
  if ([NSThread isMainThread])
    [self deliver:boxed];
  else
    [self performSelectorOnMainThread:@selector(deliver:) withObject:boxed waitUntilDone:NO];
}

- (void)use { [self answer:WebPolicyUse file:nil]; }
- (void)ignore { [self answer:WebPolicyIgnore file:nil]; }
- (void)download { [self answer:WebPolicyDownload file:nil]; }

// A path that is not absolute is no decision on a file: nothing is loaded.
- (void)useFileAtPath:(NSString*)path {
  if (path == nil || ![path isAbsolutePath])
    [self answer:WebPolicyIgnore file:nil];
  else
    [self answer:WebPolicyUse file:path];
}

@end
