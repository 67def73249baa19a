// Reads the file a page comes from without following a symbolic link that was not there when
// the file was decided on: the path is opened one component at a time, each with O_NOFOLLOW.
#pragma once

#include <string>

namespace webkit {

struct FileRead {
  bool ok = false;
  std::string bytes;   // the file's content
  std::string opened;  // the path the kernel names for what was opened (/proc/self/fd)
  std::string error;   // why nothing was read
};

// Reads a canonical absolute path (no symbolic link, ".", ".." or empty component): a link
// anywhere on it, or anything but a regular file at its end, reads nothing.
FileRead read_canonical_file(const std::string& path);

// Resolves every link of an absolute path first, then reads what it resolved to as above.
FileRead read_resolved_file(const std::string& path);

}  // namespace webkit
