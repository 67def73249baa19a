#import <WebKit/WebPolicyDelegate.h>

NSString* const WebActionNavigationTypeKey = @"WebActionNavigationTypeKey";
NSString* const WebActionElementKey = @"WebActionElementKey";
NSString* const WebActionButtonKey = @"WebActionButtonKey";
NSString* const WebActionModifierFlagsKey = @"WebActionModifierFlagsKey";
NSString* const WebActionOriginalURLKey = @"WebActionOriginalURLKey";

NSString* const WebElementLinkURLKey = @"WebElementLinkURL";
NSString* const WebElementLinkLabelKey = @"WebElementLinkLabel";
