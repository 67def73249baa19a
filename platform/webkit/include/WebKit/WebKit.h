// The web view stand-in: the classes and protocols an application uses.
#pragma once

#import <WebKit/WebFrame.h>
#import <WebKit/WebPolicyDelegate.h>
#import <WebKit/WebUIDelegate.h>
#import <WebKit/WebView.h>
