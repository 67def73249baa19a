# The fuzz targets and the code each one exercises, shared by the replay tests of the main build
# and by the libFuzzer build (libfuzzer/CMakeLists.txt). Paths are relative to the source root.
set(KESTAVO_FUZZ_TARGETS env_options utf8_text bundle_paths registration_lookup log_line)
set(KESTAVO_FUZZ_env_options_SOURCES platform/launcher/env_options.cpp)
set(KESTAVO_FUZZ_utf8_text_SOURCES platform/launcher/text_file.cpp platform/log_line/log_line.cpp)
set(KESTAVO_FUZZ_bundle_paths_SOURCES platform/launcher/bundle_layout.cpp platform/launcher/entry_assembly.cpp)
set(KESTAVO_FUZZ_registration_lookup_SOURCES platform/bridge/registration_lookup.cpp platform/bridge/settings.cpp)
set(KESTAVO_FUZZ_log_line_SOURCES platform/log_line/log_line.cpp)
# Targets whose code calls into the runtime's library.
set(KESTAVO_FUZZ_MONO_TARGETS env_options)
# Targets whose code includes the bridge's header (Mono and Objective-C runtime types).
set(KESTAVO_FUZZ_BRIDGE_TARGETS registration_lookup)
