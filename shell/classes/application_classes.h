// The four application classes as native code sees them.
#pragma once

#import "app_delegate.h"
#import "local_only_web_policy_delegate.h"
#import "main_window.h"
#import "main_window_controller.h"
