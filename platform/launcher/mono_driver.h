// Mono entry points that the launcher calls but no public Mono header declares.
#pragma once

extern "C" {
int mono_main(int argc, char* argv[]);
char* mono_path_resolve_symlinks(const char* path);
}
