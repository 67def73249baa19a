// The policy-delegate side of the web view: what a web view asks before it navigates or opens
// a window, and the listener through which the answer comes back, at once or later.
#pragma once

#import <Foundation/Foundation.h>

@class WebView;
@class WebFrame;

@protocol WebPolicyDecisionListener <NSObject>
- (void)use;
- (void)download;
- (void)ignore;
@end

@protocol WebPolicyDelegate <NSObject>
@optional
- (void)webView:(WebView*)webView
    decidePolicyForNavigationAction:(NSDictionary*)actionInformation
                            request:(NSURLRequest*)request
                              frame:(WebFrame*)frame
                   decisionListener:(id<WebPolicyDecisionListener>)listener;
- (void)webView:(WebView*)webView
    decidePolicyForNewWindowAction:(NSDictionary*)actionInformation
                           request:(NSURLRequest*)request
                      newFrameName:(NSString*)frameName
                  decisionListener:(id<WebPolicyDecisionListener>)listener;
- (void)webView:(WebView*)webView
    decidePolicyForMIMEType:(NSString*)type
                    request:(NSURLRequest*)request
                      frame:(WebFrame*)frame
           decisionListener:(id<WebPolicyDecisionListener>)listener;
- (void)webView:(WebView*)webView unableToImplementPolicyWithError:(NSError*)error frame:(WebFrame*)frame;
@end
