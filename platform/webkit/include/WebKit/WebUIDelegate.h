// The window side of the web view: who makes a new web view when a page asks for a new window.
#pragma once

#import <Foundation/Foundation.h>

@class WebView;

@interface NSObject (WebUIDelegate)
// Returns the web view that should show the request, or nil to drop the new window. The web view
// that asked then loads the request into the returned view's main frame.
- (WebView*)webView:(WebView*)sender createWebViewWithRequest:(NSURLRequest*)request;
@end
