#include "toolkit_safe_start.h"

#include <stdlib.h>
#include <string.h>

#include <string_view>

#include "text_file.h"

namespace launcher {
namespace {

// Plain data only: this is filled before any constructor runs, the toolkit's included.
struct HiddenText {
    char* shown;     // the string the process started with, now shown with '?' for each byte past ASCII
    char* original;  // its original bytes
};
HiddenText* hidden = nullptr;
size_t hidden_count = 0;

bool is_text(const char* value) { return is_utf8_text(std::string_view(value)); }

void hide_in(char** strings, size_t capacity) {
    for (size_t i = 0; strings != nullptr && strings[i] != nullptr; ++i) {
        if (is_text(strings[i])) continue;
        if (hidden_count == capacity) abort();
        hidden[hidden_count++] = HiddenText{strings[i], strdup(strings[i])};
        if (hidden[hidden_count - 1].original == nullptr) abort();
        for (char* c = strings[i]; *c != '\0'; ++c)
            if (static_cast<unsigned char>(*c) >= 0x80) *c = '?';
    }
}

// Runs from the executable's pre-initialisation array, before any shared library's initialiser.
// The toolkit copies the environment and reads /proc/self/cmdline (the memory argv points into)
// while it loads: the undecodable strings are changed in place, to the same length, until `main`.
void hide_undecodable_text(int argc, char** argv, char** envp) {
    size_t count = static_cast<size_t>(argc);
    for (size_t i = 0; envp != nullptr && envp[i] != nullptr; ++i) ++count;
    hidden = static_cast<HiddenText*>(calloc(count + 1, sizeof(HiddenText)));
    if (hidden == nullptr) abort();
    hide_in(argv, count);
    hide_in(envp, count);
}

}  // namespace

void restore_original_arguments_and_environment() {
    for (size_t i = 0; i < hidden_count; ++i) {
        memcpy(hidden[i].shown, hidden[i].original, strlen(hidden[i].original) + 1);
        free(hidden[i].original);
    }
    free(hidden);
    hidden = nullptr;
    hidden_count = 0;
}

}  // namespace launcher

__attribute__((section(".preinit_array"), used)) static void (*const kestavo_hide_undecodable_text)(int, char**, char**) =
    &launcher::hide_undecodable_text;
