// Mono entry points that the launcher calls but no public Mono header declares.
#pragma once

extern "C" {
int mono_main(int argc, char* argv[]);
char* mono_path_resolve_symlinks(const char* path);
// Splits `options` as the driver splits MONO_ENV_OPTIONS and inserts the tokens after (*argv)[0],
// replacing *argv with a new vector when there are any. Returns NULL, or an error message to free.
char* mono_parse_options_from(const char* options, int* argc, char** argv[]);
}
