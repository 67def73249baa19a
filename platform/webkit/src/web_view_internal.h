// What the web view's own parts tell each other.
#pragma once

#import <WebKit/WebView.h>

@interface WebFrame (WebFrameInternal)
- (id)initWithName:(NSString*)name webView:(WebView*)webView;
- (void)_detachFromWebView;
@end

@interface WebView (WebViewInternal)
// Asks the policy delegate about a navigation of the main frame; loads on "use".
- (void)_requestNavigation:(NSURLRequest*)request type:(WebNavigationType)type element:(NSDictionary*)element;
// Asks the policy delegate about a new window; on "use" the UI delegate may make one.
- (void)_requestNewWindow:(NSURLRequest*)request frameName:(NSString*)frameName element:(NSDictionary*)element;
- (void)_cancelPendingNavigation;
@end
