// Writing GNUstep .gorm interface files: a directory whose objects.gorm is an NSArchiver archive
// of a GSNibContainer.
#pragma once

#import <AppKit/AppKit.h>
#import <GNUstepGUI/GSGormLoading.h>
#import <GNUstepGUI/GSNibLoading.h>

// A connection from `source`'s outlet `label` to `destination`: names in the container's name
// table, replaced by the objects when the file is loaded.
NSNibOutletConnector* gorm_outlet(NSString* source, NSString* label, NSString* destination);

// Replaces the directory `output` with one holding `container`'s archive; 0, or 1 after a
// message naming `tool`.
int write_gorm_file(const char* tool, NSString* output, GSNibContainer* container);
