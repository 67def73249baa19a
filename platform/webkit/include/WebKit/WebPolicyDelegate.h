// The policy-delegate side of the web view: what a web view asks before it navigates or opens
// a window, and the listener through which the answer comes back, at once or later.
#pragma once

#import <Foundation/Foundation.h>
#import <WebKit/WebKitExport.h>

@class WebView;
@class WebFrame;

// Why a navigation happens: the value of WebActionNavigationTypeKey.
typedef enum {
  WebNavigationTypeLinkClicked = 0,
  WebNavigationTypeFormSubmitted = 1,
  WebNavigationTypeBackForward = 2,
  WebNavigationTypeReload = 3,
  WebNavigationTypeFormResubmitted = 4,
  WebNavigationTypeOther = 5
} WebNavigationType;

// Keys of the action dictionary handed to the policy delegate.
WEBKIT_EXTERN NSString* const WebActionNavigationTypeKey;  // NSNumber holding a WebNavigationType
WEBKIT_EXTERN NSString* const WebActionElementKey;         // NSDictionary describing the clicked link
WEBKIT_EXTERN NSString* const WebActionButtonKey;          // NSNumber: the mouse button, for clicks
WEBKIT_EXTERN NSString* const WebActionModifierFlagsKey;   // NSNumber: the modifier keys held
WEBKIT_EXTERN NSString* const WebActionOriginalURLKey;     // NSURL the navigation started from

// Keys of the element dictionary (the value of WebActionElementKey).
WEBKIT_EXTERN NSString* const WebElementLinkURLKey;        // NSURL of the link
WEBKIT_EXTERN NSString* const WebElementLinkLabelKey;      // NSString: the link's text

@protocol WebPolicyDecisionListener <NSObject>
- (void)use;
- (void)download;
- (void)ignore;
@end

// This web view's own addition to the listener: "use", naming the file the delegate decided on,
// as a canonical absolute path. A navigation to a file: URL then reads exactly that file and
// follows no symbolic link on the way, so a link swapped in after the decision reads nothing.
@protocol WebPolicyDecisionListenerFile <WebPolicyDecisionListener>
- (void)useFileAtPath:(NSString*)canonicalPath;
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
