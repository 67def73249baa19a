#import <WebKit/WebFrame.h>

#import "web_view_internal.h"

@implementation WebFrame

- (id)initWithName:(NSString*)name webView:(WebView*)webView {
  if ((self = [super init])) {
    _name = [(name != nil ? name : @"") copy];
    _webView = webView;
  }
  return self;
}

- (void)dealloc {
  [_name release];
  [super dealloc];
}

- (NSString*)name { return _name; }
- (WebView*)webView { return _webView; }
- (void)_detachFromWebView { _webView = nil; }

- (void)loadRequest:(NSURLRequest*)request {
  if (request == nil) return;  // nothing to load
  [_webView _requestNavigation:request type:WebNavigationTypeOther element:nil];
}

- (void)stopLoading { [_webView _cancelPendingNavigation]; }

@end
