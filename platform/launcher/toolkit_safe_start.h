// The toolkit reads the process's arguments (before `main`) and environment, turns every one into a
// string of its default encoding (UTF-8), and cannot start when one of them is not valid text. The
// launcher shows it a copy without such bytes and keeps the originals for the runtime.
#pragma once

namespace launcher {

// Puts back every environment variable held from the toolkit and the arguments' original bytes.
// Call at the start of `main`, once the toolkit has taken its copy.
void restore_original_arguments_and_environment();

}  // namespace launcher
