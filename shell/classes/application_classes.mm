#import "application_classes.h"

@implementation MainWindow
@end

@implementation MainWindowController
@end

@implementation AppDelegate
@end

@implementation Kestavo_LocalOnlyWebPolicyDelegate
@end
