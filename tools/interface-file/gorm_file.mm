#include "gorm_file.h"

#include <cstdio>

NSNibOutletConnector* gorm_outlet(NSString* source, NSString* label, NSString* destination) {
  NSNibOutletConnector* connector = [[[NSNibOutletConnector alloc] init] autorelease];
  [connector setSource:source];
  [connector setDestination:destination];
  [connector setLabel:label];
  return connector;
}

int write_gorm_file(const char* tool, NSString* output, GSNibContainer* container) {
  NSMutableData* archive = [NSMutableData data];
  NSArchiver* archiver = [[[NSArchiver alloc] initForWritingWithMutableData:archive] autorelease];
  [archiver encodeRootObject:container];
  NSFileManager* files = [NSFileManager defaultManager];
  [files removeItemAtPath:output error:NULL];
  if (![files createDirectoryAtPath:output withIntermediateDirectories:YES attributes:nil error:NULL] ||
      ![archive writeToFile:[output stringByAppendingPathComponent:@"objects.gorm"] atomically:YES]) {
    std::fprintf(stderr, "%s: cannot write %s\n", tool, [output UTF8String]);
    return 1;
  }
  return 0;
}
